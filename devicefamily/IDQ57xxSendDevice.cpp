// The device-wide keys: automixers, metering, references, signal generator, display, locks, logic pins,
// presets, macros, telephone, modem, serial port and fan. The whole key is cut into a name, a number and
// the rest; the name picks the branch.

#include "comm/IDevice.h"
#include "devicefamily/DQ57xxCommandTables.h"
#include "devicefamily/DQ57xxValues.h"
#include "devicefamily/IDQ57xx.h"

namespace {


// The presets up to this number are the device's own; their labels are not the program's to send.
constexpr std::int16_t kLastFixedPreset = 15;

} // namespace

bool IDQ57xx::SendDeviceAttribute(const std::string& key, const vb::Variant& value) {
    std::string name;
    std::int16_t number = 0;
    std::string rest;
    IDevice::SplitString(key, name, number, rest);
    const dq57xx::DeviceSetting* row = dq57xx::FindDeviceSetting(name);
    if (!row) return false;

    switch (row->Branch) {
    case dq57xx::DeviceBranch::Word: {
        const bool sent =
            SendToDevice(row->Word, dq57xx::Encode(value, row->Value, key), kKeepQueued, kWaitForAck);
        // The device stops reporting these attributes: they go back to their defaults, sent or not.
        switch (row->After) {
        case dq57xx::AfterSend::ResetLevels:
            ResetLevelsAttributes();
            break;
        case dq57xx::AfterSend::ResetGates:
            ResetGatesAttributes();
            break;
        case dq57xx::AfterSend::ResetCameraGates:
            ResetCameraGatesAttributes();
            break;
        case dq57xx::AfterSend::Nothing:
            break;
        }
        return sent;
    }
    case dq57xx::DeviceBranch::AutoMixer:
        return SendAutoMixerAttribute(key, number, rest, value);
    case dq57xx::DeviceBranch::Reference:
        return SendReferenceAttribute(key, number, rest, value);
    case dq57xx::DeviceBranch::ScreenSaver:
        return SendScreenSaverAttribute(key, number, rest, value);
    case dq57xx::DeviceBranch::FrontLock:
        return SendLockAttribute(key, row->Word, "FrontPassword", value);
    case dq57xx::DeviceBranch::FrontPassword:
        return SendPasswordAttribute(key, row->Word, "FrontLock", value);
    case dq57xx::DeviceBranch::NVLock:
        return SendLockAttribute(key, row->Word, "NVPassword", value);
    case dq57xx::DeviceBranch::NVPassword:
        return SendPasswordAttribute(key, row->Word, "NVLock", value);
    case dq57xx::DeviceBranch::LogicGroup:
        return SendLogicGroupAttribute(key, number, rest, value);
    case dq57xx::DeviceBranch::LogicInput:
    case dq57xx::DeviceBranch::LogicOutput:
        return SendLogicAttribute(key, name, number, rest, value);
    case dq57xx::DeviceBranch::Preset:
        return SendPresetAttribute(key, number, rest, value);
    case dq57xx::DeviceBranch::Macro:
        return SendMacroAttribute(key, number, rest, value);
    }
    return false;
}

bool IDQ57xx::SendAutoMixerAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                     const vb::Variant& value) {
    const dq57xx::NumberedSetting* row = dq57xx::FindAutoMixerSetting(rest);
    if (!row) return false;
    return SendToDevice(row->Word + std::to_string(number), dq57xx::Encode(value, row->Value, key), kKeepQueued,
                        kWaitForAck);
}

bool IDQ57xx::SendReferenceAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                     const vb::Variant& value) {
    // The gain travels inside the command text, so gains of different values never replace each other in
    // the queue.
    if (rest == "Gain")
        return SendToDevice("REFGAINR" + std::to_string(number) + dq57xx::TextOf(value, key), "", kKeepQueued,
                            kWaitForAck);
    if (rest == "Label")
        return SendToDevice("LABELR" + std::to_string(number) + ",", dq57xx::TextOf(value, key), kKeepQueued,
                            kWaitForAck);
    return false;
}

