// The Presets page on a real model document: the banks and their slots, the three lists, the names, the
// operations on one device online (the questions, the lines to the simulator, the status bar) and offline
// (the document carries the preset out itself), and the preset scope dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "PageFixture.h"
#include "app/CApplication.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVComboBox.h"
#include "controls/KIRVRadioButtons.h"
#include "pages/FDQ57xxPresets.h"
#include "pages/FSavePresetsDialog.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/RichTextBox.h"
#include "project/views/FCompareDialog.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

void PresetsPicture(QWidget& widget, const std::string& name) {
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + "/" + QString::fromStdString(name)));
}

class PresetsPageTest : public PageFixture {
protected:
    FDQ57xxPresets* Open() {
        doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03");
        page = ClickNode("DQ5790:03");
        if (!page) return nullptr;
        Run();
        page->Show("Presets");
        QApplication::processEvents();
        Run();
        bridge->TakeSent();
        return dynamic_cast<FDQ57xxPresets*>(page->View());
    }
    std::vector<std::string> Sent() { return bridge->TakeSent(); }
    std::string Status() { return vb::CStr(app->AttributeStore()->GetValue("StatusText")); }
    void Define(int n, const std::string& contents = "GMUTEO1") {
        Store(doc).SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(contents));
    }
    static std::vector<std::string> Entries(platform::ComboBox& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
        return out;
    }
    static void ChooseBank(FDQ57xxPresets& p, int bank) {
        QTest::mouseClick(p.cmdBankChoice->cmdButton(bank), Qt::LeftButton);
        QApplication::processEvents();
    }

    DocumentRef doc;
    FDQ57xxPropertyPage* page = nullptr;
};

TEST_F(PresetsPageTest, BanksAndSlots) {
    FDQ57xxPresets* p = Open();
    ASSERT_TRUE(p);
    Define(3);
    Define(21);
    EXPECT_EQ(p->Bank(), 1) << "the page opens on the first user bank";
    ChooseBank(*p, 0);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p->framePreset[i]->Caption(), "Factory Preset " + std::to_string(i));
        EXPECT_FALSE(p->cmdStorePreset[i]->Enabled());
        EXPECT_FALSE(p->cmdKillPreset[i]->Enabled());
        EXPECT_TRUE(p->txtPresetName[i]->Locked());
        EXPECT_EQ(p->cmdSelectPreset[i]->Enabled(), i == 3);
        EXPECT_EQ(p->txtPresetName[i]->Tag(), "Preset" + std::to_string(i) + "Label");
    }
    SaveScreenshot(*p, "page-DQ5790-Presets-Factory.png");
    ChooseBank(*p, 1);
    struct Slot {
        int Index;
        std::string Caption;
        bool Restore, Save, Delete;
    };
    for (const Slot& s : std::vector<Slot>{{4, "User Preset 20 (Empty)", false, true, false},
                                           {5, "User Preset 21", true, true, true}}) {
        SCOPED_TRACE(s.Caption);
        EXPECT_EQ(p->framePreset[s.Index]->Caption(), s.Caption);
        EXPECT_EQ(p->cmdSelectPreset[s.Index]->Enabled(), s.Restore);
        EXPECT_EQ(p->cmdStorePreset[s.Index]->Enabled(), s.Save);
        EXPECT_EQ(p->cmdKillPreset[s.Index]->Enabled(), s.Delete);
        EXPECT_FALSE(p->txtPresetName[s.Index]->Locked());
    }
    ChooseBank(*p, 2);
    EXPECT_EQ(p->framePreset[15]->Caption(), "User Preset 47 (Empty)");
    EXPECT_EQ(p->txtPresetName[15]->Text(), "Preset 47");
}

