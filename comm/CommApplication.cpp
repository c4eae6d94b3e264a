#include "comm/CommApplication.h"

namespace commapp {
namespace {

std::shared_ptr<Application>& Current() {
    static std::shared_ptr<Application> application;
    return application;
}

} // namespace

std::shared_ptr<Application> SetApplication(std::shared_ptr<Application> application) {
    auto previous = std::move(Current());
    Current() = std::move(application);
    return previous;
}

FDataComm* ControlContainer() {
    auto application = Current();
    return application ? application->ControlContainer() : nullptr;
}

bool Receive(const std::string& sessionName, const std::string& transportName, const std::string& address,
             const std::string& message) {
    auto application = Current();
    return application ? application->Receive(sessionName, transportName, address, message) : false;
}

} // namespace commapp
