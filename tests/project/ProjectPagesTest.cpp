// The project's and the workspace's pages offscreen on the real workspace, projects and chains: rows that
// follow the documents, the bold active project, saving under a new name, "Send to Device" without the
// transfer-choice dialog, the description's line ends, bound edits that reach the project at every
// keystroke, the pointer put on "Send to Device", and the layouts.

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QToolTip>

#include "LampPainting.h"
#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "controls/KIRVButton.h"
#include "framework/CViewTemplate.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "project/views/FProjectPropertyPage.h"
#include "project/views/FWorkspacePropertyPage.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tests/support/OpenForms.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace projectpages {

using Lines = std::vector<std::string>;

// Drives the workspace page and the project page with clicks, keystrokes and document changes,
// then compares what the controls show with what the documents hold. The fixture registers a view
// template and a view class for each page, and OpenWorkspace and OpenProject bring the page up
// through the factory. Rows flattens a list view into one string per row, so a whole list can be
// compared in one expectation. Changes run both ways: tests alter documents and read the page, or
// type and click on the page and read the project. TearDown unloads the forms before the base
// fixture is taken down.
class ProjectPages : public ProjectDialogFixture {
protected:
    void RegisterClasses() override {
        ProjectDialogFixture::RegisterClasses();
        // Each tuple joins a document class to its view class and template name. The view string
        // is also the key for RegisterViewClass, ShowView and FindView below, so a rename has to
        // reach all of them.
        for (auto [cls, view, name] : {std::tuple{"CWorkspace", "FWorkspacePropertyPage", "Workspace"},
                                       std::tuple{"CProject", "FProjectPropertyPage", "Project"}}) {
            auto t = factory->AddViewTemplate(view, name, cls, false);
            t->SetDefaultView(true);
            t->SetExclusive(true);
            t->SetGroup("SDI");
        }
        factory->RegisterViewClass<FWorkspacePropertyPage>("FWorkspacePropertyPage");
        factory->RegisterViewClass<FProjectPropertyPage>("FProjectPropertyPage");
    }
    // The forms are unloaded and the queued events run first, so no page is still showing
    // documents when the base fixture starts its own teardown.
    void TearDown() override {
        UnloadOpenForms();
        QApplication::processEvents();
        ProjectDialogFixture::TearDown();
    }
    // Yields null when the view shown is not this page type, so callers assert on the result. The
    // window is activated because Qt gives keyboard focus only inside an active window, and the
    // keystroke test checks hasFocus.
    FProjectPropertyPage* OpenProject(const std::shared_ptr<CProject>& p) {
        auto* page = dynamic_cast<FProjectPropertyPage*>(factory->ShowView("FProjectPropertyPage", p, ""));
        if (page) {
            page->activateWindow();
            QApplication::processEvents();
        }
        return page;
    }
    FWorkspacePropertyPage* OpenWorkspace() {
        auto* page = dynamic_cast<FWorkspacePropertyPage*>(factory->ShowView("FWorkspacePropertyPage", Workspace(), ""));
        QApplication::processEvents();
        return page;
    }
    // Items count from 1. The first column is the row's own text, so the sub-items run from 1 to
    // the header count minus one: three columns give "Comm #1|Local|Comm #1". A bold row gets "
    // (bold)" appended, which makes font weight part of every comparison.
    static Lines Rows(platform::ListView& list) {
        Lines out;
        auto& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            auto row = items(i);
            std::string line = row->Text();
            for (int c = 1; c < list.ColumnHeaders().Count(); ++c) line += "|" + row->SubItems(c);
            if (row->Bold()) line += " (bold)";
            out.push_back(line);
        }
        return out;
    }
    // Only a failed save fails the test; the picture itself is compared with nothing.
    static void Screenshot(platform::Form& form, const std::string& name) {
        const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(form.grab().save(folder + "/" + QString::fromStdString(name) + ".png"));
    }
};

// --- Workspace ---

