/*
 * Builds the dialer page and turns clicks and typed keys into dialling. The constructor places the
 * controls and connects their events; the Load event then binds the hook button and the four lamps
 * to document attributes. Clicked and typed keys both end in Keypad_Click, which extends the
 * readout and dials that one key. Hook changes run through DialerPhone_Change, which keeps mLine,
 * the readout and the Flash and Redial buttons in step.
 */
#include "models/pages/FDQ310Dialer.h"


#include "controls/KIRVButton.h"
#include "controls/KIRVPictureButton.h"
#include "models/CDQ310.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UserControl.h"

using namespace platform;

namespace {

constexpr unsigned kDQ310DialerGreen = 65280;

// Where each control stands (left, top, width, height), in its container's twips.
struct DQ310DialerPlace {
    double Left, Top, Width, Height;
};
namespace dq310dialer {
constexpr DQ310DialerPlace Phone{180, 180, 1560, 1560}, Flash{180, 1860, 1560, 435}, Redial{180, 2400, 1560, 435},
    Privacy{180, 3000, 1560, 375}, Remote{180, 3480, 1560, 375};
constexpr DQ310DialerPlace Readout{1980, 180, 2715, 435}, Keypad{1980, 735, 2715, 3660};
// Three keys across take 150 + 3 * 735 + 2 * 105 = 2565, which leaves the same margin of 150 at
// the right of the 2715 wide keypad frame.
constexpr double KeyLeft = 150, KeyTop = 180, KeySide = 735, KeyGap = 105;
constexpr DQ310DialerPlace Status{180, 4515, 4515, 855}, CallProgress{180, 300, 1815, 375},
    CallerID{2160, 300, 1815, 375};
constexpr double Width = 4875, Height = 5520;
} // namespace dq310dialer

template <class T>
T* DQ310DialerMake(QWidget* parent, const DQ310DialerPlace& at) {
    auto* control = new T(parent);
    // Runs before the place, captions and values are set, so that those stand over whatever it
    // sets. The constexpr test drops the call for plain controls, which need not have such a
    // method.
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(at.Left, at.Top, at.Width, at.Height);
    return control;
}

KIRVButton* DQ310DialerLamp(QWidget* parent, const DQ310DialerPlace& at, const std::string& caption) {
    auto* b = DQ310DialerMake<KIRVButton>(parent, at);
    b->SetCaption(caption);
    return b;
}

} // namespace

FDQ310Dialer::FDQ310Dialer() : OlderModelTabPage("Dialer"), Keypad("Keypad") {
    using namespace dq310dialer;
    platform::UsePointSize(*this, 8);
    Move(0, 0, dq310dialer::Width, dq310dialer::Height);

    DialerPhone = DQ310DialerMake<KIRVPictureButton>(this, dq310dialer::Phone);
    DialerPhone->SetCaption("");
    // On hook until the binding says otherwise, so that an off-hook line shows as a change.
    DialerPhone->SetUpPicture(DialerPicture("DialerOnHook.svg"));
    DialerPhone->SetDownPicture(DialerPicture("DialerOffHook.svg"));
    // Set before Change is connected further down, so this first value runs no hook step;
    // Form_Load runs the first one.
    DialerPhone->SetValue(true);
    DialerFlash = DQ310DialerMake<CommandButton>(this, dq310dialer::Flash);
    DialerFlash->SetCaption("Flash");
    DialerFlash->SetEnabled(false);
    DialerRedial = DQ310DialerMake<CommandButton>(this, dq310dialer::Redial);
    DialerRedial->SetCaption("Redial");
    DialerRedial->SetEnabled(false);
    DialerPrivacy = DQ310DialerLamp(this, dq310dialer::Privacy, "Privacy On");
    DialerRemote = DQ310DialerLamp(this, dq310dialer::Remote, "Remote Connect");
    DialerRemote->SetColor(kDQ310DialerGreen);

    DialerReadout = DQ310DialerMake<TextBox>(this, dq310dialer::Readout);
    DialerReadout->SetLocked(true);
    {
        DialerReadout->SetBackColor(vbBlack);
        DialerReadout->SetForeColor(RGB(0, 255, 0));
        platform::UseBoldAt(DialerReadout->Editor(), 11);
    }
    KeypadFrame = DQ310DialerMake<Frame>(this, dq310dialer::Keypad);
    KeypadFrame->SetCaption("");
    AddDialerKeypad(KeypadFrame, Keypad, KeyLeft, KeyTop, KeySide, KeyGap, [this](int index) { Keypad_Click(index); },
                    [this](int& ascii) { ProcessKeypadKey(ascii); });

    StatusFrame = DQ310DialerMake<Frame>(this, Status);
    StatusFrame->SetCaption("Status Messages");
    CallProgress = DQ310DialerLamp(StatusFrame, dq310dialer::CallProgress, "Call Progress");
    CallerID = DQ310DialerLamp(StatusFrame, dq310dialer::CallerID, "Caller ID");

    // The readout, Flash and Redial can each hold the focus, so each passes typed keys on just as
    // the keypad's own buttons do.
    DialerReadout->KeyPress.Connect([this](int& ascii) { ProcessKeypadKey(ascii); });
    DialerFlash->KeyPress.Connect([this](int& ascii) { ProcessKeypadKey(ascii); });
    DialerRedial->KeyPress.Connect([this](int& ascii) { ProcessKeypadKey(ascii); });
    DialerFlash->Click.Connect([this] {
        if (CDQ310* phone = Phone()) phone->Flash();
    });
    DialerRedial->Click.Connect([this] { DialerRedial_Click(); });
    DialerPhone->Change.Connect([this] { DialerPhone_Change(); });
    DialerPhone->Click.Connect([this] { CommitIfUser(); });
    for (KIRVButton* lamp : {DialerPrivacy, DialerRemote, CallProgress, CallerID})
        lamp->Click.Connect([this] { CommitIfUser(); });
    Load.Connect([this] { Form_Load(); });
}

