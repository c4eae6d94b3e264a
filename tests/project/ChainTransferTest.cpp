// Preparing a serial chain's devices for a transfer and restoring them afterwards, against the device
// simulator on the virtual clock: the direct exchanges in their order, the attached device and the
// computer's port last, the limits, the directions, and devices whose port settings never came back.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "framework/CSettingsCache.h"
#include "framework/MDebug.h"
#include "support/TempFolders.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/FailurePlan.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::HasSubstr;
using ::testing::Not;

// Checks what a serial chain sends to its devices before and after a settings transfer. Each Entry
// is a row of the chain's settings cache, put there as if the device had reported it: address,
// kind, value, state, and whether the device is the attached one. PrepareDevicesForSynchronization
// and RestoreDevicesAfterSynchronization work from these rows, while simulated devices behind a
// link answer. The transport records the traffic in three lists: direct for the exchanges,
// switches for the changes of the computer's port, and written for the queries sent through the
// chain. Restoring after a download needs the rows used for preparing, so a test clears the lists
// between the two calls but not the cache.
struct Entry {
    const char* Address;
    const char* Kind;
    const char* Value;
    const char* State;
    bool Attached;
};

class ChainTransfer : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
        OnlineWithoutTransfer(*project);
        // The direction decides what restoring puts back: after a download it is the values in the
        // cache, after an upload those of the device documents.
        project->SetControlValue("SynchronizeDirection", "Download");
        serial = Serial(1);
        chain = project->CreateDeviceChain("Local", serial->Name());
        serial->open = true;
        // Wiring joins the transport to the simulator's link, which is where the answers to direct
        // exchanges come from.
        serial->Wire(link);
    }
    // Log file and log level are not members of the fixture and would outlast it, so they are
    // reset here even when a test ended before reading its log.
    void TearDown() override {
        CloseLogFile();
        SetLogLevel(0);
        ProjectFixture::TearDown();
    }

    // The order of the rows matters: the speed limit looks at the first row of the attached
    // device, so its SWVER row has to come before BAUD and FLOW.
    void Fill(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) chain->SettingsCache().AddSetting(e.Address, e.Kind, e.Value, e.State, e.Attached);
    }
    // An attached DQ5790 at F03 with 2.4.0 and a DQ5705 at T01 with 2.0.0.0 behind it, both at 9600 without
    // flow control, and a DQ3612 at C05.
    void StandardChain() {
        // C05 gets no simulated device and no version row. It stands for the older model that is
        // in the cache but is sent nothing.
        sim.Add(devsim::Model::DQ5790, 3, "2.4.0");
        sim.Add(devsim::Model::DQ5705, 1, "2.0.0.0");
        Fill({{"F03", "SWVER", "2.4.0", "DEFINED", true},
              {"T01", "SWVER", "2.0.0.0", "DEFINED", false},
              {"F03", "BAUD", "9600", "DEFINED", true},
              {"F03", "FLOW", "0", "DEFINED", true},
              {"T01", "BAUD", "9600", "DEFINED", false},
              {"T01", "FLOW", "0", "DEFINED", false},
              {"C05", "BAUD", "9600", "DEFINED", false},
              {"C05", "FLOW", "0", "DEFINED", false}});
    }
    void StartLog() {
        logFile = (Folders().Root() / "transfer.log").string();
        SetLogLevel(LogDeviceChain);
        ASSERT_TRUE(OpenLogFile(logFile));
    }
    // Closing comes first so that all that was logged is in the file when it is read. A test that
    // wants to log again has to call StartLog once more.
    std::string LogText() {
        CloseLogFile();
        std::ifstream in(logFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Statuses() const { return statuses; }
    void WatchStatus() {
        factory->DocumentNotify.Connect([this](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "AutoscanStatus") statuses.push_back(vb::CStr(value));
        });
    }

    devsim::SimChain sim;
    // The link holds a reference to sim, so sim must stay declared above it: members are built in
    // this order and destroyed in reverse.
    devsim::SimLink link{sim};
    std::shared_ptr<CProject> project;
    std::shared_ptr<LinkTransport> serial;
    std::shared_ptr<CDeviceChain> chain;
    std::string logFile;
    std::vector<std::string> statuses;
};

