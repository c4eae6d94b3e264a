// The DQ3612's "Presets" tab on a document online against the simulator: the slot choice and the two memory
// buttons online and offline, the transfer dialog's answers with the progress window, and the factory reset.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <algorithm>

#include "OlderPageFixture.h"
#include "comm/FProgress.h"
#include "models/CDQ3612.h"
#include "models/pages/FDQ3612Presets.h"
#include "platform/system/Clock.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "project/views/FSynchronizeDialog.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Runs the Presets page through its message boxes, its transfer dialog and the progress window
// while the simulated mixer answers. Click suits actions that finish in one Run. Transfers and
// full reads click directly instead and then turn the clock themselves, by RunTransfer or a loop
// of Run. Answer has to be set up before the click that opens the dialog, and Open before
// everything else.
class DQ3612PresetsPageTest : public OlderPageFixture {
protected:
    // The simulator's profile is loaded before the page opens, and the words sent up to the end of
    // opening are discarded. Null means that the node or the expected view was not found.
    FDQ3612Presets* Open() {
        doc = AddOlder(OlderPageModels().back());
        mixer->LoadProfile();
        page = ClickOlderNode("DQ3612:09");
        if (!page) return nullptr;
        page->Show("Presets");
        Run();
        SentWords();
        return dynamic_cast<FDQ3612Presets*>(page->View());
    }
    std::vector<std::string> Click(QWidget* w) {
        SentWords();
        QTest::mouseClick(w, Qt::LeftButton);
        Run();
        return SentWords();
    }
    // Casts to a reference, so a document that is no IDevice throws instead of giving null.
    IDevice& Device() { return dynamic_cast<IDevice&>(*doc); }
    // Runs the virtual clock until the device's sequence ends; what the progress window showed on the way.
    struct Progress {
        // Stays at 1 while the same window is on display. It rises on each turn that finds a
        // different one, so a higher number tells of a change and is no exact count.
        int Windows = 0;
        std::vector<std::int32_t> Values;
        std::int32_t Total = 0;
    };
    // With the default of -1 nothing is cancelled, as the number of recorded values cannot be
    // negative. Without a progress window the result comes back empty, with Windows at 0.
    Progress RunTransfer(int cancelAfter = -1) {
        Progress seen;
        // QPointer turns null when the window is deleted, and the posted click tests for that.
        QPointer<FProgress> window = Device().ProgressWindow();
        if (!window) return seen;
        seen.Windows = 1;
        // The user's click on Cancel arrives once the bar has moved that often.
        QObject::connect(window->ProgressBar1, &QProgressBar::valueChanged, window, [&seen, window, cancelAfter] {
            seen.Values.push_back(window->Value());
            seen.Total = window->Total();
            // The click is posted, not made here, so it arrives after the bar's own signal has
            // been handled and not in the middle of it.
            if (static_cast<int>(seen.Values.size()) == cancelAfter)
                platform::Post([window] {
                    if (window) QTest::mouseClick(window->cbCancel, Qt::LeftButton);
                });
        });
        // The limit of 4000 turns ends the loop if the sequence never finishes; the caller's
        // checks then fail instead of the test hanging.
        for (int i = 0; i < 4000 && Device().CommandSequenceRunning(); ++i) {
            if (Device().ProgressWindow() && Device().ProgressWindow() != window) ++seen.Windows;
            Run(1);
        }
        return seen;
    }
    // The next transfer dialog answers by its button (or by Escape).
    std::unique_ptr<platform::ScopedModalHook> Answer(const std::string& button, int* shown = nullptr) {
        return std::make_unique<platform::ScopedModalHook>([button, shown](platform::Form& form) {
            auto* dialog = dynamic_cast<FSynchronizeDialog*>(&form);
            // Forms of another type are left alone, and they do not count as shown.
            if (!dialog) return;
            if (shown) ++*shown;
            EXPECT_TRUE(dialog->cbCompare->isVisibleTo(dialog));
            if (button == "Escape") QTest::keyClick(dialog, Qt::Key_Escape);
            else if (button == "Download") dialog->cbDownload->Click();
            else if (button == "Upload") dialog->cbUpload->Click();
            else if (button == "Compare") dialog->cbCompare->Click();
            else dialog->cbCancel->Click();
        });
    }
    // Counts the words that end in a question mark, the queries. The test for an empty word comes
    // first because back() needs at least one character.
    static int Queries(const std::vector<std::string>& words) {
        return static_cast<int>(
            std::count_if(words.begin(), words.end(), [](const std::string& w) { return !w.empty() && w.back() == '?'; }));
    }

