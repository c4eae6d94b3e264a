// Every control of the dialog, made and placed once. Each page has one table of positions in twips, relative
// to its tab's container (the frame's relative to the dialog); the captions are those the pages show at
// first. Controls that only one mode of a page shows are all placed: they stand where the other mode's
// controls are hidden.

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "controls/KIRVButton.h"
#include "controls/KIRVGrid.h"
#include "controls/KIRVVolume.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/system/Folders.h"
#include "platform/system/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/UserControl.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

namespace {

// The step bar's segments: pure green, as lime is.
constexpr OleColor kLime = 0x00FF00;

// Rows are written as bare lists, so the field order here is the order of the numbers in the
// tables below: left, top, width, height. Name is the lookup key and points at a string literal,
// which lives as long as the program, so a row can be copied or referenced freely.
struct Placement {
    const char* Name;
    double Left, Top, Width, Height;
};

// The search is linear and the first match wins, so a name that stood twice in a table would use
// its upper row. The reference returned points into the static table and stays valid. N is deduced
// from the array, which is why the tables must be passed as arrays and not as pointers.
template <std::size_t N> const Placement& Row(const Placement (&table)[N], const char* name) {
    for (const Placement& row : table)
        if (std::strcmp(row.Name, name) == 0) return row;
    // A control without a row is a mistake in this file, found by the first test that builds the dialog.
    throw std::logic_error(std::string("no placement for ") + name);
}

// Makes a control in parent at its row of the table. An element of a control array ("name(i)") is named by
// the array when it is added to it.
template <typename T, std::size_t N, typename... Args>
T* Put(QWidget* parent, const Placement (&table)[N], const char* name, Args&&... args) {
    // The row is looked up before the control is made, so a misspelt name throws while nothing has
    // been added to the parent yet.
    const Placement& row = Row(table, name);
    // Extra arguments go to the control's constructor after the parent, as the combo box style on
    // the devices page does. Nothing in this file deletes the control; the raw pointer is handed
    // to the caller, which keeps it in a member or a control array.
    auto* control = new T(parent, std::forward<Args>(args)...);
    // A custom control placed anew takes its defaults, as on the device pages.
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    // The parenthesis is the mark of an array element: "lbStep" is set as the control's name,
    // while "lbMainTitle(0)" serves for the table lookup and goes no further. A single control
    // must therefore never have a parenthesis in its table name, or it would stay unnamed.
    if (!std::strchr(name, '(')) control->SetName(name);
    // The move comes after the defaults of a custom control have been set, so the position and
    // size of the row are the last ones applied.
    control->Move(row.Left, row.Top, row.Width, row.Height);
    return control;
}

// A control with a caption: a label, button, frame or option.
template <typename T, std::size_t N>
T* PutCaptioned(QWidget* parent, const Placement (&table)[N], const char* name, const std::string& caption) {
    // No constructor arguments can be passed on this way. A control that needs one, such as the
    // dropdown list on the devices page or the summary box on the finish page, is made with Put
    // directly.
    auto* control = Put<T>(parent, table, name);
    control->SetCaption(caption);
    return control;
}

// A count box: a text box with its up-down control.
template <std::size_t N>
void PutCountBox(QWidget* parent, const Placement (&table)[N], const char* boxName, const char* upDownName,
                 TextBox*& box, UpDown*& upDown, int minimum, int maximum, int value, int maxLength) {
    // The box and the up-down are returned through the two reference parameters, normally the
    // dialog's members. The caller must keep minimum <= value <= maximum and give maxLength enough
    // characters for the maximum: 2 for 96, 1 for 8 or 7. Nothing here checks either.
    box = Put<TextBox>(parent, table, boxName);
    box->SetMaxLength(maxLength);
    upDown = Put<UpDown>(parent, table, upDownName);
    // The limits go in before the value, so that the starting value is set against its own range
    // and not against whatever range a new up-down has.
    upDown->SetMin(minimum);
    upDown->SetMax(maximum);
    upDown->SetIncrement(1);
    upDown->SetValue(value);
    upDown->SetBuddy(box);
    // The text is written here from the same value the up-down was given, so both start on one
    // number without counting on the buddy link to copy it.
    box->SetText(std::to_string(value));
}

// One row a control, so that a control's place reads at a glance.
// clang-format off
// --- The frame (dialog coordinates) ---
const Placement kFrame[] = {
    {"pbCaptionBar", 0, 0, 11400, 1140},
    {"SSTab1", 0, 1155, 11400, 6480},
    {"bnOpen", 240, 7770, 1080, 375},
    {"bnSave", 1440, 7770, 1080, 375},
    {"bnHelp", 2640, 7770, 1080, 375},
    {"bnBack", 6120, 7770, 1200, 375},
    {"bnNext", 7440, 7770, 1200, 375},
    {"bnFinish", 7440, 7770, 1200, 375},
    {"bnCancel", 9960, 7770, 1200, 375},
};
// The title area (pbCaptionBar): the logo and the welcome title on the introduction, the page's title,
// subtitle and step on every other page, in the same place.
const Placement kCaptionBar[] = {
    {"imQuorvixLogo", 240, 120, 900, 900},
    {"lbMainTitle(0)", 1320, 105, 4800, 255},
    {"lbMainTitle(1)", 1320, 360, 4800, 465},
    {"lbMainTitle(2)", 1320, 825, 4800, 255},
    {"lbSectionCaption", 240, 120, 7920, 345},
    {"lbSectionText", 480, 495, 7680, 540},
    {"lbStepCaption", 8520, 180, 600, 255},
    {"lbStep", 9120, 180, 840, 255},
    {"iLedStep", 8520, 510, 2640, 300},
};
// Equal to the height of pbCaptionBar, so the line runs directly below the white title area.
// SSTab1 starts at 1155, which leaves 15 twips for it, one pixel at 96 dpi. If the bar's height
// changes, this value and the top of SSTab1 have to move with it.
constexpr double kCaptionLineTop = 1140;

// The left edge of 1320 is also that of the three lbMainTitle lines in the title area, so the
// welcome text continues their indent.
const Placement kIntroduction[] = {
    {"lbIntro1", 1320, 600, 8760, 900},
    {"lbIntro2", 1320, 1800, 8760, 255},
};

// Select Inputs and Select Outputs share one table; the names are those of the inputs page. The tree takes
// the width its longest group captions need ("External Audio Amplifier Channel, Stereo (16)").
const Placement kSignals[] = {
    {"lbInputsCaption", 240, 120, 2520, 255},
    {"lbInputsGeneral", 240, 420, 2520, 2760},
    {"lbInputsSpecific", 2880, 420, 3000, 2760},
    {"fmInputDescription", 240, 3300, 5640, 1080},
    {"frmInputDetails", 240, 4440, 5640, 1080},
    {"lbInputLabelCaption", 240, 5745, 600, 255},
    {"txInputLabel", 840, 5700, 1800, 315},
    {"lbNumInputsCaption", 2760, 5745, 840, 255},
    {"txNumInputs", 3600, 5700, 480, 315},
    {"udNumInputs", 4080, 5700, 255, 315},
    {"bnAddInput", 4440, 5670, 1440, 375},
    {"lbSelectedInputsCaption", 6000, 120, 5160, 255},
    {"tvInputs", 6000, 420, 5160, 5100},
    {"bnDeleteInput", 6000, 5670, 1320, 375},
    {"bnRenameInput", 7440, 5670, 1320, 375},
};
// Inside the description frame and the details frame.
const Placement kDescriptionFrame[] = {
    {"lbInputDescription", 120, 270, 5400, 720},
};
// The lower two labels share the width of the upper one: the second starts at 2880 and ends at
// 2880 + 2640 = 5520, which is also where the full-width label ends, at 120 + 5400.
const Placement kDetailsFrame[] = {
    {"lbInputDetails", 120, 270, 5400, 255},
    {"lbInputMonoStereo", 120, 600, 2640, 255},
    {"lbInputUserDefined", 2880, 600, 2640, 255},
};

// Both illustrations have the same rectangle on purpose. One is shown at a time, so switching
// between them is a matter of visibility and moves nothing.
const Placement kUseZones[] = {
    {"obDoNotUseZones", 600, 600, 4800, 315},
    {"obUseZones", 600, 1080, 4800, 315},
    {"lbUseZonesHelp", 600, 1680, 4800, 720},
    {"ZonesReadMore", 600, 2520, 1800, 255},
    {"imgSoundReinforcement(0)", 6000, 600, 4800, 3600},
    {"imgSoundReinforcement(1)", 6000, 600, 4800, 3600},
};

// ZoneLayout spans 840 to 6000 from top to bottom, exactly the stretch from Label8 down to the end
// of tvAmps (3750 + 2250), and it also lies under most of the button column. Those controls and
// the picture must therefore not be visible together. The right-hand column from 6000 on is clear
// of it.
const Placement kSetZones[] = {
    {"obDefineZones(0)", 240, 120, 5610, 315},
    {"obDefineZones(1)", 240, 450, 5610, 315},
    {"lbZonesHelp", 5880, 120, 5280, 690},
    {"ZoneLayout", 240, 840, 5520, 5160},
    {"Label8", 240, 840, 3360, 255},
    {"tvMics", 240, 1110, 3360, 2250},
    {"Label13", 240, 3480, 3360, 255},
    {"tvAmps", 240, 3750, 3360, 2250},
    {"bnAddToZone", 3690, 1500, 2220, 375},
    {"bnRemoveFromZone", 3690, 1995, 2220, 375},
    {"bnRemoveAllMics", 3690, 2700, 2220, 375},
    {"bnRemoveAllAmps", 3690, 3195, 2220, 375},
    {"Label16", 6000, 840, 5160, 255},
    {"tvZones", 6000, 1110, 5160, 4170},
    {"bnAddZone", 6000, 5400, 1680, 375},
    {"bnDeleteZone", 7740, 5400, 1680, 375},
    {"bnRenameZone", 9480, 5400, 1680, 375},
    {"Label21", 6000, 5880, 2760, 255},
    {"lbFreeMicZones", 8760, 5880, 600, 255},
    {"Label25", 6000, 6165, 2760, 255},
    {"lbFreeAmpZones", 8760, 6165, 600, 255},
};

// Set Zone Gains at its design size for 16 zones: the grid at the Part's fixed place, the row captions
// 30 twips over each other and 15 into the grid's left edge, the column captions 15 over each other and
// over the grid's top edge. The page moves them when it is entered.
constexpr int kZoneRows = 16;
// The grid is 16 x 300 = 4800 wide and 16 x 255 = 4080 high, so it ends at 2235 + 4080 = 6315,
// just inside the 6480 of SSTab1. A taller cell or a further row would run out of the tab.
constexpr double kGridLeft = 3570, kGridTop = 2235, kGridCellWidth = 300, kGridCellHeight = 255;
// With the overlap added the caption is 285 high. BuildZoneGainsPage takes the 30 off again for
// the step between rows, which brings it back to the cell height of 255 and keeps each caption
// beside its row.
constexpr double kRowCaptionWidth = 1710, kRowCaptionHeight = kGridCellHeight + 30;
// The same scheme sideways: 315 wide, stepped by 300, so each caption stays over its column.
constexpr double kColumnCaptionWidth = kGridCellWidth + 15, kColumnCaptionHeight = 1215;
// The places are derived from the grid, so they follow when its origin changes. ZoneGainFrame
// comes to 3570 - 1710 + 15 - 390 - 1440 = 45, which leaves 390 between its right edge and the row
// captions at 1875. ZoneAmpsCaption comes to 2235 - 1215 - 20 - 255 = 745 and ends at 1000, 35
// above the column captions. The frame's height of 4080 is written out and must be kept equal to
// 16 rows of 255 by hand.
const Placement kZoneGains[] = {
    {"lbZoneGainHelp", 120, 120, 3300, 1800},
    {"ZoneMicsCaption", kGridLeft - kRowCaptionWidth + 15, kGridTop - 255, kRowCaptionWidth - 15, 255},
    {"ZoneAmpsCaption", kGridLeft, kGridTop - kColumnCaptionHeight - 20 - 255, 2400, 255},
    {"ZoneGainGrid", kGridLeft, kGridTop, kGridCellWidth * kZoneRows, kGridCellHeight * kZoneRows},
    {"ZoneGainFrame", kGridLeft - kRowCaptionWidth + 15 - 390 - 1440, kGridTop, 1440, 4080},
};
// Relative to ZoneGainFrame, which is 1440 wide and 4080 high. Label20 stands to the right of the
// slider at about half its height: the slider's middle is 1500 + 960 = 2460, and the label covers
// 2340 to 2595.
const Placement kZoneGainFrame[] = {
    {"ZoneGainLabel1", 90, 240, 1260, 450},
    {"ZoneGainLabel2", 90, 690, 1260, 255},
    {"ZoneGainLabel3", 90, 945, 1260, 450},
    {"ZoneGainSlider", 180, 1500, 720, 1920},
    {"Label20", 930, 2340, 420, 255},
    {"bnZoneMute", 180, 3540, 1080, 375},
};

// The device list and the description frame end on one line, 1590 + 1560 = 1530 + 1620 = 3150. The
// four rows of unused connections below are 300 apart. The right-hand column starts at 6960, which
// leaves room for the search criteria box to be widened when it is built.
const Placement kDevices[] = {
    {"obSelectDevices(0)", 240, 120, 3840, 315},
    {"obSelectDevices(1)", 240, 885, 3840, 315},
    {"lbSearchCriteriaCaption", 600, 525, 1500, 255},
    {"cbSearchCriteria", 2160, 480, 1920, 315},
    {"Label15", 240, 1320, 2400, 255},
    {"lbDeviceSelect", 240, 1590, 2400, 1560},
    {"fmDeviceDescription", 2880, 1530, 3840, 1620},
    {"Label14", 240, 3345, 840, 255},
    {"txNumDevices", 1080, 3300, 480, 315},
    {"udNumDevices", 1560, 3300, 255, 315},
    {"bnAddDevice", 2880, 3270, 1680, 375},
    {"Label1", 240, 3960, 2400, 255},
    {"lbFreeMicInputs", 2700, 3960, 2160, 255},
    {"Label3", 240, 4260, 2400, 255},
    {"lbFreeLineInputs", 2700, 4260, 2160, 255},
    {"Label4", 240, 4560, 2400, 255},
    {"lbFreeLineOutputs", 2700, 4560, 2160, 255},
    {"Label7", 240, 4860, 2400, 255},
    {"lbFreePhoneInputs", 2700, 4860, 2160, 255},
    {"Label24", 6960, 120, 4200, 255},
    {"tvDevices", 6960, 390, 4200, 5100},
    {"bnDeleteDevice", 6960, 5610, 1680, 375},
    {"Label26", 8880, 5655, 960, 255},
    {"txDeviceID", 9840, 5640, 480, 315},
    {"udDeviceID", 10320, 5640, 255, 315},
};
// Relative to fmDeviceDescription, not to the page. The second label ends at 1530 and has to stay
// within the frame's height of 1620.
const Placement kDeviceDescriptionFrame[] = {
    {"lbDeviceDescription", 120, 270, 3600, 720},
    {"lbDeviceDescriptionDetail", 120, 1020, 3600, 510},
};

// The two trees on the left and the one on the right end together at 5790 (3630 + 2160 and 1110 +
// 4680), above the help text at 5940. Changing the height of one means changing the others to keep
// that edge.
const Placement kConnect[] = {
    {"obMapping(0)", 240, 120, 5400, 315},
    {"obMapping(1)", 240, 450, 5400, 315},
    {"lbNoManualMapping", 5880, 120, 5280, 480},
    {"Label17", 240, 840, 3600, 255},
    {"tvMapInputs", 240, 1110, 3600, 2160},
    {"Label18", 240, 3360, 3600, 255},
    {"tvMapOutputs", 240, 3630, 3600, 2160},
    {"bnAddMap", 4020, 2100, 1680, 375},
    {"bnRemoveMap", 4020, 2595, 1680, 375},
    {"bnRemoveAllMaps", 4020, 3300, 1680, 375},
    {"Label19", 5880, 840, 5280, 255},
    {"tvMapDevices", 5880, 1110, 5280, 4680},
    {"lbMappingHelp", 240, 5940, 10920, 450},
};

// Two equal blocks, the second 1080 lower than the first. The Browse buttons are 60 higher than
// the file boxes and start 30 above them, so that both are centred on the same line.
const Placement kReports[] = {
    {"cbCreateZonesReport", 240, 360, 4800, 315},
    {"tbZonesReportFile", 600, 720, 8400, 315},
    {"bnBrowseZonesReport", 9120, 690, 1200, 375},
    {"cbCreateRoutingReport", 240, 1440, 4800, 315},
    {"tbRoutingReportFile", 600, 1800, 8400, 315},
    {"bnBrowseRoutingReport", 9120, 1770, 1200, 375},
};

// The button is set flush with the right edge of the summary box: 9240 + 1920 = 240 + 10920 =
// 11160.
const Placement kFinish[] = {
    {"lbFinalOutputCaption", 240, 120, 3000, 255},
    {"tbFinalOutput", 240, 420, 10920, 5460},
    {"bnSaveSummary", 9240, 6000, 1920, 375},
};

// clang-format on

const char* const kTinyIconKeys[] = {"In", "Out", "Zone", "Device", "Folder", "FolderOpen"};

} // namespace

