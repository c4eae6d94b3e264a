// Dragging nodes in the document tree with the mouse: when a drag starts, that labels are never edited, and
// what a drop of a device, a page, a chain or a project onto another node creates and copies.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/dialogs/FDeviceChainSelect.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IFrameworkDevice.h"
#include "platform/system/Prompts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Matched against the text of the message box, so it must stay character for character the same,
// double space included.
const char* const kIdConflict = "ID already in use.  Creating new Device ID.";

// The cast is to a reference and throws std::bad_cast for a document that is no device. An
// accessory is such a document, so callers ask IsDevice first.
std::string AddressOf(const DocumentRef& device) {
    return dynamic_cast<IFrameworkDevice&>(*device).Address();
}

// The copyable settings of two devices that differ, by name.
std::vector<std::string> SettingDifferences(const DocumentRef& a, const DocumentRef& b) {
    // An empty result means that the two agree. Only settings that are both saved and copyable
    // count, because a drop is not expected to carry the others over.
    std::vector<std::string> out;
    auto& storeB = *b->AttributeStore();
    // The walk goes over the attributes of a, and b is asked by name, so an attribute that only b
    // has is not noticed. Values are compared as text, which lets variants of different types
    // agree when they print alike.
    for (const auto& attribute : a->AttributeStore()->Store()->Attributes()) {
        if (attribute->Flags() & CAttribute::kNotCopied) continue;
        if (!(attribute->Flags() & CAttribute::kSaved)) continue;
        const vb::Variant other = storeB.GetValue(attribute->Name());
        if (vb::CStr(attribute->Value()) != vb::CStr(other)) out.push_back(attribute->Name());
    }
    return out;
}

