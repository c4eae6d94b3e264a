// Transfers that meet a fault: the program's own project, chains, model documents and transports against the
// simulator's TCP/IP and pty front ends in-process, on the virtual clock. A peer that dies part-way and a
// line that loses the device's lines: every run must end, within a minute of virtual time from the fault,
// either with every setting in step or offline with a message, and never online with a value the device did
// not send (or, after an upload, with a device that did not get every value).

#include <gmock/gmock.h>

#include <map>

#include "TransferFaultsFixture.h"

namespace mwtest {
namespace {

using namespace faults;
using faults::Line;
using faults::Model;
using Lines = std::vector<std::string>;
using TransferFaults = TransferFaultsFixture;

// Started as "-IP" starts it: the autoscan of the one TCP/IP transport, a DQ5790 off its defaults; or the
// autoscan of the ports, with the device on the pty. The peer dies in the settings, in the labels, or just
// after the settings segment ended.
TEST_F(TransferFaults, APeerThatDiesDuringTheAutoscansDownloadEndsItOfflineWithAMessage) {
    const std::vector<Fault> kills = {{12000}, {20000}, {30000}, {-1, true}};
    for (const Line on : {Line::Tcp, Line::Pty}) {
        for (const Fault& fault : kills) {
            SCOPED_TRACE(std::string(on == Line::Tcp ? "TCP/IP, " : "pty, ") + Describe(fault));
            Plug(Model::DQ5790, on, true);
            OffDefaults();
            Arm(fault);
            const platform::Milliseconds start = platform::TickCount();
            Autoscan();
            EXPECT_TRUE(killed) << "the transfer was over before the fault";
            EXPECT_EQ(Count("Communications Problem"), 1) << testing::PrintToString(boxes);
            auto project = Workspace()->ActiveProject();
            EXPECT_FALSE(project && project->Online());
            ExpectSoundEnd(project, start);
            TearDown();
            SetUp();
        }
    }
}

// Project > Online > "Get Settings from Device" on a project opened from its file, and the device goes away
// part-way: the question comes once, at once, and Abort ends the whole transfer, offline, with the file as it
// was. With Ignore the transfer goes on, asks once more, and then ends by itself, offline.
TEST_F(TransferFaults, ADeviceLostDuringGetSettingsAsksOnceAndAbortEndsTheTransferOffline) {
    for (const Line on : {Line::Pty, Line::Tcp}) {
        for (const int answer : {platform::vbAbort, platform::vbIgnore}) {
            SCOPED_TRACE(std::string(on == Line::Tcp ? "TCP/IP, " : "pty, ") +
                         (answer == platform::vbAbort ? "Abort" : "Ignore"));
            Plug(Model::DQ5790, on, true);
            auto project = OpenedProject();
            ASSERT_TRUE(project);
            const std::string saved = FileText();
            OffDefaults();
            communicationsAnswer = answer;
            Arm({20000});
            const platform::Milliseconds start = platform::TickCount();
            project->Synchronize(nullptr, "Download");
            EXPECT_TRUE(killed);
            EXPECT_EQ(Count("Communications Problem"), answer == platform::vbAbort ? 1 : 2)
                << testing::PrintToString(boxes);
            EXPECT_FALSE(project->Online());
            EXPECT_FALSE(project->DeviceChain(1)->Online());
            EXPECT_EQ(FileText(), saved) << "nothing was saved";
            ExpectSoundEnd(project, start);
            TearDown();
            SetUp();
        }
    }
}

// Whether the device answered a repeated segment request and its count line never arrived: the line after
// the request is not the segment's announcement.
bool LostARepeatsCount(const std::vector<devsim::TrafficEntry>& traffic) {
    std::map<std::string, int> asked;
    for (std::size_t i = 0; i < traffic.size(); ++i) {
        const auto& e = traffic[i];
        if (!e.Received) continue;
        const std::string word = e.Line.substr(std::min<std::size_t>(3, e.Line.size()));
        const bool segment = word == "DUMPS" || word == "DUMPL" || word.rfind("PRESETI", 0) == 0 ||
                             word.rfind("MACROI", 0) == 0;
        if (!segment || asked[word]++ == 0) continue;
        for (std::size_t j = i + 1; j < traffic.size(); ++j) {
            if (traffic[j].Received) break;
            const std::string answer = traffic[j].Line.substr(std::min<std::size_t>(3, traffic[j].Line.size()));
            if (answer.rfind("DUMPN", 0) != 0 && answer.rfind("PRESETN", 0) != 0 && answer.rfind("MACRON", 0) != 0)
                return true;
            break;
        }
    }
    return false;
}

// The autoscan's download over a line that loses a share of the device's lines, unpaced. The settings of a
// DQ5790 off its defaults are thousands of lines, so no segment comes whole at these rates: the repeats of
// every segment, the presets and macros too, fill in what an earlier pass lost, and a run ends whole or
// offline with the message; at one line in a thousand the repeats bring everything. Never online with a setting the device did not send. Every lost
// acknowledgement costs the handshake's 10,000 ms, and at 20 % a run meets up to six of them, so the runs are
// held to two minutes.
TEST_F(TransferFaults, AnAutoscanOverALossyLineEndsWholeOrOfflineWithAMessage) {
    std::vector<Fault> losses = {Lossy(0.001, 1)};
    for (const double rate : {0.05, 0.10, 0.20})
        for (const unsigned seed : {1u, 2u, 3u}) losses.push_back(Lossy(rate, seed));
    bool aRepeatsCountLost = false;
    for (const Fault& fault : losses) {
        SCOPED_TRACE(Describe(fault));
        Plug(Model::DQ5790, Line::Tcp, false);
        OffDefaults();
        Arm(fault);
        const platform::Milliseconds start = platform::TickCount();
        Autoscan();
        auto project = Workspace()->ActiveProject();
        ExpectSoundEnd(project, start, 120000);
        if (fault.Loss < 0.01) {
            EXPECT_TRUE(project && project->Online()) << testing::PrintToString(boxes);
        } else {
            EXPECT_GT(Link().Counters().LinesLost, 0u);
        }
        aRepeatsCountLost = aRepeatsCountLost || LostARepeatsCount(Link().Counters().Traffic());
        TearDown();
        SetUp();
    }
    EXPECT_TRUE(aRepeatsCountLost) << "no run lost the count line of a repeated segment";
}

// The device answers the transport's own check, and then its answers to the chain's broadcast are lost (as on
// a lossy line): the broadcast goes again, so that a device lost once or twice is found and downloaded; one
// that answers none of the three is not kept as an empty chain, the user is told it stopped answering, and
// the progress window closes. Over TCP/IP as "-IP" starts it, and over the pty. Device finding takes 10 s a
// broadcast, so the scan that finds nothing ends within a minute.
TEST_F(TransferFaults, ADeviceLostToTheBroadcastIsAskedAgainAndOtherwiseReported) {
    for (const Line on : {Line::Tcp, Line::Pty}) {
        for (const int lost : {1, 2, 99}) {
            SCOPED_TRACE(std::string(on == Line::Tcp ? "TCP/IP, " : "pty, ") + std::to_string(lost) +
                         " broadcasts unanswered");
            Plug(Model::DQ5790, on, false);
            OffDefaults();
            unansweredBroadcasts = lost;
            const platform::Milliseconds start = platform::TickCount();
            const bool scanned = Autoscan();
            auto project = ScannedProject();
            if (lost < 3) {
                EXPECT_TRUE(scanned);
                ASSERT_TRUE(project && project->Online()) << testing::PrintToString(boxes);
                ASSERT_EQ(project->DeviceChainCount(), 1);
                EXPECT_EQ(project->DeviceChain(1)->RealDeviceCount(), 1);
                EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
                ExpectSoundAutoscanEnd(start, 120000);
            } else {
                EXPECT_FALSE(scanned);
                EXPECT_FALSE(project) << "no project of an empty chain";
                ASSERT_EQ(Count("Autoscan"), 1) << testing::PrintToString(boxes);
                EXPECT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
                EXPECT_THAT(boxes[0], HasSubstr("stopped answering"));
                EXPECT_TRUE(app->AutoscanCancel()) << "the caller adds no \"nothing found\" of its own";
                ExpectSoundAutoscanEnd(start, 60000);
            }
            TearDown();
            SetUp();
        }
    }
}

// "-IP" and a device that answers at once: the download asks for its first segment as soon as the device has
// told its version and a short silence shows that no other device answers, not ten seconds later.
TEST_F(TransferFaults, TheDownloadOfADeviceThatAnsweredDoesNotWaitTenSeconds) {
    Plug(Model::DQ5790, Line::Tcp, false);
    Arm({});
    const platform::Milliseconds start = platform::TickCount();
    ASSERT_TRUE(Autoscan());
    platform::Milliseconds version = -1, firstRequest = -1;
    for (const auto& e : Link().Counters().Traffic()) {
        if (!e.Received && version < 0 && e.Line.find("SWVER") != std::string::npos) version = e.At;
        if (e.Received && firstRequest < 0 && e.Line.find("DUMPN") != std::string::npos) firstRequest = e.At;
    }
    ASSERT_GE(version, 0);
    ASSERT_GE(firstRequest, 0);
    EXPECT_LE(firstRequest - version, 2500) << "from the version's answer to the download's first request";
    ExpectSoundAutoscanEnd(start, 120000);
}

// The pty autoscan asks about the missing RTS/CTS lines; the device dies right after the answer, or a time into
// the preparation of the devices that follows (the preparation's exchanges take about 15 s). The scan ends with
// a word, the project and the chain offline, the progress window closed, within a minute of the death.
TEST_F(TransferFaults, ADeviceThatDiesWhileItIsPreparedEndsTheScanOfflineWithAMessage) {
    for (const platform::Milliseconds after : {0, 1000, 2500, 4000, 6500, 9000, 11500}) {
        SCOPED_TRACE("killed " + std::to_string(after) + " ms after the speed question");
        Plug(Model::DQ5790, Line::Pty, false);
        OffDefaults();
        app->SetControlValue("MaxSynchSpeed", std::string("38400"));
        app->SetControlValue("SynchFlowControl", std::string("2"));
        Arm({});
        onSpeedQuestion = [this, after] {
            if (after == 0) platform::Post([this] { Kill(); });
            else After(after, [this] { Kill(); });
        };
        const platform::Milliseconds start = platform::TickCount();
        Autoscan();
        EXPECT_TRUE(killed) << "the speed question never came";
        auto project = ScannedProject();
        ASSERT_TRUE(project) << testing::PrintToString(boxes);
        EXPECT_FALSE(project->Online());
        ASSERT_EQ(project->DeviceChainCount(), 1);
        EXPECT_FALSE(project->DeviceChain(1)->Online());
        EXPECT_EQ(Count("Communications Problem"), 1) << testing::PrintToString(boxes);
        ExpectSoundAutoscanEnd(start, 60000);
        TearDown();
        SetUp();
    }
}

// Autoscans over a line that loses the lines of both sides, as the simulator program's "--loss" does: the
// rates and seeds the fault was met with and more. Each ends whole, or offline with a word, or without a
// project and with a word once the device had answered; the progress window always closes. Every lost line
// may cost the handshake's 10,000 ms, device finding up to three broadcasts.
TEST_F(TransferFaults, AnAutoscanOverALineThatLosesBothWaysEndsWholeOrSaysWhy) {
    struct Row {
        Line On;
        Fault Trouble;
    };
    std::vector<Row> rows = {{Line::Tcp, LossyBothWays(0.05, 23)}, {Line::Tcp, LossyBothWays(0.10, 23)},
                             {Line::Tcp, LossyBothWays(0.10, 42)}, {Line::Tcp, LossyBothWays(0.20, 42)},
                             {Line::Pty, LossyBothWays(0.10, 42)}, {Line::Pty, LossyBothWays(0.20, 19)},
                             {Line::Pty, LossyBothWays(0.20, 42)}};
    for (unsigned seed = 100; seed < 106; ++seed) {
        rows.push_back({Line::Tcp, LossyBothWays(0.15, seed)});
        rows.push_back({Line::Pty, LossyBothWays(0.15, seed)});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.On == Line::Tcp ? "TCP/IP, " : "pty, ") + Describe(row.Trouble));
        Plug(Model::DQ5790, row.On, false);
        OffDefaults();
        Arm(row.Trouble);
        const platform::Milliseconds start = platform::TickCount();
        Autoscan();
        ExpectSoundAutoscanEnd(start, 90000 + 10000 * static_cast<platform::Milliseconds>(Link().Counters().LinesLost));
        TearDown();
        SetUp();
    }
}

