#include "models/CDQ3612.h"

#include <array>
#include <cstring>
#include <map>

#include "comm/DeviceApplication.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/SameSharedSettings.h"
#include "models/COlderModelDocumentImpl.h"
#include "platform/system/Prompts.h"

template class COlderModelDocument<DQ3612Traits>;

namespace {

// How a DQ3612 word carries its attribute. Sent: a flag as "1"/"0", every other value as its text. Read: a
// flag or number from the reply's number (or, on the input words, from the fixed places after the channel),
// a letter from the place after the channel, the remote meter's own forms, the version from the sixth place.
enum class Dq3612Form { Flag, Number, Letter, RemoteMeter, Setup, Version };

struct Dq3612Word {
    const char* Key;  // the key, or for an input word the suffix after "Input" n
    const char* Word;
    bool Input;  // the channel digit (1 to 8, "*" for all) follows the word
    Dq3612Form Form;
};

// One row per word; all four routines of the codec read it.
constexpr std::array<Dq3612Word, 20> kDq3612Words = {{
    {"Version", "SWVER", false, Dq3612Form::Version},
    {"Setup", "SETUP", false, Dq3612Form::Setup},
    {"OperatingMode", "SR", false, Dq3612Form::Number},
    {"InputSignalMeter", "SELECTI", false, Dq3612Form::Number},
    {"RemoteSignalMeter", "SELECTR", false, Dq3612Form::RemoteMeter},
    {"ZoneAVol", "GAINZA", false, Dq3612Form::Number},
    {"ZoneBVol", "GAINZB", false, Dq3612Form::Number},
    {"RefernceAVol", "GAINRA", false, Dq3612Form::Number},
    {"RefernceBVol", "GAINRB", false, Dq3612Form::Number},
    {"PlaybackVol", "GAINP", false, Dq3612Form::Number},
    {"CodecVol", "GAINC", false, Dq3612Form::Number},
    {"FrontLock", "LOCKFP", false, Dq3612Form::Flag},
    {"Gain", "GAINI", true, Dq3612Form::Number},
    {"Noise", "NC", true, Dq3612Form::Flag},
    {"NoiseCancelLevel", "NCL", true, Dq3612Form::Number},
    {"Mute", "MUTEI", true, Dq3612Form::Flag},
    {"AEC", "AEC", true, Dq3612Form::Flag},
    {"RefAssign", "REFASGN", true, Dq3612Form::Letter},
    {"ACKMode", "ACKMOD", false, Dq3612Form::Flag},
    {"ErrorReporting", "ERROR", false, Dq3612Form::Flag},
}};

const Dq3612Word* Dq3612ByWord(const std::string& word) {
    for (const auto& row : kDq3612Words)
        if (word == row.Word) return &row;
    return nullptr;
}

// The row of an attribute key, with the input number of an input key.
const Dq3612Word* Dq3612ByKey(const std::string& key, int& input) {
    std::string word;
    std::int16_t number = 0;
    std::string rest;
    IDevice::SplitString(key, word, number, rest);
    input = 0;
    if (word == "Input") {
        if (number < 1 || number > 8) return nullptr;
        input = number;
        for (const auto& row : kDq3612Words)
            if (row.Input && rest == row.Key) return &row;
        return nullptr;
    }
    for (const auto& row : kDq3612Words)
        if (!row.Input && key == row.Key) return &row;
    return nullptr;
}

// Words whose lines in a settings text are no settings: a replay skips them, a preset text leaves them out.
bool Dq3612SettingLine(const std::string& line) {
    std::string word;
    std::int16_t number = 0;
    std::string rest;
    IDevice::SplitString(line, word, number, rest);
    if (word == "SELECTRA" || word == "SELECTRB") return true;
    const Dq3612Word* row = Dq3612ByWord(word);
    return row && row->Form != Dq3612Form::Version;
}

bool Dq3612Flag(const vb::Variant& value) { return !value.IsNull() && !value.IsEmpty() && vb::CBool(value); }

// A decimal whole number with an optional sign and nothing else.
bool Dq3612Decimal(const std::string& text, std::int16_t& value) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    if (at == text.size() || text.size() - at > 5) return false;
    int n = 0;
    for (; at < text.size(); ++at) {
        if (!vb::IsAsciiDigit(text[at])) return false;
        n = n * 10 + (text[at] - '0');
    }
    if (negative) n = -n;
    if (n < INT16_MIN || n > INT16_MAX) return false;
    value = static_cast<std::int16_t>(n);
    return true;
}

