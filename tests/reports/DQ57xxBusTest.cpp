// The expansion-bus tables of the six-model line on documents that took their simulated device's settings
// profile, the values under test set in the simulated device first: the routing table's records, fixed slots
// and looks read from the drawn pages, the exported reference, and the bus and matrix pages of each model's
// device report read back from its PDF and pictured.

#include <map>
#include <regex>

#include "ReportFixture.h"
#include "ReportPagesText.h"
#include "ReportPdfCheck.h"
#include "reports/RDQ57xxDQBus.h"
#include "reports/RDQ57xxDQBusExpSignals.h"
#include "reports/RDQ57xxMain.h"
#include "reports/ReportDocuments.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using platform::ReportDrawOp;

constexpr int kBusReturnLeft = 7290;  // the return's name, centred in its cell
// Slots are 900 wide from 90 on: slot 0 starts at 90 and slot 7 at 6390. The next step, 90 + 900 *
// 8, is 7290, which is where the return's column stands.
int BusSlotLeft(int k) { return 90 + 900 * k; }

// The defaults stand for what was not drawn. A fixed slot has a fill but no text, so its Text
// stays empty and its Color and Bold mean nothing.
struct BusCell {
    std::uint32_t Fill = 0;
    std::string Text;
    std::uint32_t Color = 0;
    bool Bold = false;
};

// One record as the engine drew it: the return's name and the eight slots' cells.
struct BusRecord {
    std::string Return;
    BusCell Slots[8];
};

// Records are in drawing order over the pages, which is what lets the tests pick a return by its
// index.
struct DrawnBus {
    std::vector<BusRecord> Records;
    std::vector<std::string> SlotNames;  // the slots' signal names of every block's header, in drawing order
};

// Rebuilds the table from the drawing operations of the pages. A text at the return column marks a
// record; the fill behind that text gives the top of the row, and the slots' fills and texts are
// then gathered by their left edge and that top.
DrawnBus ReadBus(const platform::ActiveReport& report) {
    DrawnBus bus;
    // Drawn positions include the page's left margin and the layout's do not, so the margin is
    // added before each comparison.
    const double margin = report.PageSetup.LeftMargin;
    // The complete text has to match: "XB3" is a slot name, "XM1" and "XB31" are not.
    static const std::regex slotName("[PWXYZ]B[0-7]");
    for (int p = 0; p < report.Pages().Count(); ++p) {
        const auto& ops = report.Pages().Item(p).Ops;
        for (const ReportDrawOp& t : ops) {
            if (t.kind != ReportDrawOp::Kind::Text) continue;
            // Collected before the column test below, because the header's names stand over the
            // slots and would be skipped by it.
            if (std::regex_match(t.text, slotName)) bus.SlotNames.push_back(t.text);
            // A text at this left edge that is not empty opens a record, so a new caption placed
            // exactly there would be counted as a return.
            if (!NearTwips(t.x1, margin + kBusReturnLeft) || t.text.empty()) continue;
            // The row's top is that of the return cell's fill whose height contains the text. The
            // range is half open, so a text exactly on the border of two rows belongs to the lower
            // one. Where several fills fit, the one drawn last counts.
            double top = -1;
            for (const ReportDrawOp& f : ops)
                if (f.kind == ReportDrawOp::Kind::Fill && NearTwips(f.x1, margin + kBusReturnLeft) && f.y1 <= t.y1 &&
                    t.y1 < f.y2)
                    top = f.y1;
            BusRecord record{t.text, {}};
            // Goes over the page's operations again from the start, since the slots' fills and
            // texts may have been drawn before the return's name as well as after it.
            for (const ReportDrawOp& op : ops)
                for (int k = 0; k < 8; ++k) {
                    if (!NearTwips(op.x1, margin + BusSlotLeft(k))) continue;
                    // A fill has to start at the row's top itself, while a text may start up to
                    // 270 below it, because it stands somewhere inside its cell. Without the upper
                    // limit the rows further down would overwrite this one's texts.
                    if (op.kind == ReportDrawOp::Kind::Fill && NearTwips(op.y1, top)) record.Slots[k].Fill = op.color;
                    if (op.kind == ReportDrawOp::Kind::Text && op.y1 >= top && op.y1 < top + 270) {
                        record.Slots[k].Text = op.text;
                        record.Slots[k].Color = op.color;
                        record.Slots[k].Bold = op.font.Bold;
                    }
                }
            bus.Records.push_back(record);
        }
    }
    return bus;
}

