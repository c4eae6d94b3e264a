#pragma once
// Values of notifications and settings read where a value of the wrong kind counts as "not set": the
// documents react to whatever the tree sends them and must not fail on it.

#include <string>

#include "platform/runtime/Variant.h"

// False for Empty, Null and anything that is no Boolean.
bool AsBool(const vb::Variant& value);
// The empty text for Empty, Null and anything that has no text.
std::string AsText(const vb::Variant& value);
