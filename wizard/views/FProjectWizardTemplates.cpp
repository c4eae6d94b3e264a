// Templates (open and save, and loading one into every page), the report options of Select Reports, and
// Finish.

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "framework/UserFileFolder.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TextBox.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

namespace {

// Saves and loads wizard templates, keeps the two report paths and switches, and closes the dialog
// on Finish. Opening and saving share one file chooser that turns a cancel into an empty path, and
// both go on to remember the template's folder, which also moves report paths still at their
// defaults. A load reads the file into the wizard object first and then brings lists, trees,
// options and buttons into line with it, in that order. Finish tests the wanted report files
// before it offers to save and unloads the form.
const char* const kTemplateFilter = "Plansmith Template (*.pmt)|*.pmt|All Files|*.*";
const char* const kReportFilter = "Excel File (*.xls)|*.xls";
// Overwriting is confirmed inside the dialog, so the callers save to the returned path without
// asking again.
constexpr int kSaveFlags = cdlOFNHideReadOnly | cdlOFNOverwritePrompt;
// These names serve as the default file, the dialog's suggestion and the test for an unchanged
// path, so all three must keep using the same constant.
const char* const kZonesReportName = "zones-rpt.xls";
const char* const kRoutingReportName = "routing-rpt.xls";

// Shows a file dialog that reports a cancel as an error; the chosen path, or "" when cancelled.
std::string ChooseFile(FileDialog& dialog, bool save) {
    dialog.FilterIndex = 1;
    // With this set a cancel arrives as errCancel. That error and a false result both end as an
    // empty path, while any other error goes on to the caller.
    dialog.CancelError = true;
    try {
        if (!(save ? ShowSave(dialog) : ShowOpen(dialog))) return {};
    } catch (const vb::VBError& e) {
        if (e.Number != vb::errCancel) throw;
        return {};
    }
    return dialog.FileName;
}

// Asks where a report goes; a cancelled dialog leaves the box as it was.
void BrowseReportFile(TextBox& box, const char* fileName, const char* title, const std::string& folder) {
    FileDialog dialog;
    dialog.Filter = kReportFilter;
    dialog.Flags = kSaveFlags;
    dialog.FileName = fileName;
    dialog.DialogTitle = title;
    dialog.InitDir = folder;
    const std::string path = ChooseFile(dialog, true);
    if (!path.empty()) box.SetText(path);
}

} // namespace

void FProjectWizard::ConnectTemplateEvents() {
    Handle(bnOpen->Click, "bnOpen_Click()", [this] { bnOpen_Click(); });
    Handle(bnSave->Click, "bnSave_Click()", [this] { bnSave_Click(); });
    Handle(bnFinish->Click, "bnFinish_Click()", [this] { bnFinish_Click(); });
    Handle(cbCreateZonesReport->Click, "cbCreateZonesReport_Click()",
           [this] { cbCreateZonesReport_Click(); });
    Handle(cbCreateRoutingReport->Click, "cbCreateRoutingReport_Click()",
           [this] { cbCreateRoutingReport_Click(); });
    Handle(bnBrowseZonesReport->Click, "bnBrowseZonesReport_Click()",
           [this] { bnBrowseZonesReport_Click(); });
    Handle(bnBrowseRoutingReport->Click, "bnBrowseRoutingReport_Click()",
           [this] { bnBrowseRoutingReport_Click(); });
    Handle(tbZonesReportFile->Change, "tbZonesReportFile_Change()", [this] { tbZonesReportFile_Change(); });
    Handle(tbRoutingReportFile->Change, "tbRoutingReportFile_Change()",
           [this] { tbRoutingReportFile_Change(); });
}

std::string FProjectWizard::DefaultFileFolder() { return UserFileFolder(); }

// The text must be built exactly as in RememberTemplateFolder, which recognises a default path by
// comparing strings.
void FProjectWizard::SetDefaultReportFiles() {
    const std::filesystem::path folder = DefaultFileFolder();
    tbZonesReportFile->SetText((folder / kZonesReportName).string());
    tbRoutingReportFile->SetText((folder / kRoutingReportName).string());
}