// Turns a zero-based index into the key under which LoadPictures files the small icon. Both use
// kTinyIconKeys, so they cannot drift apart, but callers depend on the order of that array:
// inserting a key in the middle shifts the later indexes.
std::string FProjectWizard::TinyIconKey(int index) {
    // An index outside the array gives an empty key and no error: 5 returns "FolderOpen", while 6
    // and -1 return an empty string. The size is cast to int so that a negative index is compared
    // as a signed number.
    if (index < 0 || index >= static_cast<int>(std::size(kTinyIconKeys))) return {};
    return kTinyIconKeys[index];
}

// Must run before the page builders, since each of them takes its parent from SSTab1. LoadPictures
// in turn needs the two image lists and the logo box made here, as well as the pictures made by
// BuildUseZonesPage and BuildSetZonesPage.
void FProjectWizard::BuildFrame() {
    pbCaptionBar = Put<PictureBox>(this, kFrame, "pbCaptionBar");
    pbCaptionBar->SetBackColor(vbWhite);
    pbCaptionBar->SetBorderStyle(vbBSNone);
    // The controls that follow are children of the bar, so the positions in kCaptionBar count from
    // its corner and the controls move and hide with it.
    QWidget* bar = pbCaptionBar;
    imQuorvixLogo = Put<PictureBox>(bar, kCaptionBar, "imQuorvixLogo");
    imQuorvixLogo->SetBorderStyle(vbBSNone);
    const char* const titles[] = {"Welcome To", kWizardName, "Version 3.0"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "lbMainTitle(" + std::to_string(i) + ")";
        // The composed name is used to find the row; the array index i is what ties the element to
        // its caption. titles and the lbMainTitle rows in the table must therefore both have an
        // entry for 0, 1 and 2.
        Label& title = lbMainTitle.Add(i, PutCaptioned<Label>(bar, kCaptionBar, name.c_str(), titles[i]));
        if (i == 1) platform::UseBoldAt(title, 16);
    }
    lbSectionCaption = PutCaptioned<Label>(bar, kCaptionBar, "lbSectionCaption", "");
    platform::UseBoldAt(*lbSectionCaption, 11);
    lbSectionText = PutCaptioned<Label>(bar, kCaptionBar, "lbSectionText", "");
    lbStepCaption = PutCaptioned<Label>(bar, kCaptionBar, "lbStepCaption", "Step:");
    lbStep = PutCaptioned<Label>(bar, kCaptionBar, "lbStep", "0/00");
    // One section is used, yet all three section colours are set alike, so the bar has a single
    // colour along its whole length. The background is the white of pbCaptionBar and the border is
    // off, so the unlit part blends into it. Just the lower end of the range is fixed here.
    iLedStep = Put<iLedBarX>(bar, kCaptionBar, "iLedStep");
    iLedStep->SetSegmentStyle(iLedBarX::isTriangle);
    iLedStep->SetDirection(iLedBarX::idRight);
    iLedStep->SetSectionCount(1);
    iLedStep->SetSectionColor1(kLime);
    iLedStep->SetSectionColor2(kLime);
    iLedStep->SetSectionColor3(kLime);
    iLedStep->SetBackGroundColor(vbWhite);
    iLedStep->SetShowBorder(false);
    iLedStep->SetPositionMin(0);

    // Not made with Put, because a line is placed by its two end points and not by a position and
    // size. Both ends have the same height, so it is horizontal across the client width.
    lnCaptionBar = new Line(this);
    lnCaptionBar->setObjectName("lnCaptionBar");
    lnCaptionBar->Place(0, kCaptionLineTop, kClientWidth, kCaptionLineTop);

    SSTab1 = Put<SSTab>(this, kFrame, "SSTab1");
    // The number of tabs has to be set before the captions below and before the page builders ask
    // for a container by tab index.
    SSTab1->SetTabs(TabCount);
    // The captions are assigned by position, so this list must keep the order of the tab constants
    // and hold one entry for each of the TabCount tabs. With the tab strip hidden further down,
    // they serve as names for the pages and are not shown.
    const char* const keys[] = {"introduction", "inputs",  "outputs", "usezones", "setzones",
                                "zonegains",    "devices", "connect", "reports",  "finish"};
    for (int tab = 0; tab < TabCount; ++tab)
        SSTab1->SetTabCaption(tab, keys[tab]);
    // The tabs are never clicked: pages change only through the navigation.
    SSTab1->SetShowTabs(false);

    bnOpen = PutCaptioned<CommandButton>(this, kFrame, "bnOpen", "Open...");
    bnSave = PutCaptioned<CommandButton>(this, kFrame, "bnSave", "Save...");
    bnHelp = PutCaptioned<CommandButton>(this, kFrame, "bnHelp", "Help");
    bnBack = PutCaptioned<CommandButton>(this, kFrame, "bnBack", "< Back");
    bnNext = PutCaptioned<CommandButton>(this, kFrame, "bnNext", "Next >");
    bnFinish = PutCaptioned<CommandButton>(this, kFrame, "bnFinish", "Finish");
    bnCancel = PutCaptioned<CommandButton>(this, kFrame, "bnCancel", "Cancel");
    // The starting state of the navigation: no page lies before the first one, so Back is off.
    bnBack->SetEnabled(false);
    // Finish has the same rectangle as Next in kFrame. The two must change visibility together, or
    // one would cover the other.
    bnFinish->SetVisible(false);
    // The default button answers the Enter key. A control that wants Enter for itself has to claim
    // it, as the zone captions on the gains page do.
    bnNext->SetDefault(true);

    // Both lists are left empty here and filled in LoadPictures. The size of IconList is set now,
    // before it has images, because the pictures are added at the size the list has.
    TinyIcons = new ImageList(this);
    TinyIcons->SetName("TinyIcons");
    IconList = new ImageList(this);
    IconList->SetName("IconList");
    IconList->SetImageWidth(32);
    IconList->SetImageHeight(32);

    // The timers are held by unique_ptr and not by a parent, unlike the controls, so they go when
    // their members are destroyed.
    ScrollTimer = std::make_unique<Timer>("ScrollTimer");
    sortTimer = std::make_unique<Timer>("sortTimer");
    // The interval is set in advance and the timer left off, so it does nothing until it is
    // enabled.
    sortTimer->SetInterval(1);
    sortTimer->SetEnabled(false);
}

