#pragma once
// What the communication side uses of the application document, in one place: the control host that keeps
// the handshake, buffer and log timers, the Receive that takes the lines that came in, the autoscan's cancel
// flag, the line counter of the file readers, the main window that owns the progress windows, and the help.
// Each reaches the document through GetApplication and answers as "none" without one; tests put an
// application document of their own at the root of the tree instead, with its own control host.

#include <memory>
#include <string>

class IControlHost;
class IPhonebook;
class QWidget;

namespace platform {
class Timer;
}

namespace deviceapp {

bool Exists();
// The host of the run-time controls; nullptr without an application document or before it made one.
IControlHost* ControlContainer();
// The phone book the application keeps; nullptr without an application document.
IPhonebook* Phonebook();
// Hands a received line to the application document; False without one.
bool Receive(const std::string& sessionName, const std::string& transportName, const std::string& address,
             const std::string& message);
// A timer hosted under the name; nullptr without an application.
std::shared_ptr<platform::Timer> AddTimer(const std::string& name);
void RemoveControl(const std::string& name);
bool AutoscanCancel();
// The user's end of a transfer that the progress view shows, as its Cancel: every chain and the project stop,
// not only the device that asked. Nothing while no such transfer runs.
void CancelTransfer();
void IncrementLineCount();
QWidget* MainFrame();
void ShowMainHelp();

} // namespace deviceapp
