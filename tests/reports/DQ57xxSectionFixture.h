#pragma once
// The settings tables of the six-model line on the program's own documents: each model takes its simulated
// device's settings profile, with the values a test names set in the simulated device first; the tables run
// alone (their cells read from the drawn pages) or inside the device report (its PDF read back with
// poppler's tools, the pages of a section pictured and checked for tidiness).

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "ReportFixture.h"
#include "ReportPagesText.h"
#include "ReportPdfCheck.h"
#include "reports/RDQ57xxMain.h"
#include "reports/RDQ57xxSubReport.h"
#include "reports/ReportDocuments.h"

namespace mwtest {

struct DQ57xxSectionModel {
    const char* ClassName;
    const char* Model;
    devsim::Model Sim;
    const char* Address;
    const char* Kind;  // in picture names
};

inline const DQ57xxSectionModel kSectionModels[] = {
    {"CDQ5790", "DQ5790", devsim::Model::DQ5790, "F04", "dq5790"},
    {"CDQ5746e", "DQ5746e", devsim::Model::DQ5746e, "H04", "dq5746e"},
    {"CDQ5746", "DQ5746", devsim::Model::DQ5746, "B04", "dq5746"},
    {"CDQ5713", "DQ5713", devsim::Model::DQ5713, "S04", "dq5713"},
    {"CDQ5712", "DQ5712", devsim::Model::DQ5712, "Q04", "dq5712"},
    {"CDQ5705", "DQ5705", devsim::Model::DQ5705, "T04", "dq5705"},
};

// One row of cells as the engine drew them: the texts of one page at one top, by their left edge in the
// layout (the page's margin taken off), empty cells included.
struct DrawnCellRow {
    int Page;
    double Top;
    std::map<int, std::string> Cells;
    std::string At(int left) const {
        const auto it = Cells.find(left);
        return it == Cells.end() ? std::string("<none>") : it->second;
    }
};

// Every row of every page, in page order and from the top down.
inline std::vector<DrawnCellRow> DrawnCellRows(const platform::ActiveReport& report) {
    std::vector<DrawnCellRow> rows;
    for (int p = 0; p < report.Pages().Count(); ++p) {
        std::map<long, std::map<int, std::string>> byTop;
        for (const auto& op : report.Pages().Item(p).Ops)
            if (op.kind == platform::ReportDrawOp::Kind::Text)
                byTop[std::lround(op.y1 * 10)][static_cast<int>(std::lround(op.x1)) - report.PageSetup.LeftMargin] =
                    op.text;
        for (auto& [top, cells] : byTop) rows.push_back({p, top / 10.0, std::move(cells)});
    }
    return rows;
}

// How the engine drew a text first: its face and the fill of its box ("none" when the box is not filled),
// as "Arial bold on E0E0E0".
inline std::string DrawnLook(const platform::ActiveReport& report, const std::string& text) {
    for (int p = 0; p < report.Pages().Count(); ++p) {
        const auto& ops = report.Pages().Item(p).Ops;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const auto& op = ops[i];
            if (op.kind != platform::ReportDrawOp::Kind::Text || op.text != text) continue;
            std::string fill = "none";
            if (i > 0 && ops[i - 1].kind == platform::ReportDrawOp::Kind::Fill && ops[i - 1].x1 == op.x1 &&
                ops[i - 1].y1 == op.y1 && ops[i - 1].x2 == op.x2 && ops[i - 1].y2 == op.y2) {
                char rgb[8];
                std::snprintf(rgb, sizeof rgb, "%06X", ops[i - 1].color);
                fill = rgb;
            }
            return op.font.Name + (op.font.Bold ? " bold" : "") + " on " + fill;
        }
    }
    return "not drawn";
}

// The points a text was first drawn in (0 when it is nowhere): the layout's size, or less where the engine
// stepped it down to fit its cell.
inline double DrawnSize(const platform::ActiveReport& report, const std::string& text) {
    for (int p = 0; p < report.Pages().Count(); ++p)
        for (const auto& op : report.Pages().Item(p).Ops)
            if (op.kind == platform::ReportDrawOp::Kind::Text && op.text == text) return op.font.Size;
    return 0;
}

