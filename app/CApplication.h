#pragma once
// The application document: the root of the document tree, made once at start-up with the instance name
// "Application". It owns the main window (its default view), the workspace, the communications root and the
// host of the controls made at run time; its attributes are the application settings, the persistent ones
// kept in the settings store; it also holds the TCP/IP phone book.
//
// It sits between its two subtrees, the workspace side (workspace, projects, device chains, devices) and the
// communications side (communications root, sessions, transports): a notification that rises from one side
// is passed down into the other, progress and status notifications are mirrored into settings that the main
// window and the progress view show, lines travel from the workspace to the communications root and back.
//
// Life: made by the factory (settings made, reset and read from the store, application-data folder made)
// -> Create (control host, main window shown, settings read again) -> DestroyApplication at shutdown
// (settings saved, tree destroyed, host unloaded, log closed).
//
// Two members share a name with the document interface: the factory's Destroy is IDocument's (it tears the
// document down as part of the tree), and the application's own shutdown is DestroyApplication.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/FDataComm.h"
#include "comm/IPhonebook.h"
#include "devicefamily/IPasswordPrompt.h"
#include "framework/IApplication.h"
#include "framework/IPersist.h"
#include "framework/ViewHandle.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Variant.h"

// The largest phone book read: far above any list of hosts, far below what would hold the start-up.
inline constexpr std::uintmax_t kPhonebookFileSizeLimit = 16u * 1024u * 1024u;

class CAttribute;
class CDocViewFactory;
class IMainWindow;
class IView;

class CApplication : public IApplication, public IPersist, public IPhonebook, public IPasswordPrompt {
public:

    CApplication();
    ~CApplication() override;

    std::string ClassName() const override { return "CApplication"; }

    // --- What it holds ---
    // The main window; nullptr before Create and once the window is gone.
    IView* MainFrame() const override { return mMainFrame.Get(); }
    // The workspace; empty when none is open.
    DocumentRef Workspace() const override { return mWorkspace; }
    // The communications root; empty before the first port scan.
    DocumentRef DataComm() const override { return mDataComm; }
    // The host of run-time controls; made by Create, gone after DestroyApplication.
    FDataComm* ControlContainer() const override { return mControlContainer.get(); }
    bool Created() const { return mCreated; }

    // 0 basic, 2 advanced; setting it tells the workspace side ("UserMode" from the workspace).
    std::int32_t UserMode() const override { return mUserMode; }
    void SetUserMode(std::int32_t mode) override;
    bool CompareMode() const { return mCompareMode; }
    void SetCompareMode(bool on) { mCompareMode = on; }
    // The program's folder followed by the separator.
    std::string AttributeFolder() const;
    // The document copied by the main window's copy and cut commands.
    const vb::Variant& Clipboard() const { return mClipboard; }
    void SetClipboard(const vb::Variant& value) { mClipboard = value; }
    // Set each time the settings are loaded.
    const std::string& Version() const { return mVersion; }

    // The line counter of the document-file readers; only IncrementLineCount moves it, writing it changes
    // nothing (the readers quote the line of their own file).
    std::int32_t LineCount() const { return mLineCount; }
    void SetLineCount(std::int32_t) {}
    void IncrementLineCount() override { ++mLineCount; }

    // "PresetQNag" as a Boolean (null, empty or no truth value reads False); set through SetControlValue.
    bool ShowPresetQNag() override;
    void SetShowPresetQNag(bool show) override;
    bool AutoscanCancel() override;
    bool AutoscanEnding();

    // --- Lines between the two sides ---
    // A test's application document takes the lines itself.
    bool Receive(const std::string& session, const std::string& transport, const std::string& address,
                 const std::string& message) override;
    bool Send(const std::string& session, const std::string& transport, const std::string& address,
              const std::string& message) override;

    // --- Life ---
    // Shows the main window and reads the settings again; nothing once created. Without a main window it
    // reports through CheckObject and stays uncreated, so that a later call tries again.
    void Create();
    // Saves the settings, destroys the whole tree, unloads the control host and closes the log; nothing
    // unless created.
    void DestroyApplication();

    // --- Autoscan and ports ---
    bool Autoscan(const DocumentRef& transport = {});
    // Destroys the communications root with everything below it, makes a new one and has it create the
    // configured transports; the result is that of the root's CreateTransports (ITransportCreator). A root
    // of a class that creates none makes the scan answer False.
    bool ScanCommPorts(bool quiet);
    void CreateDataComm();
    void DisableLevelReporting();