TEST_F(ChainTransfer, PreparingSwitchesEveryDeviceThenTheAttachedOneAndRestoringPutsThemBack) {
    StandardChain();
    WatchStatus();
    StartLog();
    ASSERT_TRUE(chain->PrepareDevicesForSynchronization());
    // T01 goes first, while the line still runs at the old 9600. Had F03 been switched before it,
    // the line would already be at 38400 and T01 could not follow the commands. Only F03 gets flow
    // control; T01 behind it is set to FLOW0.
    EXPECT_EQ(serial->direct, (Lines{"T01NVAUTOW0", "T01BAUD38400", "T01FLOW0", "F03NVAUTOW0", "F03FLOW1",
                                     "F03BAUD38400", "***PING"}))
        << "the older model is never touched; the attached device last";
    // An entry reads address, speed, flow control. The log's flow control 2 arrives at the port as
    // 1, just as it is sent to the device as FLOW1.
    EXPECT_EQ(serial->switches, (Lines{"F03 38400 1"}));
    EXPECT_EQ(link.LineBaud(), 38400) << "the simulator's line follows the attached device";
    EXPECT_EQ(sim.Find("T01")->Baud(), 38400);
    EXPECT_EQ(Statuses(), (Lines{"Preparing Comm #1 to transfer settings..."}));
    const std::string log = LogText();
    EXPECT_THAT(log, HasSubstr("Synch speed = 38400, Synch flow control = 2"));
    EXPECT_THAT(log, HasSubstr("Response to T01BAUD38400 = "));
    EXPECT_THAT(log, HasSubstr("Ending - RC=True"));

    // The list of switches is not cleared, which is why the check after restoring finds both the
    // change to 38400 and the one back to 9600.
    serial->direct.clear();
    serial->written.clear();
    StartLog();
    ASSERT_TRUE(chain->RestoreDevicesAfterSynchronization());
    // The other device again comes before the attached one. F03 gets its saving switched back on
    // only after the ping at the end of its speed change, whereas T01 gets it right after its
    // speed.
    EXPECT_EQ(serial->direct, (Lines{"T01BAUD9600", "T01NVAUTOW1", "T01FLOW0", "F03FLOW0", "F03BAUD9600", "***PING",
                                     "F03NVAUTOW1"}));
    EXPECT_EQ(serial->switches, (Lines{"F03 38400 1", "F03 9600 0"}));
    EXPECT_EQ(link.LineBaud(), 9600);
    EXPECT_EQ(sim.Find("T01")->Baud(), 9600);
    EXPECT_FALSE(sim.Find("F03")->Flow());
    // Every device that took part is asked again through the chain's own road.
    EXPECT_EQ(serial->written, (Lines{"F03BAUD?", "F03FLOW?", "T01BAUD?", "T01FLOW?"}));
    EXPECT_EQ(Statuses().back(), "Completing Comm #1 settings transfer...");
    EXPECT_THAT(LogText(), HasSubstr("Ending - RC=True"));
}

TEST_F(ChainTransfer, TheTransferSpeedFollowsTheApplicationsSettings) {
    struct Case {
        const char* MaxSpeed;
        const char* FlowControl;
        const char* Switch;
    };
    // A flow control of 2 switches the port with flow 1, while 1 gives flow 0: 38400/2 becomes
    // "F03 38400 1" and 19200/1 becomes "F03 19200 0".
    for (const Case& c : {Case{"38400", "2", "F03 38400 1"}, Case{"", "0", "F03 9600 0"}, Case{"", "", "F03 38400 1"},
                          Case{"19200", "1", "F03 19200 0"}}) {
        SCOPED_TRACE(std::string(c.MaxSpeed) + "/" + c.FlowControl);
        // The cases share one chain, so rows and switches of the case before have to go first.
        chain->SettingsCache().Clear();
        serial->switches.clear();
        Fill({{"F03", "BAUD", "9600", "DEFINED", true}, {"F03", "FLOW", "0", "DEFINED", true}});
        app->SetControlValue("MaxSynchSpeed", vb::Variant(c.MaxSpeed));
        app->SetControlValue("SynchFlowControl", vb::Variant(c.FlowControl));
        // No simulated F03 exists in this test, so the return value is left alone and only the
        // requested switch is compared.
        chain->PrepareDevicesForSynchronization();
        EXPECT_EQ(serial->switches, (Lines{c.Switch}));
    }
}

