// The download of all settings against the simulated device, on the virtual clock: the segmented form and
// the one-piece dump, shortfalls and their repeats, stalls, cancel, loss, and compare mode.

#include <gtest/gtest.h>

#include <algorithm>

#include "LogCapture.h"
#include "TransferFixture.h"
#include "framework/CDataSource.h"
#include "platform/system/Prompts.h"

namespace mwtest {
namespace {

const std::string kCrLf = "\r\n";

// A test stocks a simulated device, makes a document for it, disturbs the line in a chosen way and
// lets RunDownload carry the transfer to its end. It then judges the requests the device saw, the
// progress notes, the message boxes, the result in done and the differences between document and
// simulator. The records grow from one download to the next, so a test that runs several takes or
// clears them before the run it wants to judge.
class Download : public TransferFixture {
protected:
    devsim::Dq57xxDevice& Device(const std::string& firmware = "2.4.0") { return AddStockedDQ5790(firmware); }
    // The form of the download follows this flag, not the firmware given to the simulator, so a
    // test has to set the two to match.
    std::shared_ptr<TestModelDocument> Document(bool segmented = true) {
        auto doc = MakeTableDocument(Model::DQ5790);
        doc->SetSupportsSegmentedDownload(segmented);
        return doc;
    }
    static Lines Segmented() { return SegmentedDumpRequests(); }
    // Builds the expected requests when one of them is repeated. The copies go directly behind the
    // first match, since a segment is asked for again before the next one starts: with DUMPS and
    // times 2 the list begins its settings with three DUMPS. A request that is not in the list
    // leaves it unchanged.
    static Lines With(Lines lines, const std::string& after, const std::string& repeat, int times = 1) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == after) {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, static_cast<std::size_t>(times),
                             repeat);
                break;
            }
        return lines;
    }
    // The reported count comes first, then the received one. The device name is fixed, so this
    // text only fits the DQ5790 at address 3.
    static std::string Shortfall(const std::string& first, int reported, int received,
                                 const std::string& advice = "Reduce the maximum synchronization speed under "
                                                             "File->Preferences\r\nand try the Download or "
                                                             "Autoscan again.") {
        return "Synchronization Error|" + first + "DQ5790:03." + kCrLf + "(" + std::to_string(reported) +
               " reported, " + std::to_string(received) + " received.)" + kCrLf + advice;
    }
};

TEST_F(Download, ASegmentedDownloadAsksForEachSegmentInTurnAndBringsEverything) {
    auto& device = Device();
    auto doc = Document();
    LogCapture log;
    RunDownload(*doc);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_FALSE(doc->CommandSequenceRunning());
    const std::string written = log.Text();
    // The expected counts come from the simulator's own lines, so a change to its stock does not
    // break the log check.
    const std::string settings = std::to_string(device.SettingsLines().size());
    const std::string labels = std::to_string(device.LabelLines().size());
    EXPECT_NE(written.find("CDQxxxx |"), std::string::npos);
    // The number in brackets is the item's place among the stocked items, not its own number.
    // Preset 16 is item 0 and preset 20 item 1; macros 0, 1 and 7 are items 0, 1 and 2. The
    // requests count the same way, so PRESETI0 fetches preset 16 and MACROI2 macro 7.
    for (const std::string& line :
         Lines{"SegmentedDownloadAttributes() | Starting segmented download for F03",
          "Settings Download Complete - " + settings + " reported, " + settings + " recv'd",
          "Labels Download Complete - " + labels + " reported, " + labels + " recv'd",
          "[0] Preset 16 Download Complete - 3 reported, 3 recv'd",
          "[1] Preset 20 Download Complete - 2 reported, 2 recv'd",
          "[2] Macro 7 Download Complete - 3 reported, 3 recv'd",
          "Total Download Complete - " + std::to_string(doc->Transfer().TotalReported) + " reported, "})
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written.substr(0, 400);
    EXPECT_EQ(TakeRequests(), Segmented());
    const std::string total = std::to_string(doc->Transfer().TotalReported);
    // The device count is noted as 100 at first, as the reported total once that is known, and as
    // 100 again at the end, where the last position stands at 100 too.
    EXPECT_EQ(TakeNotes(), (Lines{"AutoscanStatus=Downloading DQ5790:03 settings on Comm #1",
                                  "AutoscanDeviceCount=100", "AutoscanDeviceCount=" + total,
                                  "AutoscanStatus=Downloading DQ5790:03 labels on Comm #1",
                                  "AutoscanStatus=Downloading DQ5790:03 preset 16 on Comm #1",
                                  "AutoscanStatus=Downloading DQ5790:03 preset 20 on Comm #1",
                                  "AutoscanStatus=Downloading DQ5790:03 macro 0 on Comm #1",
                                  "AutoscanStatus=Downloading DQ5790:03 macro 1 on Comm #1",
                                  "AutoscanStatus=Downloading DQ5790:03 macro 7 on Comm #1",
                                  "AutoscanDeviceCount=100"}));
    EXPECT_EQ(lastPosition, "100");
    EXPECT_EQ(doc->Transfer().Received, doc->Transfer().TotalReported);
    EXPECT_EQ(TakeBoxes(), Lines{});
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Label")), "Lectern");
}

