// Tool tips are plain text on every kind of control: a text that looks like markup is shown as written and
// reads back as it was given.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/KIRVCheckBox.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/shapes/RotatedText.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UserControl.h"

namespace {

// The tip shown when the pointer rests at that point of the host, asked of whatever takes the mouse there as
// Qt asks it; empty when none shows.
std::string ToolTipAt(QWidget& host, QPoint at) {
    QToolTip::hideText();
    QWidget* under = host.childAt(at);
    if (!under) under = &host;
    QHelpEvent help(QEvent::ToolTip, under->mapFrom(&host, at), host.mapToGlobal(at));
    QApplication::sendEvent(under, &help);
    const std::string shown = QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    QToolTip::hideText();
    return shown;
}

// What a user reads in the tip: Qt's rendering of the text it holds.
QString ShownToolTip(const QWidget& widget) {
    const QString tip = widget.toolTip();
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

struct ToolTipHolder {
    const char* Kind;
    std::function<void(const std::string&)> Set;
    std::function<std::string()> Get;
    const QWidget* Shows;
};

TEST(ToolTipTest, TextsThatLookLikeMarkupAreShownAndReadAsWritten) {
    QWidget host;
    auto* user = new platform::UserControl(&host);
    auto* instrument = new platform::iLedBarX(&host);
    auto* grid = new platform::FlexGrid(&host);
    auto* check = new KIRVCheckBox(&host);
    const ToolTipHolder holders[] = {
        {"user control", [&](const std::string& t) { user->SetToolTipText(t); }, [&] { return user->ToolTipText(); }, user},
        {"instrument", [&](const std::string& t) { instrument->SetToolTipText(t); },
         [&] { return instrument->ToolTipText(); }, instrument},
        {"grid", [&](const std::string& t) { grid->SetToolTipText(t); }, [&] { return grid->ToolTipText(); }, grid},
        {"check box", [&](const std::string& t) { check->SetToolTipText(t); }, [&] { return check->ToolTipText(); },
         check->check()},
    };
    const char* const texts[] = {"Gain", "<b>Gain</b>", "Delay <5 ms & >1 ms", "<i>", "Line 1\nLine 2 <br>", ""};
    for (const auto& h : holders) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(h.Kind) + ": " + text);
            h.Set(text);
            EXPECT_EQ(h.Get(), text);
            EXPECT_EQ(ShownToolTip(*h.Shows).toStdString(), text);
        }
    }
}

TEST(ToolTipTest, ATurnedCaptionShowsItsTipThoughTheMouseGoesThroughIt) {
    QWidget host;
    host.resize(300, 200);
    host.setToolTip("the host");
    auto* caption = new platform::RotatedText(&host);
    caption->setGeometry(10, 10, 20, 150);
    caption->SetCaption("Amplifier zone");
    caption->SetToolTipText("Amp 1, Amp 2");
    // A control over the caption's lower end, with no tip of its own.
    auto* over = new QWidget(&host);
    over->setGeometry(0, 120, 100, 60);
    host.show();

    EXPECT_EQ(host.childAt(QPoint(20, 50)), nullptr) << "the mouse goes through to the host";
    struct Case {
        const char* What;
        QPoint At;
        const char* Shown;
    };
    for (const Case& c : {Case{"over the caption", {20, 50}, "Amp 1, Amp 2"},
                          Case{"beside it", {60, 50}, "the host"},
                          Case{"over the control that covers it", {20, 140}, "the host"}}) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(ToolTipAt(host, c.At), c.Shown);
    }
    // Without a tip of its own the caption leaves the point to the host.
    caption->SetToolTipText("");
    EXPECT_EQ(ToolTipAt(host, QPoint(20, 50)), "the host");
    // Moved to another container, it answers there.
    QWidget other;
    other.resize(300, 200);
    caption->setParent(&other);
    caption->SetToolTipText("moved");
    caption->show();
    other.show();
    EXPECT_EQ(ToolTipAt(other, QPoint(20, 50)), "moved");
    EXPECT_EQ(ToolTipAt(host, QPoint(20, 50)), "the host");
}

} // namespace
