#pragma once
// What the application document asks of its main window beyond what every view offers (IView: Show, Hide,
// Update) and beyond keeping its own placement (IPersist): the file dialogs that documents open through
// the application, and the busy pointer; and what the subsystems connect to it: the commands of its menu
// entries, the wizard templates it opens, its shortcut keys. The main window implements it.

#include <functional>
#include <memory>
#include <string>

class IDocument;

class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    // The chosen path; the Parts of the main window say what a cancelled dialog gives.
    virtual std::string SelectOpenFile(const std::string& title, const std::string& fileName,
                                       const std::string& filter) = 0;
    virtual std::string SelectSaveFile(const std::string& title, const std::string& fileName,
                                       const std::string& filter) = 0;
    // The busy pointer on or off; always true.
    virtual bool LockUI(bool) { return true; }
    // The project that holds the document selected in the tree; none when the selection is in no project.
    virtual std::shared_ptr<IDocument> GetSelectedProject() const { return {}; }
    // The device chain whose node the user last right-clicked in the tree (a right click opens the chain's
    // popup without selecting the node); none when that node is gone.
    virtual std::shared_ptr<IDocument> GetPopupDeviceChain() const { return {}; }

    // Connects the command of a menu entry (by the entry's name) and enables the entry; a window without
    // menus takes none.
    virtual void ConnectCommand(const std::string& /*menuName*/, std::function<void()> /*command*/) {}
    virtual bool CommandConnected(const std::string& /*menuName*/) const { return false; }
    // What opens a wizard template; until one is set a template opens nothing.
    virtual void SetTemplateFileHandler(std::function<void(const std::string&)> /*handler*/) {}
    // Runs the command of a shortcut key: Ctrl with O, S, P, I or R (open, save, print, wizard, report);
    // another key does nothing.
    virtual void RunShortcutCommand(char /*key*/) {}
};
