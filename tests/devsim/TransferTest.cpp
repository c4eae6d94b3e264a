// The transfer side: segmented and standard downloads run by a scripted client, a dump that a repeated
// request restarts, and an upload of every stream.

#include <gtest/gtest.h>

#include "DownloadClient.h"
#include "SimFixture.h"
#include "tools/devsim/DeviceOptions.h"

using namespace devsim;
using mwtest::DownloadClient;
using mwtest::SimFixture;
using mwtest::Virtual;

namespace {

// One device at address F03, seeded with four presets and ten macros. The tests rely on those two
// numbers when they count log lines and requests, so a change to the Seed call changes their
// expectations.
class TransferTest : public SimFixture {
protected:
    void SetUp() override {
        Chain.SetReportInterval(0);
        Device = &Chain.Add(Model::DQ5790, 3);
        Device->Seed(1, 4, 10);
        Link.Counters().SetLogging(false);
    }

    // Runs one download to its end and returns the client, which stays valid only until the next
    // call replaces it. Each call connects another handler, so a test that downloads twice first
    // calls DisconnectAll. That also drops the fixture's collector, which must be connected again,
    // because the handler here gets its lines from it.
    DownloadClient& Download(DownloadClient::Form form) {
        Client_ = std::make_unique<DownloadClient>("F03", form, [this](const std::string& line) { Link.Write(line + "\r"); });
        Link.Received.Connect([this](const std::string&) {
            for (const auto& line : Client.TakeLines()) Client_->Receive(line);
        });
        Client_->Start();
        // A function that returns a value cannot use ASSERT, so a timeout is recorded and the
        // unfinished client is still returned.
        EXPECT_TRUE(platform::WaitWhile([&] { return !Client_->Done(); }, 60'000));
        return *Client_;
    }

    // The lines the device has to send in all: settings, labels, and every stored preset and macro line.
    int ExpectedTotal() const {
        int total = static_cast<int>(Device->SettingsLines().size() + Device->LabelLines().size());
        for (int n = 0; n < 48; ++n) total += static_cast<int>(Device->Preset(n).size());
        for (int n = 0; n < 256; ++n) total += static_cast<int>(Device->Macro(n).size());
        return total;
    }

    Dq57xxDevice* Device = nullptr;
    std::unique_ptr<DownloadClient> Client_;
};

// Every segment's check compares what was received with what was announced.
void ExpectChecksPass(const DownloadClient& c) {
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(c.Messages.empty()) << c.Messages.front();
    int segments = 0;
    for (const auto& line : c.Log) {
        const auto complete = line.find("Complete - ");
        if (complete == std::string::npos) continue;
        int reported = 0, received = 0;
        // Both numbers must be read: "Complete - 12 reported, 12 recv'd" makes sscanf return 2
        // with 12 in each. More lines than announced are accepted here; callers that need an exact
        // match compare the totals themselves.
        ASSERT_EQ(std::sscanf(line.c_str() + complete, "Complete - %d reported, %d recv'd", &reported, &received), 2) << line;
        EXPECT_GE(received, reported) << line;
        ++segments;
    }
    // Without this, a log that holds no completed segment would pass.
    EXPECT_GT(segments, 0);
}

} // namespace

TEST_F(TransferTest, SegmentedDownloadOfASeededDevicePassesEveryCheck) {
    for (bool allForms : {false, true}) {
        SCOPED_TRACE(allForms ? "all-channel forms" : "single forms");
        // The option is set before ExpectedTotal is called, so the expected number follows the
        // form of the dump.
        Device->Options().DumpAllForms = allForms;
        const auto& c = Download(DownloadClient::Form::Segmented);
        ExpectChecksPass(c);
        EXPECT_EQ(c.TotalReported, ExpectedTotal());
        EXPECT_EQ(c.Received, c.TotalReported);
        // Settings, labels, four presets and ten macros, each with one count line.
        EXPECT_EQ(c.Log.size(), 1u + 1 + 1 + 4 + 10 + 1);
        // Each count is one higher than the number of stored items: 5 for four presets, 11 for ten
        // macros.
        EXPECT_EQ(Link.Counters().Word("PRESETI"), 5);
        EXPECT_EQ(Link.Counters().Word("MACROI"), 11);
        // The counters add up over the link's life; without the reset the second round would find
        // 10 and 22.
        Link.Counters().Reset();
        Link.Received.DisconnectAll();
        Link.Received.Connect([this](const std::string& bytes) { Client.Take(bytes); });
    }
}

// A wrong count in one segment does not end the download: the labels are still requested, exactly
// once, and only the settings and the total are reported as short.
TEST_F(TransferTest, MiscountFailsTheSettingsCheckAndEveryRepeat) {
    Device->Options().Miscount = segment::Settings;
    const auto& c = Download(DownloadClient::Form::Segmented);
    ASSERT_EQ(c.Messages.size(), 2u);
    EXPECT_EQ(c.Messages[0], "Not all reported Settings lines were received");
    EXPECT_EQ(c.Messages[1], "Not all reported attributes were received");  // the total announced it too
    EXPECT_EQ(Link.Counters().Word("DUMPS"), 11);  // the request and its ten repeats
    EXPECT_EQ(Link.Counters().Word("DUMPL"), 1);
}

TEST_F(TransferTest, StandardDumpPassesAndAMiscountShowsTheShortfall) {
    const auto& c = Download(DownloadClient::Form::Standard);
    ExpectChecksPass(c);
    EXPECT_EQ(c.StandardReported, ExpectedTotal());
    EXPECT_EQ(c.Received, c.StandardReported);

    // Set only after the clean run, so the same device and the same state show both outcomes.
    Device->Options().Miscount = segment::Standard;
    Link.Received.DisconnectAll();
    Link.Received.Connect([this](const std::string& bytes) { Client.Take(bytes); });
    const auto& again = Download(DownloadClient::Form::Standard);
    EXPECT_EQ(again.Messages, std::vector<std::string>{"Not all reported attributes were received"});
}

// Every segmented request must get exactly one error line, while the unsegmented dump still works.
// Its second line carries the version and its last repeats the request.
TEST_F(TransferTest, SegmentedRequestsNeedTheirFirmware) {
    Device->SetFirmware("2.3.9");
    for (const char* line : {"F03DUMPN*?", "F03DUMPS", "F03DUMPL", "F03PRESETI0", "F03MACROI0"})
        EXPECT_EQ(Ask(line), std::vector<std::string>{"F03ERROR#002"}) << line;
    const auto dump = Ask("F03DUMP*");
    ASSERT_GE(dump.size(), 3u);
    EXPECT_EQ(dump[1], "F03SWVER2.3.9");
    EXPECT_EQ(dump.back(), "F03DUMP*");
}

TEST_F(TransferTest, ARepeatedRequestRestartsTheDump) {
    // Pacing spreads the dump over virtual time. Without it the dump could be complete before the
    // repeat is sent, and there would be nothing to restart.
    Link.SetPacing(true);
    Link.Write("F03DUMPS\r");
    Virtual().Advance(2000);  // part of the settings lines are out
    const auto first = Client.TakeLines();
    ASSERT_GT(first.size(), 10u);
    // The end line repeats the request, so its absence shows that the first dump is still running.
    EXPECT_NE(first.back(), "F03DUMPS");
    Link.Write("F03DUMPS\r");
    ASSERT_TRUE(platform::WaitWhile([&] { return Client.Lines.empty() || Client.Lines.back() != "F03DUMPS"; }, 600'000));
    const auto second = Client.TakeLines();
    // The old dump goes on while the repeat is still on the wire, then stops without its end; the new one
    // comes whole, its count first.
    const auto count = std::find_if(second.begin(), second.end(), [](const std::string& l) { return l.rfind("F03DUMPN", 0) == 0; });
    ASSERT_NE(count, second.end());
    EXPECT_LT(count - second.begin(), 20);
    // The number starts after the eight characters of "F03DUMPN". If it is 412, then 415 lines
    // must remain from the count line to the end.
    const int announced = std::atoi(count->c_str() + 8);
    EXPECT_EQ(second.end() - count - 3, announced);  // less the count, version and end lines
    EXPECT_EQ(std::count(second.begin(), second.end(), "F03DUMPS"), 1);
}

// The order of the script matters: presets, settings, labels, macros, logic, and last the settings
// that could cut the client off. Refusals are collected instead of ending the run, and the two
// states are compared at the end.
TEST_F(TransferTest, UploadStreamsLeaveTheStoreEqualToWhatWasSent) {
    // The source is a seeded device of its own; the script sends its state to the fresh device at F03.
    Dq57xxDevice source(Profile(Model::DQ5790), 3);
    source.Seed(5, 3, 6);
    source.Options().DumpAllForms = true;
    Chain.Device(0).SetFirmware(source.Firmware());
    Dq57xxDevice& target = Chain.Device(0);
    target.Seed(9);  // whatever settings it held before must not matter
    // The script skips slots that are empty in the source, so anything left in them on the target
    // would not be overwritten and would show up as extra.
    for (int n = 0; n < 256; ++n) target.SetMacro(n, {});
    for (int n = 16; n < 48; ++n) target.SetPreset(n, {});

    std::vector<std::string> refused;
    auto send = [&](const std::string& command) {
        for (const auto& reply : Ask("F03" + command, 1))
            if (reply.find("ERROR#") != std::string::npos) refused.push_back(command + " -> " + reply);
    };
    // Takes the leading run of capital letters, which ends at a digit, comma or asterisk:
    // "LIA5,MUTEO11" gives "LIA".
    auto word = [](const std::string& line) {
        std::size_t n = 0;
        while (n < line.size() && line[n] >= 'A' && line[n] <= 'Z') ++n;
        return line.substr(0, n);
    };
    const std::vector<std::string> logicWords = {"LIA", "LID", "LIH", "LOA", "LOD", "LIN", "LIP", "LOP", "LIG"};
    auto isLogic = [&](const std::string& line) {
        return std::find(logicWords.begin(), logicWords.end(), word(line)) != logicWords.end();
    };

    for (const char* c : {"BLAUTO0", "GATEEN0", "CGATEEN0", "SWVER?", "NVLOCK?", "NVAUTOW0"}) send(c);
    // Preset lines go out bare, in the same form as settings lines, and PRESETW with the slot
    // number closes each preset. The settings follow afterwards so that their values are the last
    // ones written.
    for (int n = 16; n < 48; ++n) {
        if (source.Preset(n).empty()) continue;
        for (const auto& line : source.Preset(n)) send(line);
        send("PRESETW" + std::to_string(n));
    }
    std::vector<std::string> last;
    for (const auto& line : source.SettingsLines()) {
        const std::string w = word(line);
        // Speed, flow control and the locks wait until everything else is in, since they could
        // make the device unreachable or have it refuse the rest. Logic lines are left for their
        // own stream.
        if (w == "BAUD" || w == "FLOW" || w == "NVLOCK" || w == "FPLOCK") last.push_back(line);
        else if (!isLogic(line)) send(line);
    }
    send("ULABELS");
    // The word LABEL is replaced by the stream's own: "LABELI1,Desk" is sent as "ULABELAI1,Desk".
    for (const auto& line : source.LabelLines()) send("ULABELA" + line.substr(5));
    send("ULABELW");
    send("UMACS");
    for (int n = 0; n < 256; ++n) {
        if (source.Macro(n).empty()) continue;
        send("UMACROS" + std::to_string(n));
        for (const auto& line : source.Macro(n)) send("UMACROA" + std::to_string(n) + "," + line);
        send("UMACROW" + std::to_string(n));
    }
    send("UMACW");
    send("ULOGICS");
    // LIP, LOP and LIG lines are sent unchanged even inside the stream; the other logic words get
    // a U in front, so "LIA5,MUTEO11" becomes "ULIA5,MUTEO11".
    for (const auto& line : source.SettingsLines())
        if (isLogic(line)) send(word(line) == "LIP" || word(line) == "LOP" || word(line) == "LIG" ? line : "U" + line);
    send("ULOGICW");
    send("NVAUTOW1");
    for (const auto& line : last) send(line);

    EXPECT_TRUE(refused.empty()) << refused.front();
    const auto want = source.SortedLines(), got = target.SortedLines();
    std::vector<std::string> missing, extra;
    // set_difference needs both ranges sorted, which is why SortedLines is used. It runs in both
    // directions, as each run shows only what the other side lacks.
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty() && extra.empty()) << missing.size() << " missing, first " << (missing.empty() ? "" : missing[0])
                                                  << "; " << extra.size() << " extra, first " << (extra.empty() ? "" : extra[0]);
}

TEST_F(TransferTest, OlderFirmwareRefusesTheUploadStreams) {
    Device->SetFirmware("1.99.0.20");
    for (const char* line : {"F03ULABELS", "F03ULABELAI1,Desk", "F03UMACS", "F03UMACROS5", "F03ULOGICS", "F03ULIA5,MUTEO11"})
        EXPECT_EQ(Ask(line), std::vector<std::string>{"F03ERROR#002"}) << line;
    // The plain macro command is still accepted and echoed, so the refusals above concern the
    // stream commands and not macros as such.
    EXPECT_EQ(AskOne("F03MACROS5"), "F03MACROS5");
}
