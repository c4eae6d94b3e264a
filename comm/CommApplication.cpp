#include "comm/CommApplication.h"

#include "app/CApplication.h"
#include "app/FDataComm.h"
#include "app/Global.h"

namespace commapp {
namespace {

// A function-local static is built on first use, so the slot is ready even for a caller that runs
// during static initialisation.
std::shared_ptr<Application>& StandIn() {
    static std::shared_ptr<Application> application;
    return application;
}

} // namespace

std::shared_ptr<Application> SetApplication(std::shared_ptr<Application> application) {
    auto previous = std::move(StandIn());
    StandIn() = std::move(application);
    return previous;
}

FDataComm* ControlContainer() {
    if (auto standIn = StandIn()) return standIn->ControlContainer();
    auto application = GetApplication();
    // The raw pointer carries no ownership and must not be kept beyond the document's life.
    return application ? application->ControlContainer().get() : nullptr;
}

bool Receive(const std::string& sessionName, const std::string& transportName, const std::string& address,
             const std::string& message) {
    if (auto standIn = StandIn()) return standIn->Receive(sessionName, transportName, address, message);
    auto application = GetApplication();
    return application ? application->Receive(sessionName, transportName, address, message) : false;
}

} // namespace commapp
