#pragma once
// The commands of the main window's menus and of its document tree, on the workspace's classes: new
// projects, chains and devices (CreateNewDocument), opening, saving and closing projects, the examples,
// autoscan and going online, the choice of the document to print, preview or report on, the tree's popup
// menus and what a drop in the tree copies.
//
// The window owns one set; ConnectAll connects the entries whose classes exist and leaves the others
// disabled. A handler that is not connected yet (its view or operation comes later) is still built here as
// far as its callees exist, so that its choice of document and its questions work when it is connected.
//
// No error leaves a handler: the file-open command shows what it caught with ShowErrorMessage, the others
// log it at level 1 under their own name and end.

#include <functional>
#include <memory>
#include <string>

#include "app/FMainFrame2.h"
#include "framework/IDocument.h"

class CApplication;
class CDeviceChain;
class CDocViewFactory;
class CProject;
class CTreeViewItem;
class CViewTemplateIndex;
class CWorkspace;

class CMainWindowCommands : public IMainWindowCommands {
public:
    explicit CMainWindowCommands(FMainFrame2& frame);

    // Connects every entry whose command can run today, the recently used files and the tree's drop.
    void ConnectAll();

    // --- Document creation ---
    // kind: "Project", "DeviceChain" or a model ("DQ5790"); parent: the project of a new chain, the chain of
    // a new device, or nothing to find (or make) them.
    void CreateNewDocument(const std::string& kind, const DocumentRef& parent);

    // --- File commands ---
    bool OpenFile(const std::string& fileName);
    void mnuFile_ProjectNew_Click();
    void mnuFile_ProjectOpen_Click();
    void mnuFile_ProjectSave_Click();
    void mnuFile_ProjectSaveAs_Click();
    void mnuFile_ProjectClose_Click();
    void mnuFile_ProjectCloseAll_Click();
    // The example below the program's folder ("/" between folders).
    void OpenExample(const std::string& relativePath);

    // --- Print, report, online, autoscan ---
    void mnuFile_PrintPreview_Click();
    void mnuFile_Print_Click();
    void mnuFile_Preferences_Click();
    void mnuProject_Report_Click();
    void mnuProject_Online_Click();
    void mnuAutoscan_Click();
    // What printing a report of a document does; without it, the report printer the reports registered.
    void SetPrintReport(std::function<void(const DocumentRef&)> print) { mPrintReport = std::move(print); }

    // --- Popup commands; each acts on the node named by its menu's Tag ---
    void mnuProjectPopup_DeviceChainNew_Click();
    void mnuProjectPopup_ProjectProperties_Click();
    void mnuProjectPopup_ProjectReport_Click();
    void mnuProjectPopup_ProjectRemove_Click();
    void mnuProjectPopup_ProjectSave_Click();
    void mnuProjectPopup_ProjectSaveAs_Click();
    void mnuProjectPopup_ProjectCompare_Click();
    void DeviceChainPopup_DeviceNew(const std::string& kind);
    // A "Bus IR Remote" under the chain, with its editor.
    void mnuDeviceChainPopup_BusIRRemoteNew_Click();
    void mnuDeviceChainPopup_DeviceChainDelete_Click();
    void mnuDeviceChainPopup_DeviceChainProperties_Click();
    void mnuDeviceChainPopup_DeviceChainReport_Click();
    void mnuDeviceChainPopup_Console_Click();
    void mnuDevicePopup_DeviceDelete_Click();
    void mnuDevicePopup_DeviceProperties_Click();
    void mnuDevicePopup_Report_Click();
    void mnuDevicePopup_DXFOutput_Click();
    void mnuDevicePropertyPagePopup_PageProperties_Click();

    // --- The tree's drop ---
    void DropDocument(const DocumentRef& dragged, const DocumentRef& target,
                      const std::shared_ptr<CViewTemplateIndex>& page);

    // The device models whose documents exist, by kind ("DQ5790"), and the examples built on them.
    static bool ModelAvailable(const std::string& kind);

private:
    void SavePopupProject(const char* procedure, bool saveAs);
    std::shared_ptr<CApplication> App() const;
    std::shared_ptr<CDocViewFactory> Factory() const;
    std::shared_ptr<CWorkspace> Workspace() const;
    // FProjectSelect over the workspace; a caption or prompt left empty keeps the dialog's own.
    DocumentRef ChooseProject(const std::string& caption = {}, const std::string& prompt = {});
    DocumentRef ChooseDeviceChain(const DocumentRef& project);
    // The tree item the popup menu was opened on; nothing when the tree has no item of that name.
    std::shared_ptr<CTreeViewItem> PopupItem(const std::string& menuName);
    DocumentRef PopupDocument(const std::string& menuName);
    // Step D: the document's default view; nothing when its template has none yet.
    void ShowDefaultView(const DocumentRef& document);
    void CloseProject(const DocumentRef& project);
    bool AskYesNo(const std::string& prompt, const std::string& title);
    // "Do you want to generate a report for" the document.
    bool AskReport(const DocumentRef& document);
    // The report of the popup's document, when it is of the kind and the user wants it.
    void ShowPopupReport(const std::string& menuName, bool (*isKind)(const std::shared_ptr<IDocument>&),
                         const char* view);
    // The view the popup's tree item names, for its document and page.
    void ShowPopupItemView(const std::string& menuName);
    // A device dropped on a chain: a new device at its address, with its settings.
    void CopyDeviceInto(const DocumentRef& device, const std::shared_ptr<CDeviceChain>& chain);
    void CopyChainInto(const DocumentRef& chain, const std::shared_ptr<CDeviceChain>& target);
    void Connect(const std::string& menuName, void (CMainWindowCommands::*handler)());

    FMainFrame2& mFrame;
    std::function<void(const DocumentRef&)> mPrintReport;
};

// Makes the main windows of the factory's application get their commands: every FMainFrame2 the factory
// creates from then on receives a CMainWindowCommands with its entries connected.
void RegisterMainWindowCommands(CDocViewFactory& factory);
