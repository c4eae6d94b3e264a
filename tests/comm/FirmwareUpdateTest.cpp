// The firmware update around the upload library, on the virtual clock: the simulated device on a pty speaks
// the device language until the upload, the library's two functions are the test's own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <gnu/libc-version.h>

#include <algorithm>
#include <fstream>

#include "FirmwareUpdateFixture.h"
#include "platform/system/Prompts.h"
#include "support/FirmwareFixtures.h"
#include "support/ScriptedPrompter.h"
#include "uploader/DQProg.h"

namespace mwtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;
using ::testing::StartsWith;

// Runs the transport's UpdateMicrocode() from its first check to its last step and compares what
// it leaves behind: the result, the boxes, the status texts, the chain's calls and the commands
// the device received. The update asks its questions and calls the library while it runs, so a
// test has to queue the box answers, the dialog's answer and the library's callbacks before it
// calls Update(). Most paths need Open() first, because a closed port is refused at once. Failing
// paths are rows of one table, run by a single parameterised test.
const char* const kSettingsNotSentBack =
    "The new firmware is in the device, but the settings of its document could not be sent back to it: the device "
    "may have lost some or all of its settings.\r\rWhen the device answers again, take the project online with "
    "Project > Online and choose \"Send Settings to Device\".";

// The device did not come back after the flash: the box says whether the flash holds the new firmware.
const char* const kFlashedNotBack =
    "The new firmware is in the device, but the device did not answer after its restart, so the settings of its "
    "document could not be sent back to it: the device may have lost some or all of its settings.\r\rWhen the "
    "device answers again, take the project online with Project > Online and choose \"Send Settings to Device\".";
// This text differs from the one above only in its first sentence. What the library's upload
// returned decides between them: 0 and DQ_RESULT_UNCONFIRMED lead to the text above,
// DQ_RESULT_NO_GO_AHEAD to this one.
const char* const kNotFlashedNotBack =
    "The firmware upload did not complete and the device did not answer after it, so the settings of the device's "
    "document could not be sent back to it: the device may have lost some or all of its settings.\r\rWhen the "
    "device answers again, take the project online with Project > Online and choose \"Send Settings to Device\".";

// The first offline and online pair surrounds the cable test, the second the upload. The whole
// list is compared, so an extra, missing or moved status text fails the test.
const std::vector<std::string> kStandardSteps = {
    "Taking device chain offline...", "Taking device chain online...", "Resetting transmit buffer...",
    "Taking device chain offline...", "Taking device chain online...",
};
// The thorough update has the same two pairs, with one reinitialisation before the upload and
// another after it. The identifier and the settings come last, since the second reinitialisation
// would wipe them out again.
const std::vector<std::string> kThoroughSteps = {
    "Taking device chain offline...", "Taking device chain online...", "Resetting transmit buffer...",
    "Initializing NV...",             "Verifying device...",           "Taking device chain offline...",
    "Taking device chain online...",  "Reinitializing NV...",          "Verifying success...",
    "Resetting ID...",                "Uploading previous settings...",
};

class FirmwareUpdate : public FirmwareUpdateFixture {
public:
    const std::vector<std::string>& Commands() { return sim->Device().Commands(); }
    // Whole command lines are compared, so F03NVINIT and F00NVINIT are counted apart. The count
    // covers all commands the simulator has recorded in this test, those of Open() included.
    int CountOf(const std::string& line) { return static_cast<int>(std::count(Commands().begin(), Commands().end(), line)); }
    // The device goes to a rate at which the port does not hear it (firmware 2 allows one).
    void MoveDeviceAway() {
        // The version is raised before the rate, because firmware below 2.0 talks at 9,600 only.
        // The port stays at 9,600 and hears nothing from a device at 38,400.
        sim->Running()->SetFirmware("2.5.0.0");
        sim->Running()->Set("BAUD", "38400");
    }
    // ASSERT_TRUE returns only from the function it stands in, so a failure here is recorded but
    // the calling test goes on.
    void Open() {
        transport->SetPortOpen(true);
        ASSERT_TRUE(transport->PortOpen());
        ASSERT_TRUE(transport->DeviceFound());
    }
};