struct Dq3612Row {
    const char* Key;
    vb::Variant Default;
    std::int32_t Flags;
};

} // namespace

void CDQ3612::CreateAttributes() {
    if (!Store()) return;
    AddFrameAttributes();
    const auto integer = [](int v) { return vb::Variant(vb::Integer(static_cast<std::int16_t>(v))); };
    const Dq3612Row head[] = {
        {"Setup", integer(0), 0x400009},          {"OperatingMode", integer(16), 0x105},
        {"InputSignalMeter", vb::Variant("1"), 0x105}, {"RemoteSignalMeter", vb::Variant("A"), 0x105},
        {"ZoneAVol", integer(0), 0x105},          {"ZoneBVol", integer(0), 0x105},
        {"RefernceAVol", integer(0), 0x105},      {"RefernceBVol", integer(0), 0x105},
        {"PlaybackVol", integer(0), 0x105},       {"CodecVol", integer(0), 0x105},
        {"FrontLock", vb::Variant(false), 0x105},
    };
    for (const auto& row : head) Add(row.Key, row.Default, row.Flags, "");
    for (int n = 1; n <= 8; ++n) {
        const std::string input = "Input" + std::to_string(n);
        Add(input + "Gain", integer(0), 0x105, "");
        Add(input + "Noise", vb::Variant(false), 0x105, "");
        Add(input + "NoiseCancelLevel", integer(10), 0x105, "");
        Add(input + "Mute", vb::Variant(false), 0x105, "");
        Add(input + "AEC", vb::Variant(false), 0x105, "");
        Add(input + "RefInputGain", integer(0), 0x105, "");
        Add(input + "RefAssign", vb::Variant("A"), 0x105, "");
    }
    const Dq3612Row tail[] = {
        {"CurrentSetupPage", integer(0), 0x400000}, {"PinkNoiseSource", integer(0), 0x400000},
        {"WhiteNoiseSource", integer(0), 0x400000}, {"RefInputGain", integer(0), 0x105},
        {"ACKMode", vb::Variant(true), 0x1},        {"ErrorReporting", vb::Variant(true), 0x1},
    };
    for (const auto& row : tail) Add(row.Key, row.Default, row.Flags, "");
    for (int p = 0; p < kPresets; ++p) {
        Add(PresetKey(p), vb::Variant(std::string()), 0x40005, "");
        if (auto attribute = Store()->GetAttribute(PresetKey(p)))
            attribute->SetSameContentRule(
                [this](const vb::Variant& value, const vb::Variant& compareValue) { return SamePreset(value, compareValue); });
    }
}

// --- Operations ---

void CDQ3612::SaveToNV(std::int16_t preset) {
    if (Online()) {
        SendToDevice("SAVENV" + std::to_string(preset), "", false, true);
        return;
    }
    SetDeviceValue(PresetKey(preset), vb::Variant(SaveSettingsToString()));
}

void CDQ3612::RestoreFromNV(std::int16_t preset) {
    if (Online()) {
        SendToDevice("RESTNV" + std::to_string(preset), "", false, true);
        return;
    }
    const vb::Variant text = GetValue(PresetKey(preset));
    if (text.IsEmpty() || text.IsNull()) return;
    const std::string settings = vb::CStr(text);
    if (!settings.empty()) RestoreSettingsFromString(settings);
}

void CDQ3612::ResetFactoryDefaults() { SendToDevice("RESETF", "", false, true); }

void CDQ3612::Setup(std::int16_t step) { SendToDevice("SETUP", std::to_string(step), false, true); }

void CDQ3612::QueryAllAttributes() {
    if (!Store()) return;
    for (const auto& attribute : Store()->Attributes()) QueryAttribute(attribute->Name(), false);
}

// --- Codec ---

