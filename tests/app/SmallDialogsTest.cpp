// The exit warning, the country question, the chain and copy selections and the macro parameters.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/FDeviceCopySelect.h"
#include "app/FExitWarning.h"
#include "app/FMacroParameters.h"
#include "app/FSetCountryDialog.h"
#include "app/SystemGainWindow.h"
#include "app/dialogs/FDeviceChainSelect.h"
#include "controls/KIRVComboBox.h"
#include "framework/IFrameworkDeviceChain.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextBox.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNodeList.h"

namespace mwtest {
namespace {

// Shows a dialog modally; the hook runs with the dialog loaded and shown, then the dialog is unloaded.
template <typename Dialog, typename Fn>
void RunModal(Dialog* dialog, Fn fill) {
    // The hook has to be in place before Show, since a modal Show comes back only after the dialog
    // has closed. The cast is to a reference, so a form of another type throws std::bad_cast
    // instead of being filled in by mistake.
    platform::ScopedModalHook hook([&](platform::Form& form) {
        QApplication::processEvents();
        fill(dynamic_cast<Dialog&>(form));
    });
    dialog->Show(platform::vbModal);
}

void PressKey(QWidget* target, Qt::Key key) {
    QTest::keyClick(target, key);
    QApplication::processEvents();
}

TEST(ExitWarning, ResultByTheWayItCloses) {
    struct Case {
        int WarnType;
        const char* How;
        std::string Result, Caption, Button;
    };
    // Of these ways out, only a click on the exit button gives "Exit"; the other button, Escape
    // and the title bar give "Wait". The warn type changes the texts, not the result: with 1 the
    // button reads "Close" and a click on it still gives "Exit".
    for (const Case& c : std::vector<Case>{
             {0, "exit", "Exit", "Exit Warning!", "Exit"},
             {1, "exit", "Exit", "Project Close Warning!", "Close"},
             {0, "wait", "Wait", "Exit Warning!", "Exit"},
             {0, "escape", "Wait", "Exit Warning!", "Exit"},
             {1, "titlebar", "Wait", "Project Close Warning!", "Close"},
         }) {
        auto* dialog = new FExitWarning();
        dialog->SetWarnType(c.WarnType);
        std::string caption, button, topLine;
        RunModal(dialog, [&](FExitWarning& d) {
            caption = d.Caption();
            button = d.cmdExit->Caption();
            topLine = d.lblText->Caption();
            const std::string how = c.How;
            if (how == "exit") d.cmdExit->Click();
            else if (how == "wait") d.cmdWait->Click();
            else if (how == "escape") PressKey(d.cmdExit, Qt::Key_Escape);
            else d.close();
        });
        EXPECT_EQ(dialog->Result(), c.Result) << c.How;
        EXPECT_EQ(caption, c.Caption);
        EXPECT_EQ(button, c.Button);
        // rfind with start position 0 can match only at the beginning, so a result of 0 means that
        // the text starts with the phrase; what follows it is left open.
        EXPECT_EQ(topLine.rfind(c.WarnType == 1 ? "Before you close a project" : "Before you exit MixWeaver", 0), 0u);
        platform::Unload(*dialog);
    }
}

class ChainDocument : public TreeTestDocument, public IFrameworkDeviceChain {
public:
    std::string Session() const override { return "Local"; }
    // Builds the transport from the last character of the name: "Chain 3" gives "Comm #3". The
    // name must not be empty, as size() - 1 would wrap round and substr would throw.
    std::string Transport() const override { return "Comm #" + InstanceName().substr(InstanceName().size() - 1); }
};

class DialogTest : public MainWindowFixture {};

TEST_F(DialogTest, ChainSelectionListsTheProjectsChains) {
    BuildTree();
    auto empty = Make("Empty", "CProject", workspace);
    // Chains that tell their session and transport.
    factory->RegisterDocumentClass<ChainDocument>("CTestChain");
    factory->AddDocumentTemplate("DeviceChain", "CTestChain");
    std::vector<DocumentRef> chains;
    // Created in the order 3, 1, 2, so the expected rows can tell the project's order from a list
    // sorted by name.
    for (const char* name : {"Chain 3", "Chain 1", "Chain 2"}) chains.push_back(Make(name, "CTestChain", empty));

    struct Case {
        int Pick;  // 0 none, else the entry to select
        bool ViaSelect;
    };
    // The three passes: entry 2 confirmed gives its chain, Select with nothing selected gives
    // null, and closing the window gives null although entry 1 is selected.
    for (const Case& c : {Case{2, true}, Case{0, true}, Case{1, false}}) {
        auto* dialog = new FDeviceChainSelect();
        dialog->SetProject(empty);
        std::vector<std::string> rows;
        RunModal(dialog, [&](FDeviceChainSelect& d) {
            EXPECT_EQ(d.Caption(), "Select Device Chain...");
            EXPECT_EQ(d.Label1->Caption(), "Device Chains");
            EXPECT_EQ(d.Label2->Caption(), "Select a Device Chain for the new Device:");
            EXPECT_LE(d.Label1->Top() + d.Label1->Height(), d.lvDeviceChains->Top()) << "the heading is above the list";
            if (c.Pick == 2) {
                const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
                QDir().mkpath(folder);
                EXPECT_TRUE(d.grab().save(folder + "/FDeviceChainSelect.png"));
            }
            auto& items = d.lvDeviceChains->ListItems();
            for (int i = 1; i <= items.Count(); ++i)
                rows.push_back(items(i)->Text() + "|" + items(i)->SubItems(1) + "|" + items(i)->SubItems(2));
            if (c.Pick) d.lvDeviceChains->SetSelectedItem(items(c.Pick));
            else d.lvDeviceChains->SetSelectedItem(nullptr);
            if (c.ViaSelect) d.cmdSelect->Click();
            else d.close();
        });
        EXPECT_EQ(rows, (std::vector<std::string>{"Chain 3|Local|Comm #3", "Chain 1|Local|Comm #1",
                                                  "Chain 2|Local|Comm #2"}));
        // Pick counts from 1 and the vector from 0, so Pick 2 is chains[1], which is "Chain 1",
        // the second one made.
        const DocumentRef expected = c.Pick && c.ViaSelect ? chains[static_cast<std::size_t>(c.Pick - 1)] : nullptr;
        EXPECT_EQ(dialog->DeviceChain(), expected);
        platform::Unload(*dialog);
    }
}

TEST(DeviceCopySelect, ButtonsAndEnableFlags) {
    struct Case {
        const char* How;
        std::string Result;
    };
    // Return and Escape are sent to a check box, so they must reach the dialog's buttons from
    // there. The title bar leaves the result empty, which keeps it apart from "Cancel".
    for (const Case& c : std::vector<Case>{{"enter", "Apply"}, {"escape", "Cancel"}, {"all", "ApplyToAll"},
                                           {"skip", "Skip"}, {"titlebar", ""}}) {
        auto* dialog = new FDeviceCopySelect();
        dialog->SetPresetsEnabled(false);
        // Both start with the opposite of the expected value, so the checks fail if the hook does
        // not run.
        bool presetsEnabled = true, idEnabled = false;
        RunModal(dialog, [&](FDeviceCopySelect& d) {
            presetsEnabled = d.ckPresets->Enabled();
            idEnabled = d.ckID->Enabled();
            // The two ticks are set before each way of closing, and the getters must report them
            // afterwards even for Escape and the title bar.
            d.ckID->SetValue(1);
            d.ckSettings->SetValue(1);
            const std::string how = c.How;
            if (how == "enter") PressKey(d.ckID, Qt::Key_Return);
            else if (how == "escape") PressKey(d.ckID, Qt::Key_Escape);
            else if (how == "all") d.cmdApplyToAll->Click();
            else if (how == "skip") d.cmdSkip->Click();
            else d.close();
        });
        EXPECT_EQ(dialog->Result(), c.Result) << c.How;
        EXPECT_FALSE(presetsEnabled);
        EXPECT_TRUE(idEnabled);
        EXPECT_FALSE(dialog->Presets());
        EXPECT_FALSE(dialog->Macros());
        EXPECT_TRUE(dialog->ID());
        EXPECT_TRUE(dialog->Settings());
        platform::Unload(*dialog);
    }
}

TEST_F(DialogTest, CountryConfirmedStopsTheQuestion) {
    app->SetControlValue("Country", vb::Integer(5));
    auto* dialog = new FSetCountryDialog();
    std::string shown;
    RunModal(dialog, [&](FSetCountryDialog& d) {
        shown = d.cbCountry->Text();
        d.OKButton->Click();
    });
    EXPECT_EQ(shown, "Undefined");
    EXPECT_EQ(vb::CLng(app->GetValue("Country")), 0);
    EXPECT_FALSE(vb::CBool(app->GetValue("CountryNag")));

    // OK has just cleared this flag. It is set again so that the second part can show that Escape
    // leaves it standing, and that the list entry chosen before Escape is not stored: the country
    // stays 0.
    app->SetControlValue("CountryNag", true);
    auto* cancelled = new FSetCountryDialog();
    RunModal(cancelled, [&](FSetCountryDialog& d) {
        d.cbCountry->SetListIndex(2);
        PressKey(d.cbCountry, Qt::Key_Escape);
    });
    EXPECT_TRUE(vb::CBool(app->GetValue("CountryNag")));
    EXPECT_EQ(vb::CLng(app->GetValue("Country")), 0);
}

class MacroParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two parameters share the name Gain, with values 3 and 9, so a test can see which of them
        // an edit reaches.
        ASSERT_TRUE(doc.loadXML("<macro><name>Room</name>"
                                "<parameter><name>Gain</name><value>3</value></parameter>"
                                "<parameter><name>Mute</name><value>off</value></parameter>"
                                "<parameter><name>Gain</name><value>9</value></parameter>"
                                "</macro>"));
        macro = doc.documentElement();
    }
    // Reads the XML and not the grid, in document order, so it shows what has arrived in the
    // macro.
    std::vector<std::string> Values() {
        std::vector<std::string> out;
        for (const auto& p : macro.selectNodes("parameter")) out.push_back(p.selectSingleNode("value").text());
        return out;
    }
    platform::XmlDocument doc;
    platform::XmlNode macro;
};

