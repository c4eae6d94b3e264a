#include "WindowLayoutCheck.h"

#include "WindowFrameCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QMetaProperty>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTreeView>
#include <QTextEdit>
#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/DrawnText.h"
#include "platform/ui/FitFont.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/UserControl.h"

namespace mwtest {
namespace {

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }
std::string Size(const QSize& s) { return Size(s.width(), s.height()); }

std::string Quoted(const QString& text) {
    QString shown = text;
    shown.replace('\n', "\\n").replace('\r', "\\r");
    if (shown.size() > 40) shown = shown.left(37) + "...";
    return "\"" + shown.toStdString() + "\"";
}

// How a control is named in a problem: its class, its name and index, and where it is.
std::string ControlName(const QWidget* w) {
    std::string n = w->metaObject()->className();
    if (const auto* c = dynamic_cast<const platform::Control*>(w)) {
        const std::string name = c->Name();
        if (!name.empty() && name != n) n += " " + name;
        if (c->Index() >= 0) n += "(" + std::to_string(c->Index()) + ")";
    } else if (!w->objectName().isEmpty()) {
        n += " " + w->objectName().toStdString();
    }
    return n + "@" + std::to_string(w->x()) + "," + std::to_string(w->y());
}

// The path of a control below the window, through the containers that carry a name.
std::string ControlPath(const QWidget* w, const QWidget* window) {
    std::string path = ControlName(w);
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (dynamic_cast<const platform::Control*>(p) || qobject_cast<const platform::Form*>(p))
            path = ControlName(p) + " > " + path;
    return path;
}

// A caption as it shows: "&&" is one ampersand, a single "&" marks the access key and is not drawn.
QString WithoutAccessKeys(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}


// --- the texts of a drawing ---------------------------------------------------------------------------------

// A text of a drawing (an SVG file) with its type size in the drawing's own units, its transforms applied.
struct DrawingText {
    QString Text;
    double Units;
};
struct Drawing {
    QSizeF Units;  // the drawing's own extent (its view box), which the picture's pixels show
    std::vector<DrawingText> Texts;
};

// How much a transform list enlarges what it holds (rotations and shifts keep sizes).
double TransformScale(const QString& transform) {
    double scale = 1;
    static const QRegularExpression function(QStringLiteral("(\\w+)\\s*\\(([^)]*)\\)"));
    for (auto it = function.globalMatch(transform); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QList<double> args;
        for (const QString& a : m.captured(2).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
            args.push_back(a.toDouble());
        if (m.captured(1) == QLatin1String("scale") && !args.isEmpty())
            scale *= std::sqrt(std::abs(args[0] * (args.size() > 1 ? args[1] : args[0])));
        else if (m.captured(1) == QLatin1String("matrix") && args.size() == 6)
            scale *= std::sqrt(std::abs(args[0] * args[3] - args[1] * args[2]));
    }
    return scale;
}

// A font size as the drawing gives it ("7", "7px", "6pt", "1.2em"), in its units; `inherited` for none.
double FontSizeUnits(const QString& value, double inherited) {
    const QString v = value.trimmed();
    if (v.isEmpty()) return inherited;
    static const QRegularExpression number(QStringLiteral("^([0-9.]+)\\s*(px|pt|em|%)?$"));
    const QRegularExpressionMatch m = number.match(v);
    if (!m.hasMatch()) return inherited;
    const double n = m.captured(1).toDouble();
    if (m.captured(2) == QLatin1String("pt")) return n * 96.0 / 72.0;
    if (m.captured(2) == QLatin1String("em")) return n * inherited;
    if (m.captured(2) == QLatin1String("%")) return n / 100.0 * inherited;
    return n;
}

Drawing ReadDrawing(const std::filesystem::path& file) {
    Drawing drawing;
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return drawing;
    QXmlStreamReader xml(&in);
    // Each open element's font size and the enlargement of the transforms from the root to it.
    struct Level {
        double FontSize, Scale;
    };
    std::vector<Level> levels{{16, 1}};
    int inText = 0;
    DrawingText current;
    static const QRegularExpression styleSize(QStringLiteral("font-size\\s*:\\s*([^;]+)"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            Level level = levels.back();
            level.Scale *= TransformScale(a.value(QLatin1String("transform")).toString());
            level.FontSize = FontSizeUnits(a.value(QLatin1String("font-size")).toString(), level.FontSize);
            if (const auto m = styleSize.match(a.value(QLatin1String("style")).toString()); m.hasMatch())
                level.FontSize = FontSizeUnits(m.captured(1), level.FontSize);
            levels.push_back(level);
            if (xml.name() == QLatin1String("svg") && drawing.Units.isEmpty()) {
                const QStringList box =
                    a.value(QLatin1String("viewBox")).toString().split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
                drawing.Units = box.size() == 4 ? QSizeF(box[2].toDouble(), box[3].toDouble())
                                                : QSizeF(a.value(QLatin1String("width")).toDouble(),
                                                         a.value(QLatin1String("height")).toDouble());
            }
            if (xml.name() == QLatin1String("text") && inText++ == 0) current = {QString(), 1e9};
        } else if (xml.isCharacters() && inText > 0) {
            current.Text += xml.text();
            if (!xml.text().trimmed().isEmpty())
                current.Units = std::min(current.Units, levels.back().FontSize * levels.back().Scale);
        } else if (xml.isEndElement()) {
            levels.pop_back();
            if (xml.name() == QLatin1String("text") && --inText == 0 && !current.Text.trimmed().isEmpty())
                drawing.Texts.push_back({current.Text.simplified(), current.Units});
        }
    }
    return drawing;
}

const Drawing& DrawingOf(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, Drawing> read;
    auto it = read.find(file);
    if (it == read.end()) it = read.emplace(file, ReadDrawing(file)).first;
    return it->second;
}

// The drawing a control shows and the size, in the window's pixels, it is drawn at.
struct ShownDrawing {
    std::filesystem::path File;
    QSizeF Drawn;
};
std::optional<ShownDrawing> DrawingShown(const QWidget* w) {
    std::shared_ptr<platform::StdPicture> picture;
    QSizeF drawn;
    if (const auto* box = dynamic_cast<const platform::PictureBox*>(w)) {
        picture = box->Picture();
        // A picture box draws its picture at the picture's own size.
        if (picture && !picture->IsEmpty()) drawn = picture->Pixmap().deviceIndependentSize();
    } else if (const auto* button = dynamic_cast<const platform::CommandButton*>(w); button && !button->icon().isNull()) {
        picture = button->Picture();
        // An icon is drawn at the size the button asks for, never larger than its picture.
        drawn = button->icon().actualSize(button->iconSize());
    }
    if (!picture || picture->IsEmpty() || picture->Source().extension() != ".svg" || drawn.isEmpty()) return {};
    return ShownDrawing{picture->Source(), drawn};
}

class Checker {
public:
    Checker(QWidget& window, std::string name, const LayoutAllowances& allowances)
        : mWindow(window), mName(std::move(name)), mAllowances(allowances) {}

    std::vector<std::string> Run() {
        CheckTitle();
        Walk(&mWindow, mWindow.rect());
        CheckTextsApart();
        return std::move(mProblems);
    }

private:
    void Report(const QWidget* w, const std::string& problem) {
        mProblems.push_back(mName + ": " + (w == &mWindow ? std::string("window") : ControlPath(w, &mWindow)) +
                            ": " + problem);
    }

    static bool Listed(const std::vector<const QWidget*>& list, const QWidget* w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    }

    bool Shown(const QWidget* w) const {
        return w->isVisibleTo(&mWindow) && w->width() > 0 && w->height() > 0;
    }

    // How far below its last line's baseline the text's ink reaches: a line's last pixels of descent are
    // blank unless a glyph of the text reaches down into them.
    static int InkDescent(const QFontMetrics& metrics, const QString& lastLine) {
        return std::clamp(metrics.tightBoundingRect(lastLine).bottom() + 1, 1, metrics.descent());
    }

    // A text drawn into an area with the flags of its paint: the problem, if any. `visible` is the part of
    // the control that its containers leave to be seen, in the area's coordinates.
    static std::string TextProblem(const QFont& font, const QString& text, const QRect& area, int flags,
                                   const QRect& visible) {
        if (text.trimmed().isEmpty()) return {};
        const QFontMetrics metrics(font);
        QSize size;
        double inkAbove = 0;
        double inkBelow = 0;
        if (flags & Qt::TextWordWrap) {
            for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
                const int w = metrics.horizontalAdvance(word);
                if (w > area.width())
                    return "text " + Quoted(text) + " broken inside the word " + Quoted(word) + ": needs " +
                           std::to_string(w) + " px wide, has " + std::to_string(area.width());
            }
            const QRect lines = metrics.boundingRect(QRect(0, 0, std::max(1, area.width()), 100000),
                                                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            size = QSize(lines.width(), lines.height());
            inkBelow = metrics.descent() - InkDescent(metrics, text.section('\n', -1));
            if (size.height() - inkBelow > area.height())
                return "text " + Quoted(text) + " cut: needs " + Size(size.width(), size.height() - static_cast<int>(inkBelow)) +
                       " px, has " + Size(area.size());
        } else {
            const QStringList lines = text.split('\n');
            int width = 0;
            for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
            size = QSize(width, (static_cast<int>(lines.size()) - 1) * metrics.lineSpacing() + metrics.height());
            inkAbove = metrics.ascent() + metrics.tightBoundingRect(lines.front()).top();
            inkBelow = metrics.descent() - InkDescent(metrics, lines.back());
        }
        // Where the lines stand in the area, and how far their ink reaches above and below.
        double top = area.top();
        if (flags & Qt::AlignBottom) top += area.height() - size.height();
        else if (flags & Qt::AlignVCenter) top += (area.height() - size.height()) / 2.0;
        double left = area.left();
        if (flags & Qt::AlignRight) left += area.width() - size.width();
        else if (flags & Qt::AlignHCenter) left += (area.width() - size.width()) / 2.0;
        const double inkTop = top + inkAbove;
        const double inkBottom = top + size.height() - inkBelow;
        const auto within = [&](const QRect& r) {
            return inkTop >= r.top() - 0.5 && inkBottom <= r.bottom() + 1.5 &&
                   left >= r.left() - 0.5 && left + size.width() <= r.right() + 1.5;
        };
        if (size.width() > area.width() || !within(area))
            return "text " + Quoted(text) + " cut: needs " + Size(size) + " px, has " + Size(area.size());
        if (!within(visible))
            return "text " + Quoted(text) + " cut by its container: its ink spans " +
                   std::to_string(static_cast<int>(left)) + ".." + std::to_string(static_cast<int>(left) + size.width()) +
                   " x " + std::to_string(static_cast<int>(inkTop)) + ".." + std::to_string(static_cast<int>(inkBottom)) +
                   " px, " + Size(visible.size()) + " px from " + std::to_string(visible.left()) + "," +
                   std::to_string(visible.top()) + " show";
        return {};
    }

    void CheckText(const QWidget* w, const QFont& font, const QString& text, const QRect& area, int flags,
                   const std::string& what = {}) {
        const std::string problem = TextProblem(font, text, area, flags, mVisible);
        if (!problem.empty()) Report(w, what.empty() ? problem : what + ": " + problem);
    }

    // A text drawn turned about the control's middle is measured in its own direction, the visible part of
    // the control turned with it.
    void CheckDrawnText(const QWidget* w, const platform::DrawnText& t) {
        QRect visible = mVisible;
        const int W = w->width(), H = w->height();
        const QRect v = mVisible;
        switch (((t.Turns % 4) + 4) % 4) {
        case 1: visible = QRect(H - 1 - v.bottom(), v.left(), v.height(), v.width()); break;
        case 2: visible = QRect(W - 1 - v.right(), H - 1 - v.bottom(), v.width(), v.height()); break;
        case 3: visible = QRect(v.top(), W - 1 - v.right(), v.height(), v.width()); break;
        default: break;
        }
        const std::string problem = TextProblem(t.Font, t.Text, t.Area, t.Flags, visible);
        if (!problem.empty()) Report(w, t.What.empty() ? problem : t.What + ": " + problem);
    }

    // The title bar holds the title between the window manager's icon and its buttons; under a window
    // manager the frame's own measure replaces this estimate (WindowFrameCheck.h).
    void CheckTitle() {
        if (!mWindow.isWindow() || UnderWindowManager()) return;
        const QString title = mWindow.windowTitle();
        if (title.trimmed().isEmpty()) return;
        const int needed = TitleWidthNeeded(title);
        const int room = EstimatedTitleRoom(mWindow);
        if (needed > room)
            Report(&mWindow, "title " + Quoted(title) + " cut: needs " + std::to_string(needed) +
                                 " px wide, the title bar has " + std::to_string(room));
    }

    // `clip`: the part of the window in which the container's children can be seen, in window pixels.
    void Walk(QWidget* container, const QRect& clip) {
        std::vector<QWidget*> controls;
        for (QObject* o : container->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !Shown(w) || Listed(mAllowances.Skip, w)) continue;
            // A control that its container's edges clip away whole is hidden that way (the graphs of a
            // filter band beyond its narrow frame); the parts of a custom control are all meant to show.
            if (!qobject_cast<platform::UserControl*>(container) && !Listed(mAllowances.Scrolled, container) &&
                !container->rect().intersects(w->geometry()))
                continue;
            const QRect place(w->mapTo(&mWindow, QPoint(0, 0)), w->size());
            const QRect seen = place.intersected(clip);
            // Clipped away whole by a container further out, which its own check names.
            if (seen.isEmpty()) continue;
            mVisible = seen.translated(-place.topLeft());
            CheckOwnTexts(w);
            if (Placed(w)) controls.push_back(w);
            // What a scrolled container holds is seen as it is scrolled to.
            Walk(w, Listed(mAllowances.Scrolled, w) ? kEverywhere : seen);
        }
        CheckPlaces(container, controls);
    }

    // The controls whose place is checked; an empty label without a background shows nothing.
    static bool Placed(const QWidget* w) {
        if (auto* label = qobject_cast<const QLabel*>(w); label && label->text().isEmpty() && label->pixmap().isNull() &&
                                                          !label->autoFillBackground() && label->frameShape() == QFrame::NoFrame)
            return false;
        return dynamic_cast<const platform::Control*>(w) || qobject_cast<const platform::Form*>(w);
    }

    // What a control covers of its container: a label without a background or frame only its text.
    static QRect Covered(const QWidget* w) {
        auto* label = qobject_cast<const QLabel*>(w);
        if (!label || label->autoFillBackground() || label->frameShape() != QFrame::NoFrame || !label->pixmap().isNull())
            return w->geometry();
        const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return QFontMetrics(label->font())
            .boundingRect(label->contentsRect(), flags, label->text())
            .translated(label->pos())
            .intersected(label->geometry());
    }

    void CheckPlaces(QWidget* container, const std::vector<QWidget*>& controls) {
        if (controls.empty()) return;
        const QRect inside = container->rect();
        QRect title;
        if (auto* box = qobject_cast<QGroupBox*>(container); box && !box->title().isEmpty()) {
            title = GroupTitleRect(box);
            title.setWidth(QFontMetrics(box->font()).horizontalAdvance(WithoutAccessKeys(box->title())));
        }
        const bool scrolled = Listed(mAllowances.Scrolled, container);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QWidget* a = controls[i];
            const QRect place = a->geometry();
            // As between siblings, one pixel over the edge is the container's own border line.
            if (!scrolled && !Listed(mAllowances.Beyond, a) && !inside.adjusted(-1, -1, 1, 1).contains(place))
                Report(a, "outside its container: reaches " + std::to_string(place.left()) + ".." +
                              std::to_string(place.right() + 1) + " x " + std::to_string(place.top()) + ".." +
                              std::to_string(place.bottom() + 1) + " px, the container has " + Size(inside.size()));
            if (const QRect under = Covered(a).intersected(title); under.width() > 1 && under.height() > 1)
                Report(a, "under the frame's title " + Quoted(qobject_cast<QGroupBox*>(container)->title()));
            if (Listed(mAllowances.Over, a)) continue;
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                QWidget* b = controls[j];
                if (Listed(mAllowances.Over, b)) continue;
                if (OnTabStrip(a, b) || OnTabStrip(b, a)) continue;
                const QRect both = place.intersected(b->geometry());
                const int allowed = 1 + (mAllowances.Overlap ? mAllowances.Overlap(a, b) : 0);
                if (both.width() > allowed && both.height() > allowed)
                    Report(a, "overlaps " + ControlName(b) + " by " + Size(both.size()) + " px");
            }
        }
    }

    // A tab strip holds no controls of its own: its pages lie on it, inside its client area.
    static bool OnTabStrip(const QWidget* strip, const QWidget* w) {
        return qobject_cast<const platform::TabStrip*>(strip) && strip->geometry().contains(w->geometry());
    }

    void CheckOwnTexts(QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->pixmap().isNull() && label->textFormat() != Qt::RichText) {
                const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                                  -label->margin(), -label->margin());
                int flags = static_cast<int>(label->alignment());
                if (label->wordWrap()) flags |= Qt::TextWordWrap;
                // A label breaks its lines at a carriage return too (a prompt's "\r" between its lines).
                QString text = label->text();
                text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
                CheckText(w, label->font(), text, area, flags);
                NoteLine(w, label->font(), text, area, flags);
            }
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            CheckPushButton(button);
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            CheckIndicatorButton(box, QStyle::SE_CheckBoxContents);
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            CheckIndicatorButton(radio, QStyle::SE_RadioButtonContents);
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            CheckGroupTitle(frame);
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            CheckTabs(bar);
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            CheckHeader(header);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            CheckLineEdit(edit);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            CheckCombo(combo);
        } else if (auto* scrollBar = qobject_cast<QScrollBar*>(w)) {
            CheckScrollBar(scrollBar);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w); plain && !ShowsShortened(w)) {
            CheckTextBox(plain, plain->document(), plain->lineWrapMode() != QPlainTextEdit::NoWrap);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            CheckTextBox(rich, rich->document(), rich->lineWrapMode() != QTextEdit::NoWrap);
        }
        if (auto* grid = qobject_cast<platform::FlexGrid*>(w)) CheckGridReach(grid);
        if (const auto* painter = dynamic_cast<const platform::DrawsTexts*>(w))
            for (const platform::DrawnText& t : painter->DrawnTexts()) CheckDrawnText(w, t);
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) CheckItemRows(view);
        if (auto* combo = qobject_cast<QComboBox*>(w)) CheckComboEntries(combo);
        CheckTypeSizes(w);
    }

    // --- the smallest type, the rows of lists, the entries of drop-down lists ---------------------------

    // A box that shows its text cut short, as its own lines (checked as drawn texts), in place of the text.
    static bool ShowsShortened(const QWidget* w) {
        const auto* painter = dynamic_cast<const platform::DrawsTexts*>(w);
        if (!painter) return false;
        const std::vector<platform::DrawnText> texts = painter->DrawnTexts();
        return std::any_of(texts.begin(), texts.end(), [](const platform::DrawnText& t) { return !t.Whole.isEmpty(); });
    }

    // The size of a font in points, as the program's measures take the screen: 96 pixels to the inch.
    static double TypePoints(const QFont& font) { return platform::TypePixels(font) * 72.0 / 96.0; }

    void CheckTypeSize(const QWidget* w, const QFont& font, const QString& text, const std::string& what = {}) {
        if (text.trimmed().isEmpty()) return;
        const double points = TypePoints(font);
        if (points + 0.01 >= platform::kSmallestTypePoints) return;
        char size[16];
        std::snprintf(size, sizeof size, "%.2g", points);
        Report(w, (what.empty() ? std::string() : what + ": ") + "text " + Quoted(text) + " in " + size +
                      " pt type, smaller than the " + std::to_string(static_cast<int>(platform::kSmallestTypePoints)) +
                      " pt a text must have");
    }

    // The texts inside a drawing the control shows, at the size the drawing is drawn: a font size in the
    // drawing's units times the pixels one unit takes on the screen.
    void CheckDrawingTexts(const QWidget* w) {
        const std::optional<ShownDrawing> shown = DrawingShown(w);
        if (!shown) return;
        const Drawing& drawing = DrawingOf(shown->File);
        if (drawing.Units.isEmpty()) return;
        const double scale = std::min(shown->Drawn.width() / drawing.Units.width(),
                                      shown->Drawn.height() / drawing.Units.height());
        for (const DrawingText& t : drawing.Texts) {
            const double pixels = t.Units * scale;
            const double points = pixels * 72.0 / 96.0;
            if (points + 0.01 >= platform::kSmallestTypePoints) continue;
            char size[48];
            std::snprintf(size, sizeof size, "%.2g pt type (%.1f px)", points, pixels);
            Report(w, "picture " + shown->File.filename().string() + ": text " + Quoted(t.Text) + " in " + size +
                          ", smaller than the " + std::to_string(static_cast<int>(platform::kSmallestTypePoints)) +
                          " pt a text must have");
        }
    }

    // Every text a user reads in the control, in the font it is drawn in.
    void CheckTypeSizes(QWidget* w) {
        CheckDrawingTexts(w);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->pixmap().isNull()) CheckTypeSize(w, label->font(), label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            CheckTypeSize(w, button->font(), button->text());
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            CheckTypeSize(w, frame->font(), frame->title());
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i)) CheckTypeSize(w, bar->font(), bar->tabText(i), "tab");
        } else if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i))
                    CheckTypeSize(w, header->font(),
                                  header->model()->headerData(i, header->orientation(), Qt::DisplayRole).toString(),
                                  "column header");
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->echoMode() == QLineEdit::Normal) CheckTypeSize(w, edit->font(), edit->text());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            CheckTypeSize(w, combo->font(), combo->currentText());
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            CheckTypeSize(w, plain->font(), plain->toPlainText());
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            CheckTypeSize(w, rich->font(), rich->toPlainText());
        }
        if (const auto* painter = dynamic_cast<const platform::DrawsTexts*>(w))
            for (const platform::DrawnText& t : painter->DrawnTexts()) CheckTypeSize(w, t.Font, t.Text, t.What);
    }

    // Each row a list or a tree shows, every cell's text against the room its cell leaves it: a text the
    // view cuts short with "..." must give the whole text in its tool tip.
    void CheckItemRows(QAbstractItemView* view) {
        QAbstractItemModel* model = view->model();
        if (!model) return;
        auto* tree = qobject_cast<QTreeView*>(view);
        const std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    if (tree && tree->isColumnHidden(c)) continue;
                    CheckItemCell(view, model->index(r, c, parent));
                }
                const QModelIndex first = model->index(r, 0, parent);
                if (tree && tree->isExpanded(first)) rows(first);
            }
        };
        rows(view->rootIndex());
    }

    void CheckItemCell(QAbstractItemView* view, const QModelIndex& index) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = view->visualRect(index);
        if (text.trimmed().isEmpty() || cell.isEmpty() || !cell.intersects(view->viewport()->rect())) return;
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = cell;
        option.text = text;
        option.index = index;
        option.widget = view;
        option.features = QStyleOptionViewItem::HasDisplay;
        option.font = view->font();
        if (const QVariant font = index.data(Qt::FontRole); font.canConvert<QFont>()) option.font = font.value<QFont>();
        if (!index.data(Qt::DecorationRole).isNull()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.decorationSize = view->iconSize().isValid()
                                        ? view->iconSize()
                                        : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                                                view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
        }
        if (index.data(Qt::CheckStateRole).isValid()) option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect room = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        // The style keeps a focus frame's margin and a pixel on either side of the text.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int needed = QFontMetrics(option.font).horizontalAdvance(text) + 2 * margin;
        const std::string where = "row " + std::to_string(index.row()) + ", column " + std::to_string(index.column());
        CheckTypeSize(view, option.font, text, where);
        if (needed <= room.width()) return;
        const auto* list = qobject_cast<const platform::ListView*>(view);
        const bool tipped = index.data(Qt::ToolTipRole).toString() == text || (list && list->TipsCutTexts());
        if (tipped && view->textElideMode() != Qt::ElideNone) return;
        Report(view, where + ": text " + Quoted(text) + " cut: needs " + std::to_string(needed) + " px wide, has " +
                         std::to_string(room.width()) + ", and no tool tip gives it whole");
    }

    // A list of names that cuts its chosen entry short, with the entry whole in its tool tip.
    static bool Shortens(const QComboBox* combo) {
        const auto* box = qobject_cast<const platform::ComboBox*>(combo);
        return box && box->ShortensEntries() && !box->isEditable();
    }

    // A drop-down list shows whichever entry the user picks: each must fit its box.
    void CheckComboEntries(QComboBox* combo) {
        if (Shortens(combo)) return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect area =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QFontMetrics metrics(combo->font());
        for (int i = 0; i < combo->count(); ++i) {
            const QString entry = combo->itemText(i);
            if (i == combo->currentIndex() || metrics.horizontalAdvance(entry) <= area.width()) continue;
            Report(combo, "entry " + Quoted(entry) + " cut when chosen: needs " +
                              std::to_string(metrics.horizontalAdvance(entry)) + " px wide, has " +
                              std::to_string(area.width()));
        }
    }

    // A box of several lines shows its text whole, or can be scrolled to the rest; a wrapped line breaks
    // between words only.
    void CheckTextBox(QAbstractScrollArea* box, QTextDocument* document, bool wraps) {
        const QString text = document->toPlainText();
        if (text.trimmed().isEmpty()) return;
        const double margin = document->documentMargin();
        const QFontMetrics metrics(box->font());
        const int room = box->viewport()->width() - static_cast<int>(std::ceil(2 * margin));
        // Where the box's own layout ends its lines.
        for (QTextBlock block = document->begin(); wraps && block.isValid(); block = block.next()) {
            document->documentLayout()->blockBoundingRect(block);
            const QTextLayout* layout = block.layout();
            const QString line = block.text();
            for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
                const int end = layout->lineAt(i).textStart() + layout->lineAt(i).textLength();
                if (end <= 0 || end >= line.size() || line[end - 1].isSpace() || line[end].isSpace()) continue;
                int from = end, to = end;
                while (from > 0 && !line[from - 1].isSpace()) --from;
                while (to < line.size() && !line[to].isSpace()) ++to;
                const QString word = line.mid(from, to - from);
                Report(box, "text " + Quoted(text) + " broken inside the word " + Quoted(word) + ": needs " +
                                std::to_string(metrics.horizontalAdvance(word)) + " px wide, has " +
                                std::to_string(room));
                return;
            }
        }
        // How far down the last line's ink reaches and how wide the widest line is, as the box lays them out.
        const bool plain = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout()) != nullptr;
        double top = margin, inkBottom = 0, widest = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QRectF place = document->documentLayout()->blockBoundingRect(block);
            if (!plain) top = place.top();
            const QTextLayout* layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                widest = std::max(widest, line.naturalTextWidth());
                // An empty line (the one after a closing line break) shows nothing to cut.
                const QString shown = block.text().mid(line.textStart(), line.textLength());
                if (!shown.trimmed().isEmpty()) inkBottom = top + line.y() + line.ascent() + InkDescent(metrics, shown);
            }
            if (plain) top += place.height();
        }
        const bool scrollsDown = box->verticalScrollBar()->isVisible();
        const bool scrollsAcross = box->horizontalScrollBar()->isVisible();
        const int needed = static_cast<int>(std::ceil(inkBottom - 0.5));
        // A wrapped line is never wider than the box but for a word, found above.
        if ((!scrollsDown && needed > box->viewport()->height()) ||
            (!wraps && !scrollsAcross && widest > room + 0.5))
            Report(box, "text " + Quoted(text) + " cut: needs " + Size(static_cast<int>(std::ceil(widest)), needed) +
                            " px, has " + Size(std::max(0, room), box->viewport()->height()));
    }

    // A bar that its window asks for always (a log box's) shows by design.
    void CheckScrollBar(QScrollBar* bar) {
        if (bar->maximum() != bar->minimum()) return;
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        for (QWidget* p = bar->parentWidget(); p; p = p->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(p);
            if (!area) continue;
            if (area->horizontalScrollBar() != bar && area->verticalScrollBar() != bar) continue;
            const Qt::ScrollBarPolicy policy =
                horizontal ? area->horizontalScrollBarPolicy() : area->verticalScrollBarPolicy();
            if (policy == Qt::ScrollBarAlwaysOn) return;
            break;
        }
        Report(bar, std::string("a ") + (horizontal ? "horizontal" : "vertical") +
                        " scroll bar shows with nothing to scroll");
    }

    void CheckPushButton(QPushButton* button) {
        const QString text = button->text();
        if (text.isEmpty()) return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        if (button->isDefault() || button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        QRect area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (!button->icon().isNull()) area.setLeft(area.left() + button->iconSize().width() + 4);
        CheckText(button, button->font(), WithoutAccessKeys(text), area, Qt::AlignCenter);
    }

    void CheckIndicatorButton(QAbstractButton* button, QStyle::SubElement contents) {
        const QString text = button->text();
        if (text.isEmpty()) return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const QRect area = button->style()->subElementRect(contents, &option, button);
        CheckText(button, button->font(), WithoutAccessKeys(text), area, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The style draws the title from its label rectangle's left edge on, as wide as the text.
    void CheckGroupTitle(QGroupBox* box) {
        if (box->title().isEmpty()) return;
        const QRect label = GroupTitleRect(box);
        const QFontMetrics metrics(box->font());
        const QString text = WithoutAccessKeys(box->title());
        const QSize needed(metrics.horizontalAdvance(text), metrics.height());
        const QSize room(box->width() - label.left(), label.bottom() + 1);
        if (needed.width() > room.width() || needed.height() > room.height())
            Report(box, "title " + Quoted(text) + " cut: needs " + Size(needed) + " px, has " + Size(room));
    }

    static QRect GroupTitleRect(QGroupBox* box) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }

    void CheckTabs(QTabBar* bar) {
        const QFontMetrics metrics(bar->font());
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            const QRect tab = bar->tabRect(i);
            const QString text = WithoutAccessKeys(bar->tabText(i));
            int needed = metrics.horizontalAdvance(text) + space;
            if (!bar->tabIcon(i).isNull()) needed += bar->iconSize().width() + 4;
            if (tab.width() < needed)
                Report(bar, "tab " + Quoted(text) + " cut: needs " + std::to_string(needed) + " px wide, has " +
                                std::to_string(tab.width()));
            else if (!bar->usesScrollButtons() && !bar->rect().contains(tab))
                Report(bar, "tab " + Quoted(text) + " beyond the strip's " + std::to_string(bar->width()) + " px");
        }
    }

    void CheckHeader(QHeaderView* header) {
        if (header->orientation() != Qt::Horizontal || !header->model()) return;
        const QFontMetrics metrics(header->font());
        QStyle* style = header->style();
        const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int mark = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
            const QString text = header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            int needed = metrics.horizontalAdvance(text) + 2 * margin;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i) needed += mark + margin;
            if (!header->model()->headerData(i, Qt::Horizontal, Qt::DecorationRole).isNull())
                needed += style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header) + margin;
            if (header->sectionSize(i) < needed)
                Report(header, "column header " + Quoted(text) + " cut: needs " + std::to_string(needed) +
                                   " px wide, has " + std::to_string(header->sectionSize(i)));
        }
    }

    // The frame and the box's own margins round its line.
    void CheckLineEdit(QLineEdit* edit) {
        if (qobject_cast<QComboBox*>(edit->parentWidget())) return;
        const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        const QMargins margins = edit->textMargins();
        const QRect area = edit->rect().adjusted(frame + margins.left(), frame + margins.top(),
                                                 -frame - margins.right(), -frame - margins.bottom());
        const QFontMetrics metrics(edit->font());
        if (metrics.height() > area.height())
            Report(edit, "line cut: needs " + std::to_string(metrics.height()) + " px high, has " +
                             std::to_string(area.height()));
        // What a box shows when it is not being edited must show whole: a value, a name.
        const QString text = edit->echoMode() == QLineEdit::Normal ? edit->text() : QString();
        const int needed = metrics.horizontalAdvance(text) + 4;
        // A box without a frame (a readout) has only two pixels of its own on each side of its text to keep
        // it from its neighbour's; a framed one has its frame, and a box that draws its text fitted is checked
        // as drawn.
        if (!edit->hasFocus() && !edit->hasFrame() && !dynamic_cast<const platform::DrawsTexts*>(edit))
            NoteLine(edit, edit->font(), text, area.adjusted(2, 0, -2, 0), static_cast<int>(edit->alignment()));
        if (!text.isEmpty() && !edit->hasFocus() && needed > area.width() && !ShowsShortened(edit))
            Report(edit, "text " + Quoted(text) + " cut: needs " + std::to_string(needed) + " px wide, has " +
                             std::to_string(area.width()));
    }

    void CheckCombo(QComboBox* combo) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = combo->currentText();
        const QRect area =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QFontMetrics metrics(combo->font());
        if (metrics.height() > area.height())
            Report(combo, "line cut: needs " + std::to_string(metrics.height()) + " px high, has " +
                              std::to_string(area.height()));
        const int needed = metrics.horizontalAdvance(combo->currentText());
        if (needed > area.width() && !Shortens(combo))
            Report(combo, "text " + Quoted(combo->currentText()) + " cut: needs " + std::to_string(needed) +
                              " px wide, has " + std::to_string(area.width()));
    }

    // A grid whose cells run past its view and that cannot scroll there hides them.
    void CheckGridReach(platform::FlexGrid* grid) {
        const QSize content = grid->ContentPixels();
        const QSize view = grid->viewport()->size();
        if (content.height() > view.height() && !grid->verticalScrollBar()->isVisible())
            Report(grid, "rows cut without a scroll bar: needs " + std::to_string(content.height()) +
                             " px high, shows " + std::to_string(view.height()));
        if (content.width() > view.width() && !grid->horizontalScrollBar()->isVisible())
            Report(grid, "columns cut without a scroll bar: needs " + std::to_string(content.width()) +
                             " px wide, shows " + std::to_string(view.width()));
        // Columns that fill the grid's inside only as if there were no vertical scroll bar scroll sideways by
        // its width, away from the captions of a header grid above them.
        const int bar = grid->verticalScrollBar()->isVisible() ? grid->verticalScrollBar()->width() : 0;
        if (grid->horizontalScrollBar()->isVisible() && content.width() > view.width() &&
            content.width() <= view.width() + bar)
            Report(grid, "columns wider than the view by the vertical scroll bar only: need " +
                             std::to_string(content.width()) + " px, the view beside the bar has " +
                             std::to_string(view.width()));
    }

    // --- texts of different controls that run together ------------------------------------------------

    // A line of text where it shows in the window: the span of its letters and its line's height.
    struct ShownLine {
        const QWidget* Control;
        QString Text;
        QRectF Span;
        double Blank;
    };

    // A single line of a text, placed as its control's alignment puts it in the area (in the control's own
    // pixels); a text that wraps or breaks into lines is left out.
    void NoteLine(const QWidget* w, const QFont& font, const QString& text, const QRect& area, int flags) {
        if (text.trimmed().isEmpty() || text.contains('\n') || mVisible.isEmpty()) return;
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text.trimmed());
        if ((flags & Qt::TextWordWrap) && width > area.width()) return;
        double left = area.left();
        if (flags & Qt::AlignRight) left = area.right() + 1 - width;
        else if (flags & Qt::AlignHCenter) left = area.left() + (area.width() - width) / 2.0;
        double top = area.top();
        if (flags & Qt::AlignBottom) top = area.bottom() + 1 - metrics.height();
        else if (flags & Qt::AlignVCenter) top = area.top() + (area.height() - metrics.height()) / 2.0;
        const QPointF origin = w->mapTo(&mWindow, QPoint(0, 0));
        mLines.push_back({w, text.trimmed(), QRectF(origin.x() + left, origin.y() + top, width, metrics.height()),
                          metrics.horizontalAdvance(' ')});
    }

    // Two texts on one line, of two controls, closer than a blank read as one ("20-100", "WM0WM1").
    void CheckTextsApart() {
        for (std::size_t i = 0; i < mLines.size(); ++i) {
            for (std::size_t j = i + 1; j < mLines.size(); ++j) {
                const ShownLine& a = mLines[i];
                const ShownLine& b = mLines[j];
                if (a.Control == b.Control || a.Control->isAncestorOf(b.Control) || b.Control->isAncestorOf(a.Control)) continue;
                const double common = std::min(a.Span.bottom(), b.Span.bottom()) - std::max(a.Span.top(), b.Span.top());
                if (common < std::min(a.Span.height(), b.Span.height()) / 2) continue;
                const ShownLine& first = a.Span.left() <= b.Span.left() ? a : b;
                const ShownLine& second = &first == &a ? b : a;
                const double gap = second.Span.left() - first.Span.right();
                const double blank = std::min(a.Blank, b.Blank);
                if (gap >= blank - 0.5) continue;
                char apart[16];
                std::snprintf(apart, sizeof apart, "%.1f", gap);
                Report(first.Control, "text " + Quoted(first.Text) + " runs into " + Quoted(second.Text) + " of " +
                                          ControlName(second.Control) + ": " + apart + " px apart, less than a blank");
            }
        }
    }

    std::vector<ShownLine> mLines;
    static constexpr QRect kEverywhere{-100000, -100000, 200000, 200000};
    QWidget& mWindow;
    std::string mName;
    QRect mVisible;
    const LayoutAllowances& mAllowances;
    std::vector<std::string> mProblems;
};