// --- Refusals: one box, nothing else ---

TEST_F(FirmwareUpdate, AClosedPortIsRefusedWithoutAWindow) {
    // SetUp() gives the transport its port number and settings but does not open it, so Update()
    // meets a closed port here. The box's answer is queued beforehand because the box appears
    // inside Update().
    Prompter().ExpectMsgBox("Must be online to upload firmware.", platform::vbOK);
    EXPECT_FALSE(Update());
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Firmware Upload");
    EXPECT_EQ(Prompter().History()[0].Style, platform::vbOKOnly | platform::vbInformation);
    EXPECT_FALSE(StatusWindow());
    EXPECT_FALSE(transport->PortOpen());
    EXPECT_TRUE(cableTests.empty());
    EXPECT_TRUE(programCalls.empty());
}

TEST_F(FirmwareUpdate, AModemPortIsRefused) {
    // The port is opened first so that the modem setting is the only reason left for a refusal.
    // The name Comm2Modem belongs to port 2, the fixture's kPort.
    Open();
    app->SetControlValue("Comm2Modem", vb::Variant(true));
    Prompter().ExpectMsgBox("Cannot upload firmware over a modem connection.", platform::vbOK);
    EXPECT_FALSE(Update());
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_FALSE(StatusWindow());
    EXPECT_TRUE(cableTests.empty());
    EXPECT_TRUE(programCalls.empty());
    app->SetDeviceValue("Comm2Modem", vb::Variant(false));
}

TEST_F(FirmwareUpdate, WithoutTheLibraryNothingIsReleased) {
    Open();
    UploaderFunctions missing = FakeLibrary();
    missing.Program = nullptr;  // a library without the upload is no library for this
    transport->SetUploader(missing);
    // Opening the port has already exchanged commands with the device, so the count is taken after
    // Open(). An equal count later means the refusal sent nothing.
    const std::size_t before = Commands().size();
    Prompter().ExpectMsgBox("The firmware-upload library could not be loaded.", platform::vbOK);
    EXPECT_FALSE(Update());
    EXPECT_EQ(Prompter().History().at(0).Title, "Firmware Upload");
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_FALSE(StatusWindow());
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_TRUE(cableTests.empty());
    EXPECT_EQ(Commands().size(), before);
    EXPECT_TRUE(chain->calls.empty());
}

