// The Options page on the real model documents online against the simulator: the layout of each model, the
// controls on both routes (a change reaches the device; a value changed on the device and queried moves the
// control and sends nothing back), the ID check, the meter list and the password dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <algorithm>

#include "PageFixture.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVComboBox.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "framework/BindingCollection.h"
#include "framework/CDataBinding.h"
#include "framework/CViewTemplate.h"
#include "framework/Global.h"
#include "pages/FDQ57xxDialer.h"
#include "pages/FDQ57xxOptions.h"
#include "pages/FDQ57xxPresets.h"
#include "pages/FPassword.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/instruments/iSwitchSliderX.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// One model the tests run against. ClassName and Sim must name the same device, once as the
// document's class and once as the simulator's model; Model is the value the tests branch on.
struct OptionsModel {
    std::string ClassName;
    devsim::Model Sim;
    DQ57xxModel Model;
    // A letter followed by two digits. OpenModel drops the letter to build the tree node's
    // caption, so "DQ5746" and "B03" give "DQ5746:03".
    std::string Address;
    std::string Name;
};

// Tests pick models by position, so the order is part of the contract: 0 is the DQ5790, 2 the
// DQ5746, 3 the DQ5713 and 5 the DQ5705. Add new models at the end. The list is built on the first
// call and lives until the program ends, so references into it stay valid.
const std::vector<OptionsModel>& OptionsModels() {
    static const std::vector<OptionsModel> models = {
        {"CDQ5790", devsim::Model::DQ5790, DQ57xxModel::DQ5790, "F03", "DQ5790"},
        {"CDQ5746e", devsim::Model::DQ5746e, DQ57xxModel::DQ5746e, "H03", "DQ5746e"},
        {"CDQ5746", devsim::Model::DQ5746, DQ57xxModel::DQ5746, "B03", "DQ5746"},
        {"CDQ5713", devsim::Model::DQ5713, DQ57xxModel::DQ5713, "S03", "DQ5713"},
        {"CDQ5712", devsim::Model::DQ5712, DQ57xxModel::DQ5712, "Q03", "DQ5712"},
        {"CDQ5705", devsim::Model::DQ5705, DQ57xxModel::DQ5705, "T03", "DQ5705"},
    };
    return models;
}

// The helpers share the member doc: OpenModel fills it and FromDevice queries through it, so a
// test opens a device first. The page pointers they hand out may be null, and the tests assert on
// them before use.
class OptionsPageTest : public PageFixture {
protected:
    // The model's own document class, online against the simulator.
    FDQ57xxPropertyPage* OpenModel(const OptionsModel& m) {
        doc = AddDevice(m.ClassName, m.Sim, m.Address);
        if (!doc) return nullptr;
        FDQ57xxPropertyPage* page = ClickNode(m.Name + ":" + m.Address.substr(1));
        Run();
        // Taking the lines also empties the list, so the traffic of opening the page does not
        // count in a test's later checks.
        bridge->TakeSent();
        return page;
    }
    // Gives null when the page does not exist or the view is of another type. The pointer holds
    // only while "Options" is the shown page; after showing another one it has to be fetched
    // again.
    FDQ57xxOptions* Options(FDQ57xxPropertyPage* page) {
        page->Show("Options");
        QApplication::processEvents();
        return dynamic_cast<FDQ57xxOptions*>(page->View());
    }
    FDQ57xxOptions* Open5790() {
        FDQ57xxPropertyPage* page = OpenModel(OptionsModels()[0]);
        return page ? Options(page) : nullptr;
    }
    // Each call returns the lines since the previous call and forgets them. A bare Sent() whose
    // result is dropped therefore marks the start of a new observation.
    std::vector<std::string> Sent() { return bridge->TakeSent(); }
    // The device's value changed on the device and read back; what went out besides the query.
    std::vector<std::string> FromDevice(const std::string& simKey, const std::string& value,
                                        const std::string& attribute) {
        // Changes the simulator alone; the document hears of it only through the query below. An
        // empty result means the control followed the report without sending its new value back.
        simDevice->Set(simKey, value);
        // Must come before the query: a command left over from an earlier click would otherwise be
        // returned as if the report had caused it.
        Sent();
        dynamic_cast<IDQ57xx&>(*doc).QueryAttribute(attribute, false);
        Run();
        std::vector<std::string> lines = Sent();
        // Queries are recognised by their closing question mark. The test for an empty line comes
        // first because back() on an empty string is undefined.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return !l.empty() && l.back() == '?'; }),
                    lines.end());
        return lines;
    }
    // Collects the field names of the bindings whose control sits somewhere below the given
    // widget; the widget itself does not count as its own ancestor. Controls that are not widgets
    // are skipped. The names come in the collection's order, so callers search or sort them.
    static std::vector<std::string> BoundKeys(FDQ57xxOptions& p, QWidget* inside) {
        std::vector<std::string> keys;
        for (const auto& b : p.BindingCollection()->NewEnum()) {
            auto* w = qobject_cast<QWidget*>(b->Control());
            if (w && inside->isAncestorOf(w)) keys.push_back(b->fieldName());
        }
        return keys;
    }
    static void SavePage(QWidget& form, const std::string& name) {
        form.resize(form.size());
        SaveScreenshot(form, name);
    }

    // Replaced by each OpenModel call. A test that opens several devices destroys the old document
    // before it opens the next.
    DocumentRef doc;
};

