// Select Inputs and Select Outputs: the category and type lists, adding signals, deleting them with their
// partners, complements, zone places and channels, and the buttons of the trees.

#include "platform/ui/CommandButton.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

namespace {

// The types of the category selected in categories, built-in ones first, then the user's own.
template <typename Spec>
void ShowTypesOfCategory(const CProjectWizard::List<Spec>& builtIn,
                         const CProjectWizard::List<Spec>& userDefined, const ListBox& categories,
                         ListBox& types) {
    types.Clear();
    const std::string category = categories.Text();
    for (const auto* list : {&builtIn, &userDefined}) {
        for (int i = 1; i <= list->Count(); ++i) {
            const Spec& entry = *list->Item(i);
            if (entry.CategoryName != category) continue;
            types.AddItem(entry.Name);
            types.SetItemData(types.NewIndex(), entry.sig);
        }
    }
    // Selecting raises the list's click, which shows the type.
    if (types.ListCount() > 0) types.SetListIndex(0);
}

// What the two pages show of a type: the name box's proposal and limit, and the description labels.
template <typename Spec>
void ShowType(const Spec& type, TextBox& name, Label& description, Label& details,
              const std::string& detailText, Label& channels, Label& userDefined) {
    name.SetMaxLength(type.IsStereo() ? 11 : 13);
    name.SetText(type.DefaultLabel);
    description.SetCaption(type.Description);
    details.SetCaption(detailText);
    channels.SetCaption(type.IsStereo() ? "Channels: Stereo" : "Channels: Mono");
    userDefined.SetCaption(type.IsUserDefined() ? "User Defined" : "");
}

std::int32_t SelectedCode(const ListBox& types, bool& selected) {
    const int index = types.ListIndex();
    selected = index >= 0;
    return selected ? types.ItemData(index) : 0;
}

} // namespace

void FProjectWizard::ConnectInputsEvents() {
    Handle(lbInputsGeneral->Click, "lbInputsGeneral_Click()", [this] { lbInputsGeneral_Click(); });
    Handle(lbInputsSpecific->Click, "lbInputsSpecific_Click()", [this] { lbInputsSpecific_Click(); });
    Handle(bnAddInput->Click, "bnAddInput_Click()", [this] { bnAddInput_Click(); });
    Handle(bnDeleteInput->Click, "bnDeleteInput_Click()", [this] { bnDeleteInput_Click(); });
    Handle(bnRenameInput->Click, "bnRenameInput_Click()", [this] { bnRenameInput_Click(); });
    Handle(txNumInputs->Change, "txNumInputs_Change()", [this] { txNumInputs_Change(); });
    Handle(lbOutputsGeneral->Click, "lbOutputsGeneral_Click()", [this] { lbOutputsGeneral_Click(); });
    Handle(lbOutputsSpecific->Click, "lbOutputsSpecific_Click()", [this] { lbOutputsSpecific_Click(); });
    Handle(bnAddOutput->Click, "bnAddOutput_Click()", [this] { bnAddOutput_Click(); });
    Handle(bnDeleteOutput->Click, "bnDeleteOutput_Click()", [this] { bnDeleteOutput_Click(); });
    Handle(bnRenameOutput->Click, "bnRenameOutput_Click()", [this] { bnRenameOutput_Click(); });
    Handle(txNumOutputs->Change, "txNumOutputs_Change()", [this] { txNumOutputs_Change(); });
}

// ---------------------------------------------------------------------------------------------------------
// The type lists

void FProjectWizard::lbInputsGeneral_Click() {
    ShowTypesOfCategory(Wizard().AddInputList, Wizard().UserDefinedInputList, *lbInputsGeneral,
                        *lbInputsSpecific);
}

void FProjectWizard::lbInputsSpecific_Click() {
    bool selected = false;
    const std::int32_t code = SelectedCode(*lbInputsSpecific, selected);
    const auto type = selected ? FindInputType(code) : nullptr;
    if (!type) return;
    const std::string details = "Gain: " + std::to_string(type->Gain) +
                                "dB,   Level: " + (type->MicLevel ? "Mic" : "Line") +
                                ",   Phantom power: " + (type->PhantomPower ? "True" : "False");
    ShowType(*type, *txInputLabel, *lbInputDescription, *lbInputDetails, details, *lbInputMonoStereo,
             *lbInputUserDefined);
}

void FProjectWizard::lbOutputsGeneral_Click() {
    ShowTypesOfCategory(Wizard().AddOutputList, Wizard().UserDefinedOutputList, *lbOutputsGeneral,
                        *lbOutputsSpecific);
}

void FProjectWizard::lbOutputsSpecific_Click() {
    bool selected = false;
    const std::int32_t code = SelectedCode(*lbOutputsSpecific, selected);
    const auto type = selected ? FindOutputType(code) : nullptr;
    if (!type) return;
    ShowType(*type, *txOutputLabel, *lbOutputDescription, *lbOutputDetails,
             "Gain: " + std::to_string(type->Gain) + "dB", *lbOutputMonoStereo, *lbOutputUserDefined);
}

// ---------------------------------------------------------------------------------------------------------
// Not built yet: adding, deleting and renaming signals, and the count boxes.

void FProjectWizard::bnAddInput_Click() {}
void FProjectWizard::bnDeleteInput_Click() {}
void FProjectWizard::bnRenameInput_Click() {}
void FProjectWizard::txNumInputs_Change() {}
bool FProjectWizard::DeleteSelectedInput(bool& groupRemoved) {
    groupRemoved = false;
    return false;
}
void FProjectWizard::DeleteInputGroup() {}
void FProjectWizard::UpdateInputButtons() {}

void FProjectWizard::bnAddOutput_Click() {}
void FProjectWizard::bnDeleteOutput_Click() {}
void FProjectWizard::bnRenameOutput_Click() {}
void FProjectWizard::txNumOutputs_Change() {}
bool FProjectWizard::DeleteSelectedOutput(bool& groupRemoved) {
    groupRemoved = false;
    return false;
}
void FProjectWizard::DeleteOutputGroup() {}
void FProjectWizard::UpdateOutputButtons() {}
