// Each user action done twice where its window may be open already: a second compare's results come in
// front of the main window and show that compare, in place of the first's; so do a second preset compare's.
// A second report preview brings the project's one report window to the front, with pages of what the
// project holds then.
// Under a window manager (wm.app.twice) the X server is asked too: the results are a transient of the main
// window, which keeps them above it when the user clicks it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTreeWidget>
#include <QPointer>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "MainWindowFixture.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/FTelnetConsole.h"
#include "comm/IDevice.h"
#include "comm/ITransport.h"
#include "devicefamily/IDQ57xx.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/HierarchicalFlexGrid.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FCompareDialog.h"
#include "project/views/FProjectSelect.h"
#include "platform/report/ReportViewer.h"
#include "reports/FReportWindow.h"
#include "reports/RMasterReport.h"
#include "reports/ReportPagesText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "support/WindowFrameCheck.h"

namespace mwtest {
namespace {

xcb_connection_t* TwiceXConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t TransientFor(xcb_window_t window) {
    xcb_connection_t* c = TwiceXConnection();
    XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The place of the window's frame among the root's children, bottom first; -1 when not found.
int StackPlace(xcb_window_t window) {
    xcb_connection_t* c = TwiceXConnection();
    xcb_window_t top = window;
    for (;;) {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &std::free);
        if (!tree) return -1;
        if (tree->parent == tree->root || !tree->parent) {
            XReply<xcb_query_tree_reply_t> root(xcb_query_tree_reply(c, xcb_query_tree(c, tree->root), nullptr),
                                                &std::free);
            if (!root) return -1;
            const xcb_window_t* children = xcb_query_tree_children(root.get());
            for (int i = 0; i < xcb_query_tree_children_length(root.get()); ++i)
                if (children[i] == top) return i;
            return -1;
        }
        top = tree->parent;
    }
}

class WindowsTwiceTest : public ProgramWindowFixture {
protected:
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        app->CreateWorkspace();
        workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
        room = workspace->CreateProject("Room");
        workspace->SetActiveProject(room);
        chain = room->CreateDeviceChain("Local", "Comm #1");
        mixer = chain->CreateDQ5790();
        ASSERT_TRUE(SaveProjectTo(room, (Folders().Root() / "Room.mwp").string()));
        frame->showMaximized();
        WaitUntilFramed(*frame);
    }

    // The compare windows open, oldest first.
    std::vector<FCompareDialog*> CompareWindows() const {
        std::vector<FCompareDialog*> out;
        for (IView* view : factory->Views())
            if (auto* dialog = dynamic_cast<FCompareDialog*>(view); dialog && dialog->Loaded()) out.push_back(dialog);
        return out;
    }

    // The end of a compare of the room's one chain, after its device answered.
    void EndCompare() {
        room->SetControlValue("SynchronizeDirection", vb::Variant("Compare"));
        room->SetControlValue("Synchronize", vb::Variant(true));
        chain->SetLastDeviceChainToSynch(true);
        room->DeviceChainCommandSequenceDone(chain.get(), true);
        QApplication::processEvents();
    }

    // The user clicks the main window, as after reading the first results.
    void ClickMainWindow() {
        frame->raise();
        frame->activateWindow();
        QApplication::processEvents();
    }

    static std::vector<std::string> Parameters(const FCompareDialog& dialog) {
        std::vector<std::string> out;
        for (int row = 1; row < dialog.msfResults->Rows(); ++row) out.push_back(dialog.msfResults->TextMatrix(row, 2));
        return out;
    }

