// The project's online state and active flag: its reactions to the document tree and to changes of its own
// attributes. Going online decides the transfer, in this order of precedence:
//   "ForceOnline"            -> no transfer, the flag is consumed
//   "Synchronize"            -> no transfer of its own (the autoscan runs it)
//   "ShowSynchronizeDialog"  False -> the transfer of "SynchronizeDirection" without asking, the flag set back
//   otherwise                -> the user chooses; a cancel takes the project offline and inactive
// The project announces itself online only when it still is and every chain came online.

#include "framework/CAttribute.h"
#include "platform/runtime/VBError.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/LenientValues.h"
#include "project/IgnoreErrors.h"

namespace {


} // namespace

bool CProject::Flag(const char* name) { return AsBool(GetValue(name)); }

// A transfer that failed has already taken the project offline again (and said so): announcing it online
// then would contradict its own "Online".
bool CProject::StillOnline() { return Online() && EveryChainOnline(); }

bool CProject::EveryChainOnline() const {
    for (const auto& child : Children()) {
        auto chain = std::dynamic_pointer_cast<CDeviceChain>(child);
        if (chain && !chain->Online()) return false;
    }
    return true;
}

void CProject::ToEveryChain(const std::string& name, const vb::Variant& value) {
    const auto self = Self();
    for (const auto& child : Children()) child->ParentNotify(self, name, value);
}

// --- The tree ---

void CProject::Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) {
    const auto self = Self();
    if (name == "ActiveProject") {
        if (sender == self) return;
        IgnoreErrors(kClass, "IDocument_Notify()", [&] {
            SetControlValue("Active", vb::Variant(value.As<IDocument>() == self));
        });
    } else if (name == "Online") {
        if (!sender || !AsBool(value)) return;
        bool ours = false;
        for (const auto& child : Children()) ours = ours || child->Key() == sender->Key();
        if (!ours) return;
        IgnoreErrors(kClass, "IDocument_Notify()", [&] { SetControlValue("Active", vb::Variant(true)); });
        IgnoreErrors(kClass, "IDocument_Notify()", [&] { SetControlValue("Online", vb::Variant(true)); });
    }
}

// --- The project's own attributes ---

void CProject::mIAttributeStore_DataChanged(const std::string& name, const std::shared_ptr<CAttribute>& attribute) {
    const vb::Variant value = attribute ? attribute->Value() : vb::Variant();
    const auto self = Self();
    if (name == "Active") {
        if (AsBool(value)) SendNotify(self, "Active", vb::Variant(vb::ObjectRef(self)));
    } else if (name == "Synchronize") {
        if (AsBool(value)) ToEveryChain(name, value);
    } else if (name == "SynchronizeDirection") {
        ToEveryChain(name, value);
    } else if (name == "ForceOnline") {
        if (!Flag("ForceOnlineProjectOnly")) ToEveryChain(name, value);
    } else if (name == "Online") {
        const bool online = AsBool(value);
        IgnoreErrors(kClass, "mIAttributeStore_DataChanged()", [&] { SetDeviceValue("Offline", vb::Variant(!online)); });
        if (!online) {
            IgnoreErrors(kClass, "mIAttributeStore_DataChanged()", [&] { SendNotify(self, "Online", vb::Variant(false)); });
            IgnoreErrors(kClass, "mIAttributeStore_DataChanged()", [&] { SetDeviceValue("Synchronize", vb::Variant(false)); });
            return;
        }
        GoOnline();
    }
}

void CProject::GoOnline() {
    const auto self = Self();
    const char* const where = "mIAttributeStore_DataChanged()";
    const auto announce = [&] {
        IgnoreErrors(kClass, where, [&] { SendNotify(self, "Online", vb::Variant(true)); });
    };
    IgnoreErrors(kClass, where, [&] { SetControlValue("Active", vb::Variant(true)); });
    IgnoreErrors(kClass, where, [&] { SetControlValue("ForceOnlineProjectOnly", vb::Variant(false)); });
    if (Flag("ForceOnline")) {
        IgnoreErrors(kClass, where, [&] { SetControlValue("ForceOnline", vb::Variant(false)); });
        announce();
        return;
    }
    if (Flag("Synchronize")) {
        announce();
        return;
    }
    if (!Flag("ShowSynchronizeDialog")) {
        IgnoreErrors(kClass, where, [&] { Synchronize(nullptr, AsText(GetValue("SynchronizeDirection"))); });
        if (StillOnline()) announce();
        IgnoreErrors(kClass, where, [&] { SetControlValue("ShowSynchronizeDialog", vb::Variant(true)); });
        return;
    }
    std::string choice;
    IgnoreErrors(kClass, where, [&] { choice = Synchronize(nullptr, ""); });
    if (choice == "Cancel") {
        IgnoreErrors(kClass, where, [&] { SetControlValue("Online", vb::Variant(false)); });
        IgnoreErrors(kClass, where, [&] { SetControlValue("Active", vb::Variant(false)); });
    } else if (StillOnline()) {
        announce();
    }
}