bool CDQ3612::SendAttribute(const std::string& name, const vb::Variant& value, bool keep) {
    if (BlockDeviceUpdate()) return true;
    // While the output goes into the settings text nothing leaves the program: the command is built offline
    // too, so an offline save keeps the settings.
    if (!Online() && !Diverted()) return true;
    if (name == "Name" || name == "Address" || name == "Online") return false;
    int input = 0;
    const Dq3612Word* row = Dq3612ByKey(name, input);
    if (!row || row->Form == Dq3612Form::Version) return false;
    const vb::Variant current = value.IsNull() || value.IsEmpty() ? GetValue(name) : value;
    const std::string parameter = row->Form == Dq3612Form::Flag ? (Dq3612Flag(current) ? "1" : "0") : vb::CStr(current);
    SendToDevice(std::string(row->Word) + (row->Input ? std::to_string(input) : std::string()), parameter, keep, true);
    return true;
}

bool CDQ3612::QueryAttribute(const std::string& name, bool keep) {
    if (BlockDeviceUpdate() || !Online()) return true;
    if (name == "Name" || name == "Address" || name == "Online") return false;
    int input = 0;
    const Dq3612Word* row = Dq3612ByKey(name, input);
    if (!row) return false;
    SendToDevice(std::string(row->Word) + (row->Input ? std::to_string(input) : std::string()), "?", keep, true);
    return true;
}

void CDQ3612::HandleMessage(const std::string&, const std::string& reply) {
    if (mCaptureReplies) {
        CaptureReply(reply);
        return;
    }
    ApplyReply(reply);
}

void CDQ3612::CaptureReply(const std::string& reply) {
    if (Dq3612SettingLine(reply)) mCapturedReplies += reply + "\r";
}

void CDQ3612::ApplyReply(const std::string& reply) {
    std::string word;
    std::int16_t number = 0;
    std::string rest;
    SplitString(reply, word, number, rest);
    const vb::Variant none{vb::ObjectRef()};
    if (word == "SAVENV") {
        NotifyViews("SAVENV", vb::Integer(number));
        return;
    }
    if (word == "RESTNV") {
        NotifyViews("RESTNV", vb::Integer(number));
        QueryAllAttributes();
        return;
    }
    if (word == "RESETF") {
        NotifyViews("RESETF", none);
        QueryAllAttributes();
        return;
    }
    if (word == "ERROR#") {
        NotifyViews("ERROR#", vb::Variant(vb::CStr(vb::Integer(number))));
        return;
    }
    if (ReadSettingReply(reply, [this](const std::string& key, const vb::Variant& value) { SetDeviceValue(key, value); }) ==
        Dq3612Reading::SetupStep)
        NotifyViews("Setup", vb::Integer(number));
}

CDQ3612::Dq3612Reading CDQ3612::ReadSettingReply(const std::string& reply, const SettingSink& store) {
    std::string word;
    std::int16_t number = 0;
    std::string rest;
    SplitString(reply, word, number, rest);
    if (word == "SELECTRA" || word == "SELECTRB") {
        store("RemoteSignalMeter", vb::Variant(word.substr(7)));
        return Dq3612Reading::Setting;
    }
    const Dq3612Word* row = Dq3612ByWord(word);
    if (!row) return Dq3612Reading::Nothing;
    if (row->Input) {
        // Fixed places: the channel right after the word, the value after it. A channel or value that is no
        // digit changes nothing; a channel outside 1 to 8 names no attribute.
        const std::size_t length = std::strlen(row->Word);
        if (reply.size() < length + 2) return Dq3612Reading::Nothing;
        const char channel = reply[length];
        const std::string value = reply.substr(length + 1);
        vb::Variant parsed;
        if (row->Form == Dq3612Form::Flag) {
            if (!vb::IsAsciiDigit(value[0])) return Dq3612Reading::Nothing;
            parsed = vb::Variant(value[0] != '0');
        } else if (row->Form == Dq3612Form::Number) {
            std::int16_t n = 0;
            if (!Dq3612Decimal(value, n)) return Dq3612Reading::Nothing;
            parsed = vb::Integer(n);
        } else {
            parsed = vb::Variant(value.substr(0, 1));
        }
        if (channel == '*') {
            for (int n = 1; n <= 8; ++n) store("Input" + std::to_string(n) + row->Key, parsed);
        } else if (channel >= '1' && channel <= '8') {
            store("Input" + std::string(1, channel) + row->Key, parsed);
        }
        return Dq3612Reading::Setting;
    }
    switch (row->Form) {
    case Dq3612Form::Flag: store(row->Key, vb::Variant(number != 0)); break;
    case Dq3612Form::Number: store(row->Key, vb::Integer(number)); break;
    case Dq3612Form::RemoteMeter:
        if (reply.size() >= 8 && reply[7] == '*')
            store(row->Key, vb::Variant("*"));
        else
            store(row->Key, vb::Integer(number));
        break;
    case Dq3612Form::Setup: store(row->Key, vb::Integer(number)); return Dq3612Reading::SetupStep;
    case Dq3612Form::Version: store(row->Key, vb::Variant(vb::Mid(reply, 6))); break;
    case Dq3612Form::Letter: break;
    }
    return Dq3612Reading::Setting;
}

