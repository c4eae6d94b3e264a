/*
 * Fetches the application document through GetApplication on each call and keeps no state of its
 * own. The timer and control calls go through ControlContainer, so they also do nothing when the
 * document has no host.
 */
#include "comm/DeviceApplication.h"

#include "comm/IPhonebook.h"
#include "framework/IApplication.h"
#include "framework/IControlHost.h"
#include "framework/IView.h"
#include "framework/MHTMLHelp.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Timer.h"

namespace deviceapp {

bool Exists() { return GetApplication() != nullptr; }

IControlHost* ControlContainer() {
    auto application = GetApplication();
    return application ? application->ControlContainer() : nullptr;
}

// Also null when the document does not implement IPhonebook. The pointer does not keep the
// document alive.
IPhonebook* Phonebook() { return dynamic_cast<IPhonebook*>(GetApplication().get()); }

bool Receive(const std::string& sessionName, const std::string& transportName, const std::string& address,
             const std::string& message) {
    auto application = GetApplication();
    return application ? application->Receive(sessionName, transportName, address, message) : false;
}

// The host is the one the rest of the communication code uses.
std::shared_ptr<platform::Timer> AddTimer(const std::string& name) {
    IControlHost* host = ControlContainer();
    return host ? host->AddTimer(name) : nullptr;
}

void RemoveControl(const std::string& name) {
    IControlHost* host = ControlContainer();
    // The test makes removing an absent name, or removing one twice, do nothing.
    if (host && host->Contains(name)) host->RemoveControl(name);
}

bool AutoscanCancel() {
    auto app = GetApplication();
    return app && app->AutoscanCancel();
}

void CancelTransfer() {
    auto app = GetApplication();
    if (!app) return;
    try {
        const vb::Variant active = app->GetValue("AutoscanActive");
        // Empty and Null both count as no transfer running and never reach CBool, so the cancel
        // flag is set only while an autoscan is active.
        if (active.IsEmpty() || active.IsNull() || !vb::CBool(active)) return;
        app->SetControlValue("AutoscanCancel", vb::Variant(true));
    } catch (const vb::VBError&) {
    }
}

void IncrementLineCount() {
    if (auto app = GetApplication()) app->IncrementLineCount();
}

QWidget* MainFrame() {
    auto app = GetApplication();
    return app ? app->DialogOwner() : nullptr;
}

void ShowMainHelp() { ShowHelp("finder"); }

} // namespace deviceapp
