/*
 * Connects the main window's menu entries to handlers that create, open, save, close, compare,
 * print and report on projects, device chains and devices. When the factory reports a new main
 * window, a command set is made, handed to that window and then connected to its menus. A handler
 * finds its document in the tree selection, through the tag of a popup menu or by asking in a
 * dialog, and then acts through the application, its workspace and its view factory. Those three
 * are looked up again on each use and may be null, so handlers test them first.
 */
#include "app/commands/CMainWindowCommands.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "app/CApplication.h"
#include "app/CTreeView.h"
#include "app/DocumentKinds.h"
#include "app/FExitWarning.h"
#include "app/Global.h"
#include "app/MainWindowMenus.h"
#include "app/dialogs/FDeviceChainSelect.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/IDQ57xxLine.h"
#include "comm/ITransport.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/CTreeViewItem.h"
#include "framework/CViewTemplate.h"
#include "framework/ErrorBox.h"
#include "framework/IAttributeStore.h"
#include "framework/ICompareResultsView.h"
#include "framework/IFrameworkDevice.h"
#include "framework/IView.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TreeView.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FProjectSelect.h"

namespace {

// Failures are logged under the main window's class name, not under the name of the class that
// runs the commands.
const char* const kCommandsClass = "FMainFrame2";

// Runs a command's body; what it raises is logged under the command's name and the command ends.
template <typename Fn> void LoggedCommand(const char* procedure, Fn&& fn) {
    // A return inside the body ends only the body. An exception that is no VBError carries no
    // number of its own, so it is logged as errInvalidCall with its what() text. Exceptions
    // outside these two kinds pass through to the caller.
    try {
        fn();
    } catch (const vb::VBError& e) {
        LogError(kCommandsClass, procedure, e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kCommandsClass, procedure, vb::errInvalidCall, e.what());
    }
}

// The same, for the steps that go on past a failure.
template <typename Fn> void CommandStep(const char* procedure, Fn&& fn) {
    // Used inside a LoggedCommand body: the failure is caught at this step, so the lines after it
    // still run. The save commands depend on this to reach LockUI(false) when saving fails.
    LoggedCommand(procedure, std::forward<Fn>(fn));
}

// Ties a model's name to the CDeviceChain member function that creates it, so that
// CreateNewDocument needs no branch for each model.
struct ModelKind {
    const char* Kind;
    DocumentRef (CDeviceChain::*Create)();
};

// Kind is also part of the menu names ConnectAll builds, and it is compared with kAvailableModels,
// so its spelling has to agree with both. A new model needs a row here and an entry in that list
// before its commands are connected.
const ModelKind kCommandModelKinds[] = {
    {"DQ310", &CDeviceChain::CreateDQ310},   {"DQ3612", &CDeviceChain::CreateDQ3612},
    {"DQ5790", &CDeviceChain::CreateDQ5790}, {"DQ5746", &CDeviceChain::CreateDQ5746},
    {"DQ5705", &CDeviceChain::CreateDQ5705}, {"DQ5713", &CDeviceChain::CreateDQ5713},
    {"DQ5712", &CDeviceChain::CreateDQ5712}, {"DQ5746e", &CDeviceChain::CreateDQ5746e},
};

// The models whose documents exist today; the entries of the others stay disabled until they come.
const char* const kAvailableModels[] = {"DQ5790", "DQ5746", "DQ5746e", "DQ5713", "DQ5712", "DQ5705",
                                        "DQ310", "DQ3612"};

// A null project, or one without an attribute store, counts as unchanged, so it is closed without
// a warning.
bool ProjectDirty(const DocumentRef& project) {
    IAttributeStore* store = project ? project->AttributeStore() : nullptr;
    return store && store->Dirty();
}

// The same file whatever the spelling of its path: absolute, with "." and ".." folded, links followed
// where the file exists.
std::string CommandsComparablePath(const std::string& path) {
    // An empty path stays empty. OpenFile compares only when the wanted path is not empty, so a
    // project without a file name matches nothing there.
    if (path.empty()) return {};
    std::error_code error;
    // With the links resolved, "/jobs/old/../hall.mwp" and "/jobs/hall.mwp" come out as the same
    // text and can be compared as strings.
    std::filesystem::path p =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    // When the file system cannot resolve the path, "." and ".." are folded in the text alone and
    // links stay as they are.
    if (error) p = std::filesystem::absolute(path, error).lexically_normal();
    return p.string();
}

} // namespace

CMainWindowCommands::CMainWindowCommands(FMainFrame2& frame) : mFrame(frame) {}

// The match is exact, including case. ConnectAll asks this for the device entries and for the
// examples, so a model missing from the list gets neither connected.
bool CMainWindowCommands::ModelAvailable(const std::string& kind) {
    for (const char* model : kAvailableModels)
        if (kind == model) return true;
    return false;
}

std::shared_ptr<CApplication> CMainWindowCommands::App() const {
    return ApplicationDocument();
}

std::shared_ptr<CDocViewFactory> CMainWindowCommands::Factory() const {
    auto app = App();
    return app ? app->DocViewFactory() : nullptr;
}

// Null stands for three cases alike: no application, no workspace yet, or a workspace object of
// another type.
std::shared_ptr<CWorkspace> CMainWindowCommands::Workspace() const {
    auto app = App();
    return app ? std::dynamic_pointer_cast<CWorkspace>(app->Workspace()) : nullptr;
}

// The connection keeps the bare this pointer, so the command set has to live as long as the frame
// can raise its commands. That is why the frame is given ownership of the set before ConnectAll
// runs.
void CMainWindowCommands::Connect(const std::string& menuName, void (CMainWindowCommands::*handler)()) {
    mFrame.ConnectCommand(menuName, [this, handler] { (this->*handler)(); });
}

