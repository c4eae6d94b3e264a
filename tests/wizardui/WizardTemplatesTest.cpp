// Templates saved and opened by the dialog, the report options of Select Reports, the report file check and
// Finish.

#include "WizardDialogFixture.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/system/Folders.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "support/WithoutPermissionOverride.h"
#include "wizard/WizardFileFixtures.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using FW = FProjectWizard;

// Drives the wizard's template, report and Finish steps through its real controls and compares the
// dialog, the model and the files on disk. Each test opens a dialog, tells Prompter which file
// dialogs and message boxes to answer, and then clicks. The order matters, because a prompt is
// answered while the click is still running. The prompts shown collect in Prompter's History,
// which the tests read by index or from the back, and VerifyAndReset starts a new history. Files
// lie under Folders().Root(), so one dialog can save what a later one opens.
class WizardTemplates : public WizardDialogTest {
public:
    // Keeps the order of the model's list, so comparing two results checks the order of the inputs
    // as well as their names.
    std::vector<std::string> InputNames() {
        std::vector<std::string> names;
        for (const auto& input : Model().UserInputList.Items())
            names.push_back(input->Name);
        return names;
    }
    // Joins name and address into one string per device, so a device that comes back with another
    // address fails the comparison just as a missing one does.
    std::vector<std::string> DeviceAddresses() {
        std::vector<std::string> out;
        for (const auto& device : Model().UserDeviceList.Items())
            out.push_back(device->Name + " " + device->Address());
        return out;
    }
    // Reads in binary mode, so the text compared is the file's exact bytes with no line-end
    // conversion.
    static std::string FileText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// What Ctrl+S writes, a dialog given the file through FileName shows again, on Select Inputs after the first
// paint.
TEST_F(WizardTemplates, ADesignSavedWithCtrlSOpensAgainThroughFileName) {
    const fs::path path = Folders().Root() / "room.pmt";
    std::vector<std::string> inputs, devices;
    {
        FProjectWizard& d = Open();
        AddSmallDesign();
        AddDevicesForDesign();
        // These settings are made on the pages' own controls before the save, and the second
        // dialog's controls are read back for the same values. A setting added here needs its
        // counterpart among the checks after the reopen.
        d.GoToPage(FW::TabDevices);
        Click(d.obSelectDevices(1));
        d.cbSearchCriteria->SetListIndex(1);
        d.GoToPage(FW::TabConnect);
        Click(d.obMapping(1));
        d.GoToPage(FW::TabUseZones);
        Click(d.obUseZones);
        // The option is set by value rather than by a click, and ZoneSelection is assigned to the
        // model as well, so the saved 1 does not depend on what the option's handler does.
        d.obDefineZones(1).SetValue(true);
        Model().ZoneSelection = 1;
        // Both lists are taken before the save and declared outside the block, so they outlive the
        // first dialog and can be compared with the second one's model.
        inputs = InputNames();
        devices = DeviceAddresses();
        Prompter().ExpectSave(path.string());
        Key(d.obUseZones, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(fs::exists(path));
    }
    FProjectWizard& d = Open(path.string());
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabInputs);
    EXPECT_EQ(d.CurrentPageIndex, 1);
    EXPECT_EQ(InputNames(), inputs);
    EXPECT_EQ(DeviceAddresses(), devices);
    EXPECT_TRUE(d.obSelectDevices(1).Value());
    EXPECT_TRUE(d.obMapping(1).Value());
    EXPECT_EQ(d.cbSearchCriteria->ListIndex(), 1);
    EXPECT_TRUE(d.obUseZones->Value());
    EXPECT_TRUE(d.obDefineZones(1).Value());
    // The zone sequence has 10 pages and the standard one 7, so the count alone tells which
    // sequence the loaded option chose.
    EXPECT_EQ(d.PageCount(), 10) << "the zone option chose the zone sequence";
    EXPECT_FALSE(Model().HaveModifiedInputsOrOutputs()) << "its devices are kept";
    EXPECT_FALSE(d.LoadingTemplate);

    // A design without zones, opened over it, goes back to the standard sequence.
    const fs::path plain = Folders().Root() / "plain.pmt";
    {
        // A default-constructed model saved without a dialog: it holds neither devices nor a zone
        // choice, which is what the last checks of this test rely on.
        CProjectWizard other;
        ASSERT_TRUE(other.SaveToFile(plain.string()));
    }
    // Leaves Select Inputs first. Otherwise the check that the dialog ends on that page would pass
    // even if opening the template did not change the page.
    d.GoToPage(FW::TabOutputs);
    Prompter().ExpectOpen(plain.string());
    Click(d.bnOpen);
    EXPECT_EQ(Prompter().History().back().Title, "Open Plansmith File...");
    EXPECT_EQ(Prompter().History().back().Text, "Plansmith Template (*.pmt)|*.pmt|All Files|*.*");
    EXPECT_EQ(d.PageCount(), 7);
    EXPECT_TRUE(d.obDoNotUseZones->Value());
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabInputs);
    EXPECT_TRUE(Model().HaveModifiedInputsOrOutputs()) << "a template without devices has them chosen anew";
}

