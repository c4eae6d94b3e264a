#pragma once
// What the application document asks of its main window beyond what every view offers (IView: Show, Hide,
// Update) and beyond keeping its own placement (IPersist): the file dialogs that documents open through
// the application, and the busy pointer. The main window implements it.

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
};