TEST_F(ProjectPages, WorkspaceRowsFollowTheProjectsAndTheBoldRowStays) {
    project->SetInstanceName("Hall");
    auto* page = OpenWorkspace();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(*page->lvProjects), (Lines{"Hall|" + project->FileName()}));
    auto stage = Workspace()->CreateProject("Stage");
    Workspace()->SetActiveProject(stage);
    // The page is unloaded and the events processed so that the next OpenWorkspace builds a new
    // one. The bold row is chosen while building, so the old page could not show "Stage" in bold.
    platform::Unload(*page);
    QApplication::processEvents();

    page = OpenWorkspace();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Caption(), Workspace()->InstanceName());
    const std::string hall = "Hall|" + project->FileName();
    const std::string stageRow = "Stage|" + stage->FileName() + " (bold)";
    EXPECT_EQ(Rows(*page->lvProjects), (Lines{hall, stageRow}));
    Workspace()->SetActiveProject(project);
    EXPECT_EQ(Rows(*page->lvProjects), (Lines{hall, stageRow})) << "until the page is built again";
    auto foyer = Workspace()->CreateProject("Foyer");
    EXPECT_EQ(Rows(*page->lvProjects), (Lines{hall, stageRow, "Foyer|" + foyer->FileName()})) << "in normal weight";
    stage->SetInstanceName("Main stage");
    // Index 1 of the vector is the second row, "Stage". It keeps the old name after the rename,
    // while the page caption below follows the workspace's name at once.
    EXPECT_EQ(Rows(*page->lvProjects)[1], stageRow) << "a project's new name shows when rebuilt";
    Workspace()->SetInstanceName("Festival");
    EXPECT_EQ(page->Caption(), "Festival");
    factory->DestroyDocument(foyer);
    EXPECT_EQ(Rows(*page->lvProjects), (Lines{hall, stageRow}));

    // Save As: the factory asks for the name, the row shows the new file.
    const std::string file = (Folders().Root() / "hall.mwp").string();
    // Save As works on the selected row, and the main frame's answer has to be in place before the
    // click, because the name is asked for during it.
    page->lvProjects->SetSelectedItem(page->lvProjects->ListItems()(1));
    mainFrame->saveAnswer = file;
    QTest::mouseClick(page->Command1, Qt::LeftButton);
    EXPECT_EQ(page->lvProjects->ListItems()(1)->SubItems(1), file);
    Screenshot(*page, "FWorkspacePropertyPage-Properties");

    // A double click opens the project's page as Open does.
    const QRect r = page->lvProjects->visualItemRect(page->lvProjects->topLevelItem(0));
    // visualItemRect gives viewport coordinates, so the double click goes to the viewport and not
    // to the list itself. topLevelItem counts from 0, so it means the same row as ListItems()(1)
    // above.
    QTest::mouseDClick(page->lvProjects->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_NE(factory->FindView("FProjectPropertyPage", project->Key()), nullptr);

    // A very small page: the tab control shrinks to nothing, never below.
    page = OpenWorkspace();
    ASSERT_NE(page, nullptr);
    page->Move(0, 0, 45, 30);
    EXPECT_EQ(page->ssTabs->Width(), 0);
    EXPECT_EQ(page->ssTabs->Height(), 0);
}

TEST_F(ProjectPages, WorkspaceWithoutProjectsHasAnEmptyListAndButtonsThatDoNothing) {
    factory->DestroyDocument(project);
    // The fixture's own reference is dropped too, so the test does not keep the destroyed project
    // alive.
    project.reset();
    auto* page = OpenWorkspace();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Rows(*page->lvProjects).empty());
    // With no row to act on, the three buttons must return quietly; the empty prompter history
    // shows that none of them raised a message.
    for (auto* b : {page->cbOpen, page->cbSave, page->Command1}) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(Prompter().History().empty());
}

// --- Project ---