// Meant to run once for a frame; RegisterMainWindowCommands sees to that by skipping a frame that
// already has a command set. The names must match the frame's menu names, since they are the only
// link between an entry and its handler.
void CMainWindowCommands::ConnectAll() {
    using C = CMainWindowCommands;
    Connect("mnuFile_ProjectNew", &C::mnuFile_ProjectNew_Click);
    // The preferences and the project and chain pages are registered views now.
    Connect("mnuFile_Preferences", &C::mnuFile_Preferences_Click);
    Connect("mnuProjectPopup_ProjectProperties", &C::mnuProjectPopup_ProjectProperties_Click);
    Connect("mnuDeviceChainPopup_DeviceChainProperties", &C::mnuDeviceChainPopup_DeviceChainProperties_Click);
    Connect("mnuDeviceChainPopup_BusIRRemoteNew", &C::mnuDeviceChainPopup_BusIRRemoteNew_Click);
    // No parent is passed, so CreateNewDocument works out which project receives the chain and
    // asks the user when there are several.
    mFrame.ConnectCommand("mnuFile_DeviceChainNew", [this] {
        LoggedCommand("mnuFile_DeviceChainNew_Click()",
                      [this] { CreateNewDocument("DeviceChain", nullptr); });
    });
    for (const ModelKind& model : kCommandModelKinds) {
        if (!ModelAvailable(model.Kind)) continue;
        // The command runs long after this loop has ended, so each lambda captures its own copy of
        // the name. For "DQ310" the two entries are "mnuFile_DQ310New", which has no parent chain,
        // and "mnuDeviceChainPopup_DQ310New", which uses the chain under the popup. The inner
        // lambda may capture by reference because LoggedCommand runs it at once.
        const std::string kind = model.Kind;
        mFrame.ConnectCommand("mnuFile_" + kind + "New", [this, kind] {
            LoggedCommand("mnuFile_New_Click()", [&] { CreateNewDocument(kind, nullptr); });
        });
        mFrame.ConnectCommand("mnuDeviceChainPopup_" + kind + "New",
                              [this, kind] { DeviceChainPopup_DeviceNew(kind); });
    }
    Connect("mnuFile_ProjectOpen", &C::mnuFile_ProjectOpen_Click);
    Connect("mnuFile_ProjectSave", &C::mnuFile_ProjectSave_Click);
    Connect("mnuFile_ProjectSaveAs", &C::mnuFile_ProjectSaveAs_Click);
    Connect("mnuFile_ProjectClose", &C::mnuFile_ProjectClose_Click);
    Connect("mnuFile_ProjectCloseAll", &C::mnuFile_ProjectCloseAll_Click);
    Connect("mnuAutoscan", &C::mnuAutoscan_Click);
    Connect("mnuProject_Online", &C::mnuProject_Online_Click);
    // An example is connected only when the model in its chain is available, so its entry cannot
    // try to open a project whose device has no document type here.
    for (const ExampleEntry& entry : ExampleEntries()) {
        if (!ModelAvailable(entry.Model)) continue;
        const std::string path = entry.Path;
        mFrame.ConnectCommand(entry.Name, [this, path] { OpenExample(path); });
    }
    Connect("mnuProjectPopup_DeviceChainNew", &C::mnuProjectPopup_DeviceChainNew_Click);
    Connect("mnuProjectPopup_ProjectRemove", &C::mnuProjectPopup_ProjectRemove_Click);
    Connect("mnuProjectPopup_ProjectSave", &C::mnuProjectPopup_ProjectSave_Click);
    Connect("mnuProjectPopup_ProjectSaveAs", &C::mnuProjectPopup_ProjectSaveAs_Click);
    Connect("mnuProjectPopup_ProjectCompare", &C::mnuProjectPopup_ProjectCompare_Click);
    Connect("mnuDeviceChainPopup_DeviceChainDelete", &C::mnuDeviceChainPopup_DeviceChainDelete_Click);
    // The consoles exist: the chain's entry opens the console of its port.
    Connect("mnuDeviceChainPopup_Console", &C::mnuDeviceChainPopup_Console_Click);
    Connect("mnuDevicePopup_DeviceDelete", &C::mnuDevicePopup_DeviceDelete_Click);
    // The devices' property pages exist (the six-model line's): their entries open them.
    Connect("mnuDevicePopup_DeviceProperties", &C::mnuDevicePopup_DeviceProperties_Click);
    Connect("mnuDevicePropertyPagePopup_PageProperties", &C::mnuDevicePropertyPagePopup_PageProperties_Click);
    // The drawings window exists: the device's entry opens it on the system drawing.
    Connect("mnuDevicePopup_DXFOutput", &C::mnuDevicePopup_DXFOutput_Click);
    // The report windows and the report printer exist for projects, chains and the six-model line.
    Connect("mnuFile_PrintPreview", &C::mnuFile_PrintPreview_Click);
    Connect("mnuFile_Print", &C::mnuFile_Print_Click);
    Connect("mnuProject_Report", &C::mnuProject_Report_Click);
    Connect("mnuProjectPopup_ProjectReport", &C::mnuProjectPopup_ProjectReport_Click);
    Connect("mnuDeviceChainPopup_DeviceChainReport", &C::mnuDeviceChainPopup_DeviceChainReport_Click);
    Connect("mnuDevicePopup_Report", &C::mnuDevicePopup_Report_Click);

    mFrame.SetOpenFileHandler([this](const std::string& path) { return OpenFile(path); });
    mFrame.TreeViewObject().SetDropHandler(
        [this](const DocumentRef& dragged, const DocumentRef& target,
               const std::shared_ptr<CViewTemplateIndex>& page) { DropDocument(dragged, target, page); });
}

// ---------------------------------------------------------------------------------------------------------
// Dialogs and lookups

