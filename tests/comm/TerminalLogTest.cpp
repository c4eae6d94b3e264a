// The coloured terminal log of a transport: queueing from the traffic notifications, the 100 ms writes, the
// character rules, the cut at the start, clearing, and a queue written as one edit.

#include <gtest/gtest.h>

#include "CommFixtures.h"
#include "comm/AppendToTerminal.h"
#include "platform/ui/RichTextBox.h"
#include "support/RichTextRuns.h"

namespace mwtest {
namespace {

class TerminalLog : public CommFixture {
protected:
    void SetUp() override {
        CommFixture::SetUp();
        root = MakeRoot();
        local = Make<CLocalSession>("Local", "CLocalSession", root);
        transport = MakeTransport("Comm #1", local);
        ASSERT_TRUE(transport);
        box = transport->log.LogControl();
        ASSERT_TRUE(box);
    }
    // The colour of the character at a position of the log.
    std::uint32_t ColourAt(int position) {
        box->SetSelStart(position);
        box->SetSelLength(1);
        return box->SelColor();
    }
    void Append(const std::string& text, std::uint32_t color = 0) { transport->log.AppendToLog(box, text, color); }
    void Tick() { Virtual().Advance(CTerminalLog::kDisplayInterval); }

    std::shared_ptr<CDataComm> root;
    std::shared_ptr<CLocalSession> local;
    std::shared_ptr<TestTransport> transport;
    platform::RichTextBox* box = nullptr;
};

TEST_F(TerminalLog, TheControlAndTheTimerAreHostedHiddenAndEmpty) {
    auto& host = application->host;
    EXPECT_TRUE(host.Contains("T" + transport->Key()));
    auto timer = host.Control<platform::Timer>("D" + transport->Key());
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->Interval(), 100);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(transport->log.TermSize(), 0);
    factory->DestroyDocument(transport);
    EXPECT_FALSE(host.Contains("T" + transport->Key()));
    EXPECT_FALSE(host.Contains("D" + transport->Key()));
    EXPECT_EQ(transport->log.LogControl(), nullptr);
}

TEST_F(TerminalLog, ASentLineIsQueuedBlueAndWrittenOnTheNextTick) {
    std::string line = "A00PING";
    EXPECT_TRUE(transport->Send(line));
    const auto& queue = transport->log.DisplayList();
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.Item(1).ItemData, "A00PING\r\n");
    EXPECT_EQ(queue.Item(1).Color, 0xff0000u);
    EXPECT_EQ(box->Text(), "") << "nothing is written before the tick";
    Tick();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(box->Text(), "A00PING\r\n");
    EXPECT_EQ(transport->log.TermSize(), 9);
    EXPECT_EQ(ColourAt(0), 0xff0000u);
}

TEST_F(TerminalLog, TrafficOfEachKindShowsInItsColourAndTheEscapedForm) {
    transport->Receive("A00\xC8X\r");  // a packet holding the byte 200
    transport->Receive("junk\r");
    std::string line = "B01PING";
    transport->Send(line);
    Tick();
    EXPECT_EQ(box->Text(), "A00\\200X\r\njunk\r\nB01PING\r\n");
    EXPECT_EQ(ColourAt(0), 255u);
    EXPECT_EQ(ColourAt(10), 0u);
    EXPECT_EQ(ColourAt(16), 0xff0000u);
    EXPECT_EQ(transport->log.TermSize(), static_cast<int>(box->Text().size()));
}

TEST_F(TerminalLog, RawCharactersFromAbove127ShowAsTheirCode) {
    Append("A00\xC8X");
    EXPECT_EQ(box->Text(), "A00<200>X");
    EXPECT_EQ(transport->log.TermSize(), 9);
}

// The text's own line feed is dropped and its carriage return becomes CR LF.
TEST_F(TerminalLog, LineEndsOfTheTextBecomeOneCRLF) {
    Append("abc\r\n");
    EXPECT_EQ(box->Text(), "abc\r\n");
    EXPECT_EQ(transport->log.TermSize(), 5);
    Append("x\ny\rz");
    EXPECT_EQ(box->Text(), "abc\r\nxy\r\nz");
    EXPECT_EQ(transport->log.TermSize(), 10);
}

TEST_F(TerminalLog, ALeadingBackspaceReplacesTheLastCharacterOthersAreDropped) {
    Append("abc", 255);
    Append("\bX", 0xff0000);
    EXPECT_EQ(box->Text(), "abX");
    EXPECT_EQ(ColourAt(2), 0xff0000u);
    Append("d\be");
    EXPECT_EQ(box->Text(), "abXde");
    EXPECT_EQ(transport->log.TermSize(), 5);
}