// Supplies a small workspace and real mouse events on the tree's viewport. Build makes the
// documents, Where turns a node key into a point, and DragOnto plays the gesture between two such
// points. The document members belong to the latest Build, so keys taken from them before another
// Build must not be used after it.
class TreeDropTest : public ProgramWindowFixture {
protected:
    // The order matters: the base class provides factory and frame, the accessory class must be
    // registered before Build creates one, and the window is shown before any node's position is
    // asked for.
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        // An accessory beside the devices of a chain: a plain document of the tree, under the program's template.
        auto accessory = factory->DocumentTemplates().Item("CDQ57xxQuiblet");
        accessory->SetIconName("VirtualDevice");
        accessory->SetShowInTree(true);
        factory->RegisterDocumentClass<TreeTestDocument>("CDQ57xxQuiblet");
        frame->Show();
        QApplication::processEvents();
        Build();
    }

    // Room: chain "Front" (Local/Comm #1) with a DQ5790 F00 whose settings differ from the defaults, a
    // DQ5746e, and an accessory; chain "Back" (Local/Comm #2) with a DQ5790 and a DQ5746. Empty: no chain.
    // Three: three chains. Device nodes are collapsed so that every node fits the tree.
    void Build() {
        // Each call starts over: the old workspace is destroyed first, and every document member
        // assigned below then refers to the new one.
        if (auto old = app->Workspace()) factory->DestroyDocument(old);
        app->CreateWorkspace();
        workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
        room = workspace->CreateProject("Room");
        empty = workspace->CreateProject("Empty");
        three = workspace->CreateProject("Three");
        front = room->CreateDeviceChain("Local", "Comm #1");
        front->SetInstanceName("Front");
        back = room->CreateDeviceChain("Local", "Comm #2");
        back->SetInstanceName("Back");
        for (int i = 1; i <= 3; ++i)
            three->CreateDeviceChain("Local", "Comm #" + std::to_string(i));
        // The order of creation decides the addresses the tests expect: F00 then H01 in "Front",
        // F00 then B01 in "Back". The source and backF therefore share F00 in different chains,
        // which is what makes a drop of the source on "Back" run into an address in use.
        source = front->CreateDQ5790();
        frontE = front->CreateDQ5746e();
        factory->CreateDocument("Remote", "CDQ57xxQuiblet", front);
        backF = back->CreateDQ5790();
        backB = back->CreateDQ5746();
        ChangeSettings(source);
        ChangeSettings(frontE);
        for (const auto& d : {source, frontE, backF, backB})
            Node(d->Key())->SetExpanded(false);
        QApplication::processEvents();
    }

    // Three copyable settings of different groups moved off their defaults.
    void ChangeSettings(const DocumentRef& device) {
        // Collects the group bits already used, so that the three chosen settings have no group in
        // common. APageCopiesOnlyItsGroup depends on this: copying the group of one must leave the
        // other two alone.
        std::int32_t groups = 0;
        int changed = 0;
        for (const auto& attribute : device->AttributeStore()->Store()->Attributes()) {
            const std::int32_t flags = attribute->Flags();
            // The four named flags are taken out of the mask, so an attribute that carries only
            // those ends with group 0 and is passed over below.
            const std::int32_t group = flags & CAttribute::kCopyGroupBits & ~CAttribute::kLinkable &
                                       ~CAttribute::kNotSent & ~CAttribute::kNotCompared &
                                       ~CAttribute::kHiddenValue;
            // One shared bit is enough to skip. With groups at 1, for example, a setting whose
            // group is 3 is left out because 3 & 1 is not zero.
            if ((flags & CAttribute::kNotCopied) || !(flags & CAttribute::kSaved) || !group ||
                (group & groups))
                continue;
            // Only integers are taken, since the change is made by adding one to the present
            // value.
            if (attribute->Value().Type() != vb::VarType::Integer) continue;
            device->AttributeStore()->SetControlValue(attribute->Name(),
                                                      vb::Integer(vb::CInt(attribute->Value()) + 1));
            groups |= group;
            // Recorded in the order of change, and appended: a further Build does not clear the
            // lists.
            changedNames[device->Key()].push_back(attribute->Name());
            if (++changed == 3) break;
        }
        // A fatal assertion leaves only this function. During SetUp it also keeps the test body
        // from running, but when a test calls Build itself, the test goes on after the failure.
        ASSERT_EQ(changed, 3);
    }

    platform::NodeRef Node(const std::string& key) { return frame->TreeView->Nodes().Find(key); }

    // Gives a point on the node in viewport coordinates. The node is selected for a moment because
    // the tree's current item is the way from a node to its QTreeWidgetItem; the former selection
    // is put back before the rectangle is read. A collapsed parent or a node scrolled out of view
    // makes the point useless, hence the check on the rectangle.
    QPoint Where(const std::string& key) {
        platform::TreeView& tree = *frame->TreeView;
        auto node = Node(key);
        EXPECT_TRUE(node) << key;
        auto previous = tree.SelectedItem();
        tree.SetSelectedItem(node);
        QTreeWidgetItem* item = tree.currentItem();
        tree.SetSelectedItem(previous);
        const QRect r = tree.visualItemRect(item);
        EXPECT_FALSE(r.isEmpty()) << key << " is not in view";
        return QPoint(r.x() + 30, r.center().y());
    }

    // Presses on one node, moves to the other and releases there, as the user drags.
    void DragOnto(const std::string& from, const std::string& to) {
        QWidget* area = frame->TreeView->viewport();
        // Both points are found before the button goes down, because Where changes the selection
        // while it looks.
        const QPoint start = Where(from);
        const QPoint end = Where(to);
        QTest::mousePress(area, Qt::LeftButton, {}, start);
        // The first move covers the whole distance and can start the drag; the second, one pixel
        // to the right, gives the tree another move over the target. When a node is dragged onto
        // itself, start equals end, so there is no vertical movement and the gesture amounts to a
        // click.
        QTest::mouseMove(area, end);
        QTest::mouseMove(area, end + QPoint(1, 0));
        QTest::mouseRelease(area, Qt::LeftButton, {}, end);
        QApplication::processEvents();
    }

    std::shared_ptr<CWorkspace> workspace;
    std::shared_ptr<CProject> room, empty, three;
    std::shared_ptr<CDeviceChain> front, back;
    DocumentRef source, frontE, backF, backB;
    // Device key to the names of the settings that ChangeSettings altered, in the order of change.
    std::map<std::string, std::vector<std::string>> changedNames;
};