TEST_F(WizardTemplates, ABrokenTemplateChangesNothing) {
    const fs::path broken = Folders().Root() / "broken.pmt";
    // The oops element is never closed, so the XML is not well formed. The stream is a temporary
    // that closes at the end of the statement, so the text is on disk before the dialog reads it.
    std::ofstream(broken) << "<wizard><oops></wizard>";
    FProjectWizard& d = Open();
    AddInput(2000, "Kept");
    d.GoToPage(FW::TabOutputs);
    Prompter().ExpectOpen(broken.string());
    Prompter().ExpectMsgBox("", vbOK);
    Click(d.bnOpen);
    // One prompt for the file dialog and one for the error, so the error is at index 1. The second
    // half of the test gives the path through FileName and shows no file dialog, so there the
    // error is at index 0.
    ASSERT_EQ(Prompter().History().size(), 2u);
    EXPECT_EQ(Prompter().History()[1].Title, "File Open Error");
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabOutputs);
    EXPECT_EQ(InputNames(), std::vector<std::string>{"Kept"});
    EXPECT_FALSE(d.LoadingTemplate);
    // Also empties the history. Without this, index 0 below would still be the file dialog of the
    // first half.
    Prompter().VerifyAndReset();

    // Given through FileName, the dialog still opens on Select Inputs after its first paint.
    Prompter().ExpectMsgBox("", vbOK);
    FProjectWizard& again = Open(broken.string());
    EXPECT_EQ(Prompter().History()[0].Title, "File Open Error");
    EXPECT_EQ(again.SSTab1->Tab(), FW::TabInputs);
}

// A template of 50,000 microphones is refused by its count at the 65th, with that one's line, before the
// design or a tree takes any of them.
TEST_F(WizardTemplates, ATemplatePastTheLimitsIsRefusedWithTheLineOfTheFirstSignalPastOne) {
    const fs::path crowded = Folders().Root() / "crowded.pmt";
    {
        // The stream lives in its own block so that it is flushed and closed before the dialog
        // opens the file.
        std::ofstream out(crowded);
        out << "<wizard version=\"3.0.2\">\n<inputs>\n";
        for (int i = 1; i <= 50000; ++i)
            out << "<input name=\"Mic " << i << "\" sig=\"3\" sigclass=\"1\" key=\"K" << i << "\"/>\n";
        out << "</inputs>\n</wizard>\n";
    }
    FProjectWizard& d = Open();
    AddInput(2000, "Kept");
    // The tree is compared besides the model's names, since a refused load could leave one of them
    // changed and the other not.
    const std::string tree = TreeText(*d.tvInputs);
    Prompter().ExpectOpen(crowded.string());
    Prompter().ExpectMsgBox("", vbOK);
    Click(d.bnOpen);
    ASSERT_EQ(Prompter().History().size(), 2u);
    EXPECT_EQ(Prompter().History()[1].Title, "File Open Error");
    EXPECT_EQ(Prompter().History()[1].Text, "Error reading template file: " + crowded.string() +
                                                 "\rLine 67, element \"input\": Maximum number of microphones "
                                                 "supported is 64.");
    EXPECT_EQ(InputNames(), std::vector<std::string>{"Kept"});
    EXPECT_EQ(TreeText(*d.tvInputs), tree);
}