TEST_F(ChainTransfer, AnAttachedOlderModelLimitsTheOthersAndStaysAsItIs) {
    sim.Add(devsim::Model::DQ5790, 0, "2.0.0.0");
    sim.Add(devsim::Model::DQ5705, 1, "2.1.0");
    // The attached C05 has no SWVER row, and its 9600 without flow control becomes the limit for
    // the devices behind it.
    Fill({{"C05", "BAUD", "9600", "DEFINED", true},
          {"C05", "FLOW", "0", "DEFINED", true},
          {"F00", "SWVER", "2.0.0.0", "DEFINED", false},
          {"T01", "SWVER", "2.1.0", "DEFINED", false},
          {"F00", "BAUD", "19200", "DEFINED", false},
          {"F00", "FLOW", "1", "DEFINED", false},
          {"T01", "BAUD", "9600", "DEFINED", false},
          {"T01", "FLOW", "0", "DEFINED", false}});
    EXPECT_TRUE(chain->PrepareDevicesForSynchronization());
    // F00 comes down from 19200 with flow control to 9600 without, to match C05. T01 is sent the
    // same speed although it already has it. C05 itself gets no command, and the computer's port
    // stays as it is.
    EXPECT_EQ(serial->direct,
              (Lines{"F00NVAUTOW0", "F00BAUD9600", "F00FLOW0", "T01NVAUTOW0", "T01BAUD9600", "T01FLOW0"}));
    EXPECT_TRUE(serial->switches.empty());

    serial->direct.clear();
    EXPECT_TRUE(chain->RestoreDevicesAfterSynchronization());
    // Each device gets its own cached values back, so F00 returns to 19200 and FLOW1 while T01
    // stays at 9600.
    EXPECT_EQ(serial->direct,
              (Lines{"F00BAUD19200", "F00NVAUTOW1", "F00FLOW1", "T01BAUD9600", "T01NVAUTOW1", "T01FLOW0"}));
    EXPECT_TRUE(serial->switches.empty());
    EXPECT_EQ(sim.Find("F00")->Baud(), 19200);
}

TEST_F(ChainTransfer, AnAttachedDeviceOfOldFirmwareIsLeftAloneWhileTheOthersGetTheTransferSpeed) {
    sim.Add(devsim::Model::DQ5790, 3, "1.9.9.9");
    sim.Add(devsim::Model::DQ5705, 1, "2.0.0.0");
    // The SWVER row of F03 comes first and is the one the limit reads. With a BAUD row in its
    // place, F03 would count like the older model of the test before, and T01 would be held at
    // 9600.
    Fill({{"F03", "SWVER", "1.9.9.9", "DEFINED", true},
          {"T01", "SWVER", "2.0.0.0", "DEFINED", false},
          {"F03", "BAUD", "9600", "NORESTORE", true},
          {"F03", "FLOW", "0", "NORESTORE", true},
          {"T01", "BAUD", "9600", "DEFINED", false},
          {"T01", "FLOW", "0", "DEFINED", false}});
    EXPECT_TRUE(chain->PrepareDevicesForSynchronization());
    EXPECT_EQ(serial->direct, (Lines{"T01NVAUTOW0", "T01BAUD38400", "T01FLOW0"}))
        << "the limit looks at the attached device's first entry, its version";
    EXPECT_TRUE(serial->switches.empty());
}

