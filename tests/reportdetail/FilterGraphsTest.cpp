// The filter response charts of a six-model device, on the test document of a DQ5790 with its model's own
// settings table: the curves are read back from the chart as each channel is plotted.

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/CDataSource.h"
#include "pages/filterresponse/DQ57xxFilterResponse.h"
#include "platform/chart/ResponseChart.h"
#include "reports/RDQ57xxInputFilterGraphs.h"
#include "reports/RDQ57xxOutputFilterGraphs.h"
#include "../reports/ReportPdfCheck.h"
#include "support/ProcessRunner.h"
#include "support/TempFolders.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {
namespace {

using filterresponse::BandSettings;
using filterresponse::DQ57xxFilterResponse;

// One plotted curve, with x and y in step. The indexes start at 0 while the chart counts from 1,
// so y[151] is the chart's point 152.
struct Curve {
    std::vector<double> x, y;
};

// Each test stores its bands in a DQ5790 document, runs a report on it and checks the points
// caught while the charts were drawn. The document is made anew for each test, so bands do not
// carry over from one to the next.
class FilterGraphsTest : public DQ57xxFixture {
protected:
    void SetUp() override {
        DQ57xxFixture::SetUp();
        defaultStore = TestModelDocument::ModelSettingsTable;
        doc = MakeDocument(Model::DQ5790);
    }

    // Writes the six settings of one filter under keys such as "Input1Filter2Freq". The type is
    // passed as a Variant because the document stores it as a code. Unless told otherwise the band
    // is switched on, so a call after AllOff makes just that band count.
    void Band(const std::string& channel, int n, const vb::Variant& type, double freq, double gain, double bw,
              double slope, bool enable = true) {
        const std::string key = channel + "Filter" + std::to_string(n);
        Store(*doc, key + "Type", type);
        Store(*doc, key + "Freq", vb::Variant(freq));
        Store(*doc, key + "Gain", vb::Variant(gain));
        Store(*doc, key + "Bandwidth", vb::Variant(bw));
        Store(*doc, key + "Slope", vb::Variant(slope));
        Store(*doc, key + "Enable", vb::Variant(enable));
    }

    // Runs the report with a hook that copies each chart as it is plotted, keyed by the chart's
    // title. The hook refers to the local map, so it is good for this one run only; another run of
    // the same report needs a new hook.
    template <class Report>
    std::map<std::string, Curve> Run(Report& report) {
        std::map<std::string, Curve> curves;
        report.DataSource = doc->Store();
        report.Device = doc.get();
        report.ChannelPlotted = [&](const std::string& title, const platform::ResponseChart& chart) {
            // A title plotted twice would append to the same curve, and the check for 256 points
            // would then fail.
            Curve& c = curves[title];
            // Chart points count from 1 up to and including NumPoints, and the curve is series 1.
            for (int i = 1; i <= chart.NumPoints(1); ++i) {
                c.x.push_back(chart.X(1, i));
                c.y.push_back(chart.Y(1, i));
            }
        };
        report.Run();
        return curves;
    }

    // The report lives for this call alone. Tests that need its pages afterwards make their own
    // and call Run with it.
    std::map<std::string, Curve> RunInputs() {
        reports::RDQ57xxInputFilterGraphs report;
        return Run(report);
    }

