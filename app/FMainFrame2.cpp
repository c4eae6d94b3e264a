/*
 * Runs the application's main window: its menus, the docked navigation tree, the scrolling view
 * area and the status bar. Menu entries are registered by name and start disabled; ConnectCommand
 * attaches a function to a name, and clicks and shortcut letters both reach it through RunCommand.
 * Create attaches the document and makes the bindings before the window loads; loading then
 * restores the placement, hooks up the tree and view container, binds the status fields and lists
 * the recent files. Document notifications arrive in Update. Unloading saves the settings first
 * and then takes the views down, with mDestroyingView telling whether the document side started
 * it.
 */
#include "app/FMainFrame2.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/CApplication.h"
#include "app/CTreeView.h"
#include "app/DocumentKinds.h"
#include "app/FAbout.h"
#include "app/FExitWarning.h"
#include "app/Global.h"
#include "app/MainWindowMenus.h"
#include "app/RecentFileCaption.h"
#include "comm/IDQ57xxLine.h"
#include "framework/BindingCollection.h"
#include "framework/CDataBinding.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CViewTemplate.h"
#include "framework/CViewTemplateIndex.h"
#include "framework/ErrorBox.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IProjectFiles.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "framework/ObjectWatch.h"
#include "framework/WindowHelpers.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/HScrollBar.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VScrollBar.h"
#include "platform/ui/WidgetEvents.h"

namespace {

const char* const kClass = "FMainFrame2";
const char* const kProgram = "MixWeaver";
const char* const kSection = "MainFrame";
const char* const kCaption = "MixWeaver";

// The dock's limits and its gap to the view area.
constexpr double kDockMinWidth = 1500;
constexpr double kDockGap = 120;
// The band along the dock's inner edge: the sizing pointer shows in the narrower one, a drag starts in the
// wider one.
constexpr double kDockPointerBand = 75;
constexpr double kDockDragBand = 220;
constexpr std::size_t kMaxRecentFiles = 4;

// The keys of the tree's pictures, in the order of the list.
const char* const kTreeIconKeys[] = {
    "Workspace", "Project", "ProjectStop", "DeviceChain", "DeviceChainStop", "Device", "DeviceStop",
    "PropertyPage", "Mic", "Filter", "DQBus", "Matrix", "Output", "System", "Meters", "Switch", "Macro", "LED",
    "Telephone", "Sliders", "VirtualDeviceStop",
};

// The popup menus the tree shows, by the menu names of its items.
const char* const kTreePopups[] = {
    "mnuWorkspacePopup", "mnuProjectPopup", "mnuDeviceChainPopup", "mnuDevicePopup", "mnuDevicePropertyPagePopup",
};

// An empty value counts as not stored, the same as a key that was never written.
bool Stored(const char* key) { return !platform::GetSetting(kProgram, kSection, key, "").empty(); }

// A stored placement value that is no number falls back to its default.
double SettingNumber(const char* key, double fallback) {
    // The fallback goes in as text, so an absent key takes the same conversion path as a stored
    // one. The value passes through single precision, the form NumberText writes.
    const std::string text = platform::GetSetting(kProgram, kSection, key, vb::CStr(vb::Variant(fallback)));
    try {
        return static_cast<double>(vb::CSng(vb::Variant(text)));
    } catch (const vb::VBError&) {
        return fallback;
    }
}

std::string NumberText(double value) { return vb::CStr(vb::Variant(static_cast<float>(value))); }

// A null document, or one without an attribute store, counts as unchanged.
bool StoreDirty(const DocumentRef& document) {
    IAttributeStore* store = document ? document->AttributeStore() : nullptr;
    return store && store->Dirty();
}

} // namespace

FMainFrame2::FMainFrame2(QWidget* parent) : ViewForm(parent) {
    ObjectWatchInit(kClass);
    SetName(kClass);
    SetCaption(kCaption);
    SetBackColor(platform::vbApplicationWorkspace);
    BuildMenus();
    BuildControls();
    CheckObject(&TreeViewObject());

    // The handlers are connected after BuildControls, since the resize handlers use panels and
    // fields that must all exist by then.
    platform::Form::Load.Connect([this] { Form_Load(); });
    platform::Form::Resize.Connect([this] { Form_Resize(); });
    QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
    Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
    NavigationDock->Resize.Connect([this] { NavigationDock_Resize(); });
    pbStatusBar->Resize.Connect([this] { pbStatusBar_Resize(); });
    pbStatusText->Resize.Connect([this] { pbStatusText_Resize(); });
    pbStatusText2->Resize.Connect([this] { pbStatusText2_Resize(); });
    NavigationDock->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the sizing pointer
    // could not appear when the mouse merely passes over the dock's edge.
    NavigationDock->setMouseTracking(true);
}

FMainFrame2::~FMainFrame2() { ObjectWatchTerm(kClass); }

// Creates the tree view on first use and gives it the callback through which its context menus are
// shown by PopupTreeMenu. The const queries read mTreeView directly and so have to allow for null.
CTreeView& FMainFrame2::TreeViewObject() {
    if (!mTreeView) {
        mTreeView = std::make_unique<CTreeView>();
        mTreeView->SetPopupHandler([this](const std::string& menu, const std::string& item, const DocumentRef& d) {
            return PopupTreeMenu(menu, item, d);
        });
    }
    return *mTreeView;
}

// ---------------------------------------------------------------------------------------------------------
// The window's design

