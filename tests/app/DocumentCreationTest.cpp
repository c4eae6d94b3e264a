// New projects, chains and devices from the main window: what is created above the new document, which
// selection dialog asks, which project is active afterwards and which view opens, on the real classes.

#include <gtest/gtest.h>

#include <QApplication>

#include "MainWindowFixture.h"
#include "app/commands/CMainWindowCommands.h"
#include "app/dialogs/FDeviceChainSelect.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FProjectSelect.h"

namespace mwtest {
namespace {

// Drives the main window's commands against the real documents and reads the result back as text,
// so that a whole tree is compared in one expectation. Both accessors look their object up at each
// call, because the tests replace the workspace while they run.
class DocumentCreationTest : public ProgramWindowFixture {
protected:
    // The cast is to a reference, so a command set of another class throws std::bad_cast here
    // instead of handing back a null pointer.
    CMainWindowCommands& Commands() { return dynamic_cast<CMainWindowCommands&>(*frame->CommandSet()); }
    // Null while the application has no workspace; Describe() and the active project check rely on
    // that.
    std::shared_ptr<CWorkspace> Workspace() {
        return std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    }

    // The workspace as text: each project, its chains (session/transport) and their devices' addresses.
    std::string Describe() {
        // "none" keeps a missing workspace apart from one without projects, which gives an empty
        // string.
        auto workspace = Workspace();
        if (!workspace) return "none";
        std::string out;
        for (const auto& p : workspace->Projects()) {
            out += p->InstanceName() + "{";
            for (const auto& c : p->Children()) {
                auto chain = std::dynamic_pointer_cast<CDeviceChain>(c);
                out += chain->Session() + "/" + chain->Transport() + "[";
                // A space follows every device name, the last one too, so two devices read
                // "[DQ5790:00 DQ5790:01 ]" and the expected trees must carry that trailing space.
                for (const auto& d : chain->Children())
                    out += d->InstanceName() + " ";
                out += "]";
            }
            out += "}";
        }
        return out;
    }
};

// How the selection dialog of a row is answered: the 1-based row chosen, 0 to close it without a choice.
struct DialogAnswer {
    // Name of the dialog expected to ask; empty when the command must run without asking.
    std::string Form;
    int Row = 0;
};

// Runs from the modal hook while the command waits in the dialog. The dialog's class decides which
// list and button are used; any other form leaves both pointers null and fails the assertion with
// the form's name.
void AnswerSelection(platform::Form& form, int row) {
    QApplication::processEvents();
    platform::ListView* list = nullptr;
    platform::CommandButton* select = nullptr;
    if (auto* p = dynamic_cast<FProjectSelect*>(&form)) {
        list = p->lvProjects;
        select = p->cmdSelect;
    } else if (auto* c = dynamic_cast<FDeviceChainSelect*>(&form)) {
        list = c->lvDeviceChains;
        select = c->cmdSelect;
    }
    ASSERT_TRUE(list && select) << form.Name();
    // Leaving without a choice must cancel the command: the rows that do so expect no new document
    // and no view.
    if (row == 0) {
        form.close();
        return;
    }
    // The row is selected before the click, since the button confirms the current selection.
    list->SetSelectedItem(list->ListItems()(row));
    select->Click();
}

// Each row builds a workspace, runs one creation command under a modal hook, then compares four
// results: the dialogs that asked, the tree, the active project and the view shown.
TEST_F(DocumentCreationTest, WhatIsCreatedAskedActivatedAndShown) {
    struct Case {
        const char* Name;
        // The workspace before: the number of chains of each project ("" no workspace at all); an active
        // project is set when activeFirst.
        std::vector<int> Projects;
        // This flag, not an empty Projects list, means that there is no workspace; an empty list
        // without it gives a workspace holding no projects.
        bool NoWorkspace = false;
        bool ActiveFirst = false;
        // Handed to CreateNewDocument unchanged: "Project", "DeviceChain" or the name of a device
        // model.
        std::string Kind;
        // The parent passed: "" none, "P2" the second project, "P1C1" the first project's first chain.
        std::string Parent;
        DialogAnswer Dialog;
        // Shows the parents created on the way as well: a device from nothing also brings
        // "Project1" and a chain "Comm #1". A new chain takes that name even beside another "Comm
        // #1".
        std::string Tree;       // Describe() afterwards
        // A project that is already active stays so, even when the new chain goes into P2. With
        // none active, the project the command settles on becomes active, and this holds when the
        // chain dialog is closed afterwards; closing the project dialog leaves 0.
        int ActiveProject = 0;  // 1-based position of the active project afterwards, 0 none
        std::string ShownClass; // the view shown, "" none
        std::string ShownOf;    // whose view: "P1", "P2", "P1C1", "P1C1D1" ...
    };
    // The rows expect a dialog where no parent is passed and there are several candidates: two
    // projects, or three chains in one project. A single candidate is taken without asking, and a
    // missing one is created.
    const std::vector<Case> cases = {
        {"project from nothing",
         {},
         true,
         false,
         "Project",
         "",
         {},
         "Project1{}",
         1,
         "FProjectPropertyPage",
         "P1"},
        {"project beside an active one",
         {0},
         false,
         true,
         "Project",
         "",
         {},
         "P1{}Project1{}",
         1,
         "FProjectPropertyPage",
         "P2"},
        {"chain from nothing",
         {},
         true,
         false,
         "DeviceChain",
         "",
         {},
         "Project1{Local/Comm #1[]}",
         1,
         "FDeviceChainPropertyPage",
         "P1C1"},
        {"chain, one project",
         {1},
         false,
         false,
         "DeviceChain",
         "",
         {},
         "P1{Local/Comm #1[]Local/Comm #1[]}",
         1,
         "FDeviceChainPropertyPage",
         "P1C2"},
        {"chain, two projects, dialog closed",
         {0, 0},
         false,
         false,
         "DeviceChain",
         "",
         {"FProjectSelect", 0},
         "P1{}P2{}",
         0,
         "",
         ""},
        {"chain, two projects, second chosen",
         {0, 0},
         false,
         false,
         "DeviceChain",
         "",
         {"FProjectSelect", 2},
         "P1{}P2{Local/Comm #1[]}",
         2,
         "FDeviceChainPropertyPage",
         "P2C1"},
        {"chain from the project popup",
         {0, 0},
         false,
         true,
         "DeviceChain",
         "P2",
         {},
         "P1{}P2{Local/Comm #1[]}",
         1,
         "FDeviceChainPropertyPage",
         "P2C1"},
        {"device from nothing",
         {},
         true,
         false,
         "DQ5790",
         "",
         {},
         "Project1{Local/Comm #1[DQ5790:00 ]}",
         1,
         "FDQ57xxPropertyPage",
         "P1C1D1"},
        {"device in a project without chains",
         {0},
         false,
         false,
         "DQ5746",
         "",
         {},
         "P1{Local/Comm #1[DQ5746:00 ]}",
         1,
         "FDQ57xxPropertyPage",
         "P1C1D1"},
        {"device, three chains, third chosen",
         {3},
         false,
         false,
         "DQ5790",
         "",
         {"FDeviceChainSelect", 3},
         "P1{Local/Comm #1[]Local/Comm #2[]Local/Comm #3[DQ5790:00 ]}",
         1,
         "FDQ57xxPropertyPage",
         "P1C3D1"},
        {"device, three chains, dialog closed",
         {3},
         false,
         false,
         "DQ5790",
         "",
         {"FDeviceChainSelect", 0},
         "P1{Local/Comm #1[]Local/Comm #2[]Local/Comm #3[]}",
         1,
         "",
         ""},
        {"device, two projects, dialog closed",
         {1, 1},
         false,
         false,
         "DQ5790",
         "",
         {"FProjectSelect", 0},
         "P1{Local/Comm #1[]}P2{Local/Comm #1[]}",
         0,
         "",
         ""},
        {"device from the chain popup",
         {1, 2},
         false,
         false,
         "DQ5746e",
         "P2C2",
         {},
         "P1{Local/Comm #1[]}P2{Local/Comm #1[]Local/Comm #2[DQ5746e:00 ]}",
         2,
         "FDQ57xxPropertyPage",
         "P2C2D1"},
    };
    // The rows share one main window, so each starts by destroying the previous row's workspace
    // and forgetting the views it showed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (auto workspace = app->Workspace()) factory->DestroyDocument(workspace);
        shown.clear();
        if (!c.NoWorkspace) {
            app->CreateWorkspace();
            int n = 0;
            // {1, 2} builds P1 with Comm #1, and P2 with Comm #1 and Comm #2; the numbering starts
            // again in each project.
            for (int chains : c.Projects) {
                auto project = Workspace()->CreateProject("P" + std::to_string(++n));
                for (int i = 1; i <= chains; ++i)
                    project->CreateDeviceChain("Local", "Comm #" + std::to_string(i));
            }
            if (c.ActiveFirst) Workspace()->SetActiveProject(Workspace()->Project(1));
        }
        // Turns a path into a document by its digits, the letters being there for the reader.
        // "P2C2D1" takes project 2 from path[1], its child 2 from path[3] and that chain's child 1
        // from path[5]. Positions are therefore single digits from 1 to 9. The lookup uses the
        // workspace as it is at the call, so it serves for the parent before the command and for
        // the new document after it.
        auto find = [this](const std::string& path) -> DocumentRef {
            if (path.empty()) return nullptr;
            DocumentRef d = Workspace()->Project(path[1] - '0');
            for (std::size_t i = 2; i + 1 < path.size(); i += 2)
                d = d->Child(path[i + 1] - '0');
            return d;
        };
        // Names are kept in the order of opening, so an unexpected or second dialog fails the
        // comparison as surely as a missing one.
        std::vector<std::string> dialogs;
        {
            // The hook lives just for this block, around the command whose dialogs it answers.
            platform::ScopedModalHook hook([&](platform::Form& form) {
                dialogs.push_back(form.Name());
                AnswerSelection(form, c.Dialog.Row);
            });
            Commands().CreateNewDocument(c.Kind, find(c.Parent));
        }
        EXPECT_EQ(dialogs, c.Dialog.Form.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.Dialog.Form});
        EXPECT_EQ(Describe(), c.Tree);
        auto active = Workspace() ? Workspace()->ActiveProject() : nullptr;
        // Compares the object itself, not its name; position 0 stands for no active project.
        EXPECT_EQ(active, c.ActiveProject
                              ? std::dynamic_pointer_cast<CProject>(Workspace()->Project(c.ActiveProject))
                              : nullptr);
        if (c.ShownClass.empty()) {
            // The message is evaluated on failure only, so front() is not called on an empty list.
            EXPECT_TRUE(shown.empty()) << shown.front();
        } else {
            // Stops the test before back() would be called on an empty list.
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), (ShownView{c.ShownClass, find(c.ShownOf)->Key(), ""}));
            // Only the new document's view opens.
            EXPECT_EQ(shown.size(), 1u);
        }
    }
}

