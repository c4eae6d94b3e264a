// The frame of the dialog: loading, the page table and its two sequences, moving between pages, what entering
// a page does, the checks of Next, Back and Cancel, the close box, keys, help, paint and drags that end up
// outside every tree.

#include "wizard/views/FProjectWizard.h"

#include <sys/stat.h>

#include <array>
#include <exception>

#include "framework/IApplication.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TreeLabelEditor.h"
#include "platform/ui/TreeView.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CUserSignalsSerializer.h"
#include "wizard/CWizardCaption.h"

using namespace platform;

namespace {

const char* const kWizardClass = "FProjectWizard";
// The program's own title, for the boxes that are the program's rather than the wizard's; also the
// settings' program name.
const char* const kApplicationTitle = "MixWeaver";
// Settings key that holds the last refusal shown for the user signal library. It exists only
// between a refused read and the next good one.
const char* const kRefusedLibraryKey = "RefusedUserSignals";

// The library file as it stands: its modification time and size, or nothing when it cannot be seen.
std::string LibraryStamp(const std::string& path) {
    // Both the nanoseconds and the size go into the stamp, so a quick second save still counts as
    // a different file. An empty path or a failed stat gives "-", which makes a library that stays
    // out of reach look the same at every start.
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return "-";
    return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
           std::to_string(info.st_size);
}

// Key must equal the caption of the page's tab in SSTab1, because CurrentPageKey uses that caption
// to look the row up. Title is a std::string since the first row composes its title at run time.
struct PageRow {
    const char* Key;
    std::string Title;
    const char* Text;
};

// Built once on the first call and kept for the life of the program. The order of the rows does
// not set the order of the pages; PageSequence does that.
const std::vector<PageRow>& PageTable() {
    static const std::vector<PageRow> rows = {
        {"introduction", std::string("Welcome to the ") + FProjectWizard::kWizardName, ""},
        {"inputs", "Select Inputs",
         "Select the types of inputs in the room and click Add Input to add each one to the list."},
        {"outputs", "Select Outputs",
         "Select the types of outputs in the room and click Add Output to add each one to the list."},
        {"usezones", "Use Sound Reinforcement Zones?", "Would you like to use sound reinforcement zones?"},
        {"setzones", "Create Zones",
         "Create the zones for sound reinforcement and click Add to Zone to add microphones and amplifiers."},
        {"zonegains", "Set Zone Gains",
         "Set the gain between microphones in each zone and the amplifiers in each zone."},
        {"devices", "Select Devices", "Select the types of devices."},
        {"connect", "Connect Inputs and Outputs", "Connect the inputs and outputs to the devices."},
        {"reports", "Select Reports", "Select reports to generate for zone matrix and routing verification."},
        {"finish", "Finish", "Confirm your selections and click Finish to generate a project file."},
    };
    return rows;
}

// The questions Next asks on Select Outputs: a statement and a question, and where Yes goes.
struct MissingSignalQuestion {
    // Tells whether the design already has such a signal; the question is asked when it returns
    // false.
    bool (CProjectWizard::*Present)() const;
    const char* Statement;
    const char* Question;
    // Tab is the page Yes opens, and Category the entry then selected in that page's general list.
    // Category has to match the list text exactly, or SelectListEntry leaves the selection as it
    // was.
    std::int16_t Tab;
    const char* Category;
};

const MissingSignalQuestion kMissingSignalQuestions[] = {
    {&CProjectWizard::AtLeastOneMic, "You do not have any microphones selected.",
     "Do you want to go back and select a microphone?", FProjectWizard::TabInputs, "Microphone"},
    {&CProjectWizard::AtLeastOneAmp, "You do not have any amplifiers selected.",
     "Do you want to go back and select an amplifier?", FProjectWizard::TabOutputs,
     "Audio Amplifier Channel"},
    {&CProjectWizard::AtLeastOneCodecOrPhone, "You do not have a codec or telephone selected.",
     "Do you want to go back and select a codec or telephone?", FProjectWizard::TabInputs, "Telephone"},
};

// Selects the first entry with exactly this text. Without a match the list keeps its selection and
// nothing is reported.
void SelectListEntry(ListBox& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) != text) continue;
        list.SetListIndex(i);
        return;
    }
}

