/*
 * Builds the device's options page and ties its controls to the device's attributes. The
 * constructor only creates and connects controls; Form_Load fills the meter list, binds each
 * control to its attribute key and fits the telephone part to the model. Afterwards a user's
 * change travels through the page's validation or its moving and release calls, while changes from
 * the device arrive through the bindings. Writes the page makes itself are wrapped in
 * ProgramWrite, so that handlers asking UserOperation can tell them from the user's. A new device
 * ID passes ValidID before it is written.
 */
#include "pages/FDQ57xxOptions.h"

#include <algorithm>
#include <type_traits>

#include "comm/IDevice.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVComboBox.h"
#include "controls/KIRVComboFills.h"
#include "controls/KIRVKnob.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/CSignal.h"
#include "framework/CSignals.h"
#include "framework/ErrorBox.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "pages/FPassword.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/ToolTip.h"
#include "platform/ui/UserControl.h"
#include "project/CDeviceChain.h"

using namespace platform;

namespace {

// Colours carry red in the lowest byte, then green: 65280 is 0x00FF00, green alone, and 65535 is
// 0x00FFFF, green and red together.
constexpr unsigned kOptionsGreen = 65280;
constexpr unsigned kOptionsYellow = 65535;
// Form_Load asks the device for the signals of this mask; finding one is enough to bring up the
// telephone frame.
constexpr std::int32_t kOptionsTelephoneMask = 0x20001;

// Creates a control under its parent and places it. Only types derived from UserControl get
// InitProperties, and they get it before Move; the compile-time test lets plain controls without
// that method use the same template.
template <class T>
T* OptionsMake(QWidget* parent, double left, double top, double width, double height) {
    auto* control = new T(parent);
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(left, top, width, height);
    return control;
}

Label* OptionsLabel(QWidget* parent, double left, double top, double width, const std::string& caption,
                    double height = 255) {
    auto* l = OptionsMake<Label>(parent, left, top, width, height);
    l->SetCaption(caption);
    return l;
}

KIRVButton* OptionsButton(QWidget* parent, double left, double top, double width, const std::string& caption,
                          unsigned color) {
    auto* b = OptionsMake<KIRVButton>(parent, left, top, width, 375);
    b->SetCaption(caption);
    b->SetColor(color);
    return b;
}

// A list of fixed entries as wide as its widest entry needs in our face: whichever the user picks shows whole.
void WidenToEntries(const ComboBox& list, Control& box) { box.SetWidth(std::max(box.Width(), list.EntriesWidth())); }

// The range is set before the value, so that the value meets its own limits and not the knob's
// defaults: the contrast knob gets 245 to 255 first and then 250.
KIRVKnob* OptionsKnob(QWidget* parent, double left, double top, double min, double max, double value,
                      const std::string& unit) {
    auto* k = OptionsMake<KIRVKnob>(parent, left, top, 1215, 975);
    k->SetMin(min);
    k->SetMax(max);
    k->SetValue(value);
    k->SetCaption(unit);
    return k;
}

// The four telephone faders share this fixed range of -20 to 20. No starting value is given here;
// a fader gets its value from the binding made in LoadTelephone.
KIRVVolume* OptionsFader(QWidget* parent, double left, double top) {
    auto* v = OptionsMake<KIRVVolume>(parent, left, top, 705, 2040);
    v->SetMin(-20);
    v->SetMax(20);
    v->SetTickMajorCount(5);
    v->SetShowTicksMajor(true);
    v->SetShowTickLabels(true);
    return v;
}

KIRVCheckBox* OptionsCheck(QWidget* parent, double left, double top, const std::string& caption) {
    auto* c = OptionsMake<KIRVCheckBox>(parent, left, top, 2175, 285);
    c->SetCaption(caption);
    return c;
}

} // namespace