TEST_F(PresetsPageTest, TheListsAfterAnyNumberOfRefills) {
    Store(doc = AddDevice("CDQ5790", devsim::Model::DQ5790, "F03")).SetDeviceValue("Preset18Contents",
                                                                                     vb::Variant(std::string("GMUTEO1")));
    Store(doc).SetDeviceValue("Preset2Contents", vb::Variant(std::string("GMUTEO0")));
    Store(doc).SetDeviceValue("PresetPowerUp", vb::Variant(std::int16_t(18)));
    page = ClickNode("DQ5790:03");
    ASSERT_TRUE(page);
    page->Show("Presets");
    QApplication::processEvents();
    auto* p = dynamic_cast<FDQ57xxPresets*>(page->View());
    ASSERT_TRUE(p);
    ASSERT_EQ(p->cmbPowerOn->ListCount(), 2);
    EXPECT_EQ(p->cmbPowerOn->list(0), "Factory Preset 2: Preset 2");
    EXPECT_EQ(p->cmbPowerOn->ItemData(0), 2);
    EXPECT_EQ(p->cmbPowerOn->list(1), "User Preset 18: Preset 18");
    EXPECT_EQ(p->cmbPowerOn->ItemData(1), 18);
    EXPECT_EQ(p->cmbPowerOn->ListIndex(), 1) << "the power-on preset is shown";
    for (int refill = 0; refill < 3; ++refill) {
        // A name box losing the focus refills the lists.
        p->txtPresetName[0]->setFocus();
        QApplication::processEvents();
        p->txtPresetName[1]->setFocus();
        QApplication::processEvents();
        const auto last = Entries(*p->LastExecuted);
        ASSERT_EQ(last.size(), 49u);
        EXPECT_EQ(last[0], "Factory Preset 0: Preset 0");
        EXPECT_EQ(last[47], "User Preset 47: Preset 47");
        EXPECT_EQ(last[48], "<unknown>");
        EXPECT_EQ(p->LastExecuted->ListIndex(), 48) << "no restore known";
    }
    const auto compare = Entries(*p->cmbCompare);
    ASSERT_EQ(compare.size(), 49u);
    EXPECT_EQ(compare[0], "<select compare preset>");
    EXPECT_EQ(compare[19], "User Preset 18: Preset 18");
    // "<select compare preset>" compares nothing; a defined preset opens the results with both columns.
    factory->RegisterViewClass<FCompareDialog>("FCompareDialog");
    p->cmdCompare->Click();
    for (IView* v : factory->Views()) EXPECT_FALSE(dynamic_cast<FCompareDialog*>(v));
    // A preset of which the project holds nothing says so, and opens no results.
    p->cmbCompare->SetListIndex(1);
    Prompter().ExpectMsgBox("Factory Preset 0 holds no settings in the project, so there is nothing to compare it with.",
                            platform::vbOK);
    p->cmdCompare->Click();
    Prompter().VerifyAndReset();
    for (IView* v : factory->Views()) EXPECT_FALSE(dynamic_cast<FCompareDialog*>(v));
    p->cmbCompare->SetListIndex(19);
    p->cmdCompare->Click();
    QApplication::processEvents();
    FCompareDialog* results = nullptr;
    for (IView* v : factory->Views())
        if (auto* c = dynamic_cast<FCompareDialog*>(v)) results = c;
    ASSERT_TRUE(results);
    EXPECT_EQ(results->LocalName(), "Current");
    EXPECT_EQ(results->RemoteName(), "Preset 18");
}

