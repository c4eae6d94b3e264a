#include "app/Global.h"

#include "app/CApplication.h"
#include "framework/CDocViewFactory.h"

namespace {

std::shared_ptr<CDocViewFactory>& Factory() {
    static std::shared_ptr<CDocViewFactory> factory;
    return factory;
}

} // namespace

std::shared_ptr<CApplication> GetApplication() {
    const auto& factory = Factory();
    if (!factory) return nullptr;
    return std::dynamic_pointer_cast<CApplication>(factory->Root());
}

std::shared_ptr<CDocViewFactory> GlobalDocViewFactory() { return Factory(); }

void SetGlobalDocViewFactory(std::shared_ptr<CDocViewFactory> factory) { Factory() = std::move(factory); }
