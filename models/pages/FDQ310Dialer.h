#pragma once
// The "Dialer" tab of a DQ310: a hook button, a twelve-key keypad that dials each key at once, Flash, Redial,
// a readout of the digits dialled in this call, and four lamps (privacy, remote connection, call-progress and
// caller-id reporting). The keypad, its typed keys and the readout's hook steps are the six-model dialer's.
//
// The hook button follows "PhoneOnHook" through its binding, and the page runs the hook steps on every
// change of it, whoever made it; only the user's own click commits it. The last call's number lives as long
// as the page: a tab switch makes a new page, which starts without one.

#include <memory>
#include <string>

#include "models/pages/OlderModelTabPage.h"
#include "pages/DQ57xxDialerKeypad.h"
#include "platform/ui/ControlArray.h"

class KIRVButton;
class KIRVPictureButton;
class CDQ310;
namespace platform {
class CommandButton;
class Frame;
class TextBox;
} // namespace platform

class FDQ310Dialer : public OlderModelTabPage {
    Q_OBJECT

public:
    FDQ310Dialer();
    ~FDQ310Dialer() override;

    // Nothing to do: the controls follow their attributes through their bindings.
    void Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) override {}

    const std::string& LastNumber() const { return mLine.LastNumber; }

    KIRVPictureButton* DialerPhone;
    platform::CommandButton* DialerFlash;
    platform::CommandButton* DialerRedial;
    KIRVButton* DialerPrivacy;
    KIRVButton* DialerRemote;
    platform::TextBox* DialerReadout;
    platform::Frame* KeypadFrame;
    platform::ControlArray<platform::CommandButton> Keypad;
    platform::Frame* StatusFrame;
    KIRVButton* CallProgress;
    KIRVButton* CallerID;

private:
    void Form_Load();
    void Keypad_Click(int index);
    void ProcessKeypadKey(int& ascii);
    void DialerRedial_Click();
    void DialerPhone_Change();
    void ShowReadout(const std::string& text);
    CDQ310* Phone() const;

    DialerLineState mLine;
};
