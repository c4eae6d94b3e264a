// The matrix mixer table of the six-model line, on documents that took their simulated device's settings
// profile with the values under test set in the simulated device first: each model's rows and columns, the
// fixed, gated, muted and unmuted looks read from the drawn pages, and the cells of a row on one line of the
// PDF.

#include <map>
#include <regex>

#include "ReportFixture.h"
#include "ReportPagesText.h"
#include "reports/RDQ57xxMatrixMixer.h"
#include "reports/ReportDocuments.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using platform::ReportDrawOp;

constexpr double kMatrixNoFill = -1;

// Left edges in the layout: the row title, gain and fader cells, and column j's cells (1-based).
constexpr int kMatrixTitleLeft = 900, kMatrixGainLeft = 1260, kMatrixFaderLeft = 1620;
int MatrixColumnLeft(int j) { return 1995 + 420 * (j - 1); }
int MatrixMixerLeft(int columns) { return 1980 + 420 * columns; }

struct MatrixDrawnCell {
    double Fill = kMatrixNoFill;
    std::string Text;
    std::uint32_t Color = 0;
    bool Bold = false;
};

// One table row as the engine drew it: its title and its cells by left edge.
struct MatrixDrawnRow {
    std::string Title;
    double Top = 0;
    std::map<int, MatrixDrawnCell> Cells;
};

struct MatrixDrawing {
    std::vector<MatrixDrawnRow> Rows;
    std::vector<std::string> ColumnTitles;  // the header's bold Arial 8 labels, left to right
    double TitlesTop = 0;                   // below the band's top
    std::map<int, int> DarkHeaderCells;     // left edge -> how many dark cells the header has there
    std::map<std::string, double> HeaderTextTops;  // header texts -> their top below the band's top
    double HeaderTop = 0;
};

MatrixDrawing ReadMatrix(const platform::ActiveReport& report, double margin = 720) {
    MatrixDrawing m;
    const auto& ops = report.Pages().Item(0).Ops;
    // Rows: the titles in Arial Narrow 8.5 (a little smaller where a title needs it to fit its cell), each in
    // the light grey cell whose band gives the row's top.
    for (const ReportDrawOp& t : ops) {
        if (t.kind != ReportDrawOp::Kind::Text || t.font.Name != "Arial Narrow" || t.font.Size > 8.5 ||
            t.font.Size < 7.5 ||
            !NearTwips(t.x1, margin + kMatrixTitleLeft))
            continue;
        MatrixDrawnRow row{t.text, 0, {}};
        for (const ReportDrawOp& f : ops)
            if (f.kind == ReportDrawOp::Kind::Fill && NearTwips(f.x1, margin + kMatrixTitleLeft) && f.y1 <= t.y1 &&
                t.y1 < f.y2)
                row.Top = f.y1;
        for (const ReportDrawOp& f : ops)
            if (f.kind == ReportDrawOp::Kind::Fill && NearTwips(f.y1, row.Top))
                row.Cells[static_cast<int>(f.x1 - margin + 0.5)].Fill = f.color;
        for (const ReportDrawOp& c : ops)
            if (c.kind == ReportDrawOp::Kind::Text && c.y1 >= row.Top && c.y1 < row.Top + 360) {
                MatrixDrawnCell& cell = row.Cells[static_cast<int>(c.x1 - margin + 0.5)];
                cell.Text = c.text, cell.Color = c.color, cell.Bold = c.font.Bold;
            }
        m.Rows.push_back(std::move(row));
    }
    const double firstRow = m.Rows.empty() ? 1e9 : m.Rows.front().Top;
    // The header band starts the page; it grows where a gain is wider than its cell.
    m.HeaderTop = report.PageSetup.TopMargin;
    // The column titles stand in the header's light grey cells from the first column on.
    auto inTitleCell = [&](const ReportDrawOp& t) {
        for (const ReportDrawOp& f : ops)
            if (t.font.Size == 8 && f.kind == ReportDrawOp::Kind::Fill && f.color == kCellLightGrey &&
                f.x1 - margin >= 1995 - 1 &&
                NearTwips(f.x1, t.x1) && f.y1 <= t.y1 && t.y1 < f.y2)
                return true;
        return false;
    };
    for (const ReportDrawOp& op : ops) {
        if (op.y1 >= firstRow) continue;
        if (op.kind == ReportDrawOp::Kind::Text && !op.text.empty()) {
            m.HeaderTextTops[op.text] = op.y1 - m.HeaderTop;
            if (inTitleCell(op)) {
                m.ColumnTitles.push_back(op.text);
                m.TitlesTop = op.y1 - m.HeaderTop;
            }
        }
        if (op.kind == ReportDrawOp::Kind::Fill && op.color == kCellDarkGrey)
            ++m.DarkHeaderCells[static_cast<int>(op.x1 - margin + 0.5)];
    }
    return m;
}