DocumentRef CMainWindowCommands::ChooseProject(const std::string& caption, const std::string& prompt) {
    // Empty texts leave the dialog's own caption and prompt in place. The dialog is modal, and its
    // choice has to be read before Unload takes the dialog away. Callers treat a null result as no
    // choice and stop.
    auto* dialog = new FProjectSelect();
    if (!caption.empty()) dialog->SetCaption(caption);
    if (!prompt.empty()) dialog->lbText->SetCaption(prompt);
    dialog->SetWorkspace(Workspace());
    dialog->Show(platform::vbModal, &mFrame);
    DocumentRef project = dialog->Project();
    platform::Unload(*dialog);
    return project;
}

// Works like ChooseProject, limited to the chains of one project. CreateNewDocument calls it only
// when that project has more than one chain.
DocumentRef CMainWindowCommands::ChooseDeviceChain(const DocumentRef& project) {
    auto* dialog = new FDeviceChainSelect();
    dialog->SetProject(project);
    dialog->Show(platform::vbModal, &mFrame);
    DocumentRef chain = dialog->DeviceChain();
    platform::Unload(*dialog);
    return chain;
}

// The popup menu's tag holds the key of the tree node it was opened on. The key is checked before
// the look-up, so a tag that names no node in the tree gives null instead of reaching
// GetTreeViewItem.
std::shared_ptr<CTreeViewItem> CMainWindowCommands::PopupItem(const std::string& menuName) {
    platform::Menu* menu = mFrame.MenuItem(menuName);
    if (!menu) return nullptr;
    CTreeView& tree = mFrame.TreeViewObject();
    if (!tree.NodeItems().Contains(menu->Tag())) return nullptr;
    return tree.GetTreeViewItem(menu->Tag());
}

// Uses the same tag as PopupItem but looks it up among the factory's documents. Take this one when
// the document alone is enough, and PopupItem when the node's view and page index are needed too.
DocumentRef CMainWindowCommands::PopupDocument(const std::string& menuName) {
    platform::Menu* menu = mFrame.MenuItem(menuName);
    auto factory = Factory();
    if (!menu || !factory || !factory->Documents().Contains(menu->Tag())) return nullptr;
    return factory->Documents().Item(menu->Tag());
}

void CMainWindowCommands::ShowDefaultView(const DocumentRef& document) {
    auto factory = Factory();
    // Each link of the chain from document to template to default view may be null, and a null is
    // carried along to the single test below.
    auto docTemplate = document ? document->Template() : nullptr;
    auto defaultView = docTemplate ? docTemplate->DefaultView() : nullptr;
    // A template whose default view is not built yet: the document is there in the tree, nothing opens.
    if (!factory || !defaultView) return;
    factory->ShowView(defaultView->ClassName(), document->Key(), "");
}

bool CMainWindowCommands::AskYesNo(const std::string& prompt, const std::string& title) {
    return platform::MsgBox(prompt, platform::vbYesNo, title) == platform::vbYes;
}

// The document must not be null, because its name goes into the question. Callers test its kind or
// its presence first.
bool CMainWindowCommands::AskReport(const DocumentRef& document) {
    return AskYesNo("Do you want to generate a report for " + document->InstanceName() + "?", "Generate Report");
}

void CMainWindowCommands::ShowPopupReport(const std::string& menuName,
                                          bool (*isKind)(const std::shared_ptr<IDocument>&), const char* view) {
    // When the popup has no item, isKind is called with a null document, so the test passed in has
    // to answer false for null; otherwise AskReport would use the null pointer. The user is asked
    // only after the kind is confirmed.
    auto item = PopupItem(menuName);
    DocumentRef document = item ? item->Document() : nullptr;
    if (!isKind(document) || !AskReport(document)) return;
    if (auto factory = Factory()) factory->ShowView(view, document, item->Index());
}

// The tree item itself names the view and the page, so one routine serves the property entries of
// projects, chains and device pages.
void CMainWindowCommands::ShowPopupItemView(const std::string& menuName) {
    auto item = PopupItem(menuName);
    auto factory = Factory();
    if (item && factory) factory->ShowView(item->View(), item->Document(), item->Index());
}

// ---------------------------------------------------------------------------------------------------------
// Document creation