    // Shown, owned by the main window and kept above it: a dialog or tool window to the window manager
    // (a plain window is no transient on X11), and under one, above the main window.
    void ExpectInFront(FCompareDialog& newest, const std::string& name) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(newest.isVisible());
        EXPECT_EQ(newest.parentWidget(), static_cast<QWidget*>(frame));
        const Qt::WindowType type = newest.windowType();
        EXPECT_TRUE(type == Qt::Dialog || type == Qt::Tool) << "window type " << type;
        ASSERT_TRUE(newest.windowHandle());
        EXPECT_EQ(newest.windowHandle()->transientParent(), frame->windowHandle());
        WaitUntilFramed(newest);
        SaveFramedPicture(newest, name);
        if (!UnderWindowManager()) return;
        EXPECT_EQ(TransientFor(static_cast<xcb_window_t>(newest.winId())), static_cast<xcb_window_t>(frame->winId()))
            << "WM_TRANSIENT_FOR";
        const int place = StackPlace(static_cast<xcb_window_t>(newest.winId()));
        EXPECT_GT(place, StackPlace(static_cast<xcb_window_t>(frame->winId()))) << "behind the main window";
    }

    std::shared_ptr<CWorkspace> workspace;
    std::shared_ptr<CProject> room;
    std::shared_ptr<CDeviceChain> chain;
    DocumentRef mixer;
};

TEST_F(WindowsTwiceTest, ASecondCompareShowsItsOwnResultsInFront) {
    auto& store = *mixer->AttributeStore();
    store.SetCompareValue("GlobalMute", vb::Variant(true));
    EndCompare();
    auto windows = CompareWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Parameters(*windows[0]), std::vector<std::string>{"GlobalMute"});
    ExpectInFront(*windows[0], "FCompareDialog-First");
    QPointer<FCompareDialog> first = windows[0];

    // Back in the main window, a change mended and another made; the next compare ends.
    ClickMainWindow();
    if (UnderWindowManager()) {
        EXPECT_GT(StackPlace(static_cast<xcb_window_t>(windows[0]->winId())),
                  StackPlace(static_cast<xcb_window_t>(frame->winId())))
            << "the results went behind the main window at its click";
    }
    store.SetCompareValue("GlobalMute", vb::Variant(false));
    store.SetCompareValue("FrontLock", vb::Variant(true));
    EndCompare();
    windows = CompareWindows();
    ASSERT_EQ(windows.size(), 1u) << "the first compare's results give way";
    EXPECT_NE(windows[0], first.data());
    EXPECT_EQ(Parameters(*windows[0]), std::vector<std::string>{"FrontLock"}) << "the second compare's rows";
    ExpectInFront(*windows[0], "FCompareDialog-Second");
}

TEST_F(WindowsTwiceTest, ASecondPresetCompareShowsItsPresetInFront) {
    auto& store = *mixer->AttributeStore();
    store.SetDeviceValue("Preset16Contents", vb::Variant(std::string("GAINI3-7")));
    store.SetDeviceValue("Preset36Contents", vb::Variant(std::string("GAINI3-9")));
    auto& engine = dynamic_cast<IDQ57xx&>(*mixer);
    engine.ComparePreset(16);
    QApplication::processEvents();
    auto windows = CompareWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->RemoteName(), "Preset 16");
    ExpectInFront(*windows[0], "FCompareDialog-Preset16");

    ClickMainWindow();
    engine.ComparePreset(36);
    QApplication::processEvents();
    windows = CompareWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->RemoteName(), "Preset 36");
    ASSERT_EQ(windows[0]->msfResults->Rows(), 2);
    EXPECT_EQ(windows[0]->msfResults->TextMatrix(1, 4), "-9") << "the second preset's value";
    ExpectInFront(*windows[0], "FCompareDialog-Preset36");
}