// A device whose speed or flow control never answered would get a bare "BAUD" back on restoring and be
// lost: it keeps its settings throughout, and the log says why.
TEST_F(ChainTransfer, ADeviceWhosePortSettingsNeverCameBackTakesNoPart) {
    StandardChain();
    // Only the speed is missing, the flow control did come back: one unanswered setting is enough
    // to leave a device out.
    Fill({{"B02", "BAUD", "", "QUERYING", false}, {"B02", "FLOW", "0", "DEFINED", false}});
    StartLog();
    EXPECT_TRUE(chain->PrepareDevicesForSynchronization());
    EXPECT_EQ(serial->direct, (Lines{"T01NVAUTOW0", "T01BAUD38400", "T01FLOW0", "F03NVAUTOW0", "F03FLOW1",
                                     "F03BAUD38400", "***PING"}));
    EXPECT_THAT(LogText(), HasSubstr("Device B02 never reported its speed and flow control"));

    serial->direct.clear();
    serial->written.clear();
    StartLog();
    EXPECT_TRUE(chain->RestoreDevicesAfterSynchronization());
    // Both roads are checked, the direct commands and the final queries, so B02 isn't even asked
    // for its settings again.
    for (const auto& line : serial->direct) EXPECT_THAT(line, Not(HasSubstr("B02")));
    for (const auto& line : serial->written) EXPECT_THAT(line, Not(HasSubstr("B02")));
    EXPECT_THAT(LogText(), HasSubstr("Device B02 never reported its speed and flow control"));
}

// The attached device's answer to its saving switched back on tells whether it is still there: lost once or
// twice on the line it is asked again, and only three lost answers count it as gone.
class ChainTransferLostAnswers : public ChainTransfer, public ::testing::WithParamInterface<int> {};

TEST_P(ChainTransferLostAnswers, WhileThePortsAreSetBackAreAskedAgain) {
    const int lost = GetParam();
    StandardChain();
    ASSERT_TRUE(chain->PrepareDevicesForSynchronization());
    // The failure is tied to the line that switches saving back on. Preparing sends NVAUTOW0
    // instead, so the lost answers are all used up while restoring.
    if (lost > 0)
        link.Failures().Add(devsim::FailurePlan::ForLine("F03NVAUTOW1", devsim::Failure::NoAnswer) | devsim::First(lost));
    serial->direct.clear();
    // Restoring reports success even when all answers are lost; the loss shows only in
    // RestoreUnanswered.
    EXPECT_TRUE(chain->RestoreDevicesAfterSynchronization());
    const auto asked = std::count(serial->direct.begin(), serial->direct.end(), std::string("F03NVAUTOW1"));
    // With three rounds, 0, 1, 2 and 3 lost answers give 1, 2, 3 and 3 askings: one more than were
    // lost, up to the limit.
    EXPECT_EQ(asked, std::min(lost + 1, CDeviceChain::kAskRounds));
    EXPECT_EQ(chain->RestoreUnanswered(), lost >= CDeviceChain::kAskRounds);
}

INSTANTIATE_TEST_SUITE_P(Lost, ChainTransferLostAnswers, ::testing::Values(0, 1, 2, 3));

TEST_F(ChainTransfer, AnAttachedDeviceWhosePortSettingsNeverCameBackIsNotSwitched) {
    sim.Add(devsim::Model::DQ5790, 3, "2.4.0");
    // The version is one that gets switched in the standard chain, so it is the unanswered speed
    // and flow control alone that keep F03 out.
    Fill({{"F03", "SWVER", "2.4.0", "DEFINED", true},
          {"F03", "BAUD", "", "QUERYING", true},
          {"F03", "FLOW", "", "QUERYING", true}});
    EXPECT_TRUE(chain->PrepareDevicesForSynchronization()) << "the transfer runs at the speed the link has";
    EXPECT_TRUE(serial->direct.empty());
    EXPECT_TRUE(chain->RestoreDevicesAfterSynchronization());
    EXPECT_TRUE(serial->direct.empty());
    EXPECT_TRUE(serial->switches.empty());
    EXPECT_EQ(link.LineBaud(), 9600);
}