// What a new user meets: a DQ5790 holding its profile (a user preset and six macros among it), downloaded
// with "Get Settings from Device" over a TCP/IP line that loses 2 % of the lines both ways from the moment
// the download begins (the chain has found the device and its firmware), with twenty seeds. A preset's or a
// macro's repeats fill in what one pass lost, so a run ends whole and online in at least nineteen of them;
// none ends online with a line missing, and one that ends offline says so.
TEST_F(TransferFaults, AProfileDownloadAtTwoPercentLossEndsWholeAndOnlineInNineteenOfTwentySeeds) {
    int whole = 0;
    std::string offline;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(Describe(Lossy(0.02, seed)) + ", both ways");
        Plug(Model::DQ5790, Line::Tcp, false);
        auto project = OpenedProject();
        ASSERT_TRUE(project);
        OffDefaults();
        Arm({});
        bool lossy = false;
        const auto downloading = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
            factory->DocumentNotify, [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
                if (lossy || name != "AutoscanStatus" || !value.IsString() ||
                    value.GetString().rfind("Downloading ", 0) != 0)
                    return;
                lossy = true;
                Link().SetLoss(0.02, 0.02, seed);
            });
        const platform::Milliseconds start = platform::TickCount();
        project->Synchronize(nullptr, "Download");
        EXPECT_TRUE(lossy) << "the download never began";
        ExpectSoundEnd(project, start,
                       60000 + 10000 * static_cast<platform::Milliseconds>(Link().Counters().LinesLost));
        if (project->Online()) ++whole;
        else offline += " " + std::to_string(seed) + " " + testing::PrintToString(boxes);
        TearDown();
        SetUp();
    }
    RecordProperty("whole", whole);
    EXPECT_GE(whole, 19) << "offline with the seeds" << offline;
}