    DocumentRef doc;
    FOlderModelPropertyPage* page = nullptr;
};

TEST_F(DQ3612PresetsPageTest, TheMemoryButtonsWaitForASlotAgainAfterATabSwitch) {
    FDQ3612Presets* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->SubViewName(), "Presets");
    const char* names[] = {"Memory Slot 0 (Power on Preset)", "Memory Slot 1", "Memory Slot 2", "Memory Slot 3"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p->tbPreset[k]->Text(), names[k]);
        EXPECT_FALSE(p->optPreset[k]->Value());
    }
    EXPECT_FALSE(p->cbSaveToNV->Enabled());
    EXPECT_FALSE(p->cbLoadFromNV->Enabled());
    SaveScreenshot(*page, "FDQ3612PropertyPage2-Presets.png");
    const std::vector<std::string> problems = OlderLayoutProblems(*p);
    EXPECT_EQ(problems, std::vector<std::string>{});

    // Choosing a slot is what enables both memory buttons; until then there is no slot to save to
    // or load from.
    QTest::mouseClick(p->optPreset[3], Qt::LeftButton);
    EXPECT_TRUE(p->cbSaveToNV->Enabled());
    EXPECT_TRUE(p->cbLoadFromNV->Enabled());
    EXPECT_EQ(p->ChosenSlot(), 3);

    ClickTab(*page, "Options");
    ClickTab(*page, "Presets");
    // The tab switch built a new page, so p is fetched again. The choice of slot 3 is not carried
    // over.
    p = dynamic_cast<FDQ3612Presets*>(page->View());
    ASSERT_TRUE(p);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(p->optPreset[k]->Value());
    EXPECT_FALSE(p->cbSaveToNV->Enabled());
    EXPECT_FALSE(p->cbLoadFromNV->Enabled());
    EXPECT_EQ(Prompter().PendingCount(), 0);
}

TEST_F(DQ3612PresetsPageTest, SaveAndLoadAskFirstAndReachTheDeviceOnline) {
    FDQ3612Presets* p = Open();
    ASSERT_TRUE(p);
    QTest::mouseClick(p->optPreset[2], Qt::LeftButton);
    const std::string question = "This action will overwrite the settings in memory slot 2.  Do you want to continue?";
    std::string title;
    // The first click is answered Cancel, and the handler compares the whole question, slot number
    // included, and records the title. Nothing may be sent.
    Prompter().OnMsgBox([&](const PromptRecord& r) {
        EXPECT_EQ(r.Text, question);
        title = r.Title;
        return static_cast<int>(platform::vbCancel);
    });
    EXPECT_EQ(Click(p->cbSaveToNV), std::vector<std::string>{});
    EXPECT_EQ(title, "Save to NV Memory");
    // Taken after the cancelled attempt, so the difference found below comes from the accepted
    // save. That check needs live settings that differ from what slot 2 held.
    const auto before = mixer->Preset(2);
    Prompter().ExpectMsgBox(question, platform::vbOK);
    EXPECT_EQ(Click(p->cbSaveToNV), std::vector<std::string>{"SAVENV2"});
    EXPECT_NE(mixer->Preset(2), before);
    // A saved slot must equal the live settings key by key, not merely have changed.
    for (const auto& [key, value] : mixer->Preset(2)) EXPECT_EQ(mixer->Get(key), value) << key;

    // Load: the same title; the device makes preset 1 live and the document reads every setting.
    QTest::mouseClick(p->optPreset[1], Qt::LeftButton);
    title.clear();
    Prompter().OnMsgBox([&](const PromptRecord& r) {
        EXPECT_EQ(r.Text, "This action will overwrite the current settings.  Do you want to continue?");
        title = r.Title;
        return static_cast<int>(platform::vbCancel);
    });
    EXPECT_EQ(Click(p->cbLoadFromNV), std::vector<std::string>{});
    EXPECT_EQ(title, "Save to NV Memory");
    Prompter().ExpectMsgBox("overwrite the current settings", platform::vbOK);
    SentWords();
    QTest::mouseClick(p->cbLoadFromNV, Qt::LeftButton);
    // The restore is followed by a read of the whole document, which takes more than the one Run
    // that Click gives.
    for (int i = 0; i < 40; ++i) Run();
    const auto sent = SentWords();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "RESTNV1");
    // RESTNV1 must come first, as queries sent ahead of it would read the old settings. The
    // factory reset below expects the same 62 queries.
    EXPECT_EQ(Queries(sent), 62);
    EXPECT_EQ(mixer->Recalled(), std::vector<int>{1});
    for (const auto& [key, word] : std::vector<std::pair<std::string, std::string>>{
             {"Input1Gain", "GAINI1"}, {"ZoneAVol", "GAINZA"}, {"OperatingMode", "SR"}, {"Input8Mute", "MUTEI8"}}) {
        std::string want = mixer->Preset(1).at(word);
        // The mixer stores a mute as 1 or 0, the document as True or False, so the wanted text is
        // translated for this key.
        if (key == "Input8Mute") want = want == "1" ? "True" : "False";
        EXPECT_EQ(Text(doc, key), want) << key;
    }
    EXPECT_EQ(Prompter().PendingCount(), 0);
}

