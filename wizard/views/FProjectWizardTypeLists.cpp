// The type lists of Select Inputs, Select Outputs and Select Devices, filled from the model's catalogues, and
// the automatic and manual modes of Select Devices and Connect.

#include "platform/system/Prompts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/UpDown.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

namespace {

// Fills a page's category list from the built-in catalogue (a category for each run of equal categories,
// as the catalogue lists them) and the user's own types (a category once), and its type list with the
// first category's types; then selects the default category and type, which shows them.
template <typename Spec>
void FillTypeLists(const CProjectWizard::List<Spec>& builtIn, const CProjectWizard::List<Spec>& userDefined,
                   ListBox& categories, ListBox& types, const std::string& defaultCategory,
                   std::int32_t defaultCode) {
    categories.Clear();
    types.Clear();
    // Category whose types go into the type list below. With an empty built-in catalogue it stays
    // empty, and no type is added here.
    std::string first;
    for (int i = 1; i <= builtIn.Count(); ++i) {
        const Spec& entry = *builtIn.Item(i);
        // Each category is compared with the last one listed, not with the whole list, so the
        // catalogue's order matters: A, A, B gives A, B, but A, B, A would list A twice.
        if (i == 1) {
            categories.AddItem(entry.CategoryName);
            first = entry.CategoryName;
        } else if (entry.CategoryName != categories.List(categories.ListCount() - 1)) {
            categories.AddItem(entry.CategoryName);
        }
        if (entry.CategoryName == first) {
            types.AddItem(entry.Name);
            // The code travels with the row as item data, so the default type can be found by its
            // code further down, wherever the row stands.
            types.SetItemData(types.NewIndex(), entry.sig);
        }
    }
    // User types add their category here but not their own name. Their categories can come in any
    // order, so each is checked against the whole list. A type without a category is skipped.
    for (int i = 1; i <= userDefined.Count(); ++i) {
        const std::string& category = userDefined.Item(i)->CategoryName;
        if (category.empty()) continue;
        bool listed = false;
        for (int j = 0; j < categories.ListCount() && !listed; ++j)
            listed = categories.List(j) == category;
        if (!listed) categories.AddItem(category);
    }
    // Falls back to the first row when the default category is not listed, and to -1, which
    // selects nothing, when the list is empty.
    int chosen = categories.ListCount() > 0 ? 0 : -1;
    for (int j = 0; j < categories.ListCount(); ++j) {
        if (categories.List(j) != defaultCategory) continue;
        chosen = j;
        break;
    }
    if (chosen >= 0) categories.SetListIndex(chosen);
    // The type list is counted after the category has been selected, so the search for the default
    // code runs over whatever rows that selection has left in it.
    chosen = types.ListCount() > 0 ? 0 : -1;
    for (int j = 0; j < types.ListCount(); ++j) {
        if (types.ItemData(j) != defaultCode) continue;
        chosen = j;
        break;
    }
    if (chosen >= 0) types.SetListIndex(chosen);
}

void ShowAndEnable(Control& control, bool on) {
    control.SetEnabled(on);
    control.SetVisible(on);
}

// The controls of Select Devices that only the manual selection shows; the search criterion serves the
// automatic one.
void ShowDeviceSelectionControls(FProjectWizard& d, bool manual) {
    // The search criterion stays visible in both modes and is merely greyed out in the manual one.
    d.cbSearchCriteria->SetEnabled(!manual);
    for (Control* control :
         std::initializer_list<Control*>{d.Label14, d.Label15, d.lbDeviceSelect, d.txNumDevices,
                                         d.udNumDevices, d.bnAddDevice, d.bnDeleteDevice})
        ShowAndEnable(*control, manual);
    // Each change to manual starts again at the first model; an earlier choice in the list is not
    // kept. The automatic mode clears the selection, if there is one.
    if (manual) {
        if (d.lbDeviceSelect->ListCount() > 0) d.lbDeviceSelect->SetListIndex(0);
    } else if (d.lbDeviceSelect->ListIndex() >= 0) {
        d.lbDeviceSelect->SetListIndex(-1);
    }
    for (Control* control :
         std::initializer_list<Control*>{d.fmDeviceDescription, d.Label26, d.txDeviceID, d.udDeviceID})
        control->SetVisible(manual);
}

// The controls of Connect that only the manual connection shows; the device tree stays in both.
void ShowConnectionControls(FProjectWizard& d, bool manual) {
    for (Control* control :
         std::initializer_list<Control*>{d.bnAddMap, d.bnRemoveMap, d.bnRemoveAllMaps, d.tvMapInputs,
                                         d.tvMapOutputs, d.Label17, d.Label18})
        ShowAndEnable(*control, manual);
    d.lbMappingHelp->SetVisible(manual);
}

} // namespace

void FProjectWizard::ConnectTypeListEvents() {
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, so each handler keeps its own button number after the
        // loop has ended.
        Handle(obSelectDevices(i).Click, "obSelectDevices_Click()", [this, i] { obSelectDevices_Click(i); });
        Handle(obMapping(i).Click, "obMapping_Click()", [this, i] { obMapping_Click(i); });
    }
    Handle(cbSearchCriteria->Click, "cbSearchCriteria_Click()", [this] { cbSearchCriteria_Click(); });
}

