// Select Inputs and Select Outputs: the category and type lists, adding signals, deleting them with their
// partners, complements, zone places and channels, and the buttons of the trees.

#include <algorithm>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"
#include "wizard/views/WizardNodeTags.h"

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
// Adding signals

namespace {

// What Add does on one page: the page's controls, the model's operations for its direction and for the
// complements of the other one, and the trees the new nodes go to.
template <typename Spec, typename Other> struct AddRoute {
    ListBox& Types;
    TextBox& Name;
    TextBox& Count;
    const char* LimitTitle;
    std::shared_ptr<Spec> (FProjectWizard::*FindType)(std::int32_t);
    std::shared_ptr<Other> (FProjectWizard::*FindOtherType)(std::int32_t);
    bool (CProjectWizard::*Room)(const std::shared_ptr<Spec>&, std::string&);
    void (CProjectWizard::*AddMono)(std::int32_t, const std::string&, const std::string&,
                                    std::shared_ptr<Spec>&);
    void (CProjectWizard::*AddStereo)(std::int32_t, const std::string&, const std::string&,
                                      std::shared_ptr<Spec>&, std::shared_ptr<Spec>&);
    void (CProjectWizard::*AddMonoComplement)(std::int32_t, const std::string&, const std::shared_ptr<Spec>&,
                                              const std::string&, std::shared_ptr<Other>&);
    void (CProjectWizard::*AddStereoComplement)(std::int32_t, const std::string&,
                                                const std::shared_ptr<Spec>&, const std::shared_ptr<Spec>&,
                                                const std::string&, std::shared_ptr<Other>&,
                                                std::shared_ptr<Other>&);
    NodeRef (FProjectWizard::*AddNode)(const std::shared_ptr<Spec>&);
    NodeRef (FProjectWizard::*AddOtherNode)(const std::shared_ptr<Other>&);
};

// The quantity box's number, read as the box's own check reads it, so that a number the box accepts ("5.")
// is the quantity added; anything else counts as the minimum, as that check would make it.
int QuantityOf(const TextBox& box) {
    const vb::Variant text(box.Text());
    if (!vb::IsNumeric(text)) return 1;
    try {
        return std::clamp<int>(vb::CInt(text), 1, 96);
    } catch (const vb::VBError&) {
        return 1;
    }
}

template <typename Spec, typename Other> void AddSignals(FProjectWizard& d, const AddRoute<Spec, Other>& r) {
    bool selected = false;
    const std::int32_t code = SelectedCode(r.Types, selected);
    const std::shared_ptr<Spec> type = selected ? (d.*r.FindType)(code) : nullptr;
    // No type to add: the list had no selection, or the catalogues lack its code.
    if (!type) return;
    CProjectWizard& wizard = d.Wizard();
    const int count = QuantityOf(r.Count);

    // A type whose complement the other catalogue lacks (a user-defined one can be so) is added alone.
    const std::shared_ptr<Other> otherType = type->HasComplement ? (d.*r.FindOtherType)(type->sig) : nullptr;
    std::string complementName;
    if (otherType)
        complementName = r.Name.Text() != type->DefaultLabel ? r.Name.Text() : otherType->DefaultLabel;

    for (int i = 1; i <= count; ++i) {
        std::string refusal;
        if (!(wizard.*r.Room)(type, refusal)) {
            MsgBox(refusal, vbOKOnly, r.LimitTitle);
            break;
        }
        const std::string suffix = count > 1 ? " " + std::to_string(i) : std::string();
        const std::string name = r.Name.Text();
        if (type->IsStereo()) {
            std::shared_ptr<Spec> left, right;
            (wizard.*r.AddStereo)(type->sig, name, suffix, left, right);
            (d.*r.AddNode)(left);
            (d.*r.AddNode)(right);
            if (otherType) {
                std::shared_ptr<Other> otherLeft, otherRight;
                (wizard.*r.AddStereoComplement)(type->sig, complementName, left, right, suffix, otherLeft,
                                                otherRight);
                (d.*r.AddOtherNode)(otherLeft);
                (d.*r.AddOtherNode)(otherRight);
            }
        } else {
            std::shared_ptr<Spec> added;
            (wizard.*r.AddMono)(type->sig, name, suffix, added);
            (d.*r.AddNode)(added);
            if (otherType) {
                std::shared_ptr<Other> other;
                (wizard.*r.AddMonoComplement)(type->sig, complementName, added, suffix, other);
                (d.*r.AddOtherNode)(other);
            }
        }
    }
    r.Count.SetText("1");
    d.UpdateInputButtons();
    d.UpdateOutputButtons();
    d.UpdateNavigationButtons();
}

} // namespace

