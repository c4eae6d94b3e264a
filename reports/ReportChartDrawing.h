#pragma once
// A response chart placed in a report band. The engine lays out labels and lines only, so the chart's header,
// axes, grid and curve are handed to the band as those controls: the page keeps them as vectors and the PDF
// as text and strokes. The curve is the chart's series 1 as it stands; call again after new points.

#include <string>

namespace platform {
class ReportSection;
class ResponseChart;
} // namespace platform

namespace reports {

// Replaces the controls an earlier call added under this name with the chart's present picture, in the
// rectangle (twips of the band).
void PlaceChartInBand(platform::ReportSection& band, const std::string& name, const platform::ResponseChart& chart,
                      int left, int top, int width, int height);

} // namespace reports