void FMainFrame2::BuildControls() {
    using namespace platform;
    // The aligned boxes take their edges in this order: the status bar the whole bottom, then the dock and
    // the view area what is left above it.
    pbStatusBar = new PictureBox(this);
    pbStatusBar->SetName("pbStatusBar");
    pbStatusBar->SetAlign(vbAlignBottom);
    pbStatusBar->SetHeight(375);

    NavigationDock = new PictureBox(this);
    NavigationDock->SetName("NavigationDock");
    NavigationDock->SetAlign(vbAlignLeft);
    NavigationDock->SetWidth(3000);
    TreeView = new platform::TreeView(NavigationDock);
    TreeView->SetName("TreeView");
    TreeIcons = new ImageList(this);
    TreeIcons->SetName("TreeIcons");
    LoadTreeIcons();
    TreeView->SetImageList(TreeIcons);

    pbScrollFrame = new PictureBox(this);
    pbScrollFrame->SetName("pbScrollFrame");
    pbScrollFrame->SetAlign(vbAlignRight);
    pbScrollFrame->SetWidth(5070);
    pbScrollWindow = new PictureBox(pbScrollFrame);
    pbScrollWindow->SetName("pbScrollWindow");
    pbViewContainer = new PictureBox(pbScrollWindow);
    pbViewContainer->SetName("pbViewContainer");
    sbHorz = new HScrollBar(pbScrollFrame);
    sbHorz->SetName("sbHorz");
    sbVert = new VScrollBar(pbScrollFrame);
    sbVert->SetName("sbVert");

    tbError = new TextBox(pbStatusBar);
    tbError->SetName("tbError");
    tbError->Move(0, 45, 2000, 285);
    tbError->SetLocked(true);

    pbStatusComm = new PictureBox(pbStatusBar);
    pbStatusComm->SetName("pbStatusComm");
    pbStatusComm->SetBorderStyle(vbFixedSingle);
    pbStatusComm->Move(-15, -15, 2970, 375);
    Label2 = new Label(pbStatusComm);
    Label2->SetName("Label2");
    Label2->SetCaption("Status");
    Label2->Move(135, 60, 450, 195);
    ledWaitForAck = new iLedRectangleX(pbStatusComm);
    ledWaitForAck->SetName("ledWaitForAck");
    ledWaitForAck->Move(720, 45, 855, 255);
    ledWaitForAck->SetActiveColor(vbYellow);
    ledWaitForAck->SetBevelStyle(Bevel::Lowered);
    ledWaitForAck->SetCenterLabelText("Waiting");
    lbStatusSendQueue = new iLedBarX(pbStatusComm);
    lbStatusSendQueue->SetName("lbStatusSendQueue");
    lbStatusSendQueue->Move(1680, 90, 1170, 135);

    pbDSPLoad = new PictureBox(pbStatusBar);
    pbDSPLoad->SetName("pbDSPLoad");
    pbDSPLoad->SetBorderStyle(vbFixedSingle);
    pbDSPLoad->Move(2940, -15, 3735, 375);
    tbDSPLoadDevice = new TextBox(pbDSPLoad);
    tbDSPLoadDevice->SetName("tbDSPLoadDevice");
    tbDSPLoadDevice->Move(75, 60, 1125, 285);
    tbDSPLoadDevice->SetLocked(true);
    Label1 = new Label(pbDSPLoad);
    Label1->SetName("Label1");
    Label1->SetCaption("DSP Load:");
    Label1->Move(1215, 60, 780, 195);
    tbDSPLoad = new TextBox(pbDSPLoad);
    tbDSPLoad->SetName("tbDSPLoad");
    tbDSPLoad->Move(2055, 60, 285, 285);
    tbDSPLoad->SetLocked(true);
    ledDSPLoad = new iLedBarX(pbDSPLoad);
    ledDSPLoad->SetName("ledDSPLoad");
    ledDSPLoad->Move(2445, 90, 1170, 135);

    struct BarDesign {
        iLedBarX* Bar;
        double Max, Green, Yellow;
    };
    // The two bars differ only in their scale. The send queue runs to 40 with sections ending at
    // 25 and 35, the DSP load to 100 with sections ending at 75 and 90: a load of 80 lies in the
    // yellow section, one of 95 in the red.
    for (const BarDesign& d : {BarDesign{lbStatusSendQueue, 40, 25, 35}, BarDesign{ledDSPLoad, 100, 75, 90}}) {
        d.Bar->SetDirection(iLedBarX::idRight);
        d.Bar->SetSegmentStyle(iLedBarX::isRectangle);
        d.Bar->SetBackGroundColor(vbBlack);
        d.Bar->SetPositionMin(0);
        d.Bar->SetPositionMax(d.Max);
        d.Bar->SetSectionCount(3);
        d.Bar->SetSectionEnd1(d.Green);
        d.Bar->SetSectionEnd2(d.Yellow);
        d.Bar->SetSectionColor1(vbGreen);
        d.Bar->SetSectionColor2(vbYellow);
        d.Bar->SetSectionColor3(vbRed);
        d.Bar->SetSegmentSize(2);
        d.Bar->SetSegmentSpacing(1);
        d.Bar->SetSegmentMargin(1);
        d.Bar->SetShowOffSegments(true);
    }

    pbStatusText = new PictureBox(pbStatusBar);
    pbStatusText->SetName("pbStatusText");
    pbStatusText->SetBorderStyle(vbFixedSingle);
    pbStatusText->Move(6660, -15, 4395, 375);
    tbStatusText = new TextBox(pbStatusText);
    tbStatusText->SetName("tbStatusText");
    tbStatusText->Move(60, 15, 4395 - 120, 285);
    tbStatusText->SetLocked(true);
    pbStatusText2 = new PictureBox(pbStatusBar);
    pbStatusText2->SetName("pbStatusText2");
    pbStatusText2->SetBorderStyle(vbFixedSingle);
    pbStatusText2->Move(11040, -15, 5055, 375);
    tbStatusText2 = new TextBox(pbStatusText2);
    tbStatusText2->SetName("tbStatusText2");
    tbStatusText2->Move(60, 15, 5055 - 120, 285);
    tbStatusText2->SetLocked(true);

    // The panels cover the error field that lies beneath them, and their fields are laid out for the small
    // type of a status bar.
    for (PictureBox* panel : {pbStatusComm, pbDSPLoad, pbStatusText, pbStatusText2}) panel->SetBackColor(vbButtonFace);
    platform::UsePointSize(*pbStatusBar, 7);

    // The design widths are recorded here, before any resizing, because FitStatusFields narrows or
    // hides the fields and needs the original width to bring them back. Only the device name may
    // be narrowed; the others are shown whole or hidden.
    for (Control* field : std::initializer_list<Control*>{Label2, ledWaitForAck, lbStatusSendQueue, tbDSPLoadDevice,
                                                          Label1, tbDSPLoad, ledDSPLoad})
        mStatusFields.push_back({field, field->Width(), field == tbDSPLoadDevice});

    // The client area of the design; the placement replaces it when the window loads, and the window
    // opens where the placement puts it, the screen's corner included.
    Move(Left(), Top(), 8190, 6555);
    SetStartUpPosition(platform::vbStartUpManual);
}

void FMainFrame2::LoadTreeIcons() {
    const auto folder = platform::ProgramFolder() / "icons";
    // Each key is also the file name, so "Mic" is read from icons/Mic.svg. The try lies inside the
    // loop, so one picture that fails does not keep the later ones from loading.
    for (const char* key : kTreeIconKeys) {
        try {
            TreeIcons->ListImages().Add(key, folder / (std::string(key) + ".svg"));
        } catch (const vb::VBError& e) {
            // A missing picture leaves its nodes without one.
            LogError(kClass, "LoadTreeIcons()", e.Number, e.Description);
        }
    }
}

// Adds an entry and registers it under its name, the key for MenuItem, ConnectCommand and
// RunCommand; a repeated name would replace the earlier entry in the map. Since entries start
// disabled, a caller that hangs a submenu below one has to enable it itself, or the submenu cannot
// be opened. Separators are neither disabled nor connected.
platform::Menu& FMainFrame2::AddMenu(platform::Menu& parent, const std::string& name, const std::string& caption,
                                     const std::string& shortcut, bool visible) {
    platform::Menu& item = parent.Add(name, caption, shortcut);
    item.SetVisible(visible);
    if (!name.empty()) mMenus[name] = &item;
    // A command is connected when its class exists; its entry is disabled until then.
    const bool isSeparator = caption == "-";
    if (!isSeparator) {
        item.SetEnabled(false);
        item.Click.Connect([this, name] { RunCommand(name); });
    }
    return item;
}

