#pragma once
// The "Options" page of a six-model device: ID, name, firmware version and the online switch; the device's
// own serial speed and flow control; the front panel (meter, contrast, lock and password); the lock of the
// non-volatile memory; the screen saver; the modem; the activity threshold; the safety mute; and, where the
// device has a telephone interface, the telephone settings.
//
// Almost every control is bound to its attribute. The page adds the meter list (it shows titles, the
// attribute holds signal names), the ID check, the password dialogs, the telephone frame's rules, the sizing
// by user mode and the speed and flow changes of the directly attached device, which move the computer's
// port along (see FDQ57xxOptionsSpeed.cpp).
//
// Handlers act on the user's own operation only: a binding that moves the speed list or the flow switch (a
// download, a query) changes nothing on the port and sends nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/signalpath/DQ57xxSignalPathPage.h"
#include "platform/ui/ControlArray.h"

class KIRVButton;
class KIRVCheckBox;
class KIRVComboBox;
class KIRVKnob;
class KIRVSwitchSlider;
class KIRVVolume;
class CDeviceChain;
class IDevice;
namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class MaskEdBox;
class TextBox;
} // namespace platform

class FDQ57xxOptions : public DQ57xxSignalPathPage {
    Q_OBJECT

public:
    static constexpr double kDesignWidth = 10680;
    static constexpr double kDesignHeight = 9510;
    // Where a page without the "Telephone" frame ends: the frame's top edge.
    static constexpr double kHeightWithoutTelephone = 6210;

    FDQ57xxOptions();
    ~FDQ57xxOptions() override;

    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;

    // "General"
    platform::Frame* GeneralFrame;
    KIRVButton* Online;
    platform::Label* lbDeviceName;
    platform::TextBox* tbDeviceName;
    platform::Label* lbVersion;
    platform::TextBox* tbVersion;
    platform::Label* lbAddress;
    platform::ComboBox* Address;
    platform::Label* lbBaudSetting;
    platform::ComboBox* cbBaudSetting;
    platform::Label* lbFlowControl;
    KIRVSwitchSlider* ssFlowControl;
    // "Front Panel"
    platform::Frame* FrontPanelFrame;
    platform::Label* lbMeter;
    platform::ComboBox* MeterSelect;
    platform::TextBox* txtMeterSelect;
    platform::Label* lbContrast;
    KIRVKnob* LCDContrast;
    KIRVButton* FPLocked;
    platform::CommandButton* FPChangePassword;
    // "Non-Volatile Memory"
    platform::Frame* NVFrame;
    KIRVButton* NVLocked;
    platform::CommandButton* NVChangePassword;
    // "Screen Saver"
    platform::Frame* ScreenSaverFrame;
    KIRVButton* SSEnable;
    platform::Label* lbSSStart;
    KIRVKnob* SSStart;
    platform::Label* lbSSDelay;
    KIRVKnob* SSDelay;
    platform::Label* lbScreen;
    platform::Label* lbDisplay;
    std::vector<platform::Label*> lbScreenRow;
    platform::ControlArray<platform::MaskEdBox> FrontPanelLine1;
    platform::ControlArray<platform::MaskEdBox> FrontPanelLine2;
    // "Modem"
    platform::Frame* ModemFrame;
    KIRVButton* ModemEnable;
    platform::Label* lbModemInit;
    platform::ComboBox* ModemInit;
    // "Miscellaneous"
    platform::Frame* MiscFrame;
    platform::Label* lbActivity;
    KIRVKnob* ActivityLevel;
    platform::Label* lbActivityNote;
    KIRVButton* GlobalMute;
    // "Telephone"
    platform::Frame* PhoneSettingsFrame;
    KIRVCheckBox* PhoneAutoAnswer;
    KIRVCheckBox* PhoneAutoHangupCP;
    platform::Label* lbHangupCP;
    KIRVCheckBox* PhoneAutoHangupLD;
    platform::Label* lbHangupLD;
    KIRVCheckBox* PhoneLEchoCanc;
    platform::Label* lbSuppression;
    KIRVSwitchSlider* LECSuppression;
    platform::Label* DTMFGainLabel;
    KIRVVolume* DTMFGain;
    platform::Label* DialToneGainLabel;
    KIRVVolume* DialToneGain;
    platform::Label* lbUserToneTo;
    KIRVVolume* UserToneGainTo;
    platform::Label* lbUserToneFrom;
    KIRVVolume* UserToneGainFrom;
    KIRVCheckBox* RingTones;
    KIRVCheckBox* EntryTones;
    platform::Label* lbCountry;
    KIRVComboBox* cbCountry;
    platform::Label* lbHeadset;
    KIRVComboBox* cbHeadset;

    // The signal names behind the meter list's entries, by item data.
    const std::vector<std::string>& MeterNames() const { return mMeterNames; }
    bool AttachedDevice() const { return mAttachedDevice; }
    double DesignWidth() const { return mDesignWidth; }
    double DesignHeight() const { return mDesignHeight; }

protected:
    void ApplyUserMode(std::int32_t mode) override;
    void FreezeMeters(bool) override {}

private:
    void Form_Load();
    void Bind(QObject* control, const std::string& property, const std::string& key, bool setTag = false);
    void LoadTelephone(IDQ57xx& device);
    void Address_Validate(bool& cancel);
    bool ValidID(const std::string& text) const;
    void MeterSelect_Change();
    void txtMeterSelect_Change();
    void ChangePassword(const std::string& prompt, const std::string& key);

    // The speed and the flow control (FDQ57xxOptionsSpeed.cpp).
    void cbBaudSetting_Click();
    void ssFlowControl_Scroll();
    void CheckAttachedDevice();
    // The list's and the switch's values become the ones a refused change goes back to.
    void SaveLineSettings();
    std::shared_ptr<IDevice> PageDevice() const;
    std::shared_ptr<CDeviceChain> PageChain() const;
    // The waiting lamp of the main window, shown at once: the transport blocks the event loop.
    void ShowWaiting(bool waiting);
    // One change of speed or flow: which control, its texts and how to put it back.
    struct SpeedChange;
    void ChangeLineSetting(const SpeedChange& change);

    std::vector<std::string> mMeterNames;
    double mDesignWidth = kDesignWidth;
    double mDesignHeight = kDesignHeight;
    bool mAttachedDevice = false;
    std::string mSavedBaud;
    std::int16_t mSavedFlow = 0;
    bool mBaudRevert = false;
    bool mFlowRevert = false;
};
