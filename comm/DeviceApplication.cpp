#include "comm/DeviceApplication.h"

#include <QWidget>

#include "app/CApplication.h"
#include "app/FDataComm.h"
#include "app/Global.h"
#include "app/MHTMLHelp.h"
#include "comm/CommApplication.h"
#include "framework/IView.h"
#include "platform/system/Timer.h"

namespace deviceapp {

bool Exists() { return GetApplication() != nullptr; }

// The host is the one the rest of the communication code uses.
std::shared_ptr<platform::Timer> AddTimer(const std::string& name) {
    FDataComm* host = commapp::ControlContainer();
    return host ? host->AddTimer(name) : nullptr;
}

void RemoveControl(const std::string& name) {
    FDataComm* host = commapp::ControlContainer();
    if (host && host->Contains(name)) host->RemoveControl(name);
}

bool AutoscanCancel() {
    auto app = GetApplication();
    return app && app->AutoscanCancel();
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