TEST_F(PresetsPageTest, NamesKeepSixteenCharactersAndALongLabelSurvivesATab) {
    FDQ57xxPresets* p = Open();
    ASSERT_TRUE(p);
    auto* name = p->txtPresetName[4];
    name->setFocus();
    QApplication::processEvents();
    name->SetSelStart(0);
    name->SetSelLength(name->Length());
    QTest::keyClicks(name, "Morning conference");
    EXPECT_EQ(name->Text(), "Morning conferen");
    p->txtPresetName[5]->setFocus();
    QApplication::processEvents();
    Run();
    EXPECT_EQ(Text(doc, "Preset20Label"), "Morning conferen");
    EXPECT_EQ(p->cmbCompare->List(21), "User Preset 20: Preset 20") << "the compare list is filled once";
    EXPECT_EQ(p->LastExecuted->List(20), "User Preset 20: Morning conferen");
    // A paste with a line break joins the parts.
    name->setFocus();
    name->SetSelStart(0);
    name->SetSelLength(name->Length());
    name->SetSelText("Day\r\nshift");
    EXPECT_EQ(name->Text(), "Dayshift");
    p->txtPresetName[5]->setFocus();
    QApplication::processEvents();
    Run();
    Sent();
    // A 20-character label from the device shows 16 and is kept whole by a pass through the box.
    Store(doc).SetDeviceValue("Preset21Label", vb::Variant(std::string("Evening presentation")));
    EXPECT_EQ(p->txtPresetName[5]->Text(), "Evening presenta");
    p->txtPresetName[5]->setFocus();
    QApplication::processEvents();
    QTest::keyClick(p->txtPresetName[5], Qt::Key_Tab);
    QApplication::processEvents();
    Run();
    EXPECT_EQ(Text(doc, "Preset21Label"), "Evening presentation");
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(PresetsPageTest, OneDeviceOnline) {
    FDQ57xxPresets* p = Open();
    ASSERT_TRUE(p);
    const std::string name = doc->InstanceName();
    // Save: the power-on question (No), then the device saves and the page shows the preset.
    Prompter().ExpectMsgBox("You have not defined a power-on preset yet.  Would you like to make Preset 20 the "
                            "power-on preset?",
                            platform::vbNo);
    QTest::mouseClick(p->cmdStorePreset[4], Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<std::string>{"F03PRESETW20"});
    Run();
    Prompter().VerifyAndReset();
    EXPECT_FALSE(Text(doc, "Preset20Contents").empty());
    EXPECT_EQ(p->framePreset[4]->Caption(), "User Preset 20");
    EXPECT_EQ(Status(), name + " Preset 20 \"Preset 20\" saved.");
    // Saving over it asks first; No sends nothing.
    Prompter().ExpectMsgBox("Preset Preset 20 is not empty.  Are you sure you want to overwrite the previous contents?",
                            platform::vbNo);
    QTest::mouseClick(p->cmdStorePreset[4], Qt::LeftButton);
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    Prompter().VerifyAndReset();

    // Restore: No sends nothing, Yes the restore.
    Prompter().ExpectMsgBox("Are you sure you want to restore preset Preset 20?", platform::vbNo);
    QTest::mouseClick(p->cmdSelectPreset[4], Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    Prompter().ExpectMsgBox("Are you sure you want to restore preset Preset 20?", platform::vbYes);
    QTest::mouseClick(p->cmdSelectPreset[4], Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<std::string>{"F03PRESETX20"});
    Run();
    Prompter().VerifyAndReset();
    EXPECT_EQ(Status(), name + " Preset 20 \"Preset 20\" selected.");
    EXPECT_EQ(p->LastExecuted->ListIndex(), 20);
    EXPECT_EQ(Text(doc, "LastPresetExecuted"), "20");
    Sent();

    // The power-on choice, by the keyboard.
    p->cmbPowerOn->cbCombo()->setFocus();
    QTest::keyClick(p->cmbPowerOn->cbCombo(), Qt::Key_End);
    Run();
    EXPECT_EQ(Text(doc, "PresetPowerUp"), "20");
    EXPECT_EQ(simDevice->Get("PRESETP"), "20");
    Sent();

    // Delete: the device deletes, the power-on preset goes with it.
    Prompter().ExpectMsgBox("Are you sure you want to delete preset Preset 20 from this device?", platform::vbYes);
    QTest::mouseClick(p->cmdKillPreset[4], Qt::LeftButton);
    EXPECT_EQ(Sent(), std::vector<std::string>{"F03PRESETK20"});
    Run();
    Prompter().VerifyAndReset();
    EXPECT_EQ(Text(doc, "Preset20Contents"), "");
    EXPECT_EQ(Text(doc, "PresetPowerUp"), "0");
    EXPECT_EQ(p->framePreset[4]->Caption(), "User Preset 20 (Empty)");
    EXPECT_EQ(Status(), name + " Preset 20 \"Preset 20\" deleted.");
    SaveScreenshot(*p, "page-DQ5790-Presets.png");
}

TEST_F(PresetsPageTest, OneDeviceOffline) {
    FDQ57xxPresets* p = Open();
    ASSERT_TRUE(p);
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Run();
    Sent();
    Store(doc).SetControlValue("GlobalMute", vb::Variant(true));
    Store(doc).SetControlValue("PresetPowerUp", vb::Variant(std::int16_t(17)));
    QTest::mouseClick(p->cmdStorePreset[4], Qt::LeftButton);
    Run();
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    const std::string saved = Text(doc, "Preset20Contents");
    EXPECT_NE(saved.find("GMUTEO"), std::string::npos) << saved;
    EXPECT_EQ(p->framePreset[4]->Caption(), "User Preset 20");
    EXPECT_NE(Status().find("saved."), std::string::npos);
    // The document takes the preset's settings.
    Store(doc).SetControlValue("GlobalMute", vb::Variant(false));
    Prompter().ExpectMsgBox("Are you sure you want to restore preset Preset 20?", platform::vbYes);
    QTest::mouseClick(p->cmdSelectPreset[4], Qt::LeftButton);
    Run();
    Prompter().VerifyAndReset();
    EXPECT_EQ(Text(doc, "GlobalMute"), "True");
    EXPECT_EQ(Text(doc, "LastPresetExecuted"), "20");
    EXPECT_EQ(p->LastExecuted->ListIndex(), 20);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(PresetsPageTest, TheScopeDialogsTitlesChoicesAndAnswers) {
    struct Type {
        std::int32_t DialogType;
        std::string Title, One, All, OneCode, AllCode, Picture;
    };
    const std::vector<Type> types = {
        {0, "Save Preset on Linked Devices", "Save preset 20 on only this device", "Save preset 20 on all linked devices",
         "SaveToOne", "SaveToAll", "Save"},
        {1, "Restore Preset on Linked Devices", "Restore preset 20 on only this device",
         "Restore preset 20 on all linked devices", "RestoreToOne", "RestoreToAll", "Restore"},
        {2, "Delete Preset on Linked Devices", "Delete preset 20 on only this device",
         "Delete preset 20 on all linked devices", "DeleteFromOne", "DeleteFromAll", "Delete"},
        {3, "Set Power-on Preset on Linked Devices", "Set power-on preset to 20 on only this device",
         "Set power-on preset to 20 on all linked devices", "PowerOnOne", "PowerOnAll", "PowerOn"}};
    IAttributeStore& settings = *app->AttributeStore();
    auto flag = [&settings](const char* key) { return vb::CBool(settings.GetValue(key)); };
    for (const Type& t : types) {
        SCOPED_TRACE(t.Title);
        struct Answer {
            const char* How;  // "ok", "lower", "tick", "cancel", "tickcancel"
            std::string Code;
            bool SaveLinked, ShowNag;
        };
        for (const Answer& a : std::vector<Answer>{{"ok", t.AllCode, true, true},
                                                   {"lower", t.OneCode, false, true},
                                                   {"tick", t.AllCode, true, false},
                                                   {"cancel", "Cancel", false, true},
                                                   {"tickcancel", "Cancel", true, false}}) {
            SCOPED_TRACE(a.How);
            const std::string how = a.How;
            // Cancel leaves both settings as they were: start from the other state.
            const bool startLinked = how == "tickcancel", startNag = how != "tickcancel";
            settings.SetControlValue("SaveLinkedPresets", vb::Variant(startLinked));
            settings.SetControlValue("ShowLinkedPresetsNag", vb::Variant(startNag));
            auto* dialog = new FSavePresetsDialog();
            dialog->SetDialogType(t.DialogType);
            dialog->SetPresetNumber(20);
            platform::Load(*dialog);
            EXPECT_EQ(dialog->ReturnCode(), "Cancel");
            EXPECT_EQ(dialog->Caption(), t.Title);
            EXPECT_EQ(dialog->obSavePresets(0).Caption(), t.One);
            EXPECT_EQ(dialog->obSavePresets(1).Caption(), t.All);
            EXPECT_TRUE(dialog->obSavePresets(1).Value());
            platform::ScopedModalHook hook([&](platform::Form& form) {
                auto& shown = dynamic_cast<FSavePresetsDialog&>(form);
                QApplication::processEvents();
                if (how == "ok") PresetsPicture(shown, "FSavePresetsDialog-" + t.Picture + ".png");
                if (how == "lower") QTest::mouseClick(&shown.obSavePresets(0), Qt::LeftButton, {}, QPoint(8, 8));
                if (how == "tick" || how == "tickcancel")
                    QTest::mouseClick(shown.cbDontShowAgain, Qt::LeftButton, {}, QPoint(8, 8));
                QTest::mouseClick(how == "cancel" || how == "tickcancel" ? shown.CancelButton : shown.OKButton,
                                  Qt::LeftButton);
            });
            dialog->Show(platform::vbModal);
            EXPECT_EQ(dialog->ReturnCode(), a.Code);
            EXPECT_EQ(flag("SaveLinkedPresets"), a.SaveLinked);
            EXPECT_EQ(flag("ShowLinkedPresetsNag"), a.ShowNag);
            if (dialog->Loaded()) platform::Unload(*dialog);
        }
    }
}

} // namespace
} // namespace mwtest