std::vector<std::string> BoxesOnGridLines(const std::string& name, const platform::FlexGrid& grid,
                                          const std::vector<BoxOnRow>& boxes, bool rows) {
    std::vector<std::string> problems;
    for (const BoxOnRow& b : boxes) {
        if (!b.Box->isVisibleTo(b.Box->window())) continue;
        const QRect cell = rows ? grid.CellPixels(b.Row, 0) : grid.CellPixels(0, b.Row);
        // The grid may be a constituent of a control placed beside the boxes: compare in the boxes' container.
        const QPoint origin = grid.mapTo(b.Box->parentWidget(), QPoint(0, 0));
        const QRect line = cell.translated(origin);
        const QRect box = b.Box->geometry();
        const int start = rows ? box.top() : box.left();
        const int end = rows ? box.bottom() : box.right();
        const int lineStart = rows ? line.top() : line.left();
        const int lineEnd = rows ? line.bottom() : line.right();
        // The box reaches over the grid's line on each side by at most a pixel.
        if (std::abs(start - lineStart) > 1 || std::abs(end - lineEnd) > 1)
            problems.push_back(name + ": " + ControlName(b.Box) + ": not on its " + (rows ? "row " : "column ") +
                               std::to_string(b.Row) + ": spans " + std::to_string(start) + ".." +
                               std::to_string(end + 1) + " px, the " + (rows ? "row " : "column ") +
                               std::to_string(lineStart) + ".." + std::to_string(lineEnd + 1));
    }
    return problems;
}

} // namespace

