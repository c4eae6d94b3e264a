#include "app/Global.h"

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/MHTMLHelp.h"
#include "platform/ui/KeyCodes.h"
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

void HandleShortcutKey(IView* mainWindow, std::int16_t keyCode, std::int16_t shift) {
    if (keyCode == platform::vbKeyF1) {
        ShowHelp("finder");
        return;
    }
    if ((shift & platform::vbCtrlMask) == 0) return;
    auto* frame = dynamic_cast<FMainFrame2*>(mainWindow);
    if (!frame) return;
    switch (keyCode) {
    case 'O': frame->mnuFile_ProjectOpen_Click(); break;
    case 'S': frame->mnuFile_ProjectSave_Click(); break;
    case 'P': frame->mnuFile_Print_Click(); break;
    case 'I': frame->mnuProjectWizard_Click(); break;
    case 'R': frame->mnuProject_Report_Click(); break;
    default: break;
    }
}