TEST_F(Download, ADownloadAgainGivesTheSameContentsNotTwice) {
    auto& device = Device();
    auto doc = Document();
    // Lines the document held before, and a second download.
    doc->SetDeviceValue("Preset20Contents", std::string("MUTEI11\r"));
    doc->SetDeviceValue("Macro7Contents", std::string("MUTEI11"));
    // Lines simply appended to what the document held would leave the old command in front after
    // the first run and every line twice after the second.
    RunDownload(*doc);
    RunDownload(*doc);
    EXPECT_EQ(done.size(), 2u);
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset20Contents")), PresetText(device.Preset(20)));
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro7Contents")), MacroText(device.Macro(7)));
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
}

TEST_F(Download, OneLineLostInASegmentCostsOneRepeatAndTheTotalStaysThatOfACleanRun) {
    std::int16_t cleanTotal = 0;
    {
        Device();
        auto clean = Document();
        RunDownload(*clean);
        // The yardstick for the rows below: a run that lost a line and repeated a segment must not
        // end with a higher count than this one.
        cleanTotal = clean->Transfer().Received;
        clean->Destroy();
    }
    struct Row {
        std::string Lost;
        std::string Repeated;
    };
    const Row rows[] = {
        {"settings", "DUMPS"},
        {"LABELI3,Lectern", "DUMPL"},
        {"PRESETL20,MUTEO21", "PRESETI1"},
        {"MACROL7,GAINI2-10", "MACROI2"},
    };
    for (const Row& row : rows) {
        // A fresh simulator for each row, so no dropped line or request of an earlier row carries
        // over.
        NewSim();
        auto& device = Device();
        auto doc = MakeTableDocument(Model::DQ5790, "F03");
        doc->SetSupportsSegmentedDownload(true);
        // The word settings only marks the row. The line itself is picked here because it comes
        // from the device just built.
        DropLine(row.Lost == "settings" ? device.SettingsLines()[10] : row.Lost);
        TakeRequests();
        done.clear();
        RunDownload(*doc);
        EXPECT_EQ(done.size(), 1u) << row.Lost;
        EXPECT_EQ(TakeRequests(), With(Segmented(), row.Repeated, row.Repeated)) << row.Lost;
        // The repeated segment brings nearly all its lines a second time; they must not be added
        // to those of the first pass.
        EXPECT_EQ(doc->Transfer().Received, cleanTotal) << row.Lost;
        EXPECT_EQ(TakeBoxes(), Lines{}) << row.Lost;
        EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{}) << row.Lost;
        doc->Destroy();
    }
}