void FProjectWizard::bnAddInput_Click() {
    AddSignals<CInputSpec, COutputSpec>(
        *this, {*lbInputsSpecific, *txInputLabel, *txNumInputs, "Too Many Inputs",
                &FProjectWizard::FindInputType, &FProjectWizard::FindOutputType,
                &CProjectWizard::RoomForInput, &CProjectWizard::AddMonoInput, &CProjectWizard::AddStereoInput,
                &CProjectWizard::AddMonoOutputAsComplement, &CProjectWizard::AddStereoOutputAsComplement,
                &FProjectWizard::AddInputNode, &FProjectWizard::AddOutputNode});
}

void FProjectWizard::bnAddOutput_Click() {
    AddSignals<COutputSpec, CInputSpec>(
        *this,
        {*lbOutputsSpecific, *txOutputLabel, *txNumOutputs, "Too Many Outputs",
         &FProjectWizard::FindOutputType, &FProjectWizard::FindInputType, &CProjectWizard::RoomForOutput,
         &CProjectWizard::AddMonoOutput, &CProjectWizard::AddStereoOutput,
         &CProjectWizard::AddMonoInputAsComplement, &CProjectWizard::AddStereoInputAsComplement,
         &FProjectWizard::AddOutputNode, &FProjectWizard::AddInputNode});
}

void FProjectWizard::txNumInputs_Change() {
    ClampNumberBox(*txNumInputs, 1, 96);
}

void FProjectWizard::txNumOutputs_Change() {
    ClampNumberBox(*txNumOutputs, 1, 96);
}

// ---------------------------------------------------------------------------------------------------------
// Deleting signals

namespace {

// One direction of the design: its list, its tree, and where else its signals are held.
template <typename Spec> struct SignalSide {
    CProjectWizard::List<Spec>& List;
    TreeView& Tree;
    void (CProjectWizard::*RemoveFromAllZones)(const std::string&);
    std::shared_ptr<Spec> (CDeviceSpec::*RemoveByKey)(const std::string&);
};

// Takes the signal out of its list (when it is there), out of every zone and off the first device channel
// that holds it.
template <typename Spec>
void ForgetSignal(CProjectWizard& wizard, const SignalSide<Spec>& side, const std::string& key) {
    if (side.List.Contains(key)) side.List.Remove(key);
    (wizard.*side.RemoveFromAllZones)(key);
    for (const auto& device : wizard.UserDeviceList.Items())
        if (((*device).*side.RemoveByKey)(key)) break;
}

bool HoldsSignal(const NodeRef& node, const std::string& key) {
    return wizardtags::TagField(node->Tag(), 1) == key;
}

// Removes the first node of the tree that stands for the signal, recounts its group and removes the group
// when it is left empty.
void RemoveSignalNode(FProjectWizard& d, TreeView& tree, const std::string& key) {
    for (int i = 1; i <= tree.Nodes().Count(); ++i) {
        const NodeRef node = tree.Nodes()(i);
        if (!HoldsSignal(node, key)) continue;
        d.RemoveGroupedNode(tree, node);
        return;
    }
}

// The signal of the selected node goes, with its stereo partner, its complement in the other direction and
// that complement's partner: from the lists, the zones, the device channels and both trees.
template <typename Spec, typename Other>
bool DeleteSelectedSignal(FProjectWizard& d, const SignalSide<Spec>& side, const SignalSide<Other>& other,
                          bool& groupRemoved) {
    groupRemoved = false;
    const NodeRef s = side.Tree.SelectedItem();
    if (!s || !s->Parent()) return false;
    const NodeRef g = s->Parent();
    CProjectWizard& wizard = d.Wizard();
    const std::string k = wizardtags::TagField(s->Tag(), 1);

    if (!k.empty() && side.List.Contains(k)) {
        const std::shared_ptr<Spec> x = side.List.Item(k);
        if (!x->stereoKey.empty()) {
            const std::string partner = x->stereoKey;
            ForgetSignal(wizard, side, partner);
            for (NodeRef child = g->Child(); child; child = child->Next()) {
                if (!HoldsSignal(child, partner)) continue;
                side.Tree.Nodes().Remove(child->Key());
                break;
            }
        }
        if (!x->complementKey.empty() && other.List.Contains(x->complementKey)) {
            const std::shared_ptr<Other> o = other.List.Item(x->complementKey);
            if (!o->stereoKey.empty()) {
                const std::string partner = o->stereoKey;
                ForgetSignal(wizard, other, partner);
                RemoveSignalNode(d, other.Tree, partner);
            }
            const std::string complement = x->complementKey;
            ForgetSignal(wizard, other, complement);
            RemoveSignalNode(d, other.Tree, complement);
        }
    }
    if (!k.empty()) ForgetSignal(wizard, side, k);

    groupRemoved = d.RemoveGroupedNode(side.Tree, s);
    wizard.SetHaveModifiedInputsOrOutputs(true);
    return true;
}

template <typename DeleteOne>
void DeleteSelectedGroup(TreeView& tree, const char* question, const char* title, DeleteOne deleteOne) {
    const NodeRef group = tree.SelectedItem();
    if (!group || group->Parent()) return;
    if (MsgBox(question, vbYesNo, title) != vbYes) return;
    while (const NodeRef child = group->Child()) {
        child->SetSelected(true);
        bool groupRemoved = false;
        // Each round removes the child; should one stay, the loop would never end.
        if (!deleteOne(groupRemoved) || groupRemoved || child->Index() != 0) break;
    }
}

} // namespace

