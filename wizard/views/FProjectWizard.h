#pragma once
// Plansmith, the project wizard's modal dialog: the user designs a project from the room's inputs and
// outputs page by page, on the wizard model that the dialog owns, and the main window then has the project
// generated (LoadConfiguration, Application, FileName, modal show, ReturnCode, CreateProject).
//
// One page at a time shows on SSTab1, whose tabs are hidden: pages change only through GoToPage, NextPage
// and PreviousPage, along one of two sequences (standard, or with the zone pages). Every control of every
// page is made and placed when the dialog is created (FProjectWizardLayout.cpp, one table per page); the
// handlers of each page live in a file of their own:
//
//   FProjectWizard.cpp           the frame: load, page table and sequences, navigation, Next/Back/Cancel,
//                                close box, keys, help, paint, drags outside the trees, the handler guard
//   FProjectWizardTemplates.cpp  templates, report options, Finish
//   FProjectWizardTypeLists.cpp  the type lists, the automatic and manual modes of devices and connections
//   FProjectWizardInputs.cpp     Select Inputs and Select Outputs
//   FProjectWizardSignalTrees.cpp the trees of those two pages
//   FProjectWizardUseZones.cpp   the zone choice
//   FProjectWizardZones.cpp      Create Zones: trees, commands, membership, drag and drop
//   FProjectWizardZoneGains.cpp  Set Zone Gains
//   FProjectWizardDevices.cpp    Select Devices
//   FProjectWizardConnect.cpp    Connect: device tree, signal trees, map commands, drag and drop; summary
//
// Every handler runs under Guarded: what it calls may fail (a catalogue without a type, a file that cannot
// be read), and an exception leaving a Qt handler would end the program. The failure is logged and shown
// with its number in a box titled "Plansmith"; the page stays as it is.
//
// The members are public so that the tests can reach every control and routine; nothing but the main window
// uses the dialog.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Collection.h"
#include "platform/shapes/RotatedText.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

class IApplication;
class CDeviceSpec;
class CInputSpec;
class CMapping;
class COutputSpec;
class CProject;
class CProjectWizard;
class CWizardCaption;
class CZoneSpec;
class KIRVButton;
class KIRVGrid;
class KIRVVolume;

namespace platform {
class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class Frame;
class ImageList;
class Line;
class ListBox;
class SSTab;
class Timer;
class TreeView;
class UpDown;
class iLedBarX;
} // namespace platform

class FProjectWizard : public platform::Form {
    Q_OBJECT

public:
    // The wizard's name, from which the caption and every text that names the wizard are built.
    static constexpr const char* kWizardName = "Plansmith";
    // The client area: it fits the smallest screen the program supports with its frame.
    static constexpr double kClientWidth = 11400;
    static constexpr double kClientHeight = 8280;

    // Tabs of SSTab1.
    enum PageTab : std::int16_t {
        TabIntroduction = 0,
        TabInputs = 1,
        TabOutputs = 2,
        TabUseZones = 3,
        TabSetZones = 4,
        TabZoneGains = 5,
        TabDevices = 6,
        TabConnect = 7,
        TabReports = 8,
        TabFinish = 9,
        TabCount = 10
    };
    // Positions of the pictures of TinyIcons, as the custom trees count them (from 0).
    enum TinyIcon : int {
        IconIn = 0,
        IconOut = 1,
        IconZone = 2,
        IconDevice = 3,
        IconFolder = 4,
        IconFolderOpen = 5
    };
    // The key of the TinyIcons picture at a position; "" outside 0 to 5.
    static std::string TinyIconKey(int index);

    FProjectWizard();
    ~FProjectWizard() override;

    // ================================================================================================
    // Public operations, in the order the main window uses them.
    // ================================================================================================

    // Reads the combination table and the user signal library; False (after its message) when the table
    // cannot be read, and then the dialog is not to be shown.
    bool LoadConfiguration();
    // Reads the user's signal library into the model. A refused library is told once per change of the file
    // (or of what the refusal says), not at every wizard and template opened over the same file.
    void ReadUserSignals();
    void SetApplication(std::shared_ptr<IApplication> application);
    // A template to be loaded while the dialog loads.
    void SetFileName(const std::string& path) { mTemplateName = path; }
    const std::string& ReturnCode() const { return mReturnCode; }
    std::shared_ptr<CProject> CreateProject();