// Fills the first tab. lbIntro1 is created without text, so its caption has to be set after this
// method has run.
void FProjectWizard::BuildIntroductionPage() {
    QWidget* page = SSTab1->Container(TabIntroduction);
    lbIntro1 = PutCaptioned<Label>(page, kIntroduction, "lbIntro1", "");
    lbIntro2 =
        PutCaptioned<Label>(page, kIntroduction, "lbIntro2", "Click Next to continue to the first step.");
}

void FProjectWizard::BuildInputsPage() {
    QWidget* page = SSTab1->Container(TabInputs);
    lbInputsCaption = PutCaptioned<Label>(page, kSignals, "lbInputsCaption", "Select Input Type:");
    lbInputsGeneral = Put<ListBox>(page, kSignals, "lbInputsGeneral");
    lbInputsSpecific = Put<ListBox>(page, kSignals, "lbInputsSpecific");
    fmInputDescription = PutCaptioned<Frame>(page, kSignals, "fmInputDescription", "Description");
    // A child of the frame, so the frame has to exist first and the position comes from
    // kDescriptionFrame, which counts from the frame's corner. The labels in frmInputDetails
    // follow the same pattern.
    lbInputDescription = PutCaptioned<Label>(fmInputDescription, kDescriptionFrame, "lbInputDescription", "");
    frmInputDetails = PutCaptioned<Frame>(page, kSignals, "frmInputDetails", "Details");
    lbInputDetails = PutCaptioned<Label>(frmInputDetails, kDetailsFrame, "lbInputDetails", "");
    lbInputMonoStereo = PutCaptioned<Label>(frmInputDetails, kDetailsFrame, "lbInputMonoStereo", "");
    lbInputUserDefined = PutCaptioned<Label>(frmInputDetails, kDetailsFrame, "lbInputUserDefined", "");
    lbInputLabelCaption = PutCaptioned<Label>(page, kSignals, "lbInputLabelCaption", "Label:");
    txInputLabel = Put<TextBox>(page, kSignals, "txInputLabel");
    // Labels are limited to 16 characters. The limit is set before the first text, which at 5
    // characters is well within it.
    txInputLabel->SetMaxLength(16);
    txInputLabel->SetText("Text1");
    lbNumInputsCaption = PutCaptioned<Label>(page, kSignals, "lbNumInputsCaption", "Quantity:");
    // A quantity from 1 to 96, starting at 1. Two characters are enough for the largest value, but
    // they also let 97 to 99 be typed, so the text alone is no proof of a valid count.
    PutCountBox(page, kSignals, "txNumInputs", "udNumInputs", txNumInputs, udNumInputs, 1, 96, 1, 2);
    bnAddInput = PutCaptioned<CommandButton>(page, kSignals, "bnAddInput", "Add Input");
    lbSelectedInputsCaption =
        PutCaptioned<Label>(page, kSignals, "lbSelectedInputsCaption", "Selected Inputs:");
    tvInputs = Put<TreeView>(page, kSignals, "tvInputs");
    bnDeleteInput = PutCaptioned<CommandButton>(page, kSignals, "bnDeleteInput", "Delete");
    // The tree has no entries yet, so there is nothing to delete or rename.
    bnDeleteInput->SetEnabled(false);
    bnRenameInput = PutCaptioned<CommandButton>(page, kSignals, "bnRenameInput", "Rename");
    bnRenameInput->SetEnabled(false);
}