TEST_F(ProjectPages, ProjectPageRowsCaptionAndEverythingItFollows) {
    auto comm1 = Serial(1);
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    auto* page = OpenProject(project);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Caption(), "Hall");
    EXPECT_EQ(Rows(*page->lvDeviceChains), (Lines{"Comm #1|Local|Comm #1"}));
    auto second = project->CreateDeviceChain("Local", "Comm #2");
    // The clock is moved on before the new chain's row is read. The rename and the removal further
    // down are checked without such a step.
    Advance(1);
    EXPECT_EQ(Rows(*page->lvDeviceChains), (Lines{"Comm #1|Local|Comm #1", "Comm #2|Local|Comm #2"}));
    chain->SetInstanceName("Rack");
    // The session column is filled when the page is built: "Remote" is stored in the chain, yet
    // the row still reads "Local". The name column changes at once, from "Comm #1" to "Rack".
    second->SetControlValue("Session", std::string("Remote"));
    EXPECT_EQ(Rows(*page->lvDeviceChains), (Lines{"Rack|Local|Comm #1", "Comm #2|Local|Comm #2"}))
        << "a chain's session shows when the page is built again";
    project->SetInstanceName("Hall B");
    EXPECT_EQ(page->Caption(), "Hall B");
    Workspace()->SetInstanceName("Festival");
    EXPECT_EQ(page->Caption(), "Hall B");
    factory->DestroyDocument(second);
    EXPECT_EQ(Rows(*page->lvDeviceChains), (Lines{"Rack|Local|Comm #1"}));
    project->SetControlValue("Description", std::string("Main hall, two racks"));
    project->SetControlValue("CompanyName", std::string("Riverside Sound"));
    for (int tab = 0; tab < 3; ++tab) {
        page->ssTabs->SetTab(tab);
        // Pending events run after the tab change so that the new tab is laid out before it is
        // grabbed. Spaces in its caption become underscores for the file name.
        QApplication::processEvents();
        std::string caption = page->ssTabs->TabCaption(tab);
        std::replace(caption.begin(), caption.end(), ' ', '_');
        Screenshot(*page, "FProjectPropertyPage-" + caption);
    }
}