FDQ310Dialer::~FDQ310Dialer() = default;

void FDQ310Dialer::Form_Load() {
    Bind(DialerPrivacy, "Value", "Privacy");
    Bind(DialerRemote, "Value", "Remote");
    Bind(DialerPhone, "Value", "PhoneOnHook");
    Bind(CallProgress, "Value", "CallProgress");
    Bind(CallerID, "Value", "CallerID");
    // The binding sets the button only when the value differs; the hook steps still set Flash and Redial.
    DialerPhone_Change();
    ValidateControls();
}

// Null when the page's document is not a CDQ310, so each caller tests it. The pointer is borrowed
// for the call at hand and is not kept.
CDQ310* FDQ310Dialer::Phone() const { return dynamic_cast<CDQ310*>(PageDocument().get()); }

void FDQ310Dialer::ShowReadout(const std::string& text) {
    mLine.Readout = text;
    DialerReadout->SetText(text);
}

// Only the new key is sent, while the readout grows: with "555" showing, key 1 makes it "5551" and
// dials "1". The readout grows even when there is no phone to dial.
void FDQ310Dialer::Keypad_Click(int index) {
    if (index < 0 || index > 11) return;
    const std::string key(1, DialerKeyChar(index));
    ShowReadout(mLine.Readout + key);
    if (CDQ310* phone = Phone()) phone->Dial(key);
}

void FDQ310Dialer::ProcessKeypadKey(int& ascii) {
    const int index = DialerKeyIndex(ascii);
    // A character that is no dialling key leaves ascii as it was, so the focused control still
    // gets it.
    if (index < 0) return;
    // The key is the page's: a locked readout or a button would only beep at it.
    ascii = 0;
    Keypad_Click(index);
}

// Sends the whole stored number in one Dial call, unlike the keypad. The number then becomes the
// current readout, so a further key is appended to it and not to an empty line.
void FDQ310Dialer::DialerRedial_Click() {
    ShowReadout("");
    if (CDQ310* phone = Phone()) phone->Dial(mLine.LastNumber);
    ShowReadout(mLine.LastNumber);
}

void FDQ310Dialer::DialerPhone_Change() {
    const bool onHook = DialerPhone->Value();
    // Has to come before the readout is cleared: ShowReadout also empties mLine.Readout, and the
    // line state would then no longer see the digits of the call that is ending.
    const bool redial = mLine.HookChanged(onHook);
    if (onHook) ShowReadout("");
    DialerFlash->SetEnabled(!onHook);
    DialerRedial->SetEnabled(redial);
}
