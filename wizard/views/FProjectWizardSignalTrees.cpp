// The trees of Select Inputs and Select Outputs: one group node per group name with the signals under it,
// renaming in place, the Delete key, tool tips, folder images and the deferred sort after a rename.

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Global.h"
#include "platform/system/Timer.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TreeView.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/LogicalStringCompare.h"
#include "wizard/views/FProjectWizard.h"
#include "wizard/views/WizardNodeTags.h"

using namespace platform;

void FProjectWizard::ConnectSignalTreeEvents() {
    Handle(sortTimer->Tick, "sortTimer_Timer()", [this] { sortTimer_Timer(); });
    Handle(tvInputs->BeforeLabelEdit, "tvInputs_BeforeLabelEdit()",
           [this](bool& cancel) { tvInputs_BeforeLabelEdit(cancel); });
    Handle(tvInputs->AfterLabelEdit, "tvInputs_AfterLabelEdit()",
           [this](bool& cancel, const std::string& text) { tvInputs_AfterLabelEdit(cancel, text); });
    Handle(tvInputs->Collapse, "tvInputs_Collapse()", [this](NodeRef node) { tvInputs_Collapse(node); });
    Handle(tvInputs->Expand, "tvInputs_Expand()", [this](NodeRef node) { tvInputs_Expand(node); });
    Handle(tvInputs->KeyDown, "tvInputs_KeyDown()",
           [this](int& key, int shift) { tvInputs_KeyDown(key, shift); });
    Handle(tvInputs->MouseMove, "tvInputs_MouseMove()",
           [this](int button, int shift, double x, double y) { tvInputs_MouseMove(button, shift, x, y); });
    Handle(tvInputs->Compare, "tvInputs_Compare()",
           [this](NodeRef first, NodeRef second, int sortType, int& result) {
               tvInputs_Compare(first, second, sortType, result);
           });
    Handle(tvInputs->SelectionChanged, "tvInputs_SelectionChanged()",
           [this] { tvInputs_SelectionChanged(); });
    Handle(tvOutputs->BeforeLabelEdit, "tvOutputs_BeforeLabelEdit()",
           [this](bool& cancel) { tvOutputs_BeforeLabelEdit(cancel); });
    Handle(tvOutputs->AfterLabelEdit, "tvOutputs_AfterLabelEdit()",
           [this](bool& cancel, const std::string& text) { tvOutputs_AfterLabelEdit(cancel, text); });
    Handle(tvOutputs->Collapse, "tvOutputs_Collapse()", [this](NodeRef node) { tvOutputs_Collapse(node); });
    Handle(tvOutputs->Expand, "tvOutputs_Expand()", [this](NodeRef node) { tvOutputs_Expand(node); });
    Handle(tvOutputs->KeyDown, "tvOutputs_KeyDown()",
           [this](int& key, int shift) { tvOutputs_KeyDown(key, shift); });
    Handle(tvOutputs->MouseMove, "tvOutputs_MouseMove()",
           [this](int button, int shift, double x, double y) { tvOutputs_MouseMove(button, shift, x, y); });
    Handle(tvOutputs->Compare, "tvOutputs_Compare()",
           [this](NodeRef first, NodeRef second, int sortType, int& result) {
               tvOutputs_Compare(first, second, sortType, result);
           });
    Handle(tvOutputs->SelectionChanged, "tvOutputs_SelectionChanged()",
           [this] { tvOutputs_SelectionChanged(); });
}

// ---------------------------------------------------------------------------------------------------------
// Tags, nodes and group captions

