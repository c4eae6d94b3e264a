// The DQ3612 and DQ310 reports on the models' own documents, downloaded from the simulated devices: the
// exported PDF read with poppler's tools, the cells of a table row read from the drawn page.

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "OlderModelFixture.h"
#include "framework/CDataSource.h"
#include "platform/runtime/VBError.h"
#include "reports/RDQ310Main.h"
#include "reports/RDQ3612Main.h"
#include "support/ProcessRunner.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

// Each test attaches a simulated device, downloads it into a document, runs a report on that and
// compares what was drawn. Rows reads the drawing commands of the pages, which keeps the cells
// apart; Exported goes through a PDF and poppler, which checks the file as a reader would see it.
class OlderReportsTest : public OlderModelFixture {
protected:
    std::shared_ptr<CDQ3612> Mixer() {
        auto doc = Attach<CDQ3612>("CDQ3612", "C09");
        // The download asks this question, so the answer must be queued before Synchronise. It is
        // answered with No.
        Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
        Synchronise(doc, "Download");
        return doc;
    }
    // No message box is expected here, unlike with the DQ3612.
    std::shared_ptr<CDQ310> Phone() {
        auto doc = Attach<CDQ310>("CDQ310", "A08");
        Synchronise(doc, "Download");
        return doc;
    }

    // Makes a new report for each call, so values changed in the document show up by calling it
    // again. The device is set before the run, and the clock is fixed at 14:05:09 on 7 March 2005
    // to make the printed date predictable.
    template <class Report>
    static std::unique_ptr<Report> Ran(const DocumentRef& doc) {
        auto report = std::make_unique<Report>();
        report->SetDevice(doc);
        report->ReportTime = [] { return vb::DateTime{2005, 3, 7, 14, 5, 9, 0}; };
        report->Run();
        return report;
    }