void FProjectWizard::RememberTemplateFolder(const std::string& templatePath) {
    // A report path the user has not changed follows the folder; one the user chose stays.
    const std::filesystem::path before = DefaultFileFolder();
    // Both comparisons must come before RememberUserFileFolder, because afterwards
    // DefaultFileFolder may give the new folder and an unchanged path would no longer match.
    const bool zonesDefault = tbZonesReportFile->Text() == (before / kZonesReportName).string();
    const bool routingDefault = tbRoutingReportFile->Text() == (before / kRoutingReportName).string();
    // On false neither box is touched.
    if (!RememberUserFileFolder(templatePath)) return;
    const std::filesystem::path folder = DefaultFileFolder();
    if (zonesDefault) tbZonesReportFile->SetText((folder / kZonesReportName).string());
    if (routingDefault) tbRoutingReportFile->SetText((folder / kRoutingReportName).string());
}

// ---------------------------------------------------------------------------------------------------------
// Templates

void FProjectWizard::bnOpen_Click() {
    FileDialog dialog;
    dialog.Filter = kTemplateFilter;
    dialog.Flags = cdlOFNPathMustExist | cdlOFNHideReadOnly;
    dialog.DialogTitle = std::string("Open ") + kWizardName + " File...";
    dialog.InitDir = DefaultFileFolder();
    try {
        const std::string path = ChooseFile(dialog, false);
        // The page changes only after a successful load; a cancel or a failed read leaves the user
        // on the current page.
        if (!path.empty() && LoadTemplate(path)) GoToPage(TabInputs);
    } catch (...) {
        // The buttons are brought up to date on the failing path too, and the error is then passed
        // on unchanged.
        UpdateNavigationButtons();
        throw;
    }
    UpdateNavigationButtons();
}

void FProjectWizard::bnSave_Click() {
    FileDialog dialog;
    dialog.Filter = kTemplateFilter;
    dialog.Flags = kSaveFlags;
    dialog.DialogTitle = std::string("Save ") + kWizardName + " File...";
    dialog.InitDir = DefaultFileFolder();
    try {
        const std::string path = ChooseFile(dialog, true);
        if (!path.empty()) {
            // The folder is remembered only when the file was really written, so a failed save
            // moves neither the folder nor the report paths.
            if (Wizard().SaveToFile(path))
                RememberTemplateFolder(path);
            else
                MsgBox("Error saving to: " + path + " .", vbOKOnly, "File Save Error");
        }
    } catch (...) {
        UpdateNavigationButtons();
        throw;
    }
    UpdateNavigationButtons();
}