namespace {

// One tree of the two pages: its markers and the picture of its signals.
struct SignalTreeSide {
    TreeView& Tree;
    const std::string& GroupMarker;
    const std::string& ItemMarker;
    int ItemImage;
};

NodeRef AddGroupNode(const SignalTreeSide& side, std::int32_t sig, const std::string& groupName) {
    NodeRef group = side.Tree.Nodes().Add(std::string(), tvwLast, NewKey(), groupName + " (1)",
                                          FProjectWizard::TinyIconKey(FProjectWizard::IconFolderOpen));
    group->SetTag(wizardtags::JoinTag({side.GroupMarker, std::to_string(sig), groupName}));
    return group;
}

template <typename Spec>
NodeRef AddItemNode(const SignalTreeSide& side, const NodeRef& group, const Spec& signal) {
    NodeRef node = side.Tree.Nodes().Add(*group, tvwChild, NewKey(), signal.Name,
                                         FProjectWizard::TinyIconKey(side.ItemImage));
    node->SetTag(wizardtags::JoinTag({side.ItemMarker, signal.Key()}));
    return node;
}

// Finds the signal's group (a group whose stored type the catalogues still know), or makes it, and adds the
// signal's node under it; the new node is selected and its level sorted.
template <typename Spec, typename KnowsType>
NodeRef AddSignalNode(FProjectWizard& d, const SignalTreeSide& side, const Spec& signal,
                      KnowsType knowsType) {
    TreeView& tree = side.Tree;
    NodeRef group;
    for (int i = 1; i <= tree.Nodes().Count() && !group; ++i) {
        NodeRef node = tree.Nodes()(i);
        const std::string& tag = node->Tag();
        if (wizardtags::TagField(tag, 0) == side.GroupMarker && knowsType(wizardtags::TagField(tag, 1)) &&
            wizardtags::TagField(tag, 2) == signal.GroupName)
            group = node;
    }
    const bool newGroup = !group;
    if (newGroup) group = AddGroupNode(side, signal.sig, signal.GroupName);
    NodeRef node = AddItemNode(side, group, signal);
    if (newGroup) {
        group->SetExpanded(true);
        node->SetSelected(true);
        tree.SortTopLevel(tvwSortByCompare);
    } else {
        d.UpdateGroupCaption(group);
        group->SetExpanded(true);
        group->SortChildren(tvwSortByCompare);
        node->SetSelected(true);
    }
    return node;
}

// The whole tree from a list in one pass, as AddSignalNode would leave it signal by signal: each signal under
// the first group of its name whose type the catalogues know, every level sorted, the last signal selected.
// Each level is sorted and the selection made once: a template's hundred signals are read in the time of one
// sort, not of a sort and a scroll per signal.
template <typename Spec, typename KnowsType>
void FillSignalTree(FProjectWizard& d, const SignalTreeSide& side, const CProjectWizard::List<Spec>& list,
                    KnowsType knowsType) {
    TreeView& tree = side.Tree;
    tree.Nodes().Clear();
    std::unordered_map<std::string, NodeRef> groups;  // by name: the group a further signal of that name joins
    std::vector<NodeRef> made;
    NodeRef last;
    for (const auto& signal : list.Items()) {
        NodeRef group;
        if (const auto found = groups.find(signal->GroupName); found != groups.end()) group = found->second;
        if (!group) {
            group = AddGroupNode(side, signal->sig, signal->GroupName);
            made.push_back(group);
            if (knowsType(std::to_string(signal->sig))) groups.emplace(signal->GroupName, group);
        }
        last = AddItemNode(side, group, *signal);
    }
    for (const NodeRef& group : made) {
        d.UpdateGroupCaption(group);
        group->SetExpanded(true);
        group->SortChildren(tvwSortByCompare);
    }
    tree.SortTopLevel(tvwSortByCompare);
    if (last) last->SetSelected(true);
}

void SetSignalFolderImage(const NodeRef& node, int image) {
    node->SetImage(FProjectWizard::TinyIconKey(image));
    node->SetSelectedImage(FProjectWizard::TinyIconKey(image));
}

} // namespace

NodeRef FProjectWizard::AddInputNode(const std::shared_ptr<CInputSpec>& input) {
    if (!input) return nullptr;
    return AddSignalNode(
        *this, {*tvInputs, InputGroupMarker, InputItemMarker, IconIn}, *input,
        [this](const std::string& code) { return Wizard().FindInputFromString(code) != nullptr; });
}