const MatrixDrawnRow& MatrixRowOf(const MatrixDrawing& m, const std::string& title) {
    for (const MatrixDrawnRow& r : m.Rows)
        if (r.Title == title) return r;
    static const MatrixDrawnRow none;
    ADD_FAILURE() << "no row " << title;
    return none;
}

std::vector<std::string> MatrixTitles(std::initializer_list<const char*> titles) {
    return {titles.begin(), titles.end()};
}

const std::vector<std::string> kMatrixBusReturns = MatrixTitles(
    {"PM0", "PM1", "WM0", "WM1", "WM2", "XM0", "XM1", "XM2", "YM0", "YM1", "YM2", "ZM0", "ZM1", "ZM2"});

std::vector<std::string> MatrixRowsOf(std::vector<std::string> inputs) {
    inputs.insert(inputs.end(), kMatrixBusReturns.begin(), kMatrixBusReturns.end());
    inputs.push_back("SG");
    return inputs;
}

struct MatrixModel {
    const char* ClassName;
    devsim::Model Sim;
    const char* Address;
    std::vector<std::string> Rows;
    std::vector<std::string> Columns;
};

const std::vector<MatrixModel>& MatrixModels() {
    static const std::vector<MatrixModel> models = {
        {"CDQ5790", devsim::Model::DQ5790, "F03",
         MatrixRowsOf(MatrixTitles({"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"})),
         MatrixTitles({"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D", "W", "X", "Y", "Z", "R1", "R2"})},
        {"CDQ5746e", devsim::Model::DQ5746e, "H03",
         MatrixRowsOf(MatrixTitles({"1", "2", "3", "4", "A", "B", "C", "D", "T"})),
         MatrixTitles({"1", "2", "3", "4", "A", "B", "C", "D", "T", "L", "P", "W", "X", "Y", "Z", "R1", "R2"})},
        {"CDQ5746", devsim::Model::DQ5746, "B03",
         MatrixRowsOf(MatrixTitles({"1", "2", "3", "4", "A", "B", "C", "D", "T"})),
         MatrixTitles({"1", "2", "3", "4", "A", "B", "C", "D", "T", "L", "P", "W", "X", "Y", "Z", "R1", "R2"})},
        {"CDQ5713", devsim::Model::DQ5713, "S03", MatrixRowsOf(MatrixTitles({"1", "A", "B", "T"})),
         MatrixTitles({"1", "A", "B", "T", "P", "W", "X", "Y", "Z", "R1"})},
        {"CDQ5712", devsim::Model::DQ5712, "Q03", MatrixRowsOf(MatrixTitles({"1", "A", "B"})),
         MatrixTitles({"1", "A", "B", "W", "X", "Y", "Z", "R1"})},
        {"CDQ5705", devsim::Model::DQ5705, "T03", MatrixRowsOf(MatrixTitles({"T"})), MatrixTitles({"T", "P"})},
    };
    return models;
}

class DQ57xxMatrixMixerTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        project = NewProject("P");
        chain = NewChain(project, "C", "Comm #1");
    }

    DocumentRef Device(const MatrixModel& m, const std::function<void(devsim::Dq57xxDevice&)>& adjust = {}) {
        return ProfiledDevice(chain, m.ClassName, m.Sim, m.Address, adjust);
    }

    static MatrixDrawing Print(reports::RDQ57xxMatrixMixer& report, const DocumentRef& doc) {
        RunOnDevice(report, doc);
        return ReadMatrix(report);
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
};

