#pragma once
// The word tables of the command builder: for each family of attribute keys, the setting names it knows,
// the command word of each, how its value is written, and for the channel settings the all-channel
// selection with the channels it passes over. Names compare exactly and case-sensitively; a name that no
// table holds has no command.

#include <string>

#include "devicefamily/DQ57xxSignalSelection.h"
#include "devicefamily/DQ57xxValues.h"

namespace dq57xx {

// --- "Input" + title + setting and "Output" + title + setting ---

enum class ChannelForm {
    Plain,  // word + title
    Label,  // word + title + ","
    Filter, // a filter band: "Filter" + band + field
};

struct ChannelSetting {
    const char* Setting;
    const char* Word;
    ChannelForm Form;
    Encoding Single;     // the parameter of one channel
    SignalSelection All; // the channels of the "*" form; None: "*" is sent as a title like any other
    Encoding List;       // one character per channel of the "*" form
    unsigned PassOver;   // PassOver bits of the "*" form
};

const ChannelSetting* FindInputSetting(const std::string& setting);
const ChannelSetting* FindOutputSetting(const std::string& setting);

// --- Filter band fields: the family's filter word ("PEQI", "PEQO") + the field's letter ---

struct FilterField {
    const char* Field;
    char Letter;
    Encoding Single;
    bool WholeBand; // "All": the six values of the band in one command
};

const FilterField* FindFilterField(const std::string& field);

// --- Matrix crosspoints ---

struct MatrixProperty {
    const char* Property;
    const char* Word;
    Encoding Single;
    Encoding List;
};

const MatrixProperty* FindMatrixProperty(const std::string& property);

// --- Device-wide keys: the name that IDevice.SplitString cuts from the whole key ---

enum class DeviceBranch {
    Word, // one command: the word and the value
    AutoMixer,
    Reference,
    ScreenSaver,
    FrontLock,
    FrontPassword,
    NVLock,
    NVPassword,
    LogicGroup,
    LogicInput,
    LogicOutput,
    Preset,
    Macro,
};

// What follows the command of a switch whose attributes the device stops reporting.
enum class AfterSend { Nothing, ResetLevels, ResetGates, ResetCameraGates };

struct DeviceSetting {
    const char* Name;
    DeviceBranch Branch;
    const char* Word; // for DeviceBranch::Word
    Encoding Value;
    AfterSend After;
};

const DeviceSetting* FindDeviceSetting(const std::string& name);

// --- The rests of numbered device-wide keys: word + number (+ "," where the table's word says so) ---

struct NumberedSetting {
    const char* Rest;
    const char* Word;
    Encoding Value;
};

// "AutoMixer" + n + rest: word + n.
const NumberedSetting* FindAutoMixerSetting(const std::string& rest);
// "LogicInput" / "LogicOutput" + p + rest and "LogicGroup" + g + rest: word + number + ",".
const NumberedSetting* FindLogicInputSetting(const std::string& rest);
const NumberedSetting* FindLogicOutputSetting(const std::string& rest);
const NumberedSetting* FindLogicGroupSetting(const std::string& rest);

} // namespace dq57xx
