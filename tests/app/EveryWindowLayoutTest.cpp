// Every window of the application shell on the program's whole catalogue of templates, checked by the one
// layout rule (support/WindowLayoutCheck.h): the main window empty and with a project of every model, the
// default view of every document in the tree, the windows the menus open, and the small dialogs. Each
// window leaves its picture in build/screenshots/windows/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <set>
#include <tuple>

#include "MainWindowFixture.h"
#include "app/FAbout.h"
#include "app/FDeviceCopySelect.h"
#include "app/FExitWarning.h"
#include "app/FMacroParameters.h"
#include "app/FSetCountryDialog.h"
#include "app/FStartupWizard.h"
#include "app/FTips.h"
#include "app/dialogs/FDeviceChainSelect.h"
#include "comm/CLocalSession.h"
#include "framework/FMacroSelect.h"
#include "framework/FObjectWatch.h"
#include "comm/IDevice.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtMessageBox.h"
#include "platform/ui/Menu.h"
#include "platform/xml/XmlDocument.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FProjectSelect.h"
#include "support/ScriptedPrompter.h"
#include "support/EveryLabel.h"
#include "support/WindowLayoutCheck.h"

namespace mwtest {
namespace {

std::string LayoutName(std::string text) {
    for (char& c : text)
        if (c == '/' || c == ' ' || c == ':' || c == '&') c = '_';
    return text;
}

class EveryWindowLayoutTest : public MainWindowFixture {
protected:
    bool CreateOnSetUp() override { return false; }

    void SetUp() override {
        MainWindowFixture::SetUp();
        StartOnTheProgramsTemplates();
        // As large as the widest view needs (the bus automixer's, 960 pixels) beside a tree as wide as its
        // names need; a narrower window cuts that view's legend, which does not scroll.
        frame->Move(0, 0, 18000, 11000);
        app->CreateDataComm();
        factory->CreateDocument("Local", "CLocalSession", app->DataComm());
        // The windows are opened for their looks: every question is answered with its default button.
        Prompter().SetAnswerUnexpectedWithDefault(true);
    }

    void TearDown() override {
        CloseOtherWindows();
        MainWindowFixture::TearDown();
    }

    // A project with one device of every model and both accessories on one serial chain.
    void BuildProject() {
        app->CreateWorkspace();
        auto workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
        mProject = workspace->CreateProject("Hall");
        auto chain = mProject->CreateDeviceChain("Local", "Comm #1");
        for (std::string address : {"F00", "H01", "B02", "S03", "Q04", "T05", "A08", "C08"}) {
            std::string name;
            EXPECT_TRUE(chain->CreateDevice(address, name)) << address;
        }
        factory->CreateDocument("Bus AutoMixer", "CDQ57xxBusAutoMixer", chain);
        factory->CreateDocument("Bus IR Remote", "CDQ57xxQuiblet", chain);
        QApplication::processEvents();
    }

    // The windows shown now that were not checked yet: forms of their own and the view in the main window.
    std::vector<QWidget*> NewWindows() {
        std::vector<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frame && w->isVisible() && qobject_cast<platform::Form*>(w) && !mChecked.count(w))
                out.push_back(w);
        for (QObject* o : frame->pbViewContainer->children())
            if (auto* form = qobject_cast<platform::Form*>(o); form && form->isVisible() && !mChecked.count(form))
                out.push_back(form);
        return out;
    }

    void CheckNewWindows(const std::string& after) {
        QApplication::processEvents();
        for (QWidget* w : NewWindows()) {
            mChecked.insert(w);
            // The class without its namespace.
            const std::string cls = w->metaObject()->className();
            const std::string name = LayoutName(after + "-" + cls.substr(cls.rfind(':') + 1));
            LayoutAllowances rules;
            // A property page scrolls its view within its window, the IR remote's view its picture.
            for (QWidget* inner : w->findChildren<QWidget*>())
                if (auto* c = dynamic_cast<platform::Control*>(inner);
                    c && (c->Name() == "pbScrollWindow" || c->Name() == "pbRemoteWindow"))
                    rules.Scrolled.push_back(inner);
            for (std::string& p : CheckWindowLayoutEveryTab(*w, name, rules)) problems.push_back(std::move(p));
        }
    }

