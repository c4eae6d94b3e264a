// The command queue: replacement of queued values, culling of acknowledged repeats, the ends of the queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/CCommandQueue.h"
#include "platform/runtime/VBError.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

// A table row for one queued record. KeepMatches is last and defaults to false, so a row spells it
// out just where it is set.
struct Queued {
    std::string Command;
    std::string Parameter;
    bool KeepMatches = false;
};

// The queue as "Command+Parameter" texts, with a "!" behind kept records.
Lines Contents(const CCommandQueue& queue) {
    Lines out;
    // The two texts are joined with nothing between them: command "GAINI1" with parameter "5"
    // reads "GAINI15", and "MUTEI1" with "1" reads "MUTEI11".
    for (const auto& record : queue.Queue().Items()) out.push_back(record->Text() + (record->KeepMatches ? "!" : ""));
    return out;
}

void Fill(CCommandQueue& queue, const std::vector<Queued>& records) {
    for (const auto& r : records) queue.Enqueue(r.Command, r.Parameter, r.KeepMatches, true);
}

TEST(CommandQueueTest, EnqueueReplacesQueuedValuesOfTheSameCommandUnlessKept) {
    struct Case {
        const char* What;
        std::vector<Queued> Records;
        Lines Expected;
    };
    // KeepMatches works on the record being added: when it is false, the older records with the
    // same command go first, whatever their own flags. So "DUMP*" with 1, 2 (kept) and 3 ends as
    // "DUMP*3", while the kept 2 had left 1 in place.
    const std::vector<Case> cases = {
        {"the same command twice", {{"DUMP*", ""}, {"DUMP*", ""}}, {"DUMP*"}},
        {"a newer value replaces and moves to the end", {{"GAINI1", "5"}, {"MUTEI1", "1"}, {"GAINI1", "7"}},
         {"MUTEI11", "GAINI17"}},
        {"A, B, A gives B, A", {{"A", ""}, {"B", ""}, {"A", ""}}, {"B", "A"}},
        {"a kept second copy stays beside the first", {{"DUMP*", ""}, {"DUMP*", "", true}}, {"DUMP*", "DUMP*!"}},
        {"a third without keeping removes both, kept or not",
         {{"DUMP*", "1"}, {"DUMP*", "2", true}, {"DUMP*", "3"}},
         {"DUMP*3"}},
        {"the comparison is exact, case included", {{"gaini1", "5"}, {"GAINI1", "5"}, {"GAINI10", "5"}},
         {"gaini15", "GAINI15", "GAINI105"}},
    };
    for (const auto& c : cases) {
        CCommandQueue queue;
        Fill(queue, c.Records);
        EXPECT_EQ(Contents(queue), c.Expected) << c.What;
        EXPECT_EQ(queue.Count(), static_cast<int>(c.Expected.size())) << c.What;
    }
}

TEST(CommandQueueTest, CullDropsRepeatsOfTheAcknowledgedCommand) {
    struct Case {
        const char* What;
        std::vector<Queued> Records;
        Queued Acknowledged;
        Lines Expected;
    };
    // A record is a repeat when its command begins with the acknowledged command and its parameter
    // is equal. "GAINI10" with "5" therefore goes on an acknowledged "GAINI1" with "5", while
    // "GAIN" is too short to match "GAINI". Here KeepMatches guards the record that carries it.
    const std::vector<Case> cases = {
        {"another parameter is no repeat", {{"GAINI1", "5"}}, {"GAINI1", "7"}, {"GAINI15"}},
        {"the only record", {{"GAINI1", "5"}}, {"GAINI1", "5"}, {}},
        {"the newest record", {{"MUTEI1", "1"}, {"GAINI1", "5"}}, {"GAINI1", "5"}, {"MUTEI11"}},
        {"a kept record stays", {{"GAINI1", "5", true}}, {"GAINI1", "5"}, {"GAINI15!"}},
        {"a longer command that begins with the acknowledged one", {{"GAINI10", "5"}}, {"GAINI1", "5"}, {}},
        {"every repeat, adjacent ones too",
         {{"DUMP*", "", true}, {"DUMP*", ""}, {"DUMP*X", ""}, {"LEVEL", ""}},
         {"DUMP*", ""},
         {"DUMP*!", "LEVEL"}},
        {"a shorter command is no repeat", {{"GAIN", "5"}}, {"GAINI", "5"}, {"GAIN5"}},
    };
    for (const auto& c : cases) {
        CCommandQueue queue;
        for (const auto& r : c.Records) queue.Enqueue(r.Command, r.Parameter, true, true);
        // Kept or not as the case says: Enqueue above kept all so that none replaced another.
        auto records = queue.Queue().Items();
        // The list is a copy but its elements point to the queued records, so the flags set here
        // reach the queue. Index i fits both lists because nothing was replaced on the way in.
        for (std::size_t i = 0; i < records.size(); ++i) records[i]->KeepMatches = c.Records[i].KeepMatches;
        CCommand acknowledged;
        acknowledged.Command = c.Acknowledged.Command;
        acknowledged.Parameter = c.Acknowledged.Parameter;
        queue.Cull(acknowledged, 1);
        EXPECT_EQ(Contents(queue), c.Expected) << c.What;
    }
}