TEST_F(DQ57xxMatrixMixerTest, EachModelPrintsARowPerMatrixInputAndAColumnPerMatrixOutput) {
    for (const MatrixModel& m : MatrixModels()) {
        SCOPED_TRACE(m.ClassName);
        DocumentRef doc = Device(m);
        reports::RDQ57xxMatrixMixer report;
        const MatrixDrawing drawn = Print(report, doc);
        std::vector<std::string> rows;
        for (const MatrixDrawnRow& r : drawn.Rows) rows.push_back(r.Title);
        EXPECT_EQ(rows, m.Rows);
        EXPECT_EQ(drawn.ColumnTitles, m.Columns);
        ASSERT_EQ(report.Pages().Count(), 1);
        const int columns = static_cast<int>(m.Columns.size());
        const bool microphones = std::string(m.ClassName) != "CDQ5705";
        // The automixer and reference columns right of the last column, the reference 30 into the automixer's.
        const auto mixer = drawn.HeaderTextTops.find("Mixer");
        EXPECT_EQ(mixer != drawn.HeaderTextTops.end(), microphones);
        EXPECT_EQ(drawn.HeaderTextTops.count("NOM"), microphones ? 1u : 0u);
        if (microphones) {
            EXPECT_EQ(MatrixRowOf(drawn, "1").Cells.count(MatrixMixerLeft(columns)), 1u);
            EXPECT_EQ(MatrixRowOf(drawn, "1").Cells.count(MatrixMixerLeft(columns) + 420), 1u);
        }
        // With no NOM row the titles stand in the header's middle row, the gains right above the table.
        EXPECT_EQ(drawn.TitlesTop >= 360 && drawn.TitlesTop < 630, !microphones) << drawn.TitlesTop;
        EXPECT_EQ(drawn.TitlesTop >= 90 && drawn.TitlesTop < 360, microphones) << drawn.TitlesTop;
    }
}

TEST_F(DQ57xxMatrixMixerTest, CellsThatDoNotExistForTheirRowAreBlankOnDarkGrey) {
    struct Case {
        int Model;  // in MatrixModels()
        const char* Row;
        std::vector<std::string> DarkColumns;  // crosspoints, by column title
        bool DarkGain, DarkFader, DarkAutomixer;
    };
    const std::vector<Case> cases = {
        {0, "WM1", {"W"}, true, true, true},   // a return does not feed its own submix
        {0, "PM0", {}, true, true, true},      // no submix P on the DQ5790
        {0, "ZM2", {"Z"}, true, true, true},
        {0, "3", {}, false, false, false},     // a microphone
        {0, "A", {}, false, false, true},      // a line input has no automixer or reference
        {0, "SG", {}, false, true, true},      // the generator has a gain but no fader
        {1, "T", {"T"}, false, false, true},   // the telephone line does not feed itself
        {1, "PM1", {"P"}, true, true, true},
        {3, "T", {"T"}, false, false, true},
        {5, "T", {"T"}, false, false, false},  // no automixer columns to darken
        {5, "PM0", {"P"}, true, true, false},
    };
    std::map<int, MatrixDrawing> drawn;
    for (const Case& c : cases) {
        const MatrixModel& m = MatrixModels()[static_cast<std::size_t>(c.Model)];
        SCOPED_TRACE(std::string(m.ClassName) + " row " + c.Row);
        if (!drawn.count(c.Model)) {
            reports::RDQ57xxMatrixMixer report;
            drawn[c.Model] = Print(report, Device(m));
        }
        const MatrixDrawnRow& row = MatrixRowOf(drawn[c.Model], c.Row);
        for (std::size_t j = 0; j < m.Columns.size(); ++j) {
            const bool dark =
                std::find(c.DarkColumns.begin(), c.DarkColumns.end(), m.Columns[j]) != c.DarkColumns.end();
            const MatrixDrawnCell& cell = row.Cells.at(MatrixColumnLeft(static_cast<int>(j) + 1));
            // The profile gates some microphones' crosspoints, which print grey.
            if (dark) {
                EXPECT_EQ(cell.Fill, kCellDarkGrey) << "column " << m.Columns[j];
                EXPECT_EQ(cell.Text, "") << "column " << m.Columns[j];
            } else {
                EXPECT_NE(cell.Fill, kCellDarkGrey) << "column " << m.Columns[j];
            }
        }
        auto look = [&](int left) { return row.Cells.count(left) ? row.Cells.at(left).Fill : kMatrixNoFill; };
        EXPECT_EQ(look(kMatrixGainLeft), c.DarkGain ? kCellDarkGrey : kCellWhite);
        EXPECT_EQ(look(kMatrixFaderLeft), c.DarkFader ? kCellDarkGrey : kCellWhite);
        const int columns = static_cast<int>(m.Columns.size());
        if (c.Model != 5) {
            // A microphone's automixer cell is grey or white by its assignment.
            EXPECT_EQ(look(MatrixMixerLeft(columns)) == kCellDarkGrey, c.DarkAutomixer);
            EXPECT_EQ(look(MatrixMixerLeft(columns) + 420), c.DarkAutomixer ? kCellDarkGrey : kCellWhite);
        } else {
            EXPECT_EQ(look(MatrixMixerLeft(columns)), kMatrixNoFill);
        }
    }
    // The header of the DQ5790: dark under W to Z in the OUT and NOM rows, under R1 and R2 in the NOM row only.
    for (int j = 1; j <= 18; ++j) {
        const int expected = j >= 13 && j <= 16 ? 2 : j >= 17 ? 1 : 0;
        EXPECT_EQ(drawn[0].DarkHeaderCells[MatrixColumnLeft(j)], expected) << "column " << j;
    }
    // The DQ5705's P has only its OUT row.
    EXPECT_EQ(drawn[5].DarkHeaderCells[MatrixColumnLeft(2)], 1);
}

