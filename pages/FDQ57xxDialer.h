#pragma once
// The "Dialer" page of a device with a telephone interface: a hook switch, a twelve-key keypad that dials
// each key at once, Flash, Redial, and a readout of the digits dialled since the line went off hook.
//
// The hook switch is bound to "PhoneOnHook"; the model sends its change as the inverted "Phone" and takes the
// device's "Phone" back the same way. The page follows every change of the switch, whoever made it: the
// readout, Flash and Redial only show the state of the line.

#include <cstdint>
#include <memory>
#include <string>

#include "pages/DQ57xxDialerKeypad.h"
#include "pages/signalpath/DQ57xxSignalPathPage.h"
#include "platform/ui/ControlArray.h"

class KIRVPictureButton;
namespace platform {
class CommandButton;
class Frame;
class TextBox;
} // namespace platform

class FDQ57xxDialer : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    FDQ57xxDialer();
    ~FDQ57xxDialer() override;

    // The page takes no notification: the switch follows its attribute through the binding.
    void Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) override {}

    platform::TextBox* DialerReadout;
    platform::Frame* KeypadFrame;
    platform::ControlArray<platform::CommandButton> Keypad;
    platform::CommandButton* DialerFlash;
    platform::CommandButton* DialerRedial;
    KIRVPictureButton* DialerPhone;

    const std::string& LastNumber() const { return mLine.LastNumber; }

protected:
    void ApplyUserMode(std::int32_t) override {}
    void FreezeMeters(bool) override {}

private:
    void Form_Load();
    void Keypad_Click(int index);
    // A typed character presses its key: "0" to "9", "*" and "#"; any other does nothing.
    void DialKey(int& ascii);
    void DialerRedial_Click();
    void DialerPhone_Change();
    void ShowReadout(const std::string& text);

    IDQ57xx* mEngine = nullptr;
    DialerLineState mLine;
};
