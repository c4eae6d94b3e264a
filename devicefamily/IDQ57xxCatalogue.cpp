// The catalogue's label reading and the preset and macro branches of the command editors' insert menus.

#include <string>

#include "devicefamily/CatalogueList.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"

namespace {

} // namespace

std::string IDQ57xx::CatalogueLabel(const std::string& key) {
    IAttributeStore* store = OwnerAttributes();
    if (!store) return {};
    const vb::Variant value = store->GetValue(key);
    if (value.IsEmpty() || value.IsNull()) return {};
    return vb::CStr(value);
}

bool IDQ57xx::OwnerIsDQ5746e() { return Model() == DQ57xxModel::DQ5746e; }

void IDQ57xx::AppendPresetTree(CatalogueList& tree) {
    if (!OwnerAttributes()) return;
    struct Bank {
        const char* Caption;
        int First;
        int Last;
    };
    constexpr Bank kBanks[] = {{"Factory", 0, 15}, {"User", 16, 47}};
    for (const char* word : {"PRESETX", "PRESETQ"}) {
        CatalogueList& top = tree.AppendBranch(word == std::string("PRESETX") ? "Preset" : "PresetQ");
        for (const Bank& bank : kBanks) {
            CatalogueList& list = top.AppendBranch(bank.Caption);
            for (int n = bank.First; n <= bank.Last; ++n)
                list.AppendLeaf(NumberedCaption(std::to_string(n), CatalogueLabel("Preset" + std::to_string(n) + "Label")),
                                word + std::to_string(n));
        }
    }
}

void IDQ57xx::AppendMacroTree(CatalogueList& tree) {
    if (!OwnerAttributes()) return;
    CatalogueList& list = tree.AppendBranch("Macro");
    for (int n = 0; n <= 255; ++n)
        list.AppendLeaf(NumberedCaption(std::to_string(n), CatalogueLabel("Macro" + std::to_string(n) + "Label")),
                        "MACROX" + std::to_string(n));
}