// A library that does not load says which file the program looked for, why it failed and what to do; nothing
// is released. Each case is a file in the program folder's place.
TEST_F(FirmwareUpdate, ALibraryThatDoesNotLoadIsNamedWithWhatToDo) {
    struct Case {
        const char* what;
        // Each case prepares its file and returns the path to load; the "missing" case only names
        // one. The text in why must then turn up in the box.
        std::function<std::filesystem::path(const std::filesystem::path&)> make;  // the folder -> the file
        const char* why;
    };
    const std::vector<Case> cases = {
        {"missing", [](const std::filesystem::path& folder) { return folder / "libdqprog.so"; }, "does not exist"},
        {"no library",
         [](const std::filesystem::path& folder) {
             // The temporary stream is destroyed at the end of this statement, which writes and
             // closes the file before the loader opens it.
             std::ofstream(folder / "libdqprog.so") << "not a shared object\n";
             return folder / "libdqprog.so";
         },
         "could not be loaded"},
        {"another library",
         [](const std::filesystem::path&) {
             // The C library: a shared object every test has, without the uploader's functions (a function
             // the sanitizers do not put in front of it).
             Dl_info info{};
             // dladdr() finds the shared object that holds an address and returns 0 if there is
             // none. In that case dli_fname is still null from the initialisation, and an empty
             // path is returned.
             EXPECT_NE(dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info), 0);
             return std::filesystem::path(info.dli_fname ? info.dli_fname : "");
         },
         "has no function DQTestRTSSupport"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case has a folder of its own, so a file written for one cannot be picked up by
        // another.
        const auto folder = Folders().Root() / c.what;
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = c.make(folder);
        const UploaderFunctions loaded = LoadUploaderLibrary(file);
        // One absent function is enough for the library to be unusable, so the two pointers are
        // tested together.
        EXPECT_FALSE(loaded.Program && loaded.TestRTSSupport);
        transport->SetUploader(loaded);
        // The prompter is given only the beginning of the text; the parts that vary, such as the
        // path and the reason, are read from the history afterwards.
        Prompter().ExpectMsgBox("The firmware-upload library could not be loaded.", platform::vbOK);
        EXPECT_FALSE(Update());
        const std::string text = Prompter().History().back().Text;
        EXPECT_THAT(text, StartsWith("The firmware-upload library could not be loaded.\r\r"));
        EXPECT_THAT(text, ::testing::HasSubstr(file.string()));
        EXPECT_THAT(text, ::testing::HasSubstr(c.why));
        EXPECT_THAT(text, ::testing::HasSubstr("./run.sh"));
        // The refusal leaves the port open, which the loop also depends on: Open() is called once,
        // before the first case.
        EXPECT_TRUE(transport->PortOpen());
        EXPECT_TRUE(cableTests.empty());
    }
}

// --- The two kinds ---

TEST_F(FirmwareUpdate, StandardUploadsAtThePortsRateAndTakesEverythingBack) {
    Open();
    // Both flags start as true while false is expected, so the test also fails if the callback
    // never runs.
    bool cancelDuringUpload = true;
    bool windowShownDuringUpload = true;
    // The callback runs inside Update(), at the moment of the upload. It is the only place to look
    // at the window in that state, since the window is gone when Update() returns.
    onProgram = [&] {
        ASSERT_TRUE(StatusWindow());
        cancelDuringUpload = StatusWindow()->cmdCancel->Enabled();
        windowShownDuringUpload = StatusWindow()->isVisible();
    };
    AnswerUpdateType("Standard");
    EXPECT_TRUE(Update());
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_THAT(StatusTexts(), ElementsAreArray(kStandardSteps));
    EXPECT_THAT(cableTests, ElementsAre("2,9600"));
    // The fields are file, port, connect rate, transfer rate, CTS and auto start. The connect
    // rate, 9600, is the port's own from "9600,N,8,1"; the transfer rate, 115200, is set apart
    // from it.
    EXPECT_THAT(programCalls, ElementsAre("/firmware/new.dqb|2|9600|115200|-1|-1"));
    EXPECT_FALSE(portOpenDuringUpload);
    EXPECT_FALSE(cancelDuringUpload) << "the port has been released: no going back";
    EXPECT_FALSE(windowShownDuringUpload);
    // The chain and its devices went online without synchronising, after the cable test and after the upload.
    EXPECT_THAT(chain->calls, ElementsAre("ForceOnline=False", "ForceOnline=True", "Online=True", "ForceOnline=False",
                                          "ForceOnline=True", "Online=True"));
    EXPECT_TRUE(device->Online());
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_EQ(vb::UCase(transport->Settings()), "9600,N,8,1");
    // The version query belongs to the steps after a completed upload; the cancelled and
    // unconfirmed Standard rows of the failure table check that it is absent there.
    EXPECT_THAT(Commands(), Contains("F03SWVER?"));
    EXPECT_THAT(Commands(), Not(Contains("F03NVINIT")));
    EXPECT_FALSE(StatusWindow()) << "destroyed at the end";
}