std::vector<std::string> WindowLayoutProblems(QWidget& window, const std::string& name,
                                              const LayoutAllowances& allowances) {
    WaitUntilFramed(window);
    std::vector<std::string> problems = FrameProblems(window, name);
    for (std::string& p : PlacementProblems(window, name)) problems.push_back(std::move(p));
    for (std::string& p : Checker(window, name, allowances).Run()) problems.push_back(std::move(p));
    return problems;
}

void SaveWindowPicture(QWidget& window, const std::string& name) {
    const QString folder = ScreenshotFolder(QStringLiteral("windows"));
    WaitUntilFramed(window);
    window.grab().save(folder + "/" + QString::fromStdString(name) + ".png");
    SaveFramedPicture(window, name);
}

std::vector<std::string> CheckWindowLayout(QWidget& window, const std::string& name,
                                           const LayoutAllowances& allowances) {
    SaveWindowPicture(window, name);
    return WindowLayoutProblems(window, name, allowances);
}

ModalFormsChecked::ModalFormsChecked(std::vector<std::string>& problems, std::string prefix,
                                     std::function<void(platform::Form&)> answer, LayoutAllowances allowances)
    : mProblems(problems), mPrefix(std::move(prefix)), mAnswer(std::move(answer)),
      mAllowances(std::move(allowances)), mHook([this](platform::Form& form) {
          ++mCount;
          QApplication::processEvents();
          std::string name = mPrefix.empty() ? form.Name() : mPrefix + "-" + form.Name();
          if (std::count(mNames.begin(), mNames.end(), name) > 0) name += "-" + std::to_string(mCount);
          mNames.push_back(name);
          for (std::string& p : CheckWindowLayout(form, name, mAllowances)) mProblems.push_back(std::move(p));
          if (mAnswer) mAnswer(form);
          if (form.isVisible()) form.close();
      }) {}

