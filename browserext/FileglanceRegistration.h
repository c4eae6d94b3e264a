#pragma once
// What the library writes into the registry so the file browser finds its handlers for ".dqb" files,
// and what it takes back.

#include <string>

#include "platform/shell/ComTypes.h"

platform::HRESULT RegisterFileglance(const std::string& libraryPath);
platform::HRESULT UnregisterFileglance();