    // --- Workspace ---
    void CreateWorkspace() override;
    void DestroyWorkspace();
    // The load's result.
    bool LoadWorkspace(const std::string& fileName);
    bool SaveWorkspace(std::string& fileName);
    bool SaveAsWorkspace(std::string& fileName);
    bool DumpWorkspace(const std::string& fileName);
    void TestDocs();

    // --- The main window's file dialogs; "" without a main window ---
    std::string SelectOpenFile(const std::string& title, const std::string& fileName,
                               const std::string& filter) override;
    std::string SelectSaveFile(const std::string& title, const std::string& fileName,
                               const std::string& filter) override;
    // Forwarded to the main window; false without one.
    bool LockUI(bool lock);
    // The help, and the macro parameters filled in modally over the main window.
    // Modal dialogs of the documents open over the main window.
    QWidget* DialogOwner() override;
    void ShowHelp(const std::string& topic) override;
    void EditMacroParameters(const platform::XmlNode& macro) override;
    std::string AskPassword(const std::string& caption, const std::string& prompt, std::string& password) override;

    // --- Phone book and the application-data folder ---
    PhonebookEntries& Phonebook() override { return mPhonebook; }
    // Replaces the phone book by the file's entries. False with the reason in errorText (a missing file, a
    // file that is not well-formed or larger than kPhonebookFileSizeLimit, a well-formed file without
    // "phonebook") and the phone book as it was.
    bool LoadPhonebook(std::string& errorText) override;
    // Whether the phone-book file is there at all (a first start has none).
    bool PhonebookFileExists() override;
    // Writes the phone book to its file, replacing it whole; False with the reason, never an error.
    bool SavePhonebook(std::string& errorText) override;
    // Moves the old single-host TCP/IP setting into the phone book, once.
    void ImportTCPIPSettings() override;
    // The program's folder in the user's application-data folder, and whether it exists.
    bool ApplicationDataPathExists(std::string& path);
    // The same folder, made; raises when it cannot be made. False when the folder is unknown.
    bool CreateApplicationDataPath(std::string& path);

    // --- The document interface ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void ChildNotify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    void ResetCompare() override;
    // The application document never goes to a file: these do nothing and give False.
    bool Load(CRecordFile& file) override;
    bool Save(CRecordFile& file) override;
    bool Dump(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override;

protected:
    void IAttributeStore_Create(IDocument* owner) override;
    void CreateAttributes() override;
    // The version text, then the settings; the passwords are read and written protected, and the main
    // window saves its own placement after the settings.
    void IPersist_Load() override;
    void IPersist_Save() override;
    // Hosts the run-time controls without the main window: for an application document that is never
    // created, as the communication tests make one.
    void SetControlContainer(std::shared_ptr<FDataComm> host) { mControlContainer = std::move(host); }

private:
    IMainWindow* MainWindow() const;
    bool Flag(std::string_view name);
    void DestroyDataComm();
    void LinkAttribute(const std::string& ownName, const std::string& sourceName, IAttributeStore* sourceStore);
    std::string GetAppDataFolder() const;
    std::string PhonebookFileName(std::string& errorText);
    bool IsWorkspaceSide(const DocumentRef& source) const;
    std::string LocalTransportOnlineSetting(const DocumentRef& source) const;
    bool WorkspaceAutoscan(const DocumentRef& transport);
    void ConnectFactory(const std::shared_ptr<CDocViewFactory>& factory);

    void mIAttributeStore_DataChanged(const std::string& name, const vb::Variant& value);
    void mDocViewFactory_DocumentCreated(const DocumentRef& document);
    void mDocViewFactory_DocumentDestroyed(const DocumentRef& document);
    void mDocViewFactory_DocumentNotify(const DocumentRef& source, const std::string& name, const vb::Variant& value);

    std::weak_ptr<CDocViewFactory> mDocViewFactory;
    vb::Event<const DocumentRef&>::Scoped mFactoryCreated;
    vb::Event<const DocumentRef&>::Scoped mFactoryDestroyed;
    vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped mFactoryNotify;
    vb::Event<const std::string&, const vb::Variant&, const std::shared_ptr<CAttribute>&>::Scoped mStoreChanged;

    ViewHandle mMainFrame;
    DocumentRef mWorkspace;
    DocumentRef mDataComm;
    // The device whose DSP load the status bar shows: a page of another document clears it.
    std::weak_ptr<IDocument> mDSPLoadSource;
    std::shared_ptr<FDataComm> mControlContainer;
    bool mCreated = false;
    vb::Variant mClipboard;
    std::int32_t mUserMode = 2;
    bool mCompareMode = false;
    std::int32_t mLineCount = 0;
    std::string mVersion;
    PhonebookEntries mPhonebook;
};
