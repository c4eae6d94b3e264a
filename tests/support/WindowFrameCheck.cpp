#include "WindowFrameCheck.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

#include "platform/ui/Form.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Twips.h"

namespace mwtest {
namespace {

// The title bars' face when no window manager names it: the one tests/wm/openbox-rc.xml gives openbox.
constexpr const char* kDefaultTitleFont = "DejaVu Sans,8,bold";
// What openbox's title bar holds besides the title, as measured on its frames: the icon and its margins on
// the left, the three buttons (minimize, maximize, close: also on windows of a fixed size) and their
// margins on the right, 52 px; the title is centred, so as much is kept free on its other side.
constexpr int kTitleBarSideRoom = 52;
// How far a centred window may lie from the centre: the rounding of its halves, and offscreen the frame
// of two pixels that the platform adds as the window shows.
constexpr int kPlacementSlack = 3;
// How long a window manager may take to frame a window just shown, on a very busy machine.
constexpr int kFrameLimitMs = 10000;

std::string FrameSizeText(const QSize& s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

std::string QuotedTitle(const QString& text) { return "\"" + text.toStdString() + "\""; }

// "family,points,bold" as run_with_wm.py passes it.
QFont FontFromSpec(const QString& spec) {
    const QStringList parts = spec.split(',');
    QFont font(parts.value(0));
    font.setPointSizeF(parts.value(1, "8").toDouble());
    font.setBold(parts.value(2) == QLatin1String("bold"));
    return font;
}

QString TitleFontSpec() {
    const char* spec = std::getenv("MW_LAYOUT_WM_TITLE_FONT");
    return QString::fromLatin1(spec && *spec ? spec : kDefaultTitleFont);
}

QFont TitleFont() { return FontFromSpec(TitleFontSpec()); }

// A window that the window manager frames with a title bar.
bool Framed(const QWidget& window) {
    if (!window.isWindow()) return false;
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType type = window.windowType();
    return !(flags & Qt::FramelessWindowHint) && type != Qt::Popup && type != Qt::ToolTip &&
           type != Qt::SplashScreen && type != Qt::Desktop;
}

// --- The X server's window tree, where the window manager's frame is a window of its own and openbox
// draws its title bar's label, icon and buttons as windows inside it.

xcb_connection_t* XConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct XWindow {
    xcb_window_t Id = 0;
    QRect Geometry; // in its parent
    bool Viewable = false;
};

std::vector<xcb_window_t> XChildren(xcb_window_t window, xcb_window_t* parent = nullptr) {
    xcb_connection_t* c = XConnection();
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
    if (!tree) return {};
    if (parent) *parent = tree->parent;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

XWindow XWindowOf(xcb_window_t window) {
    xcb_connection_t* c = XConnection();
    XWindow w;
    w.Id = window;
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    if (geometry) w.Geometry = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    w.Viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    return w;
}

std::vector<XWindow> XViewableChildren(xcb_window_t window) {
    std::vector<XWindow> shown;
    for (xcb_window_t child : XChildren(window)) {
        XWindow w = XWindowOf(child);
        if (w.Viewable) shown.push_back(w);
    }
    return shown;
}

// The window manager's frame round a top-level window: its ancestor just below the root.
xcb_window_t XFrameOf(xcb_window_t window) {
    xcb_window_t frame = window;
    for (;;) {
        xcb_window_t parent = 0;
        XChildren(frame, &parent);
        if (!parent) return frame;
        xcb_window_t grandparent = 0;
        XChildren(parent, &grandparent);
        if (!grandparent) return frame; // the parent is the root
        frame = parent;
    }
}

struct TitleBar {
    bool Found = false;
    int Width = 0;      // the whole bar
    int LabelWidth = 0; // what it leaves for the title; 0 when it shows no label at all
};

// The title bar is the frame's child at its top that holds the icon and the buttons (square windows);
// its label is the one child that is neither square nor a thin edge of the bar.
TitleBar TitleBarOf(const QWidget& window) {
    TitleBar bar;
    const xcb_window_t frame = XFrameOf(static_cast<xcb_window_t>(window.winId()));
    for (const XWindow& part : XViewableChildren(frame)) {
        const std::vector<XWindow> inside = XViewableChildren(part.Id);
        const auto square = std::count_if(inside.begin(), inside.end(), [](const XWindow& w) {
            return w.Geometry.width() == w.Geometry.height() && w.Geometry.width() >= 8;
        });
        if (square < 2 || part.Geometry.top() > 8) continue;
        bar.Found = true;
        bar.Width = part.Geometry.width();
        for (const XWindow& w : inside) {
            const QRect g = w.Geometry;
            if (g.width() != g.height() && g.height() >= 8 && g.width() >= 1 && g.width() < bar.Width - 8)
                bar.LabelWidth = std::max(bar.LabelWidth, g.width());
        }
        break;
    }
    return bar;
}

xcb_atom_t XAtom(const char* name) {
    xcb_connection_t* c = XConnection();
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The title as the window manager gets it: what the toolkit made of the window's title (it puts the
// program's name in place of an empty one).
QString XTitleOf(const QWidget& window) {
    xcb_connection_t* c = XConnection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, XAtom("_NET_WM_NAME"), XAtom("UTF8_STRING"), 0, 1024),
                               nullptr),
        &std::free);
    if (!property) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(property.get())),
                             xcb_get_property_value_length(property.get()));
}

