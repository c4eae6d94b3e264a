#include "devicefamily/CDQReplyParser.h"

#include <algorithm>
#include <array>
#include <vector>

#include "comm/IDevice.h"
#include "devicefamily/DQDecimal.h"
#include "devicefamily/DQMatrixWalk.h"
#include "devicefamily/DQReplyWords.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace {

constexpr int kLevelSlots = 50;
constexpr std::int16_t kFirstRemoteMacro = 180;
constexpr std::int16_t kLastRemoteMacro = 255;

// Freezes the document for the loop of one level-data reply and always thaws it: the views then refresh once.
class FreezeScope {
public:
    explicit FreezeScope(IDocument& document) : mDocument(document) { mDocument.SetFreeze(true); }
    ~FreezeScope() {
        if (!mFrozen) return;
        // Only reached while an error leaves the reply; that error is the one that matters.
        try {
            mDocument.SetFreeze(false);
        } catch (...) {
        }
    }
    FreezeScope(const FreezeScope&) = delete;
    FreezeScope& operator=(const FreezeScope&) = delete;
    // The normal end: a failure of the views' refresh reaches the caller like any other.
    void Thaw() {
        mFrozen = false;
        mDocument.SetFreeze(false);
    }

private:
    IDocument& mDocument;
    bool mFrozen = true;
};

// The state replies: "LI"/"LO", one character not looked at, then one character per pin from position 4.
struct LogicPins {
    std::string_view Word;
    std::size_t Pins;
};
constexpr std::array kLogicPins{LogicPins{"LI", 24}, LogicPins{"LO", 20}};

// The band parameters of an all-parameter filter reply after the band, in the order they come.
constexpr std::array<std::string_view, 5> kBandParameters{"Type", "Freq", "Bandwidth", "Gain", "Slope"};

constexpr std::size_t kLogicInputPins = 24;
constexpr std::size_t kLogicOutputPins = 20;
constexpr std::int16_t kFirstFilterType = 1;
constexpr std::int16_t kLastFilterType = 7;

// The split's number as the split reads it: digits after an optional sign, and nothing after them.
bool IsSplitNumber(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text)
        if (!vb::IsAsciiDigit(c)) return false;
    return true;
}

