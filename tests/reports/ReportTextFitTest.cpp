// Every report of a project, read back as a reader sees it: each caption of every layout and the labels a
// device holds print whole (pdftotext finds each of their words, none broken at a cell's edge), and every
// word of a cell stands inside the cell's margins, clear of its borders.

#include <algorithm>
#include <set>
#include <sstream>

#include "ReportFixture.h"
#include "ReportPdfCheck.h"
#include "reports/RDQ310Main.h"
#include "reports/RDQ3612Main.h"
#include "reports/RDQ57xxMain.h"
#include "reports/RDeviceChainMain.h"
#include "reports/RProjectMain.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using platform::ReportControlKind;
using platform::ReportDrawOp;

// A drawn text with the line breaks of its wrapping read as the blanks they stand for.
std::string Unwrapped(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text without its blanks and line breaks: what a broken word and the whole one have in common.
std::string Squeezed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The captions of the visible labels of a report and of every sub-report it ran, with their report's name.
void CollectCaptions(const platform::ActiveReport& report, std::vector<std::string>& captions) {
    for (const auto& section : report.Sections()) {
        if (!section->Visible) continue;
        for (const auto& c : section->Controls()) {
            if (!c->Visible) continue;
            if (c->Kind == ReportControlKind::Label && !c->Caption.empty()) captions.push_back(c->Caption);
            if (c->Kind == ReportControlKind::SubReport && c->object) CollectCaptions(*c->object, captions);
        }
    }
}

class ReportTextFitTest : public ReportFixture {
protected:
    // Checks the report's exported pages: the texts' words whole, the cells' words inside their margins.
    void CheckWhole(const platform::ActiveReport& report, const std::string& kind,
                    const std::vector<std::string>& texts) {
        SCOPED_TRACE(kind);
        const fs::path pdf = temp.Root() / (kind + ".pdf");
        ASSERT_TRUE(const_cast<platform::ActiveReport&>(report).ExportPDF(pdf.string()));
        const auto pages = PdfWords(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), report.Pages().Count());
        // Each text is drawn with its lines broken at blanks only, wherever it is drawn, and a reader finds its
        // words.
        std::set<std::string> found;
        for (const auto& page : pages)
            for (const PdfWord& w : page) found.insert(w.Text);
        for (const std::string& text : texts) {
            int drawn = 0;
            for (int p = 0; p < report.Pages().Count(); ++p)
                for (const ReportDrawOp& op : report.Pages().Item(p).Ops)
                    if (op.kind == ReportDrawOp::Kind::Text && Squeezed(op.text) == Squeezed(text)) {
                        ++drawn;
                        EXPECT_EQ(Trimmed(Unwrapped(op.text)), Trimmed(text)) << "page " << p + 1;
                    }
            EXPECT_GT(drawn, 0) << "\"" << text << "\" is not drawn";
            for (const std::string& word : Words(text))
                EXPECT_TRUE(found.count(word)) << "\"" << word << "\" of \"" << text << "\" is not found whole";
        }

        // A word stands in the cell whose box holds its middle; a cell keeps its words inside its margins.
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const auto& ops = report.Pages().Item(static_cast<int>(p)).Ops;
            for (const PdfWord& w : pages[p]) {
                const double x = (w.X1 + w.X2) / 2 * 20, y = (w.Y1 + w.Y2) / 2 * 20;
                const ReportDrawOp* cell = nullptr;
                for (const ReportDrawOp& op : ops)
                    if (op.kind == ReportDrawOp::Kind::Text && !op.text.empty() && op.padLeft > 0 && op.x1 <= x &&
                        x <= op.x2 && op.y1 + op.padTop <= y && y <= op.y2)
                        cell = &op;
                if (!cell) continue;
                EXPECT_GE(w.X1 * 20, cell->x1 + cell->padLeft - 10) << "page " << p + 1 << ": " << w.Text;
                EXPECT_LE(w.X2 * 20, cell->x2 - cell->padRight + 10) << "page " << p + 1 << ": " << w.Text;
                // A text kept to its box's top stands clear of the top border (a thin line reaches 7.5 twips
                // into the box); one in the middle of its box is clear of both by being there.
                if (cell->padTop > 0) {
                    EXPECT_GE(w.Y1 * 20, cell->y1 + 7.5) << "page " << p + 1 << ": " << w.Text;
                }
            }
        }
        // Pictures sharp enough to see each cell's margins.
        CheckPagesAndPictures(pdf, "fit-" + kind, 1, std::min(report.Pages().Count(), 8), 110);
    }

    // The device's labels as a user names things: some longer than a narrow cell is wide, whose words are
    // found nowhere else in the report, and the references' defaults ("Reference 1").
    static std::vector<std::string> Label(const DocumentRef& doc) {
        auto& store = *doc->AttributeStore();
        const std::vector<std::pair<std::string, std::string>> labels = {
            {"Input1Label", "Lectern Microphone"}, {"InputALabel", "Wireless Handheld"},
            {"Output1Label", "Speakers"},      {"OutputALabel", "Recorder"},
            {"SubMixWM0Label", "Balcony Zone"},    {"DQBusWB1Label", "Amplification"},
        };
        std::vector<std::string> texts;
        for (const auto& [key, value] : labels)
            if (!store.GetValue(key).IsEmpty()) {
                store.SetDeviceValue(key, vb::Variant(value));
                texts.push_back(value);
            }
        for (const char* key : {"Reference1Label", "Reference2Label", "Output2Label", "Input2Label"})
            if (!store.GetValue(key).IsEmpty()) texts.push_back(vb::CStr(store.GetValue(key)));
        return texts;
    }
};

