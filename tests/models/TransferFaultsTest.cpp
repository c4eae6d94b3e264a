// Transfers that meet a fault: the program's own project, chains, model documents and transports against the
// simulator's TCP/IP and pty front ends in-process, on the virtual clock. A peer that dies part-way and a
// line that loses the device's lines: every run must end, within a minute of virtual time from the fault,
// either with every setting in step or offline with a message, and never online with a value the device did
// not send (or, after an upload, with a device that did not get every value).

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>

#include <array>
#include <map>
#include <random>
#include <set>

#include "TransferFaultsFixture.h"
#include "platform/system/QtMessageBox.h"
#include "platform/system/QtPrompter.h"
#include "platform/system/VirtualClock.h"
#include "platform/ui/CommandButton.h"
#include "project/views/FSynchronizeStatus.h"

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

// The settings came whole over a pty at the transfer speed, and the device dies while the ports are set back
// (the port switches and the device's saving switched back on take about 12 s): the project cannot stay
// online with a device that is not there and may not keep what it was sent. Each run ends offline with a
// word, within a minute of the death.
TEST_F(TransferFaults, ADeviceThatDiesWhileItsPortIsSetBackEndsTheTransferOfflineWithAMessage) {
    for (const char* direction : {"Download", "Upload"}) {
        for (const platform::Milliseconds after : {0, 1500, 4000, 7000, 9500, 11500}) {
            SCOPED_TRACE(std::string(direction) + ", killed " + std::to_string(after) + " ms into the restore");
            Plug(Model::DQ5790, Line::Pty, false);
            app->SetControlValue("MaxSynchSpeed", std::string("38400"));
            app->SetControlValue("SynchFlowControl", std::string("1"));
            auto project = OpenedProject();
            ASSERT_TRUE(project);
            OffDefaults();
            Arm({});
            platform::Milliseconds killedAfter = -1;
            atRestore = [&, after] {
                After(after, [&] {
                    killedAfter = platform::TickCount();
                    Kill();
                });
            };
            project->Synchronize(nullptr, direction);
            for (int i = 0; i < 240 && project->DeviceChain(1)->CommandSequencing(); ++i) Clock().Advance(250);
            ASSERT_GE(killedAfter, 0) << "the restore never came: " << testing::PrintToString(boxes);
            EXPECT_FALSE(project->Online()) << testing::PrintToString(boxes);
            EXPECT_TRUE(Told()) << testing::PrintToString(boxes);
            EXPECT_LE(platform::TickCount() - killedAfter, 60000);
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
    std::vector<Model> every;
    for (const ModelRow& model : kModels) every.push_back(model.Which);
    const std::map<Model, Lines> cleanUpload = CleanUploadDifferences(every);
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
        ExpectSoundEnd(project, start, limit, row.What == Transfer::Upload ? cleanUpload.at(row.Device) : Lines{});
        TearDown();
        SetUp();
    }
}

// A device that keeps sending lines nobody asked for (its firmware version every 100 ms) on a line that loses
// lines both ways, from the moment the transfer begins, for every model: a request or a command whose answer
// was lost goes again after the handshake's time-out, however busy the line is with the chatter, so every run
// ends within its bound, in step with the device or offline with a message. The DQ57xx line on TCP/IP, the
// older models on the pty; downloads of every model, and the uploads of the three families.
TEST_F(TransferFaults, EveryModelsTransferBesideChatterAndLossEndsInStepOrOfflineWithAMessage) {
    struct Row {
        Model Device;
        Transfer What;
        unsigned Seed;
    };
    std::vector<Row> rows;
    for (const ModelRow& model : kModels) {
        rows.push_back({model.Which, Transfer::Download, 3037});
        if (model.Which == Model::DQ5790 || !OfTheDq57xxLine(model.Which))
            rows.push_back({model.Which, Transfer::Upload, 3039});
    }
    const std::map<Model, Lines> cleanUpload = CleanUploadDifferences({Model::DQ5790, Model::DQ3612, Model::DQ310});
    for (const Row& row : rows) {
        const double loss = OfTheDq57xxLine(row.Device) ? 0.1 : 0.05;
        const std::string name = std::string(Name(row.Device)) + " " + Name(row.What) + ", chatter every 100 ms, " +
                                 Describe(LossyBothWays(loss, row.Seed));
        SCOPED_TRACE(name);
        Plug(row.Device, OfTheDq57xxLine(row.Device) ? Line::Tcp : Line::Pty, false);
        auto project = OpenedProject();
        ASSERT_TRUE(project);
        OffDefaults();
        Arm({});
        atTransferStart = [&] {
            Link().SetChatter(100);
            Link().SetLoss(loss, loss, row.Seed);
        };
        const platform::Milliseconds start = platform::TickCount();
        project->Synchronize(nullptr, Name(row.What));
        EXPECT_GT(Link().Counters().LinesLost, 0u) << name << ": the line lost nothing";
        ExpectSoundEnd(project, start,
                       90000 + 10000 * static_cast<platform::Milliseconds>(Link().Counters().LinesLost),
                       row.What == Transfer::Upload ? cleanUpload.at(row.Device) : Lines{});
        TearDown();
        SetUp();
    }
}

// Until nothing of a transfer runs any more, or the limit of virtual time has passed.
void PumpWhileBusy(CDeviceChain& chain, platform::Milliseconds limit) {
    auto app = GetApplication();
    const auto busy = [&] {
        if (app && vb::CBool(app->GetValue("AutoscanActive"))) return true;
        if (chain.FindingDevices() || chain.CommandSequencing()) return true;
        for (const auto& d : chain.Devices())
            if (auto device = std::dynamic_pointer_cast<IDevice>(d); device && device->CommandSequenceRunning()) return true;
        return false;
    };
    const platform::Milliseconds start = platform::TickCount();
    while (busy() && platform::TickCount() - start < limit)
        static_cast<platform::VirtualClock&>(platform::Clock()).Advance(250);
}

// The boxes that tell of a failure: all but the DQ3612's question about its presets.
Lines Words(const Lines& boxes) {
    Lines words;
    for (const auto& box : boxes)
        if (box.find("Download DQ3612 presets?") == std::string::npos) words.push_back(box);
    return words;
}

// The chain page's Autoscan on the chain of an opened project (offline, the device's document from its file,
// the device off it): the chain's own download runs on a chain where nobody chose a transfer, so nothing asks
// how to transfer; it ends within its time with the progress window closed, online with the device's
// settings, or, when the line goes at the device's answer or a number of lines into the download, offline
// with one word.
TEST_F(TransferFaults, AChainsOwnAutoscanAsksNothingAndEndsInStepOrOfflineWithAMessage) {
    enum class When { Never, AtTheAnswer, InTheDownload };
    std::vector<std::string> dialogs;
    const platform::ScopedModalHook hook([&](platform::Form& form) { dialogs.push_back(form.Name()); });
    unsigned seed = 0;
    for (const Model device : {Model::DQ5790, Model::DQ5746e, Model::DQ3612}) {
        for (const Line on : {Line::Tcp, Line::Pty}) {
            for (const When when : {When::Never, When::AtTheAnswer, When::InTheDownload}) {
                std::mt19937 draw(++seed);
                const int lines = std::uniform_int_distribution<int>(20, OfTheDq57xxLine(device) ? 1500 : 60)(draw);
                SCOPED_TRACE(std::string(Name(device)) + (on == Line::Tcp ? ", TCP/IP" : ", pty") +
                             (when == When::Never         ? ", no fault"
                              : when == When::AtTheAnswer ? ", the line goes at the device's answer"
                                                          : ", killed after " + std::to_string(lines) + " lines") +
                             ", seed " + std::to_string(seed));
                Plug(device, on, false);
                auto project = OpenedProject();
                ASSERT_TRUE(project);
                OffDefaults();
                dialogs.clear();
                Arm(when == When::InTheDownload ? KillAfterLines(lines) : Fault{});
                vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped found;
                if (when == When::AtTheAnswer)
                    found = vb::Event<const DocumentRef&, const std::string&, const vb::Variant&>::Scoped(
                        factory->DocumentNotify, [this](const DocumentRef&, const std::string& name, const vb::Variant& value) {
                            if (name == "AutoscanStatus" && value.IsString() && value.GetString().rfind("Found ", 0) == 0)
                                platform::Post([this] { Kill(); });
                        });
                const platform::Milliseconds start = platform::TickCount();
                auto chain = project->DeviceChain(1);
                chain->Autoscan(true);
                PumpWhileBusy(*chain, 300000);
                found.Reset();
                EXPECT_THAT(dialogs, ::testing::IsEmpty()) << "asked how to transfer in the middle of the scan";
                EXPECT_FALSE(vb::CBool(app->GetValue("AutoscanActive"))) << "the progress window stays";
                EXPECT_FALSE(chain->FindingDevices());
                EXPECT_FALSE(chain->CommandSequencing()) << "the chain's download never ended";
                if (when == When::Never) {
                    EXPECT_TRUE(project->Online());
                    EXPECT_THAT(Words(boxes), ::testing::IsEmpty());
                } else {
                    EXPECT_TRUE(killed) << "the scan was over before the fault";
                    EXPECT_LE(Words(boxes).size(), 1u) << "one word per failure: " << testing::PrintToString(boxes);
                }
                ExpectSoundEnd(project, start, 120000);
                TearDown();
                SetUp();
            }
        }
    }
}

// "Online" of an opened project whose device cannot be reached (gone before the scan, or its connection
// dropped in the transport's own check), in each direction: the project ends offline with one box that says
// why, the file as it was. A device that answered the rate detection and then no more is told of by the scan
// itself, and no second box follows.
TEST_F(TransferFaults, AnOnlineWhoseScanFindsNoDeviceEndsOfflineWithOneBox) {
    struct Row {
        Line On;
        int DropAfter;  // the lines after which the device's line goes; -1: gone before the scan
        const char* Title;
    };
    const Row rows[] = {{Line::Tcp, -1, "Synchronization Error"},
                        {Line::Tcp, 2, "Synchronization Error"},
                        {Line::Pty, -1, "Synchronization Error"},
                        {Line::Pty, 11, "Autoscan"}};
    for (const Row& row : rows) {
        for (const char* direction : {"Download", "Upload", "Compare"}) {
            SCOPED_TRACE(std::string(row.On == Line::Tcp ? "TCP/IP" : "pty") + ", " + direction + ", line gone " +
                         (row.DropAfter < 0 ? std::string("before the scan") : "after " + std::to_string(row.DropAfter) + " lines"));
            Plug(Model::DQ5790, row.On, false);
            auto project = OpenedProject();
            ASSERT_TRUE(project);
            const std::string saved = FileText();
            Arm({});
            vb::Event<>::Scoped dropped;
            if (row.DropAfter < 0) {
                Kill();
            } else {
                // A dropped connection: the device serves the next one again. A pulled cable stays dead.
                dropped = vb::Event<>::Scoped(Link().Dropped, [this] {
                    if (!tcp) return;
                    tcp->DropConnection();
                    tcp->Link().Revive();
                });
                Link().DropAfterLines(row.DropAfter);
            }
            project->Synchronize(nullptr, direction);
            PumpWhileBusy(*project->DeviceChain(1), 120000);
            dropped.Reset();
            EXPECT_FALSE(project->Online());
            EXPECT_FALSE(vb::CBool(app->GetValue("AutoscanActive"))) << "the progress window stays";
            ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
            EXPECT_EQ(Count(row.Title), 1) << boxes[0];
            EXPECT_TRUE(Told()) << boxes[0];
            EXPECT_EQ(FileText(), saved) << "nothing was saved";
            TearDown();
            SetUp();
        }
    }
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

using namespace faults;
using TransferFaults = TransferFaultsFixture;

// A user who is slow to answer the question about a silent device, on a transfer that meets a fault: the
// device dies, or falls silent and dies later, perhaps while the question is up. The answers (Abort,
// Retry, Ignore) come after a time in which the event loop runs, as under a real modal box, and the
// progress window's Cancel may come between them. Whatever happens meanwhile, a device asks one question at
// a time, and every run ends, online in step or offline with a message, the project file as it was, nothing
// left transferring and no window left open.
class SlowAnswers : public TransferFaults {
protected:
    IView* NewProgressView() override { return new FSynchronizeStatus(); }

    struct Run {
        unsigned Seed = 0;
        Line On = Line::Pty;
        const char* Direction = "Download";
        platform::Milliseconds SilentAfter = -1;  // from the transfer's start; -1: never silent
        platform::Milliseconds GoneAfter = -1;    // from the start, or from the silence when there is one
        platform::Milliseconds CancelAfter = -1;  // the progress window's Cancel, from the start
    };
    static std::string Describe(const Run& run) {
        std::ostringstream text;
        text << "seed " << run.Seed << ": " << (run.On == Line::Tcp ? "TCP/IP" : "pty") << ", " << run.Direction;
        if (run.SilentAfter >= 0) text << ", silent after " << run.SilentAfter << " ms";
        if (run.GoneAfter >= 0)
            text << ", gone " << run.GoneAfter << " ms after " << (run.SilentAfter >= 0 ? "that" : "the start");
        if (run.CancelAfter >= 0) text << ", Cancel after " << run.CancelAfter << " ms";
        return text.str();
    }
    static Run RunOf(unsigned seed) {
        std::mt19937 random(seed);
        const auto within = [&](platform::Milliseconds from, platform::Milliseconds to) {
            return std::uniform_int_distribution<platform::Milliseconds>(from, to)(random);
        };
        Run run;
        run.Seed = seed;
        run.On = random() % 2 ? Line::Tcp : Line::Pty;
        run.Direction = random() % 3 ? "Download" : "Upload";
        // Half the runs fall silent first, so that the question comes from the time-outs and the line may go
        // while it is up; the others lose the line at once.
        if (random() % 2) {
            run.SilentAfter = within(1000, 20000);
            run.GoneAfter = random() % 4 ? within(25000, 50000) : -1;
        } else {
            run.GoneAfter = within(1000, 25000);
        }
        if (random() % 4 == 0) run.CancelAfter = within(0, 60000);
        return run;
    }

    // The answer to one question, after a time of 0 to 15 s that passes in up to three slices with the event
    // loop running; Retry at most twice a run, so that the user gives up in the end.
    int SlowAnswer() {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        const platform::Milliseconds wait = std::uniform_int_distribution<platform::Milliseconds>(0, 15000)(answers);
        answering += wait;
        const int slices = 1 + static_cast<int>(answers() % 3);
        for (int slice = 1; slice <= slices; ++slice)
            Clock().Advance(wait * slice / slices - wait * (slice - 1) / slices);
        int answer = std::array{platform::vbAbort, platform::vbRetry, platform::vbIgnore}[answers() % 3];
        if (answer == platform::vbRetry && ++retries > 2) answer = platform::vbAbort;
        --depth;
        return answer;
    }

    // The Cancel is a click: it cannot reach the progress window under a modal box, and waits for its close.
    void PressCancel() {
        if (depth > 0) {
            After(100, [this] { PressCancel(); });
            return;
        }
        if (auto* view = dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()));
            view && view->isVisible())
            view->cmdCancel->Click.Raise();
    }

    static std::vector<std::string> OpenWindows() {
        std::vector<std::string> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<platform::Form*>(w); form && form->isVisible()) open.push_back(form->Name());
        return open;
    }

    std::mt19937 answers;  // the user's answers and their times
    int depth = 0;
    int maxDepth = 0;
    int retries = 0;
    platform::Milliseconds answering = 0;
};