void CMainWindowCommands::CreateNewDocument(const std::string& kind, const DocumentRef& parent) {
    // Goes down from workspace to project to chain to device and fills in what is missing on the
    // way. With no project open, the kind "DQ5790" makes a project, then a chain named "Local" on
    // "Comm #1", then the device by CreateDQ5790, and opens the default view of the device only.
    auto app = App();
    if (!app) return;
    // The first document created brings the workspace with it. It is fetched again below because
    // Workspace() also checks its type.
    if (!app->Workspace()) app->CreateWorkspace();
    auto workspace = Workspace();
    if (!workspace) return;

    if (kind == "Project") {
        auto project = workspace->CreateProject("");
        if (!project) return;
        // A new project becomes the active one only if none is active, so creating a second
        // project does not take that place from the first.
        if (!workspace->ActiveProject()) workspace->SetActiveProject(project);
        ShowDefaultView(project);
        return;
    }

    const bool isChain = kind == "DeviceChain";
    const ModelKind* model = nullptr;
    for (const ModelKind& m : kCommandModelKinds)
        if (kind == m.Kind) model = &m;
    // An unknown kind ends here, before a project or chain is made for it.
    if (!isChain && !model) return;

    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    // A given parent must fit the kind: a chain needs a project, a device needs a chain. A parent
    // of the wrong type casts to null, leaves project null and ends the command, so nothing lands
    // in a project the user did not point at.
    if (parent) {
        if (isChain) {
            project = std::dynamic_pointer_cast<CProject>(parent);
        } else {
            chain = std::dynamic_pointer_cast<CDeviceChain>(parent);
            project = chain ? chain->Project() : nullptr;
        }
        if (!project) return;
    } else {
        // Without a parent the count decides: 0 creates a project, 1 takes it, 3 asks the user.
        // Projects are numbered from 1. Cancelling the choice ends the command with nothing added.
        const int count = workspace->ProjectCount();
        if (count == 1) {
            project = workspace->Project(1);
        } else if (count < 1) {
            project = workspace->CreateProject("");
        } else {
            project = std::dynamic_pointer_cast<CProject>(ChooseProject());
            if (!project) return;
        }
    }
    if (!project) return;
    if (!workspace->ActiveProject()) workspace->SetActiveProject(project);

    if (isChain) {
        auto newChain = project->CreateDeviceChain("Local", "Comm #1");
        if (newChain) ShowDefaultView(newChain);
        return;
    }
    // chain is already set when a device was asked for from a chain's popup. Otherwise the rule
    // used for projects is repeated for the chains of this project: one is taken, several are
    // asked about, none means a new one.
    if (!chain) {
        const int chains = project->DeviceChainCount();
        if (chains == 1) {
            chain = project->DeviceChain(1);
        } else if (chains > 1) {
            chain = std::dynamic_pointer_cast<CDeviceChain>(ChooseDeviceChain(project));
            if (!chain) return;
        } else {
            chain = project->CreateDeviceChain("Local", "Comm #1");
        }
    }
    if (!chain) return;
    // Create points to a CDeviceChain member function, so it is called on the chain found above.
    // model is not null here, because a kind without a model has either returned or was a chain.
    DocumentRef device = ((*chain).*(model->Create))();
    if (device) ShowDefaultView(device);
}

// ---------------------------------------------------------------------------------------------------------
// File commands

bool CMainWindowCommands::OpenFile(const std::string& fileName) {
    // Returns true both for a newly loaded project and for one that was open already.
    // mnuFile_ProjectOpen_Click relies on this result to decide whether the file enters the recent
    // list.
    bool opened = false;
    bool madeWorkspace = false;
    std::string problem;
    // The interface stays locked from here until after the error message. The early exits are
    // written as conditions, not returns, so that the flow reaches the unlock at the end.
    mFrame.LockUI(true);
    try {
        auto app = App();
        if (app) {
            // A workspace made for a file that does not load goes again: a refused file leaves the tree as it
            // was.
            madeWorkspace = !app->Workspace();
            if (madeWorkspace) app->CreateWorkspace();
            auto workspace = Workspace();
            // A file that is open already is not loaded twice: two projects on one file would overwrite each
            // other's changes. The open one is shown instead.
            const std::string wanted = CommandsComparablePath(fileName);
            std::shared_ptr<CProject> project;
            if (workspace && !wanted.empty()) {
                for (const auto& child : workspace->Projects()) {
                    if (CommandsComparablePath(child->FileName()) == wanted) {
                        project = std::dynamic_pointer_cast<CProject>(child);
                        break;
                    }
                }
            }
            if (project) {
                CTreeView& tree = mFrame.TreeViewObject();
                // A project's node in the tree has the project's own key, so the open project can
                // be selected by it. The tree control is tested first because it may not be there.
                if (auto* control = tree.TreeView()) tree.SelectNode(control->Nodes().Find(project->Key()));
                ShowDefaultView(project);
                opened = true;
            } else if (workspace) {
                // The workspace loads the file whole or not at all and takes back what a refused file made
                // (its TCP/IP transports too), with the reason.
                opened = workspace->AddProject(fileName, problem) != nullptr;
            }
            // Only a workspace made by this call is taken down. One that existed before may hold
            // other projects and has to stay.
            if (!opened && madeWorkspace) app->DestroyWorkspace();
        }
    } catch (const vb::VBError& e) {
        // Whatever went wrong, the file did not open: the user is told so below.
        LogError(kCommandsClass, "OpenFile()", e.Number, e.Description);
        opened = false;
    } catch (const std::exception& e) {
        LogError(kCommandsClass, "OpenFile()", vb::errInvalidCall, e.what());
        opened = false;
    }
    // Without an application the call returns false and shows nothing. When an exception stopped
    // the loading, problem may be empty, and the message then names the file alone.
    if (!opened && App()) {
        std::string text = "There was a problem opening the project: \r" + fileName;
        if (!problem.empty()) text += "\r\r" + problem;
        platform::MsgBox(text, platform::vbExclamation | platform::vbOKOnly, "Project Open Error");
    }
    mFrame.LockUI(false);
    return opened;
}

void CMainWindowCommands::OpenExample(const std::string& relativePath) {
    // The path is joined to the program's folder, so examples are found whatever the current
    // directory is. OpenFile's result is not used, and an example is not added to the recent files
    // here.
    LoggedCommand("mnuExamples_Click()",
                  [&] { OpenFile((platform::ProgramFolder() / relativePath).string()); });
}

void CMainWindowCommands::mnuFile_ProjectNew_Click() {
    LoggedCommand("mnuFile_ProjectNew_Click()", [&] { CreateNewDocument("Project", nullptr); });
}

void CMainWindowCommands::mnuFile_ProjectOpen_Click() {
    try {
        const std::string fileName =
            mFrame.SelectOpenFile("Open Project...", "", "Project (*.mwp)|*.mwp|All Files|*.*");
        // An empty name means the user picked no file. Only a file that did open goes into the
        // recent list below, so a refused one does not appear there.
        if (fileName.empty()) return;
        if (OpenFile(fileName)) mFrame.AddToRecentFiles(fileName);
    } catch (const vb::VBError& e) {
        // An exception that leaves OpenFile skips the unlock at its end, so the lock is released
        // here, before the error is shown. Unlike the handlers built on LoggedCommand, this one
        // passes the error to ShowErrorMessage.
        mFrame.LockUI(false);
        ShowErrorMessage(e.Number, e.Description);
    } catch (const std::exception& e) {
        mFrame.LockUI(false);
        ShowErrorMessage(vb::errInvalidCall, e.what());
    }
}

