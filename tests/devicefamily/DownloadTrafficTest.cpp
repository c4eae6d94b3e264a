// The download beside traffic it did not ask for and over lines spoilt on the way, on the virtual clock: only
// what reads as a setting of the segment asked for counts, and a request whose answer does not come goes
// again however busy the line is.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "TransferFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

class DownloadTraffic : public TransferFixture {
protected:
    devsim::Dq57xxDevice& Device(const std::string& firmware = "2.4.0") { return AddStockedDQ5790(firmware); }
    static Lines Segmented() { return SegmentedDumpRequests(); }
    static Lines With(Lines lines, const std::string& after, const std::string& repeat) {
        const auto at = std::find(lines.begin(), lines.end(), after);
        if (at != lines.end()) lines.insert(at + 1, repeat);
        return lines;
    }

    // Runs the download while the device also sends a report every `reportMs` (0: none): level data, gates,
    // the processor load in turn. True when the sequence ended within limitMs.
    // The differences from the device but the processor load, which the reports above set and no device
    // keeps.
    Lines Differences(TestModelDocument& doc, devsim::Dq57xxDevice& device, Model model) {
        Lines differences = DifferencesFromSim(doc, device, model);
        std::erase_if(differences, [](const std::string& d) { return d.rfind("DSPLoad:", 0) == 0; });
        return differences;
    }

    bool RunBeside(TestModelDocument& doc, platform::Milliseconds reportMs, platform::Milliseconds limitMs,
                   const std::string& address = "F03") {
        doc.StartCommandSequence("DownloadAttributes");
        const platform::Milliseconds start = Clock().Now();
        platform::Milliseconds nextReport = start + reportMs;
        std::uint64_t n = 0;
        while (doc.CommandSequenceRunning() && Clock().Now() < start + limitMs) {
            Clock().Advance(50);
            if (reportMs <= 0 || Clock().Now() < nextReport) continue;
            nextReport += reportMs;
            // Not the infrared state: it makes the program read the remote's macros, another transfer.
            link->SendLine(devsim::SimLink::ChatterLine(n++ % 3, address));
        }
        return !doc.CommandSequenceRunning();
    }

    // The settings the document may hold apart from the device: those that a spoilt line it received read
    // as another value of (as that line would set them on a document in step with the device).
    std::set<std::string> SpoiltReadings(devsim::Dq57xxDevice& device, Model model, const std::string& address) {
        std::set<std::string> truth = {"SWVER" + device.Firmware()};
        for (const auto& l : device.SettingsLines()) truth.insert(l);
        for (const auto& l : device.LabelLines()) truth.insert(l);
        for (int n = 16; n <= 47; ++n)
            for (const auto& l : device.Preset(n)) truth.insert("PRESETL" + std::to_string(n) + "," + l);
        for (int n = 0; n <= 255; ++n)
            for (const auto& l : device.Macro(n)) truth.insert("MACROL" + std::to_string(n) + "," + l);
        std::set<std::string> keys;
        auto inStep = MakeTableDocument(model, std::string(1, address[0]) + "97");
        inStep->SetOnline(false);
        std::string text = "SWVER" + device.Firmware() + "\r";
        for (const auto& l : device.SettingsLines()) text += l + "\r";
        for (const auto& l : device.LabelLines()) text += l + "\r";
        inStep->RestoreSettingsFromString(text);
        for (const std::string& line : received) {
            if (truth.count(line)) continue;
            std::string word, rest;
            std::int16_t number = 0;
            IDevice::SplitString(line, word, number, rest);
            if (word == "PRESETL" || word == "MACROL") {
                keys.insert((word == "PRESETL" ? "Preset" : "Macro") + std::to_string(number) + "Contents");
                continue;
            }
            std::map<std::string, std::string> before;
            for (const auto& attribute : inStep->Store()->Attributes())
                before[attribute->Name()] = vb::CStr(attribute->Value());
            inStep->RestoreSettingsFromString(line + "\r");
            for (const auto& attribute : inStep->Store()->Attributes())
                if (vb::CStr(attribute->Value()) != before[attribute->Name()]) keys.insert(attribute->Name());
            inStep->RestoreSettingsFromString(text);
        }
        inStep->Destroy();
        return keys;
    }
};