class SlowAnswerRuns : public SlowAnswers, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SlowAnswerRuns, OneQuestionAtATimeAndEveryRunEndsSoundly) {
    const unsigned seed = GetParam();
    const Run run = RunOf(seed);
    SCOPED_TRACE(Describe(run));
    Plug(Model::DQ5790, run.On, true);
    auto project = OpenedProject();
    ASSERT_TRUE(project);
    const std::string saved = FileText();
    OffDefaults();
    answers.seed(seed * 7919u);
    Prompter().AnswerEveryMsgBox([this](const PromptRecord& box) {
        if (box.Title != "Communications Problem" || (box.Style & 0x0F) != platform::vbAbortRetryIgnore)
            return Answer(box);
        boxes.push_back(box.Title + "|" + box.Text);
        return SlowAnswer();
    });
    Arm({});
    const platform::Milliseconds start = platform::TickCount();
    atTransferStart = [this, run] {
        if (run.SilentAfter >= 0) {
            After(run.SilentAfter, [this, run] {
                Link().SetMute(true);
                if (run.GoneAfter >= 0) After(run.GoneAfter, [this] { Kill(); });
            });
        } else {
            After(run.GoneAfter, [this] { Kill(); });
        }
        if (run.CancelAfter >= 0) After(run.CancelAfter, [this] { PressCancel(); });
    };