void FMainFrame2::BuildMenus() {
    using platform::Menu;
    MenuBar = new platform::MenuBar(*this);
    // Top-level menus are registered too but get no command. The popup menus are built the same
    // way and kept invisible; PopupTreeMenu finds them by name.
    auto top = [this](const std::string& name, const std::string& caption, bool visible) -> Menu& {
        Menu& menu = MenuBar->Add(name, caption);
        menu.SetVisible(visible);
        mMenus[name] = &menu;
        return menu;
    };
    const bool hidden = false;

    Menu& file = top("mnuFile", "&File", true);
    Menu& fileNew = AddMenu(file, "mnuFile_New", "&New");
    fileNew.SetEnabled(true);
    AddMenu(fileNew, "mnuFile_WorkspaceNew", "&Workspace", {}, hidden);
    AddMenu(fileNew, "mnuFile_ProjectNew", "&Project");
    AddMenu(fileNew, "mnuFile_DeviceChainNew", "Device &Chain");
    Menu& deviceNew = AddMenu(fileNew, "mnuFile_DeviceNew", "&Device");
    deviceNew.SetEnabled(true);
    AddMenu(deviceNew, "mnuFile_DQ310New", "DQ310");
    AddMenu(deviceNew, "mnuFile_DQ3612New", "DQ3612");
    AddMenu(deviceNew, "mnuFile_DQ5790New", "DQ57&90 Halvin");
    AddMenu(deviceNew, "mnuFile_DQ5746New", "DQ57&46 Halvin");
    AddMenu(deviceNew, "mnuFile_DQ5746eNew", "DQ5746&e Halvin", {}, hidden);
    AddMenu(deviceNew, "mnuFile_DQ5712New", "DQ571&2 Halvin");
    AddMenu(deviceNew, "mnuFile_DQ5713New", "DQ5713 Halvin");
    AddMenu(deviceNew, "mnuFile_DQ5705New", "DQ570&5 Halvin");
    AddMenu(file, "mnuFile_Sep1", "-");
    AddMenu(file, "mnuFile_WorkspaceOpen", "&Open Workspace", {}, hidden);
    AddMenu(file, "mnuFile_ProjectInsert", "&Insert Project...", {}, hidden);
    AddMenu(file, "mnuFile_ProjectRemove", "&Remove Project", {}, hidden);
    AddMenu(file, "mnuFile_WorkspaceSave", "&Save Workspace", {}, hidden);
    AddMenu(file, "mnuFile_WorkspaceSaveAs", "Save Workspace &As...", {}, hidden);
    AddMenu(file, "mnuFile_WorkspaceClose", "&Close Workspace", {}, hidden);
    AddMenu(file, "mnuFile_ProjectOpen", "&Open Project...", "Ctrl+O");
    AddMenu(file, "mnuFile_ProjectSave", "&Save Project", "Ctrl+S");
    AddMenu(file, "mnuFile_ProjectSaveAs", "Save Project &As...");
    AddMenu(file, "mnuFile_ProjectExport", "&Export Project As Text...", {}, hidden);
    AddMenu(file, "mnuFile_ProjectClose", "Close Project");
    AddMenu(file, "mnuFile_ProjectCloseAll", "Close All Projects");
    AddMenu(file, "mnuFile_Sep4", "-");
    AddMenu(file, "mnuFile_PrintPreview", "Print Preview");
    AddMenu(file, "mnuFile_Print", "Print...", "Ctrl+P");
    AddMenu(file, "mnuFile_Sep5", "-");
    AddMenu(file, "mnuFile_Preferences", "Preferences...");
    AddMenu(file, "mnuFile_Sep6", "-");
    // Element 0 of the recent-file entries is made here without AddMenu, because its click goes to
    // mnuMRU_Click with an index and not to a named command. It stays hidden until a file is
    // listed and disabled until an open handler is set; further elements are loaded from the array
    // as files are added.
    Menu& mru = file.Add("mnuMRU", "MRU FileList");
    mru.SetVisible(false);
    mru.SetEnabled(false);
    mMRU.Add(0, &mru);
    mru.Click.Connect([this] { mnuMRU_Click(0); });
    AddMenu(file, "mnuFile_Sep7", "-", {}, hidden);
    AddMenu(file, "mnuFile_Exit", "E&xit");

    Menu& edit = top("mnuEdit", "Edit", false);
    AddMenu(edit, "mnuEdit_Cut", "Cu&t", "Ctrl+X");
    AddMenu(edit, "mnuEdit_Copy", "&Copy", "Ctrl+C");
    AddMenu(edit, "mnuEdit_Paste", "&Paste", "Ctrl+V");
    AddMenu(edit, "mnuEdit_Delete", "&Delete");
    AddMenu(edit, "mnuEdit_Rename", "Rena&me");
    AddMenu(edit, "mnuEdit_Properties", "Prope&rties");

    Menu& project = top("mnuProject", "&Project", true);
    Menu& examples = AddMenu(project, "mnuExamples", "&Examples");
    examples.SetEnabled(true);
    // The groups and entries of the example projects; each entry opens its file below the program's folder.
    std::map<std::string, Menu*> groups{{"mnuExamples", &examples}};
    // A group is hung below its parent by name, and at() throws for a name not yet in the map.
    // ExampleGroups therefore has to list a parent before its children, and an entry may only name
    // a group listed there.
    for (const ExampleGroup& group : ExampleGroups()) {
        Menu& menu = AddMenu(*groups.at(group.Parent), group.Name, group.Caption);
        menu.SetEnabled(true);
        groups[group.Name] = &menu;
    }
    for (const ExampleEntry& entry : ExampleEntries())
        AddMenu(*groups.at(entry.Group), entry.Name, entry.Caption);
    AddMenu(project, "mnuProjectWizard", "Plansmith...", "Ctrl+I");
    AddMenu(project, "mnuProject_Report", "Report...", "Ctrl+R");
    AddMenu(project, "mnuAutoscan", "&Autoscan");
    AddMenu(project, "mnuProject_Online", "&Online");
    AddMenu(project, "mnuProject_Upload", "&Upload", {}, hidden);

    Menu& comm = top("mnuCommunications", "&Communications", false);
    AddMenu(comm, "mnuScanCommPorts", "&Scan Comm Ports");
    AddMenu(comm, "mnuOnline", "&Online");
    top("mnuView", "&View", false);
    top("mnuWindowList", "&Windows", false).SetEnabled(false);
    Menu& userMode = top("mnuUserMode", "&User Mode", false);
    userMode.SetEnabled(false);
    // The user-mode entries carry no behaviour: their check marks only follow the application's mode.
    AddMenu(userMode, "mnuUserMode_Basic", "&Basic").SetEnabled(true);
    AddMenu(userMode, "mnuUserMode_Intermediate", "&Intermediate", {}, hidden);
    AddMenu(userMode, "mnuUserMode_Advanced", "&Advanced").SetEnabled(true);

    Menu& help = top("mnuHelp", "&Help", true);
    AddMenu(help, "mnuHelpContents", "&MixWeaver Help", "F1");
    AddMenu(help, "mnuHelpIndex", "&Index", {}, hidden);
    AddMenu(help, "mnuHelpSearch", "&Search", {}, hidden);
    AddMenu(help, "mnuAbout", "&About");

    Menu& workspacePopup = top("mnuWorkspacePopup", "Workspace Popup", false);
    AddMenu(workspacePopup, "mnuWorkspacePopup_ProjectNew", "&New Project");
    AddMenu(workspacePopup, "mnuWorkspacePopup_ProjectInsert", "&Insert Project...");
    AddMenu(workspacePopup, "mnuWorkspacePopup_Sep1", "-");
    AddMenu(workspacePopup, "mnuWorkspacePopup_WorkspaceSave", "&Save Workspace");
    AddMenu(workspacePopup, "mnuWorkspacePopup_WorkspaceSaveAs", "Save Workspace &As...");
    AddMenu(workspacePopup, "mnuWorkspacePopup_WorkspaceClose", "&Close Workspace");
    AddMenu(workspacePopup, "mnuWorkspacePopup_Sep2", "-");
    AddMenu(workspacePopup, "mnuWorkspacePopup_WorkspaceRename", "Rena&me");
    AddMenu(workspacePopup, "mnuWorkspacePopup_WorkspaceProperties", "Prope&rties");

    Menu& projectPopup = top("mnuProjectPopup", "Project Popup", false);
    AddMenu(projectPopup, "mnuProjectPopup_DeviceChainNew", "&New Device Chain");
    AddMenu(projectPopup, "mnuProjectPopup_Sep1", "-");
    AddMenu(projectPopup, "mnuProjectPopup_Copy", "&Copy", {}, hidden);
    AddMenu(projectPopup, "mnuProjectPopup_Paste", "&Paste", {}, hidden);
    AddMenu(projectPopup, "mnuProjectPopup_Sep2", "-", {}, hidden);
    AddMenu(projectPopup, "mnuProjectPopup_ProjectRemove", "&Close Project");
    AddMenu(projectPopup, "mnuProjectPopup_ProjectRename", "Rena&me", {}, hidden);
    AddMenu(projectPopup, "mnuProjectPopup_Sep3", "-");
    AddMenu(projectPopup, "mnuProjectPopup_ProjectSave", "Sa&ve Project");
    AddMenu(projectPopup, "mnuProjectPopup_ProjectSaveAs", "Save &Project As...");
    AddMenu(projectPopup, "mnuProjectPopup_Sep4", "-");
    AddMenu(projectPopup, "mnuProjectPopup_ProjectActive", "&Active", {}, hidden);
    AddMenu(projectPopup, "mnuProjectPopup_ProjectProperties", "Prope&rties");
    AddMenu(projectPopup, "mnuProjectPopup_ProjectReport", "Report...");
    AddMenu(projectPopup, "mnuProjectPopup_ProjectCompare", "Compare File", {}, hidden);

    Menu& chainPopup = top("mnuDeviceChainPopup", "Device Chain Popup", false);
    Menu& chainNew = AddMenu(chainPopup, "mnuDeviceChainPopup_DeviceNew", "&New Device");
    chainNew.SetEnabled(true);
    AddMenu(chainNew, "mnuDeviceChainPopup_DQ310New", "DQ310");
    AddMenu(chainNew, "mnuDeviceChainPopup_DQ3612New", "DQ3612");
    AddMenu(chainNew, "mnuDeviceChainPopup_DQ5790New", "DQ57&90 Halvin");
    AddMenu(chainNew, "mnuDeviceChainPopup_DQ5746New", "DQ57&46 Halvin");
    AddMenu(chainNew, "mnuDeviceChainPopup_DQ5746eNew", "DQ5746&e Halvin", {}, hidden);
    AddMenu(chainNew, "mnuDeviceChainPopup_DQ5712New", "DQ5712 Halvin");
    AddMenu(chainNew, "mnuDeviceChainPopup_DQ5713New", "DQ57&13 Halvin");
    AddMenu(chainNew, "mnuDeviceChainPopup_DQ5705New", "DQ570&5 Halvin");
    AddMenu(chainNew, "mnuDeviceChainPopup_Sep0", "-");
    AddMenu(chainNew, "mnuDeviceChainPopup_BusIRRemoteNew", "Bus &IR Remote");
    AddMenu(chainPopup, "mnuDeviceChainPopup_Sep1", "-");
    AddMenu(chainPopup, "mnuDeviceChainPopup_Cut", "Cu&t", {}, hidden);
    AddMenu(chainPopup, "mnuDeviceChainPopup_Copy", "&Copy", {}, hidden);
    AddMenu(chainPopup, "mnuDeviceChainPopup_Paste", "&Paste", {}, hidden);
    AddMenu(chainPopup, "mnuDeviceChainPopup_Sep2", "-", {}, hidden);
    AddMenu(chainPopup, "mnuDeviceChainPopup_DeviceChainDelete", "&Delete");
    AddMenu(chainPopup, "mnuDeviceChainPopup_DeviceChainRename", "Rena&me", {}, hidden);
    AddMenu(chainPopup, "mnuDeviceChainPopup_Sep3", "-");
    AddMenu(chainPopup, "mnuDeviceChainPopup_DeviceChainOnline", "&On-line", {}, hidden).SetChecked(true);
    AddMenu(chainPopup, "mnuDeviceChainPopup_Sep4", "-", {}, hidden);
    AddMenu(chainPopup, "mnuDeviceChainPopup_DeviceChainProperties", "Prope&rties");
    AddMenu(chainPopup, "mnuDeviceChainPopup_DeviceChainReport", "Report...");
    AddMenu(chainPopup, "mnuDeviceChainPopup_Console", "Console");

    Menu& devicePopup = top("mnuDevicePopup", "Device Popup", false);
    AddMenu(devicePopup, "mnuDevicePopup_Cut", "Cu&t", {}, hidden);
    AddMenu(devicePopup, "mnuDevicePopup_Copy", "&Copy", {}, hidden);
    AddMenu(devicePopup, "mnuDevicePopup_Paste", "&Paste", {}, hidden);
    AddMenu(devicePopup, "mnuDevicePopup_Sep1", "-", {}, hidden);
    AddMenu(devicePopup, "mnuDevicePopup_DeviceDelete", "&Delete");
    AddMenu(devicePopup, "mnuDevicePopup_DeviceRename", "Rena&me", {}, hidden);
    AddMenu(devicePopup, "mnuDevicePopup_Sep2", "-");
    AddMenu(devicePopup, "mnuDevicePopup_DeviceConnected", "C&onnected", {}, hidden).SetChecked(true);
    AddMenu(devicePopup, "mnuDevicePopup_Sep3", "-", {}, hidden);
    AddMenu(devicePopup, "mnuDevicePopup_DeviceProperties", "Prope&rties");
    AddMenu(devicePopup, "mnuDevicePopup_Report", "Report...");
    AddMenu(devicePopup, "mnuDevicePopup_DXFOutput", "DXF Drawing...");
    AddMenu(devicePopup, "mnuDevicePopup_LoadMacro", "Load Macro", {}, hidden);

    Menu& pagePopup = top("mnuDevicePropertyPagePopup", "Device Property Page Popup", false);
    AddMenu(pagePopup, "mnuDevicePropertyPagePopupCopy", "&Copy", {}, hidden);
    AddMenu(pagePopup, "mnuDevicePropertyPagePopupPaste", "&Paste", {}, hidden);
    AddMenu(pagePopup, "mnuDevicePropertyPagePopup_Sep1", "-", {}, hidden);
    AddMenu(pagePopup, "mnuDevicePropertyPagePopup_PageProperties", "Prope&rties");

    // What exists already: leaving, and the help.
    ConnectCommand("mnuFile_Exit", [this] { mnuFile_Exit_Click(); });
    ConnectCommand("mnuHelpContents", [this] { mnuHelpContents_Click(); });
    ConnectCommand("mnuAbout", [this] { mnuAbout_Click(); });
}