// The models fall into three groups: telephone (DQ5746, DQ5713, DQ5705), headset (DQ5746e) and
// neither (DQ5790, DQ5712). Each pass opens one model, checks its group's controls, saves the
// pictures, switches the user mode to and fro, and then removes page and document so that the next
// model starts alone.
TEST_F(OptionsPageTest, LayoutOfEachModel) {
    for (const OptionsModel& m : OptionsModels()) {
        SCOPED_TRACE(m.Name);
        // Set before the page opens, because a page loaded in mode 0 has no width or height and
        // the size checks below would fail.
        app->SetUserMode(2);
        FDQ57xxPropertyPage* page = OpenModel(m);
        ASSERT_TRUE(page);
        // Every "ContainerResize" and "ForceRefresh" the page sends its parent.
        FDQ57xxOptions* p = Options(page);
        ASSERT_TRUE(p);
        const bool telephone = m.Model == DQ57xxModel::DQ5746 || m.Model == DQ57xxModel::DQ5713 ||
                               m.Model == DQ57xxModel::DQ5705;
        const bool e = m.Model == DQ57xxModel::DQ5746e;
        EXPECT_EQ(p->PhoneSettingsFrame->isVisibleTo(p), telephone || e);
        EXPECT_EQ(p->Width(), FDQ57xxOptions::kDesignWidth);
        // Only the neither group opens at the reduced height; the headset model keeps the frame
        // and thus the full height.
        EXPECT_EQ(p->Height(), telephone || e ? FDQ57xxOptions::kDesignHeight : FDQ57xxOptions::kHeightWithoutTelephone);
        const std::vector<std::string> bound = BoundKeys(*p, p->PhoneSettingsFrame);
        if (!telephone && !e) {
            EXPECT_EQ(bound, std::vector<std::string>{});
        } else if (telephone) {
            // This checks presence only, so a further bound key would not fail here. The headset
            // branch below is stricter and compares the complete set.
            for (const char* key : {"AutoAnswer", "AutoHangupCP", "AutoHangupLD", "LineEchoCancel", "LineEchoCancelMode",
                                    "DTMFGain", "DialToneGain", "UserToneGainTo", "UserToneGainFrom", "RingTones",
                                    "EntryTones", "Country"})
                EXPECT_NE(std::find(bound.begin(), bound.end(), key), bound.end()) << key;
            EXPECT_TRUE(p->cbCountry->isVisibleTo(p));
            EXPECT_FALSE(p->cbHeadset->isVisibleTo(p));
            // Suppression follows the echo canceller.
            Store(doc).SetDeviceValue("LineEchoCancel", vb::Variant(false));
            // Checked without running the event loop: the switch has to follow the stored value
            // within the SetDeviceValue call itself.
            EXPECT_FALSE(p->LECSuppression->Enabled());
            Store(doc).SetDeviceValue("LineEchoCancel", vb::Variant(true));
            EXPECT_TRUE(p->LECSuppression->Enabled());
            Store(doc).SetDeviceValue("Country", vb::Variant(std::int16_t(5)));
            // The stored number is matched against the entry's item data, not against its position
            // in the list.
            EXPECT_EQ(p->cbCountry->CurrentItemData(), 5);
            EXPECT_EQ(p->cbCountry->Text(), CountryName(5));
        } else {
            // Sorted so that the comparison depends on which keys are bound and not on the order
            // in which the page bound them.
            std::vector<std::string> sorted = bound;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<std::string>{"HeadsetInterface", "UserToneGainFrom", "UserToneGainTo"}));
            EXPECT_TRUE(p->UserToneGainTo->isVisibleTo(p));
            EXPECT_TRUE(p->UserToneGainFrom->isVisibleTo(p));
            EXPECT_FALSE(p->DTMFGain->isVisibleTo(p));
            EXPECT_FALSE(p->PhoneAutoAnswer->isVisibleTo(p));
            EXPECT_TRUE(p->LECSuppression->isVisibleTo(p));
            // On the headset model the switch is visible but stays disabled, and
            // LineEchoCancelMode is absent from the bound keys compared above.
            EXPECT_FALSE(p->LECSuppression->Enabled());
            EXPECT_FALSE(p->cbCountry->isVisibleTo(p));
            EXPECT_FALSE(p->lbCountry->isVisibleTo(p));
            ASSERT_TRUE(p->cbHeadset->isVisibleTo(p));
            ASSERT_EQ(p->cbHeadset->ListCount(), 4);
            EXPECT_EQ(p->cbHeadset->list(0), "Disabled");
            // Item data equals list position here, so the stored value 2 below selects the third
            // entry.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(p->cbHeadset->ItemData(i), i);
            Store(doc).SetDeviceValue("HeadsetInterface", vb::Variant(std::int16_t(2)));
            EXPECT_EQ(p->cbHeadset->CurrentItemData(), 2);
        }
        SavePage(*p, "page-" + m.Name + "-Options.png");
        // The other two pages of this work, for their pictures.
        page->Show("Presets");
        QApplication::processEvents();
        ASSERT_TRUE(dynamic_cast<FDQ57xxPresets*>(page->View()));
        SavePage(*dynamic_cast<QWidget*>(page->View()), "page-" + m.Name + "-Presets.png");
        // The headset model is left out here although it shows the telephone frame.
        if (telephone) {
            page->Show("Dialer");
            QApplication::processEvents();
            ASSERT_TRUE(dynamic_cast<FDQ57xxDialer*>(page->View()));
            SavePage(*dynamic_cast<QWidget*>(page->View()), "page-" + m.Name + "-Dialer.png");
        }
        page->Show("Options");
        QApplication::processEvents();
        // Fetched anew because the page was replaced when "Presets" was shown. A replaced page is
        // deleted once events run, so the earlier pointer may dangle.
        p = dynamic_cast<FDQ57xxOptions*>(page->View());
        ASSERT_TRUE(p);

        // Basic mode: nothing shows; back in advanced mode the design size returns.
        app->SetUserMode(0);
        QApplication::processEvents();
        // The page collapses its own size to zero rather than only hiding its controls, so its
        // parent can give the room away.
        EXPECT_EQ(p->Width(), 0);
        EXPECT_EQ(p->Height(), 0);
        app->SetUserMode(2);
        QApplication::processEvents();
        EXPECT_EQ(p->Width(), FDQ57xxOptions::kDesignWidth);
        // This holds for each model, also for the two that opened at kHeightWithoutTelephone: the
        // return from mode 0 sets the full design height.
        EXPECT_EQ(p->Height(), FDQ57xxOptions::kDesignHeight);
        page->Destroy();
        QApplication::processEvents();
        // The page goes first because its controls are bound to this document.
        doc->Destroy();
        Run();
    }
}

