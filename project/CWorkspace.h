#pragma once
// The workspace: the one document under the application that holds the user's projects. It keeps track of
// the active project (by its key, looked up each time, so a project that is gone reads as none), offers every
// reply from a device to each online project, passes command lines up to the application, starts the
// autoscan on the active project, and is saved as a ".mww" file that names one ".mwp" file per project.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/ILineEnds.h"
#include "framework/IProjectFiles.h"

class CLocalSession;
class CProject;

class CWorkspace : public IDocument,
                   public IAttributeStore,
                   public IReplyLineEnd,
                   public ILevelReporting,
                   public IWorkspaceAutoscan,
                   public IProjectFiles {
public:
    // The class name its log lines carry.
    static constexpr const char* kClass = "CWorkspace";

    CWorkspace();
    ~CWorkspace() override;

    std::string ClassName() const override { return "CWorkspace"; }

    // --- Projects ---
    std::vector<DocumentRef> Projects() const { return Children(); }
    std::int16_t ProjectCount() const { return ChildrenCount(); }
    // By document key or 1-based position; an index that is not there raises.
    std::shared_ptr<CProject> Project(const std::string& key) const;
    std::shared_ptr<CProject> Project(int position) const;
    // An empty name gets a unique one from the factory.
    std::shared_ptr<CProject> CreateProject(const std::string& name);
    // The project of the file, or nothing when it did not load: nothing of it is then left in the tree, not
    // even the TCP/IP transports its chains made, and problem says why (the file, the line, what was wrong).
    std::shared_ptr<CProject> AddProject(const std::string& fileName);
    std::shared_ptr<CProject> AddProject(const std::string& fileName, std::string& problem);
    DocumentRef OpenProjectFile(const std::string& fileName, std::string& problem) override {
        return AddProject(fileName, problem);
    }
    // A key that is not there raises.
    bool RemoveProject(const std::string& key);
    bool DestroyProject(const std::shared_ptr<CProject>& project);
    std::shared_ptr<CProject> ActiveProject() const;
    // Sends "ActiveProject" every time, also when the project stays the same.
    void SetActiveProject(const std::shared_ptr<CProject>& project);

    // --- Lines ---
    // Level reporting off on every online chain (the chain checks its own state) of every online project.
    void DisableLevelReporting() override;
    // Offered to every online project, also after one took it; True when any of them did.
    bool Receive(const std::string& session, const std::string& transport, const std::string& address,
                 const std::string& message) override;
    bool Send(const std::string& session, const std::string& transport, const std::string& address,
              const std::string& message);

    // The active project's autoscan (a project is made for it when there is none; it goes again when the
    // scan does not start).
    bool Autoscan(const DocumentRef& transport) override;
    void StartCommandSequence(const std::string& sequence);

    // The workspace's own attributes or those of any project changed since they were saved.
    bool Dirty() const override;

    // --- The document interface ---
    void Create(const std::string& instanceName, const std::shared_ptr<CDocTemplate>& docTemplate,
                const DocumentRef& parent, const std::shared_ptr<CDocViewFactory>& factory,
                const DocumentRef& implementer = {}, const std::string& key = {}) override;
    void Destroy() override;
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;
    bool Load(CRecordFile& file) override;
    bool Save(CRecordFile& file) override;
    bool Dump(CRecordFile& file) override;
    bool Compare(CRecordFile& file) override;
    void ResetCompare() override;
    bool Copy(const DocumentRef& source, std::int32_t mask) override;

protected:
    void IAttributeStore_Create(IDocument* owner) override;
    void CreateAttributes() override;

private:
    DocumentRef Self();
    // The session "Local" of the communications root, or nothing.
    std::shared_ptr<CLocalSession> LocalSession() const;
    // The "WORKSPACE" record after the document and attribute records, read in a load and in a compare.
    void ReadWorkspaceRecord(CRecordFile& file);
};
