// Create Zones: automatic or manual zone definition, the three trees of microphones, amplifiers and zones,
// the zone commands, membership changes and the drags between the trees.

#include <cmath>
#include <string>
#include <vector>

#include "framework/Global.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/TreeView.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "wizard/LogicalStringCompare.h"
#include "wizard/views/FProjectWizard.h"
#include "wizard/views/WizardDrag.h"
#include "wizard/views/WizardNodeTags.h"

using namespace platform;

namespace {

// Asked by obDefineZones_Click before automatic definition clears the zones; any answer but Yes
// leaves them untouched and returns the choice to manual.
const char* const kZoneEraseQuestion =
    "You have zones manually defined.  Selecting \"Automatically Define\" will erase your zones and "
    "crosspoints.  Are you sure you want to do this?";
// The bands of tvZones, in twips from its top and its bottom, in which a drag scrolls it.
constexpr double kScrollBandTop = 100;
// With a tree 3000 twips high, tvZones_DragOver scrolls down for y between 2800 and 3000 and up
// for y between 0 and 100. All four bounds are exclusive.
constexpr double kScrollBandBottom = 200;

// Every field of a node's tag; none for a missing node.
std::vector<std::string> ZoneTreeFields(const NodeRef& node) {
    // An empty list is this function's sign for no node, so callers test the size before they
    // index. A tag with too few fields has to be caught by the same test.
    if (!node) return {};
    return vb::Split(node->Tag(), "\r");
}

// Field index of a node's tag; "" for a missing node.
std::string ZoneTreeField(const NodeRef& node, std::size_t index) {
    // The empty string equals none of the markers the callers compare with, so a test such as
    // ZoneTreeField(node, 0) == ZoneMarker needs no null check of its own.
    return node ? wizardtags::TagField(node->Tag(), index) : std::string();
}

// A node with a fresh key of no meaning, at the top level or as the last child of parent.
NodeRef AddZoneTreeNode(TreeView& tree, const NodeRef& parent, const std::string& text, int image,
                        const std::string& tag) {
    // The node's key comes from NewKey and says nothing about the model. The model object is
    // reached through the tag, while Nodes().Remove wants the node key; mixing up the two keys
    // finds nothing or the wrong thing.
    const std::string picture = FProjectWizard::TinyIconKey(image);
    NodeRef node = parent ? tree.Nodes().Add(*parent, tvwChild, NewKey(), text, picture)
                          : tree.Nodes().Add("", tvwLast, NewKey(), text, picture);
    node->SetTag(tag);
    return node;
}

// Both pictures are set together because a tree shows a separate image for the selected node. With
// only the first one set, a selected folder would keep its former open or closed look.
void SetZoneFolderImage(const NodeRef& node, int image) {
    node->SetImage(FProjectWizard::TinyIconKey(image));
    node->SetSelectedImage(FProjectWizard::TinyIconKey(image));
}

// Forgets a drop-highlighted node of the tree and takes its highlight away.
void ForgetZoneDropNode(NodeRef& node, TreeView& tree) {
    // The highlight is taken away only while it still lies on this node, so a highlight that has
    // meanwhile moved elsewhere in the tree stays. The reference parameter lets the call reset the
    // dialog's own field.
    if (!node) return;
    if (tree.DropHighlight() == node) tree.SetDropHighlight(nullptr);
    node = nullptr;
}

// The node under the pointer becomes the tree's drop-highlighted one.
void HighlightZoneDropNode(NodeRef& node, TreeView& tree, double x, double y) {
    // The former node is forgotten first because the next line overwrites the reference, after
    // which its highlight could no longer be matched. Over empty space HitTest gives no node, and
    // the tree ends without a highlight.
    ForgetZoneDropNode(node, tree);
    node = tree.HitTest(x, y);
    if (node) tree.SetDropHighlight(node);
}

// A zone's amplifier slot shows the amplifier it holds, or "<none>"; its tag keeps the slot's name and the
// amplifier's key.
void ShowAmplifierSlot(const FProjectWizard& d, const NodeRef& slot, const std::string& slotName,
                       const std::shared_ptr<COutputSpec>& amplifier) {
    // A filled slot has three tag fields: marker, slot name, amplifier key. An empty one has two.
    // An amplifier in tvAmps carries the same marker but keeps its key in the second field, so
    // code that reads a key must know which tree the node comes from: field 1 in tvAmps, field 2
    // in tvZones.
    if (amplifier) {
        slot->SetText(slotName + ": " + amplifier->Name);
        slot->SetTag(wizardtags::JoinTag({d.OutputItemMarker, slotName, amplifier->Key()}));
    } else {
        slot->SetText(slotName + ": <none>");
        slot->SetTag(wizardtags::JoinTag({d.OutputItemMarker, slotName}));
    }
}

// Looks up zones, inputs and outputs alike. A key left in a tag after its object has gone gives a
// null pointer here, so callers test the result and do not need to ask the list first.
template <typename T>
std::shared_ptr<T> ZoneListItem(vb::Collection<std::shared_ptr<T>>& list, const std::string& key) {
    return !key.empty() && list.Contains(key) ? list.Item(key) : nullptr;
}

} // namespace