    void CloseOtherWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<platform::Form*>(w); form && form != frame && form->Loaded())
                platform::Unload(*form);
        QApplication::processEvents();
        mChecked.clear();
    }

    void ClickNode(const std::string& text) {
        auto* item = frame->TreeView->findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_TRUE(item) << text;
        frame->TreeView->scrollToItem(item);
        QTest::mouseClick(frame->TreeView->viewport(), Qt::LeftButton, {}, frame->TreeView->visualItemRect(item).center());
        QApplication::processEvents();
    }

    // Runs a menu command with every modal form it shows checked and closed.
    void RunMenu(const std::string& menu, const std::string& name) {
        platform::Menu* entry = frame->MenuItem(menu);
        ASSERT_TRUE(entry) << menu;
        {
            ModalFormsChecked dialogs(problems, name);
            entry->Action().trigger();
            QApplication::processEvents();
        }
        CheckNewWindows(name);
    }

    template <typename Dialog>
    void ShowModal(Dialog* dialog, const std::string& name) {
        ModalFormsChecked shown(problems, name);
        dialog->Show(platform::vbModal);
        EXPECT_EQ(shown.Count(), 1) << name;
        if (dialog->Loaded()) platform::Unload(*dialog);
    }

    std::vector<std::string> problems;
    std::set<QWidget*> mChecked;
    std::shared_ptr<CProject> mProject;
};

TEST_F(EveryWindowLayoutTest, TheMainWindowAndTheViewsOfEveryDocument) {
    LayoutAllowances rules;
    // The error line of the status bar lies over the panels, outside of which it shows.
    rules.Over.push_back(frame->tbError);
    // The views are checked on their own.
    rules.Skip.push_back(frame->pbViewContainer);
    for (std::string& p : CheckWindowLayout(*frame, "mainwindow-empty", rules)) problems.push_back(std::move(p));
    BuildProject();
    for (std::string& p : CheckWindowLayout(*frame, "mainwindow-project", rules)) problems.push_back(std::move(p));
    // The project's and the models' pages are checked with every tab in their own folders' checks.
    for (const char* node : {"Comm #1", "DQ310:08", "DQ3612:08", "Bus AutoMixer", "Bus IR Remote"}) {
        ClickNode(node);
        CheckNewWindows(std::string("view-") + node);
    }
    // Every name at its longest: the project's, and each device's names, which the accessories' views list.
    for (const LongNameForm& form : LongNameForms()) {
        CloseOtherWindows();
        mProject->SetInstanceName(LongestName(32, form.Form));
        for (const auto& chain : mProject->Children())
            for (const auto& device : chain->Children())
                if (device->AttributeStore()) SetEveryLabel(*device->AttributeStore(), LongestName(16, form.Form));
        QApplication::processEvents();
        for (std::string& p : CheckWindowLayout(*frame, "mainwindow-project-" + form.Suffix, rules)) problems.push_back(std::move(p));
        for (const char* node : {"Comm #1", "Bus AutoMixer", "Bus IR Remote"}) {
            ClickNode(node);
            CheckNewWindows(std::string("view-") + node + "-" + form.Suffix);
        }
    }
    ExpectNoLayoutProblems(problems);
}

// The main window's title names the view shown: after a device page the IR remote's editor left the page's
// name standing.
// The progress window of an autoscan or a transfer, centred on the main window as the application shows it
// (its view is shown, then shown again); under a window manager its frame has come by the second show.
TEST_F(EveryWindowLayoutTest, TheProgressWindowOnTheMainWindow) {
    app->SetControlValue("AutoscanActive", true);
    QApplication::processEvents();
    auto* progress = dynamic_cast<platform::Form*>(factory->FindView("FSynchronizeStatus", app->Key()));
    ASSERT_TRUE(progress);
    for (std::string& p : CheckWindowLayout(*progress, "FSynchronizeStatus-on-the-main-window")) problems.push_back(std::move(p));
    dynamic_cast<IView*>(progress)->Show("");
    for (std::string& p : CheckWindowLayout(*progress, "FSynchronizeStatus-on-the-main-window-again"))
        problems.push_back(std::move(p));
    app->SetControlValue("AutoscanActive", false);
    ExpectNoLayoutProblems(problems);
}

// The message boxes as the prompts show them, each with a short question under the longest titles it takes:
// the toolkit sizes a box for its text and buttons, and a short text left the title bar too narrow for its
// title ("Communi... s Problem").
TEST_F(EveryWindowLayoutTest, TheMessageBoxesWithTheirLongestTitles) {
    struct Box {
        std::string Prompt;
        int Style;
        std::string Title;
    };
    std::vector<Box> boxes = {
        {IDevice::kCommunicationsProblemText, platform::vbAbortRetryIgnore | platform::vbDefaultButton2,
         IDevice::kCommunicationsProblemTitle},
        {IDevice::kCommunicationsProblemText, platform::vbOKOnly | platform::vbExclamation,
         IDevice::kCommunicationsProblemTitle},
        {"Download DQ3612 presets?", platform::vbYesNo, "Downloading DQ3612:09 at C09"},
        {"Save changes?", platform::vbYesNoCancel, "Warning: Telephone crosspoint unmuted"},
        {"Error", platform::vbOKOnly | platform::vbCritical, "DQ5746e:03 - Configuration Error"},
        {"Error", platform::vbOKOnly | platform::vbCritical, "DQ5746e:03 - DSP Load Error"},
        {"Done.", platform::vbOKOnly, ""},
    };
    for (const LongNameForm& form : LongNameForms())
        boxes.push_back({"Download DQ3612 presets?", platform::vbYesNo, "Downloading " + LongestName(16, form.Form) + " at C09"});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        platform::QtMessageBox box(boxes[i].Prompt, boxes[i].Style, boxes[i].Title);
        box.show();
        QApplication::processEvents();
        for (std::string& p : CheckWindowLayout(box, "MsgBox-" + std::to_string(i))) problems.push_back(std::move(p));
        box.hide();
    }
    ExpectNoLayoutProblems(problems);
}