FDQ57xxOptions::FDQ57xxOptions()
    : DQ57xxSignalPathPage("Options", false), FrontPanelLine1("FrontPanelLine1"), FrontPanelLine2("FrontPanelLine2") {
    // The strips' small font is theirs; this page is a form of ordinary fields.
    platform::UseInheritedFont(*this);
    SetReportsLevels(false);
    Move(0, 0, kDesignWidth, kDesignHeight);

    GeneralFrame = OptionsMake<Frame>(this, 120, 60, 4335, 2745);
    GeneralFrame->SetCaption("General");
    Online = OptionsButton(GeneralFrame, 180, 480, 975, "Online", kOptionsGreen);
    // Wide enough for a name of 16 characters at the widest in our face, all the frame gives.
    lbDeviceName = OptionsLabel(GeneralFrame, 1275, 270, 2940, "Device Name");
    tbDeviceName = OptionsMake<TextBox>(GeneralFrame, 1275, 510, 2940, 315);
    lbVersion = OptionsLabel(GeneralFrame, 180, 990, 1815, "Firmware Version");
    tbVersion = OptionsMake<TextBox>(GeneralFrame, 180, 1230, 1815, 315);
    tbVersion->SetLocked(true);
    // The button background goes to the control and to the editor inside it, so that the whole
    // field looks read-only.
    tbVersion->setBackgroundRole(QPalette::Button);
    tbVersion->Editor().setBackgroundRole(QPalette::Button);
    lbAddress = OptionsLabel(GeneralFrame, 2175, 990, 735, "ID");
    Address = OptionsMake<ComboBox>(GeneralFrame, 2175, 1230, 855, 315);
    // The list offers the same range, 0 to 7, that ValidID accepts; change both together.
    for (int id = 0; id <= 7; ++id) Address->AddItem(std::to_string(id));
    lbBaudSetting = OptionsLabel(GeneralFrame, 180, 1710, 1215, "Baud Rate:");
    // A pure drop-down list takes no typed text, so the rate can only be one of the entries below;
    // the ID box, which can be typed in, needs ValidID instead.
    cbBaudSetting = new ComboBox(GeneralFrame, vbComboDropdownList);
    cbBaudSetting->Move(180, 1950, 1215, 315);
    for (const char* rate : {"9600", "19200", "38400"}) cbBaudSetting->AddItem(rate);
    lbFlowControl = OptionsLabel(GeneralFrame, 1695, 1710, 1335, "Flow Control:");
    ssFlowControl = OptionsMake<KIRVSwitchSlider>(GeneralFrame, 1695, 1950, 1335, 615);
    // Captions and values pair up by position: "Off" stands for 0 and "On" for 1.
    ssFlowControl->SetCaptions("Off,On");
    ssFlowControl->SetValues("0,1");

    FrontPanelFrame = OptionsMake<Frame>(this, 4575, 60, 3735, 2745);
    FrontPanelFrame->SetCaption("Front Panel");
    lbMeter = OptionsLabel(FrontPanelFrame, 180, 270, 2055, "Meter");
    MeterSelect = new ComboBox(FrontPanelFrame, vbComboDropdownList);
    MeterSelect->Move(180, 510, 2055, 315);
    SetPlainToolTip(*MeterSelect, "Select the source for the front panel meter");
    txtMeterSelect = OptionsMake<TextBox>(FrontPanelFrame, 180, 900, 1000, 315);
    // This hidden box carries the binding to "Meter", which holds a signal name, while the visible
    // list shows titles. txtMeterSelect_Change turns the name into a list selection, and
    // MeterSelect_Change writes the name for a chosen entry.
    txtMeterSelect->SetVisible(false);
    lbContrast = OptionsLabel(FrontPanelFrame, 2400, 270, 1215, "Contrast");
    LCDContrast = OptionsKnob(FrontPanelFrame, 2400, 510, 245, 255, 250, "");
    FPLocked = OptionsButton(FrontPanelFrame, 180, 1230, 975, "Locked", kOptionsYellow);
    FPLocked->SetToolTipText("Lock the front panel to prevent unauthorized access");
    FPChangePassword = OptionsMake<CommandButton>(FrontPanelFrame, 180, 1860, 1815, 375);
    FPChangePassword->SetCaption("Change Password");

    NVFrame = OptionsMake<Frame>(this, 8430, 60, 2130, 1335);
    NVFrame->SetCaption("Non-Volatile Memory");
    NVLocked = OptionsButton(NVFrame, 180, 300, 975, "Locked", kOptionsYellow);
    NVLocked->SetToolTipText("Lock non-volatile memory to prevent write");
    NVChangePassword = OptionsMake<CommandButton>(NVFrame, 180, 810, 1815, 375);
    NVChangePassword->SetCaption("Change Password");

    ModemFrame = OptionsMake<Frame>(this, 8430, 1470, 2130, 1335);
    ModemFrame->SetCaption("Modem");
    ModemEnable = OptionsButton(ModemFrame, 180, 270, 975, "Enable", kOptionsGreen);
    ModemEnable->SetToolTipText("Enable a modem on the RS232 port for remote access");
    lbModemInit = OptionsLabel(ModemFrame, 180, 690, 1815, "Initialization String");
    ModemInit = OptionsMake<ComboBox>(ModemFrame, 180, 930, 1815, 315);
    ModemInit->AddItem("ATE0F1&B1S0=2");
    // A plain ComboBox is both the list that is measured and the box that is widened; the country
    // and headset lists pass their inner list and outer control separately.
    WidenToEntries(*ModemInit, *ModemInit);

    ScreenSaverFrame = OptionsMake<Frame>(this, 120, 2880, 6435, 3255);
    ScreenSaverFrame->SetCaption("Screen Saver");
    SSEnable = OptionsButton(ScreenSaverFrame, 180, 300, 975, "Enable", kOptionsGreen);
    SSEnable->SetToolTipText("Enable the screen saver");
    // The two knobs one above the other: each value box holds the knob's largest value, 600000, with its
    // unit beside it, and two of them side by side would reach the screens' labels.
    lbSSStart = OptionsLabel(ScreenSaverFrame, 180, 780, 1215, " Start");
    SSStart = OptionsKnob(ScreenSaverFrame, 180, 1020, 500, 600000, 5000, "ms");
    lbSSDelay = OptionsLabel(ScreenSaverFrame, 180, 1800, 1215, " Delay");
    SSDelay = OptionsKnob(ScreenSaverFrame, 180, 2040, 500, 600000, 5000, "ms");
    // The lower height replaces the 975 from OptionsKnob: the Start knob now ends at 1020 + 720 =
    // 1740, above the Delay label at 1800.
    for (KIRVKnob* k : {SSStart, SSDelay}) k->SetHeight(720);
    for (KIRVKnob* k : {SSStart, SSDelay}) k->SetStepSizeLarge(1000);
    lbScreen = OptionsLabel(ScreenSaverFrame, 2940, 270, 735, "Screen");
    lbDisplay = OptionsLabel(ScreenSaverFrame, 3735, 270, 2535, "Display");
    // The front panel shows two lines of 20 characters; the lines read as the panel does, in a fixed pitch.
    for (int n = 0; n < 4; ++n) {
        // Each screen takes 660, two lines of 300 and a gap of 60. The fourth starts at 540 + 3 *
        // 660 = 2520 and its second line ends at 3120, inside the frame's 3255.
        const double top = 540 + n * 660;
        lbScreenRow.push_back(OptionsLabel(ScreenSaverFrame, 3015, top + 150, 435, std::to_string(n + 1)));
        for (auto* lines : {&FrontPanelLine1, &FrontPanelLine2}) {
            auto* box = new MaskEdBox(ScreenSaverFrame);
            box->Move(3735, top + (lines == &FrontPanelLine1 ? 0 : 300), 2535, 300);
            platform::UseFixedPitchFont(*box);
            // The index given here is the screen number from 0 that Form_Load uses to build the
            // attribute keys.
            lines->Add(n, box);
        }
    }

    MiscFrame = OptionsMake<Frame>(this, 6675, 2880, 3885, 2595);
    MiscFrame->SetCaption("Miscellaneous");
    lbActivity = OptionsLabel(MiscFrame, 180, 270, 1815, "Activity Threshold");
    ActivityLevel = OptionsKnob(MiscFrame, 180, 540, -40, 30, 0, "dB");
    lbActivityNote = OptionsLabel(MiscFrame, 180, 1560, 3570,
                                  "The Activity Threshold is the level\nat which the activity LED's on the\n"
                                  "System page illuminate. It does not\naffect gating levels.",
                                  975);
    // The caption brings its own line breaks; wrapping as well could break the lines a second
    // time.
    lbActivityNote->setWordWrap(false);
    GlobalMute = OptionsButton(this, 6675, 5580, 1215, "Safety Mute", kOptionsYellow);
    GlobalMute->SetFlash(true);

    PhoneSettingsFrame = OptionsMake<Frame>(this, 120, 6195, 10440, 3195);
    PhoneSettingsFrame->SetCaption("Telephone");
    // Stays hidden until LoadTelephone has arranged it for the model.
    PhoneSettingsFrame->SetVisible(false);
    QWidget* t = PhoneSettingsFrame;
    PhoneAutoAnswer = OptionsCheck(t, 180, 300, "Auto Answer");
    PhoneAutoHangupCP = OptionsCheck(t, 180, 660, "Auto Hangup");
    lbHangupCP = OptionsLabel(t, 450, 945, 1905, "(call progress based)");
    PhoneAutoHangupLD = OptionsCheck(t, 180, 1290, "Auto Hangup");
    lbHangupLD = OptionsLabel(t, 450, 1575, 1905, "(loop drop based)");
    PhoneLEchoCanc = OptionsCheck(t, 180, 1920, "Line Echo Canceller");
    RingTones = OptionsCheck(t, 180, 2280, "Ring Tones");
    EntryTones = OptionsCheck(t, 180, 2640, "Entry/Exit Tones");
    lbSuppression = OptionsLabel(t, 2520, 300, 1455, "Suppression:");
    LECSuppression = OptionsMake<KIRVSwitchSlider>(t, 2520, 540, 1455, 1215);
    LECSuppression->SetCaptions("Yikes!,Heavy,Normal,None");
    // The values run downwards to match the order of the captions, so the starting value "2"
    // selects "Normal". The switch is disabled until the binding to "LineEchoCancel" enables it.
    LECSuppression->SetValues("4,3,2,1");
    LECSuppression->SetValue(vb::Variant(std::string("2")));
    LECSuppression->SetEnabled(false);
    lbCountry = OptionsLabel(t, 2520, 2040, 2055, "Country/Region:");
    cbCountry = OptionsMake<KIRVComboBox>(t, 2520, 2280, 2055, 315);
    // The headset pair takes the same place as the country pair, so only one of them may be
    // visible; LoadTelephone swaps them for the DQ5746e.
    lbHeadset = OptionsLabel(t, 2520, 2040, 2055, "Headset:");
    cbHeadset = OptionsMake<KIRVComboBox>(t, 2520, 2280, 3255, 315);
    lbHeadset->SetVisible(false);
    cbHeadset->SetVisible(false);
    struct FaderSlot {
        platform::Label** Label;
        KIRVVolume** Fader;
        const char* Caption;
    };
    // The table holds the addresses of the page's pointer members, so that the loop below can fill
    // them while it lays out the columns.
    const FaderSlot faders[] = {{&DTMFGainLabel, &DTMFGain, "DTMF Gain (dB)"},
                                {&DialToneGainLabel, &DialToneGain, "Dial Tone Gain (dB)"},
                                {&lbUserToneTo, &UserToneGainTo, "User Tone Gain To Phone (dB)"},
                                {&lbUserToneFrom, &UserToneGainFrom, "User Tone Gain From Phone (dB)"}};
    // Columns are 1395 apart, at 4770, 6165, 7560 and 8955; the last label, 1365 wide, ends at
    // 10320, just inside the frame's 10440.
    double left = 4770;
    for (const FaderSlot& f : faders) {
        *f.Label = OptionsLabel(t, left, 270, 1365, f.Caption, 660);
        (*f.Label)->setWordWrap(true);
        (*f.Label)->SetAlignment(2);
        *f.Fader = OptionsFader(t, left + 330, 990);
        left += 1395;
    }

    // The value controls report through the page; the rest commits what the focused control holds.
    for (KIRVKnob* k : {LCDContrast, SSStart, SSDelay, ActivityLevel}) {
        // The tag is read when the event comes, not captured now, because it is still unset here:
        // Form_Load stores the attribute key in it through Bind. A knob bound without setTag would
        // report under the wrong key.
        k->Scroll.Connect([this, k] { MovingDouble(k->Tag(), k->Value()); });
        k->Change.Connect([this, k] { Release(k->Tag()); });
    }
    const std::pair<KIRVVolume*, const char*> faderKeys[] = {{DTMFGain, "DTMFGain"},
                                                              {DialToneGain, "DialToneGain"},
                                                              {UserToneGainTo, "UserToneGainTo"},
                                                              {UserToneGainFrom, "UserToneGainFrom"}};
    for (const auto& [fader, key] : faderKeys) {
        // The fader bindings leave the tag alone, so each handler carries its key. It captures
        // plain copies, since C++17 does not let a lambda capture structured bindings and a
        // reference to a loop variable would outlive it.
        const std::string k = key;
        KIRVVolume* v = fader;
        v->Scroll.Connect([this, v, k] { Moving16(k, v->Value()); });
        v->Change.Connect([this, k] { Release(k); });
    }
    for (KIRVButton* b : {Online, GlobalMute, FPLocked, NVLocked, SSEnable, ModemEnable})
        b->Click.Connect([this] { ValidatePattern(); });
    for (KIRVCheckBox* c : {PhoneAutoAnswer, PhoneAutoHangupCP, PhoneAutoHangupLD, PhoneLEchoCanc, RingTones, EntryTones})
        c->Change.Connect([this] { ValidatePattern(); });
    LECSuppression->Change.Connect([this] { ValidatePattern(); });
    for (KIRVComboBox* c : {cbCountry, cbHeadset}) {
        c->Click.Connect([this] { ValidatePattern(); });
        c->Change.Connect([this] { ValidatePattern(); });
    }
    // Every keystroke that leaves a valid ID reaches the attribute at once; the check runs before the
    // binding writes, so it is connected first.
    Address->Validate.Connect([this](bool& cancel) { Address_Validate(cancel); });
    for (vb::Event<>* e : {&Address->Change, &Address->Click})
        e->Connect([this] {
            // Text that Address_Validate puts back raises Change again; without this test, that
            // write would start another validation from inside the first.
            if (!UserOperation()) return;
            try {
                // An error while an ID is half typed is dropped here, so that it does not
                // interrupt the typing.
                ValidateControls();
            } catch (const vb::VBError&) {
            }
        });
    MeterSelect->Click.Connect([this] {
        // Only a choice by the user goes on to write "Meter"; filling the list must not.
        if (UserOperation()) MeterSelect_Change();
    });
    txtMeterSelect->Change.Connect([this] { txtMeterSelect_Change(); });
    FPChangePassword->Click.Connect(
        [this] { ChangePassword("Change the Front Panel password.", "FrontPassword"); });
    NVChangePassword->Click.Connect([this] { ChangePassword("Change the NV password.", "NVPassword"); });
    cbBaudSetting->Click.Connect([this] { cbBaudSetting_Click(); });
    ssFlowControl->Scroll.Connect([this] { ssFlowControl_Scroll(); });
    Deactivate.Connect([this] { ValidateControls(); });
    Load.Connect([this] { Form_Load(); });
}

