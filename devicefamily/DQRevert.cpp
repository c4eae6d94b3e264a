/*
 * Works out which stored keys a refused command stood for and hands each to the engine's
 * RevertToDevice. The leading word selects a row of the revert tables, and that row's kind selects
 * the way the key is built. Key parts and channel positions come from the reply word of the same
 * name, so a refusal addresses the keys its reply would store. A "*" becomes a loop over titles
 * wherever the word has a list for it.
 */
#include "devicefamily/DQRevert.h"

#include "comm/IDevice.h"
#include "devicefamily/DQMatrixWalk.h"
#include "devicefamily/DQReplyWords.h"
#include "devicefamily/DQRevertWords.h"
#include "devicefamily/IDQ57xx.h"

namespace {

constexpr const char* kPBusFeature = "DQBusHasPBus";

} // namespace

// Both strings are held by reference, so the caller must keep them alive until Run has returned.
CDQRevert::CDQRevert(IDQ57xx& engine, const std::string& address, const std::string& failedCommand,
                     std::int16_t errorNumber)
    : mEngine(engine), mDevice(*engine.OwnerDevice()), mAddress(address), mFailed(failedCommand),
      mError(errorNumber) {}

// The text is split only when no prefix word matches, so mNumber stays 0 for prefix words; rows
// that need the number must be split words.
void CDQRevert::Run() {
    if (const DQRevertWord* word = DQFindRevertPrefixWord(mFailed)) return RevertWord(*word);
    std::string split;
    IDevice::SplitString(mFailed, split, mNumber, mRest);
    if (const DQRevertWord* word = DQFindRevertSplitWord(split)) RevertWord(*word);
}

// A position of 0 also gives an empty string, because the unsigned subtraction wraps past any
// size.
std::string CDQRevert::CharAt(std::size_t at) const {
    return at - 1 < mFailed.size() ? mFailed.substr(at - 1, 1) : std::string();
}

void CDQRevert::Revert(const std::string& key) {
    mEngine.RevertToDevice(key);
}

void CDQRevert::RevertWord(const DQRevertWord& word) {
    // Reply is null when no reply word has this row's name; there is then no key to build.
    if (!word.Reply) return;
    const DQReplyWord& reply = *word.Reply;
    switch (word.Kind) {
    case DQRevertKind::Channel:
        return RevertChannel(word);
    case DQRevertKind::FilterBand: {
        const auto channelAt = static_cast<std::size_t>(reply.ChannelAt);
        return Revert(DQFilterBandKey(reply, CharAt(channelAt), CharAt(channelAt + 2)));
    }
    case DQRevertKind::Fixed:
        return RevertFixed(word);
    case DQRevertKind::Numbered:
        return Revert(reply.Key.Build(vb::NumberText(mNumber)));
    case DQRevertKind::Label: {
        std::string name, label;
        IDQ57xx::ParseLabelCommand(mFailed, name, label);
        const std::string key = DQLabelKey(name);
        if (!key.empty()) Revert(key);
        return;
    }
    case DQRevertKind::Matrix:
        return RevertMatrix(word);
    case DQRevertKind::LogicGroupCommand: {
        std::string group, value, command;
        IDQ57xx::ParseTwoParameterCommand(mFailed, group, value, command);
        return Revert(DQLogicGroupCommandKey(group, value));
    }
    // Character 9 is the line only after a one-digit page: "SSTEXT1,2" gives page 1, line "2".
    case DQRevertKind::ScreenSaverText:
        return Revert(DQScreenSaverTextKey(mNumber, CharAt(9)));
    case DQRevertKind::Nothing:
        return;
    }
}

void CDQRevert::RevertChannel(const DQRevertWord& word) {
    const DQReplyWord& reply = *word.Reply;
    const std::string channel = CharAt(static_cast<std::size_t>(reply.ChannelAt));
    if (channel == "*" && reply.List != SignalSelection::None) {
        for (const std::string& title : DQChannelTitles(mEngine, reply.List, reply.ListPassOver))
            Revert(reply.Key.Build(title));
        return;
    }
    // ChannelAsTitle is tested first, so such a word never goes through the digit check that can
    // throw in DQChannelKey.
    Revert(word.ChannelAsTitle ? reply.Key.Build(channel) : DQChannelKey(reply, channel));
}

void CDQRevert::RevertFixed(const DQRevertWord& word) {
    // The test for 0 keeps a refusal without an error number from matching rows that name no
    // exception.
    if (word.NothingAfterError != 0 && word.NothingAfterError == mError) return;
    const DQReplyWord& reply = *word.Reply;
    Revert(std::string(reply.Key.Prefix));
    DQRunAfterStore(mEngine, reply.After);
}

void CDQRevert::RevertMatrix(const DQRevertWord& word) {
    std::string source, destination, value;
    IDQ57xx::ParseMatrixCommand(mFailed, source, destination, value);
    // The matrix words keep their property in the prefix of their key.
    const std::string suffix(word.Reply->Key.Prefix);
    auto crosspoint = [&suffix](const std::string& from, const std::string& to) {
        return "Matrix" + from + to + suffix;
    };
    auto revertRow = [&](const std::vector<std::string>& titles) {
        for (const std::string& title : titles)
            Revert(crosspoint(source, title));
    };
    auto revertColumn = [&](const std::vector<std::string>& titles, const std::string& to) {
        for (const std::string& title : titles)
            Revert(crosspoint(title, to));
    };

    // Gates are walked apart from the other properties: with "*" on both sides the row walk wins
    // here, while below the column walk does.
    if (suffix == "Gate") {
        if (destination == "*") return revertRow(DQMatrixRow(mEngine, source, true));
        if (source == "*") return revertColumn(DQMatrixColumn(mEngine, destination, true, false, -1), destination);
        return Revert(crosspoint(source, destination));
    }
    if (source != "*" && destination != "*") return Revert(crosspoint(source, destination));
    if (source != "*") return revertRow(DQMatrixRow(mEngine, source, false));
    const bool withPBus = word.PBusByFeature && mDevice.FeatureImplemented(kPBusFeature);
    // The column is looked up by the full destination, but its keys carry just the first two
    // characters unless it is a sub-mix input.
    revertColumn(DQMatrixColumn(mEngine, destination, false, withPBus, DQDeviceNumber(mAddress)),
                 DQIsSubMixInput(destination) ? destination : destination.substr(0, 2));
}