// A number the device writes as text reads as a decimal value does (blanks, sign, fraction); a letter in it
// or nothing at all was spoilt on the way.
bool IsDecimalText(std::string_view text) {
    try {
        DQDecimal32(text);
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

bool IsFlag(std::string_view text) { return text == "0" || text == "1"; }

bool IsPinText(std::string_view text, std::size_t pins) {
    if (text.size() != pins) return false;
    for (const char c : text)
        if (!IsFlag(std::string_view(&c, 1))) return false;
    return true;
}

// A line that carries a value its setting cannot hold reads as nothing; the engine drops it like any
// other line it cannot read.
[[noreturn]] void NoValueOfItsSetting(const std::string& line) {
    throw vb::VBError(vb::errTypeMismatch, "Type mismatch: \"" + line + "\" carries no value of its setting",
                      "CDQReplyParser");
}

} // namespace

CDQReplyParser::CDQReplyParser(IDQ57xx& engine, const std::string& address, const std::string& line)
    : mEngine(engine), mDevice(*engine.OwnerDevice()), mStore(*engine.OwnerAttributes()),
      mDocument(*engine.OwnerDocument()), mAddress(address), mLine(line) {}

CDQReplyParser::CDQReplyParser(IDQ57xx& engine, const std::string& line, Captured& values)
    : mEngine(engine), mDevice(*engine.OwnerDevice()), mStore(*engine.OwnerAttributes()),
      mDocument(*engine.OwnerDocument()), mCapture(&values), mOwnAddress(mDevice.Address()), mAddress(mOwnAddress),
      mLine(line) {}

namespace {

// What reading a line of these kinds does besides storing values.
bool ActsBeyondStoring(DQReplyKind kind) {
    switch (kind) {
    case DQReplyKind::LevelData:
    case DQReplyKind::Preset:
    case DQReplyKind::MacroList:
    case DQReplyKind::IRRestore:
    case DQReplyKind::DSPLoad:
    case DQReplyKind::ErrorHint:
    case DQReplyKind::Hint:
        return true;
    default:
        return false;
    }
}

} // namespace

void CDQReplyParser::Handle() {
    if (const DQReplyWord* word = DQFindPrefixWord(mLine)) return HandleWord(*word);
    std::string split;
    IDevice::SplitString(mLine, split, mNumber, mRest);
    mWordSize = (mLine.starts_with(',') ? 1 : 0) + split.size();
    if (const DQReplyWord* word = DQFindSplitWord(split)) HandleWord(*word);
}

void CDQReplyParser::HandleWord(const DQReplyWord& word) {
    if (mCapture && ActsBeyondStoring(word.Kind)) return;
    switch (word.Kind) {
    case DQReplyKind::Channel:
        return HandleChannel(word);
    case DQReplyKind::Fixed:
        return HandleFixed(word);
    case DQReplyKind::Numbered:
        return HandleNumbered(word);
    case DQReplyKind::FilterBand:
        return HandleFilterBand(word);
    case DQReplyKind::FilterAll:
        return HandleFilterAll(word);
    case DQReplyKind::Matrix:
        return HandleMatrix(word);
    case DQReplyKind::Label:
        return HandleLabel();
    case DQReplyKind::LevelData:
        return HandleLevelData();
    case DQReplyKind::LogicState:
        return HandleLogicState(word);
    case DQReplyKind::LogicGroupCommand:
        return HandleLogicGroupCommand();
    case DQReplyKind::ScreenSaverText:
        return HandleScreenSaverText();
    case DQReplyKind::Preset:
        return HandlePreset(word);
    case DQReplyKind::MacroList:
        return HandleMacroList();
    case DQReplyKind::IRRestore:
        return HandleIRRestore();
    case DQReplyKind::DSPLoad:
        return HandleDSPLoad();
    case DQReplyKind::ErrorHint:
        return Hint(word.Hint, vb::NumberText(mNumber));
    case DQReplyKind::Hint:
        // The factory reset carries no number.
        return Hint(word.Hint, word.Word == "RESETF" ? vb::Variant(vb::ObjectRef()) : vb::Variant(mNumber));
    case DQReplyKind::Ignore:
        return;
    }
}

// --- Reading values ---

std::string CDQReplyParser::From(std::size_t at) const {
    return at - 1 < mLine.size() ? mLine.substr(at - 1) : std::string();
}

std::string CDQReplyParser::CharAt(std::size_t at) const {
    return at - 1 < mLine.size() ? mLine.substr(at - 1, 1) : std::string();
}

std::string CDQReplyParser::Checked(std::string text, bool sound) const {
    if (!sound) NoValueOfItsSetting(mLine);
    return text;
}

vb::Variant CDQReplyParser::ReadValue(DQValueForm form, int at) const {
    const auto p = static_cast<std::size_t>(at);
    // The split's number is all that follows the word: a letter after it, or no digit at all, is no number.
    auto splitNumber = [&] {
        const std::string_view after = std::string_view(mLine).substr(std::min(mWordSize, mLine.size()));
        if (!IsSplitNumber(after)) NoValueOfItsSetting(mLine);
        return mNumber;
    };
    switch (form) {
    case DQValueForm::None:
        break;
    case DQValueForm::Decimal:
        return DQDecimal16(From(p));
    case DQValueForm::LongDecimal:
        return DQDecimal32(From(p));
    case DQValueForm::DecimalFlag:
        return Flag(From(p));
    case DQValueForm::DigitChar:
        return DQDecimal16(CharAt(p));
    case DQValueForm::FlagChar:
        return Flag(CharAt(p));
    case DQValueForm::FlagText:
        return Flag(From(p));
    case DQValueForm::Text:
        return From(p);
    case DQValueForm::TextChar:
        return CharAt(p);
    case DQValueForm::Number:
        return splitNumber();
    case DQValueForm::NumberFlag:
        return IDQ57xx::CharToBoolean(vb::NumberText(splitNumber()));
    case DQValueForm::NumberNotZero:
        return splitNumber() != 0;
    case DQValueForm::DecimalText:
        return DecimalTextOf(From(p));
    case DQValueForm::FilterType: {
        const std::int16_t type = DQDecimal16(From(p));
        Checked({}, type >= kFirstFilterType && type <= kLastFilterType);
        return type;
    }
    case DQValueForm::InputPins:
        return Checked(From(p), IsPinText(From(p), kLogicInputPins));
    case DQValueForm::OutputPins:
        return Checked(From(p), IsPinText(From(p), kLogicOutputPins));
    }
    return {};
}

std::string CDQReplyParser::DecimalTextOf(std::string text) const {
    const bool sound = IsDecimalText(text);
    return Checked(std::move(text), sound);
}

bool CDQReplyParser::Flag(const std::string& text) const {
    Checked({}, IsFlag(text));
    return IDQ57xx::CharToBoolean(text);
}

vb::Variant CDQReplyParser::ListValue(DQListCodec codec, const std::string& character) {
    switch (codec) {
    case DQListCodec::None:
        break;
    case DQListCodec::Integer:
        return IDQ57xx::CharToInteger(character);
    case DQListCodec::Flag:
        return IDQ57xx::CharToBoolean(character);
    case DQListCodec::Char:
        return character;
    case DQListCodec::Digit:
        return DQDecimal16(character);
    }
    return {};
}

void CDQReplyParser::Store(const std::string& key, const vb::Variant& value) {
    if (mCapture) {
        (*mCapture)[key] = value;
        return;
    }
    mDevice.SetDeviceValue(key, value);
}

template <typename Titles, typename KeyOf>
void CDQReplyParser::StoreList(const Titles& titles, const std::string& values, DQListCodec codec,
                               KeyOf keyOf) {
    // A flag spoilt anywhere in the list spoils the line: no channel of it is stored.
    if (codec == DQListCodec::Flag)
        for (std::size_t i = 0; i < std::min(values.size(), titles.size()); ++i)
            if (!IsFlag(values.substr(i, 1))) NoValueOfItsSetting(mLine);
    std::size_t at = 0;
    for (const std::string& title : titles) {
        // A list that ends early says nothing about the channels past its end: they keep their values.
        if (at >= values.size()) {
            mCutShort = true;
            return;
        }
        Store(keyOf(title), ListValue(codec, values.substr(at, 1)));
        ++at;
    }
}

// --- Views and the document tree ---

std::shared_ptr<IDocument> CDQReplyParser::OwnerRef() const {
    if (auto implementer = mDocument.Implementer()) return implementer;
    return std::dynamic_pointer_cast<IDocument>(mDocument.weak_from_this().lock());
}

void CDQReplyParser::Hint(std::string_view hint, const vb::Variant& value) {
    mDocument.UpdateAllViews(OwnerRef(), std::string(hint), value);
}

// --- The words ---

void CDQReplyParser::HandleChannel(const DQReplyWord& word) {
    const std::string channel = CharAt(static_cast<std::size_t>(word.ChannelAt));
    if (channel == "*" && word.List != SignalSelection::None) {
        StoreList(DQChannelTitles(mEngine, word.List, word.ListPassOver),
                  From(static_cast<std::size_t>(word.ChannelAt) + 1), word.ListCodec, [&](const std::string& title) { return word.Key.Build(title); });
        return;
    }
    const std::string key = DQChannelKey(word, channel);
    Store(key, ReadValue(word.Value, word.ValueAt));
}

void CDQReplyParser::HandleFixed(const DQReplyWord& word) {
    Store(std::string(word.Key.Prefix), ReadValue(word.Value, word.ValueAt));
    if (!mCapture) DQRunAfterStore(mEngine, word.After);
}

void CDQReplyParser::HandleNumbered(const DQReplyWord& word) {
    // The number ends at its comma: "LIA19kV" is a line whose comma was spoilt, not pin 19's text "kV".
    const std::string expected = std::string(word.Word) + vb::NumberText(mNumber) + "," + mRest;
    if (mLine != expected) NoValueOfItsSetting(mLine);
    if (word.Value != DQValueForm::None) ReadValue(word.Value, static_cast<int>(mLine.size() - mRest.size()) + 1);
    Store(word.Key.Build(vb::NumberText(mNumber)), mRest);
}

void CDQReplyParser::HandleFilterBand(const DQReplyWord& word) {
    const auto channelAt = static_cast<std::size_t>(word.ChannelAt);
    // The band is one digit between two commas; a spoilt comma or band could otherwise name another key
    // (the store's keys ignore case: band "S" of "Enable" is the channel's "FiltersEnable").
    const std::string band = CharAt(channelAt + 2);
    if (CharAt(channelAt + 1) != "," || CharAt(channelAt + 3) != "," || band.empty() || !vb::IsAsciiDigit(band[0]))
        NoValueOfItsSetting(mLine);
    Store(DQFilterBandKey(word, CharAt(channelAt), CharAt(channelAt + 2)),
          ReadValue(word.Value, word.ValueAt));
}

// The device always sends the whole band: its number and the six parameters. A reply with fewer numbers, or
// with a field that is no number, was cut or spoilt on the way, and its last field may be a number cut short
// ("1000" arriving as "100"): it stores nothing, so the band keeps what it held.
void CDQReplyParser::HandleFilterAll(const DQReplyWord& word) {
    const std::string fields = From(8);
    std::vector<std::int16_t> numbers;
    std::size_t from = 0;
    while (from <= fields.size()) {
        const std::size_t comma = std::min(fields.find(',', from), fields.size());
        const std::string field = fields.substr(from, comma - from);
        const std::size_t digits = !field.empty() && (field[0] == '-' || field[0] == '+') ? 1 : 0;
        if (field.size() == digits || field.size() > digits + 5 ||
            !std::all_of(field.begin() + static_cast<std::ptrdiff_t>(digits), field.end(), vb::IsAsciiDigit)) {
            mCutShort = true;
            return;
        }
        std::string name, rest;
        std::int16_t value = 0;
        IDevice::SplitString(field, name, value, rest);
        numbers.push_back(value);
        from = comma + 1;
    }
    if (numbers.size() != kBandParameters.size() + 2) {
        mCutShort = true;
        return;
    }
    const std::string bandKey = std::string(word.Key.Prefix) + CharAt(6) + "Filter" + vb::NumberText(numbers[0]);
    for (std::size_t i = 0; i < kBandParameters.size(); ++i)
        Store(bandKey + std::string(kBandParameters[i]), numbers[i + 1]);
    Store(bandKey + "Enable", IDQ57xx::CharToBoolean(vb::NumberText(numbers.back())));
}

void CDQReplyParser::HandleMatrix(const DQReplyWord& word) {
    std::string source, destination, value;
    IDQ57xx::ParseMatrixCommand(mLine, source, destination, value);
    const std::string suffix(word.Key.Prefix);
    const bool gain = suffix == "Gain";
    const DQListCodec codec = gain ? DQListCodec::Integer : DQListCodec::Flag;
    auto crosspoint = [&suffix](const std::string& from, const std::string& to) {
        return "Matrix" + from + to + suffix;
    };
    auto rowKey = [&](const std::string& title) { return crosspoint(source, title); };

    const bool gate = suffix == "Gate";
    auto columnKey = [&](const std::string& to) {
        return [&crosspoint, to](const std::string& title) { return crosspoint(title, to); };
    };
    if (gate) {
        if (destination == "*") return StoreList(DQMatrixRow(mEngine, source, true), value, codec, rowKey);
        if (source == "*")
            return StoreList(DQMatrixColumn(mEngine, destination, true, false, -1), value, codec,
                             columnKey(destination));
        return Store(crosspoint(source, destination), Flag(value));
    }
    if (source != "*" && destination != "*") {
        if (gain) return Store(crosspoint(source, destination), DQDecimal16(value));
        return Store(crosspoint(source, destination), Flag(value.substr(0, 1)));
    }
    if (source != "*") return StoreList(DQMatrixRow(mEngine, source, false), value, codec, rowKey);
    // Only a column longer than the model's threshold carries the "P" sub-mix inputs.
    const bool withPBus = static_cast<int>(value.size()) > mEngine.MinLengthOfPBusMatrixCommand();
    const auto titles = DQMatrixColumn(mEngine, destination, false, withPBus, DQDeviceNumber(mAddress));
    StoreList(titles, value, codec,
              columnKey(DQIsSubMixInput(destination) ? destination : destination.substr(0, 2)));
}

void CDQReplyParser::HandleLabel() {
    std::string name, label;
    IDQ57xx::ParseLabelCommand(mLine, name, label);
    const std::string key = DQLabelKey(name);
    if (!key.empty()) Store(key, label);
}

void CDQReplyParser::HandleLevelData() {
    std::vector<std::string> slotKeys;
    slotKeys.reserve(kLevelSlots);
    for (const std::string& title : DQChannelTitles(mEngine, SignalSelection::Inputs))
        slotKeys.push_back("Input" + title + "Level");
    for (const std::string& title : DQChannelTitles(mEngine, SignalSelection::Outputs))
        slotKeys.push_back("Output" + title + "Level");
    for (const auto& reference : mEngine.SelectSignals(SignalSelection::References))
        slotKeys.push_back("Reference" + vb::Right(reference->Title(), 1) + "Level");
    const std::vector<std::string> mics = DQChannelTitles(mEngine, SignalSelection::MicInputs);
    for (const char* suffix : {"RoomGain", "AGCGain", "AECState"})
        for (const std::string& title : mics)
            slotKeys.push_back("Input" + title + suffix);
    if (slotKeys.size() > kLevelSlots)
        throw vb::VBError(vb::errSubscriptOutOfRange, "Subscript out of range: more than 50 level slots",
                          "IDQ57xx.HandleMessage");

    const std::string data = From(7);
    const std::string selected = vb::CStr(mStore.GetValue("LevelSelect"));
    FreezeScope freeze(mDocument);
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < kLevelSlots; ++slot) {
        if (slot >= selected.size() || selected[slot] != '1' || next >= data.size()) continue;
        const std::int16_t level = IDQ57xx::CharToInteger(data.substr(next, 1));
        if (slot < slotKeys.size()) Store(slotKeys[slot], level);
        ++next;
    }
    freeze.Thaw();
}