std::vector<std::string> CheckWindowLayoutEveryTab(QWidget& window, const std::string& name,
                                                   const LayoutAllowances& allowances) {
    const QList<platform::SSTab*> tabs = window.findChildren<platform::SSTab*>();
    std::vector<platform::SSTab*> shown;
    for (platform::SSTab* t : tabs)
        if (t->isVisibleTo(&window) && t->ShowTabs() && t->Tabs() > 1) shown.push_back(t);
    if (shown.empty()) return CheckWindowLayout(window, name, allowances);
    std::vector<std::string> problems;
    for (platform::SSTab* t : shown) {
        const int before = t->Tab();
        for (int i = 0; i < t->Tabs(); ++i) {
            t->SetTab(i);
            QApplication::processEvents();
            std::string caption = t->TabCaption(i);
            caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
            std::replace(caption.begin(), caption.end(), ' ', '_');
            std::replace(caption.begin(), caption.end(), '/', '_');
            for (std::string& p : CheckWindowLayout(window, name + "-" + caption, allowances))
                problems.push_back(std::move(p));
        }
        t->SetTab(before);
    }
    QApplication::processEvents();
    return problems;
}

std::string LongestName(int length, LongName form) {
    std::string name;
    for (int i = 0; i < length; ++i) name += form == LongName::Words && i % 6 == 5 && i + 1 < length ? ' ' : 'W';
    return name;
}

