/*
 * Builds the settings page and ties its controls to the document's attributes. The constructor
 * places the controls, sets their ranges and connects their events; the Load event then calls
 * Form_Load, which makes the bindings that carry values and enabled states. Buttons, check boxes
 * and the switch hand a change back through CommitIfUser, while the two gain faders use Moving16
 * and Release with the attribute's key. Storing and restoring bypass the bindings and call the
 * phone document directly, after a test for being online and a question to the user.
 */
#include "models/pages/FDQ310Options.h"

#include "controls/KIRVButton.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVSwitchSlider.h"
#include "controls/KIRVVolume.h"
#include "models/CDQ310.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Prompts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControl.h"

using namespace platform;

namespace {

constexpr unsigned kDQ310OptionsGreen = 65280;
constexpr double kDQ310OptionsWidth = 6120;
constexpr double kDQ310OptionsHeight = 7440;

// Where each control stands (left, top, width, height), in its container's twips.
struct DQ310OptionsPlace {
    double Left, Top, Width, Height;
};
namespace dq310place {
constexpr DQ310OptionsPlace lbVersion{120, 165, 1455, 255}, tbVersion{1575, 120, 1215, 315},
    lbAddress{2940, 165, 300, 255}, Address{3240, 120, 855, 315}, Online{4800, 90, 1095, 375};
constexpr DQ310OptionsPlace SettingsFrame{120, 600, 5850, 2760};
// The indented column starts 300 further right than RightColumn and is 300 narrower, so both end
// at 5700 inside the 5850 wide frame. Rows are 360 apart and 285 high, which leaves a gap of 75.
constexpr double LeftColumn = 180, RightColumn = 3000, Indent = 3300, RowTop = 300, RowStep = 360, CheckHeight = 285,
                 LeftWidth = 2700, RightWidth = 2700, IndentWidth = 2400;
// Row 4 of the right column ends at 300 + 4 * 360 + 285 = 2025, so this switch sits just under the
// check box that enables it.
constexpr DQ310OptionsPlace SuppressionType{3300, 2070, 2400, 555};
constexpr DQ310OptionsPlace lbInputGain{300, 3450, 2400, 255}, InputGain{1050, 3735, 900, 2040},
    lbOutputGain{3300, 3450, 2400, 255}, OutputGain{4050, 3735, 900, 2040};
constexpr DQ310OptionsPlace DTMFFrame{120, 5880, 5850, 1500};
// Top 1020 is where row 2 would start (300 + 2 * 360), so the two buttons follow the check boxes
// of rows 0 and 1 in the same frame.
constexpr DQ310OptionsPlace Save{180, 1020, 1815, 375}, Restore{2160, 1020, 1815, 375};
} // namespace dq310place

// The new control is handed to its Qt parent, which deletes it; the page's pointers only refer to
// it.
template <class T>
T* DQ310OptionsMake(QWidget* parent, const DQ310OptionsPlace& at) {
    auto* control = new T(parent);
    // Comes ahead of the place and of every caption, range or value the constructor sets, so that
    // those are the ones that last.
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(at.Left, at.Top, at.Width, at.Height);
    return control;
}

// Rows count from 0 within the parent frame, so the same row numbers can be used again in another
// frame.
KIRVCheckBox* DQ310OptionsCheck(QWidget* parent, double left, int row, double width, const std::string& caption) {
    using namespace dq310place;
    auto* c = DQ310OptionsMake<KIRVCheckBox>(parent, {left, RowTop + row * RowStep, width, CheckHeight});
    c->SetCaption(caption);
    return c;
}

} // namespace