TEST_F(DocumentCreationTest, DevicesTakeTheNextFreeAddressAndAMissingViewOpensNothing) {
    // The first call creates the project and chain, the second finds exactly one of each and adds
    // its device there without asking.
    Commands().CreateNewDocument("DQ5790", nullptr);
    Commands().CreateNewDocument("DQ5790", nullptr);
    EXPECT_EQ(Describe(), "Project1{Local/Comm #1[DQ5790:00 DQ5790:01 ]}");
    auto chain = Workspace()->Project(1)->DeviceChain(1);
    ASSERT_EQ(chain->DeviceCount(), 2);
    EXPECT_EQ(dynamic_cast<IFrameworkDevice&>(*chain->Child(2)).Address(), "F01");

    // The workspace's template has no default view: a document without one is created, nothing fails.
    // (as before the property pages come: the template holds no view at all)
    factory->DocumentTemplates().Item("CProject")->Views().Clear();
    // Drops the views of the two devices, so that what remains afterwards comes from the new
    // project alone.
    shown.clear();
    Commands().CreateNewDocument("Project", nullptr);
    EXPECT_EQ(Workspace()->ProjectCount(), 2);
    EXPECT_TRUE(shown.empty());
    // The project still gets its node in the tree, although no view opened for it.
    EXPECT_TRUE(frame->TreeView->Nodes().Find(Workspace()->Project(2)->Key()));
}

