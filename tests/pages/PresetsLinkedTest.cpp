// The Presets page on linked devices: three DQ5790s in a real chain behind the real serial transport (F03,
// F05, F06; the page shows F03's presets), the scope dialog and the operations that reach all of them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "PtyChainFixture.h"
#include "controls/KIRVComboBox.h"
#include "pages/FDQ57xxPresets.h"
#include "pages/FSavePresetsDialog.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/OptionButton.h"

namespace mwtest {
namespace {

// Drives F03's Presets page and checks both the lines that reach the simulated devices and the
// values left in the three documents. A test first seeds presets and power-on choices in the
// documents, opens the page, installs an answer for the scope dialog and queues the expected
// message boxes. Only then does it click, because the dialogs come up during the operation. Settle
// lets the exchange with the devices run out before lines and documents are read. In the expected
// lines X restores a preset, W saves, K deletes and P makes it the power-on preset.
class PresetsLinkedTest : public PtyChainFixture {
protected:
    // The ids are the numbers in the addresses that SetUp looks up: 3 is F03, 5 is F05 and 6 is
    // F06.
    void AddSimDevices() override {
        for (int id : {3, 5, 6}) sim.Add(devsim::Model::DQ5790, id, "2.5.0");
    }
    void SetUp() override {
        PtyChainFixture::SetUp();
        // A fatal failure here keeps the test body from running, so the tests may use the three
        // documents without checking them.
        ASSERT_EQ(chain->RealDeviceCount(), 3);
        f03 = Device("F03");
        f05 = Device("F05");
        f06 = Device("F06");
        ASSERT_TRUE(f03 && f05 && f06);
    }
    FDQ57xxPresets* Open() { return page = ShowPage<FDQ57xxPresets>("F03"); }
    // Nonempty contents are what makes a preset count as defined. This one is a single mute
    // command, whose effect the offline test can see in GlobalMute.
    static void Define(const DocumentRef& d, int n) {
        d->AttributeStore()->SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(std::string("GMUTEO0")));
    }
    // A value of 0 means that there is no power-on preset, which is what the deletion test expects
    // afterwards.
    static void PowerOn(const DocumentRef& d, int n) {
        d->AttributeStore()->SetDeviceValue("PresetPowerUp", vb::Variant(static_cast<std::int16_t>(n)));
    }
    // The next scope dialog answers: "all", "one" or "cancel", maybe with the box ticked; what it showed.
    struct ScopeAnswer {
        // "one" selects the single-device option before OK, "cancel" presses Cancel, and any other
        // text presses OK with the scope the dialog came up with.
        std::string Choice;
        bool Tick = false;
        // Counted so that a test can also prove that the dialog did not appear.
        int Shown = 0;
        std::string Title;
    };
    // The hook keeps a reference to the answer, so the answer must outlive it. The tests declare
    // the answer first, and locals are destroyed in reverse order.
    std::unique_ptr<platform::ScopedModalHook> AnswerScope(ScopeAnswer& answer) {
        return std::make_unique<platform::ScopedModalHook>([&answer](platform::Form& form) {
            // A form of another class makes this cast throw, so an unexpected dialog is not
            // answered by mistake.
            auto& dialog = dynamic_cast<FSavePresetsDialog&>(form);
            ++answer.Shown;
            answer.Title = dialog.Caption();
            // Box and option are set before the button is clicked, since the click ends the
            // dialog.
            if (answer.Tick) dialog.cbDontShowAgain->SetValue(1);
            if (answer.Choice == "one") dialog.obSavePresets(0).SetValue(true);
            (answer.Choice == "cancel" ? dialog.CancelButton : dialog.OKButton)->Click();
        });
    }
    std::vector<std::string> PresetLines() {
        std::vector<std::string> out;
        // Queries end in a question mark and are dropped, which leaves the commands. back() is
        // reached only when PRESET was found, so the line is not empty there.
        for (const auto& l : NewLines())
            if (l.find("PRESET") != std::string::npos && l.back() != '?') out.push_back(l);
        return out;
    }

