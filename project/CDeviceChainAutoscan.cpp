// A chain's autoscan: the "PING" broadcast, and the tick that ends device finding, checks the serial link and
// the attached device, prepares the devices and starts the download of every device found.

#include <algorithm>

#include "comm/IDevice.h"
#include "comm/ITransport.h"
#include "framework/IApplication.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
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
    mPreparationFailed = false;
    // A scan of the chain alone (its page's Autoscan) is the whole scan: as the last chain of a project's
    // scan, its end closes the progress and decides whether the project stays online.
    const auto project = Project();
    mScanOfItsOwn = !project || !project->Scanning();
    if (mScanOfItsOwn) SetLastDeviceChainToSynch(true);
    if (createDevices) SetControlValue("Online", vb::Variant(true));
    mBroadcasts = 1;
    mQuestionRounds = 1;
    mAutoscanning = Send("***", "PING");
    mFindingDevices = mAutoscanning;
    StartAutoscanTimer(kDeviceFindingQuietMs);
}

void CDeviceChain::EndDeviceFinding() {
    if (!mFindingDevices) return;
    mBroadcasts = kAskRounds;
    mQuestionRounds = kAskRounds;
    mAutoscanTimer_Timer();
}

// Device finding on a line that went away would wait out its silence for answers that cannot come. Only the
// wait ends: a tick already under way (its questions, the preparation) goes on by itself.
void CDeviceChain::EndSilenceOnLostLine() {
    if (mFindingDevices && mAutoscanTimer && mAutoscanTimer->Enabled()) EndDeviceFinding();
}

void CDeviceChain::StartAutoscanTimer(platform::Milliseconds interval) {
    if (!mAutoscanTimer) return;
    mAutoscanTimer->SetEnabled(false);
    mAutoscanTimer->SetInterval(interval);
    mAutoscanTimer->SetEnabled(true);
}

// An answer the line lost is asked for again before device finding gives up on it: the broadcast while
// nothing has answered it, then each question a device found has not answered yet (its version, its port's
// speed and flow control), each up to kAskRounds times in all.
bool CDeviceChain::AskAgain() {
    if (!mFindingDevices || Cancelled()) return false;
    std::vector<std::string> questions;
    int& rounds = mFirstPongAddress.empty() ? mBroadcasts : mQuestionRounds;
    if (rounds >= kAskRounds) return false;
    if (mFirstPongAddress.empty()) {
        questions.push_back("***PING");
    } else {
        for (const auto& entry : SettingsCache().Collection().Items())
            if (entry && entry->State() == "QUERYING") questions.push_back(entry->Address() + entry->Kind() + "?");
    }
    if (questions.empty()) return false;
    ++rounds;
    bool sent = false;
    for (const std::string& question : questions) {
        WriteLog(LogDeviceChain, kClass, "mAutoscanTimer_Timer()",
                 "No answer to " + question + " on " + InstanceName() + "; asked again (" + std::to_string(rounds) +
                     " of " + std::to_string(kAskRounds) + ")");
        sent = Send(question.substr(0, 3), question.substr(3)) || sent;
    }
    if (!sent) return false;
    StartAutoscanTimer(kDeviceFindingQuietMs);
    return true;
}

// Every device that answered the broadcast has answered what the chain asked it (its version, its port's
// speed and flow control).
bool CDeviceChain::EveryAnswerIn() {
    if (mFirstPongAddress.empty()) return false;
    const auto entries = SettingsCache().Collection().Items();
    return std::none_of(entries.begin(), entries.end(),
                        [](const CSettingsCache::ElementRef& entry) { return entry && entry->State() == "QUERYING"; });
}

// The devices that answered have nothing left to tell: device finding now waits only the short silence in
// which another device would have answered too.
void CDeviceChain::AnswersSettled() {
    if (!mFindingDevices || !mAutoscanTimer || !mAutoscanTimer->Enabled() || !EveryAnswerIn()) return;
    StartAutoscanTimer(kAnsweredQuietMs);
}

void CDeviceChain::ReportFailedPreparation() {
    mPreparationFailed = true;
    WriteLog(LogDeviceChain, kClass, "mAutoscanTimer_Timer()",
             "The devices on " + InstanceName() + " could not be prepared; nothing is transferred");
    platform::MsgBox("No response from the devices on " + InstanceName() +
                         " while they were prepared for the settings transfer, so no settings were transferred.\r\r"
                         "Check device ID's and cable, then scan again.",
                     platform::vbOKOnly | platform::vbExclamation, IDevice::kCommunicationsProblemTitle);
    SetControlValue("Online", vb::Variant(false));
}

void CDeviceChain::CancelAutoscan() {
    const auto self = Self();
    SendNotify(self, "AutoscanCancel", vb::Variant(true));
    mFindingDevices = false;
    SendNotify(self, "AutoscanActive", vb::Variant(false));
    EndScanOfItsOwnShort();
}

void CDeviceChain::EndScanOfItsOwnShort() {
    if (!mScanOfItsOwn) return;
    mScanOfItsOwn = false;
    SetLastDeviceChainToSynch(false);
    if (auto* project = ProjectStore())
        IgnoreErrors(kClass, "mAutoscanTimer_Timer()", [&] { project->SetControlValue("Online", vb::Variant(false)); });
}

void CDeviceChain::mAutoscanTimer_Timer() {
    const char* const proc = "mAutoscanTimer_Timer()";
    const auto self = Self();
    if (mAutoscanTimer) mAutoscanTimer->SetEnabled(false);
    if (AskAgain()) return;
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
            // A chain where nothing answered had nothing to prepare: whoever started its scan tells of that,
            // and a scan of the chain alone was started by the user.
            if (!mFirstPongAddress.empty() && !Cancelled()) ReportFailedPreparation();
            else if (mScanOfItsOwn && !Cancelled()) EndScanOfItsOwnOffline();
            EndScanOfItsOwnShort();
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
        EndScanOfItsOwnShort();
        return;
    }
    if (DeviceCount() >= 1 && mCreateDevices) {
        mAutoscanDevicePosition = 1;
        SendNotify(self, "AutoscanDevicesPosition", vb::Integer(mAutoscanDevicePosition));
        StartCommandSequence("DownloadAttributes", nullptr);
    } else {
        mCreateDevices = true;
        // Nothing to download: a scan of the chain alone ends here, and nobody else would close its progress.
        if (mScanOfItsOwn) {
            mScanOfItsOwn = false;
            SetLastDeviceChainToSynch(false);
            SendNotify(self, "AutoscanActive", vb::Variant(false));
        }
    }
}
