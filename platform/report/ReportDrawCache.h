#pragma once
// The fonts, shaped text lines and pictures that pages are drawn with. A report draws the same few fonts,
// captions and pictures on page after page: each is made once (a font's engine looked up, a line shaped, a
// picture's file read and parsed) and kept, so a page costs only its drawing.
//
// Fonts belong to the thread that made them (their engines are cached per thread), so a thread that draws
// pages keeps a cache of its own; the program's own thread draws and measures with ReportMainDrawCache().

#include <memory>
#include <string>

class QFont;
class QFontMetricsF;
class QPainter;

namespace platform {

struct ReportDrawOp;
struct ReportFont;

class ReportDrawCache {
public:
    ReportDrawCache();
    ~ReportDrawCache();
    ReportDrawCache(const ReportDrawCache&) = delete;
    ReportDrawCache& operator=(const ReportDrawCache&) = delete;

    const QFont& Font(const ReportFont& font);
    const QFontMetricsF& Metrics(const ReportFont& font);

    // A text op in its box and margins, from the top, line by line as it is broken, each line aligned on
    // its own; a text that overflows its box is cut at the box. The painter's pen gives its colour.
    void DrawText(QPainter& painter, const ReportDrawOp& op);
    // A picture op: its SVG or image file fitted to its box. A file that cannot be read leaves the box empty
    // rather than failing the page.
    void DrawPicture(QPainter& painter, const ReportDrawOp& op);

private:
    struct Store;
    std::unique_ptr<Store> mStore;
};

// The cache of the program's own thread, kept until the application ends (fonts must go before it does).
ReportDrawCache& ReportMainDrawCache();

} // namespace platform