// Returns null for an unknown name, so callers test the pointer before using it.
platform::Menu* FMainFrame2::MenuItem(const std::string& name) const {
    auto it = mMenus.find(name);
    return it == mMenus.end() ? nullptr : it->second;
}

// A second call for the same name replaces the command. The function is stored even when no entry
// has that name, and RunCommand can then still reach it.
void FMainFrame2::ConnectCommand(const std::string& menuName, std::function<void()> command) {
    mCommands[menuName] = std::move(command);
    if (platform::Menu* item = MenuItem(menuName)) item->SetEnabled(true);
}

// Both the clicks wired in AddMenu and the shortcut letters end here, so a command has the same
// error handling however it was started. A name without a command is ignored, which lets shortcuts
// arrive before anything is connected.
void FMainFrame2::RunCommand(const std::string& menuName) {
    auto it = mCommands.find(menuName);
    if (it == mCommands.end() || !it->second) return;
    // A copy: the command may connect another in its place.
    auto command = it->second;
    // An error leaving a menu's event would end the program: it is logged under the entry's name.
    try {
        command();
    } catch (const vb::VBError& e) {
        LogError(kClass, menuName + "_Click()", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, menuName + "_Click()", vb::errInvalidCall, e.what());
    }
}

// The letters mirror the Ctrl shortcuts given to the same commands in BuildMenus, so a change
// there has to be made here too. Only capitals match; F1 is not among them. The entry's enabled
// state is not consulted: what decides is whether a command is connected.
void FMainFrame2::RunShortcutCommand(char key) {
    switch (key) {
    case 'O': mnuFile_ProjectOpen_Click(); break;
    case 'S': mnuFile_ProjectSave_Click(); break;
    case 'P': mnuFile_Print_Click(); break;
    case 'I': mnuProjectWizard_Click(); break;
    case 'R': mnuProject_Report_Click(); break;
    default: break;
    }
}

void FMainFrame2::mnuFile_ProjectOpen_Click() { RunCommand("mnuFile_ProjectOpen"); }
void FMainFrame2::mnuFile_ProjectSave_Click() { RunCommand("mnuFile_ProjectSave"); }
void FMainFrame2::mnuFile_Print_Click() { RunCommand("mnuFile_Print"); }
void FMainFrame2::mnuProjectWizard_Click() { RunCommand("mnuProjectWizard"); }
void FMainFrame2::mnuProject_Report_Click() { RunCommand("mnuProject_Report"); }
void FMainFrame2::mnuFile_Exit_Click() { platform::Unload(*this); }
void FMainFrame2::mnuHelpContents_Click() { ShowHelp("finder"); }

void FMainFrame2::mnuAutoscan_Click() {
    // A connected command of the menu entry does the same; the start-up dialog reaches it here.
    if (mCommands.count("mnuAutoscan")) {
        RunCommand("mnuAutoscan");
        return;
    }
    try {
        auto app = ApplicationDocument();
        if (!app) return;
        // The scan has to run before AutoscanCancel is asked, and && keeps that order. The message
        // appears only when nothing was found and the user did not stop the scan.
        if (!app->Autoscan() && !app->AutoscanCancel())
            platform::MsgBox("No devices detected on selected ports.", platform::vbOKOnly, "Autoscan");
    } catch (const vb::VBError& e) {
        LogError(kClass, "mnuAutoscan_Click()", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, "mnuAutoscan_Click()", vb::errInvalidCall, e.what());
    }
}

void FMainFrame2::mnuAbout_Click() {
    try {
        FAbout& about = FAbout::Instance();
        about.SetShowAsSplash(false);
        about.Show(platform::vbModal, this);
        // The instance is shared and may be gone when the modal call returns, so Exists is asked
        // before the reference is used again.
        if (FAbout::Exists() && about.Loaded()) platform::Unload(about);
    } catch (const vb::VBError& e) {
        LogError(kClass, "mnuAbout_Click()", e.Number, e.Description);
    }
}

