// A chain's autoscan: the "PING" broadcast, and the tick that ends device finding, checks the serial link and
// the attached device, prepares the devices and starts the download of every device found.

#include "comm/ITransport.h"
#include "framework/IApplication.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "project/CDeviceChain.h"
#include "project/IgnoreErrors.h"
#include "project/LenientValues.h"

namespace {


bool Cancelled() {
    auto app = GetApplication();
    return app && app->AutoscanCancel();
}

} // namespace

void CDeviceChain::Autoscan(bool createDevices) {
    const auto self = Self();
    mCreateDevices = createDevices;
    mLastTraffic = platform::TickCount();
    mFirstPongAddress.clear();
    mFound57xxDevice = false;
    SettingsCache().Clear();
    CompareCache().Clear();
    SendNotify(self, "AutoscanActive", vb::Variant(true));
    SendNotify(self, "AutoscanDevicesCount", vb::Integer(0));
    SendNotify(self, "AutoscanDevicesPosition", vb::Integer(0));
    SendNotify(self, "AutoscanStatus", vb::Variant("Scanning " + InstanceName() + "..."));
    if (createDevices) SetControlValue("Online", vb::Variant(true));
    mAutoscanning = Send("***", "PING");
    mFindingDevices = mAutoscanning;
    if (mAutoscanTimer) mAutoscanTimer->SetEnabled(true);
}

void CDeviceChain::EndDeviceFinding() {
    if (!mFindingDevices) return;
    mAutoscanTimer_Timer();
}

void CDeviceChain::CancelAutoscan() {
    const auto self = Self();
    SendNotify(self, "AutoscanCancel", vb::Variant(true));
    mFindingDevices = false;
    SendNotify(self, "AutoscanActive", vb::Variant(false));
}

void CDeviceChain::mAutoscanTimer_Timer() {
    const char* const proc = "mAutoscanTimer_Timer()";
    const auto self = Self();
    if (mAutoscanTimer) mAutoscanTimer->SetEnabled(false);
    IgnoreErrors(kClass, proc, [&] { SetSegmentedDownloadSupport(); });

    const bool serial = IsSerialChain();
    if (serial) {
        if (mFound57xxDevice && !mSupportsRTSFlowControl && ApplicationText("MaxSynchSpeed") != "9600" &&
            ApplicationText("SynchFlowControl") != "0") {
            const int answer = platform::MsgBox(
                "The device or cable connected to " + mTransport +
                    " does not appear to support RTS/CTS flow control.\r\rDo you want MixWeaver to change the "
                    "maximum settings transfer speed\rto 9600 baud and disable flow control?\r\rClick Yes to "
                    "change these settings now, or click No to cancel the settings transfer.",
                platform::vbYesNo | platform::vbExclamation, "Communication Error");
            if (answer == platform::vbNo) {
                CancelAutoscan();
                return;
            }
            if (auto app = GetApplication()) {
                app->SetDeviceValue("MaxSynchSpeed", vb::Variant("9600"));
                app->SetDeviceValue("SynchFlowControl", vb::Variant("0"));
            }
        }
        if (!PrepareDevicesForSynchronization()) {
            RestoreDevicesAfterSynchronization();
            mFindingDevices = false;
            SendNotify(self, "AutoscanActive", vb::Variant(false));
            return;
        }
    }

    const char first = mFirstPongAddress.empty() ? '\0' : mFirstPongAddress[0];
    if ((first == 'A' || first == 'C') && mFound57xxDevice) {
        const int answer = platform::MsgBox(
            "MixWeaver detected at least one Halvin device in the device chain, but the\rdevice attached to "
            "MixWeaver is an DQ310 or DQ3612.  Not all of the Halvin\rcommands are supported in this "
            "configuration.\r\rIt is recommended that you reconnect a Halvin device directly to MixWeaver\rand "
            "then connect the other devices to the Halvin device.\r\rDo you wish to continue transferring "
            "settings?",
            platform::vbYesNo | platform::vbExclamation, "Device Chain Configuration Warning");
        if (answer == platform::vbNo) {
            CancelAutoscan();
            return;
        }
    }

    mFindingDevices = false;
    if (Cancelled()) {
        if (serial) RestoreDevicesAfterSynchronization();
        SendNotify(self, "AutoscanActive", vb::Variant(false));
        return;
    }
    if (DeviceCount() >= 1 && mCreateDevices) {
        mAutoscanDevicePosition = 1;
        SendNotify(self, "AutoscanDevicesPosition", vb::Integer(mAutoscanDevicePosition));
        StartCommandSequence("DownloadAttributes", nullptr);
    } else {
        mCreateDevices = true;
    }
}
