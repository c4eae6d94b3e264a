// The report windows as a user meets them: opened from the main window's commands, the preset question and
// the status window before the window, the pages in the viewer, Export PDF, the keys, resizing, and the
// direct print of the File menu. Every window and every page of the project's and each model's report go to
// the screenshots folder; the pages' words neither overlap nor leave the margins.

#include <QTest>
#include <regex>
#include <tuple>

#include "ReportFixture.h"
#include "ReportPagesText.h"
#include "ReportPdfCheck.h"
#include "app/commands/CMainWindowCommands.h"
#include "comm/StatusDialog.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/UserFileFolder.h"
#include "platform/report/ReportViewer.h"
#include "platform/system/Folders.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TreeView.h"
#include "reports/FReportWindow.h"
#include "reports/RDQ57xxMain.h"
#include "reports/RMasterReport.h"
#include "reports/RProjectMain.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using reports::FReportWindow;

class ReportWindowTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        project = NewProject("P");
        chain = NewChain(project, "C1", "Comm #1");
        mixer = NewDevice(chain, "CDQ5746e", "H01");
        LoadProfile(mixer, devsim::Model::DQ5746e);
    }

    // Whether a preset's settings section prints.
    static bool HasSection(const platform::ActiveReport& r) {
        for (int p = 0; p < r.Pages().Count(); ++p)
            for (const auto& t : PageTexts(r, p))
                if (std::regex_search(t, std::regex("^User Preset [0-9]+: "))) return true;
        return false;
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    DocumentRef mixer;
};

TEST_F(ReportWindowTest, PrintPreviewOpensEachKindsWindowWithItsCaptionAndReopensItWithoutAskingAgain) {
    auto* device = Preview(mixer, "FDQ57xxReport");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Caption(), "DQ5746e Halvin Report");
    EXPECT_TRUE(device->isVisible());
    EXPECT_FALSE(HasSection(*device->Report()));
    SaveScreenshot(*device, "report-window-dq57xx.png");

    auto* chainWindow = Preview(chain, "FDeviceChainReport");
    ASSERT_TRUE(chainWindow);
    EXPECT_EQ(chainWindow->Caption(), "Device Chain Report");
    auto* projectWindow = Preview(project, "FProjectReport", platform::vbYes);
    ASSERT_TRUE(projectWindow);
    EXPECT_EQ(projectWindow->Caption(), "Project Report");
    // Yes from a project: its device pages hold the preset sections.
    EXPECT_TRUE(HasSection(*projectWindow->Report()));
    SaveScreenshot(*projectWindow, "report-window-project.png");

    // Opened again: the same window with its old pages, no question, no new run.
    const auto pages = device->Report();
    Select(mixer);
    Commands().mnuFile_PrintPreview_Click();
    EXPECT_EQ(Window("FDQ57xxReport", mixer), device);
    EXPECT_EQ(device->Report(), pages);

    // Every model's window, by its command.
    for (const auto& [cls, address] : std::vector<std::pair<std::string, std::string>>{
             {"CDQ5790", "F00"}, {"CDQ5746", "B00"}, {"CDQ5713", "S00"}, {"CDQ5712", "Q00"}, {"CDQ5705", "T00"}}) {
        DocumentRef other = NewDevice(chain, cls, address);
        auto* window = Preview(other, "FDQ57xxReport");
        ASSERT_TRUE(window) << cls;
        EXPECT_EQ(window->Caption(), cls.substr(1) + " Halvin Report");
    }
}

TEST_F(ReportWindowTest, TheOlderModelsWindowsAskNothingAndShowTheirOwnReport) {
    for (const auto& [cls, address, view, caption, title] :
         std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>>{
             {"CDQ3612", "C00", "FDQ3612Report", "DQ3612 Report", "Tonevale DQ3612 Settings"},
             {"CDQ310", "A00", "FDQ310Report", "DQ310 Report", "Tonevale DQ310 Settings"}}) {
        DocumentRef device = NewDevice(chain, cls, address);
        Select(device);
        // No preset question: the prompter fails the test on any message box it was not told to expect.
        Commands().mnuFile_PrintPreview_Click();
        Prompter().VerifyAndReset();
        QApplication::processEvents();
        auto* window = Window(view.c_str(), device);
        ASSERT_TRUE(window) << cls;
        EXPECT_EQ(window->Caption(), caption);
        EXPECT_TRUE(window->isVisible());
        ASSERT_TRUE(window->Report());
        EXPECT_EQ(FindPageText(*window->Report(), title).Page, 0) << cls;
        SaveScreenshot(*window, "report-window-" + cls.substr(1) + ".png");
    }
}