void FProjectWizard::BuildOutputsPage() {
    // The same table as the inputs page: the two pages are twins.
    QWidget* page = SSTab1->Container(TabOutputs);
    // Put names a control after its table row, and the rows carry the names of the inputs page.
    // Each control made here is therefore renamed straight after it is made; without that, two
    // controls of the dialog would bear the same name. A control added to this page needs the same
    // step.
    auto rename = [](Control& control, const char* name) { control.SetName(name); };
    lbOutputsCaption = PutCaptioned<Label>(page, kSignals, "lbInputsCaption", "Select Output Type:");
    rename(*lbOutputsCaption, "lbOutputsCaption");
    lbOutputsGeneral = Put<ListBox>(page, kSignals, "lbInputsGeneral");
    rename(*lbOutputsGeneral, "lbOutputsGeneral");
    lbOutputsSpecific = Put<ListBox>(page, kSignals, "lbInputsSpecific");
    rename(*lbOutputsSpecific, "lbOutputsSpecific");
    // The frame is made under its row name and renamed, but the label inside is placed through the
    // pointer, so the renaming has no effect on where children go.
    fmOutputDescription = PutCaptioned<Frame>(page, kSignals, "fmInputDescription", "Description");
    rename(*fmOutputDescription, "fmOutputDescription");
    lbOutputDescription =
        PutCaptioned<Label>(fmOutputDescription, kDescriptionFrame, "lbInputDescription", "");
    rename(*lbOutputDescription, "lbOutputDescription");
    frmOutputDetails = PutCaptioned<Frame>(page, kSignals, "frmInputDetails", "Details");
    rename(*frmOutputDetails, "frmOutputDetails");
    lbOutputDetails = PutCaptioned<Label>(frmOutputDetails, kDetailsFrame, "lbInputDetails", "");
    rename(*lbOutputDetails, "lbOutputDetails");
    lbOutputMonoStereo = PutCaptioned<Label>(frmOutputDetails, kDetailsFrame, "lbInputMonoStereo", "");
    rename(*lbOutputMonoStereo, "lbOutputMonoStereo");
    lbOutputUserDefined = PutCaptioned<Label>(frmOutputDetails, kDetailsFrame, "lbInputUserDefined", "");
    rename(*lbOutputUserDefined, "lbOutputUserDefined");
    lbOutputLabelCaption = PutCaptioned<Label>(page, kSignals, "lbInputLabelCaption", "Label:");
    rename(*lbOutputLabelCaption, "lbOutputLabelCaption");
    txOutputLabel = Put<TextBox>(page, kSignals, "txInputLabel");
    rename(*txOutputLabel, "txOutputLabel");
    txOutputLabel->SetMaxLength(16);
    txOutputLabel->SetText("Text1");
    lbNumOutputsCaption = PutCaptioned<Label>(page, kSignals, "lbNumInputsCaption", "Quantity:");
    rename(*lbNumOutputsCaption, "lbNumOutputsCaption");
    // PutCountBox stores the new controls in the two members it is given, so these are the outputs
    // page's own box and up-down; only the names still come from the inputs rows and are corrected
    // next. Limits and starting value match the inputs page.
    PutCountBox(page, kSignals, "txNumInputs", "udNumInputs", txNumOutputs, udNumOutputs, 1, 96, 1, 2);
    rename(*txNumOutputs, "txNumOutputs");
    rename(*udNumOutputs, "udNumOutputs");
    bnAddOutput = PutCaptioned<CommandButton>(page, kSignals, "bnAddInput", "Add Output");
    rename(*bnAddOutput, "bnAddOutput");
    lbSelectedOutputsCaption =
        PutCaptioned<Label>(page, kSignals, "lbSelectedInputsCaption", "Selected Outputs:");
    rename(*lbSelectedOutputsCaption, "lbSelectedOutputsCaption");
    tvOutputs = Put<TreeView>(page, kSignals, "tvInputs");
    rename(*tvOutputs, "tvOutputs");
    bnDeleteOutput = PutCaptioned<CommandButton>(page, kSignals, "bnDeleteInput", "Delete");
    rename(*bnDeleteOutput, "bnDeleteOutput");
    bnDeleteOutput->SetEnabled(false);
    bnRenameOutput = PutCaptioned<CommandButton>(page, kSignals, "bnRenameInput", "Rename");
    rename(*bnRenameOutput, "bnRenameOutput");
    bnRenameOutput->SetEnabled(false);
}

