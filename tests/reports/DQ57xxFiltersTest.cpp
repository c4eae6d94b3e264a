// The filter tables of the six-model line: a group per channel with its five bands, each band's texts by its
// type as set in the simulated device (the crossovers and the types no table lists included), and in the
// device report each channel's response chart level with its group, read back with pdftotext -bbox; the
// filter pages pictured and checked for tidiness.

#include "DQ57xxSectionFixture.h"
#include "reports/RDQ57xxInputFilters.h"
#include "reports/RDQ57xxOutputFilters.h"

namespace mwtest {
namespace {

// The layout's left edges of the table's columns: channel and band, switch, type, then the values (the
// output table's switch is wider, so its type starts further right).
constexpr int kFilterId = 90, kFilterEnable = 1620, kInputFilterType = 2340, kFilterFrequency = 3600;
constexpr int kFilterGain = 4230, kFilterSlope = 4950, kFilterBandwidth = 5670;

// The first column down the table: "Input 1", "Filter 1" ... "Filter 5", "Input 2" ...
std::vector<std::string> FilterFirstColumn(const platform::ActiveReport& report) {
    std::vector<std::string> texts;
    for (const auto& row : DrawnCellRows(report))
        if (row.Cells.count(kFilterId)) texts.push_back(row.At(kFilterId));
    return texts;
}

// A band's row of the input table as its cells' texts from the switch on, joined by " | ".
std::map<std::string, std::string> InputBandRows(const platform::ActiveReport& report) {
    std::map<std::string, std::string> rows;
    std::string channel;
    for (const auto& row : DrawnCellRows(report)) {
        const std::string first = row.At(kFilterId);
        if (first.rfind("Input ", 0) == 0) channel = first;
        if (first.rfind("Filter ", 0) != 0) continue;
        std::string cells;
        for (int left : {kFilterEnable, kInputFilterType, kFilterFrequency, kFilterGain, kFilterSlope, kFilterBandwidth})
            cells += (cells.empty() ? "" : " | ") + row.At(left);
        rows[channel + " " + first] = cells;
    }
    return rows;
}

std::vector<std::string> ExpectedFirstColumn(const std::string& prefix, const std::vector<std::string>& titles) {
    std::vector<std::string> texts;
    for (const auto& t : titles) {
        texts.push_back(prefix + " " + t);
        for (int n = 1; n <= 5; ++n) texts.push_back("Filter " + std::to_string(n));
    }
    return texts;
}

// The band settings in the simulated device's command forms.
std::vector<std::pair<std::string, std::string>> Band(const std::string& channel, int band, int type, int freq,
                                                      int gain, int bandwidth, int slope, bool on = true) {
    const std::string at = channel + "," + std::to_string(band) + ",";
    return {{"PEQIT" + at, std::to_string(type)},   {"PEQIF" + at, std::to_string(freq)},
            {"PEQIG" + at, std::to_string(gain)},   {"PEQIB" + at, std::to_string(bandwidth)},
            {"PEQIS" + at, std::to_string(slope)},  {"PEQIE" + at, on ? "1" : "0"}};
}

class DQ57xxFiltersTest : public DQ57xxSectionFixture {};

TEST_F(DQ57xxFiltersTest, EveryChannelIsAGroupOfItsFiveBandsInSignalOrder) {
    const std::vector<std::string> lettered{"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D"};
    DocumentRef f = Model(kSectionModels[0]);
    const auto inputs = RunAlone<reports::RDQ57xxInputFilters>(f);
    EXPECT_EQ(FilterFirstColumn(*inputs), ExpectedFirstColumn("Input", lettered));
    EXPECT_EQ(InputBandRows(*inputs).size(), 60u);
    const auto outputs = RunAlone<reports::RDQ57xxOutputFilters>(f);
    EXPECT_EQ(FilterFirstColumn(*outputs), ExpectedFirstColumn("Output", lettered));
    // Every group repeats its captions.
    int captions = 0;
    for (const auto& row : DrawnCellRows(*outputs)) captions += row.At(2430) == "Filter Type";
    EXPECT_EQ(captions, 12);

    DocumentRef t = Model(kSectionModels[5]);
    EXPECT_EQ(FilterFirstColumn(*RunAlone<reports::RDQ57xxInputFilters>(t)), ExpectedFirstColumn("Input", {"T"}));
    EXPECT_EQ(FilterFirstColumn(*RunAlone<reports::RDQ57xxOutputFilters>(t)), ExpectedFirstColumn("Output", {"T"}));
    // No channel list: the first record step ends the data.
    EXPECT_EQ(RunAlone<reports::RDQ57xxInputFilters>(t, false)->Pages().Item(0).Ops.size(), 0u);
}

TEST_F(DQ57xxFiltersTest, EachTypePrintsItsValuesAndNotApplicableAndAnUnlistedTypeEmptyCells) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const auto& band : {Band("1", 1, 1, 1000, 6, 150, 2), Band("1", 2, 2, 200, -4, 30, 3, false),
                             Band("1", 3, 3, 8000, 5, 30, 2), Band("1", 4, 4, 5000, 9, 30, 2),
                             Band("1", 5, 5, 80, 9, 30, 2), Band("2", 1, 6, 300, 3, 30, 12),
                             Band("2", 2, 7, 2000, 3, 30, 24), Band("2", 3, 1, 1000, 0, 100, 1),
                             Band("2", 4, 1, 1000, 0, 100, 1), Band("2", 5, 1, 440, -2, 100, 1)})
        settings.insert(settings.end(), band.begin(), band.end());
    DocumentRef doc = Model(kSectionModels[0], Settings(settings));
    // Types the device does not take, stored as replies would store them.
    StoreOdd(doc, "Input2Filter3Type", vb::Variant(0.0));
    StoreOdd(doc, "Input2Filter4Type", vb::Variant("abc"));
    StoreOdd(doc, "Input2Filter5Bandwidth", vb::Variant("wide"));
    const auto rows = InputBandRows(*RunAlone<reports::RDQ57xxInputFilters>(doc));
    const std::map<std::string, std::string> expected{
        {"Input 1 Filter 1", "On | Parametric | 1000 | 6 | N/A | 1.5"},
        {"Input 1 Filter 2", "Off | Low Shelf | 200 | -4 | 3 | N/A"},
        {"Input 1 Filter 3", "On | High Shelf | 8000 | 5 | 2 | N/A"},
        {"Input 1 Filter 4", "On | Low Pass | 5000 | N/A | N/A | N/A"},
        {"Input 1 Filter 5", "On | High Pass | 80 | N/A | N/A | N/A"},
        {"Input 2 Filter 1", "On | L-R Low | 300 | N/A | 12 | N/A"},
        {"Input 2 Filter 2", "On | L-R High | 2000 | N/A | 24 | N/A"},
        {"Input 2 Filter 3", "On |  |  |  |  | "},
        {"Input 2 Filter 4", "On |  |  |  |  | "},
        {"Input 2 Filter 5", "On | Parametric | 440 | -2 | N/A | "},
    };
    for (const auto& [band, cells] : expected) EXPECT_EQ(rows.at(band), cells) << band;