class DQ57xxBusTest : public ReportFixture {
protected:
    // The base class goes first, as the project and the chain are made with what it sets up, and
    // the chain needs the project.
    void SetUp() override {
        ReportFixture::SetUp();
        project = NewProject("P");
        chain = NewChain(project, "C", "Comm #1");
    }

    // Puts the device on the fixture's one chain. Without an adjustment the simulated device keeps
    // the values it starts with.
    DocumentRef Device(const char* className, devsim::Model model, const char* address,
                       const std::function<void(devsim::Dq57xxDevice&)>& adjust = {}) {
        return ProfiledDevice(chain, className, model, address, adjust);
    }

    // The caller owns the report, so it can still be exported or asked after its pages were read.
    static DrawnBus Print(reports::RDQ57xxDQBus& report, const DocumentRef& doc) {
        RunOnDevice(report, doc);
        return ReadBus(report);
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<CDeviceChain> chain;
};

// Two returns on P and three on each of W to Z make 2 + 4 * 3 = 14. The order is the printed one,
// and the first letter doubles as the bus letter when the tests build attribute names.
const std::vector<std::string> kBusReturnNames = {"PM0", "PM1", "WM0", "WM1", "WM2", "XM0", "XM1",
                                           "XM2", "YM0", "YM1", "YM2", "ZM0", "ZM1", "ZM2"};

TEST_F(DQ57xxBusTest, EveryModelPrintsFourteenReturnsAndFixesItsOwnSlotWhereItSendsOntoTheBus) {
    struct Row {
        const char* ClassName;
        devsim::Model Sim;
        const char* Address;
        // The slot is the last digit of the address: F02 owns slot 2 and H07 slot 7. The rows
        // between them cover both ends, 0 and 7.
        int Own;
        bool FixedOnP, FixedOnWToZ;  // a telephone input sends on P, microphones on W to Z
    };
    for (const Row& r : {Row{"CDQ5790", devsim::Model::DQ5790, "F02", 2, false, true},
                         Row{"CDQ5705", devsim::Model::DQ5705, "T00", 0, true, false},
                         Row{"CDQ5746e", devsim::Model::DQ5746e, "H07", 7, true, true},
                         Row{"CDQ5746", devsim::Model::DQ5746, "B01", 1, true, true},
                         Row{"CDQ5713", devsim::Model::DQ5713, "S05", 5, true, true},
                         Row{"CDQ5712", devsim::Model::DQ5712, "Q04", 4, false, true}}) {
        SCOPED_TRACE(std::string(r.ClassName) + " " + r.Address);
        DocumentRef doc = Device(r.ClassName, r.Sim, r.Address);
        reports::RDQ57xxDQBus report;
        const DrawnBus bus = Print(report, doc);
        // Stops here on a wrong count, because the loop below reads a record for each name.
        ASSERT_EQ(bus.Records.size(), kBusReturnNames.size());
        // Five buses of eight slots give 40 names, from PB0 to ZB7. The lists are compared as a
        // whole, so a header repeated above a further return would fail.
        std::vector<std::string> names;
        for (const char* letter : {"P", "W", "X", "Y", "Z"})
            for (int k = 0; k < 8; ++k) names.push_back(letter + std::string("B") + std::to_string(k));
        // One header a bus: its slots' names once, above its returns.
        EXPECT_EQ(bus.SlotNames, names);
        for (std::size_t i = 0; i < kBusReturnNames.size(); ++i) {
            const BusRecord& record = bus.Records[i];
            EXPECT_EQ(record.Return, kBusReturnNames[i]);
            const bool onP = kBusReturnNames[i][0] == 'P';
            for (int k = 0; k < 8; ++k) {
                // Fixed needs both the device's own slot and a bus it sends on. For F02 slot 2 is
                // silver in WM0 but white in PM0, as that model has no telephone input.
                const bool fixed = k == r.Own && (onP ? r.FixedOnP : r.FixedOnWToZ);
                EXPECT_EQ(record.Slots[k].Fill, fixed ? kCellSilver : kCellWhite) << record.Return << " slot " << k;
                // Builds the name of the crosspoint's gain from bus, slot and return: slot 3 of
                // PM0 is "MatrixPB3PM0Gain".
                const std::string gain = Text(doc, "Matrix" + kBusReturnNames[i].substr(0, 1) + "B" +
                                                       std::to_string(k) + kBusReturnNames[i] + "Gain");
                // A fixed cell must stay empty whatever the document holds under that name.
                EXPECT_EQ(record.Slots[k].Text, fixed ? "" : gain) << record.Return << " slot " << k;
            }
        }
    }
}

TEST_F(DQ57xxBusTest, GainsShowTheirMuteAndTheBlocksPrintTheirNamesInOrderOnTheirLines) {
    // The XM1 gains follow k * 3 - 12, so each slot has its own value: -12 and -9 for slots 0 and
    // 1, then -3, 0, 3, 6 and 9 for slots 3 to 7. A gain printed in the wrong slot would therefore
    // show.
    DocumentRef doc = Device("CDQ5790", devsim::Model::DQ5790, "F02", [](devsim::Dq57xxDevice& d) {
        d.Set("MGAINPB3,PM0,", "-20"), d.Set("MMUTEPB3,PM0,", "1");
        d.Set("MGAINPB4,PM0,", "6"), d.Set("MMUTEPB4,PM0,", "0");
        // Slot 2 is the device's own, which has no such setting.
        for (int k = 0; k < 8; ++k)
            if (k != 2) d.Set("MGAINXB" + std::to_string(k) + ",XM1,", std::to_string(k * 3 - 12));
    });
    reports::RDQ57xxDQBus report;
    const DrawnBus bus = Print(report, doc);
    ASSERT_EQ(bus.Records.size(), 14u);
    const BusRecord& pm0 = bus.Records[0];
    // The mute has no text of its own. A muted gain is drawn in silver and regular, an unmuted one
    // in black and bold, so both the colour and the weight are checked.
    EXPECT_EQ(pm0.Slots[3].Text, "-20");
    EXPECT_EQ(pm0.Slots[3].Color, kCellSilver);
    EXPECT_FALSE(pm0.Slots[3].Bold);
    EXPECT_EQ(pm0.Slots[4].Text, "6");
    EXPECT_EQ(pm0.Slots[4].Color, 0x000000u);
    EXPECT_TRUE(pm0.Slots[4].Bold);

    const fs::path pdf = temp.Root() / "bus.pdf";
    // Asserted, since the checks that follow read the written file.
    ASSERT_TRUE(report.ExportPDF(pdf.string()));
    const std::string text = PdfText(pdf);
    for (const char* letter : {"P", "W", "X", "Y", "Z"}) {
        // The pattern runs from line break to line break with nothing but spaces around the names,
        // so a further text on the header's line fails. For P it begins with PB0, one or more
        // spaces, then PB1.
        std::string names = "\n *";
        for (int k = 0; k < 8; ++k) names += std::string(k ? " +" : "") + letter + "B" + std::to_string(k);
        EXPECT_TRUE(std::regex_search(text, std::regex(names + " *\n"))) << letter << "\n" << text;
    }
    // A record: its eight gains, its return and its name, in order on one line; the own slot 2 is fixed.
    const std::string label = Text(doc, "SubMixXM1Label");
    // The plus after a space is the pattern's repeat and not a sign: " +3" means spaces and then
    // 3. The step from -9 to -3 is the fixed slot 2, whose -6 does not exist. The label is escaped
    // because it could hold characters with a meaning in a pattern.
    std::string row = "\n *-12 +-9 +-3 +0 +3 +6 +9 +XM1 +" +
                      RegexEscaped(label) + " *\n";
    EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;
}

// The printed text is checked twice, as the field's value and as the number of times it stands on
// the page.
TEST_F(DQ57xxBusTest, TheExportedReferencePrintsItsNameInOneRecordAndAnOddValueNothing) {
    struct Case {
        const char* Stored;  // in the simulator; empty: a value only a damaged document holds
        // Read only when Stored is empty; the 0 in the other cases is a filler.
        double Document;
        const char* Printed;
    };
    // One document serves the five cases; each loads the profile anew and so replaces the value of
    // the case before.
    DocumentRef doc = NewDevice(chain, "CDQ5790", "F02");
    for (const Case& c : {Case{"0", 0, "None"}, Case{"1", 0, "Reference 1"}, Case{"2", 0, "Reference 2"},
                          Case{"", 5, ""}, Case{"", -1, ""}}) {
        SCOPED_TRACE(c.Printed);
        LoadProfile(doc, devsim::Model::DQ5790, [&](devsim::Dq57xxDevice& d) {
            if (*c.Stored) d.Set("BUSREF", c.Stored);
        });
        // Has to come after the profile was loaded, which would otherwise put the simulator's own
        // reference over the odd value.
        if (!*c.Stored) doc->AttributeStore()->SetDeviceValue("DQBusRef", vb::Variant(c.Document));
        reports::RDQ57xxDQBusExpSignals report;
        report.DataSource = reports::ReportStore(doc);
        report.Run();
        EXPECT_EQ(vb::CStr(report.Field("Reference")), c.Printed);
        EXPECT_EQ(FindPageText(report, "Exported Signals").Page, 0);
        EXPECT_EQ(FindPageText(report, "AEC Reference").Page, 0);
        // Counts the texts equal to the expected one. A second record would make it 2. For an odd
        // value the count is of empty texts and must be 0, so nothing at all may be drawn for it.
        int printed = 0;
        for (const std::string& t : PageTexts(report, 0)) printed += t == c.Printed ? 1 : 0;
        EXPECT_EQ(printed, *c.Printed ? 1 : 0) << "one record";
    }
}

TEST_F(DQ57xxBusTest, TheBusAndMatrixPagesOfEachModelsDeviceReportAreTidy) {
    struct Row {
        const char* ClassName;
        devsim::Model Sim;
        const char* Address;
        const char* Kind;
        // Says whether the exported reference is expected under the bus table; the model with only
        // a telephone input has none.
        bool References;
    };
    for (const Row& r : {Row{"CDQ5790", devsim::Model::DQ5790, "F02", "dq5790", true},
                         Row{"CDQ5746e", devsim::Model::DQ5746e, "H07", "dq5746e", true},
                         Row{"CDQ5746", devsim::Model::DQ5746, "B01", "dq5746", true},
                         Row{"CDQ5713", devsim::Model::DQ5713, "S05", "dq5713", true},
                         Row{"CDQ5712", devsim::Model::DQ5712, "Q04", "dq5712", true},
                         Row{"CDQ5705", devsim::Model::DQ5705, "T00", "dq5705", false}}) {
        SCOPED_TRACE(r.ClassName);
        // A value other than 0 makes the printed line "Reference 2" and not "None". The setting is
        // asked for first, so a device without it is left alone.
        DocumentRef doc = Device(r.ClassName, r.Sim, r.Address, [](devsim::Dq57xxDevice& d) {
            if (d.Has("BUSREF")) d.Set("BUSREF", "2");
        });
        reports::RDQ57xxMain report;
        report.SetDocument(doc);
        report.Run();
        const fs::path pdf = temp.Root() / (std::string(r.Kind) + ".pdf");
        ASSERT_TRUE(report.ExportPDF(pdf.string()));

        // The bus block under its heading, the legend, then the exported reference where the model has one.
        const PageTextAt bus = FindPageText(report, "DQ Bus");
        // Asserted because the page number is used below: -1 would turn into page 0 of the PDF,
        // which counts from 1.
        ASSERT_NE(bus.Page, -1);
        const std::string busPage = PdfText(pdf, bus.Page + 1);
        // The class [^] matches line breaks too, which a dot does not, so the pattern can span the
        // page and still fix the order: heading, first header, last return, legend.
        EXPECT_TRUE(std::regex_search(busPage, std::regex(R"(DQ Bus[^]*PB0 +PB1[^]*ZM2[^]*Not Muted +Muted +Fixed)")))
            << busPage;
        EXPECT_EQ(busPage.find("Exported Signals") != std::string::npos, r.References);
        if (r.References) {
            // Starting at "Fixed", the legend's last word, ties the reference to its place below
            // the legend, with its caption, its column title and its value on successive lines.
            EXPECT_TRUE(std::regex_search(busPage, std::regex(R"(Fixed[^]*Exported Signals *\n *AEC Reference *\n)"
                                                              R"( *Reference 2 *\n)")))
                << busPage;
        }
        CheckPageAndPicture(pdf, bus.Page + 1, std::string("report-bus-") + r.Kind, 90);

        // The matrix starts its own page under its heading, its legend under the table.
        const PageTextAt matrix = FindPageText(report, "Matrix Mixer");
        ASSERT_NE(matrix.Page, -1);
        // A strictly greater page shows that the matrix does not share the page on which the bus
        // section begins.
        EXPECT_GT(matrix.Page, bus.Page);
        const std::string matrixPage = PdfText(pdf, matrix.Page + 1);
        // This legend has one entry more than that of the bus, "Automixer", between "Muted" and
        // "Fixed".
        EXPECT_TRUE(std::regex_search(matrixPage, std::regex(R"(Matrix Mixer[^]*IN +FDR[^]*SG[^]*)"
                                                             R"(Not Muted +Muted +Automixer +Fixed)")))
            << matrixPage;
        CheckPageAndPicture(pdf, matrix.Page + 1,
                            std::string("report-matrix-") + r.Kind + "-" + std::to_string(matrix.Page + 1), 90);
    }
}

} // namespace
} // namespace mwtest