TEST_F(TreeDropTest, ADragStartsOnlyAfterAVerticalMoveAndLabelsAreNeverEdited) {
    platform::TreeView& tree = *frame->TreeView;
    QWidget* area = tree.viewport();
    const QPoint start = Where(source->Key());
    const int threshold = static_cast<int>(tree.FontSize()); // points, as pixels at 15 twips a pixel
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    // With a font of 8 points, this moves 7 pixels and must not start a drag, while the later move
    // of 10 pixels must. The exact threshold is not probed.
    QTest::mouseMove(area, start + QPoint(0, threshold - 1));
    EXPECT_FALSE(tree.Dragging()) << "below the threshold";
    // Still the same press: 200 pixels sideways but none down from the start, so the distance
    // alone does not count.
    QTest::mouseMove(area, start + QPoint(200, 0));
    EXPECT_FALSE(tree.Dragging()) << "a purely horizontal move";
    QTest::mouseRelease(area, Qt::LeftButton, {}, start + QPoint(200, 0));
    QApplication::processEvents();
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    QTest::mouseMove(area, start + QPoint(0, threshold + 2));
    EXPECT_TRUE(tree.Dragging());
    // Ends the drag without a drop, so that the release below has nothing left to deliver.
    tree.Drag(platform::vbCancel);
    QTest::mouseRelease(area, Qt::LeftButton, {}, start);

    // F2 on the selected node asks, is refused, and no editor opens.
    tree.SetSelectedItem(Node(source->Key()));
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_F2);
    QApplication::processEvents();
    // Qt's usual editor for an item's text is a QLineEdit below the view, and findChild searches
    // all descendants, so null means that no editor was opened.
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(Node(source->Key())->Text(), "DQ5790:00");
}