TEST_F(FirmwareUpdate, ThoroughReinitialisesAroundTheUploadAndSendsTheSettingsBack) {
    // Firmware below 2.0 talks at 9,600 only; the flow control is what the reinitialisation changes.
    sim->Running()->Set("FLOW", "1");
    // Handshaking begins at 2 and has to be 0 at the end: after the reinitialisation the port must
    // follow the device's changed flow control, or the two could not go on talking.
    transport->SetHandshaking(2);
    Open();
    bool cancelDuringUpload = true;
    onProgram = [&] { cancelDuringUpload = StatusWindow() && StatusWindow()->cmdCancel->Enabled(); };
    AnswerUpdateType("Thorough");
    EXPECT_TRUE(Update(true, false));
    EXPECT_THAT(StatusTexts(), ElementsAreArray(kThoroughSteps));
    EXPECT_THAT(cableTests, ElementsAre("2,9600"));
    EXPECT_THAT(programCalls, ElementsAre("/firmware/new.dqb|2|9600|115200|-1|-1"));
    EXPECT_FALSE(cancelDuringUpload);
    // The second reinitialisation and the identifier go to 00, where the first one left the device.
    EXPECT_EQ(CountOf("F03NVINIT"), 1);
    EXPECT_EQ(CountOf("F00NVINIT"), 1);
    EXPECT_EQ(CountOf("F00ID3"), 1);
    // The address goes from F03 to F00 with the first reinitialisation, stays there through the
    // second and returns to F03 with F00ID3. The transport's record of its attached device has to
    // follow it back.
    EXPECT_EQ(sim->Running()->Address(), "F03");
    EXPECT_THAT(vb::CStr(transport->GetValue("AttachedDevice")), StartsWith("F03ID3"));
    EXPECT_EQ(vb::CStr(transport->GetValue("AttachedDeviceType")), "DQ5790");
    EXPECT_EQ(vb::UCase(transport->Settings()), "9600,N,8,1");
    EXPECT_EQ(transport->Handshaking(), 0);
    // Sending the settings is the chain's last call. It is addressed to F03, so it can only work
    // once the identifier has been restored.
    EXPECT_EQ(chain->calls.back(), "Synchronize F03 Upload");
    EXPECT_THAT(Commands(), Contains("F03SWVER?"));
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_FALSE(StatusWindow());
}

TEST_F(FirmwareUpdate, TheApplicationsUploadRateIsTheTransferRate) {
    Open();
    // Only the transfer rate changes with this value; the connect rate in the expected call is
    // still the port's 9600.
    app->SetControlValue("FirmwareUploadRate", vb::Long(38400));
    AnswerUpdateType("Standard");
    EXPECT_TRUE(Update());
    EXPECT_THAT(programCalls, ElementsAre("/firmware/new.dqb|2|9600|38400|-1|-1"));
}

TEST_F(FirmwareUpdate, AnOlderModelGetsNoQuestionsAndNoCableTest) {
    // The device made by SetUp() is replaced by one of another model, and device is set again
    // because Update() passes it to the transport.
    factory->DestroyDocument(device);
    device = AddDevice("C03", "CDQ3612");
    Open();
    EXPECT_TRUE(Update());
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(cableTests.empty());
    EXPECT_THAT(programCalls, ElementsAre("/firmware/new.dqb|2|9600|115200|-1|-1"));
    // Without a cable test there is a single offline and online pair, the one around the upload,
    // and the transmit buffer is reset before it.
    EXPECT_THAT(StatusTexts(), ElementsAre("Resetting transmit buffer...", "Taking device chain offline...",
                                           "Taking device chain online..."));
    EXPECT_THAT(Commands(), Contains("C03SWVER?"));
    EXPECT_TRUE(transport->PortOpen());
}

// --- The update-type dialog as the driver sets it ---