bool FProjectWizard::DeleteSelectedInput(bool& groupRemoved) {
    return DeleteSelectedSignal<CInputSpec, COutputSpec>(
        *this,
        {Wizard().UserInputList, *tvInputs, &CProjectWizard::RemoveInputFromAllZones,
         &CDeviceSpec::RemoveInputByKey},
        {Wizard().UserOutputList, *tvOutputs, &CProjectWizard::RemoveOutputFromAllZones,
         &CDeviceSpec::RemoveOutputByKey},
        groupRemoved);
}

bool FProjectWizard::DeleteSelectedOutput(bool& groupRemoved) {
    return DeleteSelectedSignal<COutputSpec, CInputSpec>(
        *this,
        {Wizard().UserOutputList, *tvOutputs, &CProjectWizard::RemoveOutputFromAllZones,
         &CDeviceSpec::RemoveOutputByKey},
        {Wizard().UserInputList, *tvInputs, &CProjectWizard::RemoveInputFromAllZones,
         &CDeviceSpec::RemoveInputByKey},
        groupRemoved);
}

void FProjectWizard::DeleteInputGroup() {
    DeleteSelectedGroup(*tvInputs, "Are you sure you want to delete all inputs in this group?",
                        "Delete Input Group",
                        [this](bool& groupRemoved) { return DeleteSelectedInput(groupRemoved); });
}

void FProjectWizard::DeleteOutputGroup() {
    DeleteSelectedGroup(*tvOutputs, "Are you sure you want to delete all outputs in this group?",
                        "Delete Output Group",
                        [this](bool& groupRemoved) { return DeleteSelectedOutput(groupRemoved); });
}

namespace {

// A group selected asks and goes whole; a signal goes with what is linked to it.
template <typename DeleteGroup, typename DeleteOne>
void DeleteSelectedNode(TreeView& tree, DeleteGroup deleteGroup, DeleteOne deleteOne) {
    const NodeRef selected = tree.SelectedItem();
    if (!selected) return;
    if (!selected->Parent()) {
        deleteGroup();
    } else {
        bool groupRemoved = false;
        deleteOne(groupRemoved);
    }
}

// Delete and Rename need a selection; a group can be deleted but not renamed.
void UpdateTreeButtons(const TreeView& tree, CommandButton& deleteButton, CommandButton& renameButton) {
    const NodeRef selected = tree.SelectedItem();
    deleteButton.SetEnabled(selected != nullptr);
    renameButton.SetEnabled(selected && selected->Parent());
}

} // namespace

void FProjectWizard::DeleteSelectedInputOrGroup() {
    DeleteSelectedNode(
        *tvInputs, [this] { DeleteInputGroup(); }, [this](bool& removed) { DeleteSelectedInput(removed); });
}

void FProjectWizard::DeleteSelectedOutputOrGroup() {
    DeleteSelectedNode(
        *tvOutputs, [this] { DeleteOutputGroup(); },
        [this](bool& removed) { DeleteSelectedOutput(removed); });
}

void FProjectWizard::bnDeleteInput_Click() {
    DeleteSelectedInputOrGroup();
    UpdateInputButtons();
    UpdateOutputButtons();
    UpdateNavigationButtons();
}

void FProjectWizard::bnDeleteOutput_Click() {
    DeleteSelectedOutputOrGroup();
    UpdateOutputButtons();
    UpdateInputButtons();
    UpdateNavigationButtons();
}

void FProjectWizard::UpdateInputButtons() {
    UpdateTreeButtons(*tvInputs, *bnDeleteInput, *bnRenameInput);
}

void FProjectWizard::UpdateOutputButtons() {
    UpdateTreeButtons(*tvOutputs, *bnDeleteOutput, *bnRenameOutput);
}

// ---------------------------------------------------------------------------------------------------------
// Renaming: the tree's own label edit, which refuses groups and empty names

void FProjectWizard::bnRenameInput_Click() {
    if (const NodeRef selected = tvInputs->SelectedItem()) selected->StartLabelEdit();
}

void FProjectWizard::bnRenameOutput_Click() {
    if (const NodeRef selected = tvOutputs->SelectedItem()) selected->StartLabelEdit();
}