TEST_F(DQ3612PresetsPageTest, OfflineTheMemoryButtonsWorkOnThePresetTexts) {
    FDQ3612Presets* p = Open();
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Run();
    SentWords();
    QTest::mouseClick(p->optPreset[0], Qt::LeftButton);
    // Changed while offline, so the 7 is in the document and the saved text has to take it from
    // there.
    Store(doc).SetControlValue("ZoneAVol", vb::Variant(std::int16_t(7)));
    Prompter().ExpectMsgBox("memory slot 0.", platform::vbOK);
    EXPECT_EQ(Click(p->cbSaveToNV), std::vector<std::string>{});
    const std::string text = Text(doc, "Preset0Contents");
    // The carriage return ends the entry, so the search finds GAINZA with exactly 7 and not with a
    // longer number.
    EXPECT_NE(text.find("GAINZA7\r"), std::string::npos);

    // Moves the live value away to 2. Loading slot 0 must bring back 7, with no word to the
    // device.
    Store(doc).SetControlValue("ZoneAVol", vb::Variant(std::int16_t(2)));
    Prompter().ExpectMsgBox("overwrite the current settings", platform::vbOK);
    EXPECT_EQ(Click(p->cbLoadFromNV), std::vector<std::string>{});
    EXPECT_EQ(Text(doc, "ZoneAVol"), "7");
    EXPECT_EQ(Prompter().PendingCount(), 0);
}