TEST_F(DQ57xxMatrixMixerTest, AutomixerGatingMutesAndReferencesShowInTheirCellsLooks) {
    DocumentRef doc = Device(MatrixModels()[0], [](devsim::Dq57xxDevice& d) {
        // Microphone 3 on automixer 2 with gates on 1 and W; microphone 4 on none, its gate on 1 set too.
        d.Set("AMASGN3", "2");
        d.Set("MGATE3,1,", "1"), d.Set("MGATE3,W,", "1"), d.Set("MGATE3,2,", "0");
        d.Set("AMASGN4", "0");
        d.Set("MGATE4,1,", "1");
        // Microphone 5: a muted crosspoint and an unmuted one, the input muted, the reference from the bus.
        d.Set("MGAIN5,1,", "-20"), d.Set("MMUTE5,1,", "1");
        d.Set("MGAIN5,2,", "6"), d.Set("MMUTE5,2,", "0");
        d.Set("MUTEI5", "1");
        d.Set("REFASGN5", "3"), d.Set("AEC5", "1");
        d.Set("REFASGN6", "2"), d.Set("AEC6", "0");
        d.Set("MUTEI6", "0");
        d.Set("MUTEO1", "1"), d.Set("MUTEO2", "0");
        d.Set("AMNOMAT1", "1"), d.Set("AMNOMAT2", "0");
    });
    reports::RDQ57xxMatrixMixer report;
    const MatrixDrawing drawn = Print(report, doc);
    const int mixer = MatrixMixerLeft(18), aec = MatrixMixerLeft(18) + 420;

    const MatrixDrawnRow& three = MatrixRowOf(drawn, "3");
    EXPECT_EQ(three.Cells.at(mixer).Text, "2");
    EXPECT_EQ(three.Cells.at(mixer).Fill, kCellGrey);
    EXPECT_EQ(three.Cells.at(MatrixColumnLeft(1)).Fill, kCellGrey);
    EXPECT_EQ(three.Cells.at(MatrixColumnLeft(13)).Fill, kCellGrey);  // W
    EXPECT_EQ(three.Cells.at(MatrixColumnLeft(2)).Fill, kCellWhite);
    const MatrixDrawnRow& four = MatrixRowOf(drawn, "4");
    EXPECT_EQ(four.Cells.at(mixer).Text, "-");
    EXPECT_EQ(four.Cells.at(mixer).Fill, kCellWhite);
    for (const auto& [left, cell] : four.Cells) EXPECT_NE(cell.Fill, kCellGrey) << "left " << left;

    const MatrixDrawnRow& five = MatrixRowOf(drawn, "5");
    EXPECT_EQ(five.Cells.at(MatrixColumnLeft(1)).Text, "-20");
    EXPECT_EQ(five.Cells.at(MatrixColumnLeft(1)).Color, kCellSilver);
    EXPECT_FALSE(five.Cells.at(MatrixColumnLeft(1)).Bold);
    EXPECT_EQ(five.Cells.at(MatrixColumnLeft(2)).Text, "6");
    EXPECT_EQ(five.Cells.at(MatrixColumnLeft(2)).Color, 0x000000u);
    EXPECT_TRUE(five.Cells.at(MatrixColumnLeft(2)).Bold);
    EXPECT_EQ(five.Cells.at(kMatrixGainLeft).Color, kCellSilver);
    EXPECT_EQ(five.Cells.at(aec).Text, "Bus");
    EXPECT_TRUE(five.Cells.at(aec).Bold);
    const MatrixDrawnRow& six = MatrixRowOf(drawn, "6");
    EXPECT_EQ(six.Cells.at(kMatrixGainLeft).Color, 0x000000u);
    EXPECT_EQ(six.Cells.at(aec).Text, "R2");
    EXPECT_EQ(six.Cells.at(aec).Color, kCellSilver);
    EXPECT_FALSE(six.Cells.at(aec).Bold);

    // The header: the outputs' gains by their mute, the references' always bold black, NOM on and off.
    const auto& header = report.Section("GroupHeader1");
    EXPECT_EQ(header.Find("CellOut1")->ForeColor, kCellSilver);
    EXPECT_FALSE(header.Find("CellOut1")->Font.Bold);
    EXPECT_TRUE(header.Find("CellOut2")->Font.Bold);
    EXPECT_TRUE(header.Find("CellOutR1")->Font.Bold);
    EXPECT_EQ(header.Find("CellOutR1")->ForeColor, 0x000000u);
    EXPECT_EQ(vb::CStr(report.Field("NOMEnable1")), "On");
    EXPECT_EQ(vb::CStr(report.Field("NOMEnable2")), "Off");
    EXPECT_EQ(vb::CStr(report.Field("RefOutGainR1")), "");
    EXPECT_EQ(vb::CStr(report.Field("RefOutGain1")), Text(doc, "Reference1Gain"));
}