namespace {

// The save rule: the selection's project, or the workspace's only one, or the user's choice.
template <typename Choose>
DocumentRef ProjectToSave(const DocumentRef& selected, const std::shared_ptr<CWorkspace>& workspace,
                          Choose choose) {
    // A selection decides even when several projects are open. From a selected device the loop
    // climbs over its chain to the project. A selection that lies in no project gives null, and
    // the caller then saves nothing; it does not fall back to the choices below.
    if (selected) {
        DocumentRef d = selected;
        while (d && !IsProject(d))
            d = d->Parent();
        return d;
    }
    if (!workspace || workspace->ProjectCount() < 1) {
        platform::MsgBox("No project to save.", platform::vbExclamation | platform::vbOKOnly, "Error");
        return nullptr;
    }
    if (workspace->ProjectCount() == 1) return workspace->Project(1);
    // choose runs only when nothing is selected and there are at least two projects, so the dialog
    // does not appear for an obvious answer.
    return choose();
}

} // namespace

void CMainWindowCommands::mnuFile_ProjectSave_Click() {
    LoggedCommand("mnuFile_ProjectSave_Click()", [&] {
        auto project = std::dynamic_pointer_cast<CProject>(
            ProjectToSave(mFrame.GetSelectedDocument(), Workspace(), [this] { return ChooseProject(); }));
        if (!project) return;
        if (!AskYesNo("Save " + project->InstanceName() + "?", "Save File")) return;
        mFrame.LockUI(true);
        // The inner step catches a failed save, so the unlock on the next line is still reached.
        // With only the outer LoggedCommand, the exception would jump over it.
        CommandStep("mnuFile_ProjectSave_Click()", [&] { project->Save(); });
        mFrame.LockUI(false);
    });
}

void CMainWindowCommands::mnuFile_ProjectSaveAs_Click() {
    LoggedCommand("mnuFile_ProjectSaveAs_Click()", [&] {
        auto project = std::dynamic_pointer_cast<CProject>(
            ProjectToSave(mFrame.GetSelectedDocument(), Workspace(), [this] { return ChooseProject(); }));
        if (!project) return;
        mFrame.LockUI(true);
        // Caught at the step for the same reason as in the plain save: the interface has to be
        // unlocked whether or not SaveAs fails.
        CommandStep("mnuFile_ProjectSaveAs_Click()", [&] { project->SaveAs(); });
        mFrame.LockUI(false);
    });
}

void CMainWindowCommands::CloseProject(const DocumentRef& project) {
    auto app = App();
    auto factory = Factory();
    if (!app || !factory || !project) return;
    // The session is looked up before anything is destroyed, in a step of its own. If the look-up
    // fails, local stays null, the project is closed all the same, and only the transport clean-up
    // is left out.
    std::shared_ptr<CLocalSession> local;
    CommandStep("mnuFile_ProjectClose_Click()", [&] {
        if (auto dataComm = std::dynamic_pointer_cast<CDataComm>(app->DataComm()))
            local = std::dynamic_pointer_cast<CLocalSession>(dataComm->FindSession("Local"));
    });
    // Only a project with unsaved changes brings up the warning. The result is read before the
    // dialog is unloaded. "Wait" keeps the project open, and any other result lets the closing go
    // on.
    if (ProjectDirty(project)) {
        auto* warning = new FExitWarning();
        warning->SetWarnType(1);
        warning->Show(platform::vbModal, &mFrame);
        const std::string result = warning->Result();
        platform::Unload(*warning);
        if (result == "Wait") return;
    }
    CommandStep("mnuFile_ProjectClose_Click()", [&] { factory->DestroyDocument(project); });
    // Comes after the project is destroyed, since until then its transports may still be in use. A
    // failure in destroying it is logged by its own step and does not prevent this one.
    if (local) CommandStep("mnuFile_ProjectClose_Click()", [&] { local->DestroyUnusedTelnetTransports(); });
}

void CMainWindowCommands::mnuFile_ProjectClose_Click() {
    LoggedCommand("mnuFile_ProjectClose_Click()", [&] {
        DocumentRef chosen = mFrame.GetSelectedDocument();
        // A selected project is closed directly. A selected chain or device is not taken as a hint
        // to its project: the user is asked instead. With neither a selection nor a workspace
        // there is nothing to ask about.
        if (!chosen || !IsProject(chosen)) {
            if (!chosen && !Workspace()) return;
            chosen = ChooseProject("Select the Project to Close", " Select Project");
        }
        // Also ends the command when the dialog returned no project.
        if (!IsProject(chosen)) return;
        CloseProject(chosen);
    });
}

void CMainWindowCommands::mnuFile_ProjectCloseAll_Click() {
    LoggedCommand("mnuFile_ProjectCloseAll_Click()", [&] {
        auto app = App();
        auto workspace = Workspace();
        if (!app || !workspace) return;
        std::shared_ptr<CLocalSession> local;
        CommandStep("mnuFile_ProjectCloseAll_Click()", [&] {
            if (auto dataComm = std::dynamic_pointer_cast<CDataComm>(app->DataComm()))
                local = std::dynamic_pointer_cast<CLocalSession>(dataComm->FindSession("Local"));
        });
        // One warning covers the whole workspace, so the user is not asked project by project.
        // "Wait" leaves them all open.
        if (workspace->Dirty()) {
            auto* warning = new FExitWarning();
            warning->SetWarnType(1);
            warning->Show(platform::vbModal, &mFrame);
            const std::string result = warning->Result();
            platform::Unload(*warning);
            if (result == "Wait") return;
        }
        // The workspace itself goes, not just its projects. The next new document or opened file
        // makes another one, because CreateNewDocument and OpenFile both create it when it is
        // missing. The transport clean-up follows for the same reason as in CloseProject.
        app->DestroyWorkspace();
        if (local)
            CommandStep("mnuFile_ProjectCloseAll_Click()", [&] { local->DestroyUnusedTelnetTransports(); });
    });
}