void FProjectWizard::BuildUseZonesPage() {
    QWidget* page = SSTab1->Container(TabUseZones);
    obDoNotUseZones = PutCaptioned<OptionButton>(page, kUseZones, "obDoNotUseZones",
                                                 "No, do not use sound reinforcement zones");
    obUseZones =
        PutCaptioned<OptionButton>(page, kUseZones, "obUseZones", "Yes, use sound reinforcement zones");
    // Starts on "No", in step with the loop below, which shows picture 0 and hides picture 1.
    // Changing the starting choice means changing both.
    obDoNotUseZones->SetValue(true);
    lbUseZonesHelp = PutCaptioned<Label>(
        page, kUseZones, "lbUseZonesHelp",
        "Sound reinforcement zones let the talkers in one area of the room be heard through "
        "the loudspeakers of the other areas, each zone with its own gain.");
    ZonesReadMore = PutCaptioned<Label>(page, kUseZones, "ZonesReadMore", "Read more here.");
    // Blue, underlined and with a hand cursor, the label reads as a link. That is appearance
    // alone; no click is connected here.
    ZonesReadMore->SetForeColor(vbBlue);
    ZonesReadMore->SetFontUnderline(true);
    ZonesReadMore->setCursor(Qt::PointingHandCursor);
    for (int i = 0; i < 2; ++i) {
        const std::string name = "imgSoundReinforcement(" + std::to_string(i) + ")";
        PictureBox& picture = imgSoundReinforcement.Add(i, Put<PictureBox>(page, kUseZones, name.c_str()));
        picture.SetBorderStyle(vbBSNone);
        picture.SetVisible(i == 0);
    }
}

