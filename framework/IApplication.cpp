#include "framework/IApplication.h"

namespace {

// The one global of the program: the application document, weakly, so that it goes when its tree goes.
std::weak_ptr<IApplication>& Current() {
    static std::weak_ptr<IApplication> application;
    return application;
}

} // namespace

void IApplication::BecomeApplication() {
    Current() = std::dynamic_pointer_cast<IApplication>(shared_from_this());
}

void IApplication::StopBeingApplication() {
    auto current = Current().lock();
    if (!current || current.get() == this) Current().reset();
}

std::shared_ptr<IApplication> GetApplication() { return Current().lock(); }
