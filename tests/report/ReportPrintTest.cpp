// Printing through the print prompt, answered by the scripted prompter with a printer that writes a PDF file.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "platform/report/ActiveReport.h"
#include "platform/report/ReportPrint.h"

namespace fs = std::filesystem;

namespace {

// Three pages, one record each, numbered in the text.
class ReportPrintThreePages : public platform::ActiveReport {
public:
    // Two details of 10000 twips would need 20000, more than the 15840 of a Letter page is high,
    // so each record gets a page to itself.
    ReportPrintThreePages() {
        auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 10000);
        auto& text = detail.Add(platform::ReportControlKind::TextBox, "txtItem");
        text.DataField = "Item", text.Width = 5000, text.Height = 300;
    }

protected:
    // The field name has to match the DataField of txtItem, or the text box stays without its
    // value.
    void DataInitialize() override { AddField("Item"); }
    void FetchData(bool& eof) override {
        // The fourth call returns with eof untouched, so the run ends only because eof comes in as
        // true. A record is announced by setting it to false.
        if (mNext == 3) return;
        SetField("Item", "Printed page " + std::to_string(++mNext));
        eof = false;
    }

private:
    int mNext = 0;
};

} // namespace

TEST(ReportPrint, PrintsTheChosenPagesOnThePrinterAndTellsTheLastOne) {
    struct Case {
        int from, to;
        int pages;
        const char* firstText;
    };
    // From and to of 0 stand for no range, so all three pages print. The pair 2, 3 gives two
    // pages, and 3, 3 gives one.
    for (const Case& c : {Case{0, 0, 3, "Printed page 1"}, Case{2, 3, 2, "Printed page 2"}, Case{3, 3, 1, "Printed page 3"}}) {
        mwtest::TempFolders temp;
        // A fresh report for each case, as mNext is not set back to 0 after a run.
        ReportPrintThreePages r;
        r.Run();
        ASSERT_EQ(r.Pages().Count(), 3);
        const fs::path out = temp.Root() / "printer.pdf";
        // The answer is queued before printing, because the prompt comes up inside
        // PrintReportPages.
        mwtest::Prompter().ExpectPrint(out.string(), c.from, c.to);
        const auto result = platform::PrintReportPages(r.Pages(), "Project Report");
        mwtest::Prompter().VerifyAndReset();
        EXPECT_TRUE(result.Printed) << result.Error;
        // LastPage is a page number of the report and not a count: the range 2 to 3 writes two
        // pages and tells 3.
        EXPECT_EQ(result.LastPage, c.to == 0 ? 3 : c.to);
        const auto info = mwtest::RunProcess("pdfinfo", {out.string()}, mwtest::kProcessLimitMs);
        EXPECT_NE(info.Output.find("Pages:           " + std::to_string(c.pages)), std::string::npos) << info.Output;
        EXPECT_NE(info.Output.find("612 x 792 pts (letter)"), std::string::npos) << info.Output;
        // Reads the first page of the output alone, so finding "Printed page 2" for the range 2 to
        // 3 proves that page 1 was left out.
        const auto text = mwtest::RunProcess("pdftotext", {"-f", "1", "-l", "1", out.string(), "-"}, mwtest::kProcessLimitMs);
        EXPECT_NE(text.Output.find(c.firstText), std::string::npos) << text.Output;
    }
}

TEST(ReportPrint, CancelPrintsNothing) {
    mwtest::TempFolders temp;
    ReportPrintThreePages r;
    r.Run();
    // An empty path is the scripted form of cancelling the prompt.
    mwtest::Prompter().ExpectPrint("");
    const auto result = platform::PrintReportPages(r.Pages(), "Report");
    mwtest::Prompter().VerifyAndReset();
    EXPECT_FALSE(result.Printed);
    // Cancelling is told apart from failing: nothing is printed, yet there is no error text
    // either.
    EXPECT_TRUE(result.Error.empty());
    EXPECT_EQ(result.LastPage, 0);
    EXPECT_TRUE(fs::is_empty(temp.Root()) || !fs::exists(temp.Root() / "printer.pdf"));
}

TEST(ReportPrint, TheReportPrintsUpToItsLastPageToPrint) {
    mwtest::TempFolders temp;
    ReportPrintThreePages r;
    r.LastPageToPrint = 2;
    const fs::path out = temp.Root() / "printer.pdf";
    mwtest::Prompter().ExpectPrint(out.string());
    // The test does not call Run first, so the pages must come from PrintReport itself. The prompt
    // names no range, which leaves LastPageToPrint to stop at page 2.
    const auto result = r.PrintReport("Report");
    mwtest::Prompter().VerifyAndReset();
    EXPECT_TRUE(result.Printed) << result.Error;
    EXPECT_EQ(result.LastPage, 2);
    const auto info = mwtest::RunProcess("pdfinfo", {out.string()}, mwtest::kProcessLimitMs);
    EXPECT_NE(info.Output.find("Pages:           2"), std::string::npos) << info.Output;
}