FDQ57xxOptions::~FDQ57xxOptions() = default;

// Ties one property of a control to an attribute key. With setTag the key is also kept in the
// control's tag, where the knob handlers look for it. Without a binding collection the tag is
// still set but the control stays unbound.
void FDQ57xxOptions::Bind(QObject* control, const std::string& property, const std::string& key, bool setTag) {
    if (setTag)
        if (auto* c = dynamic_cast<Control*>(qobject_cast<QWidget*>(control))) c->SetTag(key);
    if (auto bindings = BindingCollection()) bindings->Add(control, property, key, "", "", "Value");
}

void FDQ57xxOptions::Form_Load() {
    // ApplyUserMode returns the page to this size after shrinking it to nothing, so the size must
    // be read before the first such call, near the end of this method.
    mDesignWidth = Width();
    mDesignHeight = Height();
    IDQ57xx* device = Device();
    // Without a device nothing is filled or bound, and the telephone frame stays hidden.
    if (!device) return;
    // Copies the signals found into a vector, so that a null result from the device simply becomes
    // an empty list for the loops below.
    auto select = [device](std::int32_t mask) {
        std::vector<CSignals::SignalRef> out;
        if (auto found = device->Signals(mask))
            for (const auto& s : found->Items()) out.push_back(s);
        return out;
    };
    const auto inputs = select(1), outputs = select(2), references = select(64), telephones = select(kOptionsTelephoneMask);

    // Lives to the end of the method, so that filling the list and whatever the new bindings write
    // count as the page's own changes.
    const ProgramWrite writing(*this);
    mMeterNames.clear();
    MeterSelect->Clear();
    auto addMeter = [this](const CSignals::SignalRef& s, const std::string& text) {
        MeterSelect->AddItem(text);
        // The item data is the index the name is about to get in mMeterNames, so it must be taken
        // before push_back: the third signal gets 2, and the vector then grows to 3. The list
        // position is never used to find a name.
        MeterSelect->SetItemData(MeterSelect->NewIndex(), static_cast<std::int32_t>(mMeterNames.size()));
        mMeterNames.push_back(s->Name());
    };
    for (const auto& s : inputs) addMeter(s, "Input " + s->Title());
    for (const auto& s : outputs) addMeter(s, "Output " + s->Title());
    // Only the last character of the title is shown, so a title ending in "2" becomes "Reference
    // 2". The test for an empty title keeps size() - 1 from wrapping round, which would make
    // substr throw.
    for (const auto& s : references) addMeter(s, "Reference " + s->Title().substr(s->Title().empty() ? 0 : s->Title().size() - 1));

    Bind(Online, "Value", "Online");
    Bind(GlobalMute, "Value", "GlobalMute");
    Bind(tbDeviceName, "Text", "DeviceLabel");
    Bind(tbVersion, "Text", "Version");
    Bind(Address, "Text", "NumericalAddress");
    // The second binding on this box controls editing: the ID can be changed only while "Offline"
    // is true.
    Bind(Address, "Enabled", "Offline");
    Bind(ModemEnable, "Value", "ModemEnable");
    Bind(ModemInit, "Text", "ModemInit");
    Bind(cbBaudSetting, "Text", "BaudSetting");
    Bind(ssFlowControl, "Value", "FlowSetting");
    // The meter list must be filled by now, because a name arriving through this binding is looked
    // up in it at once.
    Bind(txtMeterSelect, "Text", "Meter", true);
    Bind(FPLocked, "Value", "FrontLock", true);
    Bind(NVLocked, "Value", "NVLock", true);
    Bind(LCDContrast, "Value", "LCDContrast", true);
    Bind(SSEnable, "Value", "ScreenSaverEnable", true);
    Bind(SSStart, "Value", "ScreenSaverStart", true);
    Bind(SSDelay, "Value", "ScreenSaverDelay", true);
    for (int n = 0; n < 4; ++n) {
        // Keys count screens from 0 although the labels count from 1: the screen labelled 3 uses
        // "ScreenSaver2Text0" and "ScreenSaver2Text1".
        Bind(&FrontPanelLine1(n), "Text", "ScreenSaver" + std::to_string(n) + "Text0", true);
        Bind(&FrontPanelLine2(n), "Text", "ScreenSaver" + std::to_string(n) + "Text1", true);
    }
    Bind(ActivityLevel, "Value", "ActivityThreshold", true);

    const bool dq5746e = device->Model() == DQ57xxModel::DQ5746e;
    // The DQ5746e gets the telephone frame whatever its signals are; another model needs at least
    // one signal of the telephone mask, or the page is made shorter.
    if (dq5746e || !telephones.empty()) LoadTelephone(*device);
    else SetHeight(kHeightWithoutTelephone);

    CheckAttachedDevice();
    SaveLineSettings();

    auto app = GetApplication();
    // Only mode 0 needs action on loading, since it hides the page; in other modes the page keeps
    // the size it has.
    if (app && app->UserMode() == 0) ApplyUserMode(0);
    // The refresh is requested last, when the bindings that should receive the values exist.
    if (IView* parent = Parent()) parent->Update(parent->Document(), "ForceRefresh", vb::Variant(vb::ObjectRef()));
}

