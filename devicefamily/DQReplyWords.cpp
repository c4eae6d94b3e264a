#include "devicefamily/DQReplyWords.h"

#include <array>
#include <unordered_map>

#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/VBError.h"

namespace {

using Kind = DQReplyKind;
using Form = DQValueForm;
using Set = DQChannelSet;
using Codec = DQListCodec;
constexpr DQChannelUse kTitle = DQChannelUse::Title;
constexpr DQChannelUse kNumber = DQChannelUse::Number;

// A channel word's value always starts right after its channel character.
constexpr DQReplyWord Channel(std::string_view word, int channelAt, DQChannelUse use, std::string_view prefix,
                              std::string_view suffix, Form value, Set list = Set::None,
                              Codec codec = Codec::None) {
    return DQReplyWord{word,  Kind::Channel, channelAt, use,   {prefix, suffix},
                       value, channelAt + 1, list,      codec, DQAfterStore::Nothing,
                       {}};
}

constexpr DQReplyWord Fixed(std::string_view word, std::string_view key, Form value, int valueAt = 0,
                            DQAfterStore after = DQAfterStore::Nothing) {
    return DQReplyWord{word,    Kind::Fixed, 0,           kTitle, {key, {}}, value,
                       valueAt, Set::None,   Codec::None, after,  {}};
}

// Channel at 6, band at 8, value from 10.
constexpr DQReplyWord Band(std::string_view word, std::string_view prefix, std::string_view suffix,
                           Form value) {
    return DQReplyWord{word,        Kind::FilterBand,      6, kTitle, {prefix, suffix}, value, 10, Set::None,
                       Codec::None, DQAfterStore::Nothing, {}};
}

constexpr DQReplyWord Numbered(std::string_view word, std::string_view prefix, std::string_view suffix) {
    return DQReplyWord{
        word,        Kind::Numbered,        0, kTitle, {prefix, suffix}, Form::None, 0, Set::None,
        Codec::None, DQAfterStore::Nothing, {}};
}

constexpr DQReplyWord Special(std::string_view word, Kind kind, std::string_view prefix = {},
                              std::string_view hint = {}) {
    return DQReplyWord{word,       kind, 0,         kTitle,      {prefix, {}},
                       Form::None, 0,    Set::None, Codec::None, DQAfterStore::Nothing,
                       hint};
}

// Stage 1, in the order of comparison. "AMNOMAT" is here and not among the split words: a line output's title
// is a letter, which the split would make part of the word ("AMNOMATA1").
constexpr std::array kPrefixWords{
    Channel("GAINI", 6, kTitle, "Input", "Gain", Form::Decimal, Set::Inputs, Codec::Integer),
    Channel("FADERI", 7, kTitle, "Input", "Fader", Form::Decimal, Set::Inputs, Codec::Integer),
    Channel("GAINO", 6, kTitle, "Output", "Gain", Form::Decimal, Set::Outputs, Codec::Integer),
    Special("BLDATA", Kind::LevelData),
    Channel("MUTEI", 6, kTitle, "Input", "Mute", Form::FlagChar, Set::Inputs, Codec::Flag),
    Channel("DELAYOE", 8, kTitle, "Output", "DelayEnable", Form::FlagText, Set::Outputs, Codec::Flag),
    Channel("DELAYO", 7, kTitle, "Output", "Delay", Form::Decimal),
    Special("LABEL", Kind::Label),
    Channel("MUTEO", 6, kTitle, "Output", "Mute", Form::FlagChar, Set::Outputs, Codec::Flag),
    Special("MGAIN", Kind::Matrix, "Gain"),
    Special("MMUTE", Kind::Matrix, "Mute"),
    Special("MGATE", Kind::Matrix, "Gate"),
    Fixed("METER", "Meter", Form::Text, 6),
    Fixed("MINISTR", "ModemInit", Form::Text, 8),
    Fixed("NVPSWD", "NVPassword", Form::Text, 7),
    Fixed("FPPSWD", "FrontPassword", Form::Text, 7),
    Special("PEQIA", Kind::FilterAll, "Input"),
    Band("PEQIB", "Input", "Bandwidth", Form::Decimal),
    // Stored as a Boolean like the output's and the whole band's enable, so comparisons see one type.
    Band("PEQIE", "Input", "Enable", Form::DecimalFlag),
    Band("PEQIF", "Input", "Freq", Form::Decimal),
    Band("PEQIG", "Input", "Gain", Form::Decimal),
    Band("PEQIS", "Input", "Slope", Form::Decimal),
    Band("PEQIT", "Input", "Type", Form::Decimal),
    Channel("PEQIX", 6, kTitle, "Input", "FiltersEnable", Form::FlagChar, Set::Inputs, Codec::Flag),
    Special("PEQOA", Kind::FilterAll, "Output"),
    Band("PEQOB", "Output", "Bandwidth", Form::Decimal),
    Band("PEQOE", "Output", "Enable", Form::FlagText),
    Band("PEQOF", "Output", "Freq", Form::Decimal),
    Band("PEQOG", "Output", "Gain", Form::Decimal),
    Band("PEQOS", "Output", "Slope", Form::Decimal),
    Band("PEQOT", "Output", "Type", Form::Decimal),
    Channel("PEQOX", 6, kTitle, "Output", "FiltersEnable", Form::FlagChar, Set::Outputs, Codec::Flag),
    Fixed("LAGCLINKAB", "LinkABLAGC", Form::FlagChar, 11),
    Fixed("LAGCLINKCD", "LinkCDLAGC", Form::FlagChar, 11),
    Channel("LAGCMIN", 8, kTitle, "Input", "LAGCMin", Form::Decimal, Set::LineInputs, Codec::Integer),
    Channel("LAGCMAX", 8, kTitle, "Input", "LAGCMax", Form::Decimal, Set::LineInputs, Codec::Integer),
    Channel("LAGCRATE", 9, kTitle, "Input", "LAGCRate", Form::Decimal, Set::LineInputs, Codec::Integer),
    Channel("LAGC", 5, kTitle, "Input", "LAGC", Form::FlagChar, Set::LineInputs, Codec::Flag),
    Channel("REFGAINR", 9, kTitle, "Reference", "Gain", Form::Decimal),
    Channel("ORBMODI", 8, kTitle, "Input", "ORBMode", Form::FlagText, Set::LineInputs, Codec::Flag),
    Channel("ORBMODO", 8, kTitle, "Output", "ORBMode", Form::FlagText, Set::OutputsWithoutTL, Codec::Flag),
    Channel("AMNOMAT", 8, kTitle, "Output", "NOMAttenuation", Form::FlagText, Set::Outputs, Codec::Flag),
};

constexpr std::array kSplitWords{
    Fixed("ACKMOD", "ACKMode", Form::NumberNotZero),
    Channel("AEC", 4, kNumber, "Input", "AEC", Form::FlagChar, Set::MicInputs, Codec::Flag),
    Channel("AECMODE", 8, kNumber, "Input", "AECMode", Form::Text, Set::MicInputs, Codec::Integer),
    Channel("AGC", 4, kNumber, "Input", "AGC", Form::FlagChar, Set::MicInputs, Codec::Flag),
    Fixed("AGCT", "InputTAGC", Form::FlagChar, 5),
    Channel("AGCMAX", 7, kNumber, "Input", "AGCMax", Form::Decimal, Set::MicInputs, Codec::Integer),
    Fixed("AGCMAXT", "InputTAGCMax", Form::Decimal, 8),
    Channel("AGCMIN", 7, kNumber, "Input", "AGCMin", Form::Decimal, Set::MicInputs, Codec::Integer),
    Fixed("AGCMINT", "InputTAGCMin", Form::Decimal, 8),
    Channel("AGCRATE", 8, kNumber, "Input", "AGCRate", Form::Decimal, Set::MicInputs, Codec::Integer),
    Fixed("AGCRATET", "InputTAGCRate", Form::Decimal, 9),
    Channel("AMCHAIR", 8, kNumber, "AutoMixer", "Chairman", Form::FlagChar, Set::Automixers, Codec::Flag),
    Channel("AMCHNUM", 8, kNumber, "AutoMixer", "ChairmanMic", Form::Decimal, Set::Automixers, Codec::Digit),
    Channel("AMLMM", 6, kNumber, "AutoMixer", "LastMicMode", Form::Decimal, Set::Automixers, Codec::Digit),
    Channel("AMLMN", 6, kNumber, "AutoMixer", "LastMicNumber", Form::Decimal, Set::Automixers, Codec::Digit),
    Channel("AMNOM", 6, kNumber, "AutoMixer", "NOM", Form::Decimal, Set::Automixers, Codec::Digit),
    Channel("AMGNOM", 7, kNumber, "AutoMixer", "BusNOM", Form::Decimal),
    Channel("AMOFFAT", 8, kNumber, "AutoMixer", "OffAtten", Form::Text, Set::Automixers, Codec::Integer),
    Channel("AMGATER", 8, kNumber, "Input", "AutoMixerGateRatio", Form::Decimal, Set::MicInputs,
            Codec::Integer),
    Channel("AMGATEC", 8, kNumber, "Input", "AutoMixerGateControl", Form::Decimal, Set::MicInputs,
            Codec::Integer),
    Channel("AMGATET", 8, kNumber, "Input", "AutoMixerGateThreshold", Form::Decimal, Set::MicInputs,
            Codec::Integer),
    Channel("AMASGN", 7, kNumber, "Input", "AutoMixerAssign", Form::Text, Set::MicInputs, Codec::Integer),
    Channel("AMPRIOR", 8, kNumber, "Input", "AutoMixerPriority", Form::Text, Set::MicInputs, Codec::Integer),
    Channel("AMAUTO", 7, kNumber, "Input", "AutoMixerAuto", Form::FlagText, Set::MicInputs, Codec::Flag),
    Channel("AMBUSID", 8, kNumber, "AutoMixer", "Bus", Form::Text),
    Fixed("AMDECAY", "AutoMixerDecay", Form::Text, 8),
    Fixed("AMHOLD", "AutoMixerHold", Form::Text, 7),
    Fixed("BLAUTO", "Levels", Form::FlagChar, 7, DQAfterStore::ResetLevels),
    Fixed("BLINFO", "LevelSelect", Form::Text, 7),
    Fixed("BUSREF", "DQBusRef", Form::Decimal, 7),
    Channel("CGATE", 6, kTitle, "Input", "AutoMixerCameraGateLevel", Form::FlagChar, Set::MicInputs,
            Codec::Flag),
    Fixed("CGATET", "AutoMixerCameraGateThreshold", Form::Decimal, 7),
    Fixed("CGATEEN", "CameraGates", Form::FlagChar, 8, DQAfterStore::ResetCameraGates),
    Fixed("COUNTRY", "Country", Form::Decimal, 8),
    Special("DSPLOAD", Kind::DSPLoad, "DSPLoad"),
    Fixed("DSPAUTO", "DSPLoadEnable", Form::FlagChar, 8),
    Fixed("ERROR", "ErrorReporting", Form::FlagChar, 6),
    Special("ERROR#", Kind::ErrorHint, {}, "ERROR#"),
    Fixed("FPLOCK", "FrontLock", Form::FlagChar, 7),
    Fixed("GAINDIT", "DTMFGain", Form::Number),
    Fixed("GAINDT", "DialToneGain", Form::Number),
    Channel("GATE", 5, kTitle, "Input", "AutoMixerGateLevel", Form::FlagChar, Set::MicInputs, Codec::Flag),
    Fixed("GATEEN", "Gates", Form::FlagChar, 7, DQAfterStore::ResetGates),
    Fixed("GMUTEO", "GlobalMute", Form::FlagText, 7),
    Special("IRREST", Kind::IRRestore),
    Fixed("LCDC", "LCDContrast", Form::Number),
    Special("LI", Kind::LogicState, "LogicInputState"),
    Numbered("LIA", "LogicInput", "Activated"),
    Numbered("LID", "LogicInput", "Deactivated"),
    Fixed("LIEN", "LogicInputEnable", Form::FlagChar, 5),
    Numbered("LIH", "LogicInput", "Held"),
    Numbered("LIG", "LogicGroup", "Select"),
    Special("LIN", Kind::LogicGroupCommand),
    Fixed("LIP", "LogicInputPolarity", Form::Text, 4),
    Special("LO", Kind::LogicState, "LogicOutputState"),
    Numbered("LOA", "LogicOutput", "Activated"),
    Numbered("LOD", "LogicOutput", "Deactivated"),
    Fixed("LOEN", "LogicOutputEnable", Form::FlagChar, 5),
    Fixed("LOP", "LogicOutputPolarity", Form::Text, 4),
    Special("MACROL", Kind::MacroList),
    Channel("MIC", 4, kTitle, "Input", "Mic", Form::TextChar, Set::MicInputs, Codec::Char),
    Fixed("MINI", "ModemEnable", Form::FlagText, 5),
    Channel("NC", 3, kTitle, "Input", "Noise", Form::FlagChar, Set::MicInputs, Codec::Flag),
    Fixed("NCT", "InputTNoise", Form::FlagChar, 4),
    Channel("NCL", 4, kTitle, "Input", "NoiseLevel", Form::Decimal, Set::MicInputs, Codec::Integer),
    Fixed("NCLT", "InputTNoiseLevel", Form::Decimal, 5),
    Fixed("NVLOCK", "NVLock", Form::FlagChar, 7),
    Channel("PHANTOM", 8, kTitle, "Input", "Phantom", Form::FlagChar, Set::MicInputs, Codec::Flag),
    Special("PING", Kind::Ignore),
    Special("PONG", Kind::Ignore),
    Special("PRESETP", Kind::Preset, "PresetPowerUp", "PresetUpdated"),
    Special("PRESETK", Kind::Preset, {}, "PresetDeleted"),
    Special("PRESETL", Kind::Preset, {}, "PresetUpdated"),
    Special("PRESETW", Kind::Preset, {}, "PresetSaved"),
    Special("PRESETX", Kind::Preset, "LastPresetExecuted", "PresetSelected"),
    Channel("REFASGN", 8, kTitle, "Input", "RefAssign", Form::DigitChar, Set::MicInputs, Codec::Digit),
    Special("RESTNV", Kind::Hint, {}, "RESTNV"),
    Special("RESETF", Kind::Hint, {}, "RESETF"),
    Special("SAVENV", Kind::Hint, {}, "SAVENV"),
    Fixed("SWVER", "Version", Form::Text, 6),
    Fixed("SGGAIN", "SignalGeneratorGain", Form::Text, 7),
    Fixed("SGMUTE", "SignalGeneratorMute", Form::FlagText, 7),
    Fixed("SGTYPE", "SignalGeneratorType", Form::Text, 7),
    Fixed("SSDELAY", "ScreenSaverDelay", Form::LongDecimal, 8),
    Fixed("SSEN", "ScreenSaverEnable", Form::FlagText, 5),
    Fixed("SSSTART", "ScreenSaverStart", Form::LongDecimal, 8),
    Special("SSTEXT", Kind::ScreenSaverText),
    Fixed("BAUD", "BaudSetting", Form::Text, 5),
    Fixed("FLOW", "FlowSetting", Form::Number),
    Fixed("AA", "AutoAnswer", Form::NumberFlag),
    Fixed("AHCP", "AutoHangupCP", Form::NumberFlag),
    Fixed("AHLD", "AutoHangupLD", Form::NumberFlag),
    // Everything after the word: a dial number has any length.
    Fixed("DIAL", "DialNumber", Form::Text, 5),
    Fixed("FAN", "Fan", Form::NumberFlag),
    Fixed("LECMODE", "LineEchoCancelMode", Form::Decimal, 8),
    Fixed("LEC", "LineEchoCancel", Form::NumberFlag),
    Fixed("PHONE", "Phone", Form::NumberFlag),
    Channel("AMREFE", 7, kNumber, "AutoMixer", "ReferenceEnable", Form::FlagChar),
    Channel("AMREFB", 7, kNumber, "AutoMixer", "ReferenceBias", Form::Text),
    Fixed("TONEE", "EntryTones", Form::FlagChar, 6),
    Fixed("TONER", "RingTones", Form::FlagChar, 6),
    Fixed("RING", "RingMessages", Form::FlagChar, 5),
    Fixed("GAINSIT", "UserToneGainFrom", Form::Decimal, 8),
    Fixed("GAINSOT", "UserToneGainTo", Form::Decimal, 8),
    Fixed("HSIF", "HeadsetInterface", Form::Decimal, 5),
};

// One rule of the label names, tried in order: an exact name, or a beginning. The key is the prefix, then
// the part of the name from position From (counted from 0) for Take characters (all when 0; no part at all
// when From is kNoPart), then the suffix.
constexpr std::size_t kNoPart = std::string_view::npos;

struct LabelRule {
    std::string_view Match;
    bool Exact;
    std::string_view Prefix;
    std::size_t From;
    std::size_t Take;
    std::string_view Suffix;
};

constexpr std::array kLabelRules{
    LabelRule{"D", true, "DeviceLabel", kNoPart, 0, {}},
    LabelRule{"SG", true, "SignalGeneratorLabel", kNoPart, 0, {}},
    LabelRule{"I", false, "Input", 1, 0, "Label"},
    LabelRule{"O", false, "Output", 1, 0, "Label"},
    // The sub-mix outputs are outputs titled by their bus letter.
    LabelRule{"W", true, "Output", 0, 0, "Label"},
    LabelRule{"P", true, "Output", 0, 0, "Label"},
    LabelRule{"X", true, "Output", 0, 0, "Label"},
    LabelRule{"Y", true, "Output", 0, 0, "Label"},
    LabelRule{"Z", true, "Output", 0, 0, "Label"},
    LabelRule{"ZM", false, "SubMix", 0, 3, "Label"},
    LabelRule{"YM", false, "SubMix", 0, 3, "Label"},
    LabelRule{"XM", false, "SubMix", 0, 3, "Label"},
    LabelRule{"WM", false, "SubMix", 0, 3, "Label"},
    LabelRule{"PM", false, "SubMix", 0, 3, "Label"},
    LabelRule{"ZB", false, "DQBus", 0, 3, "Label"},
    LabelRule{"YB", false, "DQBus", 0, 3, "Label"},
    LabelRule{"XB", false, "DQBus", 0, 3, "Label"},
    LabelRule{"WB", false, "DQBus", 0, 3, "Label"},
    LabelRule{"PB", false, "DQBus", 0, 3, "Label"},
    LabelRule{"R", false, "Reference", 1, 0, "Label"},
    LabelRule{"G", false, "LogicGroup", 1, 0, "Label"},
    LabelRule{"LI", false, "LogicInput", 2, 0, "Label"},
    LabelRule{"LO", false, "LogicOutput", 2, 0, "Label"},
    LabelRule{"P", false, "Preset", 1, 0, "Label"},
    LabelRule{"M", false, "Macro", 1, 0, "Label"},
};

} // namespace