void CDQReplyParser::HandleLogicState(const DQReplyWord& word) {
    std::size_t pins = 0;
    for (const LogicPins& entry : kLogicPins)
        if (entry.Word == word.Word) pins = entry.Pins;
    if (mLine.size() < 3 + pins) return;
    const std::string key(word.Key.Prefix);
    // A state a line spoilt on the way would give a pin that is neither on nor off.
    Store(key, Checked(From(4), IsPinText(From(4), pins)));
    for (std::size_t pin = 1; pin <= pins; ++pin)
        Store(key + vb::NumberText(static_cast<std::int32_t>(pin)), CharAt(3 + pin));
}

void CDQReplyParser::HandleLogicGroupCommand() {
    std::string group, value, command;
    IDQ57xx::ParseTwoParameterCommand(mLine, group, value, command);
    Store(DQLogicGroupCommandKey(group, value), command);
}

void CDQReplyParser::HandleScreenSaverText() {
    Store(DQScreenSaverTextKey(mNumber, CharAt(9)), From(11));
}

void CDQReplyParser::HandlePreset(const DQReplyWord& word) {
    const std::string contents = "Preset" + vb::NumberText(mNumber) + "Contents";
    if (!word.Key.Prefix.empty()) {
        // "PRESETP" and "PRESETX": the number itself.
        Store(std::string(word.Key.Prefix), mNumber);
    } else if (word.Word == "PRESETK") {
        Store(contents, std::string());
    } else if (word.Word == "PRESETW") {
        // During an upload the document holds the next preset's values, or its own, by the time this reply
        // is read: the preset's stored contents are already what the device was given.
        if (!(mDevice.CommandSequenceRunning() && mDevice.CommandSequenceName() == "UploadAttributes"))
            Store(contents, mDevice.SaveSettingsToString());
    } else if (!mRest.empty()) {
        // A listing builds on what the device listed before. In compare mode the device's lines reach the
        // compare value only, so that is where the earlier lines are. The listing ends, as a macro's does,
        // with the number alone: that line is no command of the preset, and an empty preset is answered
        // with it only.
        const std::shared_ptr<CDataSource>& source = mStore.Store();
        const vb::Variant listed =
            source && source->CompareFlag() ? source->GetCompareValue(contents) : mStore.GetValue(contents);
        Store(contents, vb::CStr(listed) + mRest + "\r");
    }
    Hint(word.Hint, mNumber);
}

