// Stages 14 to 18 of the settings table: logic inputs, logic outputs, logic groups, presets and macros. They
// are the same on every model.

#include "devicefamily/CDQ57xxSettingsTable.h"
#include "devicefamily/DQ57xxTableRow.h"
#include "framework/IAttributeStore.h"

namespace {

using namespace dqdefault;

// The reply parser has its own pin counts, 24 for "LI" and 20 for "LO", and rejects state text of
// another length, so these two constants must change together with them.
constexpr int kLogicInputs = 24;
constexpr int kLogicOutputs = 20;
constexpr int kLogicGroups = 4;
constexpr int kGroupValues = 32;
// Also the default of LastPresetExecuted, so changing the number of presets moves the value that
// stands for none.
constexpr int kPresets = 48;
constexpr int kUnsavedPresets = 16; // presets 0 to 15
// Macros run from 0 to 255; the parser's remote macros, 180 to 255, reach exactly to the last one.
constexpr int kMacros = 256;

// Behind "LogicInput<n>" and "Logic Input <n>".
constexpr DQ57xxTableRow kLogicInput[] = {
    {"Label", TextAndItem("Logic Input "), 0x10045, " Label"},
    {"Activated", Text(""), 0x10045, " Activated"},
    {"Deactivated", Text(""), 0x10045, " Deactivated"},
    {"Held", Text(""), 0x10045, " Held"},
    {"Polarity", Bool(false), 0, " Polarity"},
};

// Behind "LogicOutput<n>" and "Logic Output <n>".
constexpr DQ57xxTableRow kLogicOutput[] = {
    {"Label", TextAndItem("Logic Output "), 0x20045, " Label"},
    {"Activated", Text(""), 0x20045, " Activated"},
    {"Deactivated", Text(""), 0x20045, " Deactivated"},
    {"Polarity", Bool(false), 0, " Polarity"},
};

// Behind "LogicGroup<g>" and "Logic Group <g>".
constexpr DQ57xxTableRow kLogicGroup[] = {
    {"Label", TextAndItem("Logic Group "), 0x10045, " Label"},
    {"Select", Text("000000000000000000000000"), 0x10045, " Select"},
};

// Behind "Preset<n>" and "Preset <n>": the first presets are neither saved nor compared, the others are.
constexpr DQ57xxTableRow kUnsavedPreset[] = {
    {"Label", TextAndItem("Preset "), 0x41, " Label"},
    {"Contents", Text(""), 0x2000041, nullptr},
};
// Must keep as many rows as the unsaved table, because AddPresets chooses between the two in one
// expression.
constexpr DQ57xxTableRow kSavedPreset[] = {
    {"Label", TextAndItem("Preset "), 0x40045, " Label"},
    {"Contents", Text(""), 0x4040045, " Contents"},
};
constexpr DQ57xxTableRow kPresetShared[] = {
    {"PresetPowerUp", Int(0), 0x40045, "Power Up Preset"},
    // One past the last preset: none executed yet.
    {"LastPresetExecuted", Int(kPresets), 0x2040045, nullptr},
};

// Behind "Macro<n>" and "Macro <n>".
constexpr DQ57xxTableRow kMacro[] = {
    {"Label", TextAndItem("Macro "), 0x80045, " Label"},
    {"Contents", Text(""), 0x80045, " Contents"},
};

// The count must not be negative: the cast would turn it into a huge length.
std::string Zeros(int n) {
    return std::string(static_cast<std::size_t>(n), '0');
}

} // namespace

void CDQ57xxSettingsTable::AddLogicInputs() {
    Add("LogicInputEnable", vb::Variant(false), 0x10001, "Logic Input Enabled");
    // The pin states are held twice, as one string and as a flag per pin, and the parser updates
    // both from one reply. Pin 3 is the third character of the string and "LogicInputState3".
    Add("LogicInputState", vb::Variant(Zeros(kLogicInputs)), 0x2010000, "");
    for (int n = 1; n <= kLogicInputs; ++n)
        Add("LogicInputState" + std::to_string(n), vb::Variant(false), 0x2010040, "");
    Add("LogicInputPolarity", vb::Variant(Zeros(kLogicInputs)), 0x10045, "Logic Input Polarity");
    // A second loop over the same pins, since all single states and the polarity string come
    // before the first pin's own rows; merging the loops would change the store's order.
    for (int n = 1; n <= kLogicInputs; ++n) {
        const std::string item = std::to_string(n);
        AddRows(kLogicInput, "LogicInput" + item, "Logic Input " + item, item);
    }
}

void CDQ57xxSettingsTable::AddLogicOutputs() {
    Add("LogicOutputEnable", vb::Variant(false), 0x20001, "Logic Output Enabled");
    Add("LogicOutputState", vb::Variant(Zeros(kLogicOutputs)), 0x2020000, "");
    for (int n = 1; n <= kLogicOutputs; ++n)
        Add("LogicOutputState" + std::to_string(n), vb::Variant(false), 0x2020040, "");
    Add("LogicOutputPolarity", vb::Variant(Zeros(kLogicOutputs)), 0x20045, "Logic Output Polarity");
    for (int n = 1; n <= kLogicOutputs; ++n) {
        const std::string item = std::to_string(n);
        AddRows(kLogicOutput, "LogicOutput" + item, "Logic Output " + item, item);
    }
}

void CDQ57xxSettingsTable::AddLogicGroups() {
    // Groups and their values count from 0, unlike the pins: the last key is
    // "LogicGroup3Value31Command", and the 4 groups hold 128 commands.
    for (int g = 0; g < kLogicGroups; ++g) {
        const std::string item = std::to_string(g);
        AddRows(kLogicGroup, "LogicGroup" + item, "Logic Group " + item, item);
        for (int v = 0; v < kGroupValues; ++v)
            Add("LogicGroup" + item + "Value" + std::to_string(v) + "Command", vb::Variant(std::string()),
                0x10045, "");
    }
}

void CDQ57xxSettingsTable::AddPresets() {
    for (int n = 0; n < kPresets; ++n) {
        const std::string item = std::to_string(n);
        // Deduced from an array, std::span has the row count in its type. The two branches share a
        // type only because both tables have two rows; a third row in one would stop this from
        // compiling. Preset 15 takes the first table, 16 the second.
        AddRows(n < kUnsavedPresets ? std::span(kUnsavedPreset) : std::span(kSavedPreset), "Preset" + item,
                "Preset " + item, item);
    }
    AddRows(kPresetShared, "", "", "");
}

void CDQ57xxSettingsTable::AddMacros() {
    for (int n = 0; n < kMacros; ++n) {
        const std::string item = std::to_string(n);
        // The parser resets and requests macros by the key "Macro<n>Contents", with n written
        // without leading zeros as here.
        AddRows(kMacro, "Macro" + item, "Macro " + item, item);
    }
}