// A stored preset's text is the device's answers when the download read it, and the document's own
// commands when it was stored offline: two texts hold the same preset when every setting both set has one
// value.
bool CDQ3612::SamePreset(const vb::Variant& value, const vb::Variant& compareValue) {
    if (!value.IsString() || !compareValue.IsString() || value.GetString().empty() ||
        compareValue.GetString().empty())
        return false;
    auto settingsOf = [this](const std::string& text) {
        std::map<std::string, vb::Variant> settings;
        for (const std::string& line : vb::Split(text, "\r"))
            if (Dq3612SettingLine(line))
                ReadSettingReply(line, [&](const std::string& key, const vb::Variant& v) { settings[key] = v; });
        return settings;
    };
    return SameSharedSettings(settingsOf(value.GetString()), settingsOf(compareValue.GetString()));
}

void CDQ3612::HandleError(const std::string&, const std::string& failedCommand, const std::string&) {
    std::string word;
    std::int16_t number = 0;
    std::string rest;
    SplitString(failedCommand, word, number, rest);
    if (word == "SELECTRA" || word == "SELECTRB") word = "SELECTR";
    const Dq3612Word* row = Dq3612ByWord(word);
    if (!row) return;
    if (row->Input) {
        const std::size_t length = std::strlen(row->Word);
        if (failedCommand.size() <= length) return;
        const char channel = failedCommand[length];
        // A refused command for all eight inputs changed all eight.
        if (channel == '*') {
            for (int n = 1; n <= 8; ++n) RevertValue("Input" + std::to_string(n) + row->Key);
        } else if (channel >= '1' && channel <= '8') {
            RevertValue("Input" + std::string(1, channel) + row->Key);
        }
        return;
    }
    RevertValue(row->Key);
    if (row->Form == Dq3612Form::Setup) NotifyViews("Setup", vb::Variant(vb::ObjectRef()));
}

bool CDQ3612::RestoreSettingsFromString(const std::string& settings) {
    if (settings.empty()) return true;
    for (const std::string& line : vb::Split(settings, "\r"))
        if (Dq3612SettingLine(line)) ApplyReply(line);
    return true;
}

// --- Transfer ---

bool CDQ3612::Receive(const std::string& address, const std::string& reply, const std::string& extra) {
    if (address != IDevice::Address()) return false;
    const auto keepAlive = shared_from_this();
    // A reply belongs to the pass that asked for it: a preset pass's answer goes into the preset's text before
    // the step it completes runs, so the last answer of a pass is in the text and not in the document, and the
    // answer to the transfer's own recall changes nothing but the views.
    const bool captured = mCaptureReplies;
    if (captured) CaptureReply(reply);
    bool recallAnswer = false;
    if (mRecallPending && vb::Left(reply, 6) == "RESTNV") {
        mRecallPending = false;
        recallAnswer = true;
    }
    const bool uploading = CommandSequenceRunning() && CommandSequenceName() == "UploadAttributes";
    IDevice::Receive(address, reply, extra);
    if (captured) {
        // A refusal is no setting of the preset, but the views hear of it as of any other.
        if (vb::Left(reply, 6) == "ERROR#") ApplyReply(reply);
        return true;
    }
    // An upload that ended with this reply has given the document its own values back; the reply echoes a
    // preset's value written before the end and must not replace them.
    if (uploading && !CommandSequenceRunning()) return true;
    if (recallAnswer) {
        std::string word;
        std::int16_t number = 0;
        std::string rest;
        SplitString(reply, word, number, rest);
        NotifyViews("RESTNV", vb::Integer(number));
        return true;
    }
    ApplyReply(reply);
    return true;
}