    // ================================================================================================
    // Shared members and routines of the pages.
    // ================================================================================================

    // The model; made by the first use.
    CProjectWizard& Wizard();

    std::int16_t CurrentPageIndex = 0;
    std::vector<std::int16_t> PageSequence;
    std::vector<std::int16_t> PageHelpIds;
    vb::Collection<std::shared_ptr<CWizardCaption>> PageCaptions;

    bool ZonesReportWanted = false;
    bool RoutingReportWanted = false;
    std::string ZonesReportFile;
    std::string RoutingReportFile;
    bool OpenInputsOnPaint = false;
    bool LastZoneChoice = false;
    bool LoadingTemplate = false;

    // Node-kind markers: field 0 of every node tag, fields joined by a carriage return.
    std::string InputGroupMarker;
    std::string OutputGroupMarker;
    std::string InputItemMarker;
    std::string OutputItemMarker;
    std::string DeviceGroupMarker;
    std::string DeviceMarker;
    std::string ZoneMarker;

    // True while a drag started in that tree of the Connect page is in progress.
    bool InputDragging = false;
    bool OutputDragging = false;
    bool ChannelDragging = false;

    void GoToPage(std::int16_t tab);
    void NextPage();
    void PreviousPage();
    void UpdateNavigationButtons();
    std::int16_t PageCount() const;
    void UpdateStepDisplay();
    void UseStandardPageSequence();
    void UseZonePageSequence();
    void BuildPageCaptions();
    // Limits the open label editor of the tree, when there is one.
    void LimitTreeLabelEdit(platform::TreeView& tree, int maxLength);
    void ShowNoDragIcon();
    // The tab shown and its page key.
    std::int16_t CurrentTab() const;
    std::string CurrentPageKey() const;

    // Runs a handler's work; a failure is logged at level 1 and shown in a box titled "Plansmith".
    static void Guarded(const char* procedure, const std::function<void()>& work);
    // As Guarded, but the failure is only logged: for a step that must not keep the next ones from running.
    static void Logged(const char* procedure, const std::function<void()>& work);

    // The catalogue types of a code, or null where the catalogues lack it (the model's look-ups raise).
    std::shared_ptr<CInputSpec> FindInputType(std::int32_t sig);
    std::shared_ptr<COutputSpec> FindOutputType(std::int32_t sig);

    // ================================================================================================
    // Controls
    // ================================================================================================

    // --- Frame ---
    platform::SSTab* SSTab1;
    platform::PictureBox* pbCaptionBar;
    platform::Line* lnCaptionBar;
    platform::Label* lbSectionCaption;
    platform::Label* lbSectionText;
    platform::Label* lbStepCaption;
    platform::Label* lbStep;
    platform::iLedBarX* iLedStep;
    platform::PictureBox* imQuorvixLogo;
    platform::ControlArray<platform::Label> lbMainTitle{"lbMainTitle"};
    platform::CommandButton* bnOpen;
    platform::CommandButton* bnSave;
    platform::CommandButton* bnHelp;
    platform::CommandButton* bnBack;
    platform::CommandButton* bnNext;
    platform::CommandButton* bnFinish;
    platform::CommandButton* bnCancel;
    platform::ImageList* TinyIcons;
    platform::ImageList* IconList;
    std::unique_ptr<platform::Timer> ScrollTimer;
    std::unique_ptr<platform::Timer> sortTimer;

    // --- Introduction (tab 0) ---
    platform::Label* lbIntro1;
    platform::Label* lbIntro2;

    // --- Select Inputs (tab 1) ---
    platform::Label* lbInputsCaption; // "Select Input Type:"
    platform::ListBox* lbInputsGeneral;
    platform::ListBox* lbInputsSpecific;
    platform::Frame* fmInputDescription;
    platform::Label* lbInputDescription;
    platform::Frame* frmInputDetails;
    platform::Label* lbInputDetails;
    platform::Label* lbInputMonoStereo;
    platform::Label* lbInputUserDefined;
    platform::Label* lbInputLabelCaption; // "Label:"
    platform::TextBox* txInputLabel;
    platform::Label* lbNumInputsCaption; // "Quantity:"
    platform::TextBox* txNumInputs;
    platform::UpDown* udNumInputs;
    platform::CommandButton* bnAddInput;
    platform::Label* lbSelectedInputsCaption; // "Selected Inputs:"
    platform::TreeView* tvInputs;
    platform::CommandButton* bnDeleteInput;
    platform::CommandButton* bnRenameInput;