TEST_F(MacroParametersTest, TypedValuesReachTheMacro) {
    auto* dialog = new FMacroParameters();
    dialog->Setmacro(macro);
    std::vector<std::string> names;
    RunModal(dialog, [&](FMacroParameters& d) {
        platform::FlexGrid& grid = *d.flxParameters;
        // Row 0 already holds the first parameter; the grid has no heading row to skip.
        for (int r = 0; r < grid.Rows(); ++r) names.push_back(grid.TextMatrix(r, 0) + "=" + grid.TextMatrix(r, 1));
        // The second Gain row: edits of either row go to the first parameter of that name.
        grid.SetRow(2);
        grid.SetCol(1);
        // Moving to a cell of column 1 brings up the text box that edits it.
        ASSERT_TRUE(d.Text1->Visible());
        EXPECT_EQ(d.Text1->Text(), "9");
        // Emptied first, so the value is the typed "12" alone, wherever the cursor stands in the
        // old "9".
        d.Text1->SetText("");
        QTest::keyClicks(&d.Text1->Editor(), "12");
        PressKey(&d.Text1->Editor(), Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(2, 1), "12");
        // Up commits and moves; Escape then drops what was typed in the row above.
        grid.SetRow(1);
        ASSERT_TRUE(d.Text1->Visible());
        QTest::keyClicks(&d.Text1->Editor(), "xx");
        PressKey(&d.Text1->Editor(), Qt::Key_Escape);
        EXPECT_EQ(grid.TextMatrix(1, 1), "off");
        EXPECT_FALSE(d.Text1->Visible());
        d.close();
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Gain=3", "Mute=off", "Gain=9"}));
    platform::Unload(*dialog);
    // The 12 was typed in the third row but lands in the first Gain; the third parameter keeps its
    // 9 in the XML, although the grid showed 12 there.
    EXPECT_EQ(Values(), (std::vector<std::string>{"12", "off", "9"}));
}

TEST_F(MacroParametersTest, WithoutParametersTheGridIsHidden) {
    platform::XmlDocument bare;
    ASSERT_TRUE(bare.loadXML("<macro><name>Empty</name></macro>"));
    auto* dialog = new FMacroParameters();
    dialog->Setmacro(bare.documentElement());
    bool gridShown = true;
    RunModal(dialog, [&](FMacroParameters& d) { gridShown = d.flxParameters->Visible(); });
    EXPECT_FALSE(gridShown);
    platform::Unload(*dialog);
}

} // namespace
} // namespace mwtest