// The page's parent as far as the page talks to it: the names of what it was told, in order.
class OptionsRecordingHost : public IView {
public:
    // Keeps the name and ignores document and value. Because whole lists are compared later, a
    // message sent twice or in another order fails the test.
    void Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) override {
        names.push_back(name);
    }
    std::vector<std::string> names;
};

// Creates the page directly under a recording host instead of through the property page, so that
// each message to the parent can be read. Both passes use the same document and differ in the mode
// that holds while the page loads.
TEST_F(OptionsPageTest, TheSizeByUserModeAndWhatThePageTellsItsParent) {
    doc = AddDevice("CDQ5746", devsim::Model::DQ5746, "B03");
    for (const std::int32_t startMode : {0, 2}) {
        SCOPED_TRACE(startMode);
        // Has to precede Create and Show, since the mode in force during loading decides whether
        // "ContainerResize" comes before "ForceRefresh".
        app->SetUserMode(startMode);
        OptionsRecordingHost host;
        host.Create(doc, nullptr, factory);
        // Drops anything the host was told during its own creation, leaving only the page's
        // messages for the check below.
        host.names.clear();
        auto* p = new FDQ57xxOptions();
        p->Create(&host, "");
        p->Show("");
        QApplication::processEvents();
        // Loading ends with "ForceRefresh"; in the basic mode the page first takes no room.
        const std::vector<std::string> loaded = startMode == 0 ? std::vector<std::string>{"ContainerResize", "ForceRefresh"}
                                                               : std::vector<std::string>{"ForceRefresh"};
        EXPECT_EQ(host.names, loaded);
        EXPECT_EQ(p->Width(), startMode == 0 ? 0 : FDQ57xxOptions::kDesignWidth);
        EXPECT_EQ(p->Height(), startMode == 0 ? 0 : FDQ57xxOptions::kDesignHeight);
        // The first step is a real change when the page started in mode 0, and a repeat of the
        // current mode when it started in 2. Both must report exactly one "ContainerResize", so
        // the page does not skip an unchanged mode.
        for (const std::int32_t mode : {2, 0, 2}) {
            host.names.clear();
            p->Update(doc, "UserMode", vb::Variant(mode));
            EXPECT_EQ(host.names, std::vector<std::string>{"ContainerResize"});
            EXPECT_EQ(p->Width(), mode == 0 ? 0 : FDQ57xxOptions::kDesignWidth);
            EXPECT_EQ(p->Height(), mode == 0 ? 0 : FDQ57xxOptions::kDesignHeight);
        }
        // Names the page does not handle change nothing and are passed nowhere.
        host.names.clear();
        // "ContainerResize" is in this list on purpose: the page sends it upward itself but does
        // not forward one that reaches it.
        for (const char* name : {"Freeze", "LockUI", "ContainerResize"}) p->Update(doc, name, vb::Variant(true));
        EXPECT_EQ(host.names, std::vector<std::string>{});
        // The page was created with a pointer to the host, a local of this pass, so it is unloaded
        // and the events run before the host is destroyed.
        platform::Unload(*p);
        QApplication::processEvents();
        host.Destroy();
    }
}