// What the counting stands on: every line of a clean dump reads as a setting of its segment, each as its own.
TEST_F(DownloadTraffic, EveryLineOfACleanDumpReadsAsASettingOfItsOwn) {
    const std::pair<devsim::Model, Model> models[] = {
        {devsim::Model::DQ5790, Model::DQ5790}, {devsim::Model::DQ5746e, Model::DQ5746e},
        {devsim::Model::DQ5746, Model::DQ5746}, {devsim::Model::DQ5713, Model::DQ5713},
        {devsim::Model::DQ5712, Model::DQ5712}, {devsim::Model::DQ5705, Model::DQ5705}};
    for (const auto& [simModel, model] : models)
        for (const bool allForms : {false, true}) {
            NewSim();
            auto& device = AddSim(simModel, 3, "2.5.0");
            device.Seed(3101, 2, 60);
            device.Options().DumpAllForms = allForms;
            auto doc = MakeTableDocument(model, "X03");
            using Kind = IDQ57xx::LineKind;
            std::map<std::string, std::string> seen, settingOf;
            const auto check = [&](const std::string& line, Kind kind) {
                const std::string reading = doc->ReadingOfLine(line, kind);
                EXPECT_FALSE(reading.empty()) << line << " (all forms " << allForms << ")";
                const auto [at, fresh] = seen.emplace(reading, line);
                EXPECT_TRUE(fresh || reading.empty()) << line << " reads as " << at->second << " does";
                // No setting in two lines: a second line naming one is taken for a spoilt one.
                std::istringstream settings(reading);
                for (std::string setting; std::getline(settings, setting, '\r');) {
                    const auto [holder, alone] = settingOf.emplace(setting, line);
                    EXPECT_TRUE(alone) << line << " and " << holder->second << " both set " << setting;
                }
            };
            for (const std::string& line : device.SettingsLines()) check(line, Kind::Setting);
            for (const std::string& line : device.LabelLines()) check(line, Kind::Label);
            for (int n = 16; n <= 47; ++n)
                for (const std::string& line : device.Preset(n)) EXPECT_FALSE(doc->ReadingOfLine(line, Kind::Command).empty()) << line;
            for (int n = 0; n <= 255; ++n)
                for (const std::string& line : device.Macro(n)) EXPECT_FALSE(doc->ReadingOfLine(line, Kind::Command).empty()) << line;
            doc->Destroy();
        }
}

// A line spoilt on the way into a value its setting cannot hold reads as no setting, so it neither counts
// nor stands in for the line it replaced; a channel letter spoilt into its small letter is the same setting
// (the store's keys ignore case), not one more.
TEST_F(DownloadTraffic, ALineSpoiltIntoNoValueOfItsSettingReadsAsNoSetting) {
    auto doc = MakeTableDocument(Model::DQ5790, "F03");
    using Kind = IDQ57xx::LineKind;
    const std::pair<std::string, std::string> rows[] = {
        {"LIP100110111111111000000000", "LogicInputPolarity\r"},
        {"LIP10011011111/11@000000n00", ""},
        {"LIP10011011111111100000000", ""},
        {"LOP11000000000000000001", "LogicOutputPolarity\r"},
        {"LOP1100000000000000000", ""},
        {"LIG1,110010001110100100101101", "LogicGroup1Select\r"},
        {"LIG1W110010001110100100101101", ""},
        {"LIG2,100018111111001011000011", ""},
        {"LIA19kV/Yj", ""},
        {"PEQITC,1,6", "InputCFilter1Type\r"},
        {"PEQITBH1,6", ""},
        {"PEQITC,1,9", ""},
        {"PEQIET,S<1", ""},
        {"PEQIEA,5v1", ""},
        {"PEQOE2,5,;", ""},
        {"MGATE1,B,s", ""},
        {"MGATE3,B,", ""},
        {"MMUTE2,A,", ""},
        {"AMPRIOR2M126", ""},
        {"AEC2", ""},
        {"MUTEI*0110x1101011", ""},
        {"GAINDIT1o", ""},
        {"MUTEIc1", "InputCMute\r"},
    };
    for (const auto& [line, reading] : rows) EXPECT_EQ(doc->ReadingOfLine(line, Kind::Setting), reading) << line;
    doc->Destroy();
}

