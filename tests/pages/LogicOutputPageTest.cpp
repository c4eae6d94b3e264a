// The "Logic Output" tab on the real model documents online against the simulator: its life (enable, query,
// the deferred binding of the LEDs), the layout, the connector's clicks, the grid's editing and menu, and the
// commands that reach the simulator.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "CommandMenuChooser.h"
#include "PageFixture.h"
#include "support/ScriptedPrompter.h"
#include "pages/logic/FDQ57xxLogicOutput.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace mwtest {
namespace {

class LogicOutputPageTest : public PageFixture {
protected:
    FDQ57xxLogicOutput* Open(const std::string& cls = "CDQ5790", devsim::Model model = devsim::Model::DQ5790,
                             const std::string& address = "F03", const std::string& node = "DQ5790:03") {
        doc = AddDevice(cls, model, address);
        page = ClickNode(node);
        if (!page) return nullptr;
        Run();
        bridge->TakeSent();
        page->Show("Logic Output");
        QApplication::processEvents();
        return dynamic_cast<FDQ57xxLogicOutput*>(page->View());
    }
    static QPoint CellCenter(platform::FlexGrid& grid, int row, int col) {
        grid.SetRow(row);
        grid.SetCol(col);
        const double x = grid.CellLeft() + grid.CellWidth() / 2, y = grid.CellTop() + grid.CellHeight() / 2;
        return grid.viewport()->mapFrom(&grid, QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15)));
    }
    static void ClickCell(platform::FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = CellCenter(grid, row, col);
        QTest::mousePress(grid.viewport(), button, {}, at);
        QTest::mouseRelease(grid.viewport(), button, {}, at);
        QApplication::processEvents();
    }
    static void ClickPin(platform::Label& pin, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&pin, button, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    std::vector<std::string> Sent() { return bridge->TakeSent(); }
    static bool SentHas(const std::vector<std::string>& sent, const std::string& part) {
        for (const auto& s : sent)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }

    DocumentRef doc;
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(LogicOutputPageTest, LifeEnableQueryDeferredBindingAndLeaving) {
    doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
    page = ClickNode("DQ5790:03");
    ASSERT_TRUE(page);
    Run();
    Sent();
    // A fresh document: every output has normal polarity, grid and connector agreeing.
    page->Show("Logic Output");
    QApplication::processEvents();
    auto* p = dynamic_cast<FDQ57xxLogicOutput*>(page->View());
    ASSERT_TRUE(p);
    Run();
    auto sent = Sent();
    EXPECT_TRUE(SentHas(sent, "LOEN1")) << testing::PrintToString(sent);
    EXPECT_TRUE(SentHas(sent, "LO*?"));
    EXPECT_EQ(simDevice->Get("LOEN"), "1");
    Run();
    // Before the second is up nothing is bound.
    simDevice->SetLogicOutputStates("10000000000000000001");
    Run(200);
    EXPECT_FALSE(p->LedsBound());
    EXPECT_FALSE(p->LED[1]->Active());
    Run(1000);
    ASSERT_TRUE(p->LedsBound());
    EXPECT_TRUE(p->LED[1]->Active());
    EXPECT_TRUE(p->LED[20]->Active());
    EXPECT_FALSE(p->LED[2]->Active());
    // A change on the device comes as its report and sends nothing back.
    Sent();
    simDevice->SetLogicOutputStates("01000000000000000000");
    Run(200);
    EXPECT_FALSE(p->LED[1]->Active());
    EXPECT_TRUE(p->LED[2]->Active());
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    // A fresh document's string (twenty "0") reverses every output: connector and grid both say so.
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(p->Pin[static_cast<std::size_t>(n)]->FontUnderline()) << n;
    p->PinAssignmentGrid->SetRow(0);
    p->PinAssignmentGrid->SetCol(0);
    EXPECT_TRUE(p->PinAssignmentGrid->CellFontUnderline());
    // So the first right click makes output 1 normal: "1" goes to the device in character 1.
    ClickPin(*p->Pin[1], Qt::RightButton);
    Run();
    sent = Sent();
    EXPECT_TRUE(SentHas(sent, "LOP1" + std::string(19, '0'))) << testing::PrintToString(sent);
    EXPECT_EQ(simDevice->Get("LOP"), "1" + std::string(19, '0'));
    EXPECT_FALSE(p->Pin[1]->FontUnderline());
    p->PinAssignmentGrid->SetRow(0);
    p->PinAssignmentGrid->SetCol(0);
    EXPECT_FALSE(p->PinAssignmentGrid->CellFontUnderline());
    // Pins 21 to 25 are no outputs.
    for (int n = 21; n <= 25; ++n) {
        EXPECT_FALSE(p->Pin[static_cast<std::size_t>(n)]->Enabled());
        EXPECT_EQ(p->Pin[static_cast<std::size_t>(n)]->BackColor(), 0x808080u);
    }
    EXPECT_EQ(p->LED.size(), 21u);

    page->Show("Outputs");
    QApplication::processEvents();
    Run();
    EXPECT_TRUE(SentHas(Sent(), "LOEN0"));
    EXPECT_EQ(simDevice->Get("LOEN"), "0");
}

TEST_F(LogicOutputPageTest, ATabLeftWithinTheSecondBindsNothing) {
    auto* p = Open();
    ASSERT_TRUE(p);
    QPointer<FDQ57xxLogicOutput> alive(p);
    page->Show("Outputs");
    QApplication::processEvents();
    // The timer stopped with the unload; the page goes later without a tick.
    Run(1500);
    if (alive) {
        EXPECT_FALSE(alive->LedsBound());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Run(1500);
}

TEST_F(LogicOutputPageTest, LayoutAndUserMode) {
    auto* p = Open();
    ASSERT_TRUE(p);
    for (int n = 1; n <= 25; ++n) {
        const auto* pin = p->Pin[static_cast<std::size_t>(n)];
        EXPECT_EQ(pin->Left(), n <= 13 ? 4920 - 285 * (n - 1) : 4785 - 285 * (n - 14)) << n;
        EXPECT_EQ(pin->Top(), n <= 13 ? 405 : 660) << n;
    }
    const double widths[4] = {600, 1500, 3500, 3500};
    for (int c = 0; c < 2; ++c) EXPECT_EQ(p->PinAssignmentGridHeader->ColWidth(c), widths[c]);
    EXPECT_EQ(p->tbBlurb->Text().substr(0, 40), "Each character in the string is compared");
    EXPECT_NE(p->tbBlurb->Text().find("\"don't care,\" and the status"), std::string::npos);
    EXPECT_NE(p->tbBlurb->Text().find("sort of an \"OR\" function"), std::string::npos);
    // The resize rules: the two command columns share the grid's inside beside its vertical scroll bar (the
    // rows reach past the grid here), so the rows never scroll sideways under the header.
    struct Case {
        double Width, Height;
        double GridWidth, Col2;
    } cases[] = {{9720, 8000, 9220, 3435}, {400, 8000, 0, 0}};
    for (const Case& c : cases) {
        p->Move(0, 0, c.Width, c.Height);
        EXPECT_EQ(p->PinAssignmentGrid->Width(), c.GridWidth);
        EXPECT_EQ(p->PinAssignmentGrid->ColWidth(2), c.Col2);
        EXPECT_EQ(p->PinAssignmentGrid->ColWidth(3), c.Col2);
    }
    p->Move(0, 0, 9720, 8000);
    p->show();
    QApplication::processEvents();
    EXPECT_LE(p->PinAssignmentGrid->ContentPixels().width(), p->PinAssignmentGrid->viewport()->width());
    p->Move(0, 0, 9720, 3000);  // lower than the rule: the grid keeps the header's height
    EXPECT_EQ(p->PinAssignmentGrid->Height(), p->PinAssignmentGridHeader->Height());
    p->Move(0, 0, 9720, 8000);
    EXPECT_EQ(p->chkRawCommands->Top(), p->PinAssignmentGrid->Top() + p->PinAssignmentGrid->Height() + 200);
    EXPECT_EQ(p->tbBlurb->Top(), p->chkRawCommands->Top() + p->chkRawCommands->Height() + 200);

    const double lastWidth = p->Width();
    app->SetUserMode(0);
    p->Update(doc, "UserMode", vb::Variant(std::int32_t{0}));
    EXPECT_EQ(p->Width(), 0);
    EXPECT_FALSE(p->Resizable());
    p->Update(doc, "UserMode", vb::Variant(std::int32_t{2}));
    app->SetUserMode(2);
    // Back at its last size, which the property page then stretches over its visible area.
    EXPECT_GE(p->Width(), lastWidth);
    EXPECT_TRUE(p->Resizable());
}

TEST_F(LogicOutputPageTest, AssigningEditingAndTheConditionMenu) {
    auto* p = Open();
    ASSERT_TRUE(p);
    platform::FlexGrid& g = *p->PinAssignmentGrid;
    Run();
    Sent();

    // A click assigns without writing; a click on an assigned pin asks, and Yes empties both commands.
    ClickPin(*p->Pin[3]);
    EXPECT_EQ(p->PinColor(3), FDQ57xxLogicOutput::kAssigned);
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    g.SetRow(2);
    g.SetCol(1);
    EXPECT_EQ(g.CellBackColor(), 0xFFFFFFu);

    // A condition from the catalogue.
    {
        ScopedMenuPicks menus({{{"Insert", "Input", "All Inputs", "Mute", "On"}}});
        ClickCell(g, 2, 2, Qt::RightButton);
    }
    Run();
    const std::string activated = Text(doc, "LogicOutput3Activated");
    EXPECT_EQ(activated.rfind("MUTEI*1", 0), 0u) << activated;
    EXPECT_EQ(simDevice->Get("LOA3,"), activated);
    EXPECT_EQ(g.TextMatrix(2, 2).rfind("Inputs muted: ", 0), 0u) << g.TextMatrix(2, 2);
    p->chkRawCommands->SetValue(platform::vbChecked);
    EXPECT_EQ(g.TextMatrix(2, 2), activated);
    EXPECT_EQ(Text(doc, "LogicOutput3Activated"), activated) << "the switch changes nothing in the document";
    p->chkRawCommands->SetValue(platform::vbUnchecked);

    // Typing: a letter opens with the letter, a click with the stored command escaped; unchanged writes
    // nothing, Escape keeps, a typed code is stored as its character.
    g.SetRow(2);
    g.SetCol(3);
    g.setFocus();
    QTest::keyClick(&g, 'A');
    QApplication::processEvents();
    ASSERT_TRUE(p->Editing());
    EXPECT_EQ(p->txtEdit->Text(), "A");
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Escape);
    EXPECT_FALSE(p->Editing());
    EXPECT_EQ(Text(doc, "LogicOutput3Deactivated"), "");
    Sent();
    ClickCell(g, 2, 2);
    ASSERT_TRUE(p->Editing());
    EXPECT_EQ(p->txtEdit->Text(), activated);
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Return);
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "unchanged: nothing written";
    ClickCell(g, 2, 3);
    p->txtEdit->SetText("MUTEO*\\7");
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Return);
    EXPECT_EQ(Text(doc, "LogicOutput3Deactivated"), std::string("MUTEO*") + static_cast<char>(7));
    // A label with an 8-bit letter is plain text.
    ClickCell(g, 2, 1);
    p->txtEdit->SetText("B\xFCro");
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Return);
    Run();
    Sent();
    ClickCell(g, 2, 1);
    EXPECT_EQ(p->txtEdit->Text(), "B\xFCro");
    g.setFocus();
    QApplication::processEvents();
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    EXPECT_EQ(Text(doc, "LogicOutput3Label"), "B\xFCro");

    // Unassign: No keeps, Yes empties both commands and keeps label and polarity.
    Prompter().ExpectMsgBox("Unassign pin 3?", platform::vbNo);
    ClickPin(*p->Pin[3]);
    EXPECT_EQ(Text(doc, "LogicOutput3Activated"), activated);
    Prompter().ExpectMsgBox("Unassign pin 3?", platform::vbYes);
    ClickCell(g, 2, 0);  // a click on the pin column acts as the pin
    Prompter().VerifyAndReset();
    EXPECT_EQ(Text(doc, "LogicOutput3Activated"), "");
    EXPECT_EQ(Text(doc, "LogicOutput3Deactivated"), "");
    EXPECT_EQ(Text(doc, "LogicOutput3Label"), "B\xFCro");
    EXPECT_EQ(p->PinColor(3), FDQ57xxLogicOutput::kUnassigned);

    // Delete on an unassigned output's command does nothing; a typed command assigns it.
    Store(doc).SetDeviceValue("LogicOutput4Deactivated", vb::Variant(std::string("MUTEO*1")));
    g.SetRow(3);
    g.SetCol(3);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(Text(doc, "LogicOutput4Deactivated"), "MUTEO*1");
    g.SetRow(4);
    g.SetCol(2);
    g.setFocus();
    QTest::keyClick(&g, 'M');
    QTest::keyClicks(&p->txtEdit->Editor(), "UTEI*x");
    QTest::keyClick(&p->txtEdit->Editor(), Qt::Key_Return);
    EXPECT_EQ(Text(doc, "LogicOutput5Activated"), "MUTEI*x");
    EXPECT_EQ(p->PinColor(5), FDQ57xxLogicOutput::kAssigned);
    // The engine's rendering of a character it does not take.
    EXPECT_NE(g.TextMatrix(4, 2).find("SYNTAX ERROR"), std::string::npos) << g.TextMatrix(4, 2);

    // Clear All: Yes puts every label back on the device too.
    Prompter().ExpectMsgBox("Unassign all pins?", platform::vbYes);
    p->cmdUnassignAllPins_Click();
    Prompter().VerifyAndReset();
    for (int k = 0; k < 40; ++k) Run();
    EXPECT_EQ(Text(doc, "LogicOutput3Label"), "Logic Output 3");
    EXPECT_EQ(simDevice->Get("LABELLO3,"), "Logic Output 3");
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(p->PinColor(n), FDQ57xxLogicOutput::kUnassigned) << n;
}

TEST_F(LogicOutputPageTest, PicturesOfEachModel) {
    const std::tuple<std::string, devsim::Model, std::string, std::string> models[] = {
        {"CDQ5790", devsim::Model::DQ5790, "F03", "DQ5790"},
        {"CDQ5746e", devsim::Model::DQ5746e, "H04", "DQ5746e"},
        {"CDQ5746", devsim::Model::DQ5746, "B05", "DQ5746"}};
    for (const auto& [cls, model, address, name] : models) {
        SCOPED_TRACE(name);
        auto* p = Open(cls, model, address, name + ":" + address.substr(1));
        ASSERT_TRUE(p);
        Store(doc).SetControlValue("LogicOutput2Activated", vb::Variant(std::string("MUTEO*1")));
        simDevice->SetLogicOutputStates("01100000000000000001");
        p->RefreshPinColors();
        p->RefreshPinGrid();
        Run(1200);
        Run(200);
        SaveScreenshot(*page, "page-" + name + "-LogicOutput.png");
        page->Destroy();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace mwtest
