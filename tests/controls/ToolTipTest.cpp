// Tool tips are plain text on every kind of control: a text that looks like markup is shown as written and
// reads back as it was given.

#include <gtest/gtest.h>

#include <QTextDocument>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/KIRVCheckBox.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UserControl.h"

namespace {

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

} // namespace
