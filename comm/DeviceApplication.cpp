#include "comm/DeviceApplication.h"

#include "app/MHTMLHelp.h"
#include "platform/system/Timer.h"

namespace deviceapp {

bool Exists() { return false; }

std::shared_ptr<platform::Timer> AddTimer(const std::string&) { return nullptr; }

void RemoveControl(const std::string&) {}

bool AutoscanCancel() { return false; }

void IncrementLineCount() {}

QWidget* MainFrame() { return nullptr; }

void ShowMainHelp() { ShowHelp("finder"); }

} // namespace deviceapp