// Binds the telephone controls and shows their frame. The DQ5746e has a headset choice in place of
// the country and does without the line settings, whose controls are hidden; the two user tone
// gains are bound for both kinds of device.
void FDQ57xxOptions::LoadTelephone(IDQ57xx& device) {
    const bool dq5746e = device.Model() == DQ57xxModel::DQ5746e;
    if (!dq5746e) {
        Bind(PhoneAutoAnswer, "Value", "AutoAnswer");
        Bind(PhoneAutoHangupCP, "Value", "AutoHangupCP");
        Bind(PhoneAutoHangupLD, "Value", "AutoHangupLD");
        Bind(PhoneLEchoCanc, "Value", "LineEchoCancel");
        // One attribute drives two controls: the check box shows "LineEchoCancel", and the
        // suppression switch can be used only while it is on.
        Bind(LECSuppression, "Enabled", "LineEchoCancel");
        Bind(LECSuppression, "Value", "LineEchoCancelMode");
        Bind(DTMFGain, "Value", "DTMFGain");
        Bind(DialToneGain, "Value", "DialToneGain");
        Bind(RingTones, "Value", "RingTones");
        Bind(EntryTones, "Value", "EntryTones");
    } else {
        // The list mixes the toolkit's own controls with plain widgets, so each one is hidden
        // through the call of its own class: SetVisible for a Control, setVisible for the rest.
        for (QWidget* w : std::initializer_list<QWidget*>{PhoneAutoAnswer, PhoneAutoHangupCP, lbHangupCP,
                                                          PhoneAutoHangupLD, lbHangupLD, PhoneLEchoCanc, DTMFGain,
                                                          DTMFGainLabel, DialToneGain, DialToneGainLabel, RingTones,
                                                          EntryTones})
            if (auto* c = dynamic_cast<Control*>(w)) c->SetVisible(false);
            else w->setVisible(false);
    }
    Bind(UserToneGainTo, "Value", "UserToneGainTo");
    Bind(UserToneGainFrom, "Value", "UserToneGainFrom");
    if (!dq5746e) {
        // The entries must exist before the binding is made, because it selects by item data and
        // needs an entry to find; the headset list below keeps the same order.
        FillCountryCombo(*cbCountry);
        WidenToEntries(*cbCountry->cbCombo(), *cbCountry);
        cbCountry->SetEnableClickEvent(true);
        Bind(cbCountry, "CurrentItemData", "Country");
    } else {
        lbCountry->SetVisible(false);
        cbCountry->SetVisible(false);
        lbHeadset->SetVisible(true);
        cbHeadset->SetVisible(true);
        FillIPPhoneTypeCombo(*cbHeadset);
        WidenToEntries(*cbHeadset->cbCombo(), *cbHeadset);
        cbHeadset->SetEnableClickEvent(true);
        Bind(cbHeadset, "CurrentItemData", "HeadsetInterface");
    }
    // Shown last, so that the frame never appears with the controls of the other model in it.
    PhoneSettingsFrame->SetVisible(true);
}

