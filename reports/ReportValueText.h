#pragma once
// The texts the report tables print for stored attribute values. None of them throws: a value that cannot be
// read as the text needs (a Boolean, a number) prints an empty cell, so one odd value never ends a report.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Variant.h"

namespace reports {

// The value read as a Boolean, an empty value (or empty text) reading as false; nothing when it is none.
std::optional<bool> StoredBoolean(const vb::Variant& stored);
// "On" or "Off" for the value read as a Boolean.
std::string OnOffText(const vb::Variant& stored);

struct ReportEnumEntry {
    double value;
    const char* text;
};

// The text listed for the value read as a number, compared with each listed value in turn; empty when none
// matches.
std::string EnumText(const vb::Variant& stored, const std::vector<ReportEnumEntry>& entries);

// The value read as a number (an empty value reads as 0); nothing when it is no number.
std::optional<double> StoredNumber(const vb::Variant& stored);
// The value read as a 16-bit whole number, as the device's settings are; nothing when it cannot be.
std::optional<std::int16_t> StoredInteger(const vb::Variant& stored);
// The value read as a Boolean for a cell's look: an empty value, and one that reads as no Boolean, is false.
bool StoredFlag(const vb::Variant& stored);

// The value as stored, as the report field prints it.
inline vb::Variant AsStoredValue(const vb::Variant& stored) { return stored; }

// Whether a polarity text ("0" and "1", one per pin in pin order) marks the 1-based pin reversed; a text
// too short for the pin marks it not reversed.
bool PolarityReversed(const std::string& polarity, int pin);

} // namespace reports
