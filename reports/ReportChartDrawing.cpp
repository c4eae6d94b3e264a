#include "reports/ReportChartDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/chart/ResponseChart.h"
#include "platform/report/ActiveReport.h"

namespace reports {

namespace {

using platform::ReportControl;
using platform::ReportControlKind;

constexpr std::uint32_t kChartCurveColor = 0x00C00000;  // dark blue (0x00BBGGRR)
constexpr std::uint32_t kChartGridColor = 0x00C0C0C0;
constexpr int kChartHeaderHeight = 210;
constexpr int kChartYLabelWidth = 330;
constexpr int kChartXLabelHeight = 180;
constexpr int kChartXTitleHeight = 180;
// The frequencies stand this far below the plot: clear of the lowest level's label, which is centred on the
// plot's bottom edge beside them.
constexpr int kChartXLabelDrop = 90;
constexpr int kChartXTitleRise = 15;  // the axis title tucks under the frequencies' short figures
constexpr int kChartTickLength = 60;

std::string ChartTickText(double value) {
    if (value >= 1000) {
        const double k = value / 1000;
        return (std::fabs(k - std::round(k)) < 1e-9 ? std::to_string(static_cast<int>(std::round(k)))
                                                    : std::to_string(k).substr(0, 3)) +
               "k";
    }
    return std::to_string(static_cast<int>(std::round(value)));
}

} // namespace

void PlaceChartInBand(platform::ReportSection& band, const std::string& name, const platform::ResponseChart& chart,
                      int left, int top, int width, int height) {
    const std::string prefix = name + "_";
    std::vector<std::string> old;
    for (const auto& c : band.Controls())
        if (c->Name.rfind(prefix, 0) == 0) old.push_back(c->Name);
    for (const std::string& n : old) band.Remove(n);

    int serial = 0;
    auto label = [&](const std::string& text, int x, int y, int w, int h, int alignment, bool bold) {
        ReportControl& c = band.Add(ReportControlKind::Label, prefix + std::to_string(++serial));
        c.Left = x, c.Top = y, c.Width = w, c.Height = h;
        c.Caption = text;
        c.Alignment = alignment;
        c.Font.Size = 6.5;
        c.Font.Bold = bold;
        c.CanGrow = false;
    };
    auto line = [&](double x1, double y1, double x2, double y2, std::uint32_t color, int weight) {
        ReportControl& c = band.Add(ReportControlKind::Line, prefix + std::to_string(++serial));
        c.Left = static_cast<int>(std::lround(x1)), c.Top = static_cast<int>(std::lround(y1));
        c.Width = static_cast<int>(std::lround(x2)) - c.Left;
        c.Height = static_cast<int>(std::lround(y2)) - c.Top;
        c.ForeColor = color;
        c.LineWeight = weight;
    };

    const int plotLeft = left + kChartYLabelWidth + 60;
    const int plotRight = left + width - 150;
    const int plotTop = top + kChartHeaderHeight + 90;
    const int plotBottom = top + height - kChartXLabelDrop - kChartXLabelHeight - kChartXTitleHeight + kChartXTitleRise;
    const int xLabelTop = plotBottom + kChartXLabelDrop;
    const int xTitleTop = xLabelTop + kChartXLabelHeight - kChartXTitleRise;

    const double minX = std::max(1e-9, chart.AxisMin("X")), maxX = std::max(minX * 1.0001, chart.AxisMax("X"));
    const double minY = chart.AxisMin("Y"), maxY = std::max(minY + 1e-9, chart.AxisMax("Y"));
    const double lx0 = std::log10(minX), lx1 = std::log10(maxX);
    auto px = [&](double x) {
        const double t = (std::log10(std::clamp(x, minX, maxX)) - lx0) / (lx1 - lx0);
        return plotLeft + t * (plotRight - plotLeft);
    };
    auto py = [&](double y) {
        // Values outside the axis run along its edge, as the chart's plot area clips them.
        const double t = (std::clamp(y, minY, maxY) - minY) / (maxY - minY);
        return plotBottom - t * (plotBottom - plotTop);
    };

    label(chart.HeaderText(), left, top, width, kChartHeaderHeight, 2, true);
    label(chart.AxisTitle("Y"), left, top + 30, kChartYLabelWidth, 180, 1, true);
    label(chart.AxisTitle("X"), plotLeft, xTitleTop, plotRight - plotLeft, kChartXTitleHeight, 2, true);

    // The engine draws a band's controls in the order of their tops, so a grid line across the plot would
    // cover a flat curve lying on it: the level grid is ticks inside the frame. The frequency grid starts at
    // the plot's top and is drawn before the curve.
    const double yStep = 10;
    for (double y = std::ceil(minY / yStep) * yStep; y <= maxY + 1e-9; y += yStep) {
        line(plotLeft, py(y), plotLeft + kChartTickLength, py(y), 0, 8);
        line(plotRight - kChartTickLength, py(y), plotRight, py(y), 0, 8);
        label(std::to_string(static_cast<int>(std::lround(y))), left, static_cast<int>(py(y)) - 90, kChartYLabelWidth,
              180, 1, false);
    }
    std::vector<double> ticks{minX};
    for (double d = std::pow(10.0, std::ceil(lx0 + 1e-9)); d < maxX * 0.9999; d *= 10)
        if (d > minX * 1.0001) ticks.push_back(d);
    ticks.push_back(maxX);
    for (double x : ticks) {
        line(px(x), plotTop, px(x), plotBottom, kChartGridColor, 8);
        label(ChartTickText(x), static_cast<int>(px(x)) - 240, xLabelTop, 480, kChartXLabelHeight, 2, false);
    }
    line(plotLeft, plotTop, plotRight, plotTop, 0, 10);
    line(plotLeft, plotBottom, plotRight, plotBottom, 0, 10);
    line(plotLeft, plotTop, plotLeft, plotBottom, 0, 10);
    line(plotRight, plotTop, plotRight, plotBottom, 0, 10);

    const int n = chart.NumPoints(1);
    for (int i = 1; i < n; ++i)
        line(px(chart.X(1, i)), py(chart.Y(1, i)), px(chart.X(1, i + 1)), py(chart.Y(1, i + 1)), kChartCurveColor,
             15);
}

} // namespace reports