bool IDQ57xx::SendScreenSaverAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                       const vb::Variant& value) {
    // "Text0" / "Text1": the fifth character is the line of the page.
    const std::string line = rest.size() >= 5 ? rest.substr(4, 1) : std::string();
    return SendToDevice("SSTEXT" + std::to_string(number) + "," + line + ",", dq57xx::TextOf(value, key), kKeepQueued,
                        kWaitForAck);
}

// Unlocking carries the password that unlocks.
bool IDQ57xx::SendLockAttribute(const std::string& key, const std::string& word,
                                const std::string& passwordKey, const vb::Variant& value) {
    const bool locked = !value.IsNull() && dq57xx::BooleanOf(value, key);
    if (locked) return SendToDevice(word, "1", kKeepQueued, kWaitForAck);
    const std::string password = dq57xx::TextOf(StoredValue(passwordKey), passwordKey);
    return SendToDevice(word, "0," + password, kKeepQueued, kWaitForAck);
}

// The device takes a new password only while it is unlocked.
bool IDQ57xx::SendPasswordAttribute(const std::string& key, const std::string& word,
                                    const std::string& lockKey, const vb::Variant& value) {
    if (dq57xx::BooleanOf(StoredValue(lockKey), lockKey)) return false;
    return SendToDevice(word, dq57xx::TextOf(value, key), kKeepQueued, kWaitForAck);
}

bool IDQ57xx::SendLogicAttribute(const std::string& key, const std::string& name, std::int16_t number,
                                 const std::string& rest, const vb::Variant& value) {
    const dq57xx::NumberedSetting* row =
        name == "LogicInput" ? dq57xx::FindLogicInputSetting(rest) : dq57xx::FindLogicOutputSetting(rest);
    if (!row) return false;
    return SendToDevice(row->Word + std::to_string(number) + ",", dq57xx::TextOf(value, key), kKeepQueued,
                        kWaitForAck);
}

bool IDQ57xx::SendLogicGroupAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                      const vb::Variant& value) {
    if (rest.compare(0, 5, "Value") == 0) {
        std::string word;
        std::int16_t groupValue = 0;
        std::string remainder;
        IDevice::SplitString(rest, word, groupValue, remainder);
        if (remainder != "Command") return false;
        return SendToDevice("LIN" + std::to_string(number) + "," + std::to_string(groupValue) + ",",
                            dq57xx::TextOf(value, key), kKeepQueued, kWaitForAck);
    }
    const dq57xx::NumberedSetting* row = dq57xx::FindLogicGroupSetting(rest);
    if (!row) return false;
    return SendToDevice(row->Word + std::to_string(number) + ",", dq57xx::TextOf(value, key), kKeepQueued,
                        kWaitForAck);
}

// A preset's contents are written by the preset operations of the transfer, never from here.
bool IDQ57xx::SendPresetAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                  const vb::Variant& value) {
    if (rest != "Label" || number <= kLastFixedPreset) return false;
    return SendToDevice("LABELP" + std::to_string(number) + ",", dq57xx::TextOf(value, key), kKeepQueued,
                        kWaitForAck);
}

// The contents go out as a sequence: start the macro, one line each, write it. The lines share one command
// text, so they are all kept in the queue instead of replacing each other.
bool IDQ57xx::SendMacroAttribute(const std::string& key, std::int16_t number, const std::string& rest,
                                 const vb::Variant& value) {
    const std::string n = std::to_string(number);
    if (rest == "Label")
        return SendToDevice("LABELM" + n + ",", dq57xx::TextOf(value, key), kKeepQueued, kWaitForAck);
    if (rest != "Contents") return false;

    // Converted before anything goes, so a value that fails leaves no macro half written.
    const std::vector<std::string> lines = dq57xx::IsNoValue(value)
                                               ? std::vector<std::string>()
                                               : dq57xx::SplitLines(dq57xx::TextOf(value, key));
    constexpr bool kKeep = true;
    SendToDevice("MACROS" + n, "", kKeep, kWaitForAck);
    for (const auto& line : lines)
        SendToDevice("MACROA" + n + ",", line, kKeep, kWaitForAck);
    return SendToDevice("MACROW" + n, "", kKeep, kWaitForAck);
}
