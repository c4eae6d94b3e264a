/*
 * Empties the combo box, appends the list's entries with their item data, and selects last,
 * because SetCurrentItemData finds nothing to choose until the matching entry exists.
 */
#include "controls/KIRVComboFills.h"

#include "controls/KIRVComboBox.h"
#include "framework/Global.h"

namespace {

void FillComboFromList(KIRVComboBox& combo, const ListFill& fill) {
    combo.Clear();
    for (const ListEntry& entry : fill.Entries) {
        combo.AddItem(entry.Text);
        combo.SetItemData(combo.ListCount() - 1, entry.ItemData);
    }
    if (fill.Select) combo.SetCurrentItemData(*fill.Select);
}

} // namespace

void FillCountryCombo(KIRVComboBox& combo) { FillComboFromList(combo, CountryList()); }

void FillIPPhoneTypeCombo(KIRVComboBox& combo) { FillComboFromList(combo, IPPhoneTypeList()); }
