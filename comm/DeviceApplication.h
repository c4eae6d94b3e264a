#pragma once
// What the device base uses of the application document, in one place: the control host that keeps the
// handshake timers, the autoscan's cancel flag, the line counter of the file readers, the main window that
// owns the progress windows, and the help. Without an application document each answers as "none".

#include <memory>
#include <string>

class QWidget;

namespace platform {
class Timer;
}

namespace deviceapp {

bool Exists();
// A timer hosted under the name; nullptr without an application.
std::shared_ptr<platform::Timer> AddTimer(const std::string& name);
void RemoveControl(const std::string& name);
bool AutoscanCancel();
void IncrementLineCount();
QWidget* MainFrame();
void ShowMainHelp();

} // namespace deviceapp