TEST_F(ChainTransfer, WithoutAnAttachedEntryBothReportFalseButTheOthersAreHandled) {
    sim.Add(devsim::Model::DQ5705, 1, "2.0.0.0");
    Fill({{"T01", "BAUD", "9600", "DEFINED", false}, {"T01", "FLOW", "0", "DEFINED", false}});
    // False says that no attached device was found, not that nothing was done: T01 has its
    // commands by then.
    EXPECT_FALSE(chain->PrepareDevicesForSynchronization());
    EXPECT_EQ(serial->direct, (Lines{"T01NVAUTOW0", "T01BAUD38400", "T01FLOW0"}));
    serial->direct.clear();
    EXPECT_FALSE(chain->RestoreDevicesAfterSynchronization());
    EXPECT_EQ(serial->direct, (Lines{"T01BAUD9600", "T01NVAUTOW1", "T01FLOW0"}));
    EXPECT_EQ(serial->written, (Lines{"T01BAUD?", "T01FLOW?"})) << "the final queries still go out";
}

TEST_F(ChainTransfer, AnUploadRestoresTheDocumentsSettingsAndACompareRemembersThem) {
    StandardChain();
    auto f03 = AddDevice(chain, "F03");
    auto t01 = AddDevice(chain, "T01");
    ASSERT_TRUE(f03 && t01);
    // The documents differ from the 9600 and flow 0 in the cache, so the last switch tells which
    // of the two restoring used.
    f03->SetDeviceValue("BaudSetting", vb::Variant("19200"));
    f03->SetDeviceValue("FlowSetting", vb::Integer(1));
    t01->SetDeviceValue("BaudSetting", vb::Variant("38400"));

    project->SetControlValue("SynchronizeDirection", "Compare");
    chain->PrepareDevicesForSynchronization();
    Lines compared;
    for (const auto& e : chain->CompareCache().Collection().Items())
        compared.push_back(e->Address() + " " + e->Kind() + " " + e->Value() + " " + e->State());
    // The rows come from the device documents and not from the cache: F03 shows 19200 where the
    // cache has 9600, and C05, which has no document here, is absent.
    EXPECT_EQ(compared, (Lines{"F03 BAUD 19200 UNDEFINED", "F03 FLOW 1 UNDEFINED", "T01 BAUD 38400 UNDEFINED",
                               "T01 FLOW 0 UNDEFINED"}));
    chain->RestoreDevicesAfterSynchronization();
    EXPECT_EQ(serial->switches.back(), "F03 9600 0") << "after a compare, the values the devices reported";

    project->SetControlValue("SynchronizeDirection", "Upload");
    serial->direct.clear();
    chain->PrepareDevicesForSynchronization();
    chain->RestoreDevicesAfterSynchronization();
    // The list still holds the switches of the compare, so only its last entry belongs to this
    // restore.
    EXPECT_EQ(serial->switches.back(), "F03 19200 1");
    EXPECT_THAT(serial->direct, ::testing::Contains("T01BAUD38400"));
    EXPECT_EQ(sim.Find("T01")->Baud(), 38400);
    EXPECT_EQ(sim.Find("F03")->Baud(), 19200);
}

TEST_F(ChainTransfer, AChainThatIsNotSerialSendsNothing) {
    auto tcp = TcpIp("10.0.0.9", 10001);
    auto other = project->CreateDeviceChain("Local", tcp->Name());
    // The transport is open and the cache has an attached row, so the silence can come only from
    // the chain not being serial.
    tcp->open = true;
    other->SettingsCache().AddSetting("F00", "BAUD", "9600", "DEFINED", true);
    EXPECT_FALSE(other->PrepareDevicesForSynchronization());
    EXPECT_FALSE(other->RestoreDevicesAfterSynchronization());
    EXPECT_TRUE(tcp->direct.empty());
    EXPECT_TRUE(tcp->written.empty());
}

} // namespace
} // namespace mwtest