    // --- Select Outputs (tab 2) ---
    platform::Label* lbOutputsCaption; // "Select Output Type:"
    platform::ListBox* lbOutputsGeneral;
    platform::ListBox* lbOutputsSpecific;
    platform::Frame* fmOutputDescription;
    platform::Label* lbOutputDescription;
    platform::Frame* frmOutputDetails;
    platform::Label* lbOutputDetails;
    platform::Label* lbOutputMonoStereo;
    platform::Label* lbOutputUserDefined;
    platform::Label* lbOutputLabelCaption;
    platform::TextBox* txOutputLabel;
    platform::Label* lbNumOutputsCaption;
    platform::TextBox* txNumOutputs;
    platform::UpDown* udNumOutputs;
    platform::CommandButton* bnAddOutput;
    platform::Label* lbSelectedOutputsCaption; // "Selected Outputs:"
    platform::TreeView* tvOutputs;
    platform::CommandButton* bnDeleteOutput;
    platform::CommandButton* bnRenameOutput;

    // --- Zone choice (tab 3) ---
    platform::OptionButton* obDoNotUseZones;
    platform::OptionButton* obUseZones;
    platform::ControlArray<platform::PictureBox> imgSoundReinforcement{"imgSoundReinforcement"};
    platform::Label* lbUseZonesHelp;
    platform::Label* ZonesReadMore;

    // --- Create Zones (tab 4) ---
    platform::ControlArray<platform::OptionButton> obDefineZones{"obDefineZones"};
    platform::Label* lbZonesHelp;
    platform::PictureBox* ZoneLayout;
    platform::Label* Label8; // "Unreinforced Microphones:"
    platform::TreeView* tvMics;
    platform::Label* Label13; // "Unused Amplifiers:"
    platform::TreeView* tvAmps;
    platform::Label* Label16; // "Sound Reinforcement Zones:"
    platform::TreeView* tvZones;
    platform::CommandButton* bnAddToZone;
    platform::CommandButton* bnRemoveFromZone;
    platform::CommandButton* bnRemoveAllMics;
    platform::CommandButton* bnRemoveAllAmps;
    platform::CommandButton* bnAddZone;
    platform::CommandButton* bnDeleteZone;
    platform::CommandButton* bnRenameZone;
    platform::Label* Label21; // "Unused Microphone Zones:"
    platform::Label* lbFreeMicZones;
    platform::Label* Label25; // "Unused Amplifier Zones:"
    platform::Label* lbFreeAmpZones;

    // --- Set Zone Gains (tab 5) ---
    platform::Label* lbZoneGainHelp;
    platform::Label* ZoneMicsCaption;
    platform::Label* ZoneAmpsCaption;
    platform::ControlArray<platform::TextBox> lbZone{"lbZone"};
    platform::ControlArray<platform::RotatedText> lbZoneOut{"lbZoneOut"};
    KIRVGrid* ZoneGainGrid;
    platform::Frame* ZoneGainFrame;
    KIRVVolume* ZoneGainSlider;
    platform::Label* Label20; // "dB"
    KIRVButton* bnZoneMute;
    platform::Label* ZoneGainLabel1;
    platform::Label* ZoneGainLabel2;
    platform::Label* ZoneGainLabel3;