// Adapts the named popup to the document under the mouse and shows it. False means that nothing
// was shown, because the name is not one of the tree's popups or the menu was never built.
bool FMainFrame2::PopupTreeMenu(const std::string& menuName, const std::string& itemName,
                                const std::shared_ptr<IDocument>& document) {
    if (std::find(std::begin(kTreePopups), std::end(kTreePopups), menuName) == std::end(kTreePopups)) return false;
    platform::Menu* menu = MenuItem(menuName);
    if (!menu) return false;
    if (menuName == "mnuDevicePopup") {
        // The drawing is made for the devices of the six-model line only.
        if (platform::Menu* dxf = MenuItem("mnuDevicePopup_DXFOutput"))
            dxf->SetVisible(dynamic_cast<const IDQ57xxLine*>(document.get()) != nullptr);
    }
    if (menuName == "mnuDeviceChainPopup") {
        // A chain has at most one IR remote, and only for the devices of the six-model line.
        if (platform::Menu* remote = MenuItem("mnuDeviceChainPopup_BusIRRemoteNew")) {
            bool line = false, hasRemote = false;
            if (document) {
                // One pass over the chain collects both facts. A chain holding a six-model device
                // and no CDQ57xxQuiblet enables the entry; an empty chain, a null document, or a
                // chain that already has the remote disables it.
                for (const auto& child : document->Children()) {
                    line = line || dynamic_cast<const IDQ57xxLine*>(child.get()) != nullptr;
                    hasRemote = hasRemote || child->ClassName() == "CDQ57xxQuiblet";
                }
            }
            remote->SetEnabled(line && !hasRemote);
        }
    }
    // The tag names the tree item the menu was opened on. It has to be set before the menu
    // appears, since a command chosen from it finds its target through the tag, as
    // GetPopupDeviceChain does.
    menu->SetTag(itemName);
    platform::PopupMenu(*menu);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Creation, loading and the view interface

void FMainFrame2::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                         const std::shared_ptr<CDocViewFactory>& factory, IView*) {
    // The window's own view comes first, because it makes the bindings that Form_Load fills.
    ViewForm::Create(document, viewTemplate, factory, this);
    // The tree is a second view on the same document, with its own template looked up by name;
    // without a factory it is created with a null template.
    auto treeTemplate = factory ? factory->FindViewTemplate("CWorkspace_CTreeView") : nullptr;
    TreeViewObject().Create(document, treeTemplate, factory, nullptr);
    // Loading binds the status bar through the bindings the view's creation made: never before it.
    if (!Loaded()) platform::Load(*this);
    // The user mode menu can be opened only while a view exists; ViewDestroy disables it again.
    if (platform::Menu* userMode = MenuItem("mnuUserMode")) userMode->SetEnabled(true);
}

void FMainFrame2::Form_Load() {
    SetClipChildren(this);
    // The placement is restored before the tree and the view container are attached, so they start
    // with the final sizes.
    IPersist_Load();
    CTreeView& tree = TreeViewObject();
    tree.SetTreeView(TreeView);
    if (auto app = ApplicationDocument()) {
        auto factory = app->DocViewFactory();
        tree.SetDocViewFactory(factory);
        mViewContainer.Create(pbScrollFrame, pbScrollWindow, pbViewContainer, sbHorz, sbVert, this, factory);
        // Called by hand because the container did not exist yet when IPersist_Load sized the
        // scroll frame, and so has not laid itself out for that size.
        mViewContainer.mScrollContainer_Resize();
        SetUserModeMenuChecks(app->UserMode());
    }
    if (auto bindings = BindingCollection()) {
        struct Bound {
            QObject* Control;
            const char* Property;
            const char* Attribute;
        };
        // Each row ties a property of a control to a document attribute, which then drives the
        // status bar without further code here. An attribute may appear twice: DSPLoad feeds both
        // the bar's position and the number beside it.
        const Bound table[] = {
            {pbDSPLoad, "Visible", "DSPLoadVisible"},
            {ledDSPLoad, "Position", "DSPLoad"},
            {tbDSPLoad, "Text", "DSPLoad"},
            {tbDSPLoadDevice, "Text", "DSPLoadDevice"},
            {lbStatusSendQueue, "Position", "SendQueueCount"},
            {ledWaitForAck, "Active", "WaitingForAck"},
            {ledWaitForAck, "CenterLabelText", "WaitingForAckText"},
            {tbStatusText, "Text", "StatusText"},
            {tbStatusText2, "Text", "ModalStatusText"},
        };
        for (const Bound& b : table) {
            // The try is inside the loop, so a row that cannot be bound is logged and the rest
            // still work.
            try {
                bindings->Add(b.Control, b.Property, b.Attribute, "", "", "Value");
            } catch (const vb::VBError& e) {
                LogError(kClass, "Form_Load()", e.Number, e.Description);
            }
        }
    }
    if (platform::Menu* compare = MenuItem("mnuProjectPopup_ProjectCompare")) compare->SetVisible(true);
    // AppendRecentFile takes the next menu index from the list's length, so the list has to be
    // empty for the first stored file to land on element 0.
    mRecentFiles.clear();
    LoadRecentFiles();
}

// Takes the notifications sent to this view and picks them apart by name; other names are ignored.
// A value that does not convert is logged here and does not reach the sender as an error.
void FMainFrame2::Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) {
    try {
        if (name == "UserMode") {
            SetUserModeMenuChecks(vb::CInt(value));
        } else if (name == "DeviceError") {
            tbError->SetText(vb::CStr(value));
        } else if (name == "ViewGotFocus") {
            // With a source named "Hall" and the value "Levels" the caption becomes "MixWeaver -
            // Hall - Levels". A null source leaves the middle part empty.
            SetCaption(std::string(kCaption) + " - " + (source ? source->InstanceName() : std::string()) + " - " +
                       vb::CStr(value));
        } else if (name == "ViewLostFocus") {
            SetCaption(kCaption);
        } else if (name == "Online") {
            // Other kinds of document are passed over here, since the check mark stands for the
            // project's state alone.
            if (IsProject(source)) {
                if (platform::Menu* online = MenuItem("mnuProject_Online")) online->SetChecked(vb::CBool(value));
            }
        } else if (name == "SelectedDocument") {
            UpdateOnlineCheck(value.As<IDocument>());
        }
    } catch (const vb::VBError& e) {
        LogError(kClass, "IView_Update()", e.Number, e.Description);
    }
}

// Finds the project the selection belongs to: a project is its own, a chain's is its parent, and
// for anything else it is the grandparent, as with a device below a chain below a project. If the
// walk ends in null, or nothing is selected, the mark is cleared.
void FMainFrame2::UpdateOnlineCheck(const std::shared_ptr<IDocument>& document) {
    DocumentRef project;
    if (!document) {
    } else if (IsProject(document)) {
        project = document;
    } else if (IsDeviceChain(document)) {
        project = document->Parent();
    } else if (DocumentRef parent = document->Parent()) {
        project = parent->Parent();
    }
    if (platform::Menu* online = MenuItem("mnuProject_Online"))
        online->SetChecked(project && DocumentOnline(project));
}

