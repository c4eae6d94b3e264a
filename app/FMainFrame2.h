#pragma once
// The main window: the default view of the application document. The document tree in a dock along the left
// edge, one document view at a time in the view area to its right, the status bar along the bottom (bound to
// attributes of the application document) and the menus. Its placement and the recently used files live in
// the settings section "MainFrame".
//
// Made by the factory when the application shows its view "FMainFrame2": Create makes it a view, creates the
// tree's view and only then loads the window, because loading binds the status bar through the bindings
// Create made. Closing it asks before a changed workspace is dropped ("Wait" keeps it open), saves the
// placement and the recently used files, and shuts the application down.
//
// The commands of projects, chains, devices, printing, the wizard and going online arrive with their
// classes: a command is connected with ConnectCommand, which enables its menu entry; until then the entry
// stays disabled. Entries that the design hides stay hidden, and their shortcuts do nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/IMainWindow.h"
#include "framework/IPersist.h"
#include "framework/IViewContainer.h"
#include "framework/ViewForm.h"
#include "platform/ui/ControlArray.h"

class CTreeView;

// The commands of the window's menus and of its tree, made by the part of the program that knows the
// workspace's classes; the window owns them from then on.
class IMainWindowCommands {
public:
    virtual ~IMainWindowCommands() = default;
};

namespace platform {
class Control;
class HScrollBar;
class ImageList;
class Label;
class Menu;
class MenuBar;
class PictureBox;
class TextBox;
class TreeView;
class VScrollBar;
class iLedBarX;
class iLedRectangleX;
} // namespace platform

class FMainFrame2 : public ViewForm, public IMainWindow, public IPersist {
    Q_OBJECT

public:
    explicit FMainFrame2(QWidget* parent = nullptr);
    ~FMainFrame2() override;

    // --- The view interface ---
    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Destroy() override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                const vb::Variant& value) override;

    // --- Services of the window ---
    std::string SelectOpenFile(const std::string& title, const std::string& fileName,
                               const std::string& filter) override;
    std::string SelectSaveFile(const std::string& title, const std::string& fileName,
                               const std::string& filter) override;
    bool LockUI(bool lock) override;
    std::shared_ptr<IDocument> GetSelectedDocument() const;
    std::shared_ptr<IDocument> GetSelectedProject() const override;
    std::shared_ptr<IDocument> GetSelectedDeviceChain() const;
    std::shared_ptr<IDocument> GetPopupDeviceChain() const override;

    // --- Commands ---
    // Connects the command of a menu entry (by the entry's name) and enables the entry.
    void ConnectCommand(const std::string& menuName, std::function<void()> command) override;
    bool CommandConnected(const std::string& menuName) const override { return mCommands.count(menuName) > 0; }
    void RunShortcutCommand(char key) override;
    // The command set that connected the window's commands; the window keeps it as long as it lives.
    void SetCommandSet(std::unique_ptr<IMainWindowCommands> commands) { mCommandSet = std::move(commands); }
    IMainWindowCommands* CommandSet() const { return mCommandSet.get(); }
    // Opens a project file into the workspace (made when there is none); false, after "Project Open Error"
    // with the reason, when it did not open, and then a workspace made for it goes again. A connected handler
    // opens it instead. The recently used files stay disabled until a handler is connected.
    void SetOpenFileHandler(std::function<bool(const std::string&)> handler);
    bool OpenFile(const std::string& path);
    // Runs the project wizard on a wizard template; the wizard's part of the program connects the handler,
    // and until then a template opens nothing.
    void SetTemplateFileHandler(std::function<void(const std::string&)> handler) override {
        mOpenTemplate = std::move(handler);
    }
    void OpenTemplateFile(const std::string& fileName);
    // The handlers the shared shortcut keys of the pages reach.
    void mnuFile_ProjectOpen_Click();
    void mnuFile_ProjectSave_Click();
    void mnuFile_Print_Click();
    void mnuProjectWizard_Click();
    void mnuProject_Report_Click();
    void mnuMRU_Click(int index);
    void mnuFile_Exit_Click();
    void mnuHelpContents_Click();
    // Searches every port for devices; says so when nothing answered and the scan was not cancelled.
    void mnuAutoscan_Click();
    // The about box, modal over the window.
    void mnuAbout_Click();

    // --- Recently used files ---
    const std::vector<std::string>& RecentFiles() const { return mRecentFiles; }
    void AddToRecentFiles(const std::string& path);
    int FindRecentFile(const std::string& path) const;
    void MoveRecentFileToTop(const std::string& path, int position);

    // --- Controls ---
    CTreeView& TreeViewObject();
    // A menu by its name (array elements of the recently used files by mnuMRU(i)); null when none.
    platform::Menu* MenuItem(const std::string& name) const;
    platform::ControlArray<platform::Menu>& mnuMRU() { return mMRU; }

    platform::MenuBar* MenuBar;
    platform::PictureBox* NavigationDock;
    platform::TreeView* TreeView;
    platform::ImageList* TreeIcons;
    platform::PictureBox* pbScrollFrame;
    platform::PictureBox* pbScrollWindow;
    platform::PictureBox* pbViewContainer;
    platform::HScrollBar* sbHorz;
    platform::VScrollBar* sbVert;
    platform::PictureBox* pbStatusBar;
    platform::PictureBox* pbStatusComm;
    platform::Label* Label2;
    platform::iLedRectangleX* ledWaitForAck;
    platform::iLedBarX* lbStatusSendQueue;
    platform::PictureBox* pbDSPLoad;
    platform::TextBox* tbDSPLoadDevice;
    platform::Label* Label1;
    platform::TextBox* tbDSPLoad;
    platform::iLedBarX* ledDSPLoad;
    platform::PictureBox* pbStatusText;
    platform::TextBox* tbStatusText;
    platform::PictureBox* pbStatusText2;
    platform::TextBox* tbStatusText2;
    platform::TextBox* tbError;

