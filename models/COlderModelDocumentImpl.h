#pragma once
// The members of COlderModelDocument. Included by the two model files, each of which instantiates the
// template once.

#include "models/COlderModelDocument.h"

#include <algorithm>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "framework/MDebug.h"
#include "framework/ObjectWatch.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/IgnoreErrors.h"

namespace oldermodels {

// The whole number 0 to 99 a value holds, or -1 for any other value.
inline int OlderIdentifier(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return -1;
    double number = 0;
    if (!vb::TryParseNumber(vb::CStr(value), number)) return -1;
    if (number < 0 || number > 99 || number != static_cast<double>(static_cast<int>(number))) return -1;
    return static_cast<int>(number);
}

} // namespace oldermodels

template <class Traits>
COlderModelDocument<Traits>::COlderModelDocument()
    : CModelDocumentFrame(Traits::ClassName, Traits::ModelName, Traits::InstanceNamePrefix) {
    ObjectWatchInit(Traits::ClassName);
}

template <class Traits>
COlderModelDocument<Traits>::~COlderModelDocument() {
    ObjectWatchTerm(Traits::ClassName);
}

template <class Traits>
void COlderModelDocument<Traits>::AddFrameAttributes() {
    const std::string addressTag(Traits::AddressTag);
    Add("Name", vb::Variant("My Name"), 0x4, "");
    Add("Version", vb::Variant("<unknown>"), 0x9, "");
    Add("Address", vb::Variant(std::string(Traits::DefaultAddress)), 0x2C, addressTag);
    Add("NumericalAddress", vb::Variant("0"), 0x28, addressTag);
    Add("Online", vb::Variant(false), Traits::OnlineFlags, "");
    Add("Offline", vb::Variant(true), 0x8, "");
    Add("Synchronize", vb::Variant(false), 0x8, "");
    Add("SynchronizeDirection", vb::Variant("Download"), 0x8, "");
    Add("ForceOnline", vb::Variant(false), 0x8, "");
    Add("StatusText", vb::Variant(std::string()), 0x2000008, "");
}

template <class Traits>
void COlderModelDocument<Traits>::NotifyViews(const std::string& name, const vb::Variant& value) {
    UpdateAllViews(Self(), name, value);
}

template <class Traits>
void COlderModelDocument<Traits>::DestroyBases() {
    if (!Traits::DestroysDeviceFirst) return CModelDocumentFrame::DestroyBases();
    IDevice::Destroy();
    IDocument::Destroy();
}

// --- Notifications ---

template <class Traits>
void COlderModelDocument<Traits>::BeforeDataChange(const std::string& name, const vb::Variant& oldValue) {
    if (name != "Address") return;
    Step("mIAttributeStore_BeforeDataChanged", [&] { SendNotify(Self(), "AddressReleased", oldValue); });
}

// --- Attribute changes ---

template <class Traits>
bool COlderModelDocument<Traits>::HandleDataChange(const std::string& name, const vb::Variant& value) {
    constexpr const char* kProcedure = "IDevice_HandleDataChange";
    bool handled = false;
    if (name == "Name" && !Traits::NameReachesCodec) return false;
    if (name == "Online") {
        OnlineChanged(value);
    } else if (name == "Offline") {
        Step(kProcedure, [&] {
            IAttributeStore::SetDeviceValue("Online", vb::Variant(!FlagValue(value)));
        });
    } else if (name == "Address") {
        AddressChanged(value);
    } else if (name == "NumericalAddress") {
        NumericalAddressChanged(value);
    } else if (name == "SynchronizeDirection") {
        Step(kProcedure, [&] {
            if (Store()) Store()->SetCompareFlag(vb::CStr(value) == "Compare");
        });
    } else {
        Step(kProcedure, [&] { handled = SendAttribute(name, value, false); });
    }
    return handled;
}

template <class Traits>
void COlderModelDocument<Traits>::AddressChanged(const vb::Variant& address) {
    constexpr const char* kProcedure = "IDevice_HandleDataChange";
    Step(kProcedure, [&] { SendNotify(Self(), "Address", address); });
    // Digits that are no number (from a file or another caller) leave the numerical address as it was.
    Step(kProcedure, [&] {
        const std::string digits = vb::Mid(vb::CStr(address), 2);
        const int id = oldermodels::OlderIdentifier(vb::Variant(digits));
        if (digits.empty() || id < 0 || !std::all_of(digits.begin(), digits.end(), vb::IsAsciiDigit)) return;
        SetControlValue("NumericalAddress", vb::Integer(static_cast<std::int16_t>(id)));
    });
}

template <class Traits>
void COlderModelDocument<Traits>::NumericalAddressChanged(const vb::Variant& value) {
    // Only a whole number 0 to 99 makes an address of two digits; anything else leaves the address alone.
    Step("IDevice_HandleDataChange", [&] {
        const int id = oldermodels::OlderIdentifier(value);
        if (id < 0) return;
        SetControlValue("Address", vb::Variant(std::string(1, Traits::AddressLetter) + (id < 10 ? "0" : "") +
                                               std::to_string(id)));
    });
}

// --- Device ---

template <class Traits>
bool COlderModelDocument<Traits>::SendToDevice(const std::string& command, const std::string& parameter, bool keep,
                                               bool wait) {
    if (!Parent() && !Diverted()) return false;
    const auto clean = [](std::string text) {
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
        return text;
    };
    return IDevice::Send(clean(command), clean(parameter), keep, wait);
}

template <class Traits>
void COlderModelDocument<Traits>::PrintReport() {
    auto factory = DocViewFactory();
    if (!factory || !factory->PrintReport(*this))
        WriteLog(LogTransfer, Traits::ClassName, "PrintReport()", "No report printer is registered: nothing printed");
}