// A segment that cannot be had whole ends the download there: what follows could not make it whole, and at a
// lossy line every further segment would cost its own ten repeats.
TEST_F(Download, ASegmentShortElevenTimesIsAskedForTenTimesMoreThenReportedAndTheDownloadFails) {
    struct Row {
        std::string Lost;
        std::string Repeated;
        std::string First;
        int Reported;
    };
    auto& device = Device();
    const int settings = static_cast<int>(device.SettingsLines().size());
    const Row rows[] = {
        {device.SettingsLines()[4], "DUMPS", "Not all reported settings were received from device ", settings},
        {"LABELI3,Lectern", "DUMPL", "Not all reported labels were received from device ",
         static_cast<int>(device.LabelLines().size())},
        {"PRESETL16,MUTEI31", "PRESETI0", "Not all commands in preset 16 were received from device ", 3},
        {"MACROL7,GAINI1-10", "MACROI2", "Not all commands in macro 7 were received from device ", 3},
    };
    for (const Row& row : rows) {
        auto doc = MakeTableDocument(Model::DQ5790, "F03");
        doc->SetSupportsSegmentedDownload(true);
        // Eleven losses are the first request and all ten repeats. With ten, the last repeat would
        // still bring the line.
        DropLine(row.Lost, 11);
        TakeRequests();
        TakeBoxes();
        done.clear();
        RunDownload(*doc);
        EXPECT_EQ(done, std::vector<bool>{false}) << row.Lost << ": a download that came short is no success";
        Lines upTo = Segmented();
        // Cuts the expected list right after the segment that fails, so a request for any later
        // segment breaks the comparison. The repeated request has to be in the list, as the cut
        // starts one past its position.
        upTo.erase(std::find(upTo.begin(), upTo.end(), row.Repeated) + 1, upTo.end());
        EXPECT_EQ(TakeRequests(), With(upTo, row.Repeated, row.Repeated, 10)) << row.Lost;
        // The same line is missing from every pass, so adding the passes together does not help
        // and the count stays one short: preset 16 reports 3 and receives 2. There is one box for
        // the whole download, not one per repeat.
        EXPECT_EQ(TakeBoxes(), (Lines{Shortfall(row.First, row.Reported, row.Reported - 1)})) << row.Lost;
        doc->Destroy();
    }
}

// The settings' closing line is lost, so the request goes again and the device sends the segment a second
// time, whose count line is lost too; then a label is lost in the labels and in their repeat, whose count line
// is lost as well. Neither the settings sent twice nor a repeat without its count may pass for the label.
TEST_F(Download, ARepeatWithoutItsOwnCountIsAskedForAgainAndLinesSentTwiceCountOnce) {
    auto& device = Device();
    auto doc = Document();
    const std::string settingsCount = "DUMPN" + std::to_string(device.SettingsLines().size());
    const std::string labelsCount = "DUMPN" + std::to_string(device.LabelLines().size());
    // DropPass loses one particular sending of a line, here the first DUMPS, whereas DropLine
    // loses the next sendings up to its count. That lets each pass of a segment fail in its own
    // way.
    DropPass("DUMPS", 1);
    DropPass(settingsCount, 2);
    DropPass("LABELI3,Lectern", 1);
    DropPass("LABELI3,Lectern", 2);
    DropPass(labelsCount, 2);
    RunDownload(*doc);
    EXPECT_EQ(done, std::vector<bool>{true});
    // One repeat is enough for the settings although it lost its count: all the lines had come and
    // the first pass had told their number.
    Lines expected = With(Segmented(), "DUMPS", "DUMPS");
    // The labels take three requests. The first pass lacks the label, the second lacks both label
    // and count, and the third is whole.
    expected = With(expected, "DUMPL", "DUMPL", 2);
    EXPECT_EQ(TakeRequests(), expected);
    EXPECT_EQ(doc->Transfer().Received, doc->Transfer().TotalReported);
    EXPECT_EQ(TakeBoxes(), Lines{});
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Label")), "Lectern");
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
}