void FProjectWizard::BuildSetZonesPage() {
    QWidget* page = SSTab1->Container(TabSetZones);
    obDefineZones.Add(0, PutCaptioned<OptionButton>(page, kSetZones, "obDefineZones(0)",
                                                    "Automatically Define Sound Reinforcement Zones"));
    obDefineZones.Add(1, PutCaptioned<OptionButton>(page, kSetZones, "obDefineZones(1)",
                                                    "Manually Define Sound Reinforcement Zones (Advanced)"));
    // Has to come after both buttons are in the array, since it is reached through its index.
    // Index 0 is the automatic mode, and the hiding at the end of this method matches it.
    obDefineZones(0).SetValue(true);
    lbZonesHelp = PutCaptioned<Label>(
        page, kSetZones, "lbZonesHelp",
        "Define zones by dragging and dropping microphones and amplifiers to the list of Sound "
        "Reinforcement Zones or by using the Add and Remove buttons.");
    ZoneLayout = Put<PictureBox>(page, kSetZones, "ZoneLayout");
    ZoneLayout->SetBorderStyle(vbBSNone);
    Label8 = PutCaptioned<Label>(page, kSetZones, "Label8", "Unreinforced Microphones:");
    tvMics = Put<TreeView>(page, kSetZones, "tvMics");
    Label13 = PutCaptioned<Label>(page, kSetZones, "Label13", "Unused Amplifiers:");
    tvAmps = Put<TreeView>(page, kSetZones, "tvAmps");
    bnAddToZone = PutCaptioned<CommandButton>(page, kSetZones, "bnAddToZone", "Add To Zone >");
    bnRemoveFromZone = PutCaptioned<CommandButton>(page, kSetZones, "bnRemoveFromZone", "< Remove From Zone");
    bnRemoveAllMics = PutCaptioned<CommandButton>(page, kSetZones, "bnRemoveAllMics", "Remove All Mics");
    bnRemoveAllAmps = PutCaptioned<CommandButton>(page, kSetZones, "bnRemoveAllAmps", "Remove All Amps");
    Label16 = PutCaptioned<Label>(page, kSetZones, "Label16", "Sound Reinforcement Zones:");
    tvZones = Put<TreeView>(page, kSetZones, "tvZones");
    bnAddZone = PutCaptioned<CommandButton>(page, kSetZones, "bnAddZone", "New Zone");
    bnDeleteZone = PutCaptioned<CommandButton>(page, kSetZones, "bnDeleteZone", "Delete Zone");
    bnRenameZone = PutCaptioned<CommandButton>(page, kSetZones, "bnRenameZone", "Rename Zone");
    Label21 = PutCaptioned<Label>(page, kSetZones, "Label21", "Unused Microphone Zones:");
    // This caption and lbFreeAmpZones hold a literal 16, the same number as kZoneRows but not
    // derived from it, so a change there does not reach them.
    lbFreeMicZones = PutCaptioned<Label>(page, kSetZones, "lbFreeMicZones", "16");
    Label25 = PutCaptioned<Label>(page, kSetZones, "Label25", "Unused Amplifier Zones:");
    lbFreeAmpZones = PutCaptioned<Label>(page, kSetZones, "lbFreeAmpZones", "16");
    // As automatic zones show the page: the illustration where the manual controls stand.
    for (Control* manual : std::initializer_list<Control*>{Label8, Label13, lbZonesHelp, tvMics, tvAmps}) {
        // These five are hidden and also disabled, while the buttons in the next loop are just
        // hidden. Switching to manual mode must undo both settings here. Label16, tvZones and the
        // counts of unused zones are in neither list and stay visible in both modes.
        manual->SetVisible(false);
        manual->SetEnabled(false);
    }
    for (Control* manual :
         std::initializer_list<Control*>{bnAddToZone, bnRemoveFromZone, bnRemoveAllMics, bnRemoveAllAmps,
                                         bnAddZone, bnDeleteZone, bnRenameZone})
        manual->SetVisible(false);
}