// ---------------------------------------------------------------------------------------------------------
// Print, report, online and autoscan

namespace {

// The report view of a document by its kind; empty for a document outside the table.
std::string ReportViewOf(const DocumentRef& document) {
    // The two exact classes are tested by name, while the last test accepts any document that
    // implements IDQ57xxLine, so models sharing that interface share one report. Callers treat an
    // empty result differently: the preview climbs to the project, whereas printing and the device
    // popup stop.
    if (IsProject(document)) return "FProjectReport";
    if (IsDeviceChain(document)) return "FDeviceChainReport";
    const std::string c = DocumentClass(document);
    if (c == "CDQ310") return "FDQ310Report";
    if (c == "CDQ3612") return "FDQ3612Report";
    if (dynamic_cast<const IDQ57xxLine*>(document.get())) return "FDQ57xxReport";
    return {};
}

} // namespace

void CMainWindowCommands::mnuFile_PrintPreview_Click() {
    LoggedCommand("mnuFile_PrintPreview_Click()", [&] {
        DocumentRef document = mFrame.GetSelectedDocument();
        if (!document) {
            if (!Workspace()) return;
            document = ChooseProject("Select Project for Report Preview");
            if (!document) return;
        }
        // The view has to be chosen before the climb: a device with a report of its own is
        // previewed as itself, and only a document outside the table is replaced by its project.
        std::string view = ReportViewOf(document);
        if (view.empty()) {
            // An accessory or a communications node: the report of the project above it, if there is one.
            while (document && !IsProject(document))
                document = document->Parent();
            if (!document) return;
            view = "FProjectReport";
        }
        if (auto factory = Factory()) factory->ShowView(view, document, "");
    });
}

void CMainWindowCommands::mnuFile_Print_Click() {
    LoggedCommand("mnuFile_Print_Click()", [&] {
        DocumentRef document = mFrame.GetSelectedDocument();
        if (!document) {
            if (!Workspace()) return;
            document = ChooseProject("Select Project for Report");
            if (!document) return;
        }
        // A selection without a report of its own prints nothing; there is no climb to the project
        // as in the preview.
        if (ReportViewOf(document).empty()) return;
        // mPrintReport, when set, takes the place of the factory's printing, and the factory is
        // then not asked at all.
        if (mPrintReport) mPrintReport(document);
        else if (auto factory = Factory()) factory->PrintReport(document);
    });
}

void CMainWindowCommands::mnuFile_Preferences_Click() {
    LoggedCommand("mnuFile_Preferences_Click()", [&] {
        auto app = App();
        // The preferences belong to the application, so the view is opened on the application
        // document. Factory() is null when there is no application, which covers a null app as
        // well.
        if (auto factory = Factory())
            factory->ShowView("FPreferences", std::dynamic_pointer_cast<IDocument>(app), "");
    });
}

void CMainWindowCommands::mnuProject_Report_Click() {
    LoggedCommand("mnuProject_Report_Click()", [&] {
        DocumentRef document = mFrame.GetSelectedDocument();
        if (!document) {
            auto workspace = Workspace();
            if (!workspace || workspace->ProjectCount() < 1) return;
            // With nothing selected the first project is taken without a choice, even if several
            // are open; the question that follows names it, so the user can still decline.
            document = workspace->Project(1);
        }
        while (document && !IsProject(document))
            document = document->Parent();
        // A selection in no project has no project report.
        if (!document) return;
        if (!AskReport(document)) return;
        if (auto factory = Factory()) factory->ShowView("FProjectReport", document, "");
    });
}

void CMainWindowCommands::mnuProject_Online_Click() {
    LoggedCommand("mnuProject_Online_Click()", [&] {
        DocumentRef selected = mFrame.GetSelectedDocument();
        std::shared_ptr<CProject> project;
        // Without a selection the number of projects decides: two or more are offered for choice,
        // a single one is taken, and none leads to the offer of an autoscan. A missing workspace
        // counts as zero projects.
        if (!selected) {
            auto workspace = Workspace();
            const int count = workspace ? workspace->ProjectCount() : 0;
            if (count >= 2) {
                project = std::dynamic_pointer_cast<CProject>(ChooseProject("Select Project to go Online"));
                if (!project) return;
            } else if (count == 1) {
                project = workspace->Project(1);
            } else {
                if (AskYesNo("Project is empty.  Autoscan?", "Online")) mnuAutoscan_Click();
                return;
            }
        } else if (IsProject(selected)) {
            project = std::dynamic_pointer_cast<CProject>(selected);
        } else if (IsDeviceChain(selected)) {
            project = std::dynamic_pointer_cast<CProject>(selected->Parent());
        } else if (IsDevice(selected)) {
            DocumentRef chain = selected->Parent();
            project = std::dynamic_pointer_cast<CProject>(chain ? chain->Parent() : nullptr);
        }
        // The command is a switch: a project that is online goes offline, and the other way round.
        if (project) project->SetOnline(!project->Online());
    });
}

void CMainWindowCommands::mnuAutoscan_Click() {
    LoggedCommand("mnuAutoscan_Click()", [&] {
        auto app = App();
        if (!app) return;
        // The message needs both answers to be false: the scan found nothing and was not
        // cancelled. A user who stops the scan is therefore not told that no devices were
        // detected. AutoscanCancel is read after the scan, since only then does it speak about
        // this one.
        if (!app->Autoscan({}) && !app->AutoscanCancel())
            platform::MsgBox("No devices detected on selected ports.", platform::vbOKOnly, "Autoscan");
    });
}

