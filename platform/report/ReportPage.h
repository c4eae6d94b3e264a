#pragma once
// Pages of a report as drawing operations in twips, so that a page shows at any zoom, prints and exports
// without running the report again.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace platform {

struct ReportFont {
    std::string Name = "Arial";
    double Size = 8;  // points
    bool Bold = false;
    bool Underline = false;
};

struct ReportDrawOp {
    enum class Kind { Text, Line, Fill, PageNumber, PageCount, Picture };
    Kind kind = Kind::Text;
    // Twips from the page's top left corner (a line runs from (x1, y1) to (x2, y2)).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;  // Windows-1252; for a picture, the path of its file
    ReportFont font;
    std::uint32_t color = 0;  // 0x00BBGGRR
    int alignment = 0;        // 0 left, 1 right, 2 centre
    double lineWidth = 15;    // twips
    // Text: the margins inside its box (x1 to x2 across, from y1 down), where a cell's text starts and
    // ends. The text carries its own line breaks and is not wrapped again.
    double padLeft = 0, padRight = 0, padTop = 0;
};

class ReportDrawCache;

class ReportPage {
public:
    std::vector<ReportDrawOp> Ops;

    // Draws the page on a painter whose units are twips (the caller scales for screen zooms), with the
    // fonts and pictures of the program's own thread, or of the cache of the thread that draws.
    void Render(QPainter& painter) const;
    void Render(QPainter& painter, ReportDrawCache& cache) const;
};

class ReportPages {
public:
    int Count() const { return static_cast<int>(mPages.size()); }
    // 0-based, as the engine's collection is; raises 9 out of range.
    const ReportPage& Item(int index) const;
    void Add(ReportPage page) { mPages.push_back(std::move(page)); }
    // Inserts before position index (Count() appends); raises 9 out of range.
    void Insert(int index, ReportPage page);
    // Makes inserted pages visible to viewers; the counter lets a viewer see that the collection changed.
    void Commit() { ++mCommits; }
    int Commits() const { return mCommits; }
    void Clear() { mPages.clear(); }
    // Moves every page out (for a report whose pages are merged into another and then dropped).
    std::vector<ReportPage> TakeAll() { return std::exchange(mPages, {}); }

private:
    std::vector<ReportPage> mPages;
    int mCommits = 0;
};

// The sans-serif faces of the layouts on the faces this system has.
std::string ReportFontFamily(const ReportFont& font, bool* bold);

} // namespace platform
