/*
 * Moves the persistent attributes of one owner document between memory and the settings store.
 * Load and Save each gather the attributes anew and use the owner's instance name as the section,
 * so a value is found again only while instance name and attribute name stay the same. Create has
 * to come first, since without an owner both passes return at once.
 */
#include "framework/IPersist.h"

#include <memory>
#include <vector>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Settings.h"

namespace {

const char* const kPersistClass = "IPersist";
// The settings of the main program live under its product name.
const char* const kProductName = "MixWeaver";

// Gives an empty list when the owner, its attribute store or the store behind that is absent, so
// the callers simply loop over nothing.
std::vector<std::shared_ptr<CAttribute>> PersistentAttributes(IDocument* owner) {
    std::vector<std::shared_ptr<CAttribute>> out;
    IAttributeStore* store = owner ? owner->AttributeStore() : nullptr;
    if (!store || !store->Store()) return out;
    for (const auto& attribute : store->Store()->Attributes()) {
        if (attribute->Persistant()) out.push_back(attribute);
    }
    return out;
}

} // namespace

IPersist::IPersist() = default;
IPersist::~IPersist() = default;

void IPersist::IPersist_Create(IDocument* owner) { mOwner = owner; }

void IPersist::IPersist_Destroy() { mOwner = nullptr; }

void IPersist::IPersist_Load() {
    if (!mOwner) return;
    const std::string section = mOwner->InstanceName();
    try {
        for (const auto& attribute : PersistentAttributes(mOwner)) {
            // The default is converted before the lookup, even when a value is stored, so a
            // default without a text form ends the pass here.
            std::string text =
                platform::GetSetting(kProductName, section, attribute->Name(), vb::CStr(attribute->DefaultValue()));
            attribute->SetValue(vb::Variant(std::move(text)));
        }
    } catch (const vb::VBError& e) {
        LogError(kPersistClass, "Load()", e.Number, e.Description);
    }
}

void IPersist::IPersist_Save() {
    if (!mOwner) return;
    const std::string section = mOwner->InstanceName();
    try {
        platform::SettingsBatch batch;  // one write of the file for all of the document's values
        for (const auto& attribute : PersistentAttributes(mOwner)) {
            platform::SaveSetting(kProductName, section, attribute->Name(), vb::CStr(attribute->Value()));
        }
        batch.Commit();
    } catch (const vb::VBError& e) {
        LogError(kPersistClass, "Save()", e.Number, e.Description);
    }
}