TEST_F(DQ57xxMatrixMixerTest, AnAssignmentOutsideItsListPrintsAnEmptyCellNotThePreviousRowsText) {
    DocumentRef doc = Device(MatrixModels()[0], [](devsim::Dq57xxDevice& d) {
        d.Set("AMASGN6", "1"), d.Set("REFASGN6", "2");
        d.Set("MGATE7,1,", "1");
    });
    // Values no device sends, put into the document as a damaged file could.
    auto& store = *doc->AttributeStore();
    store.SetDeviceValue("Input7AutoMixerAssign", vb::Variant(5.0));
    store.SetDeviceValue("Input7RefAssign", vb::Variant(7.0));
    store.SetDeviceValue("Input8AutoMixerAssign", vb::Variant("two"));
    store.SetDeviceValue("Input8Mute", vb::Variant("perhaps"));
    reports::RDQ57xxMatrixMixer report;
    const MatrixDrawing drawn = Print(report, doc);
    const int mixer = MatrixMixerLeft(18), aec = MatrixMixerLeft(18) + 420;
    EXPECT_EQ(MatrixRowOf(drawn, "6").Cells.at(mixer).Text, "1");
    EXPECT_EQ(MatrixRowOf(drawn, "6").Cells.at(aec).Text, "R2");
    const MatrixDrawnRow& seven = MatrixRowOf(drawn, "7");
    EXPECT_EQ(seven.Cells.at(mixer).Text, "");
    EXPECT_EQ(seven.Cells.at(mixer).Fill, kCellWhite);
    EXPECT_EQ(seven.Cells.at(aec).Text, "");
    // Gated only for automixer 1 or 2.
    EXPECT_EQ(seven.Cells.at(MatrixColumnLeft(1)).Fill, kCellWhite);
    const MatrixDrawnRow& eight = MatrixRowOf(drawn, "8");
    EXPECT_EQ(eight.Cells.at(mixer).Text, "");
    // A mute that reads as no Boolean counts as not muted; the rest of the table prints.
    EXPECT_TRUE(eight.Cells.at(kMatrixGainLeft).Bold);
    EXPECT_EQ(drawn.Rows.size(), 27u);
}