NodeRef FProjectWizard::AddOutputNode(const std::shared_ptr<COutputSpec>& output) {
    if (!output) return nullptr;
    return AddSignalNode(
        *this, {*tvOutputs, OutputGroupMarker, OutputItemMarker, IconOut}, *output,
        [this](const std::string& code) { return Wizard().FindOutputFromString(code) != nullptr; });
}

void FProjectWizard::RebuildInputTree() {
    FillSignalTree(*this, {*tvInputs, InputGroupMarker, InputItemMarker, IconIn}, Wizard().UserInputList,
                   [this](const std::string& code) { return Wizard().FindInputFromString(code) != nullptr; });
}

void FProjectWizard::RebuildOutputTree() {
    FillSignalTree(*this, {*tvOutputs, OutputGroupMarker, OutputItemMarker, IconOut}, Wizard().UserOutputList,
                   [this](const std::string& code) { return Wizard().FindOutputFromString(code) != nullptr; });
}

void FProjectWizard::UpdateGroupCaption(const NodeRef& group) {
    if (!group) return;
    group->SetText(wizardtags::TagField(group->Tag(), 2) + " (" + std::to_string(group->Children()) + ")");
}

bool FProjectWizard::RemoveGroupedNode(TreeView& tree, const NodeRef& node) {
    // By position, not by key: the Connect page's trees give their nodes none.
    const NodeRef group = node->Parent();
    tree.Nodes().Remove(node->Index());
    if (!group) return false;
    UpdateGroupCaption(group);
    if (group->Children() > 0) return false;
    tree.Nodes().Remove(group->Index());
    return true;
}

void FProjectWizard::UpdateTreeViewGroupCaption(const NodeRef& group) {
    // Every tree of the dialog is the one tree control, so the two captions are one routine.
    UpdateGroupCaption(group);
}

// ---------------------------------------------------------------------------------------------------------
// The deferred sort