// Mode 0 hides the page by giving it no size, any other mode restores the size kept by Form_Load;
// the container is then asked to fit itself to the result.
void FDQ57xxOptions::ApplyUserMode(std::int32_t mode) {
    if (mode != 0) Move(0, 0, mDesignWidth, mDesignHeight);
    else Move(0, 0, 0, 0);
    RequestContainerResize();
}

void FDQ57xxOptions::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    if (name == "UserMode") {
        std::int32_t mode = 0;
        try {
            mode = vb::CLng(value);
        } catch (const vb::VBError&) {
            // A mode that cannot be converted counts as 0, which hides the page.
            mode = 0;
        }
        ApplyUserMode(mode);
    } else if (name == "Online") {
        bool online = true;
        try {
            // Null and empty count as online, as does a value that cannot be converted, so only a
            // clear false leads to the check of the attached device.
            online = value.IsNull() || value.IsEmpty() ? true : vb::CBool(value);
        } catch (const vb::VBError&) {
            online = true;
        }
        if (!online) CheckAttachedDevice();
    }
}

// Accepts a number from 0 to 7 in at most four characters, so "007" passes as 7 and "8" fails. It
// then builds the full address the ID would give and looks for it among the other devices under
// the same parent document.
bool FDQ57xxOptions::ValidID(const std::string& text) const {
    if (text.size() >= 5 || !vb::IsNumeric(vb::Variant(text))) return false;
    std::int16_t id = 0;
    try {
        id = vb::CInt(vb::Variant(text));
    } catch (const vb::VBError&) {
        // A number too large for 16 bits makes CInt raise an error, which here means an invalid
        // ID.
        return false;
    }
    if (id < 0 || id > 7) return false;
    // Two documents with one address would both take every reply of it: an ID another device of the chain
    // has is refused like an invalid one. (The chain's own AddressInUse walk, on whatever document holds the
    // device, so that a chain of another class is checked as well.)
    auto device = PageDevice();
    IView* parent = Parent();
    auto doc = parent ? parent->Document() : nullptr;
    auto holder = doc ? doc->Parent() : nullptr;
    // With no device or no parent document there are no neighbours to compare with, so the range
    // check alone decides.
    if (!device || !holder) return true;
    const std::string own = device->Address();
    if (own.empty()) return true;
    // The new address keeps the first character of the present one and adds the ID in two digits:
    // from "X02", ID 5 gives "X05".
    const std::string address = own.substr(0, 1) + (id < 10 ? "0" : "") + std::to_string(id);
    // Keeping the present ID is accepted without a search.
    if (address == own) return true;
    for (const auto& child : holder->Children()) {
        auto other = std::dynamic_pointer_cast<IDevice>(child);
        // Children that are not devices fail the cast and are passed over, and the page's own
        // document is left out, so only another device can refuse the ID.
        if (other && child != doc && other->Address() == address) return false;
    }
    return true;
}