std::int32_t CDQ3612::Count() { return Store() ? Store()->Count() : 0; }

std::string CDQ3612::StatusText(const char* verb) {
    const DocumentRef chain = Parent();
    return std::string(verb) + " DQ3612 at " + IDevice::Address() + " on " + (chain ? chain->InstanceName() : std::string());
}

void CDQ3612::EndCapture() {
    mCaptureReplies = false;
    mRecallPending = false;
}

void CDQ3612::EndUpload() {
    EndCapture();
    RestoreSettingsFromString(mSavedSettings);
}

bool CDQ3612::TransferGoesOn(bool endRequest) {
    if (!Online()) return false;
    if (endRequest) {
        SendNotify(Self(), "AutoscanEnding", vb::Variant(true));
        return false;
    }
    if (deviceapp::AutoscanCancel()) {
        SetControlValue("Online", vb::Variant(false));
        SendNotify(Self(), "AutoscanEnding", vb::Variant(true));
        return false;
    }
    return true;
}

bool CDQ3612::WalkQueries(std::int32_t& step, std::int32_t base) {
    const auto attributes = Store()->Attributes();
    while (step <= static_cast<std::int32_t>(attributes.size())) {
        if (QueryAttribute(attributes[static_cast<std::size_t>(step - 1)]->Name(), false)) {
            SendNotify(Self(), "AutoscanDevicePosition", vb::Long(base + step));
            return true;
        }
        ++step;
    }
    return false;
}

bool CDQ3612::WalkCommands(std::int32_t& step, std::int32_t base, bool compareValues) {
    const auto attributes = Store()->Attributes();
    while (step <= static_cast<std::int32_t>(attributes.size())) {
        const auto& attribute = attributes[static_cast<std::size_t>(step - 1)];
        // In a compare the values read first are compare values: those go back, so the device ends as it
        // began; an attribute the device did not report is left as the device holds it.
        vb::Variant value;
        bool skip = false;
        if (compareValues) {
            value = attribute->CompareValue();
            skip = value.IsEmpty() || value.IsNull();
        }
        if (!skip && SendAttribute(attribute->Name(), value, false)) {
            SendNotify(Self(), "AutoscanDevicePosition", vb::Long(base + step));
            return true;
        }
        ++step;
    }
    return false;
}

bool CDQ3612::SwitchPhase(const std::string& phase, std::int32_t& step, bool download, bool endRequest,
                          bool acknowledged) {
    SetCommandSequencePhase(phase);
    step = 1;
    const std::string address = IDevice::Address();
    return download ? DownloadAttributes(address, "", "", "DownloadAttributes", step, endRequest, acknowledged)
                    : UploadAttributes(address, "", "", "UploadAttributes", step, endRequest, acknowledged);
}

