// The trees of Select Inputs and Select Outputs: one group node per group name with the signals under it,
// renaming in place, the Delete key, tool tips, folder images and the deferred sort after a rename.

#include "platform/system/Timer.h"
#include "platform/ui/TreeView.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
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
// Not built yet: the nodes, their captions, renaming, keys, tool tips and sorting.

NodeRef FProjectWizard::AddInputNode(const std::shared_ptr<CInputSpec>&) {
    return nullptr;
}
NodeRef FProjectWizard::AddOutputNode(const std::shared_ptr<COutputSpec>&) {
    return nullptr;
}
void FProjectWizard::RebuildInputTree() {}
void FProjectWizard::RebuildOutputTree() {}
void FProjectWizard::UpdateGroupCaption(const NodeRef&) {}
void FProjectWizard::UpdateTreeViewGroupCaption(const NodeRef& group) {
    if (!group) return;
    group->SetText(wizardtags::TagField(group->Tag(), 2) + " (" + std::to_string(group->Children()) + ")");
}
void FProjectWizard::sortTimer_Timer() {}
void FProjectWizard::tvInputs_BeforeLabelEdit(bool&) {}
void FProjectWizard::tvInputs_AfterLabelEdit(bool&, const std::string&) {}
void FProjectWizard::tvInputs_Collapse(const NodeRef&) {}
void FProjectWizard::tvInputs_Expand(const NodeRef&) {}
void FProjectWizard::tvInputs_KeyDown(int&, int) {}
void FProjectWizard::tvInputs_MouseMove(int, int, double, double) {}
void FProjectWizard::tvInputs_Compare(const NodeRef&, const NodeRef&, int, int&) {}
void FProjectWizard::tvInputs_SelectionChanged() {}
void FProjectWizard::tvOutputs_BeforeLabelEdit(bool&) {}
void FProjectWizard::tvOutputs_AfterLabelEdit(bool&, const std::string&) {}
void FProjectWizard::tvOutputs_Collapse(const NodeRef&) {}
void FProjectWizard::tvOutputs_Expand(const NodeRef&) {}
void FProjectWizard::tvOutputs_KeyDown(int&, int) {}
void FProjectWizard::tvOutputs_MouseMove(int, int, double, double) {}
void FProjectWizard::tvOutputs_Compare(const NodeRef&, const NodeRef&, int, int&) {}
void FProjectWizard::tvOutputs_SelectionChanged() {}
