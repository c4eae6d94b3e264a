#include "wizard/views/ProjectWizardCommands.h"


#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IMainWindow.h"
#include "framework/IView.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Guarded.h"
#include "project/CProject.h"
#include "wizard/views/FProjectWizard.h"

namespace {

void ShowUploadTip(const std::weak_ptr<CProject>& project) {
    if (auto p = project.lock()) p->UpdateAllViews(p, "ShowUploadTip", vb::Variant());
}

// Closing the dialog hands the focus and the activation back to the window only after the modal show has
// returned, and each of those changes hides a tool tip: a tip shown at once is gone before it is seen. One
// tip waits at a time: the project finished last.
void ShowUploadTipWhenActive(QWidget& frame, const std::shared_ptr<CProject>& project) {
    platform::RunWhenWindowHoldsFocus(frame, "UploadTipOnActivation",
                                      [weak = std::weak_ptr<CProject>(project)] { ShowUploadTip(weak); });
}

} // namespace

void RunProjectWizard(QWidget& frame, const std::string& templatePath) {
    auto* wizard = new FProjectWizard();
    if (!wizard->LoadConfiguration()) {
        // The wizard has said why; it was never shown.
        delete wizard;
        return;
    }
    const auto application = GetApplication();
    wizard->SetApplication(application);
    if (!templatePath.empty()) wizard->SetFileName(templatePath);
    platform::Guarded<FProjectWizard> dialog(wizard);
    wizard->Show(platform::vbModal, &frame);
    // The dialog has unloaded; its model and choices live until the deletion it scheduled runs.
    if (!dialog || dialog->ReturnCode() != "CreateProject") return;
    const std::shared_ptr<CProject> project = dialog->CreateProject();
    if (!project) return;
    if (auto factory = application ? application->DocViewFactory() : nullptr)
        factory->ShowView("FProjectPropertyPage", project->Key(), "");
    ShowUploadTipWhenActive(frame, project);
}

void RegisterProjectWizardCommands(CDocViewFactory& factory) {
    // The factory outlives every connection made to its own event.
    factory.ViewCreated.Connect([](IView* view) {
        auto* frame = dynamic_cast<IMainWindow*>(view);
        auto* window = dynamic_cast<QWidget*>(view);
        if (!frame || !window || frame->CommandConnected("mnuProjectWizard")) return;
        frame->ConnectCommand("mnuProjectWizard", [window] { RunProjectWizard(*window, {}); });
        frame->SetTemplateFileHandler([window](const std::string& path) { RunProjectWizard(*window, path); });
    });
}
