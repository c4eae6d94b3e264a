// PDF export read back with poppler's tools, and the ways a target cannot be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QImage>

#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "support/WithoutPermissionOverride.h"
#include "platform/report/ActiveReport.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PdfJoin.h"

namespace fs = std::filesystem;

namespace {

// A report with two records and one field. FetchData supplies a record per call, and the page
// break that MakePdfExportReport puts at the end of the detail turns the two records into two
// pages with different text.
class PdfExportTwoPages : public platform::ActiveReport {
protected:
    void DataInitialize() override { AddField("Item"); }
    void FetchData(bool& eof) override {
        // Data ends when eof is left untouched, which relies on the caller passing it in as true.
        // Calls with mNext at 0 and 1 clear it and deliver a record; the call at 2 does not.
        if (mNext == 2) return;
        SetField("Item", mNext == 0 ? std::string("First page text") : std::string("Second page text"));
        ++mNext;
        eof = false;
    }

private:
    // Nothing sets this back to 0, so a second run of the same object would find no records.
    int mNext = 0;
};

// Returns a report that has already run, so its pages can be exported at once. The tests that need
// a report without pages construct the class directly.
std::unique_ptr<PdfExportTwoPages> MakePdfExportReport() {
    auto r = std::make_unique<PdfExportTwoPages>();
    auto& detail = r->AddSection(platform::ReportSectionKind::Detail, "Detail", 400);
    auto& text = detail.Add(platform::ReportControlKind::TextBox, "txtItem");
    // DataField has to match the name given to AddField and SetField; it is the link that puts the
    // record's text into this box.
    text.DataField = "Item", text.Width = 5000, text.Height = 300;
    text.Font.Size = 12;
    // The break sits at 400, the bottom edge of the 400 twip detail, so it falls after the text
    // box. Two records give two pages, which the first test asserts.
    detail.Add(platform::ReportControlKind::PageBreak, "pbAfter").Top = 400;
    r->Run();
    return r;
}

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which then fails the caller's comparison.
std::string PdfExportSlurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(PdfExport, WritesLetterPagesWithTextUnderTheNameGiven) {
    mwtest::TempFolders temp;
    auto report = MakePdfExportReport();
    ASSERT_EQ(report->Pages().Count(), 2);
    // No extension is added to a name without one.
    const fs::path target = temp.Root() / "settings report";
    platform::PdfExport pdf;
    pdf.FileName = target.string();
    std::string error;
    ASSERT_TRUE(pdf.Export(report->Pages(), &error)) << error;
    ASSERT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(temp.Root() / "settings report.pdf"));