TEST_F(ReportWindowTest, TheViewerTurnsAndZoomsThePagesAndExportPdfWritesOnlyWhenAFileIsChosen) {
    auto* window = Preview(mixer, "FDQ57xxReport");
    ASSERT_TRUE(window);
    platform::ReportViewer& viewer = *window->ARViewer;
    const int count = window->Report()->Pages().Count();
    ASSERT_GT(count, 2);
    EXPECT_EQ(viewer.PageBoxText(), "1 of " + std::to_string(count));
    viewer.NextPage();
    EXPECT_EQ(viewer.PageBoxText(), "2 of " + std::to_string(count));
    viewer.LastPage();
    EXPECT_EQ(viewer.CurrentPage(), count);
    const double zoom = viewer.Zoom();
    viewer.ZoomIn();
    EXPECT_GT(viewer.Zoom(), zoom);
    viewer.WholePage();
    SaveScreenshot(*window, "report-window-dq57xx-whole-page.png");

    const fs::path pdf = temp.Root() / "exported.pdf";
    Prompter().ExpectSave("");
    window->cmdExportPDF->Click.Raise();
    EXPECT_FALSE(fs::exists(pdf));
    Prompter().ExpectSave(pdf.string());
    window->cmdExportPDF->Click.Raise();
    EXPECT_EQ(PdfPages(pdf), count);
    fs::remove(pdf);
    // Cancelled after an export: nothing written.
    Prompter().ExpectSave("");
    window->cmdExportPDF->Click.Raise();
    EXPECT_FALSE(fs::exists(pdf));
    // A folder that does not exist: the export says why and the window stays.
    const fs::path missing = temp.Root() / "no such folder" / "r.pdf";
    Prompter().ExpectSave(missing.string());
    Prompter().ExpectMsgBox("The PDF file could not be written: " + missing.string(), platform::vbOK);
    window->cmdExportPDF->Click.Raise();
    Prompter().VerifyAndReset();
    EXPECT_TRUE(window->isVisible());
    // The button lies on the viewer's toolbar, above the pages.
    EXPECT_TRUE(window->cmdExportPDF->isVisible());
    EXPECT_EQ(window->cmdExportPDF->Left(), 7800);
}

// The export's dialog opens where the user's files go, never in the current folder: the folder last used
// (by an export, or by the wizard's templates), while it exists, else the documents folder.
TEST_F(ReportWindowTest, ExportPdfOpensInTheFolderLastUsedElseInTheDocumentsFolder) {
    auto* window = Preview(mixer, "FDQ57xxReport");
    ASSERT_TRUE(window);
    const auto startsIn = [&](const std::string& answer, const std::string& message = {}) {
        Prompter().ExpectSave(answer);
        if (!message.empty()) Prompter().ExpectMsgBox(message, platform::vbOK);
        window->cmdExportPDF->Click.Raise();
        const auto& history = Prompter().History();
        const auto save = std::find_if(history.rbegin(), history.rend(), [](const auto& r) { return r.Kind == "Save"; });
        return save == history.rend() ? std::string("no dialog") : save->Folder;
    };
    const fs::path documents = platform::DocumentsFolder();
    const fs::path reports = temp.Root() / "reports";
    fs::create_directories(reports);
    EXPECT_EQ(startsIn(""), documents.string()) << "nothing used yet";
    EXPECT_EQ(startsIn((reports / "mixer.pdf").string()), documents.string());
    ASSERT_TRUE(fs::exists(reports / "mixer.pdf"));
    EXPECT_EQ(startsIn(""), reports.string()) << "the folder of the last export";
    // A folder that could not be written to is not the last one used.
    EXPECT_EQ(startsIn((temp.Root() / "no such folder" / "r.pdf").string(), "could not be written"), reports.string());
    EXPECT_EQ(startsIn(""), reports.string());
    // Where the wizard last opened or saved a template counts the same.
    const fs::path templates = temp.Root() / "templates";
    fs::create_directories(templates);
    ASSERT_TRUE(RememberUserFileFolder((templates / "Small Room.pmt").string()));
    EXPECT_EQ(startsIn(""), templates.string());
    fs::remove_all(templates);
    EXPECT_EQ(startsIn(""), documents.string()) << "a folder that is gone";
    Prompter().VerifyAndReset();
}

