/*
 * Turns a key index into a label and a list of command lines by looking it up in a fixed table. An
 * index beyond the table gives the same empty result as a blank row, not an error.
 */
#include "IRMacroDefaults.h"

namespace devsim {

namespace {

struct IRKeyRow {
    const char* Label;
    const char* Line;
};

// Keys 0 to 22 of the remote, in the order of their macros 180 to 202.
constexpr IRKeyRow kIRKeys[] = {
    {"Phone Off", "PHONE0"},    {"Phone On", "PHONE1"},   {"Mute On", "GMUTEO1"},  {"Volume Down", "GAINO1-10"},
    {"", ""},                   {"Volume Up", "GAINO10"}, {"Mute Off", "GMUTEO0"}, {"1", "DIAL1"},
    {"2 ABC", "DIAL2"},         {"3 DEF", "DIAL3"},       {"Flash", "FLASH"},      {"4 GHI", "DIAL4"},
    {"5 JKL", "DIAL5"},         {"6 MNO", "DIAL6"},       {"Redial", "PHONE1"},    {"7 PQRS", "DIAL7"},
    {"8 TUV", "DIAL8"},         {"9 WXYZ", "DIAL9"},      {"Remote Connect", "HOLD0"},
    {"*", "DIAL*"},             {"0", "DIAL0"},           {"#", "DIAL#"},          {"Remote Disconnect", "HOLD1"},
};

} // namespace

IRMacroDefault IRMacroDefaultOf(int key) {
    IRMacroDefault out;
    if (key < 0 || key >= static_cast<int>(std::size(kIRKeys))) return out;
    const IRKeyRow& row = kIRKeys[key];
    out.Label = row.Label;
    // A blank row adds no command rather than an empty one: key 4 returns no lines, key 5 returns
    // the single line "GAINO10".
    if (*row.Line) out.Lines.push_back(row.Line);
    return out;
}

} // namespace devsim
