/*
 * Wraps one QApplication, whose event loop runs the windows.
 */
#include "platform/ui/Application.h"

#include <QApplication>

namespace platform {

// Qt keeps the reference to argc and the argv pointer, so both must stay valid as long as this
// object.
Application::Application(int& argc, char** argv) : mApp(std::make_unique<QApplication>(argc, argv)) {}

Application::~Application() = default;

int Application::Run() { return mApp->exec(); }

void Application::KeepRunningWithoutWindows() { QApplication::setQuitOnLastWindowClosed(false); }

void Application::EndWhenDestroyed(QObject& object) {
    // With the application as context, the connection ends with it.
    QObject::connect(&object, &QObject::destroyed, mApp.get(), [] { QCoreApplication::quit(); });
}

std::filesystem::path Application::ExecutableFolder() const {
    return QCoreApplication::applicationDirPath().toStdString();
}

void ProcessEvents() { QApplication::processEvents(); }

} // namespace platform