TEST_F(WizardTemplates, CancelledFileDialogsAndAFailedSave) {
    FProjectWizard& d = Open();
    AddInput(2000, "Mic");
    d.GoToPage(FW::TabOutputs);
    // Disabled by hand so that the check after the cancelled open proves something: Back can be
    // enabled again only if the dialog refreshed its buttons on that path.
    d.bnBack->SetEnabled(false);
    Prompter().ExpectOpen("");
    Click(d.bnOpen);
    EXPECT_TRUE(d.bnBack->Enabled()) << "only the buttons are refreshed";
    Prompter().ExpectSave("");
    Click(d.bnSave);
    EXPECT_EQ(Prompter().History().back().Title, "Save Plansmith File...");
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabOutputs);

    // The parent folder does not exist, so the file cannot be created and the save fails whatever
    // rights the test runs with.
    const std::string nowhere = (Folders().Root() / "no-such-folder" / "room.pmt").string();
    Prompter().ExpectSave(nowhere);
    Prompter().ExpectMsgBox("Error saving to: " + nowhere + " .", vbOK);
    Click(d.bnSave);
    EXPECT_EQ(Prompter().History().back().Title, "File Save Error");
}

TEST_F(WizardTemplates, ReportOptions) {
    FProjectWizard& d = Open();
    const std::string folder = Folders().Documents().string();
    EXPECT_EQ(d.tbZonesReportFile->Text(), folder + "/zones-rpt.xls");
    EXPECT_EQ(d.tbRoutingReportFile->Text(), folder + "/routing-rpt.xls");
    EXPECT_EQ(d.ZonesReportFile, folder + "/zones-rpt.xls");
    EXPECT_EQ(d.RoutingReportFile, folder + "/routing-rpt.xls");
    EXPECT_TRUE(d.ZonesReportWanted);
    EXPECT_TRUE(d.RoutingReportWanted);
    EXPECT_EQ(d.cbCreateZonesReport->Caption(), "Create Zone Matrix Report");
    EXPECT_EQ(d.cbCreateRoutingReport->Caption(), "Create Routing Report");

    // Select Reports belongs to the zone sequence, so zones are switched on before going there.
    d.GoToPage(FW::TabUseZones);
    Click(d.obUseZones);
    d.obDefineZones(1).SetValue(true);
    d.GoToPage(FW::TabReports);
    EXPECT_TRUE(Screenshot("wizard-reports"));
    // The last pointers lead to the dialog's own members, so the loop reads their current values
    // after every click rather than copies. They are valid only while this dialog exists.
    struct Option {
        CheckBox* Box;
        TextBox* Path;
        CommandButton* Browse;
        bool* Wanted;
        std::string* File;
        const char* Title;
        const char* Name;
    };
    for (const Option& o :
         {Option{d.cbCreateZonesReport, d.tbZonesReportFile, d.bnBrowseZonesReport, &d.ZonesReportWanted,
                 &d.ZonesReportFile, "Save Zones Report File...", "zones-rpt.xls"},
          Option{d.cbCreateRoutingReport, d.tbRoutingReportFile, d.bnBrowseRoutingReport,
                 &d.RoutingReportWanted, &d.RoutingReportFile, "Save Routing Report File...",
                 "routing-rpt.xls"}}) {
        SCOPED_TRACE(o.Title);
        const std::string path = o.Path->Text();
        // Both reports start out wanted, so the first click unchecks the box. The second click
        // checks it again, which also enables the Browse button that the next steps need.
        Click(o.Box);
        EXPECT_FALSE(*o.Wanted);
        EXPECT_FALSE(o.Path->Enabled());
        EXPECT_FALSE(o.Browse->Enabled());
        EXPECT_EQ(o.Path->Text(), path) << "the path is kept";
        Click(o.Box);
        EXPECT_TRUE(*o.Wanted);
        EXPECT_TRUE(o.Path->Enabled());
        EXPECT_TRUE(o.Browse->Enabled());

        Prompter().ExpectSave("");
        Click(o.Browse);
        EXPECT_EQ(Prompter().History().back().Title, o.Title);
        EXPECT_EQ(Prompter().History().back().Text, "Excel File (*.xls)|*.xls");
        EXPECT_EQ(Prompter().History().back().Folder, folder);
        EXPECT_EQ(o.Path->Text(), path) << "a cancel changes nothing";
        const std::string chosen = (Folders().Root() / o.Name).string();
        Prompter().ExpectSave(chosen);
        Click(o.Browse);
        EXPECT_EQ(o.Path->Text(), chosen);
        EXPECT_EQ(*o.File, chosen);

        // End puts the caret behind the last character, so the typed x is appended and the
        // expected value is simply chosen + "x". Real key events are used so that the change
        // arrives the way a user's typing does.
        o.Path->Editor().setFocus();
        QTest::keyClick(&o.Path->Editor(), Qt::Key_End);
        QTest::keyClicks(&o.Path->Editor(), "x");
        EXPECT_EQ(*o.File, chosen + "x") << "every change of the text reaches the member";
        // Each round verifies its own prompts, so one that was expected but not shown is reported
        // under this option's trace and not the next one's.
        Prompter().VerifyAndReset();
    }
}