bool CDQ3612::DownloadAttributes(const std::string&, const std::string&, const std::string&, const std::string&,
                                 std::int32_t& step, bool endRequest, bool acknowledged) {
    if (mAskingPresets) {
        // The question is up and nothing is pending: this reply is no step of the transfer.
        --step;
        return true;
    }
    const std::int32_t count = Count();
    // A transfer ended before it began (the user's Abort, a cancel) asks nothing.
    if (CommandSequencePhase() == "Running" && !TransferGoesOn(endRequest)) {
        EndCapture();
        return false;
    }
    if (CommandSequencePhase() == "Running") {
        {
            mAskingPresets = true;
            struct AskingEnds {
                bool& Flag;
                ~AskingEnds() { Flag = false; }
            } asking{mAskingPresets};
            const std::string title = "Downloading " + InstanceName() + " at " + IDevice::Address();
            mDownloadPresets =
                platform::MsgBox("Download DQ3612 presets?", platform::vbYesNo, title) == platform::vbYes;
        }
        // A compare that does not read the presets leaves their compare values alone: a preset not read is
        // no preset found different.
        const bool comparing = Store() && Store()->CompareFlag();
        if (mDownloadPresets || !comparing)
            for (int p = 0; p < kPresets; ++p) SetDeviceValue(PresetKey(p), vb::Variant(std::string()));
        SetCommandSequencePhase("ReadSettings-1");
        SendNotify(Self(), "AutoscanDeviceCount", vb::Long(mDownloadPresets ? count * 6 : count));
    }
    if (!TransferGoesOn(endRequest)) {
        EndCapture();
        return false;
    }
    std::string word;
    std::int16_t p = 0;
    std::string rest;
    SplitString(CommandSequencePhase(), word, p, rest);

    if (word == "ReadSettings") {
        if (step == 1) {
            SendNotify(Self(), "AutoscanStatus", vb::Variant(StatusText("Downloading")));
            mCaptureReplies = p >= 0;
            mCapturedReplies.clear();
        }
        if (!acknowledged) {
            --step;
            return true;
        }
        if (WalkQueries(step, (p + 1) * count)) return true;
        if (p >= 0) SetDeviceValue(PresetKey(p), vb::Variant(mCapturedReplies));
        mCaptureReplies = false;
        mCapturedReplies.clear();
        if (mDownloadPresets) {
            return SwitchPhase(p < 3 ? "RestorePreset" + std::to_string(p + 1) : std::string("WriteSettings4"), step,
                               true, endRequest, acknowledged);
        }
        SendNotify(Self(), "AutoscanDevicePosition", vb::Long(count));
        return false;
    }
    if (word == "RestorePreset") {
        if (step == 1) {
            mCaptureReplies = false;
            mRecallPending = true;
            SendToDevice("RESTNV", std::to_string(p), false, true);
            return true;
        }
        mRecallPending = false;
        return SwitchPhase("ReadSettings" + std::to_string(p), step, true, endRequest, acknowledged);
    }
    if (word == "WriteSettings") {
        if (!acknowledged) {
            --step;
            return true;
        }
        if (step == 1) mCaptureReplies = false;
        const bool compare = Store() && Store()->CompareFlag();
        if (WalkCommands(step, (p + 1) * count, compare)) return true;
        SendNotify(Self(), "AutoscanDevicePosition", vb::Long(count * 6));
        EndCapture();
        return false;
    }
    EndCapture();
    return false;
}

bool CDQ3612::UploadAttributes(const std::string&, const std::string&, const std::string&, const std::string&,
                               std::int32_t& step, bool endRequest, bool acknowledged) {
    const std::int32_t count = Count();
    if (CommandSequencePhase() == "Running") {
        mSavedSettings = SaveSettingsToString();
        SetCommandSequencePhase("WritePreset0");
        step = 1;
        SendNotify(Self(), "AutoscanDeviceCount", vb::Long(count * 6));
    }
    if (!TransferGoesOn(endRequest)) {
        EndUpload();
        return false;
    }
    std::string word;
    std::int16_t p = 0;
    std::string rest;
    SplitString(CommandSequencePhase(), word, p, rest);

    const std::string afterPreset = p + 1 < kPresets ? "WritePreset" + std::to_string(p + 1) : std::string("WriteSettings4");
    if (word == "WritePreset") {
        if (!acknowledged) {
            --step;
            return true;
        }
        if (step == 1) {
            SendNotify(Self(), "AutoscanStatus", vb::Variant(StatusText("Uploading")));
            // A preset the document holds no text of (a download without the presets) is the device's own:
            // writing the settings there would overwrite it with whatever the document holds live.
            const vb::Variant text = GetValue(PresetKey(p));
            if (text.IsEmpty() || text.IsNull() || vb::CStr(text).empty())
                return SwitchPhase(afterPreset, step, false, endRequest, acknowledged);
            RestoreSettingsFromString(vb::CStr(text));
        }
        if (WalkCommands(step, p * count, false)) return true;
        return SwitchPhase("SavePreset" + std::to_string(p), step, false, endRequest, acknowledged);
    }
    if (word == "SavePreset") {
        if (step == 1) {
            SendToDevice("SAVENV", std::to_string(p), false, true);
            return true;
        }
        return SwitchPhase(afterPreset, step, false, endRequest, acknowledged);
    }
    if (word == "WriteSettings") {
        if (!acknowledged) {
            --step;
            return true;
        }
        if (step == 1) RestoreSettingsFromString(mSavedSettings);
        if (WalkCommands(step, (p + 1) * count, false)) return true;
        SendNotify(Self(), "AutoscanDevicePosition", vb::Long(count * 6));
        return false;
    }
    EndUpload();
    return false;
}