std::string ClientAreaProblem(QWidget& window, const std::string& name) {
    auto* form = qobject_cast<platform::Form*>(&window);
    // A sizable window's size is the user's to change; a fixed one keeps what its code gave it.
    if (!form || form->BorderStyle() == platform::vbSizable) return {};
    // What the window's code gave it: its placement in twips, which a frame added by the window manager
    // must not eat into.
    const QSize designed(platform::TwipsToPixels(form->Width()), platform::TwipsToPixels(form->Height()));
    const QSize client = window.size();
    if (std::abs(client.width() - designed.width()) <= 1 && std::abs(client.height() - designed.height()) <= 1)
        return {};
    return name + ": window: client area " + FrameSizeText(client) + " px inside a frame of " +
           FrameSizeText(window.frameGeometry().size()) + ", its code gave it " + FrameSizeText(designed);
}

std::string TitleProblem(QWidget& window, const std::string& name) {
    const QString title = XTitleOf(window);
    if (title.trimmed().isEmpty()) return {};
    const TitleBar bar = TitleBarOf(window);
    if (!bar.Found) return name + ": window: the window manager drew no title bar for the title " + QuotedTitle(title);
    const int needed = QFontMetrics(TitleFont()).horizontalAdvance(title);
    if (needed <= bar.LabelWidth) return {};
    return name + ": window: title " + QuotedTitle(title) + " cut: needs " + std::to_string(needed) +
           " px wide, the window manager's title bar (" + std::to_string(bar.Width) + " px) leaves " +
           std::to_string(bar.LabelWidth);
}

} // namespace

bool UnderWindowManager() {
    static const bool under = QGuiApplication::platformName() == QLatin1String("xcb") &&
                              std::getenv("MW_LAYOUT_WM_TITLE_FONT") && XConnection();
    return under;
}

void WaitUntilFramed(QWidget& window) {
    QApplication::processEvents();
    if (!UnderWindowManager() || !Framed(window) || !window.isVisible()) return;
    // The frame's margins reach the window once the window manager has reparented it and announced its
    // extents; the X server then has the window's own geometry too.
    QElapsedTimer elapsed;
    elapsed.start();
    const auto framed = [&] {
        QWindow* handle = window.windowHandle();
        return handle && handle->isExposed() && window.frameGeometry().size() != window.size();
    };
    while (!framed() && !elapsed.hasExpired(kFrameLimitMs))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // A round trip: what the window manager did before it has reached Qt.
    if (xcb_connection_t* c = XConnection()) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QApplication::processEvents();
}

std::vector<std::string> FrameProblems(QWidget& window, const std::string& name) {
    if (!UnderWindowManager() || !Framed(window) || !window.isVisible()) return {};
    std::vector<std::string> problems;
    for (std::string p : {ClientAreaProblem(window, name), TitleProblem(window, name)})
        if (!p.empty()) problems.push_back(std::move(p));
    return problems;
}

std::vector<std::string> PlacementProblems(QWidget& window, const std::string& name) {
    auto* form = qobject_cast<platform::Form*>(&window);
    if (!form || !window.isWindow() || !window.isVisible() || form->StartUpPosition() != platform::vbStartUpOwner)
        return {};
    QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    const QRect area = platform::ScreenAvailableArea(owner);
    if (!area.isValid()) return {};
    const QRect frame = window.frameGeometry();
    const QPoint centre = owner ? owner->frameGeometry().center() : area.center();
    const QRect expected =
        platform::MovedInside(QRect(centre - QPoint(frame.width() / 2, frame.height() / 2), frame.size()), area);
    const QPoint off = frame.center() - expected.center();
    if (std::abs(off.x()) <= kPlacementSlack && std::abs(off.y()) <= kPlacementSlack) return {};
    const std::string against = owner ? "its owner's centre" : "the screen's centre";
    return {name + ": window: " + std::to_string(off.x()) + ", " + std::to_string(off.y()) + " px off " + against +
            ": its frame spans " + std::to_string(frame.left()) + ".." + std::to_string(frame.right() + 1) + " x " +
            std::to_string(frame.top()) + ".." + std::to_string(frame.bottom() + 1) + ", centred it would start at " +
            std::to_string(expected.left()) + "," + std::to_string(expected.top())};
}

QString ScreenshotFolder(const QString& kind) {
    const char* tag = std::getenv("MW_SCREENSHOTS_TAG");
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots/") + kind +
                           (tag && *tag ? QStringLiteral("-") + QString::fromLatin1(tag) : QString());
    QDir().mkpath(folder);
    return folder;
}

int EstimatedTitleRoom(const QWidget& window) { return window.width() - 2 * kTitleBarSideRoom; }

int TitleWidthNeeded(const QString& title) { return QFontMetrics(TitleFont()).horizontalAdvance(title); }

void SaveFramedPicture(QWidget& window, const std::string& name) {
    if (!UnderWindowManager() || !window.isWindow() || !window.isVisible()) return;
    WaitUntilFramed(window);
    QScreen* screen = window.screen();
    if (!screen) return;
    const QString folder = ScreenshotFolder(QStringLiteral("windows-wm"));
    const QRect frame = window.frameGeometry();
    screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(folder + "/" + QString::fromStdString(name) + ".png");
}

} // namespace mwtest