// ---------------------------------------------------------------------------------------------------------
// Project popup

void CMainWindowCommands::mnuProjectPopup_DeviceChainNew_Click() {
    LoggedCommand("mnuProjectPopup_DeviceChainNew_Click()", [&] {
        if (!App()) return;
        DocumentRef project = PopupDocument("mnuProjectPopup");
        // Passing the project as parent keeps CreateNewDocument from counting projects or asking:
        // the chain goes to the project the popup was opened on.
        if (IsProject(project)) CreateNewDocument("DeviceChain", project);
    });
}

void CMainWindowCommands::mnuProjectPopup_ProjectProperties_Click() {
    LoggedCommand("mnuProjectPopup_ProjectProperties_Click()", [&] {
        ShowPopupItemView("mnuProjectPopup");
    });
}

void CMainWindowCommands::mnuProjectPopup_ProjectReport_Click() {
    LoggedCommand("mnuProjectPopup_ProjectReport_Click()", [&] {
        ShowPopupReport("mnuProjectPopup", IsProject, "FProjectReport");
    });
}

void CMainWindowCommands::mnuProjectPopup_ProjectRemove_Click() {
    LoggedCommand("mnuProjectPopup_ProjectRemove_Click()", [&] {
        auto item = PopupItem("mnuProjectPopup");
        DocumentRef project = item ? item->Document() : nullptr;
        auto factory = Factory();
        if (!IsProject(project) || !factory) return;
        // An unchanged project is removed without a question. For a changed one, "Wait" keeps it,
        // as in CloseProject.
        if (ProjectDirty(project)) {
            auto* warning = new FExitWarning();
            warning->SetWarnType(1);
            warning->Show(platform::vbModal, &mFrame);
            const std::string result = warning->Result();
            platform::Unload(*warning);
            if (result == "Wait") return;
        }
        factory->DestroyDocument(project);
    });
}

void CMainWindowCommands::mnuProjectPopup_ProjectSave_Click() {
    SavePopupProject("mnuProjectPopup_ProjectSave_Click()", false);
}

void CMainWindowCommands::mnuProjectPopup_ProjectSaveAs_Click() {
    SavePopupProject("mnuProjectPopup_ProjectSaveAs_Click()", true);
}

// The project the popup was opened on, saved under its name or under one the user chooses.
void CMainWindowCommands::SavePopupProject(const char* procedure, bool saveAs) {
    LoggedCommand(procedure, [&] {
        auto item = PopupItem("mnuProjectPopup");
        auto factory = Factory();
        if (!item || !factory || !IsProject(item->Document())) return;
        std::string name;
        mFrame.LockUI(true);
        // The step catches a failed save so that the unlock after it runs. procedure comes from
        // the caller, so the log tells a save from a save under another name. Both go through the
        // factory and, unlike the File menu's save, ask no question first.
        CommandStep(procedure, [&] {
            if (saveAs) factory->SaveAsDocumentToFile(item->Document(), name);
            else factory->SaveDocumentToFile(item->Document(), name);
        });
        mFrame.LockUI(false);
    });
}

void CMainWindowCommands::mnuProjectPopup_ProjectCompare_Click() {
    LoggedCommand("mnuProjectPopup_ProjectCompare_Click()", [&] {
        auto item = PopupItem("mnuProjectPopup");
        DocumentRef project = item ? item->Document() : nullptr;
        auto factory = Factory();
        auto app = App();
        if (!IsProject(project) || !factory || !app) return;
        std::string fileName;
        const std::string compared = factory->CompareDocumentFromFile(fileName, true, "*.mwp", project);
        // An empty result means there is nothing to compare with, so no results window is created.
        if (compared.empty()) return;
        IView* view = factory->CreateView("FCompareDialog", std::dynamic_pointer_cast<IDocument>(app));
        // The view is used through two interfaces: IView to show it and ICompareResultsView to
        // fill it. A null view casts to null, so one test covers a failed creation and a view of
        // the wrong kind.
        auto* results = dynamic_cast<ICompareResultsView*>(view);
        if (!view || !results) return;
        // The names are shown without folder or extension: "/jobs/hall.mwp" becomes "hall". Local
        // is the open project, remote the file it was compared with.
        results->SetLocalName(std::filesystem::path(project->FileName()).stem().string());
        results->SetRemoteName(std::filesystem::path(compared).stem().string());
        // Shown modeless, owned by the main window.
        view->Show(std::string());
        results->DisplayDocument(project);
    });
}

// ---------------------------------------------------------------------------------------------------------
// Device-chain, device and page popups

void CMainWindowCommands::DeviceChainPopup_DeviceNew(const std::string& kind) {
    LoggedCommand("mnuDeviceChainPopup_DeviceNew_Click()", [&] {
        DocumentRef chain = PopupDocument("mnuDeviceChainPopup");
        // The chain is passed as parent, so the device is added to it without any dialog, even if
        // the project has several chains. The log name is shared by all the models.
        if (IsDeviceChain(chain)) CreateNewDocument(kind, chain);
    });
}

void CMainWindowCommands::mnuDeviceChainPopup_BusIRRemoteNew_Click() {
    LoggedCommand("mnuDeviceChainPopup_BusIRRemoteNew_Click()", [&] {
        DocumentRef chain = PopupDocument("mnuDeviceChainPopup");
        auto factory = Factory();
        if (!IsDeviceChain(chain) || !factory) return;
        // The remote is no model in kCommandModelKinds, so CreateNewDocument would turn it away;
        // the factory creates it directly under the chain.
        DocumentRef remote = factory->CreateDocument("Bus IR Remote", "CDQ57xxQuiblet", chain);
        if (remote) factory->ShowView("", remote);
    });
}