TEST_F(OptionsPageTest, TheControlsOnBothRoutes) {
    FDQ57xxOptions* p = Open5790();
    ASSERT_TRUE(p);
    Run();
    Sent();

    // Lamp buttons: a click commits and the device holds it; the device's value moves the lamp back.
    struct Lamp {
        KIRVButton* Button;
        std::string Attribute, SimKey;
    };
    for (const Lamp& l : std::vector<Lamp>{{p->FPLocked, "FrontLock", "FPLOCK"},
                                           {p->NVLocked, "NVLock", "NVLOCK"},
                                           {p->SSEnable, "ScreenSaverEnable", "SSEN"},
                                           {p->ModemEnable, "ModemEnable", "MINI"},
                                           {p->GlobalMute, "GlobalMute", "GMUTEO"}}) {
        SCOPED_TRACE(l.Attribute);
        // Everything is measured against the starting state, so no default is assumed. Starting
        // from False: the click stores True and the simulator holds "1", then the simulator is set
        // to "0" and the lamp must read False again.
        const bool before = l.Button->Value();
        QTest::mouseClick(l.Button->cmdButton(), Qt::LeftButton);
        Run();
        EXPECT_EQ(vb::CBool(Store(doc).GetValue(l.Attribute)), !before);
        EXPECT_EQ(simDevice->Get(l.SimKey), before ? "0" : "1");
        EXPECT_EQ(FromDevice(l.SimKey, before ? "1" : "0", l.Attribute), std::vector<std::string>{});
        EXPECT_EQ(l.Button->Value(), before);
    }

    // Knobs: a typed value goes out; the device's moves the knob.
    struct Knob {
        KIRVKnob* Control;
        std::string Attribute, SimKey, Typed, Reported;
    };
    // Typed and reported values differ in each row, so a knob that ignored the report would keep,
    // say, 252 and fail against 247.
    for (const Knob& k : std::vector<Knob>{{p->LCDContrast, "LCDContrast", "LCDC", "252", "247"},
                                           {p->SSStart, "ScreenSaverStart", "SSSTART", "9000", "12000"},
                                           {p->SSDelay, "ScreenSaverDelay", "SSDELAY", "7000", "3000"}}) {
        SCOPED_TRACE(k.Attribute);
        k.Control->Edit()->SetFocus();
        // Emptied first, so that the typed digits do not join the number already shown.
        k.Control->Edit()->SetText("");
        QTest::keyClicks(&k.Control->Edit()->Editor(), QString::fromStdString(k.Typed));
        QTest::keyClick(&k.Control->Edit()->Editor(), Qt::Key_Return);
        Run();
        EXPECT_EQ(Text(doc, k.Attribute), k.Typed);
        EXPECT_EQ(simDevice->Get(k.SimKey), k.Typed);
        EXPECT_EQ(FromDevice(k.SimKey, k.Reported, k.Attribute), std::vector<std::string>{});
        EXPECT_EQ(k.Control->Value(), std::stod(k.Reported));
    }
    // The activity threshold lives in the document only: it changes and sends nothing.
    p->ActivityLevel->Edit()->SetFocus();
    p->ActivityLevel->Edit()->SetText("");
    QTest::keyClicks(&p->ActivityLevel->Edit()->Editor(), "-12");
    QTest::keyClick(&p->ActivityLevel->Edit()->Editor(), Qt::Key_Return);
    Run();
    EXPECT_EQ(Text(doc, "ActivityThreshold"), "-12");
    // The last FromDevice call above already took its lines, so anything found here would come
    // from the threshold.
    EXPECT_EQ(Sent(), std::vector<std::string>{});

    // Text fields: typed and committed by leaving them.
    struct Field {
        QWidget* Editor;
        // A function, because the two editors are of different types and their text is read in
        // different ways.
        std::function<std::string()> Shown;
        std::string Attribute, SimKey, Typed, Reported;
    };
    for (const Field& f : std::vector<Field>{
             {&p->tbDeviceName->Editor(), [p] { return p->tbDeviceName->Text(); }, "DeviceLabel", "LABELD,",
              "Board room", "Lobby"},
             {&p->FrontPanelLine1(2), [p] { return p->FrontPanelLine1(2).Text(); }, "ScreenSaver2Text0",
              "SSTEXT2,0,", "Welcome", "Goodbye"}}) {
        SCOPED_TRACE(f.Attribute);
        f.Editor->setFocus();
        QApplication::processEvents();
        QTest::keySequence(f.Editor, QKeySequence::SelectAll);
        QTest::keyClicks(f.Editor, QString::fromStdString(f.Typed));
        // Moving the focus to the version box is what commits the text; no Enter is pressed.
        p->tbVersion->Editor().setFocus();
        QApplication::processEvents();
        Run();
        EXPECT_EQ(Text(doc, f.Attribute), f.Typed);
        // This report goes straight into the document's store and bypasses the simulator. That is
        // why the simulator still holds "Board room" after the loop while the box shows "Lobby".
        Store(doc).SetDeviceValue(f.Attribute, vb::Variant(f.Reported));
        EXPECT_EQ(f.Shown(), f.Reported);
    }
    EXPECT_EQ(simDevice->Get("LABELD,"), "Board room");
    // The front panel's lines read as the panel does: the face drawn is fixed pitch, not only asked to be.
    for (platform::MaskEdBox* line : {&p->FrontPanelLine1(0), &p->FrontPanelLine2(3)}) {
        // QFontInfo describes the font actually found, while QFont only repeats the request. The
        // width test after it confirms this on the glyphs: twenty narrow letters must take as much
        // room as twenty wide ones.
        EXPECT_TRUE(QFontInfo(line->font()).fixedPitch()) << QFontInfo(line->font()).family().toStdString();
        const QFontMetrics metrics(line->font());
        EXPECT_EQ(metrics.horizontalAdvance(QString(20, 'i')), metrics.horizontalAdvance(QString(20, 'W')));
    }
}