TEST_F(TerminalLog, ABackspaceOnAnEmptyLogRubsOutNothing) {
    Append("\bX");
    EXPECT_EQ(box->Text(), "X");
    EXPECT_EQ(transport->log.TermSize(), 1);
}

// Fills the log to exactly `size` characters with one line break whose LF stands at `lineFeedAt` (none
// when negative); the characters before position 4,097 are 'a', the rest 'b'.
void Fill(CTerminalLog& log, platform::RichTextBox* box, int size, int lineFeedAt) {
    std::string text(static_cast<std::size_t>(size), 'b');
    std::fill_n(text.begin(), 4097, 'a');
    if (lineFeedAt > 0) {
        text[static_cast<std::size_t>(lineFeedAt) - 1] = '\r';
        text.erase(static_cast<std::size_t>(lineFeedAt), 1);  // the CR writes CR LF
    }
    log.AppendToLog(box, text, 0);
    ASSERT_EQ(log.TermSize(), size);
    ASSERT_EQ(box->Length(), size);
}

struct TrimCase {
    const char* what;
    int size;
    int lineFeedAt;
    int removed;
};

const TrimCase kTrimCases[] = {
    {"at 163,800 nothing is cut", 163800, 5000, 0},
    {"above it the start goes up to the first line feed from position 4,096", 163801, 5000, 5001},
    {"a line feed further on counts", 163801, 4200, 4201},
    {"without a line feed from 4,096 on, exactly 4,097 go", 163801, -1, 4097},
    {"a line feed before 4,096 does not count", 163801, 100, 4097},
};

class TrimTable : public TerminalLog, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimTable, TheLogIsCutAtItsStart) {
    const TrimCase& c = GetParam();
    Fill(transport->log, box, c.size, c.lineFeedAt);
    const std::string before = box->Text();
    Append("Z");
    EXPECT_EQ(transport->log.TermSize(), c.size - c.removed + 1) << c.what;
    EXPECT_EQ(box->Text(), before.substr(static_cast<std::size_t>(c.removed)) + "Z") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimTable, ::testing::ValuesIn(kTrimCases));

// A queue goes into the pane as one edit; its colours and every character rule come out as one by one.
TEST_F(TerminalLog, AQueueIsWrittenInItsColoursWithEveryCharacterRule) {
    vb::Collection<CDisplayList> queue;
    const CDisplayList entries[] = {
        {"F01PONG\r\n", 255},
        {"***PING\r\n", 0xff0000},
        {"x\xC8\ry\nz\r\n", 0},
        {"abc", 0x008000},
        {"\bQ\r\n", 255},       // takes the "c"
        {"d\be\r\n", 0xff0000}, // a backspace further on is dropped
        {"", 0},
    };
    for (const CDisplayList& e : entries)
        queue.Add(e);
    std::int32_t size = 0;
    AppendQueueToTerminal(box, size, queue);
    EXPECT_EQ(queue.Count(), 0);
    const std::vector<mwtest::ColourRun> expected = {
        {255, "F01PONG\r\n"}, {0xff0000, "***PING\r\n"}, {0, "x<200>\r\nyz\r\n"}, {0x008000, "ab"},
        {255, "Q\r\n"},       {0xff0000, "de\r\n"},
    };
    EXPECT_EQ(mwtest::ColourRuns(*box), expected);
    EXPECT_EQ(size, box->Length());
    EXPECT_EQ(size, 9 + 9 + 12 + 2 + 3 + 4);

    // Without a pane only the count moves, by the same rules.
    for (const CDisplayList& e : entries)
        queue.Add(e);
    std::int32_t blind = 0;
    AppendQueueToTerminal(nullptr, blind, queue);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(blind, size);
}

// A busy tick's queue near the limit: the cuts fall between entries as they would one entry at a time, and a
// leading backspace over a line break takes the same characters.
TEST_F(TerminalLog, AQueueWrittenAtOnceEndsAsItsEntriesWrittenOneByOne) {
    platform::RichTextBox reference;
    std::int32_t referenceSize = 0;
    Fill(transport->log, box, 160000, 5000);
    std::string start(160000, 'b');
    std::fill_n(start.begin(), 4097, 'a');
    start[4999] = '\r';
    start.erase(5000, 1);
    AppendToTerminal(&reference, referenceSize, start, 0);
    ASSERT_EQ(reference.Text(), box->Text());

    vb::Collection<CDisplayList> queue;
    const std::uint32_t colours[] = {255, 0xff0000, 0, 0x008000};
    for (int i = 0; i < 400; ++i) {
        std::string text = "F01LEVELI1 -23 " + std::string(24, 'x') + std::to_string(i) + "\r\n";
        if (i % 50 == 7) text = "\bZ\r\n";
        if (i % 50 == 8) text = "half";
        if (i % 50 == 9) text = "\bline\xE9\n\r";
        queue.Add(CDisplayList{text, colours[i % 4]});
    }
    for (int i = 1; i <= queue.Count(); ++i)
        AppendToTerminal(&reference, referenceSize, queue.Item(i).ItemData, queue.Item(i).Color);
    std::int32_t size = transport->log.TermSize();
    AppendQueueToTerminal(box, size, queue);

    EXPECT_EQ(size, referenceSize);
    EXPECT_LT(size, 163800 + 60) << "cut on the way";
    EXPECT_EQ(box->Text(), reference.Text());
    EXPECT_EQ(mwtest::ColourRuns(*box), mwtest::ColourRuns(reference));
}