FDQ310Options::FDQ310Options() : OlderModelTabPage("Options") {
    using namespace dq310place;
    platform::UsePointSize(*this, 8);
    Move(0, 0, kDQ310OptionsWidth, kDQ310OptionsHeight);

    // Inside the constructor the member lbVersion hides the position constant of that name, so the
    // constant has to be written with its namespace. The same goes for the other names the two
    // share.
    lbVersion = DQ310OptionsMake<Label>(this, dq310place::lbVersion);
    lbVersion->SetCaption("Firmware Version");
    tbVersion = DQ310OptionsMake<TextBox>(this, dq310place::tbVersion);
    tbVersion->SetLocked(true);
    lbAddress = DQ310OptionsMake<Label>(this, dq310place::lbAddress);
    lbAddress->SetCaption("ID");
    Address = DQ310OptionsMake<ComboBox>(this, dq310place::Address);
    // The list ends at the same 31 that ConnectIDBox and ValidID are given; a different device
    // range has to be changed in all three.
    for (int id = 0; id <= 31; ++id) Address->AddItem(std::to_string(id));
    Online = DQ310OptionsMake<KIRVButton>(this, dq310place::Online);
    Online->SetCaption("Online");
    Online->SetColor(kDQ310OptionsGreen);

    PhoneSettingsFrame = DQ310OptionsMake<Frame>(this, SettingsFrame);
    PhoneSettingsFrame->SetCaption("Settings");
    QWidget* s = PhoneSettingsFrame;
    PhoneAutoAnswer = DQ310OptionsCheck(s, LeftColumn, 0, LeftWidth, "Auto Answer");
    PhoneAutoHangup = DQ310OptionsCheck(s, LeftColumn, 1, LeftWidth, "Auto Hangup");
    PhoneAGC = DQ310OptionsCheck(s, LeftColumn, 2, LeftWidth, "Automatic Gain Control");
    PhoneFPLock = DQ310OptionsCheck(s, LeftColumn, 3, LeftWidth, "Front Panel Lock");
    PhoneGenRingTones = DQ310OptionsCheck(s, LeftColumn, 4, LeftWidth, "Generate Ring Tones");
    PhoneGenEntryTone = DQ310OptionsCheck(s, LeftColumn, 5, LeftWidth, "Generate Entry Tones");
    PhoneLEchoCanc = DQ310OptionsCheck(s, RightColumn, 0, RightWidth, "Line Echo Canceller");
    PhoneNonProcess = DQ310OptionsCheck(s, Indent, 1, IndentWidth, "Nonlinear Processing");
    PhoneMuteRemote = DQ310OptionsCheck(s, RightColumn, 2, RightWidth, "Mute Remote Output");
    PhoneMutePhone = DQ310OptionsCheck(s, RightColumn, 3, RightWidth, "Mute Phone Output");
    PhoneNoiseSuppress = DQ310OptionsCheck(s, RightColumn, 4, RightWidth, "Noise Suppression");
    PhoneSuppressionType = DQ310OptionsMake<KIRVSwitchSlider>(s, dq310place::SuppressionType);
    PhoneSuppressionType->SetCaptions("Normal,Conservative");
    // Values pair with the captions by position: Normal is 10 and Conservative is 6. Reordering
    // one list means reordering the other.
    PhoneSuppressionType->SetValues("10,6");

    lbPhoneInputGain = DQ310OptionsMake<Label>(this, lbInputGain);
    lbPhoneInputGain->SetCaption("Phone Input Gain");
    lbPhoneInputGain->SetAlignment(2);
    PhoneInputGain = DQ310OptionsMake<KIRVVolume>(this, InputGain);
    // The device's own lower end is -99, not -100.
    PhoneInputGain->SetMin(-99);
    PhoneInputGain->SetMax(12);
    lbPhoneOutputGain = DQ310OptionsMake<Label>(this, lbOutputGain);
    lbPhoneOutputGain->SetCaption("Phone Output Gain");
    lbPhoneOutputGain->SetAlignment(2);
    PhoneOutputGain = DQ310OptionsMake<KIRVVolume>(this, OutputGain);
    PhoneOutputGain->SetMin(-100);
    PhoneOutputGain->SetMax(0);
    PhoneOutputGain->SetTickMajorCount(6);
    for (KIRVVolume* v : {PhoneInputGain, PhoneOutputGain}) {
        v->SetShowTickLabels(true);
        v->SetShowTicksMajor(true);
        v->SetShowTicksMinor(true);
    }

    PhoneDTMFFrame = DQ310OptionsMake<Frame>(this, DTMFFrame);
    PhoneDTMFFrame->SetCaption("DTMF Options");
    QWidget* d = PhoneDTMFFrame;
    PhoneDTMFDetect = DQ310OptionsCheck(d, LeftColumn, 0, LeftWidth, "DTMF Detection");
    PhoneDTMFClamp = DQ310OptionsCheck(d, LeftColumn, 1, LeftWidth, "DTMF Clamping");
    PhoneHold = DQ310OptionsCheck(d, RightColumn, 0, RightWidth, "Line on Hold");
    PhoneSave = DQ310OptionsMake<CommandButton>(d, dq310place::Save);
    PhoneSave->SetCaption("Save Settings");
    PhoneRestore = DQ310OptionsMake<CommandButton>(d, dq310place::Restore);
    PhoneRestore->SetCaption("RestoreSettings");

    Online->Click.Connect([this] { CommitIfUser(); });
    // Change also comes when a binding moves a box, which is why the handler goes through
    // CommitIfUser and does not write the attribute itself.
    for (KIRVCheckBox* c : {PhoneAutoAnswer, PhoneAutoHangup, PhoneAGC, PhoneFPLock, PhoneGenRingTones,
                            PhoneGenEntryTone, PhoneLEchoCanc, PhoneNonProcess, PhoneMuteRemote, PhoneMutePhone,
                            PhoneNoiseSuppress, PhoneDTMFDetect, PhoneDTMFClamp, PhoneHold})
        c->Change.Connect([this] { CommitIfUser(); });
    PhoneSuppressionType->Scroll.Connect([this] { CommitIfUser(); });
    PhoneSuppressionType->Change.Connect([this] { CommitIfUser(); });
    for (const auto& [fader, key] : {std::pair<KIRVVolume*, const char*>{PhoneInputGain, "PhoneInputGain"},
                                     std::pair<KIRVVolume*, const char*>{PhoneOutputGain, "PhoneOutputGain"}}) {
        // The handlers outlive this loop, so they capture their own copy of the key and of the
        // fader pointer, not the loop's references.
        const std::string k = key;
        KIRVVolume* v = fader;
        // Scroll passes the value under way, Change passes just the key. The key has to be the
        // name Form_Load binds the same fader to.
        v->Scroll.Connect([this, v, k] { Moving16(k, v->Value()); });
        v->Change.Connect([this, k] { Release(k); });
    }
    ConnectIDBox(Address, 31);
    PhoneSave->Click.Connect([this] { PhoneSave_Click(); });
    PhoneRestore->Click.Connect([this] { PhoneRestore_Click(); });
    // The bindings wait for Load, because they need the page's document, while the constructor
    // needs none.
    Load.Connect([this] { Form_Load(); });
}

