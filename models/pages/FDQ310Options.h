#pragma once
// The "Options" tab of a DQ310: online state, firmware version, the device ID (editable while offline), the
// telephone-interface settings, the two telephone gains, the DTMF options and hold, and the two buttons that
// store the settings in the device's non-volatile memory or bring the stored ones back.
//
// Every control is bound to an attribute of the document, which acts on each change; the page keeps no
// setting of its own. Controls are placed from one position table (FDQ310Options.cpp).

#include <memory>
#include <string>

#include "models/pages/OlderModelTabPage.h"

class KIRVButton;
class KIRVCheckBox;
class KIRVSwitchSlider;
class KIRVVolume;
class CDQ310;
namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace platform

class FDQ310Options : public OlderModelTabPage {
    Q_OBJECT

public:
    FDQ310Options();
    ~FDQ310Options() override;

    // Nothing to do: every control follows its attribute through its binding.
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;

    // The ID rule: numeric, shorter than five characters, and 0 to 31 once rounded.
    static bool ValidID(const std::string& text);

    platform::Label* lbVersion;
    platform::TextBox* tbVersion;
    platform::Label* lbAddress;
    platform::ComboBox* Address;
    KIRVButton* Online;
    platform::Frame* PhoneSettingsFrame;
    KIRVCheckBox* PhoneAutoAnswer;
    KIRVCheckBox* PhoneAutoHangup;
    KIRVCheckBox* PhoneAGC;
    KIRVCheckBox* PhoneFPLock;
    KIRVCheckBox* PhoneGenRingTones;
    KIRVCheckBox* PhoneGenEntryTone;
    KIRVCheckBox* PhoneLEchoCanc;
    KIRVCheckBox* PhoneNonProcess;
    KIRVCheckBox* PhoneMuteRemote;
    KIRVCheckBox* PhoneMutePhone;
    KIRVCheckBox* PhoneNoiseSuppress;
    KIRVSwitchSlider* PhoneSuppressionType;
    platform::Label* lbPhoneInputGain;
    KIRVVolume* PhoneInputGain;
    platform::Label* lbPhoneOutputGain;
    KIRVVolume* PhoneOutputGain;
    platform::Frame* PhoneDTMFFrame;
    KIRVCheckBox* PhoneDTMFDetect;
    KIRVCheckBox* PhoneDTMFClamp;
    KIRVCheckBox* PhoneHold;
    platform::CommandButton* PhoneSave;
    platform::CommandButton* PhoneRestore;

private:
    void Form_Load();
    void PhoneSave_Click();
    void PhoneRestore_Click();
    CDQ310* Phone() const;
    bool DeviceOnline();
};
