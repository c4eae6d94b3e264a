#pragma once
// The application settings: every attribute of the application document, in the order they are made, with
// its default, its flags and its description. The persistent ones (CAttribute::kPersistant) live in the
// settings store under "MixWeaver", section "Application"; the others are run-time state that the
// application document mirrors from notifications, and that the main window and the progress view show.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

struct ApplicationSetting {
    std::string Name;
    vb::Variant Default;
    std::int32_t Flags = 0;
    std::string Description;
};

// All 85 settings in the order of creation.
const std::vector<ApplicationSetting>& ApplicationSettings();

// The RS-232 passwords of the four ports and of the numbered extra port: kept in the store only in
// protected form.
const std::vector<std::string>& ApplicationPasswordSettings();