    // The pages are 8.5 by 11 inches, at 72 points to the inch 612 by 792. The runs of spaces in
    // the expected strings are the column padding of pdfinfo and have to match exactly.
    const auto info = mwtest::RunProcess("pdfinfo", {target.string()}, mwtest::kProcessLimitMs);
    ASSERT_EQ(info.ExitStatus, 0) << info.Output;
    EXPECT_NE(info.Output.find("Page size:       612 x 792 pts (letter)"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("Pages:           2"), std::string::npos) << info.Output;
    const auto fonts = mwtest::RunProcess("pdffonts", {target.string()}, mwtest::kProcessLimitMs);
    // A substring search is used because an embedded subset carries a prefix before the font name.
    EXPECT_NE(fonts.Output.find("LiberationSans"), std::string::npos) << fonts.Output;

    // The options -f 2 and -l 2 limit the output to the second page, and the final "-" sends it to
    // standard output. Finding the second text without the first proves that the records were
    // split over the pages.
    const auto text = mwtest::RunProcess("pdftotext", {"-layout", "-f", "2", "-l", "2", target.string(), "-"}, mwtest::kProcessLimitMs);
    ASSERT_EQ(text.ExitStatus, 0) << text.Output;
    EXPECT_NE(text.Output.find("Second page text"), std::string::npos) << text.Output;
    EXPECT_EQ(text.Output.find("First page text"), std::string::npos) << text.Output;

    // The text starts at the left margin: 720 twips are 36 points.
    const auto bbox = mwtest::RunProcess("pdftotext", {"-bbox", "-f", "1", "-l", "1", target.string(), "-"}, mwtest::kProcessLimitMs);
    // With -bbox, pdftotext gives a bounding box per word, so the first xMin belongs to the first
    // word of the page.
    const auto at = bbox.Output.find("xMin=\"");
    ASSERT_NE(at, std::string::npos) << bbox.Output;
    // Adding 6 skips the characters xMin=" and stod stops at the closing quote, so
    // xMin="36.000000" reads as 36. The assertion above has to come first, since npos plus 6 would
    // wrap round to a small index.
    const double xMin = std::stod(bbox.Output.substr(at + 6));
    EXPECT_NEAR(xMin, 36.0, 1.5);
}

TEST(PdfExport, ATargetThatCannotBeWrittenGivesItsReasonAndLeavesTheOldFile) {
    mwtest::TempFolders temp;
    auto report = MakePdfExportReport();
    const fs::path locked = temp.Root() / "locked";
    fs::create_directories(locked);
    { std::ofstream(locked / "old.pdf") << "old contents"; }
    fs::create_directories(temp.Root() / "a folder");
    // This comes after old.pdf is written, because from here on the folder can be listed and
    // entered but no entry in it can be created, renamed or removed.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);

    struct Case {
        const char* what;
        fs::path target;
    };
    const Case cases[] = {
        {"missing folder", temp.Root() / "no such folder" / "r.pdf"},
        {"a folder as the target", temp.Root() / "a folder"},
        {"unwritable folder", locked / "old.pdf"},
    };
    // A process with the privilege to bypass file modes, such as one running as root, could still
    // write into the locked folder. The third case means something only if that privilege is gone,
    // hence the assertion.
    mwtest::WithoutPermissionOverride noOverride;
    ASSERT_TRUE(noOverride.Ok());
    for (const Case& c : cases) {
        platform::PdfExport pdf;
        pdf.FileName = c.target.string();
        // Declared inside the loop so that the reason from one case cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_FALSE(pdf.Export(report->Pages(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_EQ(PdfExportSlurp(locked / "old.pdf"), "old contents");
    EXPECT_TRUE(fs::is_directory(temp.Root() / "a folder"));
    EXPECT_TRUE(fs::is_empty(temp.Root() / "a folder"));
    std::size_t entries = 0;
    // Adds 1 for each entry other than old.pdf, so a temporary file left beside the target would
    // show up in the count.
    for (const auto& e : fs::directory_iterator(locked)) entries += e.path().filename() != "old.pdf";
    EXPECT_EQ(entries, 0u);
    // Write permission is given back so that the folder's contents can be deleted again.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST(PdfExport, TheReportSaysWhyItsPdfCouldNotBeWritten) {
    mwtest::TempFolders temp;
    auto report = MakePdfExportReport();
    const fs::path target = temp.Root() / "no such folder" / "r.pdf";
    // This is only the beginning of the message, up to the line break after the path. The reason
    // that follows comes from the system and is looked up separately in the history.
    mwtest::Prompter().ExpectMsgBox("The PDF file could not be written: " + target.string() + "\r\n", platform::vbOK);
    EXPECT_FALSE(report->ExportPDF(target.string()));
    ASSERT_EQ(mwtest::Prompter().History().size(), 1u);
    EXPECT_EQ(mwtest::Prompter().History()[0].Title, "Export PDF");
    EXPECT_NE(mwtest::Prompter().History()[0].Text.find("No such file or directory"), std::string::npos);
    // Resetting also empties the history, on which the check for no prompt after the successful
    // export depends.
    mwtest::Prompter().VerifyAndReset();

    // A report that was never run has nothing to write, and writes nothing.
    PdfExportTwoPages notRun;
    mwtest::Prompter().ExpectMsgBox("has no pages", platform::vbOK);
    EXPECT_FALSE(notRun.ExportPDF((temp.Root() / "empty.pdf").string()));
    mwtest::Prompter().VerifyAndReset();
    EXPECT_FALSE(fs::exists(temp.Root() / "empty.pdf"));

    // The same report is exported again after its failure, which shows that a failed export leaves
    // the pages usable. A successful one shows no message, so the history is still empty from the
    // last reset.
    EXPECT_TRUE(report->ExportPDF((temp.Root() / "good.pdf").string()));
    EXPECT_TRUE(mwtest::Prompter().History().empty());
    EXPECT_TRUE(fs::exists(temp.Root() / "good.pdf"));
}

TEST(PdfExport, ReplacesAnOldFileWholeAndLeavesNoTemporaryFile) {
    mwtest::TempFolders temp;
    auto report = MakePdfExportReport();
    const fs::path target = temp.Root() / "r.pdf";
    { std::ofstream(target) << "old contents"; }
    platform::PdfExport pdf;
    pdf.FileName = target.string();
    ASSERT_TRUE(pdf.Export(report->Pages()));
    // The old text began with "old c", so a PDF signature in the first five bytes shows that the
    // new file starts at the beginning rather than after the old contents.
    EXPECT_EQ(PdfExportSlurp(target).substr(0, 5), "%PDF-");
    std::size_t entries = 0;
    // The folder held one file before the export and must hold one after it; a temporary file left
    // behind would make the count 2.
    for (const auto& e : fs::directory_iterator(temp.Root())) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1u);
}

// A heading band and a grid of caption and value cells, the shapes every settings table is made of.
TEST(PdfExport, DrawsHeadingBandsAndBorderedCellsAsAGrid) {
    // Gives three rows reading On, -12.5 and On. The middle value is a number, so the same bound
    // cell has to draw both text and numeric variants.
    class GridReport : public platform::ActiveReport {
    protected:
        void DataInitialize() override { AddField("Value"); }
        void FetchData(bool& eof) override {
            if (mRow == 3) return;
            SetField("Value", mRow == 1 ? vb::Variant(-12.5) : vb::Variant(std::string("On")));
            ++mRow;
            eof = false;
        }
        int mRow = 0;
    };
    GridReport r;
    // The height is 1260 because the caption cell starts at 1020 and is 240 high. Its bottom
    // border therefore lies on the top edge of the first detail row, with no gap in the grid.
    auto& head = r.AddSection(platform::ReportSectionKind::GroupHeader, "ghColumns", 1260);
    auto& band = head.Add(platform::ReportControlKind::Label, "lblHeading");
    band.Caption = "Current Device Settings";
    band.Width = 10710, band.Height = 450;
    band.Font = {"Arial Black", 14.5, true, false};
    band.ForeColor = 0xFFFFFF, band.BackColor = 0x000000, band.BackStyle = 1;
    auto& caption = head.Add(platform::ReportControlKind::Label, "lblCaption");
    caption.Caption = "Gain";
    caption.Top = 1020, caption.Width = 2000, caption.Height = 240;
    caption.Font = {"Arial", 8.5, true, false};
    caption.BackColor = 0xE0E0E0, caption.BackStyle = 1;
    caption.BorderLeft = caption.BorderTop = caption.BorderRight = caption.BorderBottom = platform::kReportBorderThin;
    auto& logo = head.Add(platform::ReportControlKind::Picture, "imgLogo");
    logo.Picture = MW_SOURCE_DIR "/data/reports/logo-wide.svg";
    // Position and size of both pictures are repeated as numbers in the pixel checks at the end of
    // this test, so a change here has to be made there too.
    logo.Left = 8000, logo.Top = 480, logo.Width = 2070, logo.Height = 450;
    auto& family = head.Add(platform::ReportControlKind::Picture, "imgFamily");
    family.Picture = MW_SOURCE_DIR "/data/reports/halvin-family.svg";
    family.Left = 2500, family.Top = 480, family.Width = 4680, family.Height = 720;
    // A picture file that is not there leaves its box empty.
    head.Add(platform::ReportControlKind::Picture, "imgMissing").Picture = "/nonexistent/picture.svg";
    auto& detail = r.AddSection(platform::ReportSectionKind::Detail, "Detail", 240);
    auto& value = detail.Add(platform::ReportControlKind::TextBox, "txtValue");
    value.DataField = "Value";
    value.Width = 2000, value.Height = 240, value.Alignment = 2;
    // No top border is set, because the cell above already draws its bottom border along that
    // edge. The cell is as high as the detail section, 240, so consecutive rows touch.
    value.BorderLeft = value.BorderRight = value.BorderBottom = platform::kReportBorderThin;
    r.Run();

    mwtest::TempFolders temp;
    const fs::path target = temp.Root() / "grid.pdf";
    platform::PdfExport pdf;
    pdf.FileName = target.string();
    ASSERT_TRUE(pdf.Export(r.Pages()));
    const auto text = mwtest::RunProcess("pdftotext", {"-layout", target.string(), "-"}, mwtest::kProcessLimitMs);
    for (const char* expected : {"Current Device Settings", "Gain", "On", "-12.5"})
        EXPECT_NE(text.Output.find(expected), std::string::npos) << expected << "\n" << text.Output;

    // pdftoppm does not create the folder of its output file.
    fs::create_directories(MW_BUILD_DIR "/screenshots");
    // At 72 dots per inch one pixel is one point, which lets the checks below turn twips into
    // pixels by dividing by 20. With -singlefile the name gets no page number, only the .png that
    // the tool adds.
    const auto shot = mwtest::RunProcess(
        "pdftoppm", {"-png", "-r", "72", "-singlefile", target.string(), MW_BUILD_DIR "/screenshots/report-engine-grid"},
        mwtest::kProcessLimitMs);
    EXPECT_EQ(shot.ExitStatus, 0) << shot.Output;
    // The pictures drew inside their boxes (72 dpi: a point is 20 twips): the banner's blue fills its box.
    const QImage page(MW_BUILD_DIR "/screenshots/report-engine-grid.png");
    ASSERT_FALSE(page.isNull());
    // Counts pixels of exactly this colour, so blended pixels along the edges of a shape are left
    // out. The right and bottom limits are exclusive.
    auto blueIn = [&](int x1, int y1, int x2, int y2) {
        int blue = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) blue += page.pixelColor(x, y) == QColor(0x1d, 0x3f, 0x6e);
        return blue;
    };
    // The offsets 720 and 500 are where the header starts on the page, from the left and from the
    // top. For the wide family picture this gives x from 3220 / 20 = 161 to 7900 / 20 = 395 and y
    // from 980 / 20 = 49 to 1700 / 20 = 85.
    EXPECT_GT(blueIn((720 + 2500) / 20, (500 + 480) / 20, (720 + 2500 + 4680) / 20, (500 + 480 + 720) / 20), 500);
    EXPECT_GT(blueIn((720 + 8000) / 20, (500 + 480) / 20, (720 + 8000 + 2070) / 20, (500 + 480 + 450) / 20), 50);
    // The header ends at (500 + 1260) / 20 = 88. The search starts a little lower, at 90, and
    // covers the rest of the page, so a picture that spilled out of the header would be found.
    EXPECT_EQ(blueIn(0, (500 + 1300) / 20, 612, 792), 0);
}