    // --- Select Devices (tab 6) ---
    platform::ControlArray<platform::OptionButton> obSelectDevices{"obSelectDevices"};
    platform::Label* lbSearchCriteriaCaption; // "Search Criteria:"
    platform::ComboBox* cbSearchCriteria;
    platform::Label* Label15; // "Select Device Type:"
    platform::ListBox* lbDeviceSelect;
    platform::Frame* fmDeviceDescription;
    platform::Label* lbDeviceDescription;
    platform::Label* lbDeviceDescriptionDetail;
    platform::Label* Label14; // "Quantity:"
    platform::TextBox* txNumDevices;
    platform::UpDown* udNumDevices;
    platform::CommandButton* bnAddDevice;
    platform::CommandButton* bnDeleteDevice;
    platform::Label* Label1; // "Unused Mic Inputs:"
    platform::Label* lbFreeMicInputs;
    platform::Label* Label3; // "Unused Line Inputs:"
    platform::Label* lbFreeLineInputs;
    platform::Label* Label4; // "Unused Line Outputs:"
    platform::Label* lbFreeLineOutputs;
    platform::Label* Label7; // "Unused Phone Inputs:"
    platform::Label* lbFreePhoneInputs;
    platform::Label* Label24; // "Selected Devices:"
    platform::TreeView* tvDevices;
    platform::Label* Label26; // "Device ID:"
    platform::TextBox* txDeviceID;
    platform::UpDown* udDeviceID;

    // --- Connect (tab 7) ---
    platform::ControlArray<platform::OptionButton> obMapping{"obMapping"};
    platform::Label* lbNoManualMapping;
    platform::Label* Label17; // "Disconnected Inputs:"
    platform::TreeView* tvMapInputs;
    platform::Label* Label18; // "Disconnected Outputs:"
    platform::TreeView* tvMapOutputs;
    platform::CommandButton* bnAddMap;
    platform::CommandButton* bnRemoveMap;
    platform::CommandButton* bnRemoveAllMaps;
    platform::Label* Label19; // "Device Connections:"
    platform::TreeView* tvMapDevices;
    platform::Label* lbMappingHelp;

    // --- Select Reports (tab 8) ---
    platform::CheckBox* cbCreateZonesReport;
    platform::TextBox* tbZonesReportFile;
    platform::CommandButton* bnBrowseZonesReport;
    platform::CheckBox* cbCreateRoutingReport;
    platform::TextBox* tbRoutingReportFile;
    platform::CommandButton* bnBrowseRoutingReport;

    // --- Finish (tab 9) ---
    platform::Label* lbFinalOutputCaption; // "Design Summary:"
    platform::TextBox* tbFinalOutput;
    platform::CommandButton* bnSaveSummary;

    // ================================================================================================
    // Frame (FProjectWizard.cpp)
    // ================================================================================================
    void Form_Load();
    void Form_Paint();
    void Form_KeyDown(int& keyCode, int shift);
    void Form_QueryUnload(bool& cancel, int unloadMode);
    void Form_DragOver(platform::Control& source, double x, double y, int state);
    // A drop on the dialog or the tab control, where nothing takes one: the drag's state is cleared.
    void Form_DragDrop(platform::Control& source, double x, double y);
    void SSTab1_Click(int previousTab);
    void SSTab1_DragOver(platform::Control& source, double x, double y, int state);
    void bnNext_Click();
    void bnBack_Click();
    void bnCancel_Click();
    void bnHelp_Click();
    // Cancel's question; True when the dialog may close.
    bool MayCloseWithoutProject();

    // ================================================================================================
    // Templates, report options and Finish (FProjectWizardTemplates.cpp)
    // ================================================================================================
    bool LoadTemplate(const std::string& path);
    bool CheckReportFile(const std::string& path);
    void bnOpen_Click();
    void bnSave_Click();
    void cbCreateZonesReport_Click();
    void cbCreateRoutingReport_Click();
    void bnBrowseZonesReport_Click();
    void bnBrowseRoutingReport_Click();
    void tbZonesReportFile_Change();
    void tbRoutingReportFile_Change();
    void bnFinish_Click();
    // Where the file dialogs start and the reports go unless the user says otherwise: the folder of the
    // template last opened or saved, else the user's documents folder.
    static std::string DefaultFileFolder();
    void SetDefaultReportFiles();
    // After a template was opened or saved: its folder becomes the default.
    void RememberTemplateFolder(const std::string& templatePath);

    // ================================================================================================
    // Type lists and modes (FProjectWizardTypeLists.cpp)
    // ================================================================================================
    void FillInputTypeLists();
    void FillOutputTypeLists();
    void FillDeviceTypeList();
    void ShowAutomaticDeviceSelection();
    void ShowManualDeviceSelection();
    void ShowAutomaticConnection();
    void ShowManualConnection();
    void obSelectDevices_Click(int index);
    void obMapping_Click(int index);
    void cbSearchCriteria_Click();
    // Connects and reports automatically, as entering Connect and choosing its automatic option do.
    void ConnectAutomatically();