    DocumentRef f03, f05, f06;
    FDQ57xxPresets* page = nullptr;
};

TEST_F(PresetsLinkedTest, RestoreOnAllReachesTheDevicesHoldingThePresetOneAfterAnotherThisOneLast) {
    // F05 is left without preset 20 so that the test can show it being passed over.
    for (const auto& d : {f03, f06}) Define(d, 20);
    ASSERT_TRUE(Open());
    ScopeAnswer all{"all", false, 0, ""};
    auto hook = AnswerScope(all);
    Prompter().ExpectMsgBox("Are you sure you want to restore preset Preset 20?", platform::vbYes);
    // The button index is the preset number less 16: 4 is preset 20 here, and 5, 6 and 8 are
    // presets 21, 22 and 24 in the tests below.
    page->cmdSelectPreset[4]->Click();
    Settle(30);
    Prompter().VerifyAndReset();
    EXPECT_EQ(all.Shown, 1);
    EXPECT_EQ(all.Title, "Restore Preset on Linked Devices");
    // Not sorted, because the order is the point: F06 comes first and the page's own device last.
    EXPECT_EQ(PresetLines(), (std::vector<std::string>{"F06PRESETX20", "F03PRESETX20"}));
    EXPECT_FALSE(chain->RestoreAllPresetsInitiated());
    EXPECT_EQ(Text(f03, "LastPresetExecuted"), "20");
    EXPECT_EQ(Text(f06, "LastPresetExecuted"), "20");
    EXPECT_EQ(Text(f05, "LastPresetExecuted"), "48");
}

TEST_F(PresetsLinkedTest, AnOfflineFirstCandidateIsRestoredInItsDocumentAndTheOthersOverTheWire) {
    for (const auto& d : {f03, f05, f06}) Define(d, 20);
    // Muted beforehand so that the restored preset, which unmutes, leaves a visible change.
    f05->AttributeStore()->SetControlValue("GlobalMute", vb::Variant(true));
    f05->AttributeStore()->SetControlValue("Online", vb::Variant(false));
    Settle();
    ASSERT_TRUE(Open());
    ScopeAnswer all{"all", false, 0, ""};
    auto hook = AnswerScope(all);
    Prompter().ExpectMsgBox("Are you sure you want to restore preset Preset 20?", platform::vbYes);
    page->cmdSelectPreset[4]->Click();
    Settle(30);
    Prompter().VerifyAndReset();
    // F05 gets no line as it is offline, yet the sequence goes on to F06 and F03.
    EXPECT_EQ(PresetLines(), (std::vector<std::string>{"F06PRESETX20", "F03PRESETX20"}));
    EXPECT_EQ(Text(f05, "LastPresetExecuted"), "20") << "restored in its document";
    EXPECT_EQ(Text(f05, "GlobalMute"), "False") << "the preset's settings";
    EXPECT_EQ(Text(f06, "LastPresetExecuted"), "20");
    EXPECT_EQ(Text(f03, "LastPresetExecuted"), "20");
}

TEST_F(PresetsLinkedTest, SavingOnAllSetsThePowerOnPresetWhereThereWasNone) {
    // F05 already has a power-on preset, so the question concerns F03 and F06 only and F05 must
    // keep 17.
    PowerOn(f05, 17);
    ASSERT_TRUE(Open());
    ScopeAnswer all{"all", false, 0, ""};
    auto hook = AnswerScope(all);
    Prompter().ExpectMsgBox("Some of the linked Halvin devices do not have a power-on preset defined yet.\r\n\r\n"
                            "Would you like to make Preset 21 the power-on preset for these devices?",
                            platform::vbYes);
    page->cmdStorePreset[5]->Click();
    Settle(30);
    Prompter().VerifyAndReset();
    auto lines = PresetLines();
    // The order between devices is not part of the rule here, so the lines are sorted. Three saves
    // and two power-on choices make five.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"F03PRESETP21", "F03PRESETW21", "F05PRESETW21", "F06PRESETP21",
                                               "F06PRESETW21"}));
    EXPECT_EQ(Text(f05, "PresetPowerUp"), "17");
    EXPECT_EQ(Text(f06, "PresetPowerUp"), "21");
    EXPECT_EQ(Text(f03, "PresetPowerUp"), "21");
    EXPECT_FALSE(Text(f05, "Preset21Contents").empty());
}

TEST_F(PresetsLinkedTest, DeletingThePowerOnPresetOnAllClearsItOnEachAffectedDevice) {
    for (const auto& d : {f03, f05, f06}) Define(d, 22);
    for (const auto& d : {f03, f05}) PowerOn(d, 22);
    // F06 holds preset 22 too but starts up with 30, so deleting 22 must leave its choice alone.
    PowerOn(f06, 30);
    ASSERT_TRUE(Open());
    ScopeAnswer all{"all", false, 0, ""};
    auto hook = AnswerScope(all);
    Prompter().ExpectMsgBox("Are you sure you want to delete preset Preset 22 from all devices?", platform::vbYes);
    page->cmdKillPreset[6]->Click();
    Settle(30);
    Prompter().VerifyAndReset();
    EXPECT_EQ(Text(f05, "PresetPowerUp"), "0");
    EXPECT_EQ(Text(f06, "PresetPowerUp"), "30");
    EXPECT_EQ(Text(f03, "PresetPowerUp"), "0") << "this device's, when its deletion was reported";
    for (const auto& d : {f03, f05, f06}) EXPECT_EQ(Text(d, "Preset22Contents"), "");
}