TEST_F(DQ57xxMatrixMixerTest, KeysTheStoreLacksPrintEmptyValuesUnmutedAndOnNoAutomixer) {
    DocumentRef doc = Device(MatrixModels()[0]);
    reports::RDQ57xxMatrixMixer report;
    report.Device = dynamic_cast<IDQ57xx*>(doc.get());  // the signal lists, but a store without any key
    report.Run();
    const MatrixDrawing drawn = ReadMatrix(report);
    ASSERT_EQ(drawn.Rows.size(), 27u);
    const MatrixDrawnRow& one = MatrixRowOf(drawn, "1");
    EXPECT_EQ(one.Cells.at(MatrixMixerLeft(18)).Text, "-");
    EXPECT_EQ(one.Cells.at(MatrixMixerLeft(18) + 420).Text, "");
    EXPECT_EQ(one.Cells.at(MatrixColumnLeft(1)).Text, "");
    EXPECT_TRUE(one.Cells.at(MatrixColumnLeft(1)).Bold);
    EXPECT_EQ(one.Cells.at(MatrixColumnLeft(1)).Fill, kCellWhite);
    EXPECT_EQ(vb::CStr(report.Field("NOMEnable1")), "Off");
}

TEST_F(DQ57xxMatrixMixerTest, ThePdfPrintsTheCaptionsInOrderOnTheirLineAndARowsCellsOnOne) {
    DocumentRef doc = Device(MatrixModels()[0], [](devsim::Dq57xxDevice& d) {
        for (const char* out : {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D", "W", "X", "Y", "Z",
                                "R1", "R2"})
            d.Set(std::string("MGAIN3,") + out + ",",
                  std::to_string(static_cast<int>(std::string(out).size()) * 7 - 30));
        d.Set("AMASGN3", "2"), d.Set("REFASGN3", "1");
        d.Set("GAINI3", "-12"), d.Set("FADERI3", "4");
    });
    reports::RDQ57xxMatrixMixer report;
    Print(report, doc);
    const fs::path pdf = temp.Root() / "matrix.pdf";
    ASSERT_TRUE(report.ExportPDF(pdf.string()));
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(std::regex_search(
        text, std::regex(R"((^|\n) *IN +FDR +1 +2 +3 +4 +5 +6 +7 +8 +A +B +C +D +W +X +Y +Z +R1 +R2 +Mixer +AEC *\n)")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n *OUT( +-?[0-9]+){12} +-?[0-9]+ +-?[0-9]+ *\n)"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\n *NOM( +(On|Off)){12} *\n)"))) << text;
    const std::string label = Text(doc, "Input3Label");
    std::string row = "\n *" + RegexEscaped(label) +
                      " +3 +-12 +4";
    for (int j = 0; j < 16; ++j) row += " +-23";
    row += " +-16 +-16 +2 +R1 *\n";
    EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;
    EXPECT_EQ(PdfPages(pdf), 1);
}


TEST_F(DQ57xxMatrixMixerTest, ATableThatContinuesOnANewPageShowsItsHeaderThereAgain) {
    DocumentRef doc = Device(MatrixModels()[0]);
    reports::RDQ57xxMatrixMixer report;
    // A page of half the height holds the header and about twelve rows.
    report.PageSetup.PaperHeight = 7920;
    RunOnDevice(report, doc);
    ASSERT_GE(report.Pages().Count(), 2);
    int rows = 0;
    for (int p = 0; p < report.Pages().Count(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_TRUE(PageHas(report, p, "Mixer"));
        EXPECT_TRUE(PageHas(report, p, "NOM"));
        EXPECT_TRUE(PageHas(report, p, "R2"));
        for (const auto& op : report.Pages().Item(p).Ops)
            rows += op.kind == ReportDrawOp::Kind::Text && op.font.Name == "Arial Narrow" && op.font.Size > 7.4;
    }
    EXPECT_EQ(rows, 27) << "every row once";
}

} // namespace
} // namespace mwtest