void FMainFrame2::SetUserModeMenuChecks(int mode) {
    platform::Menu* basic = MenuItem("mnuUserMode_Basic");
    platform::Menu* advanced = MenuItem("mnuUserMode_Advanced");
    if (!basic || !advanced) return;
    // Mode 0 checks Basic and mode 2 checks Advanced, each clearing the other. Any other mode,
    // such as 1, leaves both marks as they were.
    if (mode == 0) {
        advanced->SetChecked(false);
        basic->SetChecked(true);
    } else if (mode == 2) {
        advanced->SetChecked(true);
        basic->SetChecked(false);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Placement

void FMainFrame2::IPersist_Load() {
    double left = SettingNumber("Left", 540);
    double top = SettingNumber("Top", 1000);
    double width = SettingNumber("Width", 11000);
    double height = SettingNumber("Height", 6800);
    // The window refuses negative sizes; a stored one is taken as damage and the default used.
    if (width < 0) width = 11000;
    if (height < 0) height = 6800;

    double dockWidth = SettingNumber("DockWidth", 2500);
    dockWidth = std::nearbyint(dockWidth);
    // The first time, the dock is as wide as the tree's names need, and a window of the default width grows
    // by as much, so that the pages keep their room.
    if (!Stored("DockWidth")) {
        // With nothing stored and names needing 3200 twips, the dock goes from 2500 to 3200 and
        // the window from 11000 to 11700. If the user's own window width is stored, only the dock
        // grows. Once IPersist_Save has written DockWidth, this step is skipped on later starts.
        const double fitted = DockWidthForTreeNames();
        if (fitted > dockWidth) {
            if (!Stored("Width")) width += fitted - dockWidth;
            dockWidth = fitted;
        }
    }
    // A window placed by the defaults alone opens inside the screen's available area.
    const QRect area = platform::ScreenAvailableArea(this);
    // One stored value of the four is enough to skip this, so a placement the user has saved is
    // not moved.
    if (!Stored("Left") && !Stored("Top") && !Stored("Width") && !Stored("Height") && area.isValid()) {
        using platform::PixelsToTwips;
        using platform::TwipsToPixels;
        width = std::min(width, PixelsToTwips(area.width()));
        height = std::min(height, PixelsToTwips(area.height()));
        // The size is limited first and the position after it, because a window larger than the
        // area could not be moved inside.
        const QRect inside = platform::MovedInside(
            QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)), area);
        // The positions are compared in pixels and replaced only when the window really moved;
        // otherwise converting twips to pixels and back could shift a value that already fitted.
        if (inside.left() != TwipsToPixels(left)) left = PixelsToTwips(inside.left());
        if (inside.top() != TwipsToPixels(top)) top = PixelsToTwips(inside.top());
    }
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);

    // Width() is read back after it was set, and the dock gets at most a third of it: in a window
    // of 6000 a stored dock width of 2500 becomes 2000. Negative stored widths become 0.
    const double third = Width() / 3;
    NavigationDock->SetWidth(third < dockWidth ? third : std::max(0.0, dockWidth));

    // A number outside normal to maximized is replaced by normal. The state is applied after the
    // four bounds, so that a maximized window has its normal placement to return to.
    int state = static_cast<int>(SettingNumber("WindowState", 0));
    if (state < platform::vbNormal || state > platform::vbMaximized) state = platform::vbNormal;
    SetWindowState(state);
    // Called directly so that the view area is fitted even if none of the values above changed the
    // window's size.
    Form_Resize();
}

// The dock's width at which the tree shows whole the longest name the program gives its nodes, at the depth
// the tree shows it: the views and pages under the projects, chains and devices.
double FMainFrame2::DockWidthForTreeNames() const {
    auto app = ApplicationDocument();
    auto factory = app ? app->DocViewFactory() : nullptr;
    // Zero means that no width could be worked out; the caller uses the result only when it is
    // larger than the width it has, so zero changes nothing.
    if (!factory) return 0;
    double widest = 0;
    const auto fit = [&](const std::string& name, int depth) {
        widest = std::max(widest, TreeView->WidthToShowNode(name, depth));
    };
    for (const auto& docTemplate : factory->DocumentTemplates().Items()) {
        if (!docTemplate || !docTemplate->ShowInTree()) continue;
        const std::string& kind = docTemplate->ClassName();
        // Projects sit at depth 0, chains at 1 and everything else at 2, with a document's views
        // one level deeper. For a device, a shown view is measured at depth 3 and its pages at 4;
        // a view not shown has no node of its own, so its pages move up to 3.
        const int depth = kind == "CProject" ? 0 : kind == "CDeviceChain" ? 1 : 2;
        for (const auto& view : docTemplate->Views().Items()) {
            if (!view) continue;
            int pageDepth = depth + 1;
            if (view->Show()) {
                fit(view->DisplayName(), depth + 1);
                ++pageDepth;
            }
            // The pages are numbered from 1 up to and including IndexCount.
            for (int i = 1; i <= view->IndexCount(); ++i) fit(view->Index(i)->DisplayName(), pageDepth);
        }
    }
    // NavigationDock_Resize makes the tree narrower than the dock by this band, so it is added
    // here; without it the longest name would be cut by just that much.
    return widest > 0 ? std::ceil(widest + kDockPointerBand) : 0;
}