TEST_F(Download, AOnePieceDumpWithoutItsCountIsNoSuccess) {
    Device("2.3.9");
    std::int16_t count = 0;
    {
        auto clean = Document(false);
        RunDownload(*clean);
        // The size of the whole dump is only known from a clean run, and it is needed to name the
        // exact count line that is dropped below.
        count = clean->Transfer().StandardReported;
        clean->Destroy();
    }
    // A document that never saw a count: none may stand in for the one lost.
    auto doc = MakeTableDocument(Model::DQ5790, "F03");
    doc->SetSupportsSegmentedDownload(false);
    // With the count gone as well, the document has no number that could reveal the missing label,
    // and still must not report success.
    DropLine("DUMPN" + std::to_string(count));
    DropLine("LABELI3,Lectern");
    TakeBoxes();
    done.clear();
    RunDownload(*doc);
    EXPECT_EQ(done, std::vector<bool>{false});
    const Lines boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Not all reported attributes were received from device DQ5790:03."), std::string::npos);
}

TEST_F(Download, EachPresetAndMacroHasItsOwnTenRepeats) {
    auto& device = Device();
    auto doc = Document();
    // Ten losses use up every repeat of an item, and the tenth repeat brings it whole. If the
    // three items shared one allowance, the second would already run out of it.
    DropLine("PRESETL16,MUTEI31", 10);
    DropLine("PRESETL20,MUTEO21", 10);
    DropLine("MACROL0,MUTEI11", 10);
    RunDownload(*doc);
    EXPECT_EQ(TakeBoxes(), Lines{});
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
}

// Every pass of a preset and of a macro loses one of its lines, a different one each time: the repeats fill
// in what the earlier passes lost, as they do for the settings, and the item is whole once its lines are all
// there and their order is sure (the first two passes leave open which of two lines came first).
TEST_F(Download, APresetOrMacroFillsInAcrossItsRepeatsAsTheSettingsDo) {
    auto& device = Device();
    auto doc = Document();
    const Lines preset = {"PRESETL16,GAINI*" + std::string(12, 'x'), "PRESETL16,MUTEI31", "PRESETL16,GAINO1-6"};
    const Lines macro = {"MACROL7,GAINI1-10", "MACROL7,GAINI2-10", "MACROL7,GAINI3-10"};
    for (int pass = 1; pass <= 11; ++pass) {
        // Pass 1 loses the line at index 1, pass 2 the one at index 2 and pass 3 the one at index
        // 0. After two passes all three lines are known, but those at 1 and 2 have never come
        // together; pass 3 brings both and settles their order.
        DropPass(preset[static_cast<std::size_t>(pass) % 3], pass);
        DropPass(macro[static_cast<std::size_t>(pass) % 3], pass);
    }
    RunDownload(*doc);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(TakeBoxes(), Lines{});
    // Three passes each for preset 16 and macro 7, so two repeats of each, although losses are set
    // up for eleven.
    EXPECT_EQ(TakeRequests(), With(With(Segmented(), "PRESETI0", "PRESETI0", 2), "MACROI2", "MACROI2", 2));
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset16Contents")), PresetText(device.Preset(16)));
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro7Contents")), MacroText(device.Macro(7)));
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
}

// A macro may hold one command twice: it counts twice. A pass that lost one of its copies cannot say where
// the copy it brought stood, so the macro is asked for again until its order is sure, and never comes in
// another order.
TEST_F(Download, AMacroThatHoldsACommandTwiceComesWholeAndInItsOrder) {
    auto& device = Device();
    device.SetMacro(1, {"MUTEI10", "MUTEI11", "MUTEI10"});
    {
        auto clean = Document();
        RunDownload(*clean);
        EXPECT_EQ(done, std::vector<bool>{true});
        EXPECT_EQ(TakeBoxes(), Lines{});
        EXPECT_EQ(vb::CStr(clean->GetValue("Macro1Contents")), "MUTEI10\rMUTEI11\rMUTEI10");
        clean->Destroy();
    }
    // The clean run left its result and its requests behind; both are dropped so that the checks
    // below see the second run alone.
    done.clear();
    TakeRequests();
    auto doc = Document();
    // Pass 1 brings MUTEI11 and MUTEI10, pass 2 brings MUTEI10 twice. All three commands are known
    // by then, but MUTEI11 could stand first or in the middle, so a third pass is needed.
    DropPass("MACROL1,MUTEI10", 1);  // the first copy, in the first pass
    DropPass("MACROL1,MUTEI11", 2);  // the other command, in the second
    RunDownload(*doc);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(TakeBoxes(), Lines{});
    EXPECT_EQ(TakeRequests(), With(Segmented(), "MACROI1", "MACROI1", 2));
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro1Contents")), "MUTEI10\rMUTEI11\rMUTEI10");
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
}