    // The channel's own filter switches change no row.
    for (const auto& [key, value] : {std::pair<const char*, bool>{"Input1FiltersBypass", false},
                                     {"Input1FiltersBypass", true}, {"Input1FiltersEnable", false},
                                     {"Input1FiltersEnable", true}}) {
        StoreOdd(doc, key, vb::Variant(value));
        EXPECT_EQ(InputBandRows(*RunAlone<reports::RDQ57xxInputFilters>(doc)), rows) << key << "=" << value;
    }
}

// The words of the table's group headers ("Input" or "Output" at the group's left edge, then the title)
// and of the charts' headers, in page order.
struct FilterHeadingWords {
    std::vector<std::pair<int, PdfWord>> Groups, Charts;
};

FilterHeadingWords FilterHeadings(const std::filesystem::path& pdf, const std::string& prefix) {
    FilterHeadingWords found;
    const auto pages = PdfWords(pdf);
    const double groupLeft = (720 + kFilterId) / 20.0;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (std::size_t i = 0; i < pages[p].size(); ++i) {
            const PdfWord& w = pages[p][i];
            // The caption cell keeps a margin of a few points inside its left side.
            if (w.Text == prefix && w.X1 > groupLeft && w.X1 < groupLeft + 3)
                found.Groups.push_back({static_cast<int>(p), w});
            if (w.Text == "Combined") found.Charts.push_back({static_cast<int>(p), w});
        }
    return found;
}

TEST_F(DQ57xxFiltersTest, EachChannelsChartPrintsLevelWithItsGroupOnEveryModelAndThePagesAreTidy) {
    for (const DQ57xxSectionModel& m : kSectionModels) {
        SCOPED_TRACE(m.Model);
        DocumentRef doc = Model(m);
        auto* engine = dynamic_cast<IDQ57xx*>(doc.get());
        const int inputs = engine->Signals(1)->Count(), outputs = engine->Signals(2)->Count();
        const auto report = RunDeviceReport(doc, std::string("filters-") + m.Kind);
        const FilterHeadingWords in = FilterHeadings(pdf, "Input"), out = FilterHeadings(pdf, "Output");
        ASSERT_EQ(in.Groups.size(), static_cast<std::size_t>(inputs));
        ASSERT_EQ(out.Groups.size(), static_cast<std::size_t>(outputs));
        ASSERT_EQ(in.Charts.size(), static_cast<std::size_t>(inputs + outputs));
        if (std::string(m.Model) == "DQ5790") {
            EXPECT_EQ(inputs + outputs, 24);
        }
        // The input charts come first, then the output charts; each on its group's page, at one offset.
        std::vector<double> offsets;
        for (std::size_t k = 0; k < in.Charts.size(); ++k) {
            const auto& group = k < in.Groups.size() ? in.Groups[k] : out.Groups[k - in.Groups.size()];
            const auto& chart = in.Charts[k];
            EXPECT_EQ(chart.first, group.first) << k;
            offsets.push_back(chart.second.Y1 - group.second.Y1);
        }
        for (double d : offsets) {
            EXPECT_NEAR(d, offsets.front(), 0.3);
            EXPECT_LT(std::fabs(d), 10.0);
        }
        const bool automixer = FindPageText(*report, "Automixers / Gating").Page != -1;
        PictureSections(*report, std::string("filters-") + m.Kind,
                        {{"Input Filters", automixer ? "Automixers / Gating" : "DQ Bus"}, {"Output Filters", "Outputs"}});
        factory->DestroyDocument(doc);
    }
}

} // namespace
} // namespace mwtest
