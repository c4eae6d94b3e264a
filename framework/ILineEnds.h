#pragma once
// The two ends between which the application document passes device lines: the communications root takes
// the command lines that come up from the workspace side, the workspace takes the replies that come up from
// the communications side. The application reaches each through its document, by this interface, so it
// needs neither side's classes.

#include <memory>
#include <string>

class IDocument;

class ICommandLineEnd {
public:
    virtual ~ICommandLineEnd() = default;
    virtual bool Send(const std::string& sessionName, const std::string& transportName, const std::string& address,
                      const std::string& message) = 0;
};

// What a port scan asks of the new communications root: create the configured transports (quietly: no
// message for a port that cannot be opened); True when they were made.
class ITransportCreator {
public:
    virtual ~ITransportCreator() = default;
    virtual bool CreateTransports(bool quiet) = 0;
};

class IReplyLineEnd {
public:
    virtual ~IReplyLineEnd() = default;
    virtual bool Receive(const std::string& sessionName, const std::string& transportName,
                         const std::string& address, const std::string& message) = 0;
};

// What the application asks of the workspace when the main window closes: level reporting off on every
// online chain of every online project.
class ILevelReporting {
public:
    virtual ~ILevelReporting() = default;
    virtual void DisableLevelReporting() = 0;
};

// What the application asks of the workspace for an autoscan: the scan of the active project over one
// transport, or over every transport when none is given; True when devices were found.
class IWorkspaceAutoscan {
public:
    virtual ~IWorkspaceAutoscan() = default;
    virtual bool Autoscan(const std::shared_ptr<IDocument>& transport) = 0;
};