    // ================================================================================================
    // Select Inputs and Select Outputs (FProjectWizardInputs.cpp)
    // ================================================================================================
    void lbInputsGeneral_Click();
    void lbInputsSpecific_Click();
    void bnAddInput_Click();
    void bnDeleteInput_Click();
    void bnRenameInput_Click();
    void txNumInputs_Change();
    bool DeleteSelectedInput(bool& groupRemoved);
    void DeleteInputGroup();
    // The Delete button's and key's work: DeleteInputGroup on a group node, else DeleteSelectedInput.
    void DeleteSelectedInputOrGroup();
    void UpdateInputButtons();
    void lbOutputsGeneral_Click();
    void lbOutputsSpecific_Click();
    void bnAddOutput_Click();
    void bnDeleteOutput_Click();
    void bnRenameOutput_Click();
    void txNumOutputs_Change();
    bool DeleteSelectedOutput(bool& groupRemoved);
    void DeleteOutputGroup();
    void DeleteSelectedOutputOrGroup();
    void UpdateOutputButtons();

    // ================================================================================================
    // Trees of Select Inputs and Select Outputs (FProjectWizardSignalTrees.cpp)
    // ================================================================================================
    // Signal names typed in place stop here.
    static constexpr int kSignalNameLimit = 16;
    platform::NodeRef HoverInputNode;
    platform::NodeRef HoverOutputNode;
    platform::NodeRef PendingSortNode;
    platform::TreeView* PendingSortTree = nullptr;
    platform::NodeRef AddInputNode(const std::shared_ptr<CInputSpec>& input);
    platform::NodeRef AddOutputNode(const std::shared_ptr<COutputSpec>& output);
    void RebuildInputTree();
    void RebuildOutputTree();
    void UpdateGroupCaption(const platform::NodeRef& group);
    // Removes a node of any tree of the dialog; its group is recounted, and removed too when left empty
    // (then True).
    bool RemoveGroupedNode(platform::TreeView& tree, const platform::NodeRef& node);
    void UpdateTreeViewGroupCaption(const platform::NodeRef& group);
    void sortTimer_Timer();
    void tvInputs_BeforeLabelEdit(bool& cancel);
    void tvInputs_AfterLabelEdit(bool& cancel, const std::string& newText);
    void tvInputs_Collapse(const platform::NodeRef& node);
    void tvInputs_Expand(const platform::NodeRef& node);
    void tvInputs_KeyDown(int& keyCode, int shift);
    void tvInputs_MouseMove(int button, int shift, double x, double y);
    void tvInputs_Compare(const platform::NodeRef& first, const platform::NodeRef& second, int sortType,
                          int& result);
    void tvInputs_SelectionChanged();
    void tvOutputs_BeforeLabelEdit(bool& cancel);
    void tvOutputs_AfterLabelEdit(bool& cancel, const std::string& newText);
    void tvOutputs_Collapse(const platform::NodeRef& node);
    void tvOutputs_Expand(const platform::NodeRef& node);
    void tvOutputs_KeyDown(int& keyCode, int shift);
    void tvOutputs_MouseMove(int button, int shift, double x, double y);
    void tvOutputs_Compare(const platform::NodeRef& first, const platform::NodeRef& second, int sortType,
                           int& result);
    void tvOutputs_SelectionChanged();

    // ================================================================================================
    // Zone choice (FProjectWizardUseZones.cpp)
    // ================================================================================================
    void obUseZones_Click();
    void obDoNotUseZones_Click();
    void ZonesReadMore_Click();