TEST_F(PresetsLinkedTest, PowerOnOnAllCreatesTheMissingPresetFirst) {
    for (const auto& d : {f03, f05}) Define(d, 23);
    // Preset 18 gives the list a current entry other than 23, so the End key really changes the
    // choice.
    Define(f03, 18);
    PowerOn(f03, 18);
    ASSERT_TRUE(Open());
    ScopeAnswer all{"all", false, 0, ""};
    auto hook = AnswerScope(all);
    Prompter().ExpectMsgBox("Preset 23 is not defined on all devices.\r\n\r\nDo you want to create it with the "
                            "current settings on those devices?",
                            platform::vbYes);
    page->cmbPowerOn->cbCombo()->setFocus();
    QTest::keyClick(page->cmbPowerOn->cbCombo(), Qt::Key_End);  // "User Preset 23"
    Settle(30);
    Prompter().VerifyAndReset();
    // F06's power-on choice waits for its save's answer; every device hears its own in order.
    auto lines = PresetLines();
    // Gives a line's position in order of arrival, or the number of lines if it is absent. It must
    // be used before the sort, which would put F06's P line ahead of its W line; the comparison
    // after the sort proves that both exist.
    const auto at = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    EXPECT_LT(at("F06PRESETW23"), at("F06PRESETP23"));
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"F03PRESETP23", "F05PRESETP23", "F06PRESETP23", "F06PRESETW23"}));
    for (const auto& d : {f03, f05, f06}) EXPECT_EQ(Text(d, "PresetPowerUp"), "23");
}

TEST_F(PresetsLinkedTest, CancelEndsAllAndTheRememberedScopeActsUnasked) {
    Define(f03, 18);
    Define(f03, 24);
    PowerOn(f03, 18);
    ASSERT_TRUE(Open());
    {
        // Cancel after a new power-on choice: the list shows the previous one and nothing starts.
        ScopeAnswer cancel{"cancel", true, 0, ""};
        // The box is ticked as well, to show that Cancel discards the tick: the nag setting
        // checked below is still on.
        auto hook = AnswerScope(cancel);
        page->cmbPowerOn->cbCombo()->setFocus();
        QTest::keyClick(page->cmbPowerOn->cbCombo(), Qt::Key_End);
        Settle();
        EXPECT_EQ(cancel.Shown, 1);
        EXPECT_EQ(page->cmbPowerOn->CurrentItemData(), 18);
        EXPECT_EQ(PresetLines(), std::vector<std::string>{});
        EXPECT_TRUE(vb::CBool(app->GetValue("ShowLinkedPresetsNag")));
    }
    {
        // All, remembered: a later delete acts on all linked devices without asking.
        ScopeAnswer remembered{"all", true, 0, ""};
        auto hook = AnswerScope(remembered);
        // Answering No keeps preset 24 for the last step, while the ticked scope is stored all the
        // same.
        Prompter().ExpectMsgBox("Are you sure you want to delete preset Preset 24 from all devices?", platform::vbNo);
        page->cmdKillPreset[8]->Click();
        // No Settle is needed, because both dialogs are answered within the click.
        Prompter().VerifyAndReset();
        EXPECT_EQ(remembered.Shown, 1);
        EXPECT_FALSE(vb::CBool(app->GetValue("ShowLinkedPresetsNag")));
        EXPECT_TRUE(vb::CBool(app->GetValue("SaveLinkedPresets")));
    }
    // Would cancel the deletion if the dialog came up, so the line sent below and the count of 0
    // both show that it did not.
    ScopeAnswer never{"cancel", false, 0, ""};
    auto hook = AnswerScope(never);
    Prompter().ExpectMsgBox("Are you sure you want to delete preset Preset 24 from all devices?", platform::vbYes);
    page->cmdKillPreset[8]->Click();
    Settle(30);
    Prompter().VerifyAndReset();
    EXPECT_EQ(never.Shown, 0);
    // Only F03 defines preset 24, so acting on all devices sends a single line.
    EXPECT_EQ(PresetLines(), std::vector<std::string>{"F03PRESETK24"});
    // Turns the question back on, the state in which the cancel step found it.
    app->AttributeStore()->SetControlValue("ShowLinkedPresetsNag", vb::Variant(true));
}

} // namespace
} // namespace mwtest