void CDQReplyParser::HandleMacroList() {
    const std::int16_t listing = mEngine.IRListMacro();
    if (listing != 0 && mRest.empty() && listing < kLastRemoteMacro) {
        const std::int16_t following = static_cast<std::int16_t>(listing + 1);
        mEngine.SetIRListMacro(following);
        // A listing builds on what the document holds: the next macro starts from its default, or its old
        // lines would stay in front of the restored ones.
        mStore.ResetValue("Macro" + vb::NumberText(following) + "Contents");
        mEngine.SendToDevice("MACROL", vb::NumberText(following) + "?", false, true);
    }
    mEngine.AppendMacro(mNumber, mRest);
}

void CDQReplyParser::HandleIRRestore() {
    std::int32_t macro = kFirstRemoteMacro;
    if (CharAt(7) == "*") {
        mEngine.SetIRListMacro(kFirstRemoteMacro);
    } else {
        mEngine.SetIRListMacro(0);
        macro += DQDecimal16(From(7));
        if (macro > INT16_MAX)
            throw vb::VBError(vb::errOverflow, "Overflow: macro " + vb::NumberText(macro), "IDQ57xx.HandleMessage");
    }
    mStore.ResetValue("Macro" + vb::NumberText(macro) + "Contents");
    mEngine.SendToDevice("MACROL", vb::NumberText(macro) + "?", false, true);
}

void CDQReplyParser::HandleDSPLoad() {
    const std::int16_t load = DQDecimal16(From(8));
    Store("DSPLoad", load);
    const auto self = OwnerRef();
    mDocument.SendNotify(self, "DSPLoad", load);
    mDocument.SendNotify(self, "DSPLoadDevice", mDevice.FriendlyName() + ":" + vb::Right(mAddress, 2));
}