FDQ310Options::~FDQ310Options() = default;

void FDQ310Options::Form_Load() {
    Bind(Online, "Value", "Online");
    Bind(tbVersion, "Text", "Version");
    Bind(Address, "Text", "NumericalAddress");
    // A second binding on the same control drives its enabled state, so the ID can be edited only
    // while the device is offline.
    Bind(Address, "Enabled", "Offline");
    Bind(PhoneAutoAnswer, "Value", "AutoAnswer");
    Bind(PhoneAutoHangup, "Value", "AutoHangup");
    Bind(PhoneAGC, "Value", "AGC");
    Bind(PhoneFPLock, "Value", "FrontLock");
    Bind(PhoneGenRingTones, "Value", "GenerateRingTone");
    Bind(PhoneGenEntryTone, "Value", "GenerateEntryTone");
    Bind(PhoneLEchoCanc, "Value", "LineEchoCancel");
    Bind(PhoneNonProcess, "Value", "PhoneNonProcess");
    // Nonlinear processing can be operated only while the line echo canceller is on, so its
    // enabled state follows that attribute and its value follows its own.
    Bind(PhoneNonProcess, "Enabled", "LineEchoCancel");
    Bind(PhoneMuteRemote, "Value", "MuteRemoteOut");
    Bind(PhoneMutePhone, "Value", "MutePhoneOut");
    Bind(PhoneNoiseSuppress, "Value", "NoiseSuppression");
    Bind(PhoneSuppressionType, "Value", "NoiseSuppressionLevel");
    // Likewise the choice of Normal or Conservative is open only while noise suppression is on.
    Bind(PhoneSuppressionType, "Enabled", "NoiseSuppression");
    Bind(PhoneInputGain, "Value", "PhoneInputGain");
    Bind(PhoneOutputGain, "Value", "PhoneOutputGain");
    Bind(PhoneDTMFDetect, "Value", "DTMFDetect");
    Bind(PhoneDTMFClamp, "Value", "DTMFClamping");
    Bind(PhoneHold, "Value", "Hold");
    ValidateControls();
}

void FDQ310Options::Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) {}

bool FDQ310Options::ValidID(const std::string& text) { return ValidOlderID(text, 31); }

// Gives null when the page's document is of another type; the two button handlers then return
// without a message.
CDQ310* FDQ310Options::Phone() const { return dynamic_cast<CDQ310*>(PageDocument().get()); }

// An attribute that cannot be read or turned into a Boolean raises a VBError, which counts as
// offline. Saving and restoring are then refused with a message, and the error does not leave the
// click handler.
bool FDQ310Options::DeviceOnline() {
    try {
        return vb::CBool(GetValue("Online"));
    } catch (const vb::VBError&) {
        return false;
    }
}

void FDQ310Options::PhoneSave_Click() {
    CDQ310* phone = Phone();
    if (!phone) return;
    // Tested ahead of the question, so the user is not asked to confirm something that an offline
    // device cannot carry out.
    if (!DeviceOnline()) {
        MsgBox("The DQ310 is offline. Go online to store its settings in its memory.", vbOKOnly | vbExclamation,
               "Save Settings");
        return;
    }
    // Any answer but Yes leaves the device's stored settings as they were.
    if (MsgBox("Are you sure you want to commit these settings?", vbYesNo, "Save Settings") == vbYes)
        phone->SaveToNV();
}

void FDQ310Options::PhoneRestore_Click() {
    CDQ310* phone = Phone();
    if (!phone) return;
    if (!DeviceOnline()) {
        MsgBox("The DQ310 is offline. Go online to restore the settings stored in its memory.",
               vbOKOnly | vbExclamation, "Save Settings");
        return;
    }
    // Asked because the stored settings replace the current ones. The page refreshes nothing
    // itself; its controls follow through their bindings.
    if (MsgBox("Are you sure you want to restore previous settings?", vbYesNo, "Save Settings") == vbYes)
        phone->RestoreFromNV();
}