TEST_F(FirmwareUpdate, ThoroughIsNotOfferedWhenAnotherDeviceOfTheModelAnswersAt00) {
    // A thorough update leaves its device at 00 for a time. A second device of the model already
    // at F00 would share that address, so the commands sent there could reach both.
    AddDevice("F00", "CDQ5790");
    Open();
    bool thoroughEnabled = true;
    std::string preselected;
    // AnswerUpdateType() selects an option only if it is enabled, so asking for Thorough here
    // leaves the preselected Standard in place. The callback reads the dialog before anything is
    // clicked, and shows that even a recommendation does not preselect Thorough.
    AnswerUpdateType("Thorough", [&](FUpdateSelect& dialog) {
        thoroughEnabled = dialog.optUpdateType(1).Enabled();
        preselected = dialog.Result();
    });
    EXPECT_TRUE(Update(true, false));
    EXPECT_FALSE(thoroughEnabled);
    EXPECT_EQ(preselected, "Standard");
    EXPECT_THAT(Commands(), Not(Contains("F03NVINIT")));
}

TEST_F(FirmwareUpdate, CancelInTheUpdateTypeDialogLeavesEverything) {
    Open();
    AnswerUpdateType("Cancel");
    // The dialog comes before the cable test and before the chain is taken offline, so there is
    // nothing to undo after Cancel.
    EXPECT_FALSE(Update());
    EXPECT_TRUE(cableTests.empty());
    EXPECT_TRUE(chain->calls.empty());
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_FALSE(StatusWindow());
}

// --- Failures, each ending with the port back ---

struct FailureCase {
    const char* Name;
    const char* Kind;
    // Arrange runs on the open port just before the update. It either sets the answers of the
    // library's functions or leaves a callback that changes something in the middle of the update;
    // Check runs once Update() has returned.
    std::function<void(FirmwareUpdate&)> Arrange;
    std::vector<std::string> Messages;  // the parts of the boxes shown, in order
    // Tells whether the path gets as far as the upload; the call must then have happened exactly
    // once, and otherwise not at all.
    bool ProgramCalled;
    std::function<void(FirmwareUpdate&)> Check;
};

// The parameter is a row's position and not the row itself, so each test builds the table anew and
// works on its own copy.
class FirmwareUpdateFailures : public FirmwareUpdate, public ::testing::WithParamInterface<int> {};

