#pragma once
// The application document as every floor below the program's shell sees it: the root of the document tree
// (a document with attributes, its settings, and the framework's host) and the few services the subsystems
// ask of it. The shell's CApplication implements it; nothing below the shell knows that class.
//
// There is one application document per process, made by the start-up's factory as the root of its tree;
// GetApplication hands it out from its Create on. Without one (a test's tree whose root is another document)
// it gives nothing, and every caller then goes on without the service.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkHost.h"

class IControlHost;
class IView;

class IApplication : public IDocument, public IAttributeStore, public IFrameworkHost {
public:
    // The main window; nullptr before it is shown and once it is gone.
    virtual IView* MainFrame() const = 0;
    // The workspace; empty when none is open.
    virtual DocumentRef Workspace() const = 0;
    virtual void CreateWorkspace() = 0;
    // The communications root; empty before the first port scan.
    virtual DocumentRef DataComm() const = 0;
    // The host of the controls documents make at run time; nullptr before there is one.
    virtual IControlHost* ControlContainer() const = 0;

    // 0 basic, 2 advanced.
    virtual std::int32_t UserMode() const = 0;
    virtual void SetUserMode(std::int32_t mode) = 0;
    // Whether the presets question is still asked; the user can turn it off in the question itself.
    virtual bool ShowPresetQNag() = 0;
    virtual void SetShowPresetQNag(bool show) = 0;
    // Set while the user has asked a running autoscan to stop.
    virtual bool AutoscanCancel() = 0;

    // Device lines between the two sides of the tree: command lines down to the communications root,
    // replies up to the workspace.
    virtual bool Send(const std::string& session, const std::string& transport, const std::string& address,
                      const std::string& message) = 0;
    virtual bool Receive(const std::string& session, const std::string& transport, const std::string& address,
                         const std::string& message) = 0;

protected:
    // The application document makes itself the process's one from its Create on, and stops being it when
    // it is destroyed.
    void BecomeApplication();
    void StopBeingApplication();
};

// The application document; nothing before one is created or once it is destroyed.
std::shared_ptr<IApplication> GetApplication();