class DQ57xxSectionFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        project = NewProject("P");
        chain = NewChain(project, "C", "Comm #1");
    }

    using Prepare = std::function<void(devsim::Dq57xxDevice&)>;

    DocumentRef Model(const DQ57xxSectionModel& m, const Prepare& prepare = {}) {
        DocumentRef doc = NewDevice(chain, m.ClassName, m.Address);
        LoadProfile(doc, m.Sim, prepare);
        return doc;
    }

    // Sets settings in the simulated device by their command forms ("AECMODE1", "PEQIT1,3,").
    static Prepare Settings(std::vector<std::pair<std::string, std::string>> settings) {
        return [settings = std::move(settings)](devsim::Dq57xxDevice& device) {
            for (const auto& [key, value] : settings) device.Set(key, value);
        };
    }

    // A value the simulated device would refuse, stored in the document as a reply would store it.
    static void StoreOdd(const DocumentRef& doc, const std::string& key, const vb::Variant& value) {
        doc->AttributeStore()->SetDeviceValue(key, value);
    }

    // A detailed report run alone on the document.
    template <class Report>
    std::unique_ptr<Report> RunAlone(const DocumentRef& doc, bool withDevice = true) {
        auto report = std::make_unique<Report>();
        report->DataSource = reports::ReportStore(doc);
        if (withDevice) report->Device = dynamic_cast<IDQ57xx*>(doc.get());
        report->Run();
        return report;
    }

    // The device report, run and exported; its PDF's text with -layout in pdfText.
    std::unique_ptr<reports::RDQ57xxMain> RunDeviceReport(const DocumentRef& doc, const std::string& name,
                                                          bool presetContents = false) {
        auto report = std::make_unique<reports::RDQ57xxMain>();
        report->SetDocument(doc);
        report->ReportPresetContents = presetContents;
        report->Run();
        pdf = temp.Root() / (name + ".pdf");
        EXPECT_TRUE(report->ExportPDF(pdf.string()));
        EXPECT_EQ(PdfPages(pdf), report->Pages().Count());
        EXPECT_NE(RunProcess("pdfinfo", {pdf.string()}, mwtest::kProcessLimitMs).Output.find("612 x 792 pts (letter)"),
                  std::string::npos);
        pdfText = PdfText(pdf);
        return report;
    }

    // The pages (1-based) from the one where the heading prints to the last before the next heading.
    static std::pair<int, int> SectionPages(const platform::ActiveReport& report, const std::string& heading,
                                            const std::string& nextHeading) {
        const int first = FindPageText(report, heading).Page + 1;
        const PageTextAt next = FindPageText(report, nextHeading);
        const int last = next.Page == -1 ? report.Pages().Count() : std::max(first, next.Page);
        return {first, last};
    }

    // The pages of each section (its heading and the heading after it) pictured as report-<kind>-<page>.png
    // and checked for tidiness.
    void PictureSections(const platform::ActiveReport& report, const std::string& kind,
                         const std::vector<std::pair<std::string, std::string>>& headings) const {
        for (const auto& [heading, next] : headings) {
            const auto [first, last] = SectionPages(report, heading, next);
            ASSERT_GT(first, 0) << heading;
            CheckPagesAndPictures(pdf, kind, first, last);
        }
    }

    // A regular expression that matches the texts in order at the start of a line of the -layout text (more
    // may follow on the line). Cells keep their texts inside margins, so neighbours stand apart as words.
    static std::regex OnOneLine(const std::vector<std::string>& texts) {
        static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
        std::string pattern = "(^|\n) *";
        for (std::size_t i = 0; i < texts.size(); ++i)
            pattern += (i ? " +" : "") + std::regex_replace(texts[i], special, R"(\$&)");
        return std::regex(pattern + "[^\n]*(\n|$)");
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
    std::filesystem::path pdf;
    std::string pdfText;
};

} // namespace mwtest