TEST_F(ReportWindowTest, F1OpensTheHelpEscClosesOnlyTheProjectWindowAndATinyWindowLeavesTheViewerAtZero) {
    auto* device = Preview(mixer, "FDQ57xxReport");
    ASSERT_TRUE(device);
    QTest::keyClick(device, Qt::Key_F1);
    ASSERT_EQ(helpPages.size(), 1u);
    EXPECT_EQ(helpPages[0], HelpPage("finder").filename().string());
    QTest::keyClick(device, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Window("FDQ57xxReport", mixer), device);

    // As small as the window goes: the viewer stays inside it, never of a negative size.
    device->Move(0, 0, 100, 200);
    QApplication::processEvents();
    EXPECT_GE(device->ARViewer->width(), 0);
    EXPECT_LE(device->ARViewer->width(), device->width());
    EXPECT_LE(device->ARViewer->height(), device->height());
    device->Move(0, 0, 9000, 7000);
    QApplication::processEvents();
    EXPECT_GT(device->ARViewer->width(), 0);

    auto* projectWindow = Preview(project, "FProjectReport");
    ASSERT_TRUE(projectWindow);
    QTest::keyClick(projectWindow, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Window("FProjectReport", project), nullptr);
}

// On a screen smaller than the window's design (a small one, or one scaled), the window opens inside the
// screen's area, so the viewer's scroll bar and the foot of its page stay in reach; on a large one it keeps
// its design's size.
TEST_F(ReportWindowTest, TheWindowOpensInsideTheScreensArea) {
    struct Case {
        QRect Area;
        bool FillsWidth, FillsHeight;  // the design is larger than the area that way
    };
    for (const Case& c : {Case{QRect(0, 0, 1600, 1200), false, false}, Case{QRect(0, 0, 853, 683), true, true},
                          Case{QRect(40, 30, 600, 800), true, false}}) {
        SCOPED_TRACE(std::to_string(c.Area.width()) + " x " + std::to_string(c.Area.height()));
        platform::ScopedAvailableArea screen(c.Area);
        auto* window = Preview(mixer, "FDQ57xxReport");
        ASSERT_TRUE(window);
        const QRect outer = window->frameGeometry();
        EXPECT_TRUE(c.Area.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << " x " << outer.height();
        // The design's inside, 880 x 720 pixels, where the area holds it; else all the area there is.
        if (c.FillsWidth) EXPECT_EQ(outer.width(), c.Area.width());
        else EXPECT_EQ(window->width(), 880);
        if (c.FillsHeight) EXPECT_EQ(outer.height(), c.Area.height());
        else EXPECT_EQ(window->height(), 720);
        // The viewer fills what the window has inside.
        EXPECT_LE(window->ARViewer->geometry().right(), window->width());
        EXPECT_LE(window->ARViewer->geometry().bottom(), window->height());
        platform::Unload(*window);
        QApplication::processEvents();
    }
}

TEST_F(ReportWindowTest, AWindowClosedWhileItsReportRunsLeavesTheDeviceAsItWasAndShowsNothing) {
    auto& store = *mixer->AttributeStore();
    for (int n = 16; n <= 47; ++n) store.SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(""));
    store.SetDeviceValue("Preset20Contents", vb::Variant("GAINI1-23\rCOUNTRY5\r"));
    store.Store()->SetDirty(false);
    const auto before = DocumentState(mixer);
    bool closed = false;
    vb::Event<const std::string&, const vb::Variant&, const IAttributeStore::AttributeRef&>::Scoped watch(
        store.DataChanged, [&](const std::string& name, const vb::Variant& value, const IAttributeStore::AttributeRef&) {
            if (closed || name != "Input1Gain" || vb::CStr(value) != "-23") return;
            closed = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = dynamic_cast<FReportWindow*>(w)) window->Destroy();
        });
    Preview(mixer, "FDQ57xxReport", platform::vbYes);
    QApplication::processEvents();
    EXPECT_TRUE(closed);
    EXPECT_EQ(Window("FDQ57xxReport", mixer), nullptr);
    EXPECT_EQ(StateChanges(before, DocumentState(mixer)), std::vector<std::string>{});
}