// Covers the four outcomes: an existing file passes untouched, a missing one is created, and a
// refused folder and an unusable path each return false after a message with its own error number
// and advice.
TEST_F(WizardTemplates, CheckReportFile) {
    FProjectWizard& d = Open();
    const fs::path kept = Folders().Root() / "kept.xls";
    std::ofstream(kept) << "contents";
    EXPECT_TRUE(d.CheckReportFile(kept.string()));
    EXPECT_EQ(FileText(kept), "contents") << "an existing report is left as it is";
    const fs::path made = Folders().Root() / "made.xls";
    EXPECT_TRUE(d.CheckReportFile(made.string()));
    EXPECT_TRUE(fs::exists(made));

    const fs::path locked = Folders().Root() / "locked";
    // Creating a file needs write permission on its folder. Mode 0555 leaves reading and searching
    // but takes writing away, so the folder can be reached and the report still cannot be made.
    fs::create_directories(locked);
    ::chmod(locked.c_str(), 0555);
    {
        // A process running as root passes over the mode bits, so 0555 alone would not make the
        // check fail there. The guard has to be in force during the call, and Ok is asserted first
        // because the result means nothing without it.
        WithoutPermissionOverride asUser;
        ASSERT_TRUE(asUser.Ok());
        const std::string path = (locked / "zones-rpt.xls").string();
        Prompter().ExpectMsgBox(
            "Error opening report file: \r\n" + path +
                "\r\n\r\nVerify that the file is not open in another program.\r\n(70: Permission "
                "denied)",
            vbOK);
        EXPECT_FALSE(d.CheckReportFile(path));
    }
    ::chmod(locked.c_str(), 0755);
    Prompter().ExpectMsgBox(
        "Error opening report file: \r\n\r\n\r\nVerify that the path is valid and accessible.\r\n"
        "(75: Path/File access error)",
        vbOK);
    EXPECT_FALSE(d.CheckReportFile(""));
    // Two prompts for four calls: the checks that succeeded showed nothing.
    ASSERT_EQ(Prompter().History().size(), 2u);
    EXPECT_EQ(Prompter().History()[0].Title, "Plansmith");
}

TEST_F(WizardTemplates, FinishAsksToSaveTheTemplateAndCloses) {
    struct Case {
        const char* What;
        int Answer;
        const char* SavePath; // nullptr: no save dialog; "": cancelled
    };
    for (const Case& c : {Case{"No", vbNo, nullptr}, Case{"Yes, saved", vbYes, "finished.pmt"},
                          Case{"Yes, save cancelled", vbYes, ""}}) {
        SCOPED_TRACE(c.What);
        FProjectWizard& d = Open();
        AddSmallDesign();
        d.GoToPage(FW::TabFinish);
        // Cases that save nothing get a name that no case writes. The finished.pmt left by the
        // second round therefore cannot make the third round's check find a file.
        const fs::path saved = Folders().Root() / (c.SavePath && *c.SavePath ? c.SavePath : "not-saved.pmt");
        Prompter().ExpectMsgBox("Do you want to save the Plansmith template file?", c.Answer);
        if (c.SavePath) Prompter().ExpectSave(*c.SavePath ? saved.string() : "");
        // A QPointer turns null when its object is destroyed. It is asserted after the click and
        // before d is used again, because d would dangle if closing had deleted the dialog.
        QPointer<FProjectWizard> dialog(&d);
        Click(d.bnFinish);
        EXPECT_EQ(Prompter().History()[0].Title, "Save Plansmith Template");
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(d.Loaded()) << "the dialog closed";
        // The same code is expected in all three cases: cancelling the save dialog gives up the
        // template file, not the Finish.
        EXPECT_EQ(d.ReturnCode(), "CreateProject");
        // The null test comes first, so the path is dereferenced only when there is one. For
        // nullptr and for the cancelled case the right side is false, for finished.pmt it is true.
        EXPECT_EQ(fs::exists(saved), c.SavePath && *c.SavePath);
        // Clears the history so that index 0 in the next round is that round's own question.
        Prompter().VerifyAndReset();
    }
}