TEST(CommandQueueTest, CullFromALaterStartReadsTheCommandFromThere) {
    CCommandQueue queue;
    queue.Enqueue("XGAINI1", "5", false, true);
    queue.Enqueue("GAINI1", "5", false, true);
    CCommand acknowledged;
    acknowledged.Command = "GAINI1";
    acknowledged.Parameter = "5";
    // Positions count from 1. From 2, "XGAINI1" reads "GAINI1" and matches, while "GAINI1" reads
    // "AINI1" and stays.
    queue.Cull(acknowledged, 2);
    EXPECT_EQ(Contents(queue), (Lines{"GAINI15"}));
    queue.Cull(acknowledged, 0);  // a start the text functions refuse removes nothing and does not fail
    EXPECT_EQ(Contents(queue), (Lines{"GAINI15"}));
    queue.Cull(acknowledged, 1);
    EXPECT_EQ(queue.Count(), 0);
}

TEST(CommandQueueTest, DequeueAndPeekAtTheEndsOfTheQueue) {
    CCommandQueue queue;
    std::string command = "untouched";
    std::string parameter = "untouched";
    // Both flags start as true, so that a Dequeue that cleared them on an empty queue would be
    // noticed.
    bool ack = true;
    bool keep = true;
    EXPECT_EQ(queue.Dequeue(command, parameter, ack, keep), "");
    EXPECT_EQ(command, "untouched");
    EXPECT_EQ(parameter, "untouched");
    EXPECT_TRUE(ack);
    EXPECT_TRUE(keep);
    // Position 1 of an empty queue gives an empty text, unlike position 3 of two records further
    // down, which raises an error.
    EXPECT_EQ(queue.Peek(1, command, parameter), "");
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);

    queue.Enqueue("GAINI1", "5", false, false);
    queue.Enqueue("DUMP*", "", true, true);
    EXPECT_EQ(queue.Peek(2, command, parameter), "DUMP*");
    EXPECT_EQ(command, "DUMP*");
    EXPECT_EQ(parameter, "");
    try {
        queue.Peek(3, command, parameter);
        // Reached just when Peek returns without throwing; without this line the test would pass
        // silently.
        ADD_FAILURE() << "a position past the end is the caller's error";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errSubscriptOutOfRange);
    }

    // Peek took nothing out: the first Dequeue still gives the oldest record, and the second gives
    // the one peeked at.
    EXPECT_EQ(queue.Dequeue(command, parameter, ack, keep), "GAINI15");
    EXPECT_EQ(command, "GAINI1");
    EXPECT_EQ(parameter, "5");
    EXPECT_FALSE(ack);
    EXPECT_FALSE(keep);
    EXPECT_EQ(queue.Dequeue(command, parameter, ack, keep), "DUMP*");
    EXPECT_TRUE(ack);
    EXPECT_TRUE(keep);
    EXPECT_EQ(queue.Count(), 0);
}

} // namespace
} // namespace mwtest
