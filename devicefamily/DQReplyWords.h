#pragma once
// The reply words of the six-model line as data: which key each word stores, where its channel sits and how
// it is read, which channels its "*" list covers and how each list character decodes.
//
// A reply line is recognised in two stages. Stage 1 compares the beginning of the line with an ordered list
// of words, a longer word always before any word it begins with ("DELAYOE" before "DELAYO"), so that a line
// that starts with a stage-1 word is handled by that word whatever follows it. Stage 2 cuts the line with
// IDevice::SplitString and looks the leading word up whole.
//
// The same tables tell the revert of a refused command which keys that command stood for, so the keys that a
// reply stores and the keys that a refusal puts back are built in one place: DQChannelKey and
// DQChannelTitles for the channel words, DQLabelKey for labels, and the walks of DQMatrixWalk.h for the
// matrix.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devicefamily/DQ57xxSignalSelection.h"

class IDQ57xx;

// What a word's reply carries, and so which handler reads it.
enum class DQReplyKind : std::uint8_t {
    Channel,           // word, one channel character, value; or "*" and one character per channel
    Fixed,             // one value under one fixed key
    Numbered,          // word, the split's number, the rest as text under prefix + number + suffix
    FilterBand,        // word, channel, separator, band character, separator, value
    FilterAll,         // word, channel, separator, band and the six band parameters
    Matrix,            // crosspoint, row or column
    Label,             // word, label name, ",", text
    LevelData,         // one level character per selected slot
    LogicState,        // "LI"/"LO": a character not looked at, then one state character per pin
    LogicGroupCommand, // "LIN" group, value, command
    ScreenSaverText,   // page, line, text
    Preset,            // preset reports, each with a view hint
    MacroList,         // one line of a listed macro
    IRRestore,         // the device asks for its infrared-remote macros to be read again
    DSPLoad,           // stored and notified through the document tree
    ErrorHint,         // "ERROR#": a view hint only
    Hint,              // non-volatile memory and factory reset: a view hint only
    Ignore,            // "PING", "PONG"
};

// How the channel character goes into the key.
enum class DQChannelUse : std::uint8_t {
    Title,  // unchanged
    Number, // read as a decimal digit; anything else ends the handling of the line
};

// How one value is read from the line. `ValueAt` gives the position (counted from 1) where the table needs
// one.
enum class DQValueForm : std::uint8_t {
    None,
    Decimal,       // the text from ValueAt as a 16-bit decimal (DQDecimal16)
    LongDecimal,   // the same as a 32-bit decimal
    DecimalFlag,   // a 16-bit decimal, True exactly when it is 1
    DigitChar,     // the one character at ValueAt as a decimal
    FlagChar,      // CharToBoolean of the one character at ValueAt
    FlagText,      // CharToBoolean of the whole text from ValueAt
    Text,          // the text from ValueAt, unchanged
    TextChar,      // the one character at ValueAt, as text
    Number,        // the split's number, as a 16-bit integer
    NumberFlag,    // CharToBoolean of the split's number written in decimal: True exactly for 1
    NumberNotZero, // True when the split's number is not 0
    DecimalText,     // the text from ValueAt, unchanged, which must read as a decimal (a number the device keeps)
    FilterType,    // a 16-bit decimal that must be one of the filter type codes, 1 to 7
    InputPins,     // the text from ValueAt, one "0" or "1" for each of the 24 logic inputs
    OutputPins,    // the same for the 20 logic outputs
};
// A value that its setting cannot hold (a flag that is neither "0" nor "1", a number with a letter in it
// or none at all, a filter type that is no type, a pin text of another length) makes the line unreadable: a line spoilt on the way
// is then dropped, as one whose word was spoilt is, and never taken for the device's setting.

// How one character of a "*" list decodes.
enum class DQListCodec : std::uint8_t {
    None,
    Integer, // CharToInteger, stored as a 16-bit integer
    Flag,    // CharToBoolean
    Char,    // the character itself, as text
    Digit,   // the character as a decimal; a character that is no digit ends the handling of the line
};

// What follows the store of some fixed words.
enum class DQAfterStore : std::uint8_t { Nothing, ResetLevels, ResetGates, ResetCameraGates };

// Runs the reset that follows a stored (or reverted) reporting switch.
void DQRunAfterStore(IDQ57xx& engine, DQAfterStore after);

// A key made of a prefix, the channel (title, number or band part) and a suffix.
struct DQKey {
    std::string_view Prefix;
    std::string_view Suffix;
    std::string Build(std::string_view middle) const;
};

struct DQReplyWord {
    std::string_view Word;
    DQReplyKind Kind = DQReplyKind::Ignore;
    // Channel words: position of the channel character; filter words: of the channel, the band being two on.
    int ChannelAt = 0;
    DQChannelUse Use = DQChannelUse::Title;
    // Fixed words: Prefix is the whole key.
    DQKey Key;
    DQValueForm Value = DQValueForm::None;
    int ValueAt = 0;
    // The channels of a "*" list, in signal-list order; None: "*" is taken as a channel title and stores
    // nothing.
    SignalSelection List = SignalSelection::None;
    DQListCodec ListCodec = DQListCodec::None;
    DQAfterStore After = DQAfterStore::Nothing;
    // Preset and hint words: the view hint.
    std::string_view Hint;
    // The signals of List passed over (dq57xx::PassOver bits).
    unsigned ListPassOver = dq57xx::kPassOverNone;
};

// Stage 1: the word the line begins with, or nullptr.
const DQReplyWord* DQFindPrefixWord(std::string_view line);
// Stage 2: the word equal to the whole split word, or nullptr.
const DQReplyWord* DQFindSplitWord(std::string_view word);
// Every word of both stages, stage 1 first in its order (for tests and for walks over the tables).
const std::vector<const DQReplyWord*>& DQAllReplyWords();

// The titles of a selection on the engine's signals, in signal-list order, less those passed over.
std::vector<std::string> DQChannelTitles(IDQ57xx& engine, SignalSelection selection,
                                         unsigned passOver = dq57xx::kPassOverNone);

// The key that a channel word's channel character stands for. Throws VBError 13 when the word reads its
// channel as a number and the character is no digit.
std::string DQChannelKey(const DQReplyWord& word, std::string_view channel);

// The key a label reply stores for its name; empty when the name fits no rule.
std::string DQLabelKey(std::string_view name);

// The keys of the words whose fields are not one channel: a filter band ("Input" + "3" + "Filter" + "2" +
// "Gain"), a screen-saver line ("ScreenSaver" + page + "Text" + line) and a logic group's command.
std::string DQFilterBandKey(const DQReplyWord& word, std::string_view channel, std::string_view band);
std::string DQScreenSaverTextKey(std::int16_t page, std::string_view line);
std::string DQLogicGroupCommandKey(std::string_view group, std::string_view value);
