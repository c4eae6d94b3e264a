#pragma once
// Which attributes a refused command stood for, as data: the words of the commands whose refusal puts
// attributes back, each tied to the reply word of the same name, whose key builder, channel position and
// "*" list it shares (DQReplyWords.h). A key that a reply stores and the key that the refusal of the same
// text puts back are therefore built in one place.
//
// Recognition runs in two stages as for replies, with lists of its own: stage 1 compares the beginning of
// the command text with an ordered list (a longer word before any word it begins with), stage 2 cuts the
// text with IDevice::SplitString and looks the leading word up whole. A word in neither list reverts
// nothing (the macro lines, the preset and memory commands, "PING").
//
// Where the refusal deliberately reads a text otherwise than the reply, the row says so in its own column,
// so the differences stay in sight here and not in the walk.

#include <cstdint>
#include <string_view>
#include <vector>

struct DQReplyWord;

enum class DQRevertKind : std::uint8_t {
    Channel,           // the reply word's key from the channel character, or its "*" list
    FilterBand,        // the reply word's band key; no "*" form
    Fixed,             // the reply word's one key, then the reply word's reset, if any
    Numbered,          // the reply word's prefix, the split's number, its suffix
    Label,             // the key of the label name (DQLabelKey)
    Matrix,            // crosspoint, row or column (DQMatrixWalk.h)
    LogicGroupCommand, // "LIN" group, value
    ScreenSaverText,   // page, line
    Nothing,           // the refusal says nothing about which keys
};

struct DQRevertWord {
    std::string_view Word;
    DQRevertKind Kind = DQRevertKind::Nothing;

    // --- Where the refusal differs from the reply ---
    // Channel words: the channel character is a title even where the reply reads it as a number, so that a
    // letter builds a key no store holds instead of failing.
    bool ChannelAsTitle = false;
    // Matrix columns: the "P" sub-mix inputs belong to the column when the firmware has "DQBusHasPBus";
    // the reply tells by the length of the column it received, which a refusal does not have.
    bool PBusByFeature = false;
    // Fixed words: after this error number nothing is put back (0: none).
    std::int16_t NothingAfterError = 0;

    // The reply word of the same name; set for every row but "Nothing" ones.
    const DQReplyWord* Reply = nullptr;
};

// Stage 1: the word the command text begins with, or nullptr.
const DQRevertWord* DQFindRevertPrefixWord(std::string_view failedCommand);
// Stage 2: the word equal to the whole split word, or nullptr.
const DQRevertWord* DQFindRevertSplitWord(std::string_view word);
// Every row of both stages, stage 1 first in its order (for tests).
const std::vector<const DQRevertWord*>& DQAllRevertWords();