void FProjectWizard::sortTimer_Timer() {
    sortTimer->SetEnabled(false);
    if (PendingSortNode) {
        // A node removed since keeps nothing to sort; SortChildren then does nothing.
        const NodeRef node = std::move(PendingSortNode);
        PendingSortNode = nullptr;
        node->SortChildren(tvwSortByCompare);
    }
    if (PendingSortTree) {
        TreeView* tree = PendingSortTree;
        PendingSortTree = nullptr;
        tree->SortTopLevel(tvwSortByCompare);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Renaming in place

namespace {

// Only signal nodes are renamed, and never to an empty text; the tree's sort waits for the edit to end.
template <typename Spec>
void AcceptRename(FProjectWizard& d, TreeView& tree, CProjectWizard::List<Spec>& list, bool& cancel,
                  const std::string& newText) {
    if (newText.empty()) {
        cancel = true;
        return;
    }
    const NodeRef node = tree.SelectedItem();
    if (!node) return;
    const std::string key = wizardtags::TagField(node->Tag(), 1);
    if (!key.empty() && list.Contains(key)) list.Item(key)->Name = newText;
    d.PendingSortNode = node->Parent();
    d.sortTimer->SetEnabled(true);
}

void BeginRename(FProjectWizard& d, TreeView& tree, bool& cancel) {
    const NodeRef node = tree.SelectedItem();
    if (!node || !node->Parent()) {
        cancel = true;
        return;
    }
    d.LimitTreeLabelEdit(tree, FProjectWizard::kSignalNameLimit);
}

} // namespace

void FProjectWizard::tvInputs_BeforeLabelEdit(bool& cancel) {
    BeginRename(*this, *tvInputs, cancel);
}

void FProjectWizard::tvInputs_AfterLabelEdit(bool& cancel, const std::string& newText) {
    AcceptRename(*this, *tvInputs, Wizard().UserInputList, cancel, newText);
}

void FProjectWizard::tvOutputs_BeforeLabelEdit(bool& cancel) {
    BeginRename(*this, *tvOutputs, cancel);
}

void FProjectWizard::tvOutputs_AfterLabelEdit(bool& cancel, const std::string& newText) {
    AcceptRename(*this, *tvOutputs, Wizard().UserOutputList, cancel, newText);
}

// ---------------------------------------------------------------------------------------------------------
// Folder images, comparison, selection

void FProjectWizard::tvInputs_Collapse(const NodeRef& node) {
    SetSignalFolderImage(node, IconFolder);
}
void FProjectWizard::tvInputs_Expand(const NodeRef& node) {
    SetSignalFolderImage(node, IconFolderOpen);
}
void FProjectWizard::tvOutputs_Collapse(const NodeRef& node) {
    SetSignalFolderImage(node, IconFolder);
}
void FProjectWizard::tvOutputs_Expand(const NodeRef& node) {
    SetSignalFolderImage(node, IconFolderOpen);
}

void FProjectWizard::tvInputs_Compare(const NodeRef& first, const NodeRef& second, int, int& result) {
    result = LogicalCompare(first->Text(), second->Text());
}
void FProjectWizard::tvOutputs_Compare(const NodeRef& first, const NodeRef& second, int, int& result) {
    result = LogicalCompare(first->Text(), second->Text());
}

void FProjectWizard::tvInputs_SelectionChanged() {
    UpdateInputButtons();
}
void FProjectWizard::tvOutputs_SelectionChanged() {
    UpdateOutputButtons();
}

// ---------------------------------------------------------------------------------------------------------
// The Delete key

namespace {

// Delete removes the selected group or signal; the tree keeps the focus and shows what is selected now.
template <typename DeleteSelection, typename UpdateButtons>
void DeleteOnKey(TreeView& tree, int keyCode, DeleteSelection deleteSelection, UpdateButtons updateButtons) {
    if (keyCode != vbKeyDelete || !tree.SelectedItem()) return;
    deleteSelection();
    if (NodeRef selected = tree.SelectedItem()) selected->SetSelected(true);
    if (tree.Visible() && tree.Enabled()) tree.SetFocus();
    updateButtons();
}

} // namespace

void FProjectWizard::tvInputs_KeyDown(int& keyCode, int) {
    DeleteOnKey(
        *tvInputs, keyCode, [this] { DeleteSelectedInputOrGroup(); }, [this] { UpdateInputButtons(); });
}

void FProjectWizard::tvOutputs_KeyDown(int& keyCode, int) {
    DeleteOnKey(
        *tvOutputs, keyCode, [this] { DeleteSelectedOutputOrGroup(); }, [this] { UpdateOutputButtons(); });
}

// ---------------------------------------------------------------------------------------------------------
// Tool tips: the description of the signal under the pointer

namespace {

template <typename Spec>
void ShowSignalTip(TreeView& tree, NodeRef& hover, const std::string& itemMarker,
                   const CProjectWizard::List<Spec>& list, double x, double y) {
    const NodeRef node = tree.HitTest(x, y);
    if (node != hover) {
        tree.SetToolTipText("");
        hover = node;
    }
    if (!hover) {
        tree.SetToolTipText("");
        return;
    }
    const std::string key = wizardtags::TagField(hover->Tag(), 1);
    if (wizardtags::TagField(hover->Tag(), 0) != itemMarker || key.empty() || !list.Contains(key)) {
        tree.SetToolTipText("");
        hover = nullptr;
        return;
    }
    tree.SetToolTipText(list.Item(key)->Description);
}

} // namespace

void FProjectWizard::tvInputs_MouseMove(int, int, double x, double y) {
    // A tip is no reason to bother the user with a box.
    try {
        ShowSignalTip(*tvInputs, HoverInputNode, InputItemMarker, Wizard().UserInputList, x, y);
    } catch (...) {
    }
}

void FProjectWizard::tvOutputs_MouseMove(int, int, double x, double y) {
    try {
        ShowSignalTip(*tvOutputs, HoverOutputNode, OutputItemMarker, Wizard().UserOutputList, x, y);
    } catch (...) {
    }
}
