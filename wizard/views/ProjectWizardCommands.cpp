#include "wizard/views/ProjectWizardCommands.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Guarded.h"
#include "project/CProject.h"
#include "wizard/views/FProjectWizard.h"

namespace {

void ShowUploadTip(const std::weak_ptr<CProject>& project) {
    if (auto p = project.lock()) p->UpdateAllViews(p, "ShowUploadTip", vb::Variant());
}

// Closing the dialog hands the focus and the activation back to the window only after the modal show has
// returned, and each of those changes hides a tool tip: a tip shown at once is gone before it is seen. The
// window's activation and the system's focus window arrive apart; the tip is shown once the window holds
// both, after the focus that they give has been handed out.
bool HoldsFocus(const QWidget& window) {
    return window.isActiveWindow() && QGuiApplication::focusWindow() == window.windowHandle();
}

class UploadTipOnActivation : public QObject {
public:
    UploadTipOnActivation(QWidget& window, std::weak_ptr<CProject> project)
        : QObject(&window), mWindow(window), mProject(std::move(project)) {
        window.installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { Check(); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) Check();
        return false;
    }

private:
    void Check() {
        if (mDone || !HoldsFocus(mWindow)) return;
        mDone = true;
        mWindow.removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                ShowUploadTip(mProject);
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    QWidget& mWindow;
    std::weak_ptr<CProject> mProject;
    bool mDone = false;
};

void ShowUploadTipWhenActive(FMainFrame2& frame, const std::shared_ptr<CProject>& project) {
    if (HoldsFocus(frame)) {
        ShowUploadTip(project);
        return;
    }
    // One tip waits at a time: the project finished last.
    constexpr const char* kWatcherName = "UploadTipOnActivation";
    delete frame.findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly);
    auto* watcher = new UploadTipOnActivation(frame, project);
    watcher->setObjectName(kWatcherName);
    frame.activateWindow();
}

} // namespace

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
        auto* frame = dynamic_cast<FMainFrame2*>(view);
        if (!frame || frame->CommandConnected("mnuProjectWizard")) return;
        frame->ConnectCommand("mnuProjectWizard", [frame] { RunProjectWizard(*frame, {}); });
        frame->SetTemplateFileHandler([frame](const std::string& path) { RunProjectWizard(*frame, path); });
    });
}