TEST_F(Download, ADeviceThatMiscountsItsLabelsGivesTheLabelsMessageAndTheDownloadFails) {
    auto& device = Device();
    device.Options().Miscount = devsim::segment::Labels;
    auto doc = Document();
    RunDownload(*doc);
    const int labels = static_cast<int>(device.LabelLines().size());
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The device announces one label more than it sends. No repeat can close that gap, so the
    // download ends in the message although every label has arrived.
    EXPECT_EQ(boxes[0], Shortfall("Not all reported labels were received from device ", labels + 1, labels));
    EXPECT_EQ(done, std::vector<bool>{false});
}

TEST_F(Download, TheOnePieceDumpOfOlderFirmware) {
    auto& device = Device("2.3.9");
    auto doc = Document(false);
    RunDownload(*doc);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(TakeRequests(), Lines{"DUMP*"});
    EXPECT_EQ(TakeBoxes(), Lines{});
    const Lines notes = TakeNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "AutoscanStatus=Downloading DQ5790:03 on Comm #1");
    EXPECT_EQ(notes.back(), "AutoscanDeviceCount=100");
    EXPECT_EQ(lastPosition, "100");
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});

    // Same document, second run: the device now gives a wrong count for the one-piece dump.
    device.Options().Miscount = devsim::segment::Standard;
    RunDownload(*doc);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Not all reported attributes were received from device DQ5790:03."),
              std::string::npos);
    // The closing words are 24 characters long. The advice here names a firmware version, unlike
    // the segmented form, which speaks of the synchronization speed.
    EXPECT_EQ(boxes[0].substr(boxes[0].size() - 24), "version 2.4.0 or higher.") << boxes[0];
    // Both runs are in the list: the clean one first, then the short one.
    EXPECT_EQ(done, (std::vector<bool>{true, false})) << "the short dump is no success";
}

TEST_F(Download, EachDeviceTakesTheFormItsFlagSays) {
    Device("2.4.0");
    AddSim(devsim::Model::DQ5790, 4, "2.3.9");
    auto segmented = Document(true);
    auto standard = MakeTableDocument(Model::DQ5790, "F04");
    standard->SetSupportsSegmentedDownload(false);
    RunDownload(*segmented);
    RunDownload(*standard);
    // The requests of both devices land in one list, in the order in which the downloads ran.
    Lines expected = Segmented();
    expected.push_back("DUMP*");
    EXPECT_EQ(TakeRequests(), expected);
    EXPECT_EQ(done.size(), 2u);
    EXPECT_EQ(TakeBoxes(), Lines{});
}

TEST_F(Download, AStallInTheSettingsResendsTheRequestAndTheDownloadStillBringsEverything) {
    auto& device = Device();
    auto doc = Document();
    // At the line's speed, so the stall comes while the segment's lines still wait to go out.
    link->SetPacing(true);
    // The stall has to outlast the wait for the device, so that the request goes out again. One
    // repeat is expected, no more.
    StallAt(device.SettingsLines()[20], 11000);
    RunDownload(*doc);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(TakeRequests(), With(Segmented(), "DUMPS", "DUMPS"));
    EXPECT_EQ(TakeBoxes(), Lines{});
    // The second count of the settings started their count over, lines and step alike.
    EXPECT_EQ(doc->Transfer().Received, doc->Transfer().TotalReported);
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
}

TEST_F(Download, AStallInTheOnePieceDumpStartsItOverWithNothingTwice) {
    auto& device = Device("2.3.9");
    auto doc = Document(false);
    link->SetPacing(true);
    // By this line a good part of the dump has already been taken in. The second DUMP* sends it
    // all again, and the contents must come out as if it had been sent once.
    StallAt("PRESETL16,MUTEI31", 11000);
    RunDownload(*doc);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(TakeRequests(), (Lines{"DUMP*", "DUMP*"}));
    EXPECT_EQ(DifferencesFromSim(*doc, device, Model::DQ5790), Lines{});
}

