// Create Zones: automatic or manual zone definition, the three trees of microphones, amplifiers and zones,
// the zone commands, membership changes and the drags between the trees.

#include "platform/ui/CommandButton.h"
#include "platform/ui/TreeView.h"
#include "wizard/CZoneSpec.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

void FProjectWizard::ConnectZonesEvents() {
    for (int i = 0; i < 2; ++i)
        Handle(obDefineZones(i).Click, "obDefineZones_Click()", [this, i] { obDefineZones_Click(i); });
    Handle(bnAddZone->Click, "bnAddZone_Click()", [this] { bnAddZone_Click(); });
    Handle(bnDeleteZone->Click, "bnDeleteZone_Click()", [this] { bnDeleteZone_Click(); });
    Handle(bnRenameZone->Click, "bnRenameZone_Click()", [this] { bnRenameZone_Click(); });
    Handle(bnAddToZone->Click, "bnAddToZone_Click()", [this] { bnAddToZone_Click(); });
    Handle(bnRemoveFromZone->Click, "bnRemoveFromZone_Click()", [this] { bnRemoveFromZone_Click(); });
    Handle(bnRemoveAllMics->Click, "bnRemoveAllMics_Click()", [this] { bnRemoveAllMics_Click(); });
    Handle(bnRemoveAllAmps->Click, "bnRemoveAllAmps_Click()", [this] { bnRemoveAllAmps_Click(); });
    Handle(tvMics->Click, "tvMics_Click()", [this] { tvMics_Click(); });
    Handle(tvAmps->Click, "tvAmps_Click()", [this] { tvAmps_Click(); });
    Handle(tvZones->SelectionChanged, "tvZones_SelectionChanged()", [this] { tvZones_SelectionChanged(); });
    Handle(tvMics->Collapse, "tvMics_Collapse()", [this](NodeRef node) { tvMics_Collapse(node); });
    Handle(tvMics->Expand, "tvMics_Expand()", [this](NodeRef node) { tvMics_Expand(node); });
    Handle(tvAmps->Collapse, "tvAmps_Collapse()", [this](NodeRef node) { tvAmps_Collapse(node); });
    Handle(tvAmps->Expand, "tvAmps_Expand()", [this](NodeRef node) { tvAmps_Expand(node); });
    Handle(tvZones->Collapse, "tvZones_Collapse()", [this](NodeRef node) { tvZones_Collapse(node); });
    Handle(tvZones->Expand, "tvZones_Expand()", [this](NodeRef node) { tvZones_Expand(node); });
    Handle(tvZones->BeforeLabelEdit, "tvZones_BeforeLabelEdit()",
           [this](bool& cancel) { tvZones_BeforeLabelEdit(cancel); });
    Handle(tvZones->AfterLabelEdit, "tvZones_AfterLabelEdit()",
           [this](bool& cancel, const std::string& text) { tvZones_AfterLabelEdit(cancel, text); });
    // tvMics and tvAmps answer no comparison: their sorts keep the tree's own order.
    Handle(tvZones->Compare, "tvZones_Compare()",
           [this](NodeRef first, NodeRef second, int sortType, int& result) {
               tvZones_Compare(first, second, sortType, result);
           });
    Handle(tvZones->KeyDown, "tvZones_KeyDown()",
           [this](int& key, int shift) { tvZones_KeyDown(key, shift); });

    struct MouseRoute {
        TreeView* Tree;
        void (FProjectWizard::*Down)(int, int, double, double);
        void (FProjectWizard::*Move)(int, int, double, double);
        void (FProjectWizard::*Up)(int, int, double, double);
        void (FProjectWizard::*Over)(Control&, double, double, int);
        void (FProjectWizard::*Drop)(Control&, double, double);
    };
    const MouseRoute routes[] = {
        {tvMics, &FProjectWizard::tvMics_MouseDown, &FProjectWizard::tvMics_MouseMove,
         &FProjectWizard::tvMics_MouseUp, &FProjectWizard::tvMics_DragOver, &FProjectWizard::tvMics_DragDrop},
        {tvAmps, &FProjectWizard::tvAmps_MouseDown, &FProjectWizard::tvAmps_MouseMove,
         &FProjectWizard::tvAmps_MouseUp, &FProjectWizard::tvAmps_DragOver, &FProjectWizard::tvAmps_DragDrop},
        {tvZones, &FProjectWizard::tvZones_MouseDown, &FProjectWizard::tvZones_MouseMove,
         &FProjectWizard::tvZones_MouseUp, &FProjectWizard::tvZones_DragOver,
         &FProjectWizard::tvZones_DragDrop},
    };
    for (const MouseRoute& r : routes) {
        Handle(r.Tree->MouseDown, "MouseDown()",
               [this, r](int b, int s, double x, double y) { (this->*r.Down)(b, s, x, y); });
        Handle(r.Tree->MouseMove, "MouseMove()",
               [this, r](int b, int s, double x, double y) { (this->*r.Move)(b, s, x, y); });
        Handle(r.Tree->MouseUp, "MouseUp()",
               [this, r](int b, int s, double x, double y) { (this->*r.Up)(b, s, x, y); });
        Handle(r.Tree->DragOver, "DragOver()", [this, r](Control& source, double x, double y, int state) {
            (this->*r.Over)(source, x, y, state);
        });
        Handle(r.Tree->DragDrop, "DragDrop()",
               [this, r](Control& source, double x, double y) { (this->*r.Drop)(source, x, y); });
    }
}