TEST_F(DocumentCreationTest, FileNewDQ5790OnAnEmptyWorkspaceFromTheMenu) {
    // Triggers the menu entry's action rather than calling the command, so the link between the
    // two is tested as well.
    frame->MenuItem("mnuFile_DQ5790New")->Action().trigger();
    EXPECT_EQ(Describe(), "Project1{Local/Comm #1[DQ5790:00 ]}");
    auto device = Workspace()->Project(1)->DeviceChain(1)->Child(1);
    // In the tree under its chain and project, and its view is the one open.
    auto node = frame->TreeView->Nodes().Find(device->Key());
    ASSERT_TRUE(node);
    ASSERT_TRUE(node->Parent());
    // The tree labels the chain "Comm #1", without the session that Describe() puts before it.
    EXPECT_EQ(node->Parent()->Text(), "Comm #1");
    EXPECT_EQ(shown, (std::vector<ShownView>{{"FDQ57xxPropertyPage", device->Key(), ""}}));
}

// The first entry creates the project and chain, and the later ones add to that same chain. Each
// device is destroyed before the next, which is why all three expect number 00.
TEST_F(DocumentCreationTest, FileNewOfTheLastThreeModelsFromTheMenu) {
    struct Row {
        std::string Entry, Name, ClassName, Address;
    };
    for (const Row& row : {Row{"mnuFile_DQ5712New", "DQ5712:00", "CDQ5712", "Q00"},
                           Row{"mnuFile_DQ5713New", "DQ5713:00", "CDQ5713", "S00"},
                           Row{"mnuFile_DQ5705New", "DQ5705:00", "CDQ5705", "T00"}}) {
        SCOPED_TRACE(row.Entry);
        shown.clear();
        ASSERT_TRUE(frame->MenuItem(row.Entry)->Enabled());
        frame->MenuItem(row.Entry)->Action().trigger();
        auto chain = Workspace()->Project(1)->DeviceChain(1);
        ASSERT_TRUE(chain);
        // Stays null when no child bears the expected name; the assertion then prints the tree
        // that was found instead.
        DocumentRef device;
        for (const auto& child : chain->Children())
            if (child->InstanceName() == row.Name) device = child;
        ASSERT_TRUE(device) << Describe();
        EXPECT_EQ(device->ClassName(), row.ClassName);
        EXPECT_EQ(dynamic_cast<IFrameworkDevice&>(*device).Address(), row.Address);
        EXPECT_TRUE(frame->TreeView->Nodes().Find(device->Key()));
        EXPECT_EQ(shown, (std::vector<ShownView>{{"FDQ57xxPropertyPage", device->Key(), ""}}));
        // Alone in the chain, so that each takes the first identifier.
        factory->DestroyDocument(device);
    }
    // Destroying the devices leaves their chain and project in place, and three runs have made
    // just one of each.
    EXPECT_EQ(Describe(), "Project1{Local/Comm #1[]}");
}

} // namespace
} // namespace mwtest