    // ================================================================================================
    // Create Zones (FProjectWizardZones.cpp)
    // ================================================================================================
    // The zone limits' texts: the Add To Zone button's boxes and the Next check of the page.
    static constexpr const char* kNoMoreMicZones =
        "No more than 16 zones in a project may contain microphones.";
    static constexpr const char* kNoMoreAmpZones =
        "No more than 16 zones in a project may contain amplifiers.";
    platform::NodeRef MicDragNode, AmpDragNode, ZoneDragNode;
    float MicDragStartX = 0, MicDragStartY = 0, AmpDragStartX = 0, AmpDragStartY = 0, ZoneDragStartX = 0,
          ZoneDragStartY = 0;
    bool MicDragging = false, AmpDragging = false, ZoneDragging = false;
    platform::NodeRef MicDropNode, AmpDropNode, ZoneDropNode;
    int ScrollDirection = 0;
    void obDefineZones_Click(int index);
    void RefreshMicTree();
    void RefreshAmpTree();
    void RefreshZoneTree();
    platform::NodeRef AddZoneNode(const std::shared_ptr<CZoneSpec>& zone);
    void UpdateFreeZoneLabels();
    void UpdateZoneButtons();
    void ShowAutomaticZoneLayout();
    void ShowManualZoneEditing();
    void DeleteSelectedZone();
    void bnAddZone_Click();
    void bnDeleteZone_Click();
    void bnRenameZone_Click();
    void bnAddToZone_Click();
    void bnRemoveFromZone_Click();
    void bnRemoveAllMics_Click();
    void bnRemoveAllAmps_Click();
    void tvMics_Click();
    void tvAmps_Click();
    void tvZones_SelectionChanged();
    void tvMics_Collapse(const platform::NodeRef& node);
    void tvMics_Expand(const platform::NodeRef& node);
    void tvAmps_Collapse(const platform::NodeRef& node);
    void tvAmps_Expand(const platform::NodeRef& node);
    void tvZones_Collapse(const platform::NodeRef& node);
    void tvZones_Expand(const platform::NodeRef& node);
    void tvZones_BeforeLabelEdit(bool& cancel);
    void tvZones_AfterLabelEdit(bool& cancel, const std::string& newText);
    void tvZones_Compare(const platform::NodeRef& first, const platform::NodeRef& second, int sortType,
                         int& result);
    void tvZones_KeyDown(int& keyCode, int shift);
    void tvMics_MouseDown(int button, int shift, double x, double y);
    void tvMics_MouseMove(int button, int shift, double x, double y);
    void tvMics_MouseUp(int button, int shift, double x, double y);
    void tvAmps_MouseDown(int button, int shift, double x, double y);
    void tvAmps_MouseMove(int button, int shift, double x, double y);
    void tvAmps_MouseUp(int button, int shift, double x, double y);
    void tvZones_MouseDown(int button, int shift, double x, double y);
    void tvZones_MouseMove(int button, int shift, double x, double y);
    void tvZones_MouseUp(int button, int shift, double x, double y);
    void tvMics_DragOver(platform::Control& source, double x, double y, int state);
    void tvAmps_DragOver(platform::Control& source, double x, double y, int state);
    void tvZones_DragOver(platform::Control& source, double x, double y, int state);
    void tvMics_DragDrop(platform::Control& source, double x, double y);
    void tvAmps_DragDrop(platform::Control& source, double x, double y);
    void tvZones_DragDrop(platform::Control& source, double x, double y);
    // Drag and drop: what a node is, and the handling of a release and of a drag's end.
    bool IsSignalNode(const platform::NodeRef& node) const;
    bool ZoneItemFitsTree(const platform::NodeRef& node, const platform::TreeView* tree) const;
    void EndTreeDrag();
    // Every drop on the three trees ends here: a drag's state must not outlive it.
    void FinishZoneDrag();
    // Membership: the acceptance tests read the tags only; the changes go to the model first, then to the
    // nodes concerned.
    bool CanAddMicToZone(const platform::NodeRef& micNode, const platform::NodeRef& zoneNode);
    bool CanAddAmpToZone(const platform::NodeRef& ampNode, const platform::NodeRef& zoneNode);
    bool CanRemoveFromZone(const platform::NodeRef& node) const;
    platform::NodeRef FindDropDestination(const platform::NodeRef& dragged,
                                          const platform::NodeRef& target) const;
    bool HasDropDestination(const platform::NodeRef& dragged, const platform::NodeRef& target) const;
    bool AddSelectedMicToZone();
    bool AddSelectedAmpToZone();
    void RemoveSelectedFromZone();
    void MoveZoneItem(const platform::NodeRef& dragged, const platform::NodeRef& target);
    void MoveMicBetweenZones(const platform::NodeRef& dragged, const platform::NodeRef& folder);
    void MoveAmpBetweenZones(const platform::NodeRef& dragged, const platform::NodeRef& slot);
    // The zone of UserZoneList with that key, or null.
    std::shared_ptr<CZoneSpec> FindZone(const std::string& key);
    // Set by the two add routines when the 16-zone limit, and nothing else, refused the addition.
    bool ZoneLimitRefused = false;

