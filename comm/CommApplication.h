#pragma once
// What the transports, sessions and the communications root use of the application document: its control host
// and its Receive. Each answers "none" while there is no application document (GetApplication).
//
// Tests that route through a tree of their own put a stand-in in the application document's place with
// SetApplication; while one is installed, these calls go to it alone.

#include <memory>
#include <string>

class FDataComm;

namespace commapp {

// The host of the run-time controls; nullptr without an application document.
FDataComm* ControlContainer();
// Hands a received line to the application document; False without one.
bool Receive(const std::string& sessionName, const std::string& transportName, const std::string& address,
             const std::string& message);

// The application document as these calls see it.
class Application {
public:
    virtual ~Application() = default;
    virtual FDataComm* ControlContainer() = 0;
    virtual bool Receive(const std::string& sessionName, const std::string& transportName,
                         const std::string& address, const std::string& message) = 0;
};
// Installs a stand-in (nullptr: the application document again); returns the previous one.
std::shared_ptr<Application> SetApplication(std::shared_ptr<Application> application);

} // namespace commapp