// Only a zone design writes the reports: a design without zones is not stopped by their files, and the
// default paths lie where the user may write.
TEST_F(WizardTemplates, TheReportFilesAreCheckedOnlyForAZoneDesign) {
    // On Linux nothing can be created under /proc, not even by root, so this path fails without
    // changing modes or dropping rights.
    const std::string unwritable = "/proc/no-reports/zones-rpt.xls";
    {
        FProjectWizard& d = Open();
        AddSmallDesign();
        d.tbZonesReportFile->SetText(unwritable);
        d.tbRoutingReportFile->SetText(unwritable);
        d.GoToPage(FW::TabFinish);
        Prompter().ExpectMsgBox("Do you want to save the Plansmith template file?", vbNo);
        Click(d.bnFinish);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(d.ReturnCode(), "CreateProject");
        Prompter().VerifyAndReset();
    }
    FProjectWizard& d = Open();
    AddSmallDesign();
    d.GoToPage(FW::TabUseZones);
    Click(d.obUseZones);
    // Only the routing path is spoilt. The zone report keeps its usable default, so its file
    // appearing on disk shows that its check ran before the one that failed.
    d.tbRoutingReportFile->SetText(unwritable);
    d.GoToPage(FW::TabFinish);
    // Just the start of the message is given, without the advice and error number. The question
    // about saving the template is not expected here, since the report files are checked before it
    // is asked.
    Prompter().ExpectMsgBox("Error opening report file: \r\n" + std::string(unwritable), vbOK);
    Click(d.bnFinish);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(d.SSTab1->Tab(), FW::TabReports) << "the zone sequence has the page to fix it on";
    EXPECT_EQ(d.ReturnCode(), "Cancel");
    EXPECT_TRUE(fs::exists(d.tbZonesReportFile->Text())) << "the zone report was checked first";
}

// An installed program's folder is not the user's to write in: whatever the wizard writes or opens starts in
// the user's documents folder, never there.
TEST_F(WizardTemplates, AReadOnlyProgramFolderIsNoDefaultOfAnyFileDialogOrReport) {
    const fs::path installed = Folders().Root() / "installed";
    fs::create_directories(installed);
    // The copy is made while ProgramFolder() still gives the real folder and the target can still
    // be written. Both the override and the mode change have to come after it.
    for (const char* file : {"mwprjwiz.dat", "sig-schema.xsd", "pmt-schema.xsd"})
        fs::copy_file(ProgramFolder() / file, installed / file);
    ProgramFolderOverride program(installed);
    ::chmod(installed.c_str(), 0555);
    {
        WithoutPermissionOverride asUser;
        ASSERT_TRUE(asUser.Ok());
        FProjectWizard& d = Open();
        const fs::path documents = Folders().Documents();
        EXPECT_EQ(d.tbZonesReportFile->Text(), (documents / "zones-rpt.xls").string());
        EXPECT_EQ(d.tbRoutingReportFile->Text(), (documents / "routing-rpt.xls").string());
        Prompter().ExpectOpen("");
        Click(d.bnOpen);
        Prompter().ExpectSave("");
        Click(d.bnSave);
        Prompter().ExpectSave("");
        Click(d.bnBrowseZonesReport);
        for (const PromptRecord& shown : Prompter().History()) EXPECT_EQ(shown.Folder, documents.string()) << shown.Title;
        // The loop above would pass on an empty history, so the count makes sure that all three
        // dialogs were really shown.
        EXPECT_EQ(Prompter().History().size(), 3u);
        Prompter().VerifyAndReset();

        // A design with zones finished on the defaults writes its reports there.
        AddSmallDesign();
        d.GoToPage(FW::TabUseZones);
        Click(d.obUseZones);
        d.GoToPage(FW::TabFinish);
        Prompter().ExpectMsgBox("Do you want to save the Plansmith template file?", vbNo);
        Click(d.bnFinish);
        EXPECT_TRUE(fs::exists(documents / "zones-rpt.xls"));
        EXPECT_TRUE(fs::exists(documents / "routing-rpt.xls"));
        EXPECT_FALSE(fs::exists(installed / "zones-rpt.xls"));
        Close();
    }
    ::chmod(installed.c_str(), 0755);
}