protected:
    void IPersist_Load() override;
    void IPersist_Save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void LoadTreeIcons();
    platform::Menu& AddMenu(platform::Menu& parent, const std::string& name, const std::string& caption,
                            const std::string& shortcut = {}, bool visible = true);
    void RunCommand(const std::string& menuName);
    bool PopupTreeMenu(const std::string& menuName, const std::string& itemName,
                       const std::shared_ptr<IDocument>& document);

    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(bool& cancel, int unloadMode);
    void Form_Unload(bool& cancel);
    void ViewDestroy();
    void NavigationDock_Resize();
    double DockWidthForTreeNames() const;
    void pbStatusBar_Resize();
    void pbStatusText_Resize();
    void pbStatusText2_Resize();
    void FitStatusFields();
    void SetUserModeMenuChecks(int mode);
    void UpdateOnlineCheck(const std::shared_ptr<IDocument>& document);
    bool WorkspaceDirty() const;
    // Loads a project file into the workspace and says why when it does not load.
    bool OpenProjectFile(const std::string& path);

    void InsertRecentFile(const std::string& path);
    void AppendRecentFile(const std::string& path);
    void LoadRecentFiles();
    void SaveRecentFiles();
    void EnableRecentFiles();

    // The fields of the communications and DSP-load panels at their design widths. A text box narrows to the
    // room its panel leaves it; any other field shows whole or not at all, never cut in the middle of a word.
    struct StatusField {
        platform::Control* Field;
        double Width;
        bool Narrows;
    };
    std::vector<StatusField> mStatusFields;
    std::unique_ptr<IMainWindowCommands> mCommandSet;
    std::unique_ptr<CTreeView> mTreeView;
    IViewContainer mViewContainer;
    std::vector<std::string> mRecentFiles;
    platform::ControlArray<platform::Menu> mMRU{"mnuMRU"};
    std::map<std::string, platform::Menu*> mMenus;
    std::map<std::string, std::function<void()>> mCommands;
    std::function<bool(const std::string&)> mOpenFile;
    std::function<void(const std::string&)> mOpenTemplate;
    bool mDestroyingView = false;
    // The dock's edge drag: the pointer's x and the dock's width when it started, in twips; < 0 when none.
    double mDragStartX = -1;
    double mDragStartWidth = 0;
};