// The callbacks stored in a row's Arrange capture the fixture by reference. That holds because
// they are kept in the same fixture and run only during its Update() call.
std::vector<FailureCase> FailureCases() {
    return {
        {"CableWithoutFlowControl", "Standard", [](FirmwareUpdate& t) { t.cableAnswer = 0; },
         {"The cable does not appear to support RTS/CTS flow control.\rThe firmware update cannot continue."},
         false,
         [](FirmwareUpdate& t) {
             EXPECT_EQ(Prompter().History().at(0).Title, "Communications Error");
             EXPECT_EQ(Prompter().History().at(0).Style, platform::vbOKOnly | platform::vbExclamation);
             // Three calls and not six: the chain came back after the cable test, and the update
             // stopped before taking it offline for an upload.
             EXPECT_THAT(t.chain->calls, ElementsAre("ForceOnline=False", "ForceOnline=True", "Online=True"));
             ASSERT_TRUE(t.StatusWindow()) << "hidden, still loaded";
             EXPECT_FALSE(t.StatusWindow()->isVisible());
         }},
        {"ThoroughWithoutPong", "Thorough",
         // The device moves away before the reinitialisation can reach it.
         [](FirmwareUpdate& t) { t.onCableTest = [&t] { t.MoveDeviceAway(); }; },
         {"Device not found."}, false,
         [](FirmwareUpdate& t) {
             // The failed search for the device must not leave the port at another rate or flow
             // control than it started with.
             EXPECT_EQ(vb::UCase(t.transport->Settings()), "9600,N,8,1");
             EXPECT_EQ(t.transport->Handshaking(), 0);
             EXPECT_FALSE(t.StatusWindow());
         }},
        // The device was reinitialised before the upload: whatever the library's dialog said, the driver
        // reinitialises it again and sends the settings back, so that it ends in step with its document.
        {"UploadFailed", "Thorough", [](FirmwareUpdate& t) { t.programResult = 4; }, {}, true,
         [](FirmwareUpdate& t) {
             // The two addresses are added up because the total is what matters: one
             // reinitialisation before the failed upload and one after it.
             EXPECT_EQ(t.CountOf("F03NVINIT") + t.CountOf("F00NVINIT"), 2);
             EXPECT_EQ(t.CountOf("F00ID3"), 1);
             EXPECT_THAT(t.chain->calls, Contains(::testing::StartsWith("Synchronize")));
             EXPECT_THAT(t.TraceText(), ::testing::HasSubstr("Error: 4 - The firmware upload failed"));
             EXPECT_FALSE(t.StatusWindow());
         }},
        {"StandardUploadFailed", "Standard", [](FirmwareUpdate& t) { t.programResult = 4; }, {}, true,
         [](FirmwareUpdate& t) {
             // A Standard update has not reinitialised anything, so after a failure the device
             // still matches its document and the chain can simply go online again.
             EXPECT_EQ(t.CountOf("F03NVINIT") + t.CountOf("F00NVINIT"), 0);
             EXPECT_EQ(t.chain->calls.back(), "Online=True");
             EXPECT_FALSE(t.StatusWindow());
         }},
        {"UploadCancelledBeforeItStarted", "Standard", [](FirmwareUpdate& t) { t.programResult = -1; }, {}, true,
         [](FirmwareUpdate& t) { EXPECT_THAT(t.Commands(), Not(Contains("F03SWVER?"))); }},
        // The device was reinitialised before the upload: it lacks the settings its document holds, and the
        // chain goes offline rather than stay online out of step with it.
        {"NoAnswerAfterTheUpload", "Thorough",
         [](FirmwareUpdate& t) { t.onProgram = [&t] { t.MoveDeviceAway(); }; },
         {"Reboot problem after programming.", kFlashedNotBack}, true,
         [](FirmwareUpdate& t) {
             // The device moves away during the upload, so the command that would restore its
             // identifier is never received. Nothing may be synchronised either, as there is no
             // device to take the settings.
             EXPECT_EQ(t.CountOf("F00ID3"), 0);
             EXPECT_FALSE(t.StatusWindow());
             EXPECT_EQ(t.chain->calls.back(), "Online=False");
             EXPECT_THAT(t.chain->calls, Not(Contains(::testing::StartsWith("Synchronize"))));
         }},
        // The library programmed the flash and then heard nothing of the new version: the flash completed,
        // and the box must not say otherwise.
        {"NoAnswerAfterAFlashThatCompleted", "Thorough",
         [](FirmwareUpdate& t) {
             // The result is not 0 and the expected box is still the one for a completed flash:
             // the driver has to tell this value from a real failure.
             t.programResult = DQ_RESULT_UNCONFIRMED;
             t.onProgram = [&t] { t.MoveDeviceAway(); };
         },
         {"Reboot problem after programming.", kFlashedNotBack}, true,
         [](FirmwareUpdate& t) {
             EXPECT_EQ(t.chain->calls.back(), "Online=False");
             EXPECT_THAT(t.TraceText(), ::testing::HasSubstr("The flash was programmed, but the device did not"));
         }},
        {"NoAnswerAfterAFailedUpload", "Thorough",
         [](FirmwareUpdate& t) {
             // Here the flash did not complete, so with the same silent device the box changes to
             // kNotFlashedNotBack.
             t.programResult = DQ_RESULT_NO_GO_AHEAD;
             t.onProgram = [&t] { t.MoveDeviceAway(); };
         },
         {"Reboot problem after programming.", kNotFlashedNotBack}, true,
         [](FirmwareUpdate& t) { EXPECT_EQ(t.chain->calls.back(), "Online=False"); }},
        // The device came back, but its settings did not all go back to it.
        {"SettingsNotAllSentBack", "Thorough", [](FirmwareUpdate& t) { t.chain->syncEndsOffline = true; },
         {kSettingsNotSentBack}, true,
         [](FirmwareUpdate& t) { EXPECT_THAT(t.chain->calls, Contains("Synchronize F03 Upload")); }},
        // The library missed the new version (a slow restart), the device answered the driver afterwards.
        {"SettingsNotAllSentBackAfterAnUnconfirmedFlash", "Thorough",
         [](FirmwareUpdate& t) {
             // A Thorough update goes on after an unconfirmed flash, because the device has lost
             // its settings and must get them back. The single F00ID3 shows that it did; the
             // incomplete transfer is what then brings the box.
             t.programResult = DQ_RESULT_UNCONFIRMED;
             // With this flag the chain goes offline during the transfer but returns the same
             // direction as ever, so only Online() tells the driver that not everything was sent.
             t.chain->syncEndsOffline = true;
         },
         {kSettingsNotSentBack}, true, [](FirmwareUpdate& t) { EXPECT_EQ(t.CountOf("F00ID3"), 1); }},
        // A Standard update whose device did not tell its new version stops as a failed one does.
        {"StandardFlashUnconfirmed", "Standard", [](FirmwareUpdate& t) { t.programResult = DQ_RESULT_UNCONFIRMED; },
         {}, true,
         [](FirmwareUpdate& t) {
             // Compare the Thorough row above: the same result ends a Standard update without
             // asking for the version, since no settings have to be restored.
             EXPECT_THAT(t.Commands(), Not(Contains("F03SWVER?")));
             EXPECT_EQ(t.chain->calls.back(), "Online=True");
         }},
        {"CancelDuringTheCableTest", "Standard",
         [](FirmwareUpdate& t) {
             t.onCableTest = [&t] {
                 ASSERT_TRUE(t.StatusWindow());
                 // The click arrives while the cable test is still running. The window says
                 // "Cancelling..." at once, and the update ends before the upload, with the chain
                 // back online.
                 t.StatusWindow()->cmdCancel->Click.Raise();
                 EXPECT_EQ(t.StatusWindow()->Status(), "Cancelling...");
             };
         },
         {}, false,
         [](FirmwareUpdate& t) {
             EXPECT_THAT(t.chain->calls, ElementsAre("ForceOnline=False", "ForceOnline=True", "Online=True"));
             EXPECT_FALSE(t.StatusWindow());
         }},
        {"CancelBeforeTheReinitialisation", "Thorough",
         [](FirmwareUpdate& t) { t.onCableTest = [&t] { t.StatusWindow()->cmdCancel->Click.Raise(); }; }, {}, false,
         [](FirmwareUpdate& t) { EXPECT_EQ(t.CountOf("F03NVINIT"), 0); }},
    };
}