// The folder of the template last opened or saved becomes the default of the dialogs and of the report paths
// the user has not changed, also for the next wizard; a folder that has gone gives the documents folder again.
TEST_F(WizardTemplates, TheFolderOfTheLastTemplateIsTheDefaultWhileItIsThere) {
    const fs::path documents = Folders().Documents();
    const fs::path rooms = Folders().Root() / "rooms";
    const fs::path other = Folders().Root() / "other";
    fs::create_directories(rooms);
    fs::create_directories(other);
    {
        FProjectWizard& d = Open();
        AddInput(2000, "Mic");
        const std::string chosen = (other / "mine.xls").string();
        // Set before the save, so this path counts as the user's own while the zones path is still
        // a default. The one save then shows both behaviours.
        d.tbRoutingReportFile->SetText(chosen);
        Prompter().ExpectSave((rooms / "room.pmt").string());
        Click(d.bnSave);
        // The dialog was shown before the save succeeded, so it still started in the documents
        // folder. The new folder takes effect from the next dialog on.
        EXPECT_EQ(Prompter().History().back().Folder, documents.string());
        EXPECT_EQ(d.tbZonesReportFile->Text(), (rooms / "zones-rpt.xls").string()) << "a default follows";
        EXPECT_EQ(d.tbRoutingReportFile->Text(), chosen) << "the user's own choice stays";
        EXPECT_EQ(d.ZonesReportFile, (rooms / "zones-rpt.xls").string());
        Prompter().ExpectOpen("");
        Click(d.bnOpen);
        EXPECT_EQ(Prompter().History().back().Folder, rooms.string());

        // A template opened from elsewhere moves the default there; a failed open or save moves nothing.
        fs::copy_file(rooms / "room.pmt", other / "copy.pmt");
        Prompter().ExpectOpen((other / "copy.pmt").string());
        Click(d.bnOpen);
        EXPECT_EQ(d.tbZonesReportFile->Text(), (other / "zones-rpt.xls").string());
        // The broken file lies in rooms while the default is now other. Had the failed open moved
        // the default, the zones path checked below would be back in rooms.
        const std::string broken = (rooms / "broken.pmt").string();
        std::ofstream(broken) << "<wizard><oops></wizard>";
        Prompter().ExpectOpen(broken);
        Prompter().ExpectMsgBox("", vbOK);
        Click(d.bnOpen);
        const std::string nowhere = (Folders().Root() / "no-such-folder" / "room.pmt").string();
        Prompter().ExpectSave(nowhere);
        Prompter().ExpectMsgBox("Error saving to: " + nowhere + " .", vbOK);
        Click(d.bnSave);
        EXPECT_EQ(Prompter().History().back().Title, "File Save Error");
        EXPECT_EQ(d.tbZonesReportFile->Text(), (other / "zones-rpt.xls").string());
        // Shown for the folder it starts in, which confirms that the dialogs' default, like the
        // report path, survived both failures.
        Prompter().ExpectSave("");
        Click(d.bnSave);
        EXPECT_EQ(Prompter().History().back().Folder, other.string());
        Prompter().VerifyAndReset();
        Close();
    }
    {
        FProjectWizard& d = Open();
        EXPECT_EQ(d.tbZonesReportFile->Text(), (other / "zones-rpt.xls").string()) << "the next wizard starts there";
        Close();
    }
    // Removed while no dialog is open, so the next wizard meets a remembered folder that no longer
    // exists and has to fall back for the report path and the file dialog alike.
    fs::remove_all(other);
    FProjectWizard& d = Open();
    EXPECT_EQ(d.tbZonesReportFile->Text(), (documents / "zones-rpt.xls").string());
    Prompter().ExpectOpen("");
    Click(d.bnOpen);
    EXPECT_EQ(Prompter().History().back().Folder, documents.string());
}

} // namespace
} // namespace mwtest