enum class Transfer { Download, Upload, Compare, Autoscan };

const char* Name(Transfer transfer) {
    switch (transfer) {
    case Transfer::Download: return "Download";
    case Transfer::Upload: return "Upload";
    case Transfer::Compare: return "Compare";
    case Transfer::Autoscan: return "Autoscan";
    }
    return "";
}

// Every transfer of every kind of device, from the Online command of an opened project (the document at the
// device's defaults, the device off them) and from an autoscan, against a peer that dies part-way and a
// lossy line; the upload and the compare of every other model of the DQ57xx line too, whose download is the
// DQ5790's own. The DQ57xx line is on TCP/IP, the older models on the pty, as they are met.
TEST_F(TransferFaults, EveryTransferEndsInStepOrOfflineWithAMessage) {
    struct Row {
        Model Device;
        Transfer What;
        Fault Trouble;
    };
    std::vector<Row> rows;
    for (const ModelRow& model : kModels) {
        const Model device = model.Which;
        const bool everyTransfer = !OfTheDq57xxLine(device) || device == Model::DQ5790;
        for (const Transfer what : {Transfer::Download, Transfer::Upload, Transfer::Compare, Transfer::Autoscan}) {
            if (!everyTransfer && what != Transfer::Upload && what != Transfer::Compare) continue;
            for (const Fault& fault : {KillAfterLines(OfTheDq57xxLine(device) ? 400 : device == Model::DQ3612 ? 60 : 12),
                                       Lossy(OfTheDq57xxLine(device) ? 0.02 : 0.05, 7)})
                rows.push_back({device, what, fault});
        }
    }
    // What an upload without a fault leaves different: the settings the upload does not write, and the
    // values the document read back from its file in another form.
    std::map<Model, Lines> cleanUpload;
    for (const ModelRow& model : kModels) {
        const Model device = model.Which;
        Plug(device, OfTheDq57xxLine(device) ? Line::Tcp : Line::Pty, false);
        auto project = OpenedProject();
        ASSERT_TRUE(project);
        OffDefaults();
        project->Synchronize(nullptr, "Upload");
        ASSERT_TRUE(project->Online()) << Name(device);
        cleanUpload[device] = Differences(project);
        TearDown();
        SetUp();
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.Device)) + " " + Name(row.What) + ", " + Describe(row.Trouble));
        const bool killing = row.Trouble.Kills();
        Plug(row.Device, OfTheDq57xxLine(row.Device) ? Line::Tcp : Line::Pty, killing);
        std::shared_ptr<CProject> project;
        if (row.What != Transfer::Autoscan) {
            project = OpenedProject();
            ASSERT_TRUE(project);
        }
        OffDefaults();
        Arm(row.Trouble);
        const platform::Milliseconds start = platform::TickCount();
        if (row.What == Transfer::Autoscan) {
            Autoscan();
            project = Workspace()->ActiveProject();
        } else {
            project->Synchronize(nullptr, Name(row.What));
        }
        if (killing) {
            EXPECT_TRUE(killed) << "the transfer was over before the fault";
        } else {
            EXPECT_GT(Link().Counters().LinesLost, 0u) << "the line lost nothing";
        }
        if (row.What == Transfer::Compare) {
            EXPECT_FALSE(project->Online()) << "a compare ends offline";
        }
        // Over the lossy line every lost line may cost the handshake's 10,000 ms before it is asked for again;
        // nothing else may hold the run up.
        const platform::Milliseconds limit =
            killing ? 60000 : 60000 + 10000 * static_cast<platform::Milliseconds>(Link().Counters().LinesLost);
        ExpectSoundEnd(project, start, limit, row.What == Transfer::Upload ? cleanUpload[row.Device] : Lines{});
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace mwtest