// ---------------------------------------------------------------------------------------------------------
// Not built yet: zone definition, the trees and their commands, membership and drags.

void FProjectWizard::obDefineZones_Click(int) {}
void FProjectWizard::RefreshMicTree() {}
void FProjectWizard::RefreshAmpTree() {}
void FProjectWizard::RefreshZoneTree() {}
NodeRef FProjectWizard::AddZoneNode(const std::shared_ptr<CZoneSpec>&) {
    return nullptr;
}
void FProjectWizard::UpdateFreeZoneLabels() {}
void FProjectWizard::UpdateZoneButtons() {}
void FProjectWizard::ShowAutomaticZoneLayout() {}
void FProjectWizard::ShowManualZoneEditing() {}
void FProjectWizard::DeleteSelectedZone() {}
void FProjectWizard::bnAddZone_Click() {}
void FProjectWizard::bnDeleteZone_Click() {}
void FProjectWizard::bnRenameZone_Click() {}
void FProjectWizard::bnAddToZone_Click() {}
void FProjectWizard::bnRemoveFromZone_Click() {}
void FProjectWizard::bnRemoveAllMics_Click() {}
void FProjectWizard::bnRemoveAllAmps_Click() {}
void FProjectWizard::tvMics_Click() {}
void FProjectWizard::tvAmps_Click() {}
void FProjectWizard::tvZones_SelectionChanged() {}
void FProjectWizard::tvMics_Collapse(const NodeRef&) {}
void FProjectWizard::tvMics_Expand(const NodeRef&) {}
void FProjectWizard::tvAmps_Collapse(const NodeRef&) {}
void FProjectWizard::tvAmps_Expand(const NodeRef&) {}
void FProjectWizard::tvZones_Collapse(const NodeRef&) {}
void FProjectWizard::tvZones_Expand(const NodeRef&) {}
void FProjectWizard::tvZones_BeforeLabelEdit(bool&) {}
void FProjectWizard::tvZones_AfterLabelEdit(bool&, const std::string&) {}
void FProjectWizard::tvZones_Compare(const NodeRef&, const NodeRef&, int, int&) {}
void FProjectWizard::tvZones_KeyDown(int&, int) {}
void FProjectWizard::tvMics_MouseDown(int, int, double, double) {}
void FProjectWizard::tvMics_MouseMove(int, int, double, double) {}
void FProjectWizard::tvMics_MouseUp(int, int, double, double) {}
void FProjectWizard::tvAmps_MouseDown(int, int, double, double) {}
void FProjectWizard::tvAmps_MouseMove(int, int, double, double) {}
void FProjectWizard::tvAmps_MouseUp(int, int, double, double) {}
void FProjectWizard::tvZones_MouseDown(int, int, double, double) {}
void FProjectWizard::tvZones_MouseMove(int, int, double, double) {}
void FProjectWizard::tvZones_MouseUp(int, int, double, double) {}
void FProjectWizard::tvMics_DragOver(Control&, double, double, int) {}
void FProjectWizard::tvAmps_DragOver(Control&, double, double, int) {}
void FProjectWizard::tvZones_DragOver(Control&, double, double, int) {}
void FProjectWizard::tvMics_DragDrop(Control&, double, double) {}
void FProjectWizard::tvAmps_DragDrop(Control&, double, double) {}
void FProjectWizard::tvZones_DragDrop(Control&, double, double) {}