void FMainFrame2::IPersist_Save() {
    try {
        const int state = WindowState();
        // The bounds of a maximized or minimized window are not the ones to restore, so the last
        // normal ones stay in the settings.
        if (state != platform::vbMaximized && state != platform::vbMinimized) {
            platform::SaveSetting(kProgram, kSection, "Left", NumberText(Left()));
            platform::SaveSetting(kProgram, kSection, "Top", NumberText(Top()));
            platform::SaveSetting(kProgram, kSection, "Width", NumberText(Width()));
            platform::SaveSetting(kProgram, kSection, "Height", NumberText(Height()));
        }
        // A minimized state is not written, so the program does not start minimized next time; the
        // state saved before it remains.
        if (state != platform::vbMinimized)
            platform::SaveSetting(kProgram, kSection, "WindowState", std::to_string(state));
        platform::SaveSetting(kProgram, kSection, "DockWidth", NumberText(NavigationDock->Width()));
    } catch (const vb::VBError& e) {
        LogError(kClass, "IPersist_Save()", e.Number, e.Description);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void FMainFrame2::Form_Resize() {
    // The view area gets what the dock and the gap leave: a window of 11000 with a dock of 2500
    // gives 8380. In a very narrow window the result is held at 0.
    pbScrollFrame->SetWidth(std::max(0.0, std::nearbyint(Width() - NavigationDock->Width() - kDockGap)));
    // The document is told of each resize together with the window state, so its other views can
    // react to minimizing and maximizing.
    if (DocumentRef document = Document())
        document->SendNotify(document, "Resize", vb::Variant(static_cast<std::int16_t>(WindowState())));
}

void FMainFrame2::NavigationDock_Resize() {
    // A minimized window has no useful width, and half of it would squeeze the dock and lose the
    // width the user chose.
    if (WindowState() == platform::vbMinimized) return;
    const double dockWidth = NavigationDock->Width();
    // In a window narrower than twice the smallest width the two limits cross; the smallest width wins, or
    // each limit would set the width the other undoes and the handler would raise itself without end.
    if (dockWidth < kDockMinWidth) {
        NavigationDock->SetWidth(kDockMinWidth);
    } else if (dockWidth > Width() / 2 && dockWidth > kDockMinWidth) {
        // In a window of 8000 a dock of 5000 is cut to 4000. In one of 2400 half would be 1200, so
        // the dock stays at 1500.
        NavigationDock->SetWidth(std::max(kDockMinWidth, Width() / 2));
    }
    double height = NavigationDock->Height();
    // Below 60 twips the tree's height, which is the dock's less 60, would be negative; the dock
    // is hidden and the tree gets height 0.
    if (height < 60) {
        NavigationDock->SetVisible(false);
        height = 60;
    } else {
        NavigationDock->SetVisible(true);
    }
    // Read again, because the limits above may have changed the width.
    const double width = NavigationDock->Width();
    pbScrollFrame->SetWidth(std::max(0.0, std::nearbyint(Width() - (width + kDockGap))));
    // The tree stops short of the dock's inner edge, so the mouse reaches the dock itself there
    // and eventFilter can offer the sizing.
    TreeView->Move(0, 30, std::max(0.0, width - kDockPointerBand), std::max(0.0, height - 60));
    TreeView->Refresh();
}

// Lets the user drag the dock's inner edge. A press near the edge stores the mouse position and
// the dock's width, moves set the width from those two, and the release ends the drag. Events used
// for the drag return true and go no further; the rest are handed to the base class.
bool FMainFrame2::eventFilter(QObject* watched, QEvent* event) {
    if (watched != NavigationDock) return ViewForm::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return ViewForm::eventFilter(watched, event);
    const double x = platform::PixelsToTwips(static_cast<int>(mouse->position().x()));
    const double width = NavigationDock->Width();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (x > width - kDockDragBand && x < width) {
            // A mDragStartX of zero or more marks a drag in progress, and the release sets it back
            // to -1. Screen coordinates are used because they do not depend on the dock that is
            // being resized.
            mDragStartX = platform::PixelsToTwips(static_cast<int>(mouse->globalPosition().x()));
            mDragStartWidth = width;
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (mDragStartX >= 0) {
            const double now = platform::PixelsToTwips(static_cast<int>(mouse->globalPosition().x()));
            // The width is reckoned from the start of the drag, not from the last move: started at
            // 2500 and pulled 300 to the right it is 2800. A limit applied by
            // NavigationDock_Resize on the way therefore does not build up into an offset between
            // mouse and edge.
            NavigationDock->SetWidth(std::max(0.0, mDragStartWidth + (now - mDragStartX)));
            return true;
        }
        if (x > width - kDockPointerBand && x < width) NavigationDock->setCursor(Qt::SizeHorCursor);
        else NavigationDock->unsetCursor();
        break;
    case QEvent::MouseButtonRelease:
        if (mDragStartX >= 0) {
            mDragStartX = -1;
            return true;
        }
        break;
    default: break;
    }
    return ViewForm::eventFilter(watched, event);
}

// Lays the four panels out from left to right, each starting 15 twips inside the one before so
// that their borders meet. In a bar of 12000 the first two take their full 3000 and 3735, the
// third starts at 6690 with a width of 2640, and the fourth starts at 9315 with 2655. The order
// matters, since each panel's left edge comes from its predecessor.
void FMainFrame2::pbStatusBar_Resize() {
    auto W = [this] { return pbStatusBar->Width(); };
    auto nearest = [](double x) { return std::nearbyint(x); };

    pbStatusComm->SetLeft(-15);
    double w = nearest(W() / 3);
    if (w < 1) {
        // A panel with no room is hidden and hands its own left edge to the next one, so no hole
        // remains.
        pbStatusComm->SetVisible(false);
        pbDSPLoad->SetLeft(pbStatusComm->Left());
    } else {
        w = std::min(w, 3000.0);
        pbStatusComm->SetVisible(true);
        pbStatusComm->SetWidth(w);
        pbDSPLoad->SetLeft(pbStatusComm->Left() + pbStatusComm->Width() - 15);
    }

    w = nearest(W() / 3);
    if (w < 1) {
        pbDSPLoad->SetVisible(false);
        pbStatusText->SetLeft(pbDSPLoad->Left());
    } else {
        w = std::min(w, 3735.0);
        pbDSPLoad->SetVisible(true);
        pbDSPLoad->SetWidth(w);
        pbStatusText->SetLeft(pbDSPLoad->Left() + pbDSPLoad->Width() - 15);
    }

    w = nearest(W() - (pbStatusText->Left() + 30));
    if (w < 1) {
        pbStatusText->SetVisible(false);
        pbStatusText2->SetLeft(pbStatusText->Left());
    } else {
        pbStatusText->SetVisible(true);
        // The first text panel takes half of what is left, and the second is measured afterwards
        // from where the first ended.
        pbStatusText->SetWidth(w / 2);
        pbStatusText2->SetLeft(pbStatusText->Left() + pbStatusText->Width() - 15);
    }

    w = nearest(W() - (pbStatusText2->Left() + 30));
    if (w < 1) {
        pbStatusText2->SetVisible(false);
    } else {
        pbStatusText2->SetVisible(true);
        pbStatusText2->SetWidth(w);
    }
    // Comes last, because the fields are fitted to the panel widths just set.
    FitStatusFields();
}

// A narrow bar gives the first two panels less than their design width, and a field cut at the panel's edge
// reads as something else ("DSP" for "DSP Load:"). A panel's border takes 15 twips on each side.
void FMainFrame2::FitStatusFields() {
    for (const StatusField& f : mStatusFields) {
        const auto* panel = dynamic_cast<const platform::PictureBox*>(f.Field->Widget().parentWidget());
        if (!panel) continue;
        // The room runs from the field's left edge to the panel's inner border. The device name
        // starts at 75, so a panel of 1000 leaves it 895 of its 1125 twips.
        const double room = panel->Width() - 30 - f.Field->Left();
        if (f.Narrows) {
            const double width = std::min(f.Width, room);
            // Below 150 twips the narrowed field is hidden, as too little of the name would show.
            // The width is worked out from the design width each time, so the field grows back
            // with the bar.
            f.Field->SetVisible(width >= 150);
            if (width >= 150) f.Field->SetWidth(width);
        } else {
            // A label's text may end before its box does; the text is what must not be cut.
            double needed = f.Width;
            if (auto* label = dynamic_cast<const platform::Label*>(f.Field))
                needed = std::min(needed, platform::PixelsToTwips(label->sizeHint().width()));
            f.Field->SetVisible(needed <= room);
        }
    }
}

// The 120 twips are the margin of 60 on each side that BuildControls gave the text box.
void FMainFrame2::pbStatusText_Resize() { tbStatusText->SetWidth(std::max(0.0, pbStatusText->Width() - 120)); }

void FMainFrame2::pbStatusText2_Resize() { tbStatusText2->SetWidth(std::max(0.0, pbStatusText2->Width() - 120)); }

// ---------------------------------------------------------------------------------------------------------
// Closing

bool FMainFrame2::WorkspaceDirty() const {
    // Asks the workspace's own store and then those of its projects, and stops at the first that
    // has changes. Without an application or a workspace there is nothing to save.
    auto app = ApplicationDocument();
    DocumentRef workspace = app ? app->Workspace() : nullptr;
    if (!workspace) return false;
    if (StoreDirty(workspace)) return true;
    for (const auto& project : workspace->Children())
        if (StoreDirty(project)) return true;
    return false;
}

void FMainFrame2::Form_QueryUnload(bool& cancel, int) {
    // Taken down with the document tree: nothing is left to ask about.
    if (mDestroyingView) return;
    if (!WorkspaceDirty()) return;
    // The window is brought back first, so the question does not appear over a minimized window
    // where it could go unnoticed.
    if (WindowState() == platform::vbMinimized) SetWindowState(platform::vbNormal);
    auto* warning = new FExitWarning();
    warning->Show(platform::vbModal, this);
    // The answer is copied before the dialog is unloaded, so nothing of the dialog is read
    // afterwards. Its warning type stays at the default, which gives the wording for leaving the
    // program.
    const std::string result = warning->Result();
    platform::Unload(*warning);
    if (result == "Wait") cancel = true;
}

void FMainFrame2::Form_Unload(bool&) {
    auto app = ApplicationDocument();
    if (app) app->DisableLevelReporting();
    // The placement and the file list are saved while the window and its dock still have their
    // sizes; the teardown starts after that.
    IPersist_Save();
    SaveRecentFiles();
    mViewContainer.Destroy();
    ViewDestroy();
    // Only when the user closed the window does the application have to be taken down from here.
    // If mDestroyingView is set, the document side is already doing so, and a call back would
    // start it a second time.
    if (app && !mDestroyingView) app->DestroyApplication();
    ObjectWatchRelease();
}

// Shared by Form_Unload and by Destroy for a window that never loaded. The tree loses its factory
// before it is destroyed, and the base view's part is called last.
void FMainFrame2::ViewDestroy() {
    if (platform::Menu* userMode = MenuItem("mnuUserMode")) userMode->SetEnabled(false);
    if (mTreeView) {
        mTreeView->SetDocViewFactory(nullptr);
        mTreeView->Destroy();
    }
    IView::Destroy();
}

void FMainFrame2::Destroy() {
    // Set before anything else, because unloading can raise Form_QueryUnload and Form_Unload,
    // which both read it: the first then asks nothing, and the second leaves the application
    // alone.
    mDestroyingView = true;
    // A window that never loaded has no unload to do the work, so its views are taken down
    // directly.
    if (!Loaded()) {
        ViewDestroy();
        return;
    }
    ViewForm::Destroy();
}

// ---------------------------------------------------------------------------------------------------------
// Selection queries, file dialogs and the busy pointer

std::shared_ptr<IDocument> FMainFrame2::GetSelectedDocument() const {
    return mTreeView ? mTreeView->GetSelectedDocument() : nullptr;
}

// Climbs from the selection to its project. A device is two levels below it, so the grandparent is
// taken, but only if it really is a project; otherwise the result is null.
std::shared_ptr<IDocument> FMainFrame2::GetSelectedProject() const {
    DocumentRef d = GetSelectedDocument();
    if (!d) return {};
    if (IsProject(d)) return d;
    if (IsDeviceChain(d)) return d->Parent();
    DocumentRef parent = d->Parent();
    DocumentRef grandParent = parent ? parent->Parent() : nullptr;
    return IsProject(grandParent) ? grandParent : nullptr;
}

std::shared_ptr<IDocument> FMainFrame2::GetSelectedDeviceChain() const {
    DocumentRef d = GetSelectedDocument();
    if (!d) return {};
    // A selected project stands for its first chain. Children are numbered from 1, and a project
    // without any gives null.
    if (IsProject(d)) return d->ChildrenCount() > 0 ? d->Child(1) : nullptr;
    if (IsDeviceChain(d)) return d;
    DocumentRef parent = d->Parent();
    return IsDeviceChain(parent) ? parent : nullptr;
}

std::shared_ptr<IDocument> FMainFrame2::GetPopupDeviceChain() const {
    platform::Menu* popup = MenuItem("mnuDeviceChainPopup");
    // The tag was set by PopupTreeMenu when the menu opened, and the item may have left the tree
    // since, so its presence is tested before the lookup. The result can differ from
    // GetSelectedDeviceChain, which follows the selection and not the menu.
    if (!popup || !mTreeView || !mTreeView->NodeItems().Contains(popup->Tag())) return {};
    DocumentRef chain = mTreeView->GetTreeViewItem(popup->Tag())->Document();
    return IsDeviceChain(chain) ? chain : nullptr;
}

// Only the pointer changes; input is not blocked. Each call with true needs one with false, or the
// hourglass stays.
bool FMainFrame2::LockUI(bool lock) {
    SetMousePointer(lock ? platform::vbHourglass : platform::vbArrow);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Recently used files

void FMainFrame2::SetOpenFileHandler(std::function<bool(const std::string&)> handler) {
    // The recent-file entries are enabled only while a handler is set, so setting an empty one
    // disables them again.
    mOpenFile = std::move(handler);
    EnableRecentFiles();
}

bool FMainFrame2::OpenFile(const std::string& path) {
    // An installed handler takes over completely, including the reporting of failures; without one
    // the project is opened here.
    return mOpenFile ? mOpenFile(path) : OpenProjectFile(path);
}

void FMainFrame2::OpenTemplateFile(const std::string& fileName) {
    if (mOpenTemplate) mOpenTemplate(fileName);
}

// Opens a project into the current workspace, making one if needed, and tells the user when it did
// not work. Both kinds of exception are logged and then treated like a refused file, so the
// message appears and the pointer is reset in those cases too. When no application exists, the
// message shows the path without a reason.
bool FMainFrame2::OpenProjectFile(const std::string& path) {
    LockUI(true);
    bool opened = false;
    std::string problem;
    try {
        if (auto app = ApplicationDocument()) {
            // A workspace made for a file that does not load goes again: a refused file leaves the tree as it
            // was.
            const bool hadWorkspace = app->Workspace() != nullptr;
            if (!hadWorkspace) app->CreateWorkspace();
            // The workspace loads the file whole or not at all, and takes back what a refused file made (its
            // TCP/IP transports too), with the reason.
            if (auto* files = dynamic_cast<IProjectFiles*>(app->Workspace().get()))
                opened = files->OpenProjectFile(path, problem) != nullptr;
            if (!opened && !hadWorkspace) app->DestroyWorkspace();
        }
    } catch (const vb::VBError& e) {
        LogError(kClass, "OpenFile()", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, "OpenFile()", vb::errInvalidCall, e.what());
    }
    if (!opened) {
        std::string text = "There was a problem opening the project: \r" + path;
        if (!problem.empty()) text += "\r\r" + problem;
        platform::MsgBox(text, platform::vbExclamation | platform::vbOKOnly, "Project Open Error");
    }
    LockUI(false);
    return opened;
}

void FMainFrame2::EnableRecentFiles() {
    for (const auto& [index, element] : mMRU.Items())
        if (element) element->SetEnabled(static_cast<bool>(mOpenFile));
}

void FMainFrame2::mnuMRU_Click(int index) {
    if (index < 0 || index >= static_cast<int>(mRecentFiles.size())) return;
    // A copy, because MoveRecentFileToTop erases from the list this string comes from.
    const std::string path = mRecentFiles[static_cast<std::size_t>(index)];
    // A file that did not open keeps its place in the list.
    if (OpenFile(path)) MoveRecentFileToTop(path, index);
}

// Compares without regard to case, so "C:\Shows\Hall" and "c:\shows\hall" are one entry. Returns
// the position counted from 0, or -1 when the path is not listed.
int FMainFrame2::FindRecentFile(const std::string& path) const {
    const std::string wanted = vb::UCase(path);
    for (std::size_t i = 0; i < mRecentFiles.size(); ++i)
        if (vb::UCase(mRecentFiles[i]) == wanted) return static_cast<int>(i);
    return -1;
}

void FMainFrame2::AddToRecentFiles(const std::string& path) {
    // A path already listed is moved and not added again, so one file does not take up two of the
    // four places. The new spelling replaces the old one.
    const int position = FindRecentFile(path);
    if (position >= 0) MoveRecentFileToTop(path, position);
    else InsertRecentFile(path);
}

// Puts a new path at the top. With A and B listed, adding C loads menu element 2 and gives C, A,
// B; with A, B, C and D listed, adding E drops D and gives E, A, B, C without a new element.
void FMainFrame2::InsertRecentFile(const std::string& path) {
    const std::size_t n = mRecentFiles.size();
    if (n < kMaxRecentFiles) {
        if (n > 0) {
            platform::Menu& element = mMRU.Load(static_cast<int>(n));
            const int index = static_cast<int>(n);
            // The index is bound to the menu element for good. The elements stay where they are
            // while captions and paths move through them, so element 2 opens whatever path is
            // third at the time.
            element.Click.Connect([this, index] { mnuMRU_Click(index); });
        } else if (platform::Menu* separator = MenuItem("mnuFile_Sep7")) {
            separator->SetVisible(true);
        }
        mRecentFiles.insert(mRecentFiles.begin(), path);
        mMRU(static_cast<int>(n)).SetVisible(true);
    } else {
        mRecentFiles.pop_back();
        mRecentFiles.insert(mRecentFiles.begin(), path);
    }
    // Captions are shifted from the bottom up; from the top down the first one would be copied
    // into every element. They hold shortened paths, while mRecentFiles keeps the full ones used
    // for opening.
    for (int i = static_cast<int>(mRecentFiles.size()) - 1; i >= 1; --i) mMRU(i).SetCaption(mMRU(i - 1).Caption());
    mMRU(0).SetCaption(CompactPathForMenu(path));
    EnableRecentFiles();
}

// Adds at the end, unlike InsertRecentFile, so the stored order survives loading. Paths beyond the
// fourth are ignored.
void FMainFrame2::AppendRecentFile(const std::string& path) {
    const std::size_t n = mRecentFiles.size();
    if (n >= kMaxRecentFiles) return;
    if (n > 0) {
        platform::Menu& element = mMRU.Load(static_cast<int>(n));
        const int index = static_cast<int>(n);
        element.Click.Connect([this, index] { mnuMRU_Click(index); });
    } else if (platform::Menu* separator = MenuItem("mnuFile_Sep7")) {
        separator->SetVisible(true);
    }
    mRecentFiles.push_back(path);
    platform::Menu& element = mMRU(static_cast<int>(n));
    element.SetVisible(true);
    element.SetCaption(CompactPathForMenu(path));
    EnableRecentFiles();
}

void FMainFrame2::MoveRecentFileToTop(const std::string& path, int position) {
    if (position < 0 || position >= static_cast<int>(mRecentFiles.size())) return;
    // Only the elements down to the old position change. Moving the third of A, B, C shifts B to
    // element 2 and A to element 1, and C is then written at the top; the entries below keep their
    // captions.
    for (int i = position; i >= 1; --i) mMRU(i).SetCaption(mMRU(i - 1).Caption());
    mMRU(0).SetCaption(CompactPathForMenu(path));
    // The path must not be a reference into mRecentFiles, since this erase would change or end the
    // string before it is inserted again.
    mRecentFiles.erase(mRecentFiles.begin() + position);
    mRecentFiles.insert(mRecentFiles.begin(), path);
}

void FMainFrame2::LoadRecentFiles() {
    for (int i = 0;; ++i) {
        const std::string path = platform::GetSetting(kProgram, kSection, "MRUFiles" + std::to_string(i), "");
        // The keys are read from MRUFiles0 upwards and the first empty one ends the list, so
        // entries behind a gap are not reached.
        if (path.empty()) break;
        AppendRecentFile(path);
    }
}

void FMainFrame2::SaveRecentFiles() {
    try {
        // The number in the key is the place in the list, with 0 for the most recent file, which
        // is the order LoadRecentFiles expects.
        for (std::size_t k = 0; k < mRecentFiles.size(); ++k)
            platform::SaveSetting(kProgram, kSection, "MRUFiles" + std::to_string(k), mRecentFiles[k]);
    } catch (const vb::VBError& e) {
        LogError(kClass, "SaveRecentFiles()", e.Number, e.Description);
    }
}