void FProjectWizard::BuildZoneGainsPage() {
    QWidget* page = SSTab1->Container(TabZoneGains);
    lbZoneGainHelp =
        PutCaptioned<Label>(page, kZoneGains, "lbZoneGainHelp",
                            "Set the gain between microphones in one zone and amplifiers in other zones by "
                            "clicking on each crosspoint in the matrix.");
    ZoneMicsCaption = PutCaptioned<Label>(page, kZoneGains, "ZoneMicsCaption", "Microphone Zones");
    ZoneAmpsCaption = PutCaptioned<Label>(page, kZoneGains, "ZoneAmpsCaption", "Amplifier Zones");
    // The grid is made before the captions in the loop below. Sibling widgets stack in the order
    // they are made, so the captions lie on top where they reach over the grid's edges; made
    // later, the grid would cover those strips.
    ZoneGainGrid = Put<KIRVGrid>(page, kZoneGains, "ZoneGainGrid");
    ZoneGainGrid->SetRows(kZoneRows);
    ZoneGainGrid->SetCols(kZoneRows);
    // The cells are 300 twips wide: in the column captions' face, a size smaller, a gain such as "-30" fits.
    ZoneGainGrid->MSFlexGrid()->SetFontName("Arial");
    ZoneGainGrid->MSFlexGrid()->SetFontSize(7);
    for (int i = 0; i < kZoneRows; ++i) {
        auto* row = new TextBox(page);
        // Row 0 stands at 1875, 2235 and reaches to 3585, 15 past the grid's left edge. Row 15
        // stands at 2235 + 15 x 255 = 6060. The positions are computed, so these boxes are made
        // directly and not through Put and a table.
        row->Move(kGridLeft - kRowCaptionWidth + 15, kGridTop + i * (kRowCaptionHeight - 30),
                  kRowCaptionWidth, kRowCaptionHeight);
        row->SetText("Zone " + std::to_string(i + 1));
        // A caption that is renamed in place: on the page's colours, and Enter ends the rename here.
        row->SetBackColor(vbButtonFace);
        row->SetWantsReturn(true);
        lbZone.Add(i, row);
        auto* column = new RotatedText(page);
        // Column 0 stands at 3570, 1035 and ends at 2250, 15 below the grid's top edge. Column 15
        // starts at 3570 + 15 x 300 = 8070. Like the rows, index i carries the caption "Zone i +
        // 1", so index 0 reads "Zone 1".
        column->Move(kGridLeft + i * (kColumnCaptionWidth - 15), kGridTop - kColumnCaptionHeight + 15,
                     kColumnCaptionWidth, kColumnCaptionHeight);
        column->SetFontName("Arial");
        // Turned by 90 degrees, the text runs along the caption's height of 1215; level, it would
        // have just the 315 of its width.
        column->SetAngle(90);
        column->SetCaption("Zone " + std::to_string(i + 1));
        lbZoneOut.Add(i, column);
    }
    ZoneGainFrame = PutCaptioned<Frame>(page, kZoneGains, "ZoneGainFrame", "");
    QWidget* frame = ZoneGainFrame;
    ZoneGainLabel1 = PutCaptioned<Label>(frame, kZoneGainFrame, "ZoneGainLabel1", "");
    ZoneGainLabel2 = PutCaptioned<Label>(frame, kZoneGainFrame, "ZoneGainLabel2", "");
    // No crosspoint has been chosen when the page is built, so the third label says so and the two
    // above it are empty.
    ZoneGainLabel3 = PutCaptioned<Label>(frame, kZoneGainFrame, "ZoneGainLabel3", "None Selected");
    ZoneGainSlider = Put<KIRVVolume>(frame, kZoneGainFrame, "ZoneGainSlider");
    // The range runs from -100 to 20, in the dB that Label20 shows beside it. These settings
    // follow Put because a control derived from UserControl is given its defaults there, which
    // would otherwise overwrite them.
    ZoneGainSlider->SetMin(-100);
    ZoneGainSlider->SetMax(20);
    ZoneGainSlider->SetShowTicksMajor(true);
    ZoneGainSlider->SetShowTicksMinor(true);
    Label20 = PutCaptioned<Label>(frame, kZoneGainFrame, "Label20", "dB");
    bnZoneMute = Put<KIRVButton>(frame, kZoneGainFrame, "bnZoneMute");
    bnZoneMute->SetCaption("Mute");
}

void FProjectWizard::BuildDevicesPage() {
    QWidget* page = SSTab1->Container(TabDevices);
    obSelectDevices.Add(
        0, PutCaptioned<OptionButton>(page, kDevices, "obSelectDevices(0)", "Automatically Select Devices"));
    obSelectDevices.Add(1, PutCaptioned<OptionButton>(page, kDevices, "obSelectDevices(1)",
                                                      "Manually Select Devices (Advanced)"));
    obSelectDevices(0).SetValue(true);
    lbSearchCriteriaCaption =
        PutCaptioned<Label>(page, kDevices, "lbSearchCriteriaCaption", "Search Criteria:");
    // The style is passed through Put to the constructor. The 1920 twips from the table are a
    // minimum for this box, since its width is raised further down if the entries need more.
    cbSearchCriteria = Put<ComboBox>(page, kDevices, "cbSearchCriteria", vbComboDropdownList);
    cbSearchCriteria->AddItem("Minimum Cost");
    // NewIndex refers to the entry added last, so it must be read before the next AddItem. The
    // number stored with an entry, 0 for cost and 1 for rack space, identifies the criterion
    // without relying on its wording or its place in the list.
    cbSearchCriteria->SetItemData(cbSearchCriteria->NewIndex(), 0);
    cbSearchCriteria->AddItem("Minimum Rack Space");
    cbSearchCriteria->SetItemData(cbSearchCriteria->NewIndex(), 1);
    // Either criterion shows whole when chosen.
    cbSearchCriteria->SetWidth(std::max(cbSearchCriteria->Width(), cbSearchCriteria->EntriesWidth()));
    Label15 = PutCaptioned<Label>(page, kDevices, "Label15", "Select Device Type:");
    lbDeviceSelect = Put<ListBox>(page, kDevices, "lbDeviceSelect");
    fmDeviceDescription = PutCaptioned<Frame>(page, kDevices, "fmDeviceDescription", "Description");
    lbDeviceDescription =
        PutCaptioned<Label>(fmDeviceDescription, kDeviceDescriptionFrame, "lbDeviceDescription", "");
    lbDeviceDescriptionDetail =
        PutCaptioned<Label>(fmDeviceDescription, kDeviceDescriptionFrame, "lbDeviceDescriptionDetail", "");
    Label14 = PutCaptioned<Label>(page, kDevices, "Label14", "Quantity:");
    // From 1 to 8 devices at a time, so a single character is enough.
    PutCountBox(page, kDevices, "txNumDevices", "udNumDevices", txNumDevices, udNumDevices, 1, 8, 1, 1);
    bnAddDevice = PutCaptioned<CommandButton>(page, kDevices, "bnAddDevice", "Add Device");
    Label1 = PutCaptioned<Label>(page, kDevices, "Label1", "Unused Mic Inputs:");
    lbFreeMicInputs = PutCaptioned<Label>(page, kDevices, "lbFreeMicInputs", "0");
    Label3 = PutCaptioned<Label>(page, kDevices, "Label3", "Unused Line Inputs:");
    lbFreeLineInputs = PutCaptioned<Label>(page, kDevices, "lbFreeLineInputs", "0");
    Label4 = PutCaptioned<Label>(page, kDevices, "Label4", "Unused Line Outputs:");
    lbFreeLineOutputs = PutCaptioned<Label>(page, kDevices, "lbFreeLineOutputs", "0");
    Label7 = PutCaptioned<Label>(page, kDevices, "Label7", "Unused Phone Inputs:");
    lbFreePhoneInputs = PutCaptioned<Label>(page, kDevices, "lbFreePhoneInputs", "0");
    Label24 = PutCaptioned<Label>(page, kDevices, "Label24", "Selected Devices:");
    tvDevices = Put<TreeView>(page, kDevices, "tvDevices");
    bnDeleteDevice = PutCaptioned<CommandButton>(page, kDevices, "bnDeleteDevice", "Delete Device");
    Label26 = PutCaptioned<Label>(page, kDevices, "Label26", "Device ID:");
    // The ID counts from 0 to 7 and starts at 0, unlike the quantity above, which starts at 1.
    // Both ranges hold eight values and fit in one character.
    PutCountBox(page, kDevices, "txDeviceID", "udDeviceID", txDeviceID, udDeviceID, 0, 7, 0, 1);
}

