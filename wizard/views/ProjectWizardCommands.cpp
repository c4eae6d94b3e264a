#include "wizard/views/ProjectWizardCommands.h"

#include <QPointer>

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "framework/CDocViewFactory.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "project/CProject.h"
#include "wizard/views/FProjectWizard.h"

void RunProjectWizard(FMainFrame2& frame, const std::string& templatePath) {
    auto* wizard = new FProjectWizard();
    if (!wizard->LoadConfiguration()) {
        // The wizard has said why; it was never shown.
        delete wizard;
        return;
    }
    const auto application = GetApplication();
    wizard->SetApplication(application);
    if (!templatePath.empty()) wizard->SetFileName(templatePath);
    QPointer<FProjectWizard> dialog(wizard);
    wizard->Show(platform::vbModal, &frame);
    // The dialog has unloaded; its model and choices live until the deletion it scheduled runs.
    if (!dialog || dialog->ReturnCode() != "CreateProject") return;
    const std::shared_ptr<CProject> project = dialog->CreateProject();
    if (!project) return;
    if (auto factory = application ? application->DocViewFactory() : nullptr)
        factory->ShowView("FProjectPropertyPage", project->Key(), "");
    project->UpdateAllViews(project, "ShowUploadTip", vb::Variant());
}

void RegisterProjectWizardCommands(CDocViewFactory& factory) {
    // The factory outlives every connection made to its own event.
    factory.ViewCreated.Connect([](IView* view) {
        auto* frame = dynamic_cast<FMainFrame2*>(view);
        if (!frame || frame->CommandConnected("mnuProjectWizard")) return;
        frame->ConnectCommand("mnuProjectWizard", [frame] { RunProjectWizard(*frame, {}); });
        frame->SetTemplateFileHandler([frame](const std::string& path) { RunProjectWizard(*frame, path); });
    });
}
