#pragma once
// How a label's or a text box's text fits its box. A cell (a box with a border or a filled background)
// keeps a margin inside its sides, so its text never sits on a border line. A text too wide or too tall
// for its box first wraps between words, then steps down in type until it fits the box; a word is never
// broken while some size down to four points holds it on a line. Only a text that fits the box at no size
// (a long text in a box that grows) keeps a larger size and takes the lines it needs.

#include <string>

#include "platform/report/ReportPage.h"

namespace platform {

struct ReportTextFit {
    std::string Text;     // the text with a line break wherever it wraps
    double Size = 0;      // the points it prints in
    double Height = 0;    // the height of its lines, without the margins
    double PadLeft = 0, PadRight = 0, PadY = 0;  // the margins inside the box (PadY above and below)
    // A text set smaller than its font stands this much lower when it keeps to its box's top, so it stays
    // level with its neighbours at their own size.
    double Drop = 0;
};

// The fit of a text in a box of the width and height (twips), for the box's font and alignment (0 left,
// 1 right, 2 centre). Fits are kept: a report prints the same few texts in the same few boxes again and again.
const ReportTextFit& FitReportText(const ReportFont& font, int width, int height, bool cell, int alignment,
                                   const std::string& text);

} // namespace platform