namespace mwtest {
namespace {

TEST(SystemGainWindow, HidesOnTheSecondMoveWhileTheOwnerRollsOver) {
    QObject owner;
    // An undeclared name makes this a dynamic property of the plain QObject; the window reads and
    // clears the flag through it.
    owner.setProperty("RolloverActive", true);
    auto* window = new SystemGainWindow();
    window->SetOwner(&owner);
    window->Show();
    QApplication::processEvents();
    // The handler is called directly with positions, so no real pointer is needed. 150,150 is the
    // first move, its repeat does not count, and 300,150 is the second one, which hides the window
    // and turns the owner's flag off.
    window->Form_MouseMove(150, 150);
    EXPECT_TRUE(window->Visible());
    // The same position again is no move.
    window->Form_MouseMove(150, 150);
    EXPECT_TRUE(window->Visible());
    window->Form_MouseMove(300, 150);
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(owner.property("RolloverActive").toBool());

    // While the owner does not roll over, moves only count.
    window->Show();
    // The flag is off since the window hid, so two moves to new positions leave it visible this
    // time.
    window->Form_MouseMove(450, 150);
    window->Form_MouseMove(600, 150);
    EXPECT_TRUE(window->Visible());
    platform::Unload(*window);
    EXPECT_EQ(window->Owner(), nullptr);
}

} // namespace
} // namespace mwtest
