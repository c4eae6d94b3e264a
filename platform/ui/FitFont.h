#pragma once
// Texts sized for the original platform's faces are often wider than a box in ours. A box that must show
// its text whole, however long the user made it, shows it in a narrow face and, if need be, smaller, but
// never smaller than the smallest type below.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

namespace platform {

// The smallest type a text the user must read is drawn in, in points: one step below the 8.25 points the
// windows were designed in, and the size at which our faces (and their narrow cuts) still draw every letter
// apart on a screen of 96 dots per inch, 9.3 pixels to the em. A text that does not fit at this size is cut
// short with an ellipsis and shows whole in a tool tip.
constexpr double kSmallestTypePoints = 7.0;
// The same in pixels, on the screen of 96 dots per inch the windows are laid out for (15 twips a pixel).
constexpr double kSmallestTypePixels = kSmallestTypePoints * 96.0 / 72.0;

// The face's size in pixels to the em, fractions kept, and a face of that size: one given in pixels below the
// smallest type is drawn at the smallest.
double TypePixels(const QFont& font);
void SetReadablePixelSize(QFont& font, double pixels);

// The sizes a fitted text tries, largest first: the design size, then a pixel smaller each time, the last
// the smallest type (only that one when the design is no larger).
std::vector<double> ReadableSizesFrom(double pixels);

// The faces a fitted text tries, in order: the design face, then the narrow face at the design size and a
// pixel smaller each time down to the smallest type.
std::vector<QFont> FittingFaces(const QFont& design);

// The face in which every text fits the room, in pixels: the first of the fitting faces in which they all
// fit (the smallest even when it fails).
QFont NarrowedToFit(const QFont& design, const QStringList& texts, int room);

// A text broken between words into lines of at most `width` pixels, no more than `maxLines` of them. When a
// word is wider than a line or the words need more lines, the text is not whole: the line that cannot hold
// the rest is cut short with an ellipsis, and nothing is ever broken inside a word.
struct WrappedText {
    QStringList Lines;
    bool Whole = true;
};
WrappedText WrapBetweenWords(const QFont& font, const QString& text, int width, int maxLines);

// A face with the widths of the texts measured in it, each text shaped once: a row of names fitted together
// tries its faces again whenever one name or box changes, mostly on the same words.
class MeasuredFace {
public:
    explicit MeasuredFace(const QFont& font);
    const QFont& Font() const { return mFont; }
    const QFontMetrics& Metrics() const { return mMetrics; }
    // What QFontMetrics::horizontalAdvance and elidedText give, kept.
    int Advance(const QString& text) const;
    QString Elided(const QString& text, int width) const;

private:
    QFont mFont;
    QFontMetrics mMetrics;
    mutable QHash<QString, int> mAdvances;
    mutable QHash<std::pair<QString, int>, QString> mElided;
};
WrappedText WrapBetweenWords(const MeasuredFace& face, const QString& text, int width, int maxLines);

// How many lines of the font a room of `height` pixels shows whole (at least one).
int LinesInHeight(const QFont& font, int height);
int LinesInHeight(const QFontMetrics& metrics, int height);

} // namespace platform
