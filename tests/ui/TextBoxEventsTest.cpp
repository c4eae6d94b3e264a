// The events of the text box that in-place cell editors rely on (focus in and out, the mouse press with its
// button, a press whose handler hides the box), and the clipboard as 8-bit text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/TextBox.h"

using namespace platform;

TEST(TextBoxEvents, FocusAndMousePressesReachTheHandlers) {
    mwtest::FormHolder form;
    auto* box = new TextBox(form.get());
    box->Move(0, 0, 2000, 300);
    auto* other = new CommandButton(form.get());
    other->Move(0, 600, 1200, 375);
    form.ShowActive();
    std::vector<std::string> events;
    box->GotFocus.Connect([&] { events.push_back("got"); });
    box->LostFocus.Connect([&] { events.push_back("lost"); });
    box->MouseDown.Connect([&](int button, int, double x, double) {
        events.push_back("down" + std::to_string(button));
        EXPECT_GT(x, 0);
        if (button == vbRightButton) box->SetVisible(false);
    });
    other->setFocus();
    QApplication::processEvents();
    events.clear();
    box->SetFocus();
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(&box->Editor(), Qt::LeftButton, {}, QPoint(10, 5));
    QApplication::processEvents();
    QTest::mousePress(&box->Editor(), Qt::RightButton, {}, QPoint(10, 5));
    QApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"got", "lost", "got", "down1", "down2", "lost"}));
    EXPECT_FALSE(box->Visible());
}

TEST(ClipboardText, EightBitTextCrossesAsTheUiCodePage) {
    const std::string text = "B\xFCro \x80 line\r\nnext";
    Clipboard::SetText(text);
    EXPECT_EQ(Clipboard::GetText(), text);
    Clipboard::Clear();
    EXPECT_EQ(Clipboard::GetText(), "");
}