    // ================================================================================================
    // Set Zone Gains (FProjectWizardZoneGains.cpp)
    // ================================================================================================
    std::vector<std::string> SelectedZoneCrosspoints;
    // The grid's size with all 16 rows and columns shown; the page shrinks it to the zones it shows.
    double ZoneGridDesignWidth = 0, ZoneGridDesignHeight = 0;
    void ResetZoneGainGrid();
    void RefreshZoneGainPage();
    void RenameZoneFromLabel(int index);
    void lbZone_GotFocus(int index);
    void lbZone_KeyUp(int index, int& keyCode, int shift);
    void lbZone_LostFocus(int index);
    void ZoneGainGrid_CellClick(const std::string& cellName, std::int32_t cellType);
    void ZoneGainGrid_MultiCellClick(const std::vector<std::string>& names,
                                     const std::vector<std::int32_t>& types);
    void ZoneGainGrid_RightClick(const std::vector<std::string>& names);
    void ZoneGainGrid_MouseMove(int button, int shift, float x, float y);
    void ZoneGainSlider_Scroll();
    void bnZoneMute_Click();

    // ================================================================================================
    // Select Devices (FProjectWizardDevices.cpp)
    // ================================================================================================
    bool UpdatingDeviceID = false;
    void lbDeviceSelect_Click();
    void bnAddDevice_Click();
    void bnDeleteDevice_Click();
    void AddSelectedDevice();
    bool DeleteSelectedDevice();
    void DeleteDeviceGroup();
    void UpdateDeviceButtons();
    void ShowSelectedDeviceID();
    bool SelectDevicesAutomatically();
    void RefreshFreeChannels();
    void ShowFreeChannels(std::int16_t freeMicInputs, std::int16_t freeLineInputs,
                          std::int16_t freeLineOutputs, std::int16_t freePhoneInputs);
    void RefreshDeviceTree();
    // Keeps the text of a box a whole number from minimum to maximum.
    void ClampNumberBox(platform::TextBox& box, std::int16_t minimum, std::int16_t maximum);
    void txDeviceID_Change();
    void txNumDevices_Change();
    void tvDevices_Collapse(const platform::NodeRef& node);
    void tvDevices_Expand(const platform::NodeRef& node);
    void tvDevices_NodeClick(const platform::NodeRef& node);
    void tvDevices_KeyUp(int& keyCode, int shift);
    // The device of UserDeviceList that a device node (of tvDevices or tvMapDevices) names, or null.
    std::shared_ptr<CDeviceSpec> DeviceOfNode(const platform::NodeRef& node);
    platform::NodeRef FindDeviceGroup(const std::string& model);
    platform::NodeRef AddDeviceGroup(const std::string& caption, int position, const std::string& model);
    platform::NodeRef AddDeviceNode(const platform::NodeRef& group, const CDeviceSpec& device);
    // The Delete Device button's work, also the Delete key's.
    void DeleteSelectedDeviceOrGroup();

