/*
 * Describes in tables how each reply word's line is cut and under which attribute key its value
 * belongs, and builds those keys. A word is found either by comparing the start of the whole line,
 * in table order, or by looking up a word already cut off. The entry found then goes to a key
 * function such as DQChannelKey or DQFilterBandKey, and its after-store step to DQRunAfterStore.
 * The entries are constants shared by all callers through pointers. Their keys must be the ones
 * that DQBuildQuery understands, or an attribute could be stored but not asked for.
 */
#include "devicefamily/DQReplyWords.h"

#include <array>
#include <unordered_map>

#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/VBError.h"

namespace {

using ReplyKind = DQReplyKind;
using ValueForm = DQValueForm;
using Set = SignalSelection;
using Codec = DQListCodec;
// The two uses differ in DQChannelKey: a title goes into the key as it stands, while a number must
// be a single digit.
constexpr DQChannelUse kTitle = DQChannelUse::Title;
constexpr DQChannelUse kNumber = DQChannelUse::Number;

// A channel word's value always starts right after its channel character.
constexpr DQReplyWord Channel(std::string_view word, int channelAt, DQChannelUse use, std::string_view prefix,
                              std::string_view suffix, ValueForm value, Set list = Set::None,
                              Codec codec = Codec::None, unsigned passOver = dq57xx::kPassOverNone) {
    // Positions count from 1. "GAINI" has five letters, so its channel is character 6 and its
    // value begins at 7. An entry that gives no list selection and codec has only the
    // single-channel form described here, as "DELAYO" does.
    return DQReplyWord{word,  ReplyKind::Channel, channelAt, use,   {prefix, suffix},
                       value, channelAt + 1, list,      codec, DQAfterStore::Nothing,
                       {},    passOver};
}

constexpr DQReplyWord Fixed(std::string_view word, std::string_view key, ValueForm value, int valueAt = 0,
                            DQAfterStore after = DQAfterStore::Nothing) {
    // The whole key sits in the prefix with an empty suffix, so building it with an empty middle
    // returns it unchanged. The entries that leave valueAt at 0 are those with the forms Number,
    // NumberFlag and NumberNotZero; the others name the character where their text begins, such as
    // 6 for the five letters of "METER".
    return DQReplyWord{word,    ReplyKind::Fixed, 0,           kTitle, {key, {}}, value,
                       valueAt, Set::None,   Codec::None, after,  {}};
}

// Channel at 6, band at 8, value from 10.
constexpr DQReplyWord Band(std::string_view word, std::string_view prefix, std::string_view suffix,
                           ValueForm value) {
    // The reply has the shape of its query: in "PEQIFA,3," the channel "A" is character 6, the
    // band "3" is character 8 and the value follows from 10. The entry holds only the 6 and the
    // 10, so the position of the band is a rule for whoever reads a FilterBand line.
    return DQReplyWord{word,        ReplyKind::FilterBand,      6, kTitle, {prefix, suffix}, value, 10, Set::None,
                       Codec::None, DQAfterStore::Nothing, {}};
}

// The text after the number and its comma; a form other than None checks it.
constexpr DQReplyWord Numbered(std::string_view word, std::string_view prefix, std::string_view suffix,
                               ValueForm value = ValueForm::None) {
    // Both positions stay 0 because the number may have more than one digit and the comma behind
    // it has no fixed place. The number goes between prefix and suffix: "LIA" with 3 belongs to
    // "LogicInput3Activated".
    return DQReplyWord{
        word,        ReplyKind::Numbered,        0, kTitle, {prefix, suffix}, value, 0, Set::None,
        Codec::None, DQAfterStore::Nothing, {}};
}

constexpr DQReplyWord Special(std::string_view word, ReplyKind kind, std::string_view prefix = {},
                              std::string_view hint = {}) {
    // The kind decides how the line is read, and the prefix changes its meaning with it: the
    // property for a matrix word, the channel family for "PEQIA", a complete key for "PRESETP". An
    // empty prefix, as for "PRESETK", means that the entry names no key.
    return DQReplyWord{word,       kind, 0,         kTitle,      {prefix, {}},
                       ValueForm::None, 0,    Set::None, Codec::None, DQAfterStore::Nothing,
                       hint};
}

// Stage 1, in the order of comparison. "AMNOMAT" is here and not among the split words: a line output's title
// is a letter, which the split would make part of the word ("AMNOMATA1").
constexpr std::array kReplyPrefixWords{
    Channel("GAINI", 6, kTitle, "Input", "Gain", ValueForm::Decimal, Set::Inputs, Codec::Integer),
    Channel("FADERI", 7, kTitle, "Input", "Fader", ValueForm::Decimal, Set::Inputs, Codec::Integer),
    Channel("GAINO", 6, kTitle, "Output", "Gain", ValueForm::Decimal, Set::Outputs, Codec::Integer),
    Special("BLDATA", ReplyKind::LevelData),
    Channel("MUTEI", 6, kTitle, "Input", "Mute", ValueForm::FlagChar, Set::Inputs, Codec::Flag),
    Channel("DELAYOE", 8, kTitle, "Output", "DelayEnable", ValueForm::FlagText, Set::Outputs, Codec::Flag),
    Channel("DELAYO", 7, kTitle, "Output", "Delay", ValueForm::Decimal),
    Special("LABEL", ReplyKind::Label),
    Channel("MUTEO", 6, kTitle, "Output", "Mute", ValueForm::FlagChar, Set::Outputs, Codec::Flag),
    Special("MGAIN", ReplyKind::Matrix, "Gain"),
    Special("MMUTE", ReplyKind::Matrix, "Mute"),
    Special("MGATE", ReplyKind::Matrix, "Gate"),
    Fixed("METER", "Meter", ValueForm::Text, 6),
    Fixed("MINISTR", "ModemInit", ValueForm::Text, 8),
    Fixed("NVPSWD", "NVPassword", ValueForm::Text, 7),
    Fixed("FPPSWD", "FrontPassword", ValueForm::Text, 7),
    Special("PEQIA", ReplyKind::FilterAll, "Input"),
    Band("PEQIB", "Input", "Bandwidth", ValueForm::Decimal),
    // Stored as a Boolean like the output's and the whole band's enable, so comparisons see one type.
    Band("PEQIE", "Input", "Enable", ValueForm::DecimalFlag),
    Band("PEQIF", "Input", "Freq", ValueForm::Decimal),
    Band("PEQIG", "Input", "Gain", ValueForm::Decimal),
    Band("PEQIS", "Input", "Slope", ValueForm::Decimal),
    Band("PEQIT", "Input", "Type", ValueForm::FilterType),
    Channel("PEQIX", 6, kTitle, "Input", "FiltersEnable", ValueForm::FlagChar, Set::Inputs, Codec::Flag),
    Special("PEQOA", ReplyKind::FilterAll, "Output"),
    Band("PEQOB", "Output", "Bandwidth", ValueForm::Decimal),
    Band("PEQOE", "Output", "Enable", ValueForm::FlagText),
    Band("PEQOF", "Output", "Freq", ValueForm::Decimal),
    Band("PEQOG", "Output", "Gain", ValueForm::Decimal),
    Band("PEQOS", "Output", "Slope", ValueForm::Decimal),
    Band("PEQOT", "Output", "Type", ValueForm::FilterType),
    Channel("PEQOX", 6, kTitle, "Output", "FiltersEnable", ValueForm::FlagChar, Set::Outputs, Codec::Flag),
    Fixed("LAGCLINKAB", "LinkABLAGC", ValueForm::FlagChar, 11),
    Fixed("LAGCLINKCD", "LinkCDLAGC", ValueForm::FlagChar, 11),
    Channel("LAGCMIN", 8, kTitle, "Input", "LAGCMin", ValueForm::Decimal, Set::LineAgcInputs, Codec::Integer, dq57xx::kPassOverTelephone),
    Channel("LAGCMAX", 8, kTitle, "Input", "LAGCMax", ValueForm::Decimal, Set::LineAgcInputs, Codec::Integer, dq57xx::kPassOverTelephone),
    Channel("LAGCRATE", 9, kTitle, "Input", "LAGCRate", ValueForm::Decimal, Set::LineAgcInputs, Codec::Integer, dq57xx::kPassOverTelephone),
    Channel("LAGC", 5, kTitle, "Input", "LAGC", ValueForm::FlagChar, Set::LineAgcInputs, Codec::Flag, dq57xx::kPassOverTelephone),
    Channel("REFGAINR", 9, kTitle, "Reference", "Gain", ValueForm::Decimal),
    Channel("ORBMODI", 8, kTitle, "Input", "ORBMode", ValueForm::FlagText, Set::LineAgcInputs, Codec::Flag, dq57xx::kPassOverTelephone),
    Channel("ORBMODO", 8, kTitle, "Output", "ORBMode", ValueForm::FlagText, Set::Outputs, Codec::Flag,
            dq57xx::kPassOverTelephone | dq57xx::kPassOverOutputL),
    Channel("AMNOMAT", 8, kTitle, "Output", "NOMAttenuation", ValueForm::FlagText, Set::Outputs, Codec::Flag),
};

// These words are compared whole, so their order does not matter and one may begin another, as
// "LI" begins "LIA". A letter as channel becomes part of the word in the split, which is why input
// "T" has entries of its own: "AGCT" is a fixed word with the complete key "InputTAGC", beside
// "AGC" for the numbered inputs. A word must not stand here twice, as the lookup keeps the first
// entry only.
constexpr std::array kReplySplitWords{
    Fixed("ACKMOD", "ACKMode", ValueForm::NumberNotZero),
    Channel("AEC", 4, kNumber, "Input", "AEC", ValueForm::FlagChar, Set::MicInputs, Codec::Flag),
    Channel("AECMODE", 8, kNumber, "Input", "AECMode", ValueForm::DecimalText, Set::MicInputs, Codec::Integer),
    Channel("AGC", 4, kNumber, "Input", "AGC", ValueForm::FlagChar, Set::MicInputs, Codec::Flag),
    Fixed("AGCT", "InputTAGC", ValueForm::FlagChar, 5),
    Channel("AGCMAX", 7, kNumber, "Input", "AGCMax", ValueForm::Decimal, Set::MicInputs, Codec::Integer),
    Fixed("AGCMAXT", "InputTAGCMax", ValueForm::Decimal, 8),
    Channel("AGCMIN", 7, kNumber, "Input", "AGCMin", ValueForm::Decimal, Set::MicInputs, Codec::Integer),
    Fixed("AGCMINT", "InputTAGCMin", ValueForm::Decimal, 8),
    Channel("AGCRATE", 8, kNumber, "Input", "AGCRate", ValueForm::Decimal, Set::MicInputs, Codec::Integer),
    Fixed("AGCRATET", "InputTAGCRate", ValueForm::Decimal, 9),
    Channel("AMCHAIR", 8, kNumber, "AutoMixer", "Chairman", ValueForm::FlagChar, Set::Automixers, Codec::Flag),
    Channel("AMCHNUM", 8, kNumber, "AutoMixer", "ChairmanMic", ValueForm::Decimal, Set::Automixers, Codec::Digit),
    Channel("AMLMM", 6, kNumber, "AutoMixer", "LastMicMode", ValueForm::Decimal, Set::Automixers, Codec::Digit),
    Channel("AMLMN", 6, kNumber, "AutoMixer", "LastMicNumber", ValueForm::Decimal, Set::Automixers, Codec::Digit),
    Channel("AMNOM", 6, kNumber, "AutoMixer", "NOM", ValueForm::Decimal, Set::Automixers, Codec::Digit),
    Channel("AMGNOM", 7, kNumber, "AutoMixer", "BusNOM", ValueForm::Decimal),
    Channel("AMOFFAT", 8, kNumber, "AutoMixer", "OffAtten", ValueForm::DecimalText, Set::Automixers, Codec::Integer),
    Channel("AMGATER", 8, kNumber, "Input", "AutoMixerGateRatio", ValueForm::Decimal, Set::MicInputs,
            Codec::Integer),
    Channel("AMGATEC", 8, kNumber, "Input", "AutoMixerGateControl", ValueForm::Decimal, Set::MicInputs,
            Codec::Integer),
    Channel("AMGATET", 8, kNumber, "Input", "AutoMixerGateThreshold", ValueForm::Decimal, Set::MicInputs,
            Codec::Integer),
    Channel("AMASGN", 7, kNumber, "Input", "AutoMixerAssign", ValueForm::DecimalText, Set::MicInputs, Codec::Integer),
    Channel("AMPRIOR", 8, kNumber, "Input", "AutoMixerPriority", ValueForm::DecimalText, Set::MicInputs, Codec::Integer),
    Channel("AMAUTO", 7, kNumber, "Input", "AutoMixerAuto", ValueForm::FlagText, Set::MicInputs, Codec::Flag),
    Channel("AMBUSID", 8, kNumber, "AutoMixer", "Bus", ValueForm::Text),
    Fixed("AMDECAY", "AutoMixerDecay", ValueForm::DecimalText, 8),
    Fixed("AMHOLD", "AutoMixerHold", ValueForm::DecimalText, 7),
    Fixed("BLAUTO", "Levels", ValueForm::FlagChar, 7, DQAfterStore::ResetLevels),
    Fixed("BLINFO", "LevelSelect", ValueForm::Text, 7),
    Fixed("BUSREF", "DQBusRef", ValueForm::Decimal, 7),
    Channel("CGATE", 6, kTitle, "Input", "AutoMixerCameraGateLevel", ValueForm::FlagChar, Set::MicInputs,
            Codec::Flag),
    Fixed("CGATET", "AutoMixerCameraGateThreshold", ValueForm::Decimal, 7),
    Fixed("CGATEEN", "CameraGates", ValueForm::FlagChar, 8, DQAfterStore::ResetCameraGates),
    Fixed("COUNTRY", "Country", ValueForm::Decimal, 8),
    Special("DSPLOAD", ReplyKind::DSPLoad, "DSPLoad"),
    Fixed("DSPAUTO", "DSPLoadEnable", ValueForm::FlagChar, 8),
    Fixed("ERROR", "ErrorReporting", ValueForm::FlagChar, 6),
    Special("ERROR#", ReplyKind::ErrorHint, {}, "ERROR#"),
    Fixed("FPLOCK", "FrontLock", ValueForm::FlagChar, 7),
    Fixed("GAINDIT", "DTMFGain", ValueForm::Number),
    Fixed("GAINDT", "DialToneGain", ValueForm::Number),
    Channel("GATE", 5, kTitle, "Input", "AutoMixerGateLevel", ValueForm::FlagChar, Set::MicInputs, Codec::Flag),
    Fixed("GATEEN", "Gates", ValueForm::FlagChar, 7, DQAfterStore::ResetGates),
    Fixed("GMUTEO", "GlobalMute", ValueForm::FlagText, 7),
    Special("IRREST", ReplyKind::IRRestore),
    Fixed("LCDC", "LCDContrast", ValueForm::Number),
    Special("LI", ReplyKind::LogicState, "LogicInputState"),
    Numbered("LIA", "LogicInput", "Activated"),
    Numbered("LID", "LogicInput", "Deactivated"),
    Fixed("LIEN", "LogicInputEnable", ValueForm::FlagChar, 5),
    Numbered("LIH", "LogicInput", "Held"),
    Numbered("LIG", "LogicGroup", "Select", ValueForm::InputPins),
    Special("LIN", ReplyKind::LogicGroupCommand),
    Fixed("LIP", "LogicInputPolarity", ValueForm::InputPins, 4),
    Special("LO", ReplyKind::LogicState, "LogicOutputState"),
    Numbered("LOA", "LogicOutput", "Activated"),
    Numbered("LOD", "LogicOutput", "Deactivated"),
    Fixed("LOEN", "LogicOutputEnable", ValueForm::FlagChar, 5),
    Fixed("LOP", "LogicOutputPolarity", ValueForm::OutputPins, 4),
    Special("MACROL", ReplyKind::MacroList),
    Channel("MIC", 4, kTitle, "Input", "Mic", ValueForm::TextChar, Set::MicInputs, Codec::Char),
    Fixed("MINI", "ModemEnable", ValueForm::FlagText, 5),
    Channel("NC", 3, kTitle, "Input", "Noise", ValueForm::FlagChar, Set::MicInputs, Codec::Flag),
    Fixed("NCT", "InputTNoise", ValueForm::FlagChar, 4),
    Channel("NCL", 4, kTitle, "Input", "NoiseLevel", ValueForm::Decimal, Set::MicInputs, Codec::Integer),
    Fixed("NCLT", "InputTNoiseLevel", ValueForm::Decimal, 5),
    Fixed("NVLOCK", "NVLock", ValueForm::FlagChar, 7),
    Channel("PHANTOM", 8, kTitle, "Input", "Phantom", ValueForm::FlagChar, Set::MicInputs, Codec::Flag),
    Special("PING", ReplyKind::Ignore),
    Special("PONG", ReplyKind::Ignore),
    Special("PRESETP", ReplyKind::Preset, "PresetPowerUp", "PresetUpdated"),
    Special("PRESETK", ReplyKind::Preset, {}, "PresetDeleted"),
    Special("PRESETL", ReplyKind::Preset, {}, "PresetUpdated"),
    Special("PRESETW", ReplyKind::Preset, {}, "PresetSaved"),
    Special("PRESETX", ReplyKind::Preset, "LastPresetExecuted", "PresetSelected"),
    Channel("REFASGN", 8, kTitle, "Input", "RefAssign", ValueForm::DigitChar, Set::MicInputs, Codec::Digit),
    Special("RESTNV", ReplyKind::Hint, {}, "RESTNV"),
    Special("RESETF", ReplyKind::Hint, {}, "RESETF"),
    Special("SAVENV", ReplyKind::Hint, {}, "SAVENV"),
    Fixed("SWVER", "Version", ValueForm::Text, 6),
    Fixed("SGGAIN", "SignalGeneratorGain", ValueForm::DecimalText, 7),
    Fixed("SGMUTE", "SignalGeneratorMute", ValueForm::FlagText, 7),
    Fixed("SGTYPE", "SignalGeneratorType", ValueForm::DecimalText, 7),
    Fixed("SSDELAY", "ScreenSaverDelay", ValueForm::LongDecimal, 8),
    Fixed("SSEN", "ScreenSaverEnable", ValueForm::FlagText, 5),
    Fixed("SSSTART", "ScreenSaverStart", ValueForm::LongDecimal, 8),
    Special("SSTEXT", ReplyKind::ScreenSaverText),
    Fixed("BAUD", "BaudSetting", ValueForm::DecimalText, 5),
    Fixed("FLOW", "FlowSetting", ValueForm::Number),
    Fixed("AA", "AutoAnswer", ValueForm::NumberFlag),
    Fixed("AHCP", "AutoHangupCP", ValueForm::NumberFlag),
    Fixed("AHLD", "AutoHangupLD", ValueForm::NumberFlag),
    // Everything after the word: a dial number has any length.
    Fixed("DIAL", "DialNumber", ValueForm::Text, 5),
    Fixed("FAN", "Fan", ValueForm::NumberFlag),
    Fixed("LECMODE", "LineEchoCancelMode", ValueForm::Decimal, 8),
    Fixed("LEC", "LineEchoCancel", ValueForm::NumberFlag),
    Fixed("PHONE", "Phone", ValueForm::NumberFlag),
    Channel("AMREFE", 7, kNumber, "AutoMixer", "ReferenceEnable", ValueForm::FlagChar),
    Channel("AMREFB", 7, kNumber, "AutoMixer", "ReferenceBias", ValueForm::DecimalText),
    Fixed("TONEE", "EntryTones", ValueForm::FlagChar, 6),
    Fixed("TONER", "RingTones", ValueForm::FlagChar, 6),
    Fixed("RING", "RingMessages", ValueForm::FlagChar, 5),
    Fixed("GAINSIT", "UserToneGainFrom", ValueForm::Decimal, 8),
    Fixed("GAINSOT", "UserToneGainTo", ValueForm::Decimal, 8),
    Fixed("HSIF", "HeadsetInterface", ValueForm::Decimal, 5),
};

// One rule of the label names, tried in order: an exact name, or a beginning. The key is the prefix, then
// the part of the name from position From (counted from 0) for Take characters (all when 0; no part at all
// when From is kNoPart), then the suffix.
constexpr std::size_t kNoPart = std::string_view::npos;

// From must not exceed the length of Match. A name that matched has at least that many characters,
// so cutting the part from it cannot go past its end.
struct LabelRule {
    std::string_view Match;
    bool Exact;
    std::string_view Prefix;
    std::size_t From;
    std::size_t Take;
    std::string_view Suffix;
};

// The order matters for names that begin with "P": the exact "P" is an output, "PM0" a sub-mix
// input and "PB3" a bus slot, and only what remains, such as "P12", is a preset. With the preset
// rule further up, all of them would become preset labels.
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

// Joins prefix, middle and suffix: "Input", "3" and "Gain" give "Input3Gain". The middle is not
// checked here; words that need a digit are checked in DQChannelKey.
std::string DQKey::Build(std::string_view middle) const {
    std::string key;
    key.reserve(Prefix.size() + middle.size() + Suffix.size());
    key.append(Prefix).append(middle).append(Suffix);
    return key;
}

const DQReplyWord* DQFindPrefixWord(std::string_view line) {
    // The first match wins, so a longer word must stand before a shorter one that begins it.
    // "DELAYOE" comes before "DELAYO", which would otherwise take the "E" for the channel, and
    // "LAGCMIN", "LAGCMAX", "LAGCRATE" and the two link words come before "LAGC". A new word has
    // to be placed by the same rule. Null means that the line begins with none of them.
    for (const DQReplyWord& word : kReplyPrefixWords)
        if (line.starts_with(word.Word)) return &word;
    return nullptr;
}

const DQReplyWord* DQFindSplitWord(std::string_view word) {
    // Built at the first call, once even when several threads arrive together, as the language
    // guarantees for a local static. The table it reads is a compile-time constant, so a call
    // during the start of the program finds it complete.
    static const auto* const byWord = [] {
        // The map is not deleted, so it can still be used while other static objects are destroyed
        // at exit. Its keys are views of the literals in the table and need no copies.
        auto* map = new std::unordered_map<std::string_view, const DQReplyWord*>();
        // emplace leaves an existing key alone.
        for (const DQReplyWord& entry : kReplySplitWords)
            map->emplace(entry.Word, &entry);
        return map;
    }();
    const auto found = byWord->find(word);
    // Null stands for an unknown word, and find, unlike the index operator, adds no entry for it.
    return found == byWord->end() ? nullptr : found->second;
}

// Gives one list over both tables for callers that go through every word. The same vector is
// returned at each call, and its pointers lead to the very entries the two find functions return,
// so they can be compared by address. Neither the vector nor the entries belong to the caller.
const std::vector<const DQReplyWord*>& DQAllReplyWords() {
    static const auto* const all = [] {
        auto* words = new std::vector<const DQReplyWord*>();
        // The prefix words come first and keep their order of comparison; the split words follow
        // in table order.
        for (const DQReplyWord& entry : kReplyPrefixWords)
            words->push_back(&entry);
        for (const DQReplyWord& entry : kReplySplitWords)
            words->push_back(&entry);
        return words;
    }();
    return *all;
}

std::vector<std::string> DQChannelTitles(IDQ57xx& engine, SignalSelection selection, unsigned passOver) {
    // The automixers are answered from this fixed pair without asking the engine for signals, so
    // passOver has no effect on them. The titles are digits, as the automixer words with their
    // Number use require.
    if (selection == SignalSelection::Automixers) return {"1", "2"};
    std::vector<std::string> titles;
    // The titles come in the order in which the engine selects the signals. The empty second
    // argument asks for no particular bus, and passOver is a set of bits, which is how "ORBMODO"
    // can combine two of them in its entry.
    for (const auto& signal : engine.SelectSignals(selection, {}, passOver))
        titles.push_back(signal->Title());
    return titles;
}

std::string DQChannelKey(const DQReplyWord& word, std::string_view channel) {
    // Raised before a key exists, so a damaged channel character cannot create an attribute such
    // as "InputAAEC". "AEC" with "3" gives "Input3AEC"; with "A", with two digits or with nothing
    // it raises type mismatch. The digit itself is not compared with the channels the device has.
    // Title words skip this test, and "GAINO" with "B" gives "OutputBGain".
    if (word.Use == DQChannelUse::Number && (channel.size() != 1 || channel[0] < '0' || channel[0] > '9'))
        throw vb::VBError(vb::errTypeMismatch,
                          "Type mismatch: channel \"" + std::string(channel) + "\" of " +
                              std::string(word.Word) + " is no number",
                          "DQChannelKey");
    return word.Key.Build(channel);
}

// Takes the name that follows "LABEL" in a reply. The first rule that fits builds the key: "I3"
// gives "Input3Label" and "WM1" gives "SubMixWM1Label", while "D" is exact and gives "DeviceLabel"
// with no part of the name in it.
std::string DQLabelKey(std::string_view name) {
    for (const LabelRule& rule : kLabelRules) {
        // The condition is true when the rule does not fit, so the loop goes on to the next one.
        if (rule.Exact ? name != rule.Match : !name.starts_with(rule.Match)) continue;
        std::string key(rule.Prefix);
        if (rule.From != kNoPart) {
            const std::string_view part = name.substr(rule.From);
            // A Take of 0 means the rest of the name, however long, so that preset and macro
            // numbers may have several digits: "P12" gives "Preset12Label". A Take of 3 cuts off
            // whatever follows a title such as "WM1", and a shorter name is used as far as it
            // goes.
            key.append(rule.Take == 0 ? part : part.substr(0, rule.Take));
        }
        key.append(rule.Suffix);
        return key;
    }
    // No rule fits. The caller has to test for the empty key before it stores anything under it.
    return {};
}

// Needs its own function because two variable parts go between prefix and suffix, where
// DQKey::Build has room for one. "PEQIF" with channel "A" and band "3" gives "InputAFilter3Freq",
// the key from which ChannelQuery makes "PEQIFA,3,". Channel and band are joined in unchecked.
std::string DQFilterBandKey(const DQReplyWord& word, std::string_view channel, std::string_view band) {
    std::string key(word.Key.Prefix);
    key.append(channel).append("Filter").append(band).append(word.Key.Suffix);
    return key;
}

std::string DQScreenSaverTextKey(std::int16_t page, std::string_view line) {
    // Page 1 and line "2" give "ScreenSaver1Text2". The word "Text" must keep its four letters,
    // because DeviceQuery takes the line from the fifth character behind the page number.
    return "ScreenSaver" + vb::NumberText(static_cast<std::int32_t>(page)) + "Text" + std::string(line);
}

std::string DQLogicGroupCommandKey(std::string_view group, std::string_view value) {
    // Group "2" and value "5" give "LogicGroup2Value5Command", which LogicGroupQuery splits at the
    // same two numbers. Both parts are taken as text, so a leading zero would make a different
    // key.
    return "LogicGroup" + std::string(group) + "Value" + std::string(value) + "Command";
}

// Carries out the step an entry names in its After field. Three words have one: "BLAUTO" resets
// the levels, "GATEEN" the gates and "CGATEEN" the camera gates. It must run once the reply's own
// value is stored, as the name of the step says.
void DQRunAfterStore(IDQ57xx& engine, DQAfterStore after) {
    // There is no default case, so compilers that warn about unhandled enumerators point here when
    // a new step is added. At run time a step without a case would do nothing.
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