// The pane's Change may queue more while the queue is written: that entry goes out in the same write.
TEST_F(TerminalLog, AnEntryQueuedWhileTheQueueIsWrittenGoesOutWithIt) {
    vb::Collection<CDisplayList> queue;
    queue.Add(CDisplayList{"first\r\n", 255});
    bool queued = false;
    box->Change.Connect([&] {
        if (!queued) queue.Add(CDisplayList{"second\r\n", 0xff0000});
        queued = true;
    });
    std::int32_t size = 0;
    AppendQueueToTerminal(box, size, queue);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(box->Text(), "first\r\nsecond\r\n");
    EXPECT_EQ(size, 15);
    box->Change.DisconnectAll();
}

TEST_F(TerminalLog, ClearBufferEmptiesTheLogButLeavesTheQueue) {
    Append("old traffic\r");
    std::string line = "A00PING";
    transport->Send(line);
    std::vector<std::string> notified;
    std::vector<bool> nothing;
    factory->DocumentNotify.Connect([&](const DocumentRef& source, const std::string& name, const vb::Variant& value) {
        if (name != "ClearBuffer") return;
        notified.push_back(source->InstanceName());
        nothing.push_back(value.IsObject() && !value.GetObject());
    });
    EXPECT_TRUE(transport->log.ClearBuffer(transport).IsEmpty());
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(transport->log.TermSize(), 0);
    EXPECT_EQ(notified, std::vector<std::string>{"Comm #1"});
    EXPECT_EQ(nothing, std::vector<bool>{true});
    EXPECT_EQ(transport->log.DisplayList().Count(), 1);
    Tick();
    EXPECT_EQ(box->Text(), "A00PING\r\n");
    EXPECT_EQ(transport->log.TermSize(), 9);
    factory->DocumentNotify.DisconnectAll();
}

TEST_F(TerminalLog, TheContentTravelsWithItsColours) {
    transport->Receive("A00PONG\r");
    std::string line = "A00PING";
    transport->Send(line);
    Tick();
    platform::RichTextBox console;
    console.SetRichText(transport->log.RichText());
    EXPECT_EQ(console.Text(), "A00PONG\r\nA00PING\r\n");
    console.SetSelStart(0);
    console.SetSelLength(1);
    EXPECT_EQ(console.SelColor(), 255u);
    console.SetSelStart(9);
    console.SetSelLength(1);
    EXPECT_EQ(console.SelColor(), 0xff0000u);
}

TEST_F(TerminalLog, OtherNotificationsQueueNothing) {
    transport->SendNotify(transport, "Online", true);
    transport->SendNotify(transport, "receivepkt", "a name of another case");
    EXPECT_NO_THROW(transport->SendNotify(transport, "ReceivePkt", vb::Variant(vb::ObjectRef(root))))
        << "a value that is no text costs the log its entry, not the notification";
    EXPECT_EQ(transport->log.DisplayList().Count(), 0);
}

// Without its control the log still takes and drops its queue each tick; only TermSize moves, and the
// transport goes on.
TEST_F(TerminalLog, WithoutTheControlTheQueueStillEmptiesAndTheTransportWorks) {
    const std::string key = "IDFIXEDKEY";
    application->host.AddTimer("T" + key);  // the name the log control would take
    auto blind = std::make_shared<TestTransport>();
    blind->Create("Comm #2", factory->DocumentTemplates().Item("TestTransport"), local, factory, {}, key);
    ASSERT_EQ(blind->Key(), key);
    EXPECT_EQ(blind->log.LogControl(), nullptr);
    EXPECT_EQ(blind->log.RichText(), "");
    std::string line = "A00PING";
    EXPECT_TRUE(blind->Send(line));
    blind->Receive("A00PONG\r");
    Tick();
    EXPECT_EQ(blind->log.DisplayList().Count(), 0);
    EXPECT_EQ(blind->log.TermSize(), 18);
    EXPECT_EQ(application->received.back().Message, "PONG");
    blind->log.ClearBuffer(blind);
    EXPECT_EQ(blind->log.TermSize(), 0);
    blind->Destroy();
}

} // namespace
} // namespace mwtest