// Runs on the DQ5746, one of the telephone models, since the boxes, faders and country list used
// here are not all shown on the others.
TEST_F(OptionsPageTest, TheTelephoneControlsOnBothRoutes) {
    FDQ57xxPropertyPage* page = OpenModel(OptionsModels()[2]);
    ASSERT_TRUE(page);
    FDQ57xxOptions* p = Options(page);
    ASSERT_TRUE(p);
    Run();
    Sent();
    struct Check {
        KIRVCheckBox* Box;
        std::string Attribute, SimKey;
    };
    for (const Check& c : std::vector<Check>{{p->PhoneAutoAnswer, "AutoAnswer", "AA"},
                                             {p->PhoneAutoHangupCP, "AutoHangupCP", "AHCP"},
                                             {p->PhoneAutoHangupLD, "AutoHangupLD", "AHLD"},
                                             {p->PhoneLEchoCanc, "LineEchoCancel", "LEC"},
                                             {p->RingTones, "RingTones", "TONER"},
                                             {p->EntryTones, "EntryTones", "TONEE"}}) {
        SCOPED_TRACE(c.Attribute);
        // As with the lamps, the checks are relative to the starting state, and each box ends
        // where it began.
        const bool before = c.Box->Value();
        QTest::mouseClick(c.Box->check(), Qt::LeftButton);
        Run();
        EXPECT_EQ(vb::CBool(Store(doc).GetValue(c.Attribute)), !before);
        EXPECT_EQ(simDevice->Get(c.SimKey), before ? "0" : "1");
        EXPECT_EQ(FromDevice(c.SimKey, before ? "1" : "0", c.Attribute), std::vector<std::string>{});
        EXPECT_EQ(c.Box->Value(), before);
    }
    // The suppression switch, by its keys.
    Store(doc).SetDeviceValue("LineEchoCancel", vb::Variant(true));
    // Depends on the echo canceller being switched on just above: with it off the switch is
    // disabled, and a disabled widget takes neither focus nor keys. Home then selects the value 4,
    // and the device's report moves it to 1.
    p->LECSuppression->Slider()->setFocus();
    QTest::keyClick(p->LECSuppression->Slider(), Qt::Key_Home);
    Run();
    EXPECT_EQ(Text(doc, "LineEchoCancelMode"), "4");
    EXPECT_EQ(simDevice->Get("LECMODE"), "4");
    EXPECT_EQ(FromDevice("LECMODE", "1", "LineEchoCancelMode"), std::vector<std::string>{});
    EXPECT_EQ(vb::CStr(p->LECSuppression->Value()), "1");

    // A fader by its keys; the country list by the keyboard.
    p->DTMFGain->setFocus();
    for (auto* fader : {p->DTMFGain, p->DialToneGain, p->UserToneGainTo, p->UserToneGainFrom}) {
        SCOPED_TRACE(fader->Tag());
        const int before = fader->Value();
        fader->Edit()->SetFocus();
        fader->Edit()->SetText("");
        // Three above the present value guarantees a change whatever the default is, provided the
        // fader's range leaves that much room.
        QTest::keyClicks(&fader->Edit()->Editor(), QString::number(before + 3));
        QTest::keyClick(&fader->Edit()->Editor(), Qt::Key_Return);
        Run();
        EXPECT_EQ(fader->Value(), before + 3);
    }
    EXPECT_EQ(Text(doc, "DTMFGain"), std::to_string(p->DTMFGain->Value()));
    // The simulator's keys are easily confused: GAINDIT belongs to DTMFGain, GAINSIT to
    // UserToneGainFrom, GAINDT to DialToneGain and GAINSOT to UserToneGainTo.
    EXPECT_EQ(simDevice->Get("GAINDIT"), std::to_string(p->DTMFGain->Value()));
    EXPECT_EQ(simDevice->Get("GAINSIT"), std::to_string(p->UserToneGainFrom->Value()));
    EXPECT_EQ(simDevice->Get("GAINDT"), std::to_string(p->DialToneGain->Value()));
    EXPECT_EQ(FromDevice("GAINSOT", "-7", "UserToneGainTo"), std::vector<std::string>{});
    EXPECT_EQ(p->UserToneGainTo->Value(), -7);

    p->cbCountry->cbCombo()->setFocus();
    const int country = p->cbCountry->ListIndex();
    // Down moves one entry on, so the entry selected at the start must not be the last one.
    QTest::keyClick(p->cbCountry->cbCombo(), Qt::Key_Down);
    Run();
    EXPECT_NE(p->cbCountry->ListIndex(), country);
    EXPECT_EQ(Text(doc, "Country"), std::to_string(p->cbCountry->CurrentItemData()));
    EXPECT_EQ(simDevice->Get("COUNTRY"), std::to_string(p->cbCountry->CurrentItemData()));
    EXPECT_EQ(FromDevice("COUNTRY", "0", "Country"), std::vector<std::string>{});
    EXPECT_EQ(p->cbCountry->CurrentItemData(), 0);
}