TEST_F(ReportWindowTest, AReportThatCannotBeCreatedSaysWhyAndOpensNoWindow) {
    // A device window registered for a document that has no report of that kind.
    DocumentRef older = factory->CreateDocument("Remote", "CDQ57xxQuiblet", chain);
    factory->AddViewTemplate("FDQ57xxReport", "DQ57xxQuiblet", "CDQ57xxQuiblet", false);
    Prompter().ExpectMsgBox("The report could not be created: This document has no report.", platform::vbOK);
    // The command around it logs what leaves the factory.
    EXPECT_THROW(factory->ShowView("FDQ57xxReport", older, ""), vb::VBError);
    Prompter().VerifyAndReset();
    QApplication::processEvents();
    EXPECT_EQ(Window("FDQ57xxReport", older), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<FReportWindow*>(w) && w->isVisible()) << "a report window opened";
}

TEST_F(ReportWindowTest, PrintFromTheFileMenuPrintsWithoutPresetSectionsAndCancelPrintsNothing) {
    const fs::path printed = temp.Root() / "printed.pdf";
    Select(mixer);
    Prompter().ExpectPrint(printed.string());
    Commands().mnuFile_Print_Click();
    Prompter().VerifyAndReset();
    ASSERT_TRUE(fs::exists(printed));
    const std::string text = PdfText(printed);
    EXPECT_NE(text.find("Tonevale DQ5746e Halvin"), std::string::npos);
    EXPECT_FALSE(std::regex_search(text, std::regex("User Preset [0-9]+: ")));

    const fs::path cancelled = temp.Root() / "cancelled.pdf";
    Select(project);
    Prompter().ExpectPrint("");
    Commands().mnuFile_Print_Click();
    Prompter().VerifyAndReset();
    EXPECT_FALSE(fs::exists(cancelled));
}

TEST_F(ReportWindowTest, EveryPageOfTheProjectsAndEachModelsReportIsTidy) {
    struct Row {
        const char* ClassName;
        devsim::Model Sim;
        const char* Address;
        const char* Kind;
    };
    for (const Row& r : {Row{"CDQ5790", devsim::Model::DQ5790, "F00", "dq5790"},
                         Row{"CDQ5746", devsim::Model::DQ5746, "B00", "dq5746"},
                         Row{"CDQ5713", devsim::Model::DQ5713, "S00", "dq5713"},
                         Row{"CDQ5712", devsim::Model::DQ5712, "Q00", "dq5712"},
                         Row{"CDQ5705", devsim::Model::DQ5705, "T00", "dq5705"}}) {
        DocumentRef doc = NewDevice(chain, r.ClassName, r.Address);
        LoadProfile(doc, r.Sim);
    }
    project->AttributeStore()->SetControlValue("CompanyName", vb::Variant("Tonevale Lab"));
    project->AttributeStore()->SetControlValue("ContactInfo1", vb::Variant("1 Harbour Road"));
    for (const DocumentRef& device : chain->Devices()) {
        // The chain's bus automixer is no device of the line and has no report of its own.
        if (!dynamic_cast<IDQ57xx*>(device.get())) continue;
        reports::RDQ57xxMain report;
        report.SetDocument(device);
        report.ReportPresetContents = true;
        report.Run();
        const fs::path pdf = temp.Root() / (device->ClassName() + ".pdf");
        ASSERT_TRUE(report.ExportPDF(pdf.string()));
        std::string kind = device->ClassName().substr(1);
        for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        CheckPagesAndPictures(pdf, kind);
    }
    reports::RProjectMain report;
    report.SetDocument(project);
    report.Run();
    const fs::path pdf = temp.Root() / "project.pdf";
    ASSERT_TRUE(report.ExportPDF(pdf.string()));
    CheckPagesAndPictures(pdf, "project");
}

} // namespace
} // namespace mwtest