// Print Preview with two projects open and nothing selected: the project is chosen, the preset question
// answered once. A second preview after a change shows the same window in front, its pages made anew; one
// with nothing changed shows the same pages, as no run is needed for them.
TEST_F(WindowsTwiceTest, ASecondReportPreviewShowsTheProjectAsItIsNowInFront) {
    factory->ReplaceViewClass("FProjectReport", [] {
        for (const reports::ReportWindowKind& kind : reports::FReportWindow::Kinds())
            if (std::string(kind.ViewClass) == "FProjectReport") return static_cast<IView*>(new reports::FReportWindow(kind));
        return static_cast<IView*>(nullptr);
    });
    workspace->CreateProject("Annex");
    auto& store = *mixer->AttributeStore();
    store.SetControlValue("Input2Label", vb::Variant(std::string("Lectern")));
    store.SetControlValue("Input2Fader", vb::Variant(-7));

    std::vector<std::string> captions;
    auto preview = [&](bool asked) {
        frame->TreeView->SetSelectedItem(nullptr);
        if (asked) Prompter().ExpectMsgBox("Would you like to include the contents of your Presets", platform::vbNo);
        {
            platform::ScopedModalHook hook([&](platform::Form& form) {
                QApplication::processEvents();
                captions.push_back(form.Caption());
                auto& dialog = dynamic_cast<FProjectSelect&>(form);
                QTreeWidgetItem* row = dialog.lvProjects->topLevelItem(0);
                ASSERT_TRUE(row);
                QTest::mouseClick(dialog.lvProjects->viewport(), Qt::LeftButton, {},
                                  dialog.lvProjects->visualItemRect(row).center());
                if (captions.size() == 1) SaveFramedPicture(form, "FProjectSelect-ReportPreview");
                QTest::mouseClick(dialog.cmdSelect, Qt::LeftButton);
            });
            dynamic_cast<CMainWindowCommands&>(*frame->CommandSet()).mnuFile_PrintPreview_Click();
        }
        Prompter().VerifyAndReset();
        QApplication::processEvents();
        return dynamic_cast<reports::FReportWindow*>(factory->FindView("FProjectReport", room));
    };
    // The picture shows the page with the matrix row of the input.
    auto expectInFront = [&](reports::FReportWindow& window, const std::string& name, const std::string& label) {
        SCOPED_TRACE(name);
        if (window.Report()) window.ARViewer->ShowPage(FindPageText(*window.Report(), label).Page + 1);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.parentWidget(), static_cast<QWidget*>(frame));
        ASSERT_TRUE(window.windowHandle());
        EXPECT_EQ(window.windowHandle()->transientParent(), frame->windowHandle());
        WaitUntilFramed(window);
        SaveFramedPicture(window, name);
        if (!UnderWindowManager()) return;
        EXPECT_EQ(TransientFor(static_cast<xcb_window_t>(window.winId())), static_cast<xcb_window_t>(frame->winId()));
        EXPECT_GT(StackPlace(static_cast<xcb_window_t>(window.winId())), StackPlace(static_cast<xcb_window_t>(frame->winId())))
            << "behind the main window";
    };
    // The matrix page prints an input's label and fader on one row.
    auto shows = [](const reports::FReportWindow& window, const std::string& text) {
        return window.Report() && FindPageText(*window.Report(), text).Page >= 0;
    };

    QPointer<reports::FReportWindow> first = preview(true);
    ASSERT_TRUE(first);
    EXPECT_TRUE(shows(*first, "Lectern"));
    EXPECT_TRUE(shows(*first, "-7"));
    expectInFront(*first, "FProjectReport-First", "Lectern");

    ClickMainWindow();
    store.SetControlValue("Input2Label", vb::Variant(std::string("Pulpit")));
    store.SetControlValue("Input2Fader", vb::Variant(-12));
    reports::FReportWindow* second = preview(false);
    ASSERT_TRUE(second);
    EXPECT_EQ(second, first.data()) << "one report window per project";
    EXPECT_TRUE(shows(*second, "Pulpit")) << "the second preview shows the label as it is now";
    EXPECT_FALSE(shows(*second, "Lectern")) << "the first preview's label";
    EXPECT_TRUE(shows(*second, "-12"));
    EXPECT_EQ(second->ARViewer->CurrentPage(), 1);
    expectInFront(*second, "FProjectReport-Second", "Pulpit");

    // Nothing changed since: the pages stand, and the window comes in front again.
    const auto pages = second->Report();
    ClickMainWindow();
    reports::FReportWindow* third = preview(false);
    ASSERT_EQ(third, second);
    EXPECT_EQ(third->Report(), pages) << "pages made again for an unchanged project";
    expectInFront(*third, "FProjectReport-Third", "Pulpit");
    EXPECT_EQ(captions, std::vector<std::string>(3, "Select Project for Report Preview"));
}