// Returns whether the file itself was read. A later step that fails is logged but does not turn
// the result to false.
bool FProjectWizard::LoadTemplate(const std::string& path) {
    // Stays set through all the steps below, including the option changes that act like clicks,
    // and is cleared on both the success and the failure path.
    LoadingTemplate = true;
    CProjectWizard& wizard = Wizard();
    bool ok = false;
    std::string message;
    // Each step of the load that fails is logged, and the next one runs.
    Logged("LoadTemplate()", [&] { ReadUserSignals(); });
    // If the read throws, ok keeps its initial false and the steps that show the template are
    // skipped.
    Logged("LoadTemplate()", [&] { ok = wizard.ReadFromFile(path, message); });
    if (ok) {
        Logged("LoadTemplate()", [&] { FillInputTypeLists(); });
        Logged("LoadTemplate()", [&] { FillOutputTypeLists(); });
        Logged("LoadTemplate()", [&] { RebuildInputTree(); });
        Logged("LoadTemplate()", [&] { RebuildOutputTree(); });
        // A template without devices makes Select Devices choose them anew.
        Logged("LoadTemplate()",
               [&] { wizard.SetHaveModifiedInputsOrOutputs(wizard.UserDeviceList.Count() == 0); });
        Logged("LoadTemplate()", [&] { RefreshDeviceTree(); });
        // Cleared after the device tree is refreshed, so a mark left by the steps above does not
        // survive.
        wizard.HaveModifiedDevices = false;
        // Selecting an option that was not selected acts as the user's click on it.
        Logged("LoadTemplate()", [&] { obSelectDevices(wizard.DeviceSelection).SetValue(true); });
        Logged("LoadTemplate()", [&] { obMapping(wizard.DeviceConnections).SetValue(true); });
        Logged("LoadTemplate()", [&] { cbSearchCriteria->SetListIndex(wizard.SearchType); });
        Logged("LoadTemplate()", [&] {
            // Type 1 selects zones and then the way they are defined; type 0 selects no zones. Any
            // other value leaves these options as they stand.
            if (wizard.MappingType() == 1) {
                obUseZones->SetValue(true);
                obDefineZones(wizard.ZoneSelection).SetValue(true);
            } else if (wizard.MappingType() == 0) {
                obDoNotUseZones->SetValue(true);
            }
        });
        Logged("LoadTemplate()", [&] { RefreshFreeChannels(); });
        Logged("LoadTemplate()", [&] { UpdateInputButtons(); });
        Logged("LoadTemplate()", [&] { UpdateOutputButtons(); });
        Logged("LoadTemplate()", [&] { UpdateDeviceButtons(); });
        Logged("LoadTemplate()", [&] { UpdateZoneButtons(); });
        Logged("LoadTemplate()", [&] { RememberTemplateFolder(path); });
    } else {
        MsgBox(message, vbOKOnly, "File Open Error");
    }
    LoadingTemplate = false;
    return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Report options

void FProjectWizard::cbCreateZonesReport_Click() {
    // Only the value 1 counts as wanted; any other value turns the report off and disables its
    // path box and browse button. The path text is kept.
    ZonesReportWanted = cbCreateZonesReport->Value() == 1;
    bnBrowseZonesReport->SetEnabled(ZonesReportWanted);
    tbZonesReportFile->SetEnabled(ZonesReportWanted);
}

void FProjectWizard::cbCreateRoutingReport_Click() {
    RoutingReportWanted = cbCreateRoutingReport->Value() == 1;
    bnBrowseRoutingReport->SetEnabled(RoutingReportWanted);
    tbRoutingReportFile->SetEnabled(RoutingReportWanted);
}

void FProjectWizard::tbZonesReportFile_Change() {
    ZonesReportFile = tbZonesReportFile->Text();
}

void FProjectWizard::tbRoutingReportFile_Change() {
    RoutingReportFile = tbRoutingReportFile->Text();
}

void FProjectWizard::bnBrowseZonesReport_Click() {
    BrowseReportFile(*tbZonesReportFile, kZonesReportName, "Save Zones Report File...", DefaultFileFolder());
}

void FProjectWizard::bnBrowseRoutingReport_Click() {
    BrowseReportFile(*tbRoutingReportFile, kRoutingReportName, "Save Routing Report File...", DefaultFileFolder());
}

// Returns true if the file can be opened for writing; otherwise it tells the user why and returns
// false.
bool FProjectWizard::CheckReportFile(const std::string& path) {
    // Opening for appending creates a missing file and leaves an existing one as it is.
    if (std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "ab")) {
        std::fclose(file);
        return true;
    }
    // errno is read straight after the failed fopen, before later calls can change it. An empty
    // path is never opened and counts as ENOENT, so it is reported as "75: Path/File access
    // error".
    const int error = path.empty() ? ENOENT : errno;
    const bool denied = error == EACCES || error == EPERM || error == EROFS;
    const int number = denied ? vb::errPermissionDenied : 75;
    const char* description = denied ? "Permission denied" : "Path/File access error";
    const char* hint = denied ? "Verify that the file is not open in another program."
                              : "Verify that the path is valid and accessible.";
    MsgBox("Error opening report file: \r\n" + path + "\r\n\r\n" + hint + "\r\n(" + std::to_string(number) +
               ": " + description + ")",
           vbOKOnly, kWizardName);
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Finish

void FProjectWizard::bnFinish_Click() {
    // Only a zone design writes the reports, so only a zone design needs their files.
    if (Wizard().MappingType() == 1) {
        // A failed test shows the reports page and returns before anything is saved or unloaded,
        // so the user can correct the path and press Finish again.
        if (ZonesReportWanted && !CheckReportFile(tbZonesReportFile->Text())) {
            GoToPage(TabReports);
            return;
        }
        if (RoutingReportWanted && !CheckReportFile(tbRoutingReportFile->Text())) {
            GoToPage(TabReports);
            return;
        }
    }
    if (MsgBox(std::string("Do you want to save the ") + kWizardName + " template file?", vbYesNo,
               std::string("Save ") + kWizardName + " Template") == vbYes)
        bnSave_Click();
    // Set before the unload and only after the checks have passed; an error thrown by the save
    // leaves it unset and the form loaded.
    mReturnCode = "CreateProject";
    platform::Unload(*this);
}