// A line lost on the way and another in its place: an unasked report or version, another segment's line, or
// the lost line spoilt so that it reads as no setting. The count of lines alone would pass the segment with
// the setting missing.
TEST_F(DownloadTraffic, ALineInPlaceOfALostOneCountsForNothingAndItsSegmentIsAskedForAgain) {
    // The line comes as another on its pass-th pass; AlsoLost (the device's first label) is lost on the first.
    struct Row {
        std::string Lost, InItsPlace, Repeated;
        int Pass = 1;
        std::string AlsoLost;
    };
    const Row rows[] = {
        {"GAINI3-20", "GADNI3-e0", "DUMPS", 1, ""},
        {"GAINI3-20", "BLDATApp", "DUMPS", 1, ""},
        {"LABELI3,Lectern", "SWVER2.4.0", "DUMPL", 1, ""},
        {"LABELI3,Lectern", "GATE*00000000", "DUMPL", 1, ""},
        {"LABELI3,Lectern", "GAINI3-20", "DUMPL", 1, ""},
        {"LABELI3,Lectern", "LABELI3", "DUMPL", 1, ""},
        {"PRESETL20,MUTEO21", "SWVER2.4.0", "PRESETI1", 1, ""},
        {"PRESETL20,MUTEO21", "PRESETL20,MUTEX21", "PRESETI1", 1, ""},
        {"PRESETL20,MUTEO21", "MACROL7,GAINI2-10", "PRESETI1", 1, ""},
        // A line spoilt into another item's, and a label cut in the repeat after it had come whole: neither
        // may be stored.
        {"PRESETL20,GAINI2-3", "PRESETL21,GAINI2-3", "PRESETI1", 1, ""},
        {"LABELI3,Lectern", "LABELI3", "DUMPL", 2, "the first label"},
        {"MACROL7,GAINI2-10", "DSPLOAD42", "MACROI2", 1, ""},
        {"MACROL7,GAINI2-10", "MACROL7,GAXNI2-10", "MACROI2", 1, ""},
        // A command whose channel was spoilt sets no setting of the device.
        {"MACROL7,GAINI2-10", "MACROL7,GAINI[-10", "MACROI2", 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Lost + " as " + row.InItsPlace);
        NewSim();
        auto& device = Device();
        auto doc = MakeTableDocument(Model::DQ5790, "F03");
        doc->SetSupportsSegmentedDownload(true);
        ReplaceLine(row.Lost, row.InItsPlace, row.Pass);
        if (!row.AlsoLost.empty()) DropLine(device.LabelLines().front());
        TakeRequests();
        TakeBoxes();
        done.clear();
        RunDownload(*doc);
        EXPECT_EQ(done, std::vector<bool>{true});
        EXPECT_EQ(TakeRequests(), With(Segmented(), row.Repeated, row.Repeated));
        EXPECT_EQ(TakeBoxes(), Lines{});
        EXPECT_EQ(Differences(*doc, device, Model::DQ5790), Lines{});
        EXPECT_EQ(doc->Transfer().Received, doc->Transfer().TotalReported);
        doc->Destroy();
    }
}