TEST_F(ReportTextFitTest, EveryReportPrintsItsCaptionsAndLabelsWholeInsideTheirCells) {
    auto project = NewProject("Conference Centre");
    auto chain = NewChain(project, "Main Hall", "Comm #1");
    const std::vector<std::pair<const char*, const char*>> models = {
        {"CDQ5790", "F00"}, {"CDQ5746e", "H01"}, {"CDQ5746", "B02"},
        {"CDQ5713", "S03"}, {"CDQ5712", "Q04"},  {"CDQ5705", "T05"},
    };
    for (const auto& [className, address] : models) {
        DocumentRef doc = NewDevice(chain, className, address, "Room Mixer");
        std::vector<std::string> texts = Label(doc);
        reports::RDQ57xxMain report;
        report.SetDocument(doc);
        report.Run();
        CollectCaptions(report, texts);
        CheckWhole(report, className, texts);
    }
    for (const auto& [className, address] : {std::pair{"CDQ3612", "C06"}, std::pair{"CDQ310", "A07"}}) {
        DocumentRef doc = NewDevice(chain, className, address);
        std::unique_ptr<platform::ActiveReport> report;
        if (std::string(className) == "CDQ3612") {
            auto r = std::make_unique<reports::RDQ3612Main>();
            r->SetDevice(doc);
            report = std::move(r);
        } else {
            auto r = std::make_unique<reports::RDQ310Main>();
            r->SetDevice(doc);
            report = std::move(r);
        }
        report->Run();
        std::vector<std::string> texts;
        CollectCaptions(*report, texts);
        CheckWhole(*report, className, texts);
    }
    reports::RDeviceChainMain chainReport;
    chainReport.SetDocument(chain);
    chainReport.Run();
    std::vector<std::string> chainTexts{"Main Hall", "Conference Centre", "DQ5746e Halvin"};
    CollectCaptions(chainReport, chainTexts);
    CheckWhole(chainReport, "chain", chainTexts);

    reports::RProjectMain projectReport;
    projectReport.SetDocument(project);
    projectReport.Run();
    std::vector<std::string> projectTexts{"Main Hall", "Conference Centre"};
    CollectCaptions(projectReport, projectTexts);
    CheckWhole(projectReport, "project", projectTexts);
}

} // namespace
} // namespace mwtest