const std::vector<LongNameForm>& LongNameForms() {
    static const std::vector<LongNameForm> forms = {{LongName::OneWord, "longest"}, {LongName::Words, "longest-words"}};
    return forms;
}

namespace {

// A control with a range: its value as the control holds it, and its two ends.
struct Ranged {
    QWidget* Control;
    QVariant Value;
    QVariant Min;
    QVariant Max;
};

bool Writable(const QObject& o, const char* property) {
    const int index = o.metaObject()->indexOfProperty(property);
    return index >= 0 && o.metaObject()->property(index).isWritable();
}

std::vector<Ranged> RangedControls(QWidget& window) {
    std::vector<Ranged> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A scroll bar's value is where a view stands, not a value the window shows.
        if (qobject_cast<QScrollBar*>(w) || !w->isVisibleTo(&window)) continue;
        if (!Writable(*w, "Value") || !Writable(*w, "Min") || !Writable(*w, "Max")) continue;
        out.push_back({w, w->property("Value"), w->property("Min"), w->property("Max")});
    }
    return out;
}

} // namespace

std::vector<std::string> CheckWindowLayoutAtExtremes(QWidget& window, const std::string& name,
                                                     const LayoutAllowances& allowances) {
    std::vector<Ranged> controls = RangedControls(window);
    std::vector<std::string> problems;
    for (const bool largest : {true, false}) {
        for (Ranged& r : controls) r.Control->setProperty("Value", largest ? r.Max : r.Min);
        for (std::string& p : CheckWindowLayout(window, name + (largest ? "-largest" : "-smallest"), allowances))
            problems.push_back(std::move(p));
    }
    for (Ranged& r : controls) r.Control->setProperty("Value", r.Value);
    QApplication::processEvents();
    return problems;
}

