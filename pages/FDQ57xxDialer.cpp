/*
 * Runs a telephone keypad page: a key, clicked or typed, ends in Keypad_Click, which adds its
 * character to the readout and dials it on the device at once. The constructor builds and connects
 * the controls; Form_Load then fetches the device and binds the hook switch, whose changes set the
 * readout, Flash and Redial through DialerPhone_Change. The handlers share mLine, and ShowReadout
 * keeps its text and the text box the same.
 */
#include "pages/FDQ57xxDialer.h"


#include "controls/KIRVPictureButton.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "pages/DQ57xxDialerKeypad.h"
#include "platform/system/Folders.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UiErrors.h"

using namespace platform;

namespace {

constexpr double kDialerKeySide = 735;

} // namespace

FDQ57xxDialer::FDQ57xxDialer() : DQ57xxSignalPathPage("Dialer", false), Keypad("Keypad") {
    platform::UseInheritedFont(*this);
    SetReportsLevels(false);
    Move(0, 0, 5040, 5235);

    DialerReadout = new TextBox(this);
    DialerReadout->Move(240, 240, 4560, 435);
    DialerReadout->SetLocked(true);
    {
        DialerReadout->SetBackColor(vbBlack);
        DialerReadout->SetForeColor(RGB(0, 255, 0));
        platform::UseBoldAt(DialerReadout->Editor(), platform::PointSize(DialerReadout->Editor()) * 1.4);
    }

    KeypadFrame = new Frame(this);
    KeypadFrame->Move(240, 840, 2715, 3660);
    KeypadFrame->SetCaption("Keypad");
    AddDialerKeypad(KeypadFrame, Keypad, 150, 300, kDialerKeySide, 105, [this](int index) { Keypad_Click(index); },
                    [this](int& ascii) { DialKey(ascii); });

    DialerPhone = new KIRVPictureButton(this);
    DialerPhone->InitProperties();
    DialerPhone->Move(3240, 960, 1560, 1560);
    DialerPhone->SetCaption("");
    // On hook until the binding says otherwise, so that an off-hook line shows as a change.
    DialerPhone->SetUpPicture(DialerPicture("DialerOnHook.svg"));
    DialerPhone->SetDownPicture(DialerPicture("DialerOffHook.svg"));
    // Change is connected further down, so this first value does not run DialerPhone_Change; Flash
    // and Redial are therefore disabled by hand to match a line on hook.
    DialerPhone->SetValue(true);
    DialerFlash = new CommandButton(this);
    DialerFlash->Move(3240, 2760, 1560, 435);
    DialerFlash->SetCaption("Flash");
    DialerFlash->SetEnabled(false);
    DialerRedial = new CommandButton(this);
    DialerRedial->Move(3240, 3360, 1560, 435);
    DialerRedial->SetCaption("Redial");
    DialerRedial->SetEnabled(false);

    DialerReadout->KeyPress.Connect([this](int& ascii) { DialKey(ascii); });
    DialerFlash->KeyPress.Connect([this](int& ascii) { DialKey(ascii); });
    DialerRedial->KeyPress.Connect([this](int& ascii) { DialKey(ascii); });
    DialerFlash->Click.Connect([this] {
        if (mEngine) mEngine->Flash();
    });
    DialerRedial->Click.Connect([this] { DialerRedial_Click(); });
    DialerPhone->Change.Connect([this] { DialerPhone_Change(); });
    DialerPhone->Click.Connect([this] { ValidatePattern(); });
    Deactivate.Connect([this] { ValidateControls(); });
    Load.Connect([this] { Form_Load(); });
}

FDQ57xxDialer::~FDQ57xxDialer() = default;

void FDQ57xxDialer::Form_Load() {
    // Until this is set, mEngine is null and the handlers skip the device: a key then changes the
    // readout only.
    mEngine = Device();
    SetLoaded(true);
    if (auto bindings = BindingCollection()) bindings->Add(DialerPhone, "Value", "PhoneOnHook", "", "", "Value");
    ValidateControls();
}

void FDQ57xxDialer::ShowReadout(const std::string& text) {
    mLine.Readout = text;
    DialerReadout->SetText(text);
}

void FDQ57xxDialer::Keypad_Click(int index) {
    if (index < 0 || index > 11) return;
    const std::string key(1, DialerKeyChar(index));
    ShowReadout(mLine.Readout + key);
    if (mEngine) mEngine->Dial(key);
}

void FDQ57xxDialer::DialKey(int& ascii) {
    const int index = DialerKeyIndex(ascii);
    // Other characters keep their code, so the control with the focus still handles them.
    if (index < 0) return;
    // The key is the page's: a locked readout or a button would only beep at it.
    ascii = 0;
    Keypad_Click(index);
}

// The last number goes out in one Dial call, not key by key, and replaces the readout: with "12"
// shown and "555" as the last number it ends as "555".
void FDQ57xxDialer::DialerRedial_Click() {
    ShowReadout("");
    if (mEngine) mEngine->Dial(mLine.LastNumber);
    ShowReadout(mLine.LastNumber);
}

void FDQ57xxDialer::DialerPhone_Change() {
    const bool onHook = DialerPhone->Value();
    // HookChanged must run before the readout is cleared, because ShowReadout also empties
    // mLine.Readout and the dialled digits would be gone.
    const bool redial = mLine.HookChanged(onHook);
    if (onHook) ShowReadout("");
    DialerFlash->SetEnabled(!onHook);
    DialerRedial->SetEnabled(redial);
}