    // Every band off, as a fresh document may not have it.
    void AllOff() {
        // Clears 120 flags: two kinds, twelve channels, five filters each. The other settings keep
        // their values. It has to come before the calls to Band, or it would switch those bands
        // off again.
        for (const char* kind : {"Input", "Output"})
            for (const char* t : {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"})
                for (int n = 1; n <= 5; ++n)
                    Store(*doc, std::string(kind) + t + "Filter" + std::to_string(n) + "Enable", vb::Variant(false));
    }

    // The report is given the plain pointer from get(), so this member keeps the document alive
    // while the report runs.
    std::shared_ptr<TestModelDocument> doc;
};

TEST_F(FilterGraphsTest, EveryChannelGetsACurveOverTheGridFlatWhenItsBandsAreOff) {
    AllOff();
    // A gain of 12 dB on a disabled band would show at once if the Enable flag were ignored.
    Band("Input1", 2, vb::Variant(std::int16_t(1)), 1000, 12, 100, 1, false);  // off: adds nothing
    const auto inputs = RunInputs();
    reports::RDQ57xxOutputFilterGraphs outputReport;
    const auto outputs = Run(outputReport);
    // Twelve charts for each side: channels 1 to 8 and A to D.
    EXPECT_EQ(inputs.size(), 12u);
    EXPECT_EQ(outputs.size(), 12u);
    for (const auto* set : {&inputs, &outputs})
        for (const auto& [title, curve] : *set) {
            ASSERT_EQ(curve.y.size(), 256u) << title;
            EXPECT_NEAR(curve.x.front(), 20.0, 1e-9);
            EXPECT_NEAR(curve.x.back(), 15030.38, 0.01);
            for (double y : curve.y) EXPECT_EQ(y, 0.0) << title;
        }
    // The titles are the bare channel names, "1" or "D", without "Input" or "Output" in front.
    EXPECT_TRUE(inputs.count("1") && inputs.count("D") && outputs.count("A"));
}

TEST_F(FilterGraphsTest, CurvesAgreeWithThePagesComputation) {
    AllOff();
    DQ57xxFilterResponse grid;
    // The low pass below gets a frequency taken from the grid itself, so index 151 is exactly its
    // corner and no value between two points has to be estimated.
    const double f151 = grid.GridFrequency(151);
    Band("Input1", 1, vb::Variant(std::int16_t(1)), 1000, 6, 100, 1);          // parametric boost
    Band("Input2", 3, vb::Variant(std::int16_t(4)), f151, 12, 100, 1);         // low pass: gain unused
    Band("Input3", 5, vb::Variant(std::int16_t(7)), 2000, 0, 5, 24);           // crossover high, 24 dB/oct
    Band("Input4", 1, vb::Variant(std::int16_t(2)), 100, 6, 5, 3);             // shelves and parametric,
    Band("Input4", 2, vb::Variant(std::int16_t(3)), 10000, 12, 5, 3);          // summed
    Band("Input4", 4, vb::Variant(std::int16_t(1)), 10000, 6, 200, 1);
    Band("Input4", 5, vb::Variant(std::int16_t(6)), 300, 0, 5, 12);            // crossover low, 12 dB/oct
    Band("InputA", 1, vb::Variant(std::int16_t(0)), 1000, 12, 100, 1);         // no type: flat
    const auto curves = RunInputs();

    const Curve& boost = curves.at("1");
    // Index 151 lies close to the band's 1000 Hz, so the curve comes just short of the full 6 dB.
    // At 20 Hz the boost has died away.
    EXPECT_NEAR(boost.y[151], 5.9955, 5e-4);
    EXPECT_NEAR(boost.y[0], 0.0, 0.01);
    // The formula gives about -0.36 dB at the corner. If the stored gain of 12 were added, the
    // value would be far off.
    EXPECT_NEAR(curves.at("2").y[151], 20 * std::log10(1 / (2 * std::sinh(0.5))), 1e-3);
    // The last grid point must lie more than 6 dB below the corner, which tells a low pass from a
    // flat curve.
    EXPECT_LT(curves.at("2").y[255], curves.at("2").y[151] - 6);
    for (double y : curves.at("A").y) EXPECT_EQ(y, 0.0);

    // The page's sum of the same bands.
    auto expected = [](const std::vector<BandSettings>& bands) {
        DQ57xxFilterResponse r;
        for (std::size_t k = 0; k < bands.size(); ++k) r.ComputeBandResponse(static_cast<std::int16_t>(k), bands[k]);
        std::vector<double> sum(256, 0.0);
        for (std::size_t k = 0; k < bands.size(); ++k)
            for (int i = 0; i < 256; ++i) sum[static_cast<std::size_t>(i)] += r.BandMagnitude(static_cast<int>(k), i);
        return sum;
    };
    // Slope is held to at least 1 while CrossoverSlope takes the number as given, so both kinds of
    // filter can be described by one call.
    auto band = [](const char* type, double f, double g, double bw, double slope) {
        BandSettings b;
        b.Type = type, b.Freq = f, b.Gain = g, b.Bandwidth = bw, b.Slope = std::max(1.0, slope);
        b.CrossoverSlope = slope;
        return b;
    };
    // These names and numbers repeat the Band calls above and must be changed along with them:
    // type 7 is "L-R High", 6 "L-R Low", 1 "Parametric", 2 "Low Shelf" and 3 "High Shelf". The
    // bands of Input4 fill slots 0 to 3 here although they are filters 1, 2, 4 and 5, as the sum
    // does not depend on the place.
    const auto high = expected({band("L-R High", 2000, 0, 5, 24)});
    const auto mixed = expected({band("Low Shelf", 100, 6, 5, 3), band("High Shelf", 10000, 12, 5, 3),
                                 band("Parametric", 10000, 6, 200, 1), band("L-R Low", 300, 0, 5, 12)});
    // 20 Hz is two decades below the 2000 Hz crossover, so a curve without it would stay near 0
    // here.
    EXPECT_LT(curves.at("3").y[0], -20);  // the crossover is in the curve
    // The whole curve is compared, and the tolerance of 1e-9 leaves room for rounding only.
    for (int i = 0; i < 256; ++i) {
        EXPECT_NEAR(curves.at("3").y[static_cast<std::size_t>(i)], high[static_cast<std::size_t>(i)], 1e-9) << i;
        EXPECT_NEAR(curves.at("4").y[static_cast<std::size_t>(i)], mixed[static_cast<std::size_t>(i)], 1e-9) << i;
    }
}

TEST_F(FilterGraphsTest, StoredValuesOutsideTheKnobRangesGiveFiniteCurves) {
    AllOff();
    struct Case {
        const char* channel;
        std::int16_t type;
        double freq, gain, bw, slope;
    } cases[] = {
        {"Input1", 1, 0, 6, 100, 1},      // frequency 0: s = 0 in the parametric
        {"Input2", 1, 24000, 6, 0, 1},    // half the sample rate, bandwidth 0
        {"Input3", 2, 1000, 6, 5, 0},     // shelf slope 0
        {"Input4", 3, 1000, 99, 5, -4},   // gain beyond the knob, negative slope
        {"Input5", 4, -50, 0, 5, 1},      // negative frequency
        {"Input6", 7, 0, 0, 5, 0},        // crossover at 0 Hz with no slope
    };
    // Every case goes into filter 1 of its own channel, so one run covers them all and a failure
    // names the channel.
    for (const Case& c : cases) Band(c.channel, 1, vb::Variant(c.type), c.freq, c.gain, c.bw, c.slope);
    // Texts where a number or a Boolean belongs must neither stop the report nor spoil the curve.
    Store(*doc, "Input7Filter1Type", vb::Variant(std::string("abc")));
    Store(*doc, "Input7Filter1Freq", vb::Variant(std::string("fast")));
    Store(*doc, "Input7Filter1Enable", vb::Variant(std::string("maybe")));
    const auto curves = RunInputs();
    for (const auto& [title, curve] : curves)
        for (double y : curve.y) EXPECT_TRUE(std::isfinite(y)) << title;
    // Clamped as the knobs show them: 20 Hz, 20 dB.
    const auto clamped = reports::RDQ57xxFilterGraphs::StoredBandSettings(
        vb::Variant(std::int16_t(3)), vb::Variant(0.0), vb::Variant(99.0), vb::Variant(0.0), vb::Variant(0.0));
    EXPECT_EQ(clamped.Type, "High Shelf");
    EXPECT_EQ(clamped.Freq, 20.0);
    EXPECT_EQ(clamped.Gain, 20.0);
    // Bandwidth and slope, both passed as 0, are raised to 5 and 1.
    EXPECT_EQ(clamped.Bandwidth, 5.0);
    EXPECT_EQ(clamped.Slope, 1.0);
}

TEST_F(FilterGraphsTest, ChartsPrintBesideEachOtherAsVectorsAndExport) {
    AllOff();
    Band("Input1", 1, vb::Variant(std::int16_t(1)), 1000, 6, 100, 1);
    Band("Input2", 1, vb::Variant(std::int16_t(5)), 500, 0, 5, 1);
    reports::RDQ57xxInputFilterGraphs report;
    // The returned curves are not needed here; the run is made for the pages it leaves in the
    // report.
    Run(report);
    ASSERT_GE(report.Pages().Count(), 1);
    int curveLines = 0;
    // The curves are picked out of all drawn lines by their colour, so giving the curve another
    // colour means changing it here as well.
    for (int p = 0; p < report.Pages().Count(); ++p)
        for (const auto& op : report.Pages().Item(p).Ops)
            if (op.kind == platform::ReportDrawOp::Kind::Line && op.color == 0x00C00000) {
                ++curveLines;
                // Inside the chart control's place in the band.
                EXPECT_GE(std::min(op.x1, op.x2), report.PageSetup.LeftMargin + 540);
                EXPECT_LE(std::max(op.x1, op.x2), report.PageSetup.LeftMargin + 540 + 3330);
            }
    // 256 points are joined by 255 lines, so twelve charts give 3060. Channels whose bands are off
    // count too, as their flat curve is drawn.
    EXPECT_EQ(curveLines, 12 * 255);

    TempFolders temp;
    const auto pdf = temp.Root() / "graphs.pdf";
    ASSERT_TRUE(report.ExportPDF(pdf.string()));
    const std::string text = RunProcess("pdftotext", {"-layout", pdf.string(), "-"}, mwtest::kProcessLimitMs).Output;
    std::size_t headers = 0;
    // Counts the headers by searching on from one character past each find. There is one for each
    // chart.
    for (auto at = text.find("Combined Graph"); at != std::string::npos; at = text.find("Combined Graph", at + 1))
        ++headers;
    EXPECT_EQ(headers, 12u);
    EXPECT_NE(text.find("Hz"), std::string::npos);
    EXPECT_NE(text.find("dB"), std::string::npos);
    EXPECT_NE(text.find("20k"), std::string::npos);
    // The axes' figures and titles stand clear of each other, the lowest level's "-20" of the first
    // frequency's "20" too: no two words' boxes meet.
    const auto pages = PdfWords(pdf);
    // Has to stop the test when it fails, since pages[0] is read next.
    ASSERT_FALSE(pages.empty());
    // Compares each pair of words on the first page once, as j starts after i.
    for (std::size_t i = 0; i < pages[0].size(); ++i)
        for (std::size_t j = i + 1; j < pages[0].size(); ++j) {
            const PdfWord& a = pages[0][i];
            const PdfWord& b = pages[0][j];
            // Two boxes meet when they overlap both across and down. The comparison is strict, so
            // boxes that merely touch do not count: spans 1 to 3 and 3 to 5 give 3 > 3, which is
            // false.
            const bool meet = std::min(a.X2, b.X2) > std::max(a.X1, b.X1) && std::min(a.Y2, b.Y2) > std::max(a.Y1, b.Y1);
            EXPECT_FALSE(meet) << "\"" << a.Text << "\" at " << a.X1 << "," << a.Y1 << " meets \"" << b.Text << "\" at "
                               << b.X1 << "," << b.Y1;
        }
    // pdftoppm does not make the folder. With -singlefile it adds no page number, so the picture
    // has the plain name checked below.
    QDir().mkpath(MW_BUILD_DIR "/screenshots");
    RunProcess("pdftoppm", {"-png", "-r", "72", "-f", "1", "-singlefile", pdf.string(),
                            MW_BUILD_DIR "/screenshots/report-filtergraphs-inputs"},
               mwtest::kProcessLimitMs);
    EXPECT_TRUE(std::filesystem::exists(MW_BUILD_DIR "/screenshots/report-filtergraphs-inputs.png"));
}

// The report gets neither a document nor a data source. Run must still come back without throwing,
// and the hook must not be called.
TEST_F(FilterGraphsTest, NoDeviceNoCharts) {
    reports::RDQ57xxInputFilterGraphs report;
    int plotted = 0;
    report.ChannelPlotted = [&](const std::string&, const platform::ResponseChart&) { ++plotted; };
    report.Run();
    EXPECT_EQ(plotted, 0);
}

} // namespace
} // namespace mwtest