// Every tree of the dialog, of every page.
std::array<TreeView*, 9> Trees(const FProjectWizard& d) {
    // Form_Load gives these trees their image list, and Escape looks through them for an open
    // label edit. A tree left out would get no pictures from that loop, and Escape during its
    // label edit would go on to Cancel.
    return {d.tvInputs,  d.tvOutputs,   d.tvMics,       d.tvAmps,      d.tvZones,
            d.tvDevices, d.tvMapInputs, d.tvMapOutputs, d.tvMapDevices};
}

// The focus stays where it is when the button is disabled or hidden, as Finish can be while the
// design has no inputs and no outputs.
void FocusWhenOffered(CommandButton& button) {
    if (button.Enabled() && button.Visible()) button.SetFocus();
}

} // namespace

FProjectWizard::FProjectWizard() {
    SetName(kWizardClass);
    SetBorderStyle(vbFixedDialog);
    // Lets the form see keys ahead of the focused control, which Form_KeyDown needs for F1,
    // Ctrl+O, Ctrl+S and Escape.
    SetKeyPreview(true);
    Move(0, 0, kClientWidth, kClientHeight);

    BuildFrame();
    BuildIntroductionPage();
    BuildInputsPage();
    BuildOutputsPage();
    BuildUseZonesPage();
    BuildSetZonesPage();
    BuildZoneGainsPage();
    BuildDevicesPage();
    BuildConnectPage();
    BuildReportsPage();
    BuildFinishPage();
    LoadPictures();

    // Handlers are connected after all pages are built, because connecting reaches through the
    // control pointers: ConnectFrameEvents already uses SSTab1 and the buttons.
    ConnectFrameEvents();
    ConnectTemplateEvents();
    ConnectTypeListEvents();
    ConnectInputsEvents();
    ConnectSignalTreeEvents();
    ConnectUseZonesEvents();
    ConnectZonesEvents();
    ConnectZoneGainsEvents();
    ConnectDevicesEvents();
    ConnectConnectEvents();
}

FProjectWizard::~FProjectWizard() = default;