void CMainWindowCommands::mnuDeviceChainPopup_DeviceChainDelete_Click() {
    LoggedCommand("mnuDeviceChainPopup_DeviceChainDelete_Click()", [&] {
        auto item = PopupItem("mnuDeviceChainPopup");
        auto factory = Factory();
        // The chain is destroyed without the warning that a changed project gets.
        if (item && factory && item->Document()) factory->DestroyDocument(item->Document());
    });
}

void CMainWindowCommands::mnuDeviceChainPopup_DeviceChainProperties_Click() {
    LoggedCommand("mnuDeviceChainPopup_DeviceChainProperties_Click()", [&] {
        ShowPopupItemView("mnuDeviceChainPopup");
    });
}

void CMainWindowCommands::mnuDeviceChainPopup_DeviceChainReport_Click() {
    LoggedCommand("mnuDeviceChainPopup_DeviceChainReport_Click()", [&] {
        ShowPopupReport("mnuDeviceChainPopup", IsDeviceChain, "FDeviceChainReport");
    });
}

void CMainWindowCommands::mnuDeviceChainPopup_Console_Click() {
    LoggedCommand("mnuDeviceChainPopup_Console_Click()", [&] {
        auto item = PopupItem("mnuDeviceChainPopup");
        auto chain = std::dynamic_pointer_cast<CDeviceChain>(item ? item->Document() : nullptr);
        if (!chain) return;
        auto transport = chain->TransportObject();
        // A chain may have no transport, for instance when its port cannot be had, and then there
        // is no console to open, so the user is told.
        if (!transport) {
            platform::MsgBox("Selected port is not available.", platform::vbOKOnly, platform::kProgramTitle);
            return;
        }
        transport->ShowProperties();
    });
}

void CMainWindowCommands::mnuDevicePopup_DeviceDelete_Click() {
    LoggedCommand("mnuDevicePopup_DeviceDelete_Click()", [&] {
        auto item = PopupItem("mnuDevicePopup");
        auto factory = Factory();
        if (item && factory && item->Document()) factory->DestroyDocument(item->Document());
    });
}

void CMainWindowCommands::mnuDevicePopup_DeviceProperties_Click() {
    LoggedCommand("mnuDevicePopup_DeviceProperties_Click()", [&] {
        auto item = PopupItem("mnuDevicePopup");
        auto factory = Factory();
        DocumentRef device = item ? item->Document() : nullptr;
        auto docTemplate = device ? device->Template() : nullptr;
        if (!factory || !docTemplate) return;
        auto defaultView = docTemplate->DefaultView();
        std::string view = item->View();
        std::string page = item->Index();
        // An item that names neither view nor page gets the template's default view and its
        // default page. An item with a view but no page keeps its view and borrows the default
        // page if there is one. An item with a page is passed on as it is.
        if (view.empty() && page.empty()) {
            if (!defaultView) return;
            view = defaultView->ClassName();
            page = defaultView->DefaultIndex();
        } else if (page.empty()) {
            if (defaultView) page = defaultView->DefaultIndex();
        }
        factory->ShowView(view, device, page);
    });
}

void CMainWindowCommands::mnuDevicePopup_Report_Click() {
    LoggedCommand("mnuDevicePopup_Report_Click()", [&] {
        auto item = PopupItem("mnuDevicePopup");
        DocumentRef device = item ? item->Document() : nullptr;
        if (!device) return;
        if (!AskReport(device)) return;
        // The view follows from the device's class, so this one handler serves the different
        // models.
        const std::string view = ReportViewOf(device);
        if (view.empty() || !IsDevice(device)) return;
        if (auto factory = Factory()) factory->ShowView(view, device, item->Index());
    });
}

void CMainWindowCommands::mnuDevicePopup_DXFOutput_Click() {
    LoggedCommand("mnuDevicePopup_DXFOutput_Click()", [&] {
        auto item = PopupItem("mnuDevicePopup");
        DocumentRef device = item ? item->Document() : nullptr;
        // The drawing exists only for documents that implement IDQ57xxLine. A missing item leaves
        // device null, the cast of null is null, and the same test ends the command.
        if (!dynamic_cast<IDQ57xxLine*>(device.get())) return;
        if (!AskYesNo("Do you want to generate a DXF drawing for " + device->InstanceName() + "?",
                      "Generate DXF Drawing"))
            return;
        if (auto factory = Factory()) factory->ShowView("FDQ57xxDXF", device, item->Index());
        // Has to follow ShowView: the update goes to the views the device has at that moment, so
        // sent earlier it would miss a drawing window that is only now opened.
        device->UpdateAllViews(device, "ShowSystem", vb::Variant());
    });
}

void CMainWindowCommands::mnuDevicePropertyPagePopup_PageProperties_Click() {
    LoggedCommand("mnuDevicePropertyPagePopup_PageProperties_Click()", [&] {
        ShowPopupItemView("mnuDevicePropertyPagePopup");
    });
}

// ---------------------------------------------------------------------------------------------------------

void RegisterMainWindowCommands(CDocViewFactory& factory) {
    // The factory outlives every connection made to its own event.
    factory.ViewCreated.Connect([](IView* view) {
        auto* frame = dynamic_cast<FMainFrame2*>(view);
        // The event comes for views of other kinds too, which the cast turns into null. A frame
        // that already has its set is left alone, so its menus are not connected a second time.
        if (!frame || frame->CommandSet()) return;
        auto commands = std::make_unique<CMainWindowCommands>(*frame);
        // The reference is taken before the move, because commands is empty afterwards while the
        // object itself stays where it is. ConnectAll comes last, when the frame already owns the
        // set its connections point to.
        CMainWindowCommands& set = *commands;
        frame->SetCommandSet(std::move(commands));
        set.ConnectAll();
    });
}