std::vector<std::string> ScrolledPageReach(const std::string& name, const QWidget& scrollWindow, const QWidget& page,
                                           const QWidget& horzBar, const QWidget& vertBar) {
    std::vector<std::string> problems;
    const auto shown = [](const QWidget& w) { return w.isVisibleTo(w.window()) && w.width() > 0 && w.height() > 0; };
    const auto outOfReach = [&](bool across) {
        const int page_ = across ? page.width() : page.height();
        const int room = across ? scrollWindow.width() : scrollWindow.height();
        if (page_ <= room || shown(across ? horzBar : vertBar)) return;
        problems.push_back(name + ": " + ControlName(&page) + ": " + (across ? "columns" : "rows") +
                           " out of reach: the page is " + std::to_string(page_) + " px " + (across ? "wide" : "high") +
                           ", its window shows " + std::to_string(room) + " and no " +
                           (across ? "horizontal" : "vertical") + " scroll bar shows");
    };
    outOfReach(true);
    outOfReach(false);
    // The window and the bars share a container: a shown bar over the window hides what lies under it.
    const QRect window(scrollWindow.mapTo(scrollWindow.window(), QPoint(0, 0)), scrollWindow.size());
    for (const QWidget* bar : {&horzBar, &vertBar}) {
        const QRect place(bar->mapTo(bar->window(), QPoint(0, 0)), bar->size());
        if (shown(*bar) && place.intersected(window).width() > 1 && place.intersected(window).height() > 1)
            problems.push_back(name + ": " + ControlName(bar) + ": lies over the page's window by " +
                               Size(place.intersected(window).size()) + " px");
    }
    return problems;
}

std::vector<std::string> BoxesOnGridRows(const std::string& name, const platform::FlexGrid& grid,
                                         const std::vector<BoxOnRow>& boxes) {
    return BoxesOnGridLines(name, grid, boxes, true);
}

std::vector<std::string> BoxesOnGridCols(const std::string& name, const platform::FlexGrid& grid,
                                         const std::vector<BoxOnRow>& boxes) {
    return BoxesOnGridLines(name, grid, boxes, false);
}

} // namespace mwtest