void FProjectWizard::ConnectFrameEvents() {
    Handle(Load, "Form_Load()", [this] { Form_Load(); });
    Handle(Paint, "Form_Paint()", [this] { Form_Paint(); });
    Handle(KeyDown, "Form_KeyDown()", [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    Handle(QueryUnload, "Form_QueryUnload()",
           [this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
    Handle(DragOver, "Form_DragOver()",
           [this](Control& source, double x, double y, int state) { Form_DragOver(source, x, y, state); });
    Handle(DragDrop, "Form_DragDrop()",
           [this](Control& source, double x, double y) { Form_DragDrop(source, x, y); });
    Handle(SSTab1->Click, "SSTab1_Click()", [this](int previous) { SSTab1_Click(previous); });
    Handle(SSTab1->DragOver, "SSTab1_DragOver()",
           [this](Control& source, double x, double y, int state) { SSTab1_DragOver(source, x, y, state); });
    // A drop on the tab control ends the drag in the same way as one on the bare form, so both
    // share one handler.
    Handle(SSTab1->DragDrop, "SSTab1_DragDrop()",
           [this](Control& source, double x, double y) { Form_DragDrop(source, x, y); });
    Handle(bnNext->Click, "bnNext_Click()", [this] { bnNext_Click(); });
    Handle(bnBack->Click, "bnBack_Click()", [this] { bnBack_Click(); });
    Handle(bnCancel->Click, "bnCancel_Click()", [this] { bnCancel_Click(); });
    Handle(bnHelp->Click, "bnHelp_Click()", [this] { bnHelp_Click(); });
}

// ---------------------------------------------------------------------------------------------------------
// Public operations

CProjectWizard& FProjectWizard::Wizard() {
    // The model is made on first use, so LoadConfiguration and SetApplication may come in either
    // order and still work on the same one.
    if (!mWizard) mWizard = std::make_shared<CProjectWizard>();
    return *mWizard;
}

// The result leaves the guarded work through the captured variable. It stays false when the device
// file cannot be read or reading it throws, and the user has seen a box in both cases.
bool FProjectWizard::LoadConfiguration() {
    bool result = false;
    Guarded("LoadConfiguration()", [&] {
        if (!Wizard().ReadDeviceCombos()) {
            MsgBox(std::string("Could not read the ") + kWizardName + " configuration file!\r\n\r\n" +
                       CProjectWizard::DeviceComboFilePath().string(),
                   vbCritical | vbOKOnly, "Error Reading File");
            return;
        }
        // Without the user's own signal types the wizard still works with the built-in ones.
        result = true;
        // The result is already true here, so an error raised while reading the user's signals is
        // shown by Guarded but does not make the load fail.
        ReadUserSignals();
    });
    return result;
}

void FProjectWizard::ReadUserSignals() {
    std::string message;
    const bool read = Wizard().ReadUserDefinedSignals(message);
    // The refusal told last, kept with the library's time and size: a refusal of the same file is told once.
    const std::string told = GetSetting(kApplicationTitle, kWizardName, kRefusedLibraryKey);
    // A good read gives an empty text, which equals the setting when nothing was remembered, so
    // the usual start ends at the comparison below. After a refusal the remembered text is not
    // empty, so the next good read goes on and deletes it. A changed library has another stamp,
    // and its refusal is shown again even with the same message.
    const std::string refusal =
        read ? std::string() : LibraryStamp(CUserSignalsSerializer::LibraryPath()) + "\n" + message;
    if (refusal == told) return;
    try {
        if (read)
            DeleteSetting(kApplicationTitle, kWizardName, kRefusedLibraryKey);
        else
            SaveSetting(kApplicationTitle, kWizardName, kRefusedLibraryKey, refusal);
    } catch (const vb::VBError&) {
        // Not remembered: the box comes again next time, which is better than never.
    }
    if (!read) MsgBox(message, vbOKOnly, kApplicationTitle);
}

void FProjectWizard::SetApplication(std::shared_ptr<IApplication> application) {
    // The form keeps its own reference and hands the argument on to the model; the copy must come
    // first because the next line moves from it.
    mApplication = application;
    Wizard().SetApplication(std::move(application));
}

std::shared_ptr<CProject> FProjectWizard::CreateProject() {
    // The closed dialog's deletion is scheduled, and the back end may let events run: the generation works on
    // its own references to the model and the report options.
    const std::shared_ptr<CProjectWizard> wizard = mWizard ? mWizard : std::make_shared<CProjectWizard>();
    const bool zonesReport = ZonesReportWanted, routingReport = RoutingReportWanted;
    const std::string zonesFile = ZonesReportFile, routingFile = RoutingReportFile;
    // Stays null when the generation throws. Guarded has then logged and shown the error, so the
    // caller needs to test for null but not to report again.
    std::shared_ptr<CProject> project;
    Guarded("CreateProject()",
            [&] { project = wizard->CreateProject(zonesReport, zonesFile, routingReport, routingFile); });
    return project;
}

// ---------------------------------------------------------------------------------------------------------
// The handler guard and the guarded look-ups

namespace {

// Runs the work; a failure is logged, and False comes back with its number and description.
bool RunLogged(const char* procedure, const std::function<void()>& work, int& number,
               std::string& description) {
    // A VBError brings its own number, while other standard exceptions have none and are logged as
    // errInvalidCall. Anything not derived from either passes through to the caller. Number and
    // description are written only on failure, so callers set them beforehand.
    try {
        work();
        return true;
    } catch (const vb::VBError& e) {
        number = e.Number;
        description = e.Description;
    } catch (const std::exception& e) {
        number = vb::errInvalidCall;
        description = e.what();
    }
    LogError(kWizardClass, procedure, number, description);
    return false;
}

} // namespace

// For work the user started or waits for: a failure is logged and also shown in a box, and then
// control returns normally. Work that has to report success must do so through a captured
// variable, as LoadConfiguration does.
void FProjectWizard::Guarded(const char* procedure, const std::function<void()>& work) {
    int number = 0;
    std::string description;
    if (!RunLogged(procedure, work, number, description))
        MsgBox("Error: " + std::to_string(number) + " - " + description, vbOKOnly | vbExclamation,
               kWizardName);
}

// Like Guarded but without the box: the failure reaches the log and the user sees nothing.
void FProjectWizard::Logged(const char* procedure, const std::function<void()>& work) {
    int number = 0;
    std::string description;
    RunLogged(procedure, work, number, description);
}

// The key is the code in decimal, stereo bit included: 0x40000002 is looked up as "1073741826".
std::shared_ptr<CInputSpec> FProjectWizard::FindInputType(std::int32_t sig) {
    // The catalogues are keyed by the code; a code they lack is no type to show or add.
    return Wizard().FindInputFromString(std::to_string(sig));
}

std::shared_ptr<COutputSpec> FProjectWizard::FindOutputType(std::int32_t sig) {
    return Wizard().FindOutputFromString(std::to_string(sig));
}

// ---------------------------------------------------------------------------------------------------------
// Pages and sequences

std::int16_t FProjectWizard::CurrentTab() const {
    return static_cast<std::int16_t>(SSTab1->Tab());
}

// The tab's caption serves as the page's key, so changing a caption without its PageTable row cuts
// the page off from its title and text.
std::string FProjectWizard::CurrentPageKey() const {
    return SSTab1->TabCaption(SSTab1->Tab());
}

void FProjectWizard::BuildPageCaptions() {
    // Emptied first, so that a second call does not add the same keys again.
    PageCaptions.Clear();
    for (const PageRow& row : PageTable()) {
        auto caption = std::make_shared<CWizardCaption>();
        caption->SetTitle(row.Title);
        caption->SetText(row.Text);
        PageCaptions.Add(caption, row.Key);
    }
}

void FProjectWizard::ShowCaptionOfCurrentPage() {
    const std::string key = CurrentPageKey();
    // A page without a row keeps the title and text of the page before it.
    if (!PageCaptions.Contains(key)) return;
    const auto& caption = PageCaptions.Item(key);
    lbSectionCaption->SetCaption(caption->Title());
    lbSectionText->SetCaption(caption->Text());
}

// PageSequence and PageHelpIds run in parallel and are both indexed by CurrentPageIndex, so a page
// added to one needs an entry in the other. The introduction is position 0, hence seven pages give
// a maximum of 6.
void FProjectWizard::UseStandardPageSequence() {
    PageSequence = {TabIntroduction, TabInputs, TabOutputs, TabUseZones, TabDevices, TabConnect, TabFinish};
    PageHelpIds = {1, 2, 3, 4, 6, 7, 9};
    iLedStep->SetPositionMax(6);
    iLedStep->SetSegmentSize(10);
    iLedStep->SetSegmentSpacing(3);
    UpdateStepDisplay();
}

// Both sequences begin with the same four pages, so an index from 0 to 3 means the same page after
// a switch. From 4 on it does not: Devices is 4 in the standard sequence and 6 here. A switch made
// on a later page would therefore leave CurrentPageIndex pointing at another page.
void FProjectWizard::UseZonePageSequence() {
    PageSequence = {TabIntroduction, TabInputs,  TabOutputs, TabUseZones, TabSetZones,
                    TabZoneGains,    TabDevices, TabConnect, TabReports,  TabFinish};
    PageHelpIds = {1, 2, 3, 4, 5, 8, 10, 11, 12, 13};
    iLedStep->SetPositionMax(9);
    iLedStep->SetSegmentSize(8);
    iLedStep->SetSegmentSpacing(2);
    UpdateStepDisplay();
}

std::int16_t FProjectWizard::PageCount() const {
    return static_cast<std::int16_t>(PageSequence.size());
}

void FProjectWizard::UpdateStepDisplay() {
    // Counts from the introduction as 0, so Select Outputs reads "2/6" in the standard sequence
    // and "2/9" with zones.
    lbStep->SetCaption(std::to_string(CurrentPageIndex) + "/" + std::to_string(PageCount() - 1));
    iLedStep->SetPosition(CurrentPageIndex);
}

void FProjectWizard::GoToPage(std::int16_t tab) {
    for (std::size_t i = 0; i < PageSequence.size(); ++i) {
        if (PageSequence[i] != tab) continue;
        // The index has to be set before the tab, because the page change runs SSTab1_Click, which
        // reads it for the buttons and the step display.
        CurrentPageIndex = static_cast<std::int16_t>(i);
        SSTab1->SetTab(tab);
        break;
    }
    // The tab already shown raises no page change, and a tab outside the sequence changes nothing: the
    // buttons are refreshed here for both.
    UpdateNavigationButtons();
}

// Moves without any check; bnNext_Click asks CheckNext first. On the last page it does nothing. As
// in GoToPage, the index changes before the tab does.
void FProjectWizard::NextPage() {
    if (CurrentPageIndex >= PageCount() - 1) return;
    ++CurrentPageIndex;
    SSTab1->SetTab(PageSequence[static_cast<std::size_t>(CurrentPageIndex)]);
}

// Does nothing on the first page.
void FProjectWizard::PreviousPage() {
    if (CurrentPageIndex <= 0) return;
    --CurrentPageIndex;
    SSTab1->SetTab(PageSequence[static_cast<std::size_t>(CurrentPageIndex)]);
}

// Next and Finish take turns: Finish is shown on the last page of the current sequence and Next on
// every other. Only visibility is settled here for Finish; whether it is enabled is decided when
// the Finish page is entered.
void FProjectWizard::UpdateNavigationButtons() {
    bnBack->SetEnabled(CurrentPageIndex > 0);
    const bool last = CurrentPageIndex >= PageCount() - 1;
    CommandButton* shown = last ? bnFinish : bnNext;
    CommandButton* hidden = last ? bnNext : bnFinish;
    // The outgoing button gives up its default role and tab stop before the other takes them, so
    // the two never hold them together.
    hidden->SetVisible(false);
    hidden->SetTabStop(false);
    hidden->SetDefault(false);
    shown->SetVisible(true);
    shown->SetDefault(true);
    shown->SetTabStop(true);
    FocusWhenOffered(*shown);
}

void FProjectWizard::LimitTreeLabelEdit(TreeView& tree, int maxLength) {
    // The editor exists only while a label is being edited. Called at any other time, this does
    // nothing, so the limit has to be set anew for each edit.
    if (TreeLabelEditor* editor = tree.LabelEditor()) editor->SetMaxLength(maxLength);
}

void FProjectWizard::ShowNoDragIcon() {
    // Finds the tree a connect drag started from by its flag. During a drag of microphones,
    // amplifiers or zones none of the three flags applies, and no icon is changed.
    TreeView* source = InputDragging     ? tvMapInputs
                       : OutputDragging  ? tvMapOutputs
                       : ChannelDragging ? tvMapDevices
                                         : nullptr;
    if (source) source->SetDragIcon(IconList->Picture("NoDrag"));
}

// ---------------------------------------------------------------------------------------------------------
// Loading and painting

void FProjectWizard::Form_Load() {
    // Each marker is a single control character, distinct from the others. The count constructor
    // is needed for this first one: a string made from the literal "\0" would be empty instead of
    // holding one zero character.
    InputGroupMarker = std::string(1, '\0');
    OutputGroupMarker = std::string(1, '\1');
    InputItemMarker = std::string(1, '\2');
    OutputItemMarker = std::string(1, '\3');
    DeviceGroupMarker = std::string(1, '\4');
    DeviceMarker = std::string(1, '\5');
    ZoneMarker = std::string(1, '\6');

    // Stands as the answer until other code replaces it, so a dialog closed early reports a
    // cancel.
    mReturnCode = "Cancel";
    LoadingTemplate = false;
    // Must come before the first page display below. With an empty sequence the last index would
    // be -1, index 0 would count as the last page, and Finish would appear in place of Next.
    UseStandardPageSequence();

    SetCaption(kWizardName);
    bnOpen->SetToolTipText(std::string("Open ") + kWizardName + " Template");
    bnSave->SetToolTipText(std::string("Save ") + kWizardName + " Template");
    bnHelp->SetToolTipText(std::string("Help with ") + kWizardName);
    lbIntro1->SetCaption(std::string(kWizardName) +
                         " will help you create a MixWeaver project based on the kinds of audio inputs and "
                         "outputs required by your room specification.");

    BuildPageCaptions();
    ShowCaptionOfCurrentPage();

    FillInputTypeLists();
    FillOutputTypeLists();
    FillDeviceTypeList();
    if (cbSearchCriteria->ListCount() > 0) cbSearchCriteria->SetListIndex(0);

    for (TreeView* tree : Trees(*this))
        tree->SetImageList(TinyIcons);

    // Off until a drag needs it; once enabled it fires every 200 milliseconds.
    ScrollTimer->SetEnabled(false);
    ScrollTimer->SetInterval(200);

    ResetZoneGainGrid();

    // The wishes are copied out of the check boxes into fields, and CreateProject reads those
    // fields instead of the controls.
    ZonesReportWanted = cbCreateZonesReport->Value() == 1;
    RoutingReportWanted = cbCreateRoutingReport->Value() == 1;
    SetDefaultReportFiles();

    // The introduction shows the welcome in the title area instead of a page title and step.
    SSTab1_Click(TabIntroduction);

    // The page is not changed here but by Form_Paint, through the flag set below. Clearing the
    // name afterwards keeps the same template from being loaded a second time.
    if (!mTemplateName.empty()) {
        LoadTemplate(mTemplateName);
        // Also after a failed load: the user then sees where the design begins.
        OpenInputsOnPaint = true;
        mTemplateName.clear();
    }
}

void FProjectWizard::Form_Paint() {
    const bool openInputs = OpenInputsOnPaint;
    // Cleared before the page change, because changing the page can cause another paint, which
    // would otherwise open the inputs page again.
    OpenInputsOnPaint = false;
    if (openInputs) GoToPage(TabInputs);
}

// ---------------------------------------------------------------------------------------------------------
// Page change

void FProjectWizard::SSTab1_Click(int) {
    // Every page change ends up here, whether it came from Next, Back or GoToPage, and these have
    // already set CurrentPageIndex. The argument, the previous tab, is not used; the page is read
    // from the control. The shared frame is brought up to date first, then the page does its own
    // entry work.
    UpdateNavigationButtons();
    const std::int16_t tab = CurrentTab();

    if (tab == TabFinish) {
        // One input or one output is enough to finish; a design with devices alone is not.
        bnFinish->SetEnabled(Wizard().UserInputList.Count() > 0 || Wizard().UserOutputList.Count() > 0);
        ShowDesignSummary();
    }

    const bool introduction = tab == TabIntroduction;
    imQuorvixLogo->SetVisible(introduction);
    for (int i = 0; i < 3; ++i)
        lbMainTitle(i).SetVisible(introduction);
    lbSectionCaption->SetVisible(!introduction);
    lbSectionText->SetVisible(!introduction);
    if (!introduction) UpdateStepDisplay();
    lbStepCaption->SetVisible(!introduction);
    lbStep->SetVisible(!introduction);
    iLedStep->SetVisible(!introduction);

    CProjectWizard& wizard = Wizard();
    switch (tab) {
    case TabDevices:
        // Devices, Use Zones and Set Zones each record the zone answer on entry, so Set Zones can
        // tell whether it has changed since.
        LastZoneChoice = obUseZones->Value();
        if (obSelectDevices(0).Value()) {
            ShowAutomaticDeviceSelection();
            const bool modified = wizard.HaveModifiedInputsOrOutputs();
            // The devices are chosen again when the inputs or outputs were modified, or whenever
            // the mapping is automatic. With manual mapping and an unmodified design the chosen
            // devices stay as they are.
            if ((wizard.UserInputList.Count() > 0 && modified) ||
                (wizard.UserOutputList.Count() > 0 && modified) || obMapping(0).Value()) {
                SelectDevicesAutomatically();
                RefreshDeviceTree();
            }
        } else if (obSelectDevices(1).Value()) {
            ShowManualDeviceSelection();
            RefreshFreeChannels();
        }
        break;
    case TabUseZones:
        LastZoneChoice = obUseZones->Value();
        break;
    case TabSetZones: {
        // The comparison must come before the next line overwrites the old answer. If Use Zones
        // was entered with No and left with Yes, this is true and automatic zones are made; coming
        // back from Zone Gains with the same answer gives false.
        const bool changed = LastZoneChoice != obUseZones->Value();
        LastZoneChoice = obUseZones->Value();
        bool selected = false;
        bool ok = true;
        std::string message;
        // Automatic zones are made when there are none yet, when the signals were modified, or
        // when the zone answer changed. Otherwise the existing zones are kept, along with whatever
        // the user did to them. Manual definition never gets here.
        if (obDefineZones(0).Value() &&
            ((wizard.UserZoneList.Count() > 0 && wizard.HaveModifiedInputsOrOutputs()) ||
             wizard.UserZoneList.Count() == 0 || changed)) {
            selected = true;
            ok = wizard.AutoSelectZones(message);
        }
        RefreshZoneTree();
        RefreshAmpTree();
        RefreshMicTree();
        UpdateZoneButtons();
        // Shown after the trees are refreshed, so the page behind the box already displays what
        // the selection left.
        if (selected && !ok) MsgBox(message, vbOKOnly, "Zone Creation Error");
        break;
    }
    case TabZoneGains:
        RefreshZoneGainPage();
        break;
    case TabConnect:
        // Zones allow automatic mapping only: the choice is forced first and then both options are
        // locked. Without zones they are unlocked again, but the forced choice stays until the
        // user changes it.
        if (obUseZones->Value()) {
            obMapping(0).SetValue(true);
            obMapping(0).SetEnabled(false);
            obMapping(1).SetEnabled(false);
            lbNoManualMapping->SetVisible(true);
        } else {
            obMapping(0).SetEnabled(true);
            obMapping(1).SetEnabled(true);
            lbNoManualMapping->SetVisible(false);
        }
        // Automatic connection runs again on each entry to this page, so it follows changes made
        // to signals or devices on earlier pages. The manual branch only redraws the trees and
        // buttons.
        if (obMapping(0).Value()) {
            ShowAutomaticConnection();
            ConnectAutomatically();
        } else if (obMapping(1).Value()) {
            ShowManualConnection();
            RefreshInputSignalTree();
            RefreshOutputSignalTree();
            RefreshConnectDeviceTree();
            UpdateMapButtons();
        }
        break;
    default:
        break;
    }

    ShowCaptionOfCurrentPage();
}

// ---------------------------------------------------------------------------------------------------------
// Navigation

bool FProjectWizard::CheckNext() {
    // False keeps the user from moving on, and by then the reason has been shown or the user has
    // chosen to stay or go back. Pages without a branch of their own pass.
    CProjectWizard& wizard = Wizard();
    const std::int16_t tab = CurrentTab();
    if (tab == TabOutputs) {
        if (wizard.UserInputList.Count() == 0 && wizard.UserOutputList.Count() == 0) {
            MsgBox("You must select at least one input or output.", vbOKOnly, kWizardName);
            return false;
        }
        for (const MissingSignalQuestion& q : kMissingSignalQuestions) {
            // The questions come in table order, and No goes on to the next one. A design with a
            // microphone but no amplifier and no codec or telephone gets two questions. No answer
            // is remembered, so the next click on Next asks again.
            if ((wizard.*q.Present)()) continue;
            if (MsgBox(std::string(q.Statement) + "\r\n\r\n" + q.Question, vbYesNo, kWizardName) != vbYes)
                continue;
            // The jump must be followed by false; otherwise bnNext_Click would step on from the
            // page just opened.
            GoToPage(q.Tab);
            SelectListEntry(q.Tab == TabInputs ? *lbInputsGeneral : *lbOutputsGeneral, q.Category);
            return false;
        }
    } else if (tab == TabSetZones) {
        if (wizard.UserZoneList.Count() == 0) {
            MsgBox("You must create at least one zone.", vbOKOnly, kWizardName);
            return false;
        }
        if (!wizard.AtLeastOneMicZoneAndOneAmpZone()) {
            MsgBox("You must add at least one microphone and one amplifier to a zone.", vbOKOnly,
                   kWizardName);
            return false;
        }
        // A template can hold more zones than the gain matrix and the zone mapper take.
        wizard.UpdateZoneCounts();
        // The counts are brought up to date just before this. Zero free zones means the limit is
        // exactly reached and passes; only a negative number, more zones than the limit, stops
        // here. If both are negative, the microphone message is the one shown.
        if (wizard.FreeMicZones() < 0 || wizard.FreeAmpZones() < 0) {
            MsgBox(wizard.FreeMicZones() < 0 ? kNoMoreMicZones : kNoMoreAmpZones, vbOKOnly, kWizardName);
            return false;
        }
    } else if (tab == TabDevices) {
        if (wizard.UserDeviceList.Count() == 0) {
            MsgBox("You must select at least one device.", vbOKOnly, kWizardName);
            return false;
        }
        // The model shows its own messages for the IDs it refuses.
        if (obSelectDevices(1).Value() && !wizard.ValidateHalvinAddresses()) return false;
    }
    const bool unmapped = wizard.UnmappedSignalsExist();
    // The box opens only on the Connect page with something unconnected, and only No holds the
    // user there.
    if (tab == TabConnect && unmapped &&
        MsgBox("Not all inputs or outputs are connected to a device.  Are you sure you want to continue?",
               vbYesNo, kWizardName) == vbNo)
        return false;
    return true;
}

void FProjectWizard::bnNext_Click() {
    if (CheckNext()) NextPage();
}

// Going back needs no check, so an incomplete page can be left in this direction.
void FProjectWizard::bnBack_Click() {
    PreviousPage();
}

bool FProjectWizard::MayCloseWithoutProject() {
    CProjectWizard& wizard = Wizard();
    // With no inputs, outputs or devices there is nothing to lose, and the dialog closes without
    // asking.
    if (wizard.UserInputList.Count() == 0 && wizard.UserOutputList.Count() == 0 &&
        wizard.UserDeviceList.Count() == 0)
        return true;
    if (MsgBox("No project has been created.  Are you sure you want to exit?", vbYesNo,
               std::string("Exit ") + kWizardName) == vbYes)
        return true;
    // After No the focus goes back to whichever of Next and Finish is on offer, since the click on
    // Cancel or the close box took the user away from it.
    if (bnNext->Enabled() && bnNext->Visible())
        bnNext->SetFocus();
    else
        FocusWhenOffered(*bnFinish);
    return false;
}

void FProjectWizard::bnCancel_Click() {
    if (MayCloseWithoutProject()) platform::Unload(*this);
}

void FProjectWizard::Form_QueryUnload(bool& cancel, int unloadMode) {
    // Code closes only after its own question (Cancel, Finish); the close box asks Cancel's.
    if (unloadMode == vbFormControlMenu && !MayCloseWithoutProject()) cancel = true;
}

void FProjectWizard::bnHelp_Click() {
    UpdateNavigationButtons();
    // The help page follows the active sequence: Devices opens 6 in the standard one and 10 with
    // zones. The checked access throws if the two lists ever differ in length and the index falls
    // outside.
    ShowWizardHelp("context", PageHelpIds.at(static_cast<std::size_t>(CurrentPageIndex)));
}

void FProjectWizard::Form_KeyDown(int& keyCode, int shift) {
    // Setting the key code to 0 uses the key up, so the focused control does not act on it as
    // well. The Ctrl test looks at one bit, so Ctrl+Shift+S saves too.
    if (keyCode == vbKeyF1) {
        keyCode = 0;
        bnHelp_Click();
    } else if (keyCode == 'O' && (shift & vbCtrlMask)) {
        keyCode = 0;
        bnOpen_Click();
    } else if (keyCode == 'S' && (shift & vbCtrlMask)) {
        keyCode = 0;
        bnSave_Click();
    } else if (keyCode == vbKeyEscape) {
        // Escape in a label edit drops the edit, nothing more.
        for (TreeView* tree : Trees(*this))
            if (tree->LabelEditor()) return;
        keyCode = 0;
        bnCancel_Click();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Drags outside every tree

void FProjectWizard::Form_DragOver(Control&, double, double, int) {
    ShowNoDragIcon();
}

void FProjectWizard::SSTab1_DragOver(Control& source, double, double, int) {
    ShowNoDragIcon();
    // Outside its tree a drag from the device map must not go on scrolling it, so the timer stops
    // as soon as the pointer is over the tab control. Both sides are compared as Control pointers
    // to test for the same object.
    if (&source == static_cast<Control*>(tvMapDevices)) ScrollTimer->SetEnabled(false);
}

void FProjectWizard::Form_DragDrop(Control&, double, double) {
    // Nothing takes a drop here; the drag is over all the same, and its state must not outlive it.
    EndConnectDrag();
    // Covers the zone page's three drags, which EndConnectDrag is not relied on to reset. A flag
    // left set would make the next drag look like a continuation of this one.
    MicDragging = AmpDragging = ZoneDragging = false;
    for (TreeView* tree : {tvMics, tvAmps, tvZones})
        tree->SetDropHighlight(nullptr);
    // The remembered target nodes are dropped with the highlight, so nothing points at a node that
    // a later tree refresh removes.
    MicDropNode = AmpDropNode = ZoneDropNode = nullptr;
}