void FProjectWizard::BuildConnectPage() {
    QWidget* page = SSTab1->Container(TabConnect);
    obMapping.Add(0, PutCaptioned<OptionButton>(page, kConnect, "obMapping(0)",
                                                "Automatically Connect Inputs and Outputs"));
    obMapping.Add(1, PutCaptioned<OptionButton>(page, kConnect, "obMapping(1)",
                                                "Manually Connect Inputs and Outputs (Advanced)"));
    // Starts on automatic connection. Unlike BuildSetZonesPage, this method does not hide or
    // disable the manual trees and buttons to match, so that state has to be set after it has run.
    obMapping(0).SetValue(true);
    lbNoManualMapping =
        PutCaptioned<Label>(page, kConnect, "lbNoManualMapping",
                            "Manual connections are not supported when using sound reinforcement zones.");
    // The notice has its own place to the right of the option buttons and covers nothing. It
    // starts hidden, as the use-zones page starts on "No".
    lbNoManualMapping->SetVisible(false);
    Label17 = PutCaptioned<Label>(page, kConnect, "Label17", "Disconnected Inputs:");
    tvMapInputs = Put<TreeView>(page, kConnect, "tvMapInputs");
    Label18 = PutCaptioned<Label>(page, kConnect, "Label18", "Disconnected Outputs:");
    tvMapOutputs = Put<TreeView>(page, kConnect, "tvMapOutputs");
    bnAddMap = PutCaptioned<CommandButton>(page, kConnect, "bnAddMap", "Connect >");
    bnRemoveMap = PutCaptioned<CommandButton>(page, kConnect, "bnRemoveMap", "< Disconnect");
    bnRemoveAllMaps = PutCaptioned<CommandButton>(page, kConnect, "bnRemoveAllMaps", "Disconnect All");
    Label19 = PutCaptioned<Label>(page, kConnect, "Label19", "Device Connections:");
    tvMapDevices = Put<TreeView>(page, kConnect, "tvMapDevices");
    lbMappingHelp = PutCaptioned<Label>(
        page, kConnect, "lbMappingHelp",
        "Change connections by dragging and dropping inputs and outputs on the list of Device "
        "Connections or by using the Connect and Disconnect buttons.");
}

void FProjectWizard::BuildReportsPage() {
    QWidget* page = SSTab1->Container(TabReports);
    cbCreateZonesReport = Put<CheckBox>(page, kReports, "cbCreateZonesReport");
    cbCreateZonesReport->SetCaption("Create Zone Matrix Report");
    // The check box takes a number and not a bool; 1 is checked. Both reports are thus chosen from
    // the start, while their file boxes are still empty after this method.
    cbCreateZonesReport->SetValue(1);
    tbZonesReportFile = Put<TextBox>(page, kReports, "tbZonesReportFile");
    bnBrowseZonesReport = PutCaptioned<CommandButton>(page, kReports, "bnBrowseZonesReport", "Browse...");
    cbCreateRoutingReport = Put<CheckBox>(page, kReports, "cbCreateRoutingReport");
    cbCreateRoutingReport->SetCaption("Create Routing Report");
    cbCreateRoutingReport->SetValue(1);
    tbRoutingReportFile = Put<TextBox>(page, kReports, "tbRoutingReportFile");
    bnBrowseRoutingReport = PutCaptioned<CommandButton>(page, kReports, "bnBrowseRoutingReport", "Browse...");
}

void FProjectWizard::BuildFinishPage() {
    QWidget* page = SSTab1->Container(TabFinish);
    lbFinalOutputCaption = PutCaptioned<Label>(page, kFinish, "lbFinalOutputCaption", "Design Summary:");
    // The final true goes through Put to the text box's constructor; the other text boxes of the
    // dialog are made without it.
    tbFinalOutput = Put<TextBox>(page, kFinish, "tbFinalOutput", true);
    // Locked keeps the user from editing the summary, while the program can still set its text.
    tbFinalOutput->SetLocked(true);
    tbFinalOutput->SetScrollBars(true);
    // Every character gets the same width, so text lined up with spaces keeps its columns.
    platform::UseFixedPitchFont(*tbFinalOutput);
    bnSaveSummary = PutCaptioned<CommandButton>(page, kFinish, "bnSaveSummary", "Save Summary...");
}

// The pictures: a missing file leaves its control or list entry without one.
void FProjectWizard::LoadPictures() {
    // Picture files are found relative to the program's folder and not to the current directory,
    // so they do not depend on where the program is started from.
    const auto pictures = ProgramFolder() / "pictures";
    const auto wizard = pictures / "wizard";
    // Each icon has a Logged call of its own, so a failure is handled for that file and the loop
    // goes on to the next. The key is also the file name: "In" is read from
    // pictures/wizard/In.svg, so renaming a key means renaming its file.
    for (const char* key : kTinyIconKeys)
        Logged("LoadPictures()",
               [&] { TinyIcons->ListImages().Add(key, wizard / (std::string(key) + ".svg")); });
    for (const char* key : {"Drag", "NoDrag"})
        Logged("LoadPictures()",
               [&] { IconList->ListImages().Add(key, wizard / (std::string(key) + ".svg")); });
    // The two illustrations share one call. If loading the first throws, the rest of the lambda is
    // skipped and the second is not set either. Index 0 is the picture for no zones, in line with
    // the choice the page starts on.
    Logged("LoadPictures()", [&] {
        imgSoundReinforcement(0).SetPicture(LoadPicture(wizard / "SoundReinforcementOff.svg"));
        imgSoundReinforcement(1).SetPicture(LoadPicture(wizard / "SoundReinforcementOn.svg"));
    });
    Logged("LoadPictures()", [&] { ZoneLayout->SetPicture(LoadPicture(wizard / "ZoneLayout.svg")); });
    // The logo drawn at the size of its box rather than its own.
    Logged("LoadPictures()", [&] {
        ImageList logo;
        // Image lists measure in pixels and controls in twips, hence the conversion: 900 twips are
        // 60 pixels at 96 dpi. The size is set before the logo is added, so that the drawing is
        // made at that size and not scaled afterwards.
        logo.SetImageWidth(TwipsToPixels(imQuorvixLogo->Width()));
        logo.SetImageHeight(TwipsToPixels(imQuorvixLogo->Height()));
        logo.ListImages().Add("Logo", pictures / "Logo.svg");
        // The list is local and gone when the lambda ends, so the picture is put into a StdPicture
        // of its own, whose shared pointer is handed to the logo box.
        imQuorvixLogo->SetPicture(std::make_shared<StdPicture>(logo.Picture("Logo")));
    });
}
