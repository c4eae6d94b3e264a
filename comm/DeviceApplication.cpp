#include "comm/DeviceApplication.h"

#include <QWidget>

#include "app/CApplication.h"
#include "app/FDataComm.h"
#include "app/Global.h"
#include "app/MHTMLHelp.h"
#include "framework/IView.h"
#include "platform/system/Timer.h"

namespace deviceapp {

namespace {

FDataComm* Host() {
    auto app = GetApplication();
    return app ? app->ControlContainer().get() : nullptr;
}

} // namespace

bool Exists() { return GetApplication() != nullptr; }

std::shared_ptr<platform::Timer> AddTimer(const std::string& name) {
    FDataComm* host = Host();
    return host ? host->AddTimer(name) : nullptr;
}

void RemoveControl(const std::string& name) {
    FDataComm* host = Host();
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
    return app ? dynamic_cast<QWidget*>(app->MainFrame()) : nullptr;
}

void ShowMainHelp() { ShowHelp("finder"); }

} // namespace deviceapp
