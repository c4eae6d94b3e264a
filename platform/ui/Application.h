#pragma once
// The application object of a program with windows: one per program, made first in main and kept until
// its end; its event loop runs the windows.

#include <filesystem>
#include <memory>

class QApplication;
class QObject;

namespace platform {

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop until the program is told to end; returns the program's exit code.
    int Run();
    // The last window's closing does not end the program.
    void KeepRunningWithoutWindows();
    // The loop ends when the object goes.
    void EndWhenDestroyed(QObject& object);
    // The folder of the running program's executable.
    std::filesystem::path ExecutableFolder() const;

private:
    std::unique_ptr<QApplication> mApp;
};

// Runs the events waiting for the windows now (painting, layout), without waiting for more.
void ProcessEvents();

} // namespace platform