    project->Synchronize(nullptr, run.Direction);

    EXPECT_LE(maxDepth, 1) << "a question opened over another one";
    EXPECT_LT(platform::TickCount() - start, 150000 + answering + 30000 * retries) << "the transfer did not end";
    if (project->Online()) {
        EXPECT_EQ(Differences(project), Lines{}) << "online out of step";
    } else {
        EXPECT_TRUE(Told() || run.CancelAfter >= 0)
            << "ended offline without a word: " << testing::PrintToString(boxes);
    }
    EXPECT_FALSE(project->DeviceChain(1)->CommandSequencing()) << "the chain still transfers";
    for (const auto& device : project->DeviceChain(1)->Devices()) {
        auto running = std::dynamic_pointer_cast<IDevice>(device);
        EXPECT_FALSE(running && running->CommandSequenceRunning()) << "a device still transfers";
    }
    EXPECT_THAT(OpenWindows(), ::testing::IsEmpty());
    EXPECT_EQ(FileText(), saved) << "nothing was saved";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SlowAnswerRuns, ::testing::Range(1u, 17u),
                         [](const auto& seed) { return "Seed" + std::to_string(seed.param); });

// The program's own message box, over the transfer's progress window, answered late: the device fell silent,
// so the question came from its time-outs, and the line goes while the box is up. The user answers Abort
// after a while. Nothing may open a second question over it, and whatever the answer ends meanwhile (the
// transfer, and with it the progress window the box came up over) may not take the box away under its own
// event loop: either ended the program.
TEST_F(SlowAnswers, TheProgramsOwnBoxAnsweredLateOverTheProgressWindow) {
    Plug(Model::DQ5790, Line::Pty, true);
    auto project = OpenedProject();
    ASSERT_TRUE(project);
    OffDefaults();
    const auto previous = platform::SetPrompter(std::make_shared<platform::QtPrompter>());
    std::vector<std::string> otherBoxes;
    std::set<QWidget*> seen;
    // Looks for a box that has come up, from the event loop of whatever waits; a box found is answered as
    // its user does, after a while in which time goes on, and the watch goes on inside it for a box above.
    // The watch goes with this object, when the test ends.
    auto context = std::make_unique<QObject>();
    std::function<void()> watch = [&] {
        QTimer::singleShot(1, context.get(), [&] {
            auto* box = qobject_cast<platform::QtMessageBox*>(QApplication::activeModalWidget());
            if (!box || seen.count(box)) {
                if (!box) seen.clear();
                watch();
                return;
            }
            seen.insert(box);
            QPointer<platform::QtMessageBox> guard = box;
            const std::string title = box->windowTitle().toStdString();
            watch();
            if (title != "Communications Problem") {
                otherBoxes.push_back(title + "|" + box->text().toStdString());
                if (QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0))
                    button->click();
                return;
            }
            boxes.push_back(title + "|" + box->text().toStdString());
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            Clock().Advance(2000);
            Kill();
            Clock().Advance(4000);
            // The user's click comes from the box's own event loop, which has handled what came meanwhile.
            QTimer::singleShot(20, context.get(), [&, guard] {
                --depth;
                ASSERT_TRUE(guard) << "the box went from under its user";
                guard->ButtonFor(platform::vbAbort)->click();
            });
        });
    };
    atTransferStart = [this] {
        After(5000, [this] { Link().SetMute(true); });
        if (auto* view = dynamic_cast<FSynchronizeStatus*>(factory->FindView("FSynchronizeStatus", app->Key()))) {
            QApplication::setActiveWindow(view);
        }
    };
    watch();
    Arm({});
    project->Synchronize(nullptr, "Download");
    platform::SetPrompter(previous);
    context.reset();

    EXPECT_EQ(maxDepth, 1) << testing::PrintToString(boxes);
    EXPECT_FALSE(project->Online());
    EXPECT_FALSE(project->DeviceChain(1)->CommandSequencing());
    EXPECT_THAT(OpenWindows(), ::testing::IsEmpty());
    EXPECT_THAT(otherBoxes, ::testing::IsEmpty());
}

} // namespace
} // namespace mwtest