TEST_F(DQ3612PresetsPageTest, SynchronizeRunsTheChosenTransferInTheProgressWindow) {
    FDQ3612Presets* p = Open();
    ASSERT_TRUE(p);
    // Cancel and Escape start nothing.
    for (const std::string& button : {std::string("Cancel"), std::string("Escape")}) {
        SCOPED_TRACE(button);
        int shown = 0;
        auto hook = Answer(button, &shown);
        // The dialog runs inside the click, so shown is already counted when Click returns.
        EXPECT_EQ(Click(p->cbSynchronize), std::vector<std::string>{});
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(Device().CommandSequenceRunning());
        EXPECT_FALSE(Device().ProgressWindow());
        EXPECT_TRUE(vb::CBool(Store(doc).GetValue("Online")));
    }

    // Download: the device's settings come into the document; the window shows the total and each position.
    mixer->Set("GAINZB", "13");
    Store(doc).SetDeviceValue("ZoneBVol", vb::Variant(std::int16_t(1)));
    {
        auto hook = Answer("Download");
        // The download also asks about the presets; the answer No keeps them out of the transfer.
        Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
        // Clicked directly, because Click would Run the clock before RunTransfer could attach to
        // the progress window.
        QTest::mouseClick(p->cbSynchronize, Qt::LeftButton);
        ASSERT_TRUE(Device().CommandSequenceRunning());
        const Progress seen = RunTransfer();
        EXPECT_EQ(seen.Windows, 1);
        EXPECT_GT(seen.Total, 0);
        EXPECT_GT(seen.Values.size(), 10u);
        // The bar may stand still or advance, but not go back.
        EXPECT_TRUE(std::is_sorted(seen.Values.begin(), seen.Values.end()));
        EXPECT_FALSE(Device().ProgressWindow());
        EXPECT_EQ(Text(doc, "ZoneBVol"), "13");
    }

    // Upload: the document's settings go to the device.
    Store(doc).SetDeviceValue("ZoneBVol", vb::Variant(std::int16_t(3)));
    {
        auto hook = Answer("Upload");
        QTest::mouseClick(p->cbSynchronize, Qt::LeftButton);
        ASSERT_TRUE(Device().CommandSequenceRunning());
        const Progress seen = RunTransfer();
        EXPECT_EQ(seen.Windows, 1);
        EXPECT_GT(seen.Values.size(), 10u);
        EXPECT_FALSE(Device().ProgressWindow());
        EXPECT_EQ(mixer->Get("GAINZB"), "3");
    }

    // The window's Cancel ends a transfer half-way.
    {
        auto hook = Answer("Download");
        Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
        QTest::mouseClick(p->cbSynchronize, Qt::LeftButton);
        // Cancel is clicked after the third change of the bar. The sequence and its window must
        // both be gone, and the last value must lie below the total.
        const Progress seen = RunTransfer(3);
        EXPECT_FALSE(Device().CommandSequenceRunning());
        EXPECT_FALSE(Device().ProgressWindow());
        EXPECT_LT(seen.Values.back(), seen.Total);
    }
    EXPECT_EQ(Prompter().PendingCount(), 0);
}

TEST_F(DQ3612PresetsPageTest, ResetSendsTheFactoryResetAndTheDocumentIsReadAgain) {
    FDQ3612Presets* p = Open();
    ASSERT_TRUE(p);
    // Gives the document a 9 that the reset must replace; the 0 checked at the end is read back
    // from the device.
    Store(doc).SetDeviceValue("ZoneAVol", vb::Variant(std::int16_t(9)));
    std::string title;
    Prompter().OnMsgBox([&](const PromptRecord& r) {
        EXPECT_EQ(r.Text, "This action will reset all your settings.  You will lose any changes you have made.");
        title = r.Title;
        return static_cast<int>(platform::vbCancel);
    });
    EXPECT_EQ(Click(p->cbResetDefaults), std::vector<std::string>{});
    EXPECT_EQ(title, "Reset to Factory Defaults");

    Prompter().ExpectMsgBox("reset all your settings", platform::vbOK);
    SentWords();
    QTest::mouseClick(p->cbResetDefaults, Qt::LeftButton);
    // Leaves time for the reset and the full read after it. RESETF has to be first, so that the 62
    // queries fetch the defaults.
    for (int i = 0; i < 40; ++i) Run();
    const auto sent = SentWords();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "RESETF");
    EXPECT_EQ(Queries(sent), 62);
    EXPECT_EQ(Text(doc, "ZoneAVol"), "0");
    EXPECT_EQ(mixer->Get("GAINZA"), "0");

    // Offline the transfer and the reset say why and send nothing.
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Run();
    SentWords();
    for (platform::CommandButton* b : {p->cbResetDefaults, p->cbSynchronize}) {
        SCOPED_TRACE(b->Caption());
        int shown = 0;
        // The hook stands ready only to count. With shown still 0, the offline message came in
        // place of the transfer dialog and not after it.
        auto hook = Answer("Download", &shown);
        Prompter().ExpectMsgBox("offline", platform::vbOK);
        EXPECT_EQ(Click(b), std::vector<std::string>{});
        EXPECT_EQ(shown, 0);
    }
    EXPECT_EQ(Prompter().PendingCount(), 0);
}

} // namespace
} // namespace mwtest