// Settings that a spoilt line names twice in a segment, each way the count could still come whole: the line
// of the next setting spoilt into this one's word with that setting's value, in a repeat whose earlier pass
// brought both; the same before the intact line; a channel letter spoilt into its small form (the store
// finds keys in any case, so it names the same setting); an all-parameter filter reply cut short, its last
// field too ("1000" as "100"); an item's number spoilt on a repeat's first line. Each setting is read again,
// and the document ends in step with the device.
TEST_F(DownloadTraffic, ASettingASpoiltLineNamesTwiceIsReadAgain) {
    struct Row {
        std::string Name;
        std::string Line;       // the device's line (by its start) that arrives spoilt
        std::string InItsPlace; // what arrives; "%" is replaced by the start of the line named in Other
        std::string Other;
        int Pass = 1;
        std::string Dropped;    // a line lost on the first pass, so that a repeat comes
        Lines Requests;
        bool AllForms = false;  // the dump sends filter bands whole and channels in lists
    };
    const Lines twice = With(Segmented(), "DUMPS", "DUMPS");
    const Lines thrice = With(twice, "DUMPS", "DUMPS");
    const Row rows[] = {
        {"the next line as this one, after it", "GAINI4", "%-5", "GAINI3", 2, "GAINI1", thrice},
        {"the line before as this one, before it", "GAINI2", "%-5", "GAINI3", 2, "GAINI1", twice},
        {"a small channel letter", "GAINI3", "GAINIa-5", "", 1, "", twice},
        {"a filter reply cut", "PEQIA1,1,", "PEQIA1,1,1,100", "", 1, "", twice, true},
        {"a filter reply with a field spoilt", "PEQIA1,2,", "PEQIA1,2,1,1K00,100,-6,0,1", "", 1, "", twice, true},
        // The passes of a preset of two lines that each lost one leave their order open: a third pass.
        {"a preset's number spoilt on a repeat's first line", "PRESETL20,MUTEO21", "PRESETL2x,MUTEO21", "", 2,
         "PRESETL20,GAINI2-3", With(With(Segmented(), "PRESETI1", "PRESETI1"), "PRESETI1", "PRESETI1")},
        {"a preset's number spoilt into another's on a repeat's first line", "PRESETL16,GAINI*xxxxxxxxxxxx",
         "PRESETL4,GAINI*xxxxxxxxxxxx", "", 2, "PRESETL16,GAINO1-6", With(Segmented(), "PRESETI0", "PRESETI0")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        NewSim();
        auto& device = Device();
        device.Options().DumpAllForms = row.AllForms;
        device.Set("PEQIF1,1,", "1000");
        device.Set("PEQIF1,2,", "1000");
        const auto start = [&](const std::string& prefix) {
            for (const std::string& line : device.SettingsLines())
                if (line.rfind(prefix, 0) == 0) return line;
            return prefix.rfind("PRESETL", 0) == 0 ? prefix : std::string();
        };
        const std::string line = start(row.Line);
        ASSERT_FALSE(line.empty()) << row.Line;
        std::string other = row.InItsPlace;
        if (const auto at = other.find('%'); at != std::string::npos) other.replace(at, 1, row.Other);
        auto doc = MakeTableDocument(Model::DQ5790, "F03");
        doc->SetSupportsSegmentedDownload(true);
        ReplaceLine(line, other, row.Pass);
        if (!row.Dropped.empty()) DropLine(start(row.Dropped));
        TakeRequests();
        TakeBoxes();
        done.clear();
        RunDownload(*doc);
        EXPECT_EQ(done, std::vector<bool>{true});
        EXPECT_EQ(TakeRequests(), row.Requests);
        EXPECT_EQ(TakeBoxes(), Lines{});
        EXPECT_EQ(Differences(*doc, device, Model::DQ5790), Lines{});
        doc->Destroy();
    }
}

// A repeat's count line cut short on the way still reads as a number: a segment missing a setting must not
// pass on it. The segment's largest count stands, and the next repeat brings the lost line.
TEST_F(DownloadTraffic, ARepeatsCountCutShortDoesNotPassASegmentMissingALine) {
    struct Row {
        std::string Lost;
        bool Labels;
    };
    for (const Row& row : {Row{"GAINI3-20", false}, Row{"LABELI3,Lectern", true}}) {
        SCOPED_TRACE(row.Lost);
        NewSim();
        auto& device = Device();
        auto doc = MakeTableDocument(Model::DQ5790, "F03");
        doc->SetSupportsSegmentedDownload(true);
        const std::string count =
            std::to_string(row.Labels ? device.LabelLines().size() : device.SettingsLines().size());
        DropLine(row.Lost, 2);
        // The first pass's count comes whole, the repeat's without its last digit.
        ReplaceLine("DUMPN" + count, "DUMPN" + count.substr(0, count.size() - 1), 2);
        TakeRequests();
        TakeBoxes();
        done.clear();
        RunDownload(*doc);
        const std::string segment = row.Labels ? "DUMPL" : "DUMPS";
        EXPECT_EQ(done, std::vector<bool>{true});
        EXPECT_EQ(TakeRequests(), With(With(Segmented(), segment, segment), segment, segment));
        EXPECT_EQ(TakeBoxes(), Lines{});
        EXPECT_EQ(Differences(*doc, device, Model::DQ5790), Lines{});
        doc->Destroy();
    }
}

// The one-piece dump has no repeat: a level report in place of a lost label leaves it short, and it says so.
TEST_F(DownloadTraffic, AnUnaskedLineDoesNotMakeUpForALostOneInTheOnePieceDump) {
    Device("2.3.9");
    auto doc = MakeTableDocument(Model::DQ5790, "F03");
    doc->SetSupportsSegmentedDownload(false);
    ReplaceLine("LABELI3,Lectern", "BLDATApp");
    RunDownload(*doc);
    EXPECT_EQ(done, std::vector<bool>{false});
    const Lines boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Not all reported attributes were received from device DQ5790:03."), std::string::npos);
}

// A lost request under a device that keeps sending its version and its reports: the request goes again after
// the handshake's time-out, since none of those lines answers it. Each run must end, whole and in step with
// the device, or short and told so.
TEST_F(DownloadTraffic, ChatterReportsAndLossTogetherEndEveryDownloadWholeOrTold) {
    struct Row {
        platform::Milliseconds ChatterMs, ReportMs;
        double Loss;
        std::uint32_t Seed;
    };
    std::vector<Row> rows;
    for (const std::uint32_t seed : {3037u, 3038u, 3039u, 11u})
        for (const double loss : {0.05, 0.1, 0.2}) rows.push_back({100, 0, loss, seed});
    for (const std::uint32_t seed : {3037u, 5u}) rows.push_back({250, 150, 0.1, seed});
    rows.push_back({0, 100, 0.1, 3038});
    for (const Row& row : rows) {
        const std::string name = "chatter " + std::to_string(row.ChatterMs) + " ms, reports " +
                                 std::to_string(row.ReportMs) + " ms, loss " + std::to_string(row.Loss) +
                                 ", loss seed " + std::to_string(row.Seed);
        SCOPED_TRACE(name);
        NewSim();
        auto& device = Device();
        device.Seed(3101, 2, 4);
        auto doc = MakeTableDocument(Model::DQ5790, "F03");
        doc->SetSupportsSegmentedDownload(true);
        link->SetChatter(row.ChatterMs);
        link->SetLoss(row.Loss, row.Loss, row.Seed);
        TakeBoxes();
        done.clear();
        // Every lost line costs one handshake at most: 10 s.
        ASSERT_TRUE(RunBeside(*doc, row.ReportMs, 900000)) << name << ": the download never ended";
        link->SetChatter(0);
        link->SetLoss(0, 0, 0);
        ASSERT_EQ(done.size(), 1u);
        const Lines boxes = TakeBoxes();
        const Lines differences = Differences(*doc, device, Model::DQ5790);
        if (done[0]) EXPECT_EQ(differences, Lines{}) << name;
        else EXPECT_FALSE(boxes.empty()) << name << ": short without a word";
        doc->Destroy();
    }
}

// The device's lines spoilt at a rate, on four models: a download that ends whole holds every setting the
// device holds, but where a spoilt line read as another value of that same setting (no program can tell that
// from the device's value); one that cannot be had whole says so.
TEST_F(DownloadTraffic, SpoiltLinesNeverPassForTheSettingsTheyReplaced) {
    struct Target {
        devsim::Model Sim;
        Model Doc;
        std::string Address;
    };
    const Target targets[] = {{devsim::Model::DQ5790, Model::DQ5790, "F03"},
                              {devsim::Model::DQ5713, Model::DQ5713, "S03"},
                              {devsim::Model::DQ5746e, Model::DQ5746e, "H03"},
                              {devsim::Model::DQ5705, Model::DQ5705, "T03"}};
    for (const Target& target : targets)
        for (const double rate : {0.02, 0.05, 0.1, 0.2})
            for (const std::uint32_t seed : {3021u, 3022u, 1u}) {
                const std::string name = target.Address + " garbled " + std::to_string(rate) + ", garble seed " +
                                         std::to_string(seed) + (seed == 1u ? ", paced" : "");
                SCOPED_TRACE(name);
                NewSim();
                auto& device = AddSim(target.Sim, 3, "2.5.0");
                device.Seed(3101, 2, 4);
                auto doc = MakeTableDocument(target.Doc, target.Address);
                doc->SetSupportsSegmentedDownload(true);
                link->SetGarble(0, rate, seed);
                // At the line's speed for some, so that the handshake's time-outs fall inside long segments.
                link->SetPacing(seed == 1u);
                received.clear();
                TakeBoxes();
                done.clear();
                ASSERT_TRUE(RunBeside(*doc, 0, 900000, target.Address)) << name;
                link->SetGarble(0, 0, 0);
                link->SetPacing(false);
                ASSERT_EQ(done.size(), 1u);
                const Lines boxes = TakeBoxes();
                if (!done[0]) {
                    EXPECT_FALSE(boxes.empty()) << name << ": short without a word";
                    doc->Destroy();
                    continue;
                }
                const std::set<std::string> spoilt = SpoiltReadings(device, target.Doc, target.Address);
                for (const std::string& difference : DifferencesFromSim(*doc, device, target.Doc)) {
                    const std::string key = difference.substr(0, difference.find(':'));
                    EXPECT_TRUE(spoilt.count(key)) << name << ": " << difference << " with no line read as it";
                }
                doc->Destroy();
            }
}

} // namespace
} // namespace mwtest
