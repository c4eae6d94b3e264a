#pragma once
// Whether two readings of a stored preset (setting key to value) are one preset: every setting both set has
// one value (SameValueText), and they share one at least. Each side may word or leave out what the other
// holds: a device lists a preset in its own form, a document keeps its own rendering.

#include <map>
#include <string>

#include "platform/runtime/Variant.h"

bool SameSharedSettings(const std::map<std::string, vb::Variant>& ours,
                        const std::map<std::string, vb::Variant>& theirs);