    // The texts of every page, one line per row of cells (same top), cells left to right joined by " | ".
    static std::vector<std::string> Rows(const platform::ActiveReport& report) {
        std::vector<std::string> rows;
        for (int p = 0; p < report.Pages().Count(); ++p) {
            // The map is ordered by the rounded top, so rows come out from the top of the page
            // down, and cells whose tops differ by a fraction still fall into one row.
            std::map<long, std::vector<std::pair<double, std::string>>> byTop;
            // Empty texts are skipped, so an empty cell leaves no gap between separators: the row
            // simply has one cell fewer.
            for (const auto& op : report.Pages().Item(p).Ops)
                if (op.kind == platform::ReportDrawOp::Kind::Text && !op.text.empty())
                    byTop[std::lround(op.y1)].push_back({op.x1, op.text});
            for (auto& [top, cells] : byTop) {
                // Pairs compare by their left edge first, and by text when two cells start at the
                // same place.
                std::stable_sort(cells.begin(), cells.end());
                std::string row;
                for (const auto& c : cells) row += (row.empty() ? "" : " | ") + c.second;
                rows.push_back(row);
            }
        }
        return rows;
    }
    // The whole row must be equal; a part of one is not enough.
    static bool HasRow(const std::vector<std::string>& rows, const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
    // Looks at the first page only. The comparison is a bool and adds 1 for a picture and 0 for
    // anything else.
    static int Pictures(const platform::ActiveReport& report) {
        int n = 0;
        for (const auto& op : report.Pages().Item(0).Ops) n += op.kind == platform::ReportDrawOp::Kind::Picture;
        return n;
    }

    // Exports, checks Letter and one page, keeps the page picture; returns the text of the layout.
    template <class Report>
    std::string Exported(Report& report, const std::string& picture) {
        const auto pdf = temp.Root() / (picture + ".pdf");
        report.ExportPDF(pdf.string());
        const std::string info = RunProcess("pdfinfo", {pdf.string()}, mwtest::kProcessLimitMs).Output;
        // The line end after the 1 keeps a count such as 10 or 12 from passing as one page.
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
        QDir().mkpath(MW_BUILD_DIR "/screenshots");
        RunProcess("pdftoppm", {"-png", "-r", "80", "-singlefile", pdf.string(),
                                std::string(MW_BUILD_DIR "/screenshots/") + picture},
                   mwtest::kProcessLimitMs);
        EXPECT_TRUE(std::filesystem::exists(std::string(MW_BUILD_DIR "/screenshots/") + picture + ".png"));
        return RunProcess("pdftotext", {"-layout", pdf.string(), "-"}, mwtest::kProcessLimitMs).Output;
    }

    // The words of a pdftotext line that holds the first word, blanks squeezed.
    static std::string LineWith(const std::string& text, const std::string& start) {
        // The first find may lie anywhere in its line, and the whole line is returned: searching
        // "Echo and" gives the row that starts with "1 A".
        std::size_t at = text.find(start);
        if (at == std::string::npos) return {};
        // Goes back to the line break before the find, or to the start of the text when the find
        // is in the first line.
        const std::size_t begin = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
        // When no line break follows, find gives npos. The length is then still larger than what
        // is left, and substr takes the text to its end.
        const std::string line = text.substr(begin, text.find('\n', at) - begin);
        std::string squeezed;
        // A blank is kept only after a character that is not one, so leading blanks go and runs
        // shrink to one: "  Device ID     C09" becomes "Device ID C09".
        for (char c : line)
            if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
        while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
        return squeezed;
    }

    TempFolders temp;
};

TEST_F(OlderReportsTest, DQ3612AtItsDefaultsExportsOneLetterPage) {
    auto doc = Mixer();
    auto report = Ran<reports::RDQ3612Main>(doc);
    const std::string text = Exported(*report, "report-DQ3612-1");
    EXPECT_EQ(LineWith(text, "Tonevale DQ3612 Settings"), "Tonevale DQ3612 Settings");
    // The line break in the search rules out the title "Tonevale DQ3612 Settings" and asks for a
    // line that ends after the model name.
    EXPECT_EQ(LineWith(text, "Tonevale DQ3612\n").empty(), false);
    EXPECT_EQ(LineWith(text, "Device Name"), "Device Name My Name");
    EXPECT_EQ(LineWith(text, "Device ID"), "Device ID C09");
    EXPECT_EQ(LineWith(text, "Chain Name"), "Chain Name Comm #1");
    EXPECT_EQ(LineWith(text, "Project Name"), "Project Name Project #1");
    // The fixed report time, 14:05:09, printed on the twelve-hour clock.
    EXPECT_EQ(LineWith(text, "Report Date"), "Report Date 02:05:09 PM, Mar 7 2005");
    EXPECT_EQ(LineWith(text, "Input Meter"), "Input Meter Remote Meter Operating Mode Zone A Zone B Playback To Codec");
    EXPECT_EQ(LineWith(text, "Echo and"), "1 A Echo and Noise Cancellation 0 0 0 0");
    EXPECT_EQ(LineWith(text, "AEC Enable"), "Inputs Gain Mute AEC Enable Enable Type");
    EXPECT_EQ(LineWith(text, "Device: "),
              "Device: My Name:C09 Chain: Comm #1 Project: Project #1 Page 1 of 1");

    const auto rows = Rows(*report);
    // All eight inputs print their defaults: gain 0, the three switches off and noise cancellation
    // Normal.
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(HasRow(rows, std::to_string(n) + " | 0 | Off | Off | Off | Normal")) << n;
    // The empty company name of a new project: the large logo stands in for the company block.
    EXPECT_EQ(Pictures(*report), 2);
}

TEST_F(OlderReportsTest, DQ3612ValueTextsAndOddValues) {
    auto doc = Mixer();
    // Each case changes one setting and names the row it must lead to. Mode 48 has a name to
    // print; for mode 20 the cell is empty and drops out of the row.
    struct Case {
        const char* key;
        vb::Variant value;
        const char* row;  // the row that must print
    } cases[] = {
        {"OperatingMode", vb::Variant(std::int16_t(48)), "1 | A | Wideband Noise Cancellation | 0 | 0 | 0 | 0"},
        {"OperatingMode", vb::Variant(std::int16_t(20)), "1 | A | 0 | 0 | 0 | 0"},
        {"Input3NoiseCancelLevel", vb::Variant(std::int16_t(6)), "3 | 0 | Off | Off | Off | Cons"},
        // A level without a name prints as its number, not as an empty cell.
        {"Input3NoiseCancelLevel", vb::Variant(std::int16_t(2)), "3 | 0 | Off | Off | Off | 2"},
        {"Input5Gain", vb::Variant(std::int16_t(-12)), "5 | -12 | Off | Off | Off | Normal"},
        {"Input2Mute", vb::Variant(true), "2 | 0 | On | Off | Off | Normal"},
        // A value that is no Boolean prints an empty cell, and the rest of the report prints.
        {"Input4AEC", vb::Variant(std::string("maybe")), "4 | 0 | Off | Off | Normal"},
    };
    // The old value is put back after each case, so the next starts from the defaults. That
    // matters where two cases share a key, and for row 8, which must read the same each time.
    for (const Case& c : cases) {
        const vb::Variant before = Store(doc).GetValue(c.key);
        Store(doc).SetDeviceValue(c.key, c.value);
        // The report is a temporary that lives until Rows has returned; the rows are copies and
        // stay valid after it.
        const auto rows = Rows(*Ran<reports::RDQ3612Main>(doc));
        EXPECT_TRUE(HasRow(rows, c.row)) << c.key << " " << c.row;
        EXPECT_TRUE(HasRow(rows, "8 | 0 | Off | Off | Off | Normal")) << c.key;
        Store(doc).SetDeviceValue(c.key, before);
    }
}

TEST_F(OlderReportsTest, CompanyBlockNameAndTypeChecks) {
    auto mixer = Mixer();
    auto phone = Phone();
    // Company and contact lines belong to the project, so they are added to its own store and not
    // to a device's.
    auto store = project->AttributeStore()->Store();
    store->AddAttribute("CompanyName", vb::Variant(std::string("Harbour Audio")), 0, "", 0);
    for (int n = 1; n <= 4; ++n)
        store->AddAttribute("ContactInfo" + std::to_string(n), vb::Variant("Line " + std::to_string(n)), 0, "", 0);
    Store(mixer).SetDeviceValue("Name", vb::Variant(std::string("Board Room")));
    auto report = Ran<reports::RDQ3612Main>(mixer);
    const auto rows = Rows(*report);
    EXPECT_TRUE(HasRow(rows, "Harbour Audio"));
    EXPECT_TRUE(HasRow(rows, "Line 4"));
    // The name set on the device replaces the default "My Name" of the download.
    EXPECT_TRUE(HasRow(rows, "Device Name | Board Room"));
    EXPECT_EQ(Pictures(*report), 1);  // the header's small logo only

    reports::RDQ3612Main wrong;
    try {
        wrong.SetDevice(phone);
        // Reached only if SetDevice did not throw. ADD_FAILURE marks the test as failed and lets
        // the checks below run.
        ADD_FAILURE() << "a DQ310 was taken";
    } catch (const vb::VBError& e) {
        // 13 is Visual Basic's number for a type mismatch.
        EXPECT_EQ(e.Number, 13);
    }
    reports::RDQ310Main other;
    // The check holds the other way round as well, and a null device is refused like a wrong one.
    EXPECT_THROW(other.SetDevice(mixer), vb::VBError);
    EXPECT_THROW(other.SetDevice(nullptr), vb::VBError);
}

TEST_F(OlderReportsTest, DQ310AtItsDefaultsAndItsNoiseAndHoldColumns) {
    auto doc = Phone();
    auto report = Ran<reports::RDQ310Main>(doc);
    const std::string text = Exported(*report, "report-DQ310-1");
    EXPECT_EQ(LineWith(text, "Tonevale DQ310 Settings"), "Tonevale DQ310 Settings");
    EXPECT_EQ(LineWith(text, "Device ID"), "Device ID A08");
    EXPECT_EQ(LineWith(text, "Privacy Enable"), "Privacy Enable Remote Enable");
    // Six headings, matched by the row of six "Off" cells below.
    EXPECT_EQ(LineWith(text, "Auto Answer"),
              "Auto Answer Auto Hangup AGC Panel Lock Generate Ring Tone Generate Entry Tone");
    EXPECT_EQ(LineWith(text, "Curr. User Validate"), "Input Gain Output Gain Detection Clamping Curr. User Validate");

    auto rows = Rows(*report);
    EXPECT_TRUE(HasRow(rows, "Dialer"));
    EXPECT_TRUE(HasRow(rows, "Off | Off")) << "privacy and remote";
    EXPECT_TRUE(HasRow(rows, "Off | Off | Off | Off | Off | Off"));
    EXPECT_TRUE(HasRow(rows, "Off | Off"));
    EXPECT_TRUE(HasRow(rows, "On | On | Off | Normal"));
    EXPECT_TRUE(HasRow(rows, "0 | 0 | Off | Off | Off"));

    // Both values are stored before one new run, as they print in different rows. Level 6 reads
    // "Conservative" in this report, where the DQ3612 table prints the short "Cons".
    Store(doc).SetDeviceValue("NoiseSuppressionLevel", vb::Variant(std::int16_t(6)));
    Store(doc).SetDeviceValue("Hold", vb::Variant(true));
    rows = Rows(*Ran<reports::RDQ310Main>(doc));
    EXPECT_TRUE(HasRow(rows, "On | On | Off | Conservative"));
    // Hold is the last cell of the row. The four before it keep their defaults.
    EXPECT_TRUE(HasRow(rows, "0 | 0 | Off | Off | On"));
}

} // namespace
} // namespace mwtest