TEST_F(Download, AbortAfterTheTimeOutsEndsTheDownloadAndKeepsWhatCame) {
    auto& device = Device();
    auto doc = Document();
    // The stall outlasts every repeat, so the user is asked. The answer has to be set up before
    // the download starts.
    StallAt("LABELI3,Lectern", 10 * 60 * 1000);
    Prompter().ExpectMsgBox("No response from device.", platform::vbAbort);
    RunDownload(*doc);
    EXPECT_EQ(done.size(), 1u);
    const Lines notes = TakeNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), "AutoscanEnding=True");
    // The settings come before the labels, so this gain had already arrived when the labels
    // stalled, and giving up does not take it back.
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Gain")), "-20");
    (void)device;
}

TEST_F(Download, CancelEndsEitherFormAtOnce) {
    auto doc = Document();
    doc->SetOnline(false);
    for (const bool segmented : {true, false}) {
        doc->SetSupportsSegmentedDownload(segmented);
        // Step 5 puts the download part-way, so the cancel is not merely refusing to start. Either
        // form answers false at once and leaves a single note.
        std::int32_t step = 5;
        EXPECT_FALSE(doc->DownloadAttributes("F03", "", "", "DownloadAttributes", step, true, false));
        EXPECT_EQ(TakeNotes(), Lines{"AutoscanEnding=True"});
    }
}

TEST_F(Download, ACountThatAnswersNoRequestEndsTheDownloadWithTheTotalMessage) {
    auto doc = Document();
    doc->SetOnline(false);
    std::int32_t step = 1;
    bool on = true;
    // The test plays the device and the sequence: each reply goes first to DownloadAttributes and
    // then to HandleMessage, and the step moves on. The empty reply starts the download; after it
    // come the total, then the settings, the labels and one preset, each with its count, its line
    // and its closing line.
    for (const std::string reply : {"", "DUMPN*4", "DUMPN1", "SWVER2.4.0", "GAINI3-20", "DUMPS", "DUMPN1",
                                    "LABELI3,Lectern", "DUMPL", "PRESETN1", "PRESETL16,MUTEI31", "PRESETI0"}) {
        ASSERT_TRUE(on) << reply;
        on = doc->DownloadAttributes("F03", reply, "", "DownloadAttributes", step, false, true);
        doc->HandleMessage("F03", reply);
        ++step;
    }
    EXPECT_TRUE(on);
    // The preset has just been closed, so nothing is waiting for a count of this kind. The call
    // returns false, which ends the sequence.
    EXPECT_FALSE(doc->DownloadAttributes("F03", "DUMPN7", "", "DownloadAttributes", step, false, true));
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 only matches at the very start, so this checks how the
    // box begins and leaves the counts after it open.
    EXPECT_EQ(boxes[0].rfind("Synchronization Error|Not all reported attributes were received from device "
                             "DQ5790:03.",
                             0),
              0u)
        << boxes[0];
}

TEST_F(Download, TheLinesOfOneItemReplaceWhatItHeld) {
    // A factory preset the dump lists, a macro the document held, and the dump started over part-way.
    auto doc = Document(false);
    doc->SetOnline(false);
    doc->SetDeviceValue("Preset3Contents", std::string("GAINI1-1\r"));
    doc->SetDeviceValue("Macro2Contents", std::string("MUTEI11"));
    doc->SetDeviceValue("Preset3Label", std::string("Speech"));
    const Lines dump = {"DUMPN4", "PRESETL3,MUTEI11", "PRESETL3,MUTEI21", "MACROL2,MUTEI31", "MACROL2,MUTEI41"};
    std::int32_t step = 1;
    doc->DownloadAttributes("F03", "", "", "DownloadAttributes", step, false, true);
    // Three parts: the count and the first three lines, then the whole dump from its count on,
    // then the closing line. The break falls between the two lines of macro 2, so the second start
    // meets a finished preset and a half-filled macro.
    for (const Lines& part : {Lines{dump.begin(), dump.begin() + 4}, dump, Lines{"DUMP*"}})
        for (const std::string& reply : part) {
            ++step;
            doc->DownloadAttributes("F03", reply, "", "DownloadAttributes", step, false, true);
            doc->HandleMessage("F03", reply);
        }
    // Neither the old text nor the lines of the broken-off start remain. Each command of a preset
    // ends in a carriage return, while in a macro it only stands between commands.
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset3Contents")), "MUTEI11\rMUTEI21\r");
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro2Contents")), "MUTEI31\rMUTEI41");
    // The dump has no label line for this preset, so its label stays as it was.
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset3Label")), "Speech");
}