    // ================================================================================================
    // Connect and the design summary (FProjectWizardConnect.cpp)
    // ================================================================================================
    platform::NodeRef InputDragNode, OutputDragNode, ChannelDragNode;
    float InputDragStartX = 0, InputDragStartY = 0, OutputDragStartX = 0, OutputDragStartY = 0,
          ChannelDragStartX = 0, ChannelDragStartY = 0;
    void RefreshConnectDeviceTree();
    void AddDeviceChannelNodes(const platform::NodeRef& deviceNode);
    void ShowDesignSummary();
    bool SaveSummaryToFile(const std::string& path);
    void bnSaveSummary_Click();
    void RefreshInputSignalTree();
    void RefreshOutputSignalTree();
    void UpdateMapButtons();
    void MapSelectedInput();
    void MapSelectedOutput();
    void UnmapSelectedInput();
    void UnmapSelectedOutput();
    void bnAddMap_Click();
    void bnRemoveMap_Click();
    void bnRemoveAllMaps_Click();
    void ScrollTimer_Timer();
    // Whether the connections are made by hand (the manual option of obMapping).
    bool ManualConnection() const;
    std::int16_t UpdateChannelFolderCount(const platform::NodeRef& folder, CDeviceSpec& device);
    std::shared_ptr<CMapping> GetChannelMapping(const platform::NodeRef& channel);
    platform::NodeRef FindDropChannel(const platform::NodeRef& dragged, const platform::NodeRef& target);
    bool IsInputNode(const platform::NodeRef& node) const;
    bool IsOutputNode(const platform::NodeRef& node) const;
    bool CanMapInput(const platform::NodeRef& input, const platform::NodeRef& target);
    bool CanMapOutput(const platform::NodeRef& output, const platform::NodeRef& target);
    // A channel that holds a signal; with a tree given, only when that tree is the signal's own.
    bool CanUnmapChannel(const platform::NodeRef& channel, const platform::TreeView* tree);
    bool CanMoveChannel(const platform::NodeRef& dragged, const platform::NodeRef& target);
    void MoveChannelSignal(const platform::NodeRef& dragged, const platform::NodeRef& target);
    void ExchangeChannelSignals(const platform::NodeRef& a, const platform::NodeRef& b);
    void ClearPressedNodes();
    // The mouse and drag events of tvMapInputs, tvMapOutputs and tvMapDevices; each tree keeps its own
    // pressed node, press point and dragging flag.
    void MapTree_Collapse(platform::TreeView& tree, const platform::NodeRef& node);
    void MapTree_Expand(platform::TreeView& tree, const platform::NodeRef& node);
    void MapSignalTree_Click(platform::TreeView& tree);
    void tvMapDevices_Click();
    void MapTree_MouseDown(platform::TreeView& tree, int button, int shift, double x, double y);
    void MapTree_MouseMove(platform::TreeView& tree, int button, int shift, double x, double y);
    void MapTree_MouseUp(platform::TreeView& tree, int button, int shift, double x, double y);
    void MapSignalTree_DragOver(platform::TreeView& tree, platform::Control& source, double x, double y,
                                int state);
    void tvMapDevices_DragOver(platform::Control& source, double x, double y, int state);
    void MapSignalTree_DragDrop(platform::TreeView& tree, platform::Control& source, double x, double y);
    void tvMapDevices_DragDrop(platform::Control& source, double x, double y);
    // Ends a drag of the Connect page wherever it was dropped.
    void EndConnectDrag();

private:
    // Layout (FProjectWizardLayout.cpp): one routine per part of the dialog, each placing from its table.
    void BuildFrame();
    void BuildIntroductionPage();
    void BuildInputsPage();
    void BuildOutputsPage();
    void BuildUseZonesPage();
    void BuildSetZonesPage();
    void BuildZoneGainsPage();
    void BuildDevicesPage();
    void BuildConnectPage();
    void BuildReportsPage();
    void BuildFinishPage();
    void LoadPictures();

    // The events of each part, connected by the file that handles them.
    void ConnectFrameEvents();
    void ConnectTemplateEvents();
    void ConnectTypeListEvents();
    void ConnectInputsEvents();
    void ConnectSignalTreeEvents();
    void ConnectUseZonesEvents();
    void ConnectZonesEvents();
    void ConnectZoneGainsEvents();
    void ConnectDevicesEvents();
    void ConnectConnectEvents();

    void ShowCaptionOfCurrentPage();
    bool CheckNext();

    // Routes an event of a control to a member through Guarded.
    template <typename... Args, typename Fn>
    void Handle(vb::Event<Args...>& event, const char* procedure, Fn fn) {
        event.Connect([procedure, fn](Args... args) { Guarded(procedure, [&] { fn(args...); }); });
    }

    std::shared_ptr<CProjectWizard> mWizard;
    std::shared_ptr<IApplication> mApplication;
    std::string mReturnCode = "Cancel";
    std::string mTemplateName;
};