std::string DQKey::Build(std::string_view middle) const {
    std::string key;
    key.reserve(Prefix.size() + middle.size() + Suffix.size());
    key.append(Prefix).append(middle).append(Suffix);
    return key;
}

const DQReplyWord* DQFindPrefixWord(std::string_view line) {
    for (const DQReplyWord& word : kPrefixWords)
        if (line.starts_with(word.Word)) return &word;
    return nullptr;
}

const DQReplyWord* DQFindSplitWord(std::string_view word) {
    static const auto* const byWord = [] {
        auto* map = new std::unordered_map<std::string_view, const DQReplyWord*>();
        for (const DQReplyWord& entry : kSplitWords)
            map->emplace(entry.Word, &entry);
        return map;
    }();
    const auto found = byWord->find(word);
    return found == byWord->end() ? nullptr : found->second;
}

const std::vector<const DQReplyWord*>& DQAllReplyWords() {
    static const auto* const all = [] {
        auto* words = new std::vector<const DQReplyWord*>();
        for (const DQReplyWord& entry : kPrefixWords)
            words->push_back(&entry);
        for (const DQReplyWord& entry : kSplitWords)
            words->push_back(&entry);
        return words;
    }();
    return *all;
}

std::vector<std::string> DQChannelTitles(IDQ57xx& engine, DQChannelSet set) {
    std::vector<CSignals::SignalRef> channels;
    switch (set) {
    case DQChannelSet::None:
        return {};
    case DQChannelSet::Automixers:
        return {"1", "2"};
    case DQChannelSet::Inputs:
        channels = engine.SelectSignals(SignalSelection::Inputs);
        break;
    case DQChannelSet::MicInputs:
        channels = engine.SelectSignals(SignalSelection::MicInputs);
        break;
    case DQChannelSet::LineInputs:
        channels = engine.SelectSignals(SignalSelection::LineAgcInputs, {}, dq57xx::kPassOverTelephone);
        break;
    case DQChannelSet::Outputs:
        channels = engine.SelectSignals(SignalSelection::Outputs);
        break;
    case DQChannelSet::OutputsWithoutTL:
        channels = engine.SelectSignals(SignalSelection::Outputs, {},
                                        dq57xx::kPassOverTelephone | dq57xx::kPassOverOutputL);
        break;
    }
    std::vector<std::string> titles;
    titles.reserve(channels.size());
    for (const auto& signal : channels)
        titles.push_back(signal->Title());
    return titles;
}