TEST_F(TreeDropTest, WhatADropCreatesAndCopies) {
    // One drag with everything expected of it. The nodes are named by role because their keys are
    // known only after Build has run for the case.
    struct Case {
        const char* Name;
        std::string From, To; // node keys by role
        int ChainDialogRow;   // -1: no dialog expected; 0: closed; n: row n chosen
        int Conflicts;        // "ID Conflict" boxes
        int Beeps;
        // The workspace afterwards: per project, its chains with their devices' addresses.
        std::string Tree;
        // Empty when nothing is to be copied. The source role must be one that the documents map
        // below holds, "source" or "frontE".
        std::vector<std::pair<std::string, std::string>> SameSettings; // (source role, copy role) pairs
    };
    // Projects in braces, chains in brackets, devices by address and the accessory by name. Cases
    // that create nothing expect exactly this text again.
    const std::string before =
        "Room{Front[F00 H01 Remote]Back[F00 B01]}Empty{}Three{Comm #1[]Comm #2[]Comm #3[]}";
    // Two rows show the address rule. The source dropped on "Back" finds F00 taken, so one box
    // appears and the copy becomes F02, as B01 already has number 01. Chain "Front" dropped there
    // gives F02 in the same way, but its H01 stays H01 without a box although B01 exists: the
    // whole address must clash, not the number alone.
    const std::vector<Case> cases = {
        {"device on itself", "source", "source", -1, 0, 0, before, {}},
        {"page on its own device", "sourcePage", "source", -1, 0, 0, before, {}},
        {"device on device of its model", "source", "backF", -1, 0, 0, before, {{"source", "backF"}}},
        {"device on a page of such a device", "source", "backFPage", -1, 0, 0, before, {{"source", "backF"}}},
        {"DQ5790 on DQ5746: nothing, no beep", "source", "backB", -1, 0, 0, before, {}},
        {"DQ5746e on DQ5746: the letters pass, nothing is copied", "frontE", "backB", -1, 0, 0, before, {}},
        {"device on its own chain", "source", "front", -1, 0, 0, before, {}},
        {"device on its own project", "source", "room", -1, 0, 0, before, {}},
        {"device on another chain: a new address",
         "source",
         "back",
         -1,
         1,
         0,
         "Room{Front[F00 H01 Remote]Back[F00 B01 F02]}Empty{}Three{Comm #1[]Comm #2[]Comm #3[]}",
         {{"source", "Back/F02"}}},
        {"device on a project without chains",
         "source",
         "empty",
         -1,
         0,
         0,
         "Room{Front[F00 H01 Remote]Back[F00 B01]}Empty{Comm #1[F00]}Three{Comm #1[]Comm #2[]Comm #3[]}",
         {{"source", "Empty/Comm #1/F00"}}},
        {"device on three chains, second chosen",
         "source",
         "three",
         2,
         0,
         0,
         "Room{Front[F00 H01 Remote]Back[F00 B01]}Empty{}Three{Comm #1[]Comm #2[F00]Comm #3[]}",
         {{"source", "Three/Comm #2/F00"}}},
        {"device on three chains, dialog closed", "source", "three", 0, 0, 0, before, {}},
        {"chain on chain: its devices, not the accessory",
         "front",
         "back",
         -1,
         1,
         0,
         "Room{Front[F00 H01 Remote]Back[F00 B01 F02 H01]}Empty{}Three{Comm #1[]Comm #2[]Comm #3[]}",
         {{"source", "Back/F02"}, {"frontE", "Back/H01"}}},
        {"chain on a project without its connection",
         "front",
         "empty",
         -1,
         0,
         0,
         "Room{Front[F00 H01 Remote]Back[F00 B01]}Empty{Front[F00 H01]}Three{Comm #1[]Comm #2[]Comm #3[]}",
         {{"source", "Empty/Front/F00"}, {"frontE", "Empty/Front/H01"}}},
        {"chain on a project with its connection",
         "front",
         "three",
         -1,
         0,
         0,
         "Room{Front[F00 H01 Remote]Back[F00 B01]}Empty{}Three{Comm #1[F00 H01]Comm #2[]Comm #3[]}",
         {{"source", "Three/Comm #1/F00"}}},
        {"project on project: a chain per connection",
         "room",
         "empty",
         -1,
         0,
         0,
         "Room{Front[F00 H01 Remote]Back[F00 B01]}Empty{Room[F00 H01]Room[F00 B01]}Three{Comm #1[]Comm "
         "#2[]Comm #3[]}",
         {{"source", "Empty/Room/F00"}}},
        {"project on device beeps", "room", "backF", -1, 0, 1, before, {}},
        {"chain on device beeps", "back", "source", -1, 0, 1, before, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Build();
        // Read after Build, since the documents behind the roles are new for each case.
        const std::map<std::string, std::string> keys = {
            {"source", source->Key()},
            {"sourcePage", source->Key() + "_FDQ57xxPropertyPage_Options"},
            {"frontE", frontE->Key()},
            {"backF", backF->Key()},
            {"backFPage", backF->Key() + "_FDQ57xxPropertyPage_Presets"},
            {"backB", backB->Key()},
            {"front", front->Key()},
            {"back", back->Key()},
            {"room", room->Key()},
            {"empty", empty->Key()},
            {"three", three->Key()}};
        // Build leaves device nodes collapsed, and a page node has a place on the screen only
        // while its device is expanded.
        if (c.From == "sourcePage") Node(source->Key())->SetExpanded(true);
        if (c.To == "backFPage") Node(backF->Key())->SetExpanded(true);
        const std::map<std::string, DocumentRef> documents = {{"source", source}, {"frontE", frontE}};
        // The expected boxes must be announced before the drag, because they come up while
        // DragOnto is still running.
        for (int i = 0; i < c.Conflicts; ++i)
            Prompter().ExpectMsgBox(kIdConflict, platform::vbOK);
        // Takes every attribute, including those that are not saved or not copied, so a comparison
        // of two lists is stricter than SettingDifferences.
        const auto valuesOf = [](const DocumentRef& d) {
            std::vector<std::string> values;
            for (const auto& attribute : d->AttributeStore()->Store()->Attributes())
                values.push_back(attribute->Name() + "=" + vb::CStr(attribute->Value()));
            return values;
        };
        const std::vector<std::string> backBBefore = valuesOf(backB);
        int beeps = 0;
        // Lives for one pass of the loop, so beeps are counted per case.
        platform::ScopedBeepHook beep([&] { ++beeps; });
        std::vector<std::string> dialogs;
        {
            // Answers a modal dialog from within, as the drop waits until it closes. The inner
            // block limits the hook to the drag. A failed assertion in the lambda leaves the
            // lambda, not the test.
            platform::ScopedModalHook hook([&](platform::Form& form) {
                QApplication::processEvents();
                dialogs.push_back(form.Name());
                auto* select = dynamic_cast<FDeviceChainSelect*>(&form);
                ASSERT_TRUE(select);
                if (c.ChainDialogRow == 0) {
                    form.close();
                    return;
                }
                // Rows in the table count from one and tree items from zero: 2 picks item 1, which
                // is chain "Comm #2".
                QTreeWidgetItem* row = select->lvDeviceChains->topLevelItem(c.ChainDialogRow - 1);
                QTest::mouseClick(select->lvDeviceChains->viewport(), Qt::LeftButton, {},
                                  select->lvDeviceChains->visualItemRect(row).center());
                QTest::mouseClick(select->cmdSelect, Qt::LeftButton);
            });
            DragOnto(keys.at(c.From), keys.at(c.To));
        }
        Prompter().VerifyAndReset();
        // -1 wants no dialog; 0 and 2 both want exactly one, as a dialog closed without a choice
        // has still been shown.
        EXPECT_EQ(dialogs.size(), c.ChainDialogRow >= 0 ? 1u : 0u);
        EXPECT_EQ(beeps, c.Beeps);
        // The mark on the drop target must be gone after every gesture, whether or not it created
        // something.
        EXPECT_EQ(frame->TreeView->DropHighlight(), nullptr);
        // Writes the workspace in the notation of the expected text. The order of chains and
        // devices is part of the comparison, so a copy must also stand at the expected place.
        std::string tree;
        for (const auto& p : workspace->Projects()) {
            tree += p->InstanceName() + "{";
            for (const auto& chain : p->Children()) {
                tree += chain->InstanceName() + "[";
                std::string sep;
                for (const auto& d : chain->Children()) {
                    tree += sep + (IsDevice(d) ? AddressOf(d) : d->InstanceName());
                    sep = " ";
                }
                tree += "]";
            }
            tree += "}";
        }
        EXPECT_EQ(tree, c.Tree);
        for (const auto& [from, to] : c.SameSettings) {
            // "Project/Chain/Address", "Chain/Address" in the room, or a role.
            DocumentRef copy;
            if (to == "backF") copy = backF;
            if (to == "backB") copy = backB;
            if (!copy) {
                std::vector<std::string> parts;
                // Splits at the slashes: "Empty/Comm #1/F00" gives three parts and "Back/F02" two.
                // At the last part next becomes the length of the text, which puts at beyond it
                // and ends the loop.
                for (std::size_t at = 0, next; at <= to.size(); at = next + 1) {
                    next = to.find('/', at);
                    if (next == std::string::npos) next = to.size();
                    parts.push_back(to.substr(at, next - at));
                }
                // Two parts mean a chain in "Room"; with three, the first part names the project
                // to look for.
                DocumentRef project =
                    parts.size() == 3 ? nullptr : std::dynamic_pointer_cast<IDocument>(room);
                for (const auto& p : workspace->Projects())
                    if (parts.size() == 3 && p->InstanceName() == parts[0]) project = p;
                ASSERT_TRUE(project) << to;
                const std::string chainName = parts[parts.size() - 2];
                for (const auto& chain : project->Children()) {
                    if (chain->InstanceName() != chainName &&
                        !(project == room && chainName == "Back" && chain == back))
                        continue;
                    // The first match is kept. This matters for "Empty/Room/F00", where both new
                    // chains are called "Room" and both hold an F00: the first chain has the copy
                    // of the source, the second that of backF.
                    for (const auto& d : chain->Children())
                        if (!copy && IsDevice(d) && AddressOf(d) == parts.back()) copy = d;
                }
            }
            ASSERT_TRUE(copy) << to;
            EXPECT_EQ(SettingDifferences(documents.at(from), copy), std::vector<std::string>{})
                << from << " -> " << to;
        }
        // First makes sure that frontE and backB do differ, so that a copy between them would be
        // visible, then that no attribute of backB has moved since before the drag.
        if (c.SameSettings.empty() && c.To == std::string("backB")) {
            EXPECT_FALSE(SettingDifferences(frontE, backB).empty());
            EXPECT_EQ(valuesOf(backB), backBBefore) << "nothing is copied";
        }
    }
}

TEST_F(TreeDropTest, APageCopiesOnlyItsGroup) {
    // The page's copy group is the group of the first changed setting; the others stay on the target.
    const auto& names = changedNames[source->Key()];
    auto first = source->AttributeStore()->Store()->GetAttribute(names[0]);
    const std::int32_t group = first->Flags() & CAttribute::kCopyGroupBits & ~0x7800000;
    auto pages = factory->FindViewTemplate("CDQ5790_FDQ57xxPropertyPage");
    // group & -group keeps only the lowest set bit, so 12 becomes 4. The page thus stands for a
    // single group even if the setting belongs to several. It has to be set before the drag that
    // reads it.
    pages->Index("Options")->SetFlags(group & -group);
    Node(source->Key())->SetExpanded(true);
    DragOnto(source->Key() + "_FDQ57xxPropertyPage_Options", backF->Key());
    // The source was moved off its defaults and backF was not, so all three names differ before
    // the drop. Afterwards the first must agree, while the other two, chosen from other groups,
    // must still differ.
    const auto differences = SettingDifferences(source, backF);
    EXPECT_EQ(std::find(differences.begin(), differences.end(), names[0]), differences.end());
    EXPECT_NE(std::find(differences.begin(), differences.end(), names[1]), differences.end());
    EXPECT_NE(std::find(differences.begin(), differences.end(), names[2]), differences.end());
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

// Nothing that a tree handler or a popup command calls may leave it: a node whose tag leads to no item.
TEST_F(TreeDropTest, ANodeWithoutItemEndsNothingButTheClick) {
    platform::TreeView& tree = *frame->TreeView;
    auto stray = tree.Nodes().Add("", platform::tvwLast, "stray", "Stray");
    stray->SetTag("no such item");
    // Forgets what was shown while the fixture was set up, so that the check below speaks of this
    // click alone.
    shown.clear();
    const QPoint at = Where("stray");
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_TRUE(shown.empty());
    // The click still makes the node the active one; only the showing of a page is left out.
    EXPECT_EQ(Tree().ActiveNode(), stray);
    // Dragged onto a device: no item, nothing copied, no beep.
    int beeps = 0;
    platform::ScopedBeepHook beep([&] { ++beeps; });
    DragOnto("stray", backF->Key());
    EXPECT_EQ(beeps, 0);
    // A popup command whose menu names no item does nothing.
    frame->MenuItem("mnuDevicePopup")->SetTag("no such item");
    // Triggers the action directly, without opening the menu, so the tag set on the parent menu is
    // all that tells the command which item is meant.
    frame->MenuItem("mnuDevicePopup_DeviceDelete")->Action().trigger();
    // The device that was the drop target a moment ago must have survived the delete command.
    EXPECT_TRUE(factory->Documents().Contains(backF->Key()));
}

} // namespace
} // namespace mwtest