// Ties the page's controls to the handlers below. The lambdas hold a bare this, so the dialog must
// still exist whenever one of these events is raised.
void FProjectWizard::ConnectZonesEvents() {
    // The index is captured by value, so each option button reports its own number: 0 for
    // automatic definition, 1 for manual.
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
    // The source trees' texts are the model's names, which only the selection pages rename.
    tvMics->SetLabelEdit(tvwManual);
    tvAmps->SetLabelEdit(tvwManual);

    // One row per tree: the tree and its five mouse and drag handlers as member pointers. The
    // three trees are then connected by one loop, and a row with a handler of another tree would
    // compile without complaint, so keep each row to its own names.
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
    // The lambdas copy the row instead of referring to it, because the routes array is gone when
    // this method returns while the handlers live on.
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

// Gives null for an empty or unknown key, which is how the membership methods notice a node whose
// zone no longer exists.
std::shared_ptr<CZoneSpec> FProjectWizard::FindZone(const std::string& key) {
    return ZoneListItem(Wizard().UserZoneList, key);
}

// ---------------------------------------------------------------------------------------------------------
// Zone definition

void FProjectWizard::obDefineZones_Click(int index) {
    // Index 1 only switches the page to editing and leaves the zones alone. Index 0 replaces them,
    // which is why that path has a question, and why the template case must be tested before it.
    CProjectWizard& wizard = Wizard();
    if (index == 1) {
        // The zones made automatically stay, to be edited now.
        ShowManualZoneEditing();
        wizard.ZoneSelection = 1;
        return;
    }
    if (LoadingTemplate) {
        // A template's zones and gains are the design being opened: nothing to ask, clear or make.
        ShowAutomaticZoneLayout();
        wizard.ZoneSelection = 0;
        return;
    }
    // Asked also without zones: the choice itself replaces whatever the design holds.
    if (MsgBox(kZoneEraseQuestion, vbYesNo, "Erase manually defined zones?") != vbYes) {
        // After a refusal the manual choice must stand again. If its button is already set, the
        // handler is called directly to restore the controls and ZoneSelection; otherwise the
        // button is set. No zone has been cleared at this point.
        if (obDefineZones(1).Value())
            obDefineZones_Click(1);
        else
            obDefineZones(1).SetValue(true);
        return;
    }
    ShowAutomaticZoneLayout();
    // The old zones go before the new ones are made, and they stay gone if AutoSelectZones fails.
    // The trees are therefore rebuilt in both cases, and before the error box, so that the user
    // sees the actual state behind the message.
    wizard.ClearAllZones();
    std::string message;
    const bool ok = wizard.AutoSelectZones(message);
    RefreshZoneTree();
    RefreshAmpTree();
    RefreshMicTree();
    UpdateZoneButtons();
    if (!ok) MsgBox(message, vbOKOnly, "Zone Creation Error");
    wizard.ZoneSelection = 0;
}

namespace {

// The trees and buttons of manual zone editing, or the picture of the automatic layout in their place.
void ShowZoneEditingControls(FProjectWizard& d, bool manual) {
    // tvZones is not in the list and so stays as it is in both modes. The trees and labels are
    // disabled as well as hidden; for the buttons only visibility changes here, and
    // UpdateZoneButtons goes on deciding whether five of them are enabled.
    for (Control* c :
         std::initializer_list<Control*>{d.Label8, d.Label13, d.lbZonesHelp, d.tvMics, d.tvAmps}) {
        c->SetVisible(manual);
        c->SetEnabled(manual);
    }
    for (Control* c :
         std::initializer_list<Control*>{d.bnAddToZone, d.bnRemoveFromZone, d.bnRemoveAllMics,
                                         d.bnRemoveAllAmps, d.bnAddZone, d.bnDeleteZone, d.bnRenameZone})
        c->SetVisible(manual);
    d.ZoneLayout->SetVisible(!manual);
}

} // namespace

void FProjectWizard::ShowAutomaticZoneLayout() {
    ShowZoneEditingControls(*this, false);
}

void FProjectWizard::ShowManualZoneEditing() {
    ShowZoneEditingControls(*this, true);
}

// ---------------------------------------------------------------------------------------------------------
// The trees

namespace {

// One group node per signal type, found by its code, and the signal under it: tvMics and tvAmps alike.
void AddToSignalTypeGroup(FProjectWizard& dialog, TreeView& tree, const std::string& groupMarker,
                          const std::string& itemMarker, int itemImage, std::int32_t sig,
                          const std::string& groupName, const std::string& name, const std::string& key) {
    // The group is found by the signal code in its tag, not by its caption, since the caption
    // carries a count that changes. Two signals with the same code share a group even if their
    // GroupName differs; the first one names it.
    const std::string code = std::to_string(sig);
    NodeRef group;
    // Node numbers start at 1, and the loop covers the nodes of all levels. Signal nodes are
    // passed over because their marker differs from the group marker. The loop stops at the first
    // match.
    for (int i = 1; i <= tree.Nodes().Count() && !group; ++i) {
        NodeRef node = tree.Nodes()(i);
        if (ZoneTreeField(node, 0) == groupMarker && ZoneTreeField(node, 1) == code) group = node;
    }
    if (!group) {
        // The first signal is known to be the only one, so the caption can say (1) at once. For
        // example, two inputs with code 5 give one group: the first call creates it with (1), the
        // second adds its node and has the caption brought up to date.
        group = AddZoneTreeNode(tree, nullptr, groupName + " (1)", FProjectWizard::IconFolderOpen,
                                wizardtags::JoinTag({groupMarker, code, groupName}));
        AddZoneTreeNode(tree, group, name, itemImage, wizardtags::JoinTag({itemMarker, key}));
        group->SetExpanded(true);
        return;
    }
    AddZoneTreeNode(tree, group, name, itemImage, wizardtags::JoinTag({itemMarker, key}));
    dialog.UpdateGroupCaption(group);
    group->SetExpanded(true);
    group->SortChildren(tvwSortByCompare);
}

// The top level is sorted once, after all groups exist, while the children are sorted as they are
// added. A rebuilt tree may have no selection, hence the test.
void FinishSignalTypeTree(TreeView& tree) {
    tree.SortTopLevel(tvwSortByCompare);
    if (NodeRef selected = tree.SelectedItem()) selected->EnsureVisible();
}

} // namespace

void FProjectWizard::RefreshMicTree() {
    CProjectWizard& wizard = Wizard();
    // The tree is rebuilt from the model each time, so nodes held from before the call, such as a
    // selection or a drag node, no longer belong to the tree afterwards.
    tvMics->Nodes().Clear();
    for (const auto& input : wizard.UserInputList.Items()) {
        if (!input->IsClass(1) && !input->IsClass(2)) continue;
        // A microphone that already sits in a zone is left out, so this tree offers just the free
        // ones. Changes to a zone's members must reach the model before this method runs, or the
        // tree would show the old state.
        if (wizard.FindZoneByInputKey(input->Key())) continue;
        AddToSignalTypeGroup(*this, *tvMics, InputGroupMarker, InputItemMarker, IconIn, input->sig,
                             input->GroupName, input->Name, input->Key());
    }
    FinishSignalTypeTree(*tvMics);
}

void FProjectWizard::RefreshAmpTree() {
    CProjectWizard& wizard = Wizard();
    tvAmps->Nodes().Clear();
    for (const auto& output : wizard.UserOutputList.Items()) {
        // Only external mono amplifiers serve zones.
        if (!output->IsClass(7) || !output->IsMono()) continue;
        // As with the microphones, an amplifier held by a zone is not offered. That is why an
        // amplifier replaced in a zone reappears here after a refresh without further work.
        if (wizard.FindZoneByOutputKey(output->Key())) continue;
        AddToSignalTypeGroup(*this, *tvAmps, OutputGroupMarker, OutputItemMarker, IconOut, output->sig,
                             output->GroupName, output->Name, output->Key());
    }
    FinishSignalTypeTree(*tvAmps);
}

// Builds the whole tree from UserZoneList. Each zone is a top-level node with two children, an
// amplifier slot and a microphones folder; the other methods find these two by their markers and
// rely on both being present.
void FProjectWizard::RefreshZoneTree() {
    tvZones->Nodes().Clear();
    for (const auto& zone : Wizard().UserZoneList.Items())
        AddZoneNode(zone);
    tvZones->SortTopLevel(tvwSortByCompare);
    UpdateFreeZoneLabels();
}

NodeRef FProjectWizard::AddZoneNode(const std::shared_ptr<CZoneSpec>& zone) {
    NodeRef node = AddZoneTreeNode(*tvZones, nullptr, zone->Name, IconZone,
                                   wizardtags::JoinTag({ZoneMarker, zone->Key()}));
    // The slot node is created blank and then filled by ShowAmplifierSlot, so that its text and
    // tag are composed in a single place. The zone's first amplifier is Item(1), as the collection
    // counts from 1; a zone without one shows an empty slot.
    ShowAmplifierSlot(*this, AddZoneTreeNode(*tvZones, node, "", IconOut, ""), "Amplifier",
                      zone->Amplifiers().Count() > 0 ? zone->Amplifiers().Item(1) : nullptr);
    // The tag follows the layout of a signal type group: marker, code, name. The code stays empty
    // because a zone's folder mixes signal types. Keeping the name in the third field lets
    // UpdateGroupCaption be used on both sorts of node.
    NodeRef folder =
        AddZoneTreeNode(*tvZones, node, "Microphones (" + std::to_string(zone->Microphones().Count()) + ")",
                        IconFolder, wizardtags::JoinTag({InputGroupMarker, "", "Microphones"}));
    for (const auto& microphone : zone->Microphones().Items())
        AddZoneTreeNode(*tvZones, folder, microphone->Name, IconIn,
                        wizardtags::JoinTag({InputItemMarker, microphone->Key()}));
    folder->SortChildren(tvwSortByCompare);
    if (folder->Children() > 0) folder->SetExpanded(true);
    node->SetExpanded(true);
    return node;
}

void FProjectWizard::UpdateFreeZoneLabels() {
    CProjectWizard& wizard = Wizard();
    // The counts are worked out anew before the two labels read them. Commands that change zones
    // or their members call this method last for that reason.
    wizard.UpdateZoneCounts();
    lbFreeMicZones->SetCaption(std::to_string(wizard.FreeMicZones()));
    lbFreeAmpZones->SetCaption(std::to_string(wizard.FreeAmpZones()));
}

void FProjectWizard::UpdateZoneButtons() {
    CProjectWizard& wizard = Wizard();
    const NodeRef zoneSide = tvZones->SelectedItem();
    // One button serves both source trees. It is enabled if either selected signal fits the
    // selected place in tvZones: with a microphone selected, a zone, its folder or one of its
    // microphones will do, but an amplifier slot will not.
    bnAddToZone->SetEnabled(CanAddMicToZone(tvMics->SelectedItem(), zoneSide) ||
                            CanAddAmpToZone(tvAmps->SelectedItem(), zoneSide));
    bnRemoveFromZone->SetEnabled(CanRemoveFromZone(zoneSide));
    bnDeleteZone->SetEnabled(zoneSide != nullptr);
    bnRenameZone->SetEnabled(zoneSide != nullptr);
    // A new zone is possible while either kind has room. With no microphone zone and two amplifier
    // zones free the button stays enabled; with none of either it is disabled.
    bnAddZone->SetEnabled(!(wizard.FreeMicZones() < 1 && wizard.FreeAmpZones() < 1));
}

// Deletes the zone that the selection belongs to, even if a child is selected: from a microphone
// the loop climbs to the folder and then to the zone. The free counts are not refreshed here, so
// the callers do it.
void FProjectWizard::DeleteSelectedZone() {
    NodeRef node = tvZones->SelectedItem();
    while (node && ZoneTreeField(node, 0) != ZoneMarker)
        node = node->Parent();
    if (node) {
        // The zone is deleted from the model before the source trees are rebuilt, because they
        // leave out whatever a zone still holds.
        Wizard().DeleteZone(ZoneTreeField(node, 1));
        tvZones->Nodes().Remove(node->Key());
        // Its microphones and amplifier are free again.
        RefreshMicTree();
        RefreshAmpTree();
    }
    UpdateZoneButtons();
}

// ---------------------------------------------------------------------------------------------------------
// Zone commands

void FProjectWizard::bnAddZone_Click() {
    // AddZone may return no zone, and then the tree is left alone and only the buttons and counts
    // are refreshed.
    if (const auto zone = Wizard().AddZone("New Zone")) {
        NodeRef node = AddZoneNode(zone);
        // The node must be selected before its label is edited: tvZones_BeforeLabelEdit and
        // tvZones_AfterLabelEdit look at the tree's selection to learn which zone is meant.
        // Without it the edit would be cancelled or would rename another zone.
        node->SetSelected(true);
        tvZones->SortTopLevel(tvwSortByCompare);
        // The user types the new zone's name at once.
        node->StartLabelEdit();
    }
    UpdateZoneButtons();
    UpdateFreeZoneLabels();
}

void FProjectWizard::bnDeleteZone_Click() {
    DeleteSelectedZone();
    UpdateFreeZoneLabels();
}

void FProjectWizard::bnRenameZone_Click() {
    NodeRef node = tvZones->SelectedItem();
    // Rename works from any node inside a zone, so the loop climbs to the zone node. It is then
    // selected, since the label edit events read the selection and would refuse a microphone or a
    // slot.
    while (node && ZoneTreeField(node, 0) != ZoneMarker)
        node = node->Parent();
    if (!node) return;
    node->SetSelected(true);
    node->StartLabelEdit();
}

void FProjectWizard::bnAddToZone_Click() {
    // At most one source tree should hold a selection, because a press or click in one clears the
    // other. If both had one, the microphone would win.
    if (tvMics->SelectedItem()) {
        // The box names the limit only when the limit was the reason: other refusals are silent.
        if (!AddSelectedMicToZone() && ZoneLimitRefused)
            MsgBox(kNoMoreMicZones, vbOKOnly, "Maximum 16 Microphone Zones");
    } else if (tvAmps->SelectedItem()) {
        if (AddSelectedAmpToZone())
            RefreshAmpTree(); // a replaced amplifier is free again
        else if (ZoneLimitRefused)
            MsgBox(kNoMoreAmpZones, vbOKOnly, "Maximum 16 Amplifier Zones");
    }
    UpdateFreeZoneLabels();
}

void FProjectWizard::bnRemoveFromZone_Click() {
    RemoveSelectedFromZone();
    UpdateFreeZoneLabels();
}

namespace {

// Takes every member of one kind out of every zone, each zone's crosspoints kept in step.
template <typename Members> void EmptyEveryZone(CProjectWizard& wizard, Members members) {
    // The members argument picks which of a zone's lists to empty, so the same loop serves
    // microphones and amplifiers. The zones themselves remain, now without members of that kind.
    for (const auto& zone : wizard.UserZoneList.Items()) {
        auto& list = members(*zone);
        // Removing item 1 until nothing is left avoids stepping through a list that shrinks: three
        // members take three passes, each removing the one that has moved to the front. An empty
        // list takes none.
        while (list.Count() > 0)
            list.Remove(1);
        // Called once per zone after its list is empty, and also for zones that had nothing to
        // remove.
        wizard.ZoneUpdated(zone);
    }
}

} // namespace

void FProjectWizard::bnRemoveAllMics_Click() {
    if (MsgBox("Are you sure you want to remove all microphones from the zones?", vbYesNo,
               "Remove All Microphones From Zones") != vbYes)
        return;
    // The return type is written out as a reference on purpose. Without it the lambda could return
    // a copy of the list, and emptying that copy would leave the zone as it was.
    EmptyEveryZone(
        Wizard(), [](CZoneSpec & zone) -> auto& { return zone.Microphones(); });
    RefreshMicTree();
    RefreshZoneTree();
    UpdateFreeZoneLabels();
}

void FProjectWizard::bnRemoveAllAmps_Click() {
    if (MsgBox("Are you sure you want to remove all amplifiers from the zones?", vbYesNo,
               "Remove All Amplifiers From Zones") != vbYes)
        return;
    EmptyEveryZone(
        Wizard(), [](CZoneSpec & zone) -> auto& { return zone.Amplifiers(); });
    // Only the amplifier tree and the zones are rebuilt; microphones keep their membership, so
    // tvMics and its selection stay untouched.
    RefreshAmpTree();
    RefreshZoneTree();
    UpdateFreeZoneLabels();
}

// ---------------------------------------------------------------------------------------------------------
// The trees' own events

void FProjectWizard::tvMics_Click() {
    // Dropping the other tree's selection keeps it clear which signal the add button means. The
    // buttons are judged afterwards, on the selections as they now stand.
    tvAmps->SetSelectedItem(nullptr);
    UpdateZoneButtons();
}

void FProjectWizard::tvAmps_Click() {
    tvMics->SetSelectedItem(nullptr);
    UpdateZoneButtons();
}

void FProjectWizard::tvZones_SelectionChanged() {
    UpdateZoneButtons();
}

// No marker is tested here, unlike in tvZones, because in tvMics and tvAmps the group nodes alone
// have children and can be collapsed or expanded.
void FProjectWizard::tvMics_Collapse(const NodeRef& node) {
    SetZoneFolderImage(node, IconFolder);
}

void FProjectWizard::tvMics_Expand(const NodeRef& node) {
    SetZoneFolderImage(node, IconFolderOpen);
}

void FProjectWizard::tvAmps_Collapse(const NodeRef& node) {
    SetZoneFolderImage(node, IconFolder);
}

void FProjectWizard::tvAmps_Expand(const NodeRef& node) {
    SetZoneFolderImage(node, IconFolderOpen);
}

// Zone nodes keep their own picture; only the microphones folders open and close.
void FProjectWizard::tvZones_Collapse(const NodeRef& node) {
    if (ZoneTreeField(node, 0) == InputGroupMarker) SetZoneFolderImage(node, IconFolder);
}

void FProjectWizard::tvZones_Expand(const NodeRef& node) {
    if (ZoneTreeField(node, 0) == InputGroupMarker) SetZoneFolderImage(node, IconFolderOpen);
}

void FProjectWizard::tvZones_BeforeLabelEdit(bool& cancel) {
    // Only zone names are edited in place: the other texts are the model's signal names and counts.
    if (ZoneTreeField(tvZones->SelectedItem(), 0) != ZoneMarker) cancel = true;
}

// Stores the typed text in the zone, looked up by the key in the selected node's tag. If the node
// is not a zone or the zone is gone, no name changes, but the sort is still requested.
void FProjectWizard::tvZones_AfterLabelEdit(bool&, const std::string& newText) {
    const NodeRef node = tvZones->SelectedItem();
    // Any text is a zone's name, empty or repeated: zones are told apart by their keys.
    if (ZoneTreeField(node, 0) == ZoneMarker)
        if (const auto zone = FindZone(ZoneTreeField(node, 1))) zone->Name = newText;
    // The tree takes the new text only after this event: the sort waits for the timer.
    PendingSortTree = tvZones;
    sortTimer->SetEnabled(true);
}

// Answers the sorts of zones and of the microphones in a folder alike. It compares the shown texts
// and ignores the sort type.
void FProjectWizard::tvZones_Compare(const NodeRef& first, const NodeRef& second, int, int& result) {
    result = LogicalCompare(first->Text(), second->Text());
}

void FProjectWizard::tvZones_KeyDown(int& keyCode, int) {
    if (keyCode != vbKeyDelete || !tvZones->SelectedItem()) return;
    // The marker is tested before the call because DeleteSelectedZone climbs to the zone: without
    // the test, pressing Delete on a microphone or an amplifier slot would delete the whole zone
    // around it.
    if (ZoneTreeField(tvZones->SelectedItem(), 0) == ZoneMarker) {
        DeleteSelectedZone();
        // As after Delete Zone: the free counts include the zone's members again.
        UpdateFreeZoneLabels();
    }
    if (NodeRef selected = tvZones->SelectedItem()) selected->SetSelected(true);
    if (tvZones->Enabled() && tvZones->Visible()) tvZones->SetFocus();
    UpdateZoneButtons();
}

// ---------------------------------------------------------------------------------------------------------
// Membership: acceptance tests

bool FProjectWizard::CanAddMicToZone(const NodeRef& micNode, const NodeRef& zoneNode) {
    const std::vector<std::string> mic = ZoneTreeFields(micNode);
    // The key must still be known to the model, so a group node or a stale tag is refused. The
    // zone limit is not tested here; AddSelectedMicToZone does that, so a full set of zones can
    // still enable the button and then be refused.
    if (mic.size() < 2 || mic[0] != InputItemMarker || !Wizard().UserInputList.Contains(mic[1])) return false;
    const std::string marker = ZoneTreeField(zoneNode, 0);
    return zoneNode && (marker == ZoneMarker || marker == InputGroupMarker || marker == InputItemMarker);
}

bool FProjectWizard::CanAddAmpToZone(const NodeRef& ampNode, const NodeRef& zoneNode) {
    const std::vector<std::string> amp = ZoneTreeFields(ampNode);
    // Meant for nodes of tvAmps, where the second field is the key. In a slot of tvZones that
    // field holds the slot's name, so slots are not judged with this test as the dragged side.
    if (amp.size() < 2 || amp[0] != OutputItemMarker || !Wizard().UserOutputList.Contains(amp[1]))
        return false;
    const std::string marker = ZoneTreeField(zoneNode, 0);
    return zoneNode && (marker == ZoneMarker || marker == OutputItemMarker);
}

bool FProjectWizard::CanRemoveFromZone(const NodeRef& node) const {
    const std::vector<std::string> fields = ZoneTreeFields(node);
    // A microphone needs just marker and key. A slot must also carry a non-empty third field:
    // after its amplifier is removed the tag shrinks to two fields, and this test turns false by
    // itself.
    if (fields.size() < 2) return false;
    if (fields[0] == InputItemMarker) return true;
    return fields[0] == OutputItemMarker && fields.size() > 2 && !fields[2].empty();
}

// Translates the node under the pointer into the place a dragged member would go. A microphone
// over another microphone, a folder or a zone leads to that zone's folder; an amplifier over a
// slot or a zone leads to the slot. Other pairs, such as an amplifier over a microphone, give
// null.
NodeRef FProjectWizard::FindDropDestination(const NodeRef& dragged, const NodeRef& target) const {
    if (!dragged || !target) return nullptr;
    const std::string kind = ZoneTreeField(dragged, 0);
    const std::string at = ZoneTreeField(target, 0);
    // The first child of a zone with that marker: its amplifier slot or its microphones folder.
    auto child = [&](const std::string& marker) -> NodeRef {
        for (NodeRef c = target->Child(); c; c = c->Next())
            if (ZoneTreeField(c, 0) == marker) return c;
        return nullptr;
    };
    if (kind == InputItemMarker) {
        if (at == InputItemMarker) return target->Parent();
        if (at == InputGroupMarker) return target;
        if (at == ZoneMarker) return child(InputGroupMarker);
    } else if (kind == OutputItemMarker) {
        if (at == OutputItemMarker) return target;
        if (at == ZoneMarker) return child(OutputItemMarker);
    }
    return nullptr;
}

bool FProjectWizard::HasDropDestination(const NodeRef& dragged, const NodeRef& target) const {
    return FindDropDestination(dragged, target) != nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Membership: changes

bool FProjectWizard::AddSelectedMicToZone() {
    // Reset on each attempt, so that after a false result the caller can tell a refusal by the
    // limit from the others. A value left from an earlier try would bring up the message box
    // wrongly.
    ZoneLimitRefused = false;
    CProjectWizard& wizard = Wizard();
    // Every way out but the limit's shows the buttons as the trees now stand.
    const auto refused = [this] {
        UpdateZoneButtons();
        return false;
    };
    const NodeRef micNode = tvMics->SelectedItem();
    if (ZoneTreeField(micNode, 0) != InputItemMarker) return refused();
    const auto microphone = ZoneListItem(wizard.UserInputList, ZoneTreeField(micNode, 1));

    const NodeRef zoneSide = tvZones->SelectedItem();
    if (!zoneSide) return refused();
    const std::string marker = ZoneTreeField(zoneSide, 0);
    NodeRef folder, zoneNode;
    // The selection may lie on three levels of a zone, and each branch ends with both the folder
    // and the zone node. From an amplifier slot neither is found, and the attempt is refused
    // further down.
    if (marker == InputItemMarker) {
        folder = zoneSide->Parent();
        zoneNode = folder ? folder->Parent() : nullptr;
    } else if (marker == InputGroupMarker) {
        folder = zoneSide;
        zoneNode = folder->Parent();
    } else if (marker == ZoneMarker) {
        zoneNode = zoneSide;
        for (NodeRef c = zoneNode->Child(); c && !folder; c = c->Next())
            if (ZoneTreeField(c, 0) == InputGroupMarker) folder = c;
    }
    const auto zone = zoneNode ? FindZone(ZoneTreeField(zoneNode, 1)) : nullptr;
    if (!folder || !zone || !microphone) return refused();
    // A zone without microphones becomes a microphone zone: only while one of the 16 is free.
    if (zone->Microphones().Count() == 0 && wizard.FreeMicZones() < 1) {
        ZoneLimitRefused = true;
        return false;
    }
    // Every check lies above this line, so a refused attempt changes neither the model nor the
    // trees. From here the model changes first, and the nodes follow.
    zone->AddMicrophone(microphone);
    wizard.ZoneUpdated(zone);

    NodeRef added = AddZoneTreeNode(*tvZones, folder, microphone->Name, IconIn,
                                    wizardtags::JoinTag({InputItemMarker, microphone->Key()}));
    UpdateGroupCaption(folder);
    if (marker != InputItemMarker) folder->SetExpanded(true);
    folder->SortChildren(tvwSortByCompare);
    // With the new microphone selected, the next add goes to the same zone, because a microphone
    // node is accepted as a target too.
    added->SetSelected(true);

    // The source tree loses just this node instead of being rebuilt, which is enough because
    // adding a microphone sets no other one free.
    RemoveGroupedNode(*tvMics, micNode);
    UpdateZoneButtons();
    return true;
}

bool FProjectWizard::AddSelectedAmpToZone() {
    ZoneLimitRefused = false;
    CProjectWizard& wizard = Wizard();
    const NodeRef ampNode = tvAmps->SelectedItem();
    if (ZoneTreeField(ampNode, 0) != OutputItemMarker) return false;
    const auto amplifier = ZoneListItem(wizard.UserOutputList, ZoneTreeField(ampNode, 1));

    const NodeRef zoneSide = tvZones->SelectedItem();
    if (!zoneSide) return false;
    // Works like the microphone version, except that an amplifier has a single place. A selected
    // slot gives its zone directly, a zone node is searched for its slot, and a microphone or
    // folder leads to a refusal.
    const std::string marker = ZoneTreeField(zoneSide, 0);
    NodeRef slot, zoneNode;
    if (marker == OutputItemMarker) {
        slot = zoneSide;
        zoneNode = slot->Parent();
    } else if (marker == ZoneMarker) {
        zoneNode = zoneSide;
        for (NodeRef c = zoneNode->Child(); c && !slot; c = c->Next())
            if (ZoneTreeField(c, 0) == OutputItemMarker) slot = c;
    }
    const auto zone = zoneNode ? FindZone(ZoneTreeField(zoneNode, 1)) : nullptr;
    if (!slot || !zone || !amplifier) return false;
    // A free amplifier zone is needed only if this zone has no amplifier yet; a replacement leaves
    // the number of amplifier zones unchanged and passes even with none free.
    if (zone->Amplifiers().Count() == 0 && wizard.FreeAmpZones() < 1) {
        ZoneLimitRefused = true;
        return false;
    }
    // An amplifier already in the zone is replaced and belongs to no zone any more.
    zone->AddAmplifier(amplifier);
    wizard.ZoneUpdated(zone);

    ShowAmplifierSlot(*this, slot, "Amplifier", amplifier);

    // Takes away the node of the added amplifier alone. An amplifier that was replaced appears in
    // tvAmps only after RefreshAmpTree, which both callers run.
    RemoveGroupedNode(*tvAmps, ampNode);
    return true;
}

void FProjectWizard::RemoveSelectedFromZone() {
    CProjectWizard& wizard = Wizard();
    const NodeRef node = tvZones->SelectedItem();
    // The tag is split into copies here, before any node is removed or its tag rewritten, so the
    // key and slot name stay usable to the end of the method.
    const std::vector<std::string> fields = ZoneTreeFields(node);
    if (fields.empty()) return;
    if (fields[0] == InputItemMarker) {
        // The folder is fetched before the node is removed, as it is needed afterwards for the
        // caption. The zone changes before RefreshMicTree runs, which would otherwise still leave
        // this microphone out.
        const NodeRef folder = node->Parent();
        const NodeRef zoneNode = folder ? folder->Parent() : nullptr;
        if (const auto zone = zoneNode ? FindZone(ZoneTreeField(zoneNode, 1)) : nullptr) {
            zone->RemoveMicrophone(fields.size() > 1 ? fields[1] : std::string());
            wizard.ZoneUpdated(zone);
        }
        tvZones->Nodes().Remove(node->Key());
        if (folder) UpdateGroupCaption(folder);
        RefreshMicTree();
    } else if (fields[0] == OutputItemMarker) {
        const NodeRef zoneNode = node->Parent();
        if (const auto zone = zoneNode ? FindZone(ZoneTreeField(zoneNode, 1)) : nullptr) {
            zone->RemoveAmplifier();
            wizard.ZoneUpdated(zone);
        }
        // The slot stays, empty.
        ShowAmplifierSlot(*this, node, fields.size() > 1 ? fields[1] : std::string(), nullptr);
        RefreshAmpTree();
    }
}

// The destination, not the node under the pointer, decides which kind of move follows. A folder
// can come only from a dragged microphone and a slot only from a dragged amplifier, so the marker
// is enough to choose.
void FProjectWizard::MoveZoneItem(const NodeRef& dragged, const NodeRef& target) {
    const NodeRef destination = FindDropDestination(dragged, target);
    if (!destination) return;
    const std::string marker = ZoneTreeField(destination, 0);
    if (marker == InputGroupMarker)
        MoveMicBetweenZones(dragged, destination);
    else if (marker == OutputItemMarker)
        MoveAmpBetweenZones(dragged, destination);
}

void FProjectWizard::MoveMicBetweenZones(const NodeRef& dragged, const NodeRef& folder) {
    CProjectWizard& wizard = Wizard();
    if (ZoneTreeField(dragged, 0) != InputItemMarker || ZoneTreeField(folder, 0) != InputGroupMarker) return;
    const std::string key = ZoneTreeField(dragged, 1);
    const auto microphone = ZoneListItem(wizard.UserInputList, key);
    if (!microphone) return;
    const NodeRef sourceFolder = dragged->Parent();
    const NodeRef sourceNode = sourceFolder ? sourceFolder->Parent() : nullptr;
    const NodeRef targetNode = folder->Parent();
    if (ZoneTreeField(sourceNode, 0) != ZoneMarker || ZoneTreeField(targetNode, 0) != ZoneMarker) return;
    const auto source = FindZone(ZoneTreeField(sourceNode, 1));
    const auto target = FindZone(ZoneTreeField(targetNode, 1));
    // A drop within the same zone ends here; otherwise the microphone would be taken out and put
    // back for nothing, and its node with it.
    if (!source || !target || source == target) return;
    // The limit is tested before either zone changes, so a refusal leaves the model and the tree
    // as they were. No flag is set and no message shown.
    if (target->Microphones().Count() == 0 && wizard.FreeMicZones() < 1) return;

    // The microphone leaves one zone before it enters the other, and ZoneUpdated follows each
    // step, so each zone is reported with its new members.
    source->RemoveMicrophone(key);
    wizard.ZoneUpdated(source);
    target->AddMicrophone(microphone);
    wizard.ZoneUpdated(target);

    // The node is not moved but removed and made anew under the target folder. From here on the
    // code uses the copied key and the source folder fetched earlier, not the dragged node.
    tvZones->Nodes().Remove(dragged->Key());
    UpdateGroupCaption(sourceFolder);
    AddZoneTreeNode(*tvZones, folder, microphone->Name, IconIn, wizardtags::JoinTag({InputItemMarker, key}));
    UpdateGroupCaption(folder);
    folder->SetExpanded(true);
    folder->SortChildren(tvwSortByCompare);
}

void FProjectWizard::MoveAmpBetweenZones(const NodeRef& dragged, const NodeRef& slot) {
    CProjectWizard& wizard = Wizard();
    const NodeRef sourceNode = dragged ? dragged->Parent() : nullptr;
    const NodeRef targetNode = slot ? slot->Parent() : nullptr;
    if (ZoneTreeField(sourceNode, 0) != ZoneMarker || ZoneTreeField(targetNode, 0) != ZoneMarker) return;
    const auto source = FindZone(ZoneTreeField(sourceNode, 1));
    const auto target = FindZone(ZoneTreeField(targetNode, 1));
    if (!source || !target) return;
    if (ZoneTreeField(dragged, 0) != OutputItemMarker || ZoneTreeField(slot, 0) != OutputItemMarker) return;
    // Both amplifiers are read from the third tag field before anything is changed, because the
    // slots are rewritten at the end. An empty dragged slot stops the move; an empty target slot
    // merely gives no former amplifier.
    const auto moved = ZoneListItem(wizard.UserOutputList, ZoneTreeField(dragged, 2));
    if (!moved) return;
    const auto former = ZoneListItem(wizard.UserOutputList, ZoneTreeField(slot, 2));

    // The two zones swap amplifiers; an empty slot just takes the moved one. No zone limit applies: the
    // number of amplifier zones stays as it was.
    target->AddAmplifier(moved);
    wizard.ZoneUpdated(target);
    // For example, zone 1 holds A and zone 2 holds B: dragging A onto zone 2 gives it A, and B
    // goes to zone 1. If zone 2 was empty, zone 1 ends without an amplifier.
    if (former)
        source->AddAmplifier(former);
    else
        source->RemoveAmplifier();
    wizard.ZoneUpdated(source);

    // Each slot keeps its own name from its tag and changes only the amplifier it shows. No nodes
    // are added or removed, so the drag and drop nodes remain valid.
    ShowAmplifierSlot(*this, slot, ZoneTreeField(slot, 1), moved);
    ShowAmplifierSlot(*this, dragged, ZoneTreeField(dragged, 1), former);
}

// ---------------------------------------------------------------------------------------------------------
// Drag and drop

bool FProjectWizard::IsSignalNode(const NodeRef& node) const {
    // True for a signal by its marker alone, in whichever tree it stands; an empty amplifier slot
    // passes as well, since its slot name is the second field.
    const std::vector<std::string> fields = ZoneTreeFields(node);
    return fields.size() >= 2 && (fields[0] == InputItemMarker || fields[0] == OutputItemMarker);
}

// A source tree takes back only its own kind: microphones belong to tvMics, amplifiers to tvAmps.
// For tvZones or no tree at all the answer is false.
bool FProjectWizard::ZoneItemFitsTree(const NodeRef& node, const TreeView* tree) const {
    if (!node || !tree) return false;
    const std::string marker = ZoneTreeField(node, 0);
    return (tree == tvMics && marker == InputItemMarker) || (tree == tvAmps && marker == OutputItemMarker);
}

namespace {

// tvMics and tvAmps are twins: the signals each holds, its drag state, and what a drop of one of its
// signals on tvZones does.
struct ZoneSourceTree {
    TreeView& Tree;
    const std::string& Marker;
    NodeRef& DragNode;
    float& StartX;
    float& StartY;
    bool& Dragging;
    NodeRef& DropNode;
    bool (FProjectWizard::*AddSelected)();
    void (FProjectWizard::*Refresh)();
};

ZoneSourceTree MicSource(FProjectWizard& d) {
    return {*d.tvMics,
            d.InputItemMarker,
            d.MicDragNode,
            d.MicDragStartX,
            d.MicDragStartY,
            d.MicDragging,
            d.MicDropNode,
            &FProjectWizard::AddSelectedMicToZone,
            &FProjectWizard::RefreshMicTree};
}

ZoneSourceTree AmpSource(FProjectWizard& d) {
    return {*d.tvAmps,
            d.OutputItemMarker,
            d.AmpDragNode,
            d.AmpDragStartX,
            d.AmpDragStartY,
            d.AmpDragging,
            d.AmpDropNode,
            &FProjectWizard::AddSelectedAmpToZone,
            &FProjectWizard::RefreshAmpTree};
}

void PressSourceTree(FProjectWizard& d, const ZoneSourceTree& own, const ZoneSourceTree& other, double x,
                     double y) {
    // A press on empty space leaves no drag node, so no drag can start from it. The pressed node
    // is also selected, because a later drop adds the selected signal and not the drag node
    // itself.
    own.DragNode = own.Tree.HitTest(x, y);
    if (own.DragNode) own.DragNode->SetSelected(true);
    other.Tree.SetSelectedItem(nullptr);
    // The press position is kept so that MoveOnSourceTree can tell a drag from a click by the
    // distance moved.
    own.StartX = static_cast<float>(x);
    own.StartY = static_cast<float>(y);
    d.UpdateZoneButtons();
}

// Group nodes start a drag too: the drag icon and the drop refuse them.
void MoveOnSourceTree(FProjectWizard& d, const ZoneSourceTree& own, int button, double x, double y) {
    if (button != vbLeftButton || !wizarddrag::MovedPastDragThreshold(x, y, own.StartX, own.StartY)) return;
    // Drags are possible only while manual definition is chosen. The flag is raised before Drag
    // starts, so that the drag events already find out from it which tree is the source.
    if (!d.obDefineZones(1).Value() || !own.DragNode) return;
    own.Dragging = true;
    own.Tree.Drag(vbBeginDrag);
}

void DragOverSourceTree(FProjectWizard& d, const ZoneSourceTree& own, const ZoneSourceTree& other, double x,
                        double y) {
    const QPixmap drag = d.IconList->Picture("Drag"), noDrag = d.IconList->Picture("NoDrag");
    // The three flags tell which tree the drag came from. A drag from tvZones moves this tree's
    // highlight along and clears the others; a drag from the twin is refused over the whole tree;
    // for this tree's own drag the icon shows whether the node could be dropped on a zone.
    if (d.ZoneDragging) {
        ForgetZoneDropNode(other.DropNode, other.Tree);
        ForgetZoneDropNode(d.ZoneDropNode, *d.tvZones);
        HighlightZoneDropNode(own.DropNode, own.Tree, x, y);
        // A signal of this tree's kind leaves its zone wherever it is dropped on the tree.
        d.tvZones->SetDragIcon(
            d.CanRemoveFromZone(d.ZoneDragNode) && d.ZoneItemFitsTree(d.ZoneDragNode, &own.Tree) ? drag
                                                                                                 : noDrag);
    } else if (other.Dragging) {
        other.Tree.SetDragIcon(noDrag);
    } else if (own.Dragging) {
        own.Tree.SetDragIcon(d.IsSignalNode(own.DragNode) ? drag : noDrag);
    }
}

void DropOnSourceTree(FProjectWizard& d, const ZoneSourceTree& own, const ZoneSourceTree& other,
                      Control& source) {
    // Signals are never added to or moved between the source trees: a drop from this tree just
    // selects the node under the pointer, and one from the twin just restores its drag icon. Only
    // a member of a zone with this tree's marker has an effect here.
    if (&source == static_cast<Control*>(&own.Tree)) {
        if (own.DropNode) own.DropNode->SetSelected(true);
    } else if (&source == static_cast<Control*>(&other.Tree)) {
        other.Tree.SetDragIcon(d.IconList->Picture("Drag"));
    } else if (&source == static_cast<Control*>(d.tvZones)) {
        if (own.DropNode) own.DropNode->SetSelected(true);
        // The node selected in tvZones is the dragged one: the press selected it.
        if (d.ZoneDragNode && ZoneTreeField(d.ZoneDragNode, 0) == own.Marker) {
            // The removal comes first because it frees the signal and rebuilds this tree; the
            // buttons and counts then reflect the result.
            d.RemoveSelectedFromZone();
            d.UpdateZoneButtons();
            d.UpdateFreeZoneLabels();
        }
    }
    d.FinishZoneDrag();
}

// What is added, and where, the selection decides; a refusal by the zone limit is silent here.
void DropOnZoneTree(FProjectWizard& d, const ZoneSourceTree& from) {
    if (!d.ZoneDropNode || !from.DragNode) return;
    d.tvZones->SetDropHighlight(nullptr);
    // The drop target must be selected before the add, which takes its destination from the
    // selection in tvZones. The signal comes from the source tree's selection, made when the mouse
    // was pressed.
    d.ZoneDropNode->SetSelected(true);
    if (ZoneTreeField(from.DragNode, 0) != from.Marker) return;
    (d.*from.AddSelected)();
    // The add may have changed the nodes, so the drop node is let go before the refreshes. The
    // source tree is rebuilt even after a refusal, which returns it to the model's state.
    d.ZoneDropNode = nullptr;
    d.UpdateZoneButtons();
    (d.*from.Refresh)();
    d.UpdateFreeZoneLabels();
}

} // namespace

void FProjectWizard::tvMics_MouseDown(int, int, double x, double y) {
    PressSourceTree(*this, MicSource(*this), AmpSource(*this), x, y);
}

void FProjectWizard::tvAmps_MouseDown(int, int, double x, double y) {
    PressSourceTree(*this, AmpSource(*this), MicSource(*this), x, y);
}

void FProjectWizard::tvZones_MouseDown(int, int, double x, double y) {
    // The pressed node becomes both the drag node and the selection. RemoveSelectedFromZone works
    // on the selection, so a member dragged out to a source tree depends on this.
    ZoneDragNode = tvZones->HitTest(x, y);
    if (ZoneDragNode) ZoneDragNode->SetSelected(true);
    ZoneDragStartX = static_cast<float>(x);
    ZoneDragStartY = static_cast<float>(y);
    UpdateZoneButtons();
}

void FProjectWizard::tvMics_MouseMove(int button, int, double x, double y) {
    MoveOnSourceTree(*this, MicSource(*this), button, x, y);
}

void FProjectWizard::tvAmps_MouseMove(int button, int, double x, double y) {
    MoveOnSourceTree(*this, AmpSource(*this), button, x, y);
}

// Zone nodes, microphones folders and empty amplifier slots never leave their place.
void FProjectWizard::tvZones_MouseMove(int button, int, double x, double y) {
    if (button != vbLeftButton || !wizarddrag::MovedPastDragThreshold(x, y, ZoneDragStartX, ZoneDragStartY) ||
        !ZoneDragNode)
        return;
    // CanRemoveFromZone doubles as the test for what may be dragged: microphones and filled slots
    // pass. For the rest, a leftover drop highlight is cleared instead of starting a drag.
    if (obDefineZones(1).Value() && CanRemoveFromZone(ZoneDragNode)) {
        ZoneDragging = true;
        tvZones->Drag(vbBeginDrag);
    } else {
        ForgetZoneDropNode(ZoneDropNode, *tvZones);
    }
}

void FProjectWizard::tvMics_MouseUp(int, int, double, double) {
    EndTreeDrag();
}

void FProjectWizard::tvAmps_MouseUp(int, int, double, double) {
    EndTreeDrag();
}

void FProjectWizard::tvZones_MouseUp(int, int, double, double) {
    EndTreeDrag();
    ScrollTimer->SetEnabled(false);
}

// Ends a press or a drag on any of the trees: the drag nodes and drop nodes are forgotten, and a
// tree that still reports a drag has it cancelled. The dragging flags are not touched;
// FinishZoneDrag resets those.
void FProjectWizard::EndTreeDrag() {
    MicDragNode = AmpDragNode = ZoneDragNode = nullptr;
    ForgetZoneDropNode(MicDropNode, *tvMics);
    ForgetZoneDropNode(AmpDropNode, *tvAmps);
    ForgetZoneDropNode(ZoneDropNode, *tvZones);
    for (TreeView* tree : {tvMics, tvAmps, tvZones})
        if (tree->Dragging()) tree->Drag(vbCancelDrag);
}

// Called after each drop, whatever it did, so the flags, highlights and scroll timer never outlast
// it. The drop handlers must be done with the drop nodes by then, since they are reset here.
void FProjectWizard::FinishZoneDrag() {
    MicDragging = AmpDragging = ZoneDragging = false;
    ForgetZoneDropNode(MicDropNode, *tvMics);
    ForgetZoneDropNode(AmpDropNode, *tvAmps);
    ForgetZoneDropNode(ZoneDropNode, *tvZones);
    ScrollTimer->SetEnabled(false);
}

void FProjectWizard::tvMics_DragOver(Control&, double x, double y, int) {
    DragOverSourceTree(*this, MicSource(*this), AmpSource(*this), x, y);
}

void FProjectWizard::tvAmps_DragOver(Control&, double x, double y, int) {
    DragOverSourceTree(*this, AmpSource(*this), MicSource(*this), x, y);
}

void FProjectWizard::tvZones_DragOver(Control&, double x, double y, int) {
    if (!MicDragging && !AmpDragging && !ZoneDragging) return;
    const QPixmap drag = IconList->Picture("Drag"), noDrag = IconList->Picture("NoDrag");
    // The source is told by its flag together with its drag node. In each case the highlight moves
    // first, because the icon is then judged by the node now under the pointer. Zone members use
    // HasDropDestination, as they move instead of being added.
    if (AmpDragNode && AmpDragging) {
        HighlightZoneDropNode(ZoneDropNode, *tvZones, x, y);
        tvAmps->SetDragIcon(ZoneDropNode && CanAddAmpToZone(AmpDragNode, ZoneDropNode) ? drag : noDrag);
    } else if (MicDragNode && MicDragging) {
        HighlightZoneDropNode(ZoneDropNode, *tvZones, x, y);
        tvMics->SetDragIcon(ZoneDropNode && CanAddMicToZone(MicDragNode, ZoneDropNode) ? drag : noDrag);
    } else if (ZoneDragNode && ZoneDragging) {
        HighlightZoneDropNode(ZoneDropNode, *tvZones, x, y);
        tvZones->SetDragIcon(ZoneDropNode && HasDropDestination(ZoneDragNode, ZoneDropNode) ? drag : noDrag);
    }
    // Near the top or the bottom edge the tree scrolls under the pointer, one line a tick.
    const double height = tvZones->Height();
    // ScrollDirection is set before the timer is enabled, so the first tick already goes the right
    // way. Leaving a band stops the timer, as do the end of the drag and the release of the
    // button.
    if (y > 0 && y < kScrollBandTop) {
        ScrollDirection = -1;
        ScrollTimer->SetEnabled(true);
    } else if (y > height - kScrollBandBottom && y < height) {
        ScrollDirection = 1;
        ScrollTimer->SetEnabled(true);
    } else {
        ScrollTimer->SetEnabled(false);
    }
}

void FProjectWizard::tvMics_DragDrop(Control& source, double, double) {
    DropOnSourceTree(*this, MicSource(*this), AmpSource(*this), source);
}

void FProjectWizard::tvAmps_DragDrop(Control& source, double, double) {
    DropOnSourceTree(*this, AmpSource(*this), MicSource(*this), source);
}

void FProjectWizard::tvZones_DragDrop(Control& source, double, double) {
    // The source arrives as a Control, so each tree is cast to that base before the addresses are
    // compared.
    if (&source == static_cast<Control*>(tvMics)) {
        DropOnZoneTree(*this, MicSource(*this));
    } else if (&source == static_cast<Control*>(tvAmps)) {
        DropOnZoneTree(*this, AmpSource(*this));
    } else if (&source == static_cast<Control*>(tvZones)) {
        if (ZoneDropNode) {
            // A drop without a destination, such as an amplifier on a microphone, changes nothing.
            // Otherwise the target is selected and MoveZoneItem works out the destination again
            // from the same two nodes.
            if (HasDropDestination(ZoneDragNode, ZoneDropNode)) {
                tvZones->SetDropHighlight(nullptr);
                ZoneDropNode->SetSelected(true);
                MoveZoneItem(ZoneDragNode, ZoneDropNode);
                UpdateZoneButtons();
                UpdateFreeZoneLabels();
            }
        }
    }
    // Runs for each source and also after a refused drop. ZoneDropNode is needed up to this point,
    // so the call must stay last.
    FinishZoneDrag();
}