TEST_F(ProjectPages, ProjectPageKeystrokesReachTheProjectAndEnterInsertsALineEnd) {
    auto* page = OpenProject(project);
    ASSERT_NE(page, nullptr);
    page->tbDescription->SetFocus();
    QApplication::processEvents();
    // The value is read with the focus still in the box, so it must have been written by the
    // keystrokes and not on leaving the field.
    QTest::keyClicks(&page->tbDescription->Editor(), "ab");
    EXPECT_EQ(vb::CStr(project->GetValue("Description")), "ab");
    // Return is pressed twice, once plain and once with Ctrl, but "ab\r\nc" holds a single line
    // end, so just one of the presses may insert one. It is stored as the pair CR LF, not as a
    // bare LF.
    QTest::keyClick(&page->tbDescription->Editor(), Qt::Key_Return);
    QTest::keyClick(&page->tbDescription->Editor(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(&page->tbDescription->Editor(), "c");
    EXPECT_EQ(vb::CStr(project->GetValue("Description")), "ab\r\nc");
    EXPECT_EQ(page->tbDescription->Text(), "ab\r\nc");
    EXPECT_TRUE(page->tbDescription->Editor().hasFocus()) << "the focus stays in the box";

    // The tab is brought forward first because a hidden widget cannot take the focus. The boxes
    // count from 0 and the project's values from 1, so box 2 writes "ContactInfo3".
    page->ssTabs->SetTab(2);
    QApplication::processEvents();
    page->tbContactInformation(2).SetFocus();
    QApplication::processEvents();
    QTest::keyClicks(&page->tbContactInformation(2).Editor(), "x");
    EXPECT_EQ(vb::CStr(project->GetValue("ContactInfo3")), "x");
    page->tbCompanyName->SetFocus();
    QApplication::processEvents();
    QTest::keyClicks(&page->tbCompanyName->Editor(), "R");
    EXPECT_EQ(vb::CStr(project->GetValue("CompanyName")), "R");
}

TEST_F(ProjectPages, SendToDeviceUploadsWithoutTheChoiceAndIsDisabledOnline) {
    int modalShows = 0;
    // Counts each modal form and unloads it at once, so an unexpected dialog shows up as a failed
    // count and does not block the test.
    platform::ScopedModalHook hook([&](platform::Form& form) {
        ++modalShows;
        platform::Unload(form);
    });
    // A device of the simulator on the chain's port; its upload ends on its last reply.
    devsim::SimChain sim;
    sim.Add(devsim::Model::DQ5790, 3, "2.4.0");
    devsim::SimLink link{sim};
    auto serial = Serial(1);
    serial->Wire(link);
    auto chain = project->CreateDeviceChain("Local", serial->Name());
    auto device = AddDevice(chain, "F03");
    ModelStandIn::sFinishByThemselves = true;
    auto* page = OpenProject(project);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->bnUpload->Enabled());
    QTest::mouseClick(page->bnUpload, Qt::LeftButton);
    QApplication::processEvents();
    ModelStandIn::sFinishByThemselves = false;
    EXPECT_EQ(vb::CStr(project->GetValue("SynchronizeDirection")), "Upload");
    EXPECT_EQ(modalShows, 0) << "no transfer-choice dialog";
    EXPECT_EQ(device->sequences, (Lines{"UploadAttributes"}));
    EXPECT_TRUE(project->Online());
    EXPECT_TRUE(page->abOnline->Value());
    EXPECT_TRUE(LitIn(PaintedStrip(*page->abOnline)));
    EXPECT_FALSE(page->bnUpload->Enabled());
    // The lamp button takes the project offline.
    const QPoint centre = page->abOnline->rect().center();
    // QTest delivers the event straight to the widget it is given, so the click must go to the
    // child under the centre, with the point translated into that child's coordinates.
    QWidget* lamp = page->abOnline->childAt(centre);
    ASSERT_NE(lamp, nullptr);
    QTest::mouseClick(lamp, Qt::LeftButton, {}, lamp->mapFrom(page->abOnline, centre));
    QApplication::processEvents();
    EXPECT_FALSE(project->Online());
    EXPECT_TRUE(Dark(PaintedStrip(*page->abOnline)));
    EXPECT_TRUE(page->bnUpload->Enabled());
}

TEST_F(ProjectPages, ProjectPageLayoutAndThePointerOnSendToDevice) {
    auto* page = OpenProject(project);
    ASSERT_NE(page, nullptr);
    // The tab control is 60 twips narrower than the page: 100 - 60 = 40. The description would be
    // 480 narrower still, 40 - 480 = -440, and is held at 0.
    page->Move(0, 0, 100, 3000);
    EXPECT_EQ(page->ssTabs->Width(), 40);
    EXPECT_EQ(page->tbDescription->Width(), 0);
    // Another tab: only the tab control follows; back on "Properties" the rest is laid out.
    page->Move(0, 0, 6000, 6000);
    page->ssTabs->SetTab(1);
    page->Move(0, 0, 7000, 6500);
    EXPECT_EQ(page->ssTabs->Width(), 6940);
    // The description keeps its width from the 6000 layout, 5460, because "Properties" was not the
    // current tab during the second resize.
    EXPECT_EQ(page->tbDescription->Width(), 6000 - 60 - 480);
    // Returning to the first tab catches up on the missed layout: width 6940 - 480 = 6460, height
    // 6440 - 2160 = 4280, and the button's top at 720 + 4280 + 300 = 5300.
    page->ssTabs->SetTab(0);
    EXPECT_EQ(page->tbDescription->Width(), 6940 - 480);
    EXPECT_EQ(page->tbDescription->Height(), 6440 - 3 * 720);
    EXPECT_EQ(page->bnUpload->Top(), 720 + 6440 - 3 * 720 + 300);
    EXPECT_EQ(page->abOnline->Top(), page->bnUpload->Top());

    // The hint reaches the page through the project's view update. The page then puts the pointer
    // three quarters across the button and halfway down, computed in twips and rounded to whole
    // pixels.
    project->UpdateAllViews(project, "ShowUploadTip", vb::Variant());
    const double x = page->bnUpload->Left() + page->bnUpload->Width() * 3 / 4;
    const double y = page->bnUpload->Top() + page->bnUpload->Height() / 2;
    EXPECT_EQ(page->LastPointerPixel(), QPoint(static_cast<int>(std::nearbyint(x / platform::kTwipsPerPixel)),
                                               static_cast<int>(std::nearbyint(y / platform::kTwipsPerPixel))));
    EXPECT_EQ(QToolTip::text().toStdString(), "Click here to send the project settings to the device.");
}

} // namespace projectpages
} // namespace mwtest