TEST_F(OptionsPageTest, WithoutATransportTheSpeedIsAnOrdinarySetting) {
    FDQ57xxOptions* p = Open5790();
    ASSERT_TRUE(p);
    Run();
    Sent();
    p->cbBaudSetting->setFocus();
    QTest::keyClick(p->cbBaudSetting, Qt::Key_End);
    Run();
    EXPECT_EQ(Text(doc, "BaudSetting"), "38400");
    EXPECT_EQ(simDevice->Get("BAUD"), "38400");
    // Comparing the whole list shows that the change costs a single line, made of the address, the
    // command and the value, with no further exchange around it.
    EXPECT_EQ(Sent(), std::vector<std::string>{"F03BAUD38400"});
    p->ssFlowControl->Slider()->setFocus();
    QTest::keyClick(p->ssFlowControl->Slider(), Qt::Key_End);
    Run();
    EXPECT_EQ(Text(doc, "FlowSetting"), "1");
    EXPECT_EQ(simDevice->Get("FLOW"), "1");
    // This attribute belongs to the application, not to the device's document; neither the speed
    // nor the flow change may leave it set.
    EXPECT_FALSE(vb::CBool(app->AttributeStore()->GetValue("WaitingForAck")));
}

TEST_F(OptionsPageTest, TheIDCheck) {
    FDQ57xxOptions* p = Open5790();
    ASSERT_TRUE(p);
    // Another device of the chain at F05.
    sim.Add(devsim::Model::DQ5790, 5);
    // The second device exists both in the simulator and as a document on the same chain. It
    // occupies ID 5, which the last case of the table tries to take.
    auto other = factory->CreateDocument("DQ5790 F05", "CDQ5790", chain);
    dynamic_cast<IDevice&>(*other).SetAddress("F05");
    // The ID is edited offline only.
    EXPECT_FALSE(p->Address->Enabled());
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Run();
    ASSERT_TRUE(p->Address->Enabled());
    Store(doc).SetControlValue("NumericalAddress", vb::Variant(std::int16_t(3)));

    struct Case {
        std::string Typed, Kept;
    };
    // 7 is accepted and 8 refused, as are a negative number, a letter and an empty box. Leading
    // zeros are fine up to four characters, so "0007" becomes 7, but "00001" is refused although
    // its value is 1. "5" is refused because the other device has it.
    for (const Case& c : std::vector<Case>{{"7", "7"}, {"0007", "7"}, {"8", "3"}, {"-1", "3"}, {"a1", "3"},
                                           {"", "3"}, {"00001", "3"}, {"5", "3"}}) {
        SCOPED_TRACE(c.Typed);
        // Back to 3 before each case; otherwise an accepted 7 would still be there and a refused
        // entry could not be told by the 3 it leaves.
        Store(doc).SetControlValue("NumericalAddress", vb::Variant(std::int16_t(3)));
        p->Address->setFocus();
        p->Address->SetText(c.Typed);
        p->ValidateControls();
        EXPECT_EQ(p->Address->Text(), c.Kept);
        // Only 3 and 7 occur as kept values. A case that keeps another number needs this
        // expectation widened.
        EXPECT_EQ(Text(doc, "NumericalAddress"), c.Kept == "3" ? "3" : "7");
    }
    // Typing 12: the 1 is taken at once, the 2 is refused and the box shows 1.
    Store(doc).SetControlValue("NumericalAddress", vb::Variant(std::int16_t(3)));
    p->Address->setFocus();
    p->Address->lineEdit()->selectAll();
    QTest::keyClicks(p->Address->lineEdit(), "12");
    EXPECT_EQ(Text(doc, "NumericalAddress"), "1");
    EXPECT_EQ(p->Address->Text(), "1");
    // Only the digits change with the ID: the letter F stays, and the instance name follows at
    // once.
    EXPECT_EQ(dynamic_cast<IDevice&>(*doc).Address(), "F01");
    EXPECT_EQ(doc->InstanceName(), "DQ5790:01");
}