TEST_F(EveryWindowLayoutTest, TheTitleNamesTheViewEachNodeShows) {
    BuildProject();
    ClickNode("DQ3612:08");
    EXPECT_NE(frame->Caption().find("DQ3612:08"), std::string::npos) << frame->Caption();
    for (const char* node : {"Bus IR Remote", "Bus AutoMixer", "Bus IR Remote"}) {
        ClickNode(node);
        EXPECT_EQ(frame->Caption(), std::string("MixWeaver - Comm #1 - ") + node);
    }
}

TEST_F(EveryWindowLayoutTest, TheWindowsTheMenusOpen) {
    BuildProject();
    ClickNode("Hall");
    CloseOtherWindows();
    for (const auto& [menu, name] : std::vector<std::pair<std::string, std::string>>{
             {"mnuFile_Preferences", "Preferences"},
             {"mnuAbout", "About"},
             {"mnuProject_Report", "ProjectReport"},
             {"mnuWorkspacePopup_WorkspaceProperties", "WorkspaceProperties"},
             {"mnuFile_Exit", "Exit"},
         }) {
        RunMenu(menu, name);
        CloseOtherWindows();
    }
    ClickNode("Comm #1");
    CloseOtherWindows();
    for (const auto& [menu, name] : std::vector<std::pair<std::string, std::string>>{
             {"mnuDeviceChainPopup_Console", "Console"},
             {"mnuDeviceChainPopup_DeviceChainReport", "ChainReport"},
         }) {
        frame->MenuItem("mnuDeviceChainPopup")->SetTag(frame->GetSelectedDocument()->Key());
        RunMenu(menu, name);
        CloseOtherWindows();
    }
    ExpectNoLayoutProblems(problems);
}

TEST_F(EveryWindowLayoutTest, TheSmallDialogs) {
    BuildProject();
    for (int type : {0, 1}) {
        auto* dialog = new FExitWarning();
        dialog->SetWarnType(type);
        ShowModal(dialog, "FExitWarning-" + std::to_string(type));
    }
    ShowModal(new FSetCountryDialog(), "FSetCountryDialog");
    {
        auto* dialog = new FDeviceChainSelect();
        mProject->CreateDeviceChain("Local", "Comm #2");
        dialog->SetProject(mProject);
        ShowModal(dialog, "FDeviceChainSelect");
    }
    ShowModal(new FDeviceCopySelect(), "FDeviceCopySelect");
    // The project list as Print Preview and Close ask with it, over two projects.
    std::dynamic_pointer_cast<CWorkspace>(app->Workspace())->CreateProject("Annex");
    for (const auto& [name, caption, prompt] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"Preview", "Select Project for Report Preview", ""},
             {"Close", "Select the Project to Close", " Select Project"}}) {
        auto* dialog = new FProjectSelect();
        dialog->SetCaption(caption);
        if (!prompt.empty()) dialog->lbText->SetCaption(prompt);
        dialog->SetWorkspace(app->Workspace());
        ShowModal(dialog, "FProjectSelect-" + name);
    }
    {
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.loadXML("<macro><name>Room Combine</name>"
                                "<parameter><name>Gain</name><value>3</value></parameter>"
                                "<parameter><name>Mute</name><value>off</value></parameter></macro>"));
        auto* dialog = new FMacroParameters();
        dialog->Setmacro(doc.documentElement());
        ShowModal(dialog, "FMacroParameters");
    }
    ShowModal(new FStartupWizard(), "FStartupWizard");
    {
        auto* tips = new FTips();
        tips->platform::Form::Show();
        QApplication::processEvents();
        for (std::string& p : CheckWindowLayout(*tips, "FTips")) problems.push_back(std::move(p));
        platform::Unload(*tips);
    }
    {
        auto* watch = new FObjectWatch();
        watch->platform::Form::Show();
        QApplication::processEvents();
        for (std::string& p : CheckWindowLayout(*watch, "FObjectWatch")) problems.push_back(std::move(p));
        platform::Unload(*watch);
    }
    ExpectNoLayoutProblems(problems);
}

} // namespace
} // namespace mwtest