// Does not cancel but puts the attribute's present value back: with ID 3 stored, typing "9" shows
// "3" again. The binding, which writes afterwards, then finds the old ID and not the refused one.
// A missing value gives an empty box.
void FDQ57xxOptions::Address_Validate(bool&) {
    if (ValidID(Address->Text())) return;
    const ProgramWrite writing(*this);
    const vb::Variant current = GetValue("NumericalAddress");
    Address->SetText(current.IsEmpty() || current.IsNull() ? std::string() : vb::CStr(current));
}

void FDQ57xxOptions::MeterSelect_Change() {
    const int index = MeterSelect->ListIndex();
    // Nothing is selected, so there is no name to write.
    if (index < 0) return;
    const std::int32_t data = MeterSelect->ItemData(index);
    if (data < 0 || data >= static_cast<std::int32_t>(mMeterNames.size())) return;
    SetValue("Meter", vb::Variant(mMeterNames[static_cast<std::size_t>(data)]));
}

// Shows what "Meter" holds whoever changed it; selecting the entry writes the same name again, which the
// data source ignores.
void FDQ57xxOptions::txtMeterSelect_Change() {
    const std::string name = txtMeterSelect->Text();
    for (int i = 0; i < MeterSelect->ListCount(); ++i) {
        const std::int32_t data = MeterSelect->ItemData(i);
        // Entries whose data points outside mMeterNames are skipped, which keeps the lookup below
        // within the vector.
        if (data < 0 || data >= static_cast<std::int32_t>(mMeterNames.size())) continue;
        if (mMeterNames[static_cast<std::size_t>(data)] != name) continue;
        // Selects only when the entry differs, and under ProgramWrite, which marks the selection
        // as the page's own.
        if (MeterSelect->ListIndex() != i) {
            const ProgramWrite writing(*this);
            MeterSelect->SetListIndex(i);
        }
        // The first match ends the search, so of two entries with the same name the earlier one is
        // shown. A name that is not in the list leaves the selection as it was.
        return;
    }
}

// Asks for a new password in a dialog and writes it under the given key, so that the front panel
// and the memory lock share one path.
void FDQ57xxOptions::ChangePassword(const std::string& prompt, const std::string& key) {
    auto* dialog = new FChangePassword();
    if (!CheckObject(dialog)) return;
    platform::Load(*dialog);
    dialog->SetText(prompt);
    auto app = GetApplication();
    // A modal Show returns only when the user has finished, so the result and password read below
    // are final; without an application the dialog has no owner.
    dialog->Show(platform::vbModal, app ? app->DialogOwner() : nullptr);
    // Any result other than "Ok" leaves the stored password unchanged.
    if (dialog->Result() == "Ok") SetValue(key, vb::Variant(dialog->Password()));
    // Unloads the dialog only if closing it has not already done so.
    if (dialog->Loaded()) platform::Unload(*dialog);
}
