#pragma once
// The application's settings read leniently, as the documents read their notifications.

#include <string>

#include "framework/LenientValues.h"

// The application document's value of that name as text; empty without an application.
std::string ApplicationText(const char* name);