TEST_F(Download, ATotalThatIsNoNumberCountsAsNothing) {
    auto doc = Document();
    doc->SetOnline(false);
    std::int32_t step = 1;
    doc->DownloadAttributes("F03", "", "", "DownloadAttributes", step, false, true);
    step = 2;
    // The digits in front of the x are not taken as 12: the total is 0. The step is passed by
    // reference and stays at 2, and the download goes on.
    EXPECT_TRUE(doc->DownloadAttributes("F03", "DUMPN*12x", "", "DownloadAttributes", step, false, true));
    EXPECT_EQ(doc->Transfer().TotalReported, 0);
    EXPECT_EQ(step, 2);
}

TEST_F(Download, WithALineLostInTwentyEachDownloadIsWholeOrSaysItIsNot) {
    // The seed fixes which lines are lost, so a failing run can be repeated exactly.
    for (const unsigned seed : {1u, 2u, 3u}) {
        NewSim();
        auto& device = Device();
        auto doc = MakeTableDocument(Model::DQ5790, "F03");
        doc->SetSupportsSegmentedDownload(true);
        LoseEvery(20, seed);
        TakeBoxes();
        done.clear();
        RunDownload(*doc);
        // The loss is switched off before the next simulator is set up.
        LoseEvery(0, 0);
        EXPECT_EQ(done.size(), 1u) << seed;
        const Lines boxes = TakeBoxes();
        const Lines differences = DifferencesFromSim(*doc, device, Model::DQ5790);
        // A whole document passes, and so does an incomplete one with a message box. Only
        // differences that nobody was told about are a failure.
        EXPECT_TRUE(differences.empty() || !boxes.empty())
            << "seed " << seed << ": " << testing::PrintToString(differences);
        doc->Destroy();
    }
}

TEST_F(Download, ACompareDownloadChangesNoCurrentValue) {
    auto& device = Device();
    auto doc = Document();
    // All four values differ from the device's, so a download that wrote into the current values
    // would show.
    doc->SetDeviceValue("Preset20Contents", std::string("MUTEI41\r"));
    doc->SetDeviceValue("Macro0Contents", std::string("MUTEI41"));
    doc->SetDeviceValue("Macro1Label", std::string("Mine"));
    doc->SetDeviceValue("Input3Gain", vb::Integer(4));
    const auto source = doc->Store();
    source->ResetCompare();
    // The flag is up only for the length of the download. Old compare values are cleared before
    // it, so what is read below came from this run.
    source->SetCompareFlag(true);
    RunDownload(*doc);
    source->SetCompareFlag(false);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset20Contents")), "MUTEI41\r");
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro0Contents")), "MUTEI41");
    EXPECT_EQ(vb::CStr(doc->GetValue("Macro1Label")), "Mine");
    EXPECT_EQ(vb::CStr(doc->GetValue("Input3Gain")), "4");
    // The device's contents are on the compare side: Input3Gain reads -20 there and still 4 as the
    // current value.
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Preset20Contents")), PresetText(device.Preset(20)));
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Preset16Contents")), PresetText(device.Preset(16)));
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Macro0Contents")), MacroText(device.Macro(0)));
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Macro7Contents")), MacroText(device.Macro(7)));
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Macro1Label")), "Macro 1");
    EXPECT_EQ(vb::CStr(source->GetCompareValue("Input3Gain")), "-20");
}

} // namespace
} // namespace mwtest