namespace {

// Pages of their own, each with a text, a bold caption in a bordered cell, a narrow text and a picture,
// so that every kind of resource a page uses is in every part.
class PdfExportManyPages : public platform::ActiveReport {
public:
    // Sections are built in the constructor, so a caller only has to run the report. The number of
    // pages equals the number of records.
    explicit PdfExportManyPages(int pages) : mPages(pages) {
        auto& detail = AddSection(platform::ReportSectionKind::Detail, "Detail", 1200);
        auto& item = detail.Add(platform::ReportControlKind::TextBox, "txtItem");
        item.DataField = "Item", item.Width = 5000, item.Height = 300;
        auto& caption = detail.Add(platform::ReportControlKind::Label, "lblCaption");
        caption.Caption = "Input Gain";
        caption.Top = 300, caption.Width = 2000, caption.Height = 240;
        caption.Font = {"Arial", 8.5, true, false};
        caption.BorderLeft = caption.BorderTop = caption.BorderRight = caption.BorderBottom =
            platform::kReportBorderThin;
        auto& narrow = detail.Add(platform::ReportControlKind::Label, "lblNarrow");
        narrow.Caption = "Signal Generator";
        narrow.Top = 600, narrow.Width = 3000, narrow.Height = 240;
        narrow.Font = {"Arial Narrow", 9, false, true};
        auto& logo = detail.Add(platform::ReportControlKind::Picture, "imgLogo");
        logo.Picture = MW_SOURCE_DIR "/data/reports/logo-wide.svg";
        logo.Left = 6000, logo.Width = 2070, logo.Height = 450;
        // The break lies at the bottom of the 1200 twip detail, so each record fills a page of its
        // own.
        detail.Add(platform::ReportControlKind::PageBreak, "pbAfter").Top = 1200;
    }

protected:
    void DataInitialize() override { AddField("Item"); }
    void FetchData(bool& eof) override {
        if (mNext == mPages) return;
        // The counter goes up before it is used, so the text counts from 1 and matches the page
        // number: page 42 reads "Item 42 of the list". After record mPages the next call returns
        // with eof untouched, and the data ends.
        SetField("Item", "Item " + std::to_string(++mNext) + " of the list");
        eof = false;
    }

private:
    int mPages;
    int mNext = 0;
};

// Returns an empty string on success and the exporter's reason on failure, so a failing comparison
// with "" prints the reason.
std::string PdfExportWrite(const platform::ReportPages& pages, const fs::path& target, int parts) {
    platform::PdfExport pdf;
    pdf.FileName = target.string();
    // The joined-report test passes 1 for a file written whole, 3 for three parts and 0 where it
    // names no number; whatever the exporter then does, the file must read the same.
    pdf.Parts = parts;
    std::string error;
    return pdf.Export(pages, &error) ? std::string() : error;
}

// A small file as the toolkit's writer makes them, with a catalog of the entries given.
QByteArray PdfExportHandMade(const std::string& catalog) {
    // Position in this list sets the object number: the first entry becomes object 1, the last
    // object 4. The references inside, and the /Pages 3 0 R that callers put in their catalog,
    // depend on this order.
    const std::vector<std::string> objects = {
        "<<\n/Title ()\n>>", "<<\n/Type /Catalog\n" + catalog + ">>",
        "<<\n/Type /Pages\n/Kids\n[\n4 0 R\n]\n/Count 1\n>>",
        "<<\n/Type /Page\n/Parent 3 0 R\n/MediaBox [0 0 612 792]\n>>"};
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so the offset points at the first digit of its
        // header. Object 1 starts at 9, the length of the version line.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (std::size_t offset : offsets) {
        // A cross-reference entry must be exactly 20 bytes long: ten digits, a space, five digits,
        // a space, the letter, a space and the newline. Object 1 gives "0000000009 00000 n ".
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out += entry;
    }
    // Size is written out as 5 and the references to objects 1 and 2 are fixed, so adding or
    // reordering objects means changing this line as well.
    out += "trailer\n<<\n/Size 5\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace

// A long report is written in parts side by side and joined: the file reads, shows and prints as the one
// a single writer makes, page for page.
TEST(PdfExport, AReportWrittenInPartsReadsAndShowsAsOneWrittenWhole) {
    mwtest::TempFolders temp;
    // 61 is not divisible by 3, so the parts cannot all be the same length, and a join that
    // assumed equal parts would put pages in the wrong place.
    PdfExportManyPages report(61);
    report.Run();
    ASSERT_EQ(report.Pages().Count(), 61);
    const fs::path whole = temp.Root() / "whole.pdf", parts = temp.Root() / "parts.pdf",
                   chosen = temp.Root() / "chosen.pdf";
    ASSERT_EQ(PdfExportWrite(report.Pages(), whole, 1), "");
    ASSERT_EQ(PdfExportWrite(report.Pages(), parts, 3), "");
    ASSERT_EQ(PdfExportWrite(report.Pages(), chosen, 0), "");

    // Appends the file after the options, and for pdftotext a "-" after it, without which the text
    // would go to a file. The output is searched for "Error" as well, because these tools can
    // report a damaged file and still exit with 0.
    auto read = [](const fs::path& file, const std::string& tool, std::vector<std::string> args) {
        args.push_back(file.string());
        if (tool == "pdftotext") args.push_back("-");
        const auto result = mwtest::RunProcess(tool, args, mwtest::kProcessLimitMs);
        EXPECT_EQ(result.ExitStatus, 0) << tool << " " << file << "\n" << result.Output;
        EXPECT_EQ(result.Output.find("Error"), std::string::npos) << tool << " " << file << "\n" << result.Output;
        return result.Output;
    };
    // The text of the file written whole is the reference for the other two.
    const std::string text = read(whole, "pdftotext", {"-layout"});
    for (const fs::path& file : {parts, chosen}) {
        EXPECT_NE(read(file, "pdfinfo", {}).find("Pages:           61"), std::string::npos) << file;
        EXPECT_EQ(read(file, "pdftotext", {"-layout"}), text) << file;
        const std::string fonts = read(file, "pdffonts", {});
        for (const char* face : {"LiberationSans-Bold", "LiberationSansNarrow"})
            EXPECT_NE(fonts.find(face), std::string::npos) << file << "\n" << fonts;
    }
    // Each page in its place: the last page of a part and the first of the next among them.
    for (int page : {20, 21, 41, 42, 61}) {
        const std::string n = std::to_string(page);
        EXPECT_NE(read(parts, "pdftotext", {"-f", n, "-l", n}).find("Item " + n + " of the list"), std::string::npos);
        auto render = [&](const fs::path& file) {
            // File stem and page number both go into the name, giving for example whole-20 and
            // parts-20, so the two renderings do not overwrite each other.
            const std::string out = (temp.Root() / (file.stem().string() + "-" + n)).string();
            const auto shot = mwtest::RunProcess(
                "pdftoppm", {"-png", "-r", "50", "-singlefile", "-f", n, "-l", n, file.string(), out}, mwtest::kProcessLimitMs);
            EXPECT_EQ(shot.ExitStatus, 0) << shot.Output;
            return QImage(QString::fromStdString(out + ".png"));
        };
        const QImage one = render(whole), joined = render(parts);
        // Two images that failed to load would compare as equal, so the reference has to be a real
        // image before the comparison counts.
        ASSERT_FALSE(one.isNull());
        EXPECT_TRUE(one == joined) << "page " << page << " differs";
    }
}

// What the join does not know it refuses, with the reason, so the export writes the file in one part.
TEST(PdfExport, TheJoinRefusesFilesItDoesNotKnow) {
    QByteArray joined;
    std::string error;
    // The control case: two well-formed files of one page each are joined. It shows that the
    // refusals below come from the altered second part and not from the handmade format itself.
    ASSERT_TRUE(platform::JoinPdfFiles({PdfExportHandMade("/Pages 3 0 R\n"), PdfExportHandMade("/Pages 3 0 R\n")},
                                       joined, &error))
        << error;
    // The page tree must count the pages of both parts, 1 + 1 = 2. indexOf gives -1 when the text
    // is absent.
    EXPECT_NE(joined.indexOf("/Count 2"), -1);

    struct Case {
        QByteArray part;
        const char* reason;
    };
    // The cases break one thing each: an additional catalog entry, no PDF structure at all, and an
    // object header with the wrong number. The last replacement keeps the length, so the offsets
    // still lead to the right place but object 9 stands where the table lists object 4.
    const Case cases[] = {
        {PdfExportHandMade("/Pages 3 0 R\n/Outlines 1 0 R\n"), "catalog"},
        {QByteArray("not a PDF file"), "cross-reference"},
        {PdfExportHandMade("/Pages 3 0 R\n").replace("4 0 obj", "9 0 obj"), "not where"},
    };
    for (const Case& c : cases) {
        error.clear();
        // The first part is good, so the error has to name the second; parts are counted from 1.
        EXPECT_FALSE(platform::JoinPdfFiles({PdfExportHandMade("/Pages 3 0 R\n"), c.part}, joined, &error)) << c.reason;
        EXPECT_NE(error.find("Part 2"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