void FProjectWizard::FillInputTypeLists() {
    // The catalogue is initialised first, because FillTypeLists just reads it.
    Wizard().InitAddInputList();
    FillTypeLists(Wizard().AddInputList, Wizard().UserDefinedInputList, *lbInputsGeneral, *lbInputsSpecific,
                  "Microphone", 2000);
}

void FProjectWizard::FillOutputTypeLists() {
    Wizard().InitAddOutputList();
    FillTypeLists(Wizard().AddOutputList, Wizard().UserDefinedOutputList, *lbOutputsGeneral,
                  *lbOutputsSpecific, "Audio Amplifier Channel", 10);
}

void FProjectWizard::FillDeviceTypeList() {
    Wizard().InitAddDeviceList();
    const auto& models = Wizard().AddDeviceList;
    // The collection counts from 1 and the list from 0: the third model goes to row 2 and carries
    // 3 as its item data. The list is not cleared here, so it has to be empty on entry; a second
    // call would push the old rows down below the new ones.
    for (int i = 1; i <= models.Count(); ++i) {
        lbDeviceSelect->AddItem(models.Item(i)->Name, i - 1);
        lbDeviceSelect->SetItemData(lbDeviceSelect->NewIndex(), i);
    }
    if (lbDeviceSelect->ListCount() > 0) lbDeviceSelect->SetListIndex(0);
}

// ---------------------------------------------------------------------------------------------------------
// Modes

void FProjectWizard::ShowAutomaticDeviceSelection() {
    ShowDeviceSelectionControls(*this, false);
}

void FProjectWizard::ShowManualDeviceSelection() {
    UpdateDeviceButtons();
    ShowDeviceSelectionControls(*this, true);
}

void FProjectWizard::ShowAutomaticConnection() {
    ShowConnectionControls(*this, false);
}

void FProjectWizard::ShowManualConnection() {
    ShowConnectionControls(*this, true);
}

void FProjectWizard::ConnectAutomatically() {
    CProjectWizard& wizard = Wizard();
    // Every existing connection is dropped first, including those made by hand.
    wizard.RemoveAllMappings();
    std::int32_t errorCode = 0;
    const bool ok = wizard.AutoMapSignals(errorCode);
    // The trees are refreshed on failure too, since the old connections are gone in either case,
    // and before the message, so that they are up to date behind it.
    RefreshInputSignalTree();
    RefreshOutputSignalTree();
    RefreshConnectDeviceTree();
    if (!ok)
        MsgBox(
            "Failed to connect all inputs or outputs.\r\rA different combination of devices is required to "
            "support these inputs and outputs.",
            vbOKOnly, kWizardName);
}

void FProjectWizard::obSelectDevices_Click(int index) {
    CProjectWizard& wizard = Wizard();
    if (index == 0) {
        ShowAutomaticDeviceSelection();
        if (wizard.UserInputList.Count() > 0 ||
            (wizard.UserOutputList.Count() > 0 && wizard.HaveModifiedInputsOrOutputs())) {
            SelectDevicesAutomatically();
            RefreshDeviceTree();
        }
        // The mode is recorded last, so the automatic selection above still runs with the former
        // value in the model.
        wizard.DeviceSelection = 0;
    } else if (index == 1) {
        ShowManualDeviceSelection();
        RefreshFreeChannels();
        ShowSelectedDeviceID();
        wizard.DeviceSelection = 1;
    }
}

void FProjectWizard::obMapping_Click(int index) {
    CProjectWizard& wizard = Wizard();
    if (index == 0) {
        ShowAutomaticConnection();
        // Connecting needs a device and at least one input or output. With one device and no
        // signals, the mode changes but the existing connections are left as they are.
        if (wizard.UserDeviceList.Count() > 0 &&
            (wizard.UserInputList.Count() > 0 || wizard.UserOutputList.Count() > 0))
            ConnectAutomatically();
        wizard.DeviceConnections = 0;
    } else if (index == 1) {
        ShowManualConnection();
        // Has to follow ShowManualConnection, which enables the map buttons without regard to any
        // selection and would overwrite a state set before it.
        UpdateMapButtons();
        wizard.DeviceConnections = 1;
    }
}

void FProjectWizard::cbSearchCriteria_Click() {
    CProjectWizard& wizard = Wizard();
    const int index = cbSearchCriteria->ListIndex();
    // Without a selected row there is no item data to read, and the model keeps its search type.
    if (index < 0) return;
    wizard.SearchType = cbSearchCriteria->ItemData(index);
    // While a template is loading, the search type is still stored, but the automatic selection
    // does not run in the middle of the load. Without any input or output there is nothing to
    // select devices for.
    if ((wizard.UserInputList.Count() > 0 || wizard.UserOutputList.Count() > 0) && !LoadingTemplate) {
        SelectDevicesAutomatically();
        RefreshDeviceTree();
    }
}