// A console opened twice is the one console, in front of the main window both times.
TEST_F(WindowsTwiceTest, AConsoleOpenedTwiceIsTheOneInFront) {
    app->CreateDataComm();
    auto dataComm = std::dynamic_pointer_cast<CDataComm>(app->DataComm());
    ASSERT_TRUE(dataComm);
    auto local = std::dynamic_pointer_cast<CLocalSession>(
        factory->CreateDocument("Local", "CLocalSession", std::dynamic_pointer_cast<IDocument>(dataComm)));
    ASSERT_TRUE(local);
    auto transport = std::dynamic_pointer_cast<IDocument>(local->CreateTelnetTransport("127.0.0.1", "10001"));
    ASSERT_TRUE(transport);
    std::vector<QWidget*> shown;
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        auto* console = dynamic_cast<FTelnetConsole*>(factory->ShowView("FTelnetConsole", transport, ""));
        ASSERT_TRUE(console);
        QApplication::processEvents();
        shown.push_back(console);
        EXPECT_TRUE(console->isVisible());
        EXPECT_EQ(console->parentWidget(), static_cast<QWidget*>(frame));
        const Qt::WindowType type = console->windowType();
        EXPECT_TRUE(type == Qt::Dialog || type == Qt::Tool) << "window type " << type;
        WaitUntilFramed(*console);
        if (UnderWindowManager()) {
            EXPECT_EQ(TransientFor(static_cast<xcb_window_t>(console->winId())),
                      static_cast<xcb_window_t>(frame->winId()));
            EXPECT_GT(StackPlace(static_cast<xcb_window_t>(console->winId())),
                      StackPlace(static_cast<xcb_window_t>(frame->winId())));
        }
        if (time == 1) {
            SaveFramedPicture(*console, "FTelnetConsole-Twice");
            ClickMainWindow();
        }
    }
    EXPECT_EQ(shown[0], shown[1]) << "one console per transport";
}

// The status bar's load is that of the device whose page is shown: a page of another document, or of a device
// that tells no load, leaves no other device's name there.
TEST_F(WindowsTwiceTest, TheStatusBarNamesTheDeviceOfThePageShown) {
    const DocumentRef dialer = chain->CreateDQ310();
    ASSERT_TRUE(dialer);
    auto& device = dynamic_cast<IDevice&>(*mixer);
    const std::string name = "DQ5790:" + device.Address().substr(1);
    mixer->SendNotify(mixer, "ViewGotFocus", vb::Variant(std::string("System")));
    device.Receive(device.Address(), "DSPLOAD75", "");
    QApplication::processEvents();
    EXPECT_EQ(frame->tbDSPLoadDevice->Text(), name);
    mixer->SendNotify(mixer, "ViewGotFocus", vb::Variant(std::string("Options")));
    EXPECT_EQ(frame->tbDSPLoadDevice->Text(), name) << "another tab of the same device";
    for (const DocumentRef& page : {dialer, std::dynamic_pointer_cast<IDocument>(room)}) {
        SCOPED_TRACE(page->InstanceName());
        page->SendNotify(page, "ViewGotFocus", vb::Variant(std::string("Properties")));
        QApplication::processEvents();
        EXPECT_EQ(frame->tbDSPLoadDevice->Text(), "");
        EXPECT_EQ(vb::CLng(app->GetValue("DSPLoad")), 0);
        // The mixer's page again, once its device answers.
        mixer->SendNotify(mixer, "ViewGotFocus", vb::Variant(std::string("System")));
        device.Receive(device.Address(), "DSPLOAD75", "");
        QApplication::processEvents();
        EXPECT_EQ(frame->tbDSPLoadDevice->Text(), name);
    }
}

} // namespace
} // namespace mwtest
