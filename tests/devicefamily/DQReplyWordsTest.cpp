// The shape of the reply word tables, on which both stages and the revert of refused commands rely.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devicefamily/DQReplyWords.h"
#include "platform/runtime/VBError.h"

namespace {

TEST(DQReplyWordsTest, EveryWordIsReachedByALineThatBeginsWithIt) {
    // A stage-1 word is found for itself unless an earlier word begins it; a stage-2 word only when no
    // stage-1 word begins it.
    std::set<std::string_view> seen;
    std::size_t prefixWords = 0;
    for (const DQReplyWord* word : DQAllReplyWords()) {
        EXPECT_TRUE(seen.insert(word->Word).second) << "twice: " << word->Word;
        const DQReplyWord* first = DQFindPrefixWord(word->Word);
        if (first == word) {
            ++prefixWords;
            continue;
        }
        EXPECT_EQ(first, nullptr) << word->Word << " is hidden by " << first->Word;
        EXPECT_EQ(DQFindSplitWord(word->Word), word) << word->Word;
    }
    EXPECT_EQ(prefixWords, 42u);
}

TEST(DQReplyWordsTest, ChannelWordsReadTheirChannelRightAfterTheWord) {
    for (const DQReplyWord* word : DQAllReplyWords()) {
        if (word->Kind != DQReplyKind::Channel) continue;
        EXPECT_EQ(word->ChannelAt, static_cast<int>(word->Word.size()) + 1) << word->Word;
        EXPECT_EQ(word->List == SignalSelection::None, word->ListCodec == DQListCodec::None) << word->Word;
    }
}

TEST(DQReplyWordsTest, ChannelKeys) {
    const DQReplyWord& gain = *DQFindPrefixWord("GAINI3-20");
    EXPECT_EQ(DQChannelKey(gain, "3"), "Input3Gain");
    EXPECT_EQ(DQChannelKey(gain, "*"), "Input*Gain");
    const DQReplyWord& aec = *DQFindSplitWord("AEC");
    EXPECT_EQ(DQChannelKey(aec, "3"), "Input3AEC");
    for (const char* channel : {"", "A", "*", "-", "12"})
        EXPECT_THROW(DQChannelKey(aec, channel), vb::VBError) << channel;
    EXPECT_EQ(DQChannelKey(*DQFindPrefixWord("AMNOMATA1"), "A"), "OutputANOMAttenuation");
}

} // namespace