std::string DQChannelKey(const DQReplyWord& word, std::string_view channel) {
    if (word.Use == DQChannelUse::Number && (channel.size() != 1 || channel[0] < '0' || channel[0] > '9'))
        throw vb::VBError(vb::errTypeMismatch,
                          "Type mismatch: channel \"" + std::string(channel) + "\" of " +
                              std::string(word.Word) + " is no number",
                          "DQChannelKey");
    return word.Key.Build(channel);
}

std::string DQLabelKey(std::string_view name) {
    for (const LabelRule& rule : kLabelRules) {
        if (rule.Exact ? name != rule.Match : !name.starts_with(rule.Match)) continue;
        std::string key(rule.Prefix);
        if (rule.From != kNoPart) {
            const std::string_view part = name.substr(rule.From);
            key.append(rule.Take == 0 ? part : part.substr(0, rule.Take));
        }
        key.append(rule.Suffix);
        return key;
    }
    return {};
}

std::string DQFilterBandKey(const DQReplyWord& word, std::string_view channel, std::string_view band) {
    std::string key(word.Key.Prefix);
    key.append(channel).append("Filter").append(band).append(word.Key.Suffix);
    return key;
}

std::string DQScreenSaverTextKey(std::int16_t page, std::string_view line) {
    return "ScreenSaver" + vb::NumberText(static_cast<std::int32_t>(page)) + "Text" + std::string(line);
}

std::string DQLogicGroupCommandKey(std::string_view group, std::string_view value) {
    return "LogicGroup" + std::string(group) + "Value" + std::string(value) + "Command";
}

void DQRunAfterStore(IDQ57xx& engine, DQAfterStore after) {
    switch (after) {
    case DQAfterStore::Nothing:
        break;
    case DQAfterStore::ResetLevels:
        engine.ResetLevelsAttributes();
        break;
    case DQAfterStore::ResetGates:
        engine.ResetGatesAttributes();
        break;
    case DQAfterStore::ResetCameraGates:
        engine.ResetCameraGatesAttributes();
        break;
    }
}