TEST_P(FirmwareUpdateFailures, EndsWithThePortBackAndFalse) {
    const FailureCase c = FailureCases().at(static_cast<std::size_t>(GetParam()));
    SCOPED_TRACE(c.Name);
    // The order matters: the port must find the device as SetUp() left it before Arrange may
    // disturb it, and the boxes and the dialog need their answers before Update() starts.
    Open();
    c.Arrange(*this);
    for (const auto& m : c.Messages) Prompter().ExpectMsgBox(m, platform::vbOK);
    AnswerUpdateType(c.Kind);
    EXPECT_FALSE(Update());
    // Comparing the number of boxes catches an unexpected extra one. It does not stop the test, so
    // the loop below is bounded by both sizes and never reads past the shorter list.
    EXPECT_EQ(Prompter().History().size(), c.Messages.size());
    for (std::size_t i = 0; i < c.Messages.size() && i < Prompter().History().size(); ++i)
        EXPECT_EQ(Prompter().History()[i].Text, c.Messages[i]);
    EXPECT_EQ(programCalls.size(), c.ProgramCalled ? 1u : 0u);
    EXPECT_TRUE(transport->PortOpen());
    c.Check(*this);
}

// The range takes its end from the table, so a new row is run without any change here. GoogleTest
// needs each name to be unique and made of letters and digits, which a new row's Name has to
// respect.
INSTANTIATE_TEST_SUITE_P(Paths, FirmwareUpdateFailures, ::testing::Range(0, static_cast<int>(FailureCases().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(FailureCases().at(static_cast<std::size_t>(param.param)).Name);
                         });

// --- A device in its boot loader, without a document ---

class BootloaderUpdate : public FirmwareUpdate {
protected:
    // SetUp() reads this when it builds the simulator. The device answers as L00 until the upload
    // and as F03 after it, as a device does whose firmware has just been written.
    devsim::UploadDeviceConfig SimConfig() override {
        devsim::UploadDeviceConfig c;
        c.Address = "L00";
        c.AddressAfterUpload = "F03";
        return c;
    }
};

TEST_F(BootloaderUpdate, GoesAheadAsAStandardUpdate) {
    Open();
    ASSERT_THAT(vb::CStr(transport->GetValue("AttachedDevice")), StartsWith("L00PONG"));
    bool thoroughEnabled = true;
    AnswerUpdateType("Thorough", [&](FUpdateSelect& dialog) { thoroughEnabled = dialog.optUpdateType(1).Enabled(); });
    // The transport is called directly because the fixture's Update() would pass its device, and
    // this path is about having none. Without a document there are no settings to send back, so
    // Thorough is disabled and the chain is left alone.
    EXPECT_TRUE(transport->UpdateMicrocode("/firmware/new.dqb", nullptr, nullptr, false, true));
    EXPECT_FALSE(thoroughEnabled);
    // Unlike the older model, a device in its boot loader does get the cable test.
    EXPECT_THAT(cableTests, ElementsAre("2,9600"));
    EXPECT_THAT(programCalls, ElementsAre("/firmware/new.dqb|2|9600|115200|-1|-1"));
    EXPECT_THAT(Commands(), Not(Contains("L00NVINIT")));
    EXPECT_TRUE(chain->calls.empty()) << "no document, no chain to act on";
    EXPECT_TRUE(transport->PortOpen());
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

TEST(UploaderLibraryTest, TheProgramFoldersLibraryAndWhatATestPutsInItsPlace) {
    // A transport that was handed nothing calls the library.
    const auto transport = std::make_shared<CRS232Transport>();
    // The transport is made without factory, session or port, which shows that the library is
    // reached without any of them.
    const UploaderFunctions library = transport->Uploader();
    ASSERT_TRUE(library.Program && library.TestRTSSupport && library.ReadDQBDescription);
    const auto file = MakeFirmware("described.dqb", 'F', 64, "DQ5790 firmware 2.5.0.0");
    // The description has 23 characters and fits the zeroed buffer with its terminator. The call
    // must return 1 and fill in exactly the text stored by MakeFirmware().
    char buffer[42] = {};
    EXPECT_EQ(library.ReadDQBDescription(file.c_str(), buffer), 1);
    EXPECT_STREQ(buffer, "DQ5790 firmware 2.5.0.0");

    UploaderFunctions own;
    // Only one function is set and the other pointers stay empty. The 7 can be recognised as this
    // function's own answer, and the empty Program afterwards shows that SetUploader() replaces
    // the whole set and does not merge it.
    own.TestRTSSupport = [](int, int, QWidget*) { return 7; };
    transport->SetUploader(own);
    EXPECT_EQ(transport->Uploader().TestRTSSupport(1, 9600, nullptr), 7);
    EXPECT_FALSE(transport->Uploader().Program) << "nothing of the library shows through";
}

} // namespace
} // namespace mwtest