TEST_F(OptionsPageTest, TheMeterList) {
    // The DQ5713's signals: titles shown, names stored.
    FDQ57xxPropertyPage* page = OpenModel(OptionsModels()[3]);
    ASSERT_TRUE(page);
    FDQ57xxOptions* p = Options(page);
    ASSERT_TRUE(p);
    const std::vector<std::string> expected = {"Input 1", "Input A", "Input B", "Input T", "Output 1",
                                               "Output A", "Output B", "Output T", "Reference 1"};
    // Asserted, not merely expected, because the loop below indexes the expected titles by the
    // list's own count.
    ASSERT_EQ(p->MeterSelect->ListCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < p->MeterSelect->ListCount(); ++i) {
        EXPECT_EQ(p->MeterSelect->List(i), expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(p->MeterSelect->ItemData(i), i);
    }
    p->MeterSelect->setFocus();
    QTest::keyClick(p->MeterSelect, Qt::Key_End);
    EXPECT_EQ(p->MeterSelect->Text(), "Reference 1");
    // The list shows the title while the document stores the short name: "Reference 1" is kept as
    // "R1", and "OA" below selects "Output A".
    EXPECT_EQ(Text(doc, "Meter"), "R1");
    // A reported name selects its entry; an unknown one leaves the selection.
    Store(doc).SetDeviceValue("Meter", vb::Variant(std::string("OA")));
    EXPECT_EQ(p->MeterSelect->Text(), "Output A");
    Store(doc).SetDeviceValue("Meter", vb::Variant(std::string("X9")));
    EXPECT_EQ(p->MeterSelect->Text(), "Output A");
    // The first page and document are removed before the DQ5705 opens, because OpenModel
    // overwrites doc.
    page->Destroy();
    QApplication::processEvents();
    doc->Destroy();

    FDQ57xxPropertyPage* small = OpenModel(OptionsModels()[5]);
    ASSERT_TRUE(small);
    FDQ57xxOptions* q = Options(small);
    ASSERT_TRUE(q);
    ASSERT_EQ(q->MeterSelect->ListCount(), 2);
    EXPECT_EQ(q->MeterSelect->List(0), "Input T");
    EXPECT_EQ(q->MeterSelect->List(1), "Output T");
}

// Each password goes through two rounds: cancelling must leave the attribute unchanged and send
// nothing, and confirming must reach both the document and the device.
TEST_F(OptionsPageTest, ChangingThePasswords) {
    FDQ57xxOptions* p = Open5790();
    ASSERT_TRUE(p);
    Run();
    Sent();
    struct Case {
        platform::CommandButton* Button;
        std::string Prompt, Attribute, SimKey;
    };
    for (const Case& c : std::vector<Case>{{p->FPChangePassword, "Change the Front Panel password.", "FrontPassword", "FPPSWD"},
                                           {p->NVChangePassword, "Change the NV password.", "NVPassword", "NVPSWD"}}) {
        SCOPED_TRACE(c.Attribute);
        const std::string before = Text(doc, c.Attribute);
        {
            std::string prompt, caption;
            // The hook has to be in place before the click, because the click opens a modal dialog
            // and returns only when that has closed. It copies the texts into locals, since the
            // dialog is not to be touched afterwards. The braces end its scope before the next
            // hook is installed.
            platform::ScopedModalHook hook([&](platform::Form& form) {
                auto& box = dynamic_cast<FChangePassword&>(form);
                prompt = box.Text();
                caption = box.Caption();
                box.cmdCancel->Click();
            });
            QTest::mouseClick(c.Button, Qt::LeftButton);
            // If the dialog never opened, prompt would still be empty and this check would fail.
            EXPECT_EQ(prompt, c.Prompt);
            EXPECT_EQ(caption, "Change Password");
        }
        Run();
        EXPECT_EQ(Text(doc, c.Attribute), before);
        EXPECT_EQ(Sent(), std::vector<std::string>{});
        {
            platform::ScopedModalHook hook([&](platform::Form& form) {
                auto& box = dynamic_cast<FChangePassword&>(form);
                // Both boxes receive the same text before OK is pressed.
                for (int i : {0, 1}) {
                    box.tbPassword(i).SetFocus();
                    QTest::keyClicks(&box.tbPassword(i).Editor(), "s3cret");
                }
                QTest::mouseClick(box.cmdOk, Qt::LeftButton);
            });
            QTest::mouseClick(c.Button, Qt::LeftButton);
        }
        Run();
        EXPECT_EQ(Text(doc, c.Attribute), "s3cret");
        EXPECT_EQ(simDevice->Get(c.SimKey), "s3cret");
        // Clears the lines of this change, so that the next case's check that cancelling sends
        // nothing starts from an empty list.
        Sent();
    }
}

} // namespace
} // namespace mwtest
