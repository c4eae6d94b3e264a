// The firmware update of the device on a serial transport: everything around the upload library's own
// dialog. The port goes to the library for the upload and comes back afterwards with the chain online.
//
//   checks -> status window -> [line: update kind, cable test] -> transmit buffer -> [Thorough: NVINIT]
//          -> release the port -> DQProgram -> take the port and chain back -> [Thorough: NVINIT, identifier]
//          -> version query -> [Thorough: the document's settings to the device] -> True
//
// A failed or cancelled Standard upload stops once the port and the chain are back: the library's dialog has
// told the user why, and the device kept its settings. A Thorough one goes on: its device was reinitialised
// before the upload, and only the reinitialisation and the settings sent back put it in step again.
// A Thorough update whose settings did not all reach the reinitialised device (it did not come back after the
// flash, it stopped answering, the user cancelled the transfer) says so and returns False: the device then
// lacks settings its document holds. A device that does not come back after the flash (or the port that
// does not open again after a failed one) leaves the project offline, as does a Thorough one not found before
// the upload.
//
// The status window's Cancel counts until the first step that must be finished (the first "NVINIT" of a
// Thorough update, the release of the port otherwise); the driver looks at it between steps.
//
// Everything after the first "NVINIT" talks to identifier 00, where another device of the same model would
// answer too: with such a device in the chain, Thorough is not offered.

#include "comm/CRS232Transport.h"
#include "comm/DeviceApplication.h"
#include "comm/FUpdateMicrocodeStatus.h"
#include "comm/FUpdateSelect.h"
#include "comm/IDQ57xxLine.h"
#include "comm/IDevice.h"
#include "comm/IDeviceChain.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/ui/Guarded.h"
#include "uploader/DQProg.h"

namespace {

constexpr const char* kMicrocodeProc = "UpdateMicrocode";
constexpr const char* kStatusView = "FUpdateMicrocodeStatus";
constexpr const char* kUploadTitle = "Firmware Upload";
// The driver's fixed pauses, before its reads.
constexpr int kSettlePause = 300;
constexpr int kNvInitPause = 18000;
constexpr int kAfterReturnsPause = 500;
constexpr std::int16_t kPingPollsBefore = 2, kPingPollsAfter = 5;
constexpr std::int16_t kIdPolls = 5, kIdWait = 50;
constexpr std::int32_t kDefaultTransferRate = 115200;
constexpr int kThoroughConnectRate = 9600;
constexpr int kVersionAsks = 2;

void Inform(const std::string& text) { platform::MsgBox(text, platform::vbOKOnly | platform::vbInformation, kUploadTitle); }

bool IsOlderModel(const std::shared_ptr<IDevice>& device) {
    auto* document = dynamic_cast<IDocument*>(device.get());
    if (!document) return false;
    const std::string name = document->ClassName();
    return name == "CDQ310" || name == "CDQ3612";
}

bool OfTheLine(const std::shared_ptr<IDevice>& device) { return dynamic_cast<IDQ57xxLine*>(device.get()) != nullptr; }

// A reply whose characters four on are the word ("F00PONG", "F03ID3").
bool RepliesWith(const std::string& reply, const char* word) {
    const std::string w = word;
    return reply.size() >= 3 + w.size() && reply.compare(3, w.size(), w) == 0;
}

// Another device of the chain that would answer at identifier 00 of the device's letter.
bool AnotherAnswersAtZero(const std::shared_ptr<IDevice>& device) {
    const std::string address = device->Address();
    if (address.size() < 3) return false;
    const std::string zero = address.substr(0, 1) + "00";
    if (address == zero) return false;
    const auto chain = device->DeviceChain();
    if (!chain) return false;
    for (const auto& child : chain->Devices()) {
        auto other = std::dynamic_pointer_cast<IDevice>(child);
        if (other && other != device && other->Address() == zero) return true;
    }
    return false;
}

void SetForceOnline(const std::shared_ptr<IDocument>& document, bool force) {
    auto* store = dynamic_cast<IAttributeStore*>(document.get());
    if (!store) return;
    try {
        store->SetControlValue("ForceOnline", vb::Variant(force));
    } catch (const vb::VBError& e) {
        LogError(CRS232Transport::kClass, kMicrocodeProc, e.Number, e.Description);
    }
}

// The device was reinitialised: whatever of the upload did not arrive is lost from the device, and the user has
// to send it again. The box tells whether the flash holds the new firmware and whether the device came back.
void TellSettingsNotSentBack(bool flashed, bool answered) {
    const char* what = nullptr;
    if (flashed)
        what = answered ? "The new firmware is in the device, but the settings of its document could not be sent "
                          "back to it"
                        : "The new firmware is in the device, but the device did not answer after its restart, so "
                          "the settings of its document could not be sent back to it";
    else
        what = answered ? "The firmware upload did not complete, and the settings of the device's document could "
                          "not be sent back to it"
                        : "The firmware upload did not complete and the device did not answer after it, so the "
                          "settings of the device's document could not be sent back to it";
    platform::MsgBox(std::string(what) +
                         ": the device may have lost some or all of its settings.\r\rWhen the device answers "
                         "again, take the project online with Project > Online and choose \"Send Settings to "
                         "Device\".",
                     platform::vbOKOnly | platform::vbExclamation, kUploadTitle);
}

// The chain's devices go online with the chain as usual again (the update had them skip their transfer).
void EndForcedOnline(const std::shared_ptr<IDeviceChain>& chain) {
    for (const auto& child : chain->Devices())
        if (std::dynamic_pointer_cast<IDevice>(child)) SetForceOnline(child, false);
}

// The document's settings to the reinitialised device, through the project's upload of that one device. True
// when the upload ended whole: the chain then takes the project online, in step with the device.
bool SendSettingsBack(const std::shared_ptr<IDevice>& device) {
    const auto chain = device->DeviceChain();
    if (!chain) return false;
    EndForcedOnline(chain);
    chain->SynchronizeDevice(device, "Upload");
    return chain->Online();
}

// The device did not come back after the upload: the project cannot stay online as if it were in step with it,
// the way a transfer that did not complete leaves it offline.
void TakeProjectOffline(const std::shared_ptr<IDevice>& device) {
    const auto chain = device ? device->DeviceChain() : nullptr;
    if (!chain) return;
    EndForcedOnline(chain);
    chain->SetOnline(false);
    auto* chainDocument = dynamic_cast<IDocument*>(chain.get());
    const auto project = chainDocument ? chainDocument->Parent() : nullptr;
    if (auto* store = project ? project->AttributeStore() : nullptr) {
        try {
            store->SetDeviceValue("Online", vb::Variant(false));
        } catch (const vb::VBError& e) {
            LogError(CRS232Transport::kClass, kMicrocodeProc, e.Number, e.Description);
        }
    }
}

// Asks for the kind of update over the main window; "Cancel" when the dialog could not be shown.
std::string AskUpdateKind(bool recommend, bool hide) {
    platform::Guarded<FUpdateSelect> dialog = new FUpdateSelect;
    dialog->SetRecommendThorough(recommend);
    dialog->SetHideThorough(hide);
    dialog->Show(platform::vbModal, deviceapp::MainFrame());
    if (!dialog) return "Cancel";
    const std::string kind = dialog->Result();
    if (dialog->Loaded()) platform::Unload(*dialog);
    return kind;
}

} // namespace

FUpdateMicrocodeStatus* CRS232Transport::MicrocodeStatusWindow() {
    auto factory = DocViewFactory();
    if (!factory) return nullptr;
    return dynamic_cast<FUpdateMicrocodeStatus*>(factory->FindView(kStatusView, Implementer()));
}

void CRS232Transport::MicrocodeStatus(const std::string& text) {
    WriteLog(LogTransport, kClass, kMicrocodeProc, "Status: " + text);
    if (auto* window = MicrocodeStatusWindow()) {
        window->Show("");
        window->SetStatus(text);
    }
}

void CRS232Transport::DestroyMicrocodeStatus() {
    auto factory = DocViewFactory();
    if (factory && MicrocodeStatusWindow()) factory->DestroyView(kStatusView, Implementer());
}

void CRS232Transport::TakeChainOnline(const std::shared_ptr<IDevice>& device) {
    const auto chain = device ? device->DeviceChain() : nullptr;
    if (!chain) return;
    // A chain that is told to go online without synchronising: the devices keep what they have.
    chain->SetForceOnline(false);
    chain->SetForceOnline(true);
    chain->SetOnline(true);
    for (const auto& child : chain->Devices()) {
        auto member = std::dynamic_pointer_cast<IDevice>(child);
        if (!member) continue;
        SetForceOnline(child, true);
        member->SetOnline(true);
    }
}

bool CRS232Transport::PrepareForFirmware(const std::string& address, const std::vector<std::string>& settings,
                                         bool afterUpload) {
    MicrocodeStatus(afterUpload ? "Reinitializing NV..." : "Initializing NV...");
    if (auto* window = MicrocodeStatusWindow()) window->SetCancelEnabled(false);
    // The first reinitialisation moved the device to identifier 00.
    SendString((afterUpload ? address.substr(0, 1) + "00" : address) + "NVINIT");
    Delay(kNvInitPause);
    SendString("\r\r");
    Delay(kAfterReturnsPause);
    // From here the device talks at 9,600 baud without flow control; the port keeps that afterwards.
    CloseDirectly();
    std::vector<std::string> fields = settings;
    if (fields.empty()) fields.push_back("9600");
    fields[0] = "9600";
    SetSettings(vb::Join(fields, ","));
    SetHandshaking(0);
    OpenDirectly();
    MicrocodeStatus(afterUpload ? "Verifying success..." : "Verifying device...");
    const std::string reply =
        SendStringAndGetResponse("***PING", afterUpload ? kPingPollsAfter : kPingPollsBefore, 0);
    return RepliesWith(reply, "PONG");
}

// The version query after the flash, asked once more when its answer does not come (a line may lose one).
// What came during the pause goes its ordinary way to the device document: the answer updates its version.
bool CRS232Transport::AskVersionAfterFlash(const std::string& address) {
    Block(kSettlePause);
    DiscardInput();
    for (int ask = 0; ask < kVersionAsks; ++ask) {
        SendString(address + "SWVER?");
        Delay(kSettlePause);
        if (!PortOpen()) return false;
        const std::string bytes = ReadPort();
        if (!bytes.empty()) Receive(bytes);
        if (bytes.find(address + "SWVER") != std::string::npos) return true;
    }
    return false;
}

const UploaderFunctions& CRS232Transport::Uploader() const { return mUploader ? *mUploader : UploaderLibrary(); }

bool CRS232Transport::UpdateMicrocode(const std::string& fileName, const std::shared_ptr<IDevice>& device,
                                      QWidget* window, bool recommendThorough, bool hideThorough) {
    if (!PortOpen()) {
        Inform("Must be online to upload firmware.");
        return false;
    }
    if (IsModemPort()) {
        Inform("Cannot upload firmware over a modem connection.");
        return false;
    }
    const UploaderFunctions library = Uploader();
    if (!library.Program || !library.TestRTSSupport) {
        Inform("The firmware-upload library could not be loaded." + (library.Problem.empty() ? "" : "\r\r" + library.Problem));
        return false;
    }

    auto keepAlive = weak_from_this().lock();
    try {
        if (auto factory = DocViewFactory()) factory->ShowView(kStatusView, Implementer(), "");
        const std::vector<std::string> settings = vb::Split(Settings(), ",");
        std::int32_t baud = 9600;
        try {
            if (!settings.empty()) baud = vb::CLng(vb::Variant(settings[0]));
        } catch (const vb::VBError& e) {
            LogError(kClass, kMicrocodeProc, e.Number, e.Description);
        }
        const auto cancelled = [this] {
            auto* w = MicrocodeStatusWindow();
            return w && w->CancelRequested();
        };
        // Nothing has been started that must be finished: the chain and the port are as they were.
        const auto giveUp = [this] {
            if (!PortOpen()) SetPortOpen(true);
            DestroyMicrocodeStatus();
            WriteLog(LogTransport, kClass, kMicrocodeProc, "Cancelled by the user.");
            return false;
        };

        // A device in its boot loader (no document) is updated as a Standard one, after the same questions.
        const bool line = OfTheLine(device);
        const bool bootloader = !device;
        std::string kind;
        if (line || bootloader) {
            const bool hide = hideThorough || bootloader || AnotherAnswersAtZero(device);
            kind = AskUpdateKind(recommendThorough && !bootloader, hide);
            if (kind == "Cancel") {
                DestroyMicrocodeStatus();
                return false;
            }
            if (bootloader) kind = "Standard";
            if (cancelled()) return giveUp();
            MicrocodeStatus("Taking device chain offline...");
            SetPortOpen(false);
            const bool cable = library.TestRTSSupport(port(), baud, window) != 0;
            if (!cable)
                platform::MsgBox("The cable does not appear to support RTS/CTS flow control.\r"
                                 "The firmware update cannot continue.",
                                 platform::vbOKOnly | platform::vbExclamation, "Communications Error");
            MicrocodeStatus("Taking device chain online...");
            TakeChainOnline(device);
            SetPortOpen(true);
            if (auto* w = MicrocodeStatusWindow()) w->Hide();
            if (!cable) return false;
            if (cancelled()) return giveUp();
        }
        const bool thorough = line && kind == "Thorough";

        MicrocodeStatus("Resetting transmit buffer...");
        if (device) device->ResetTransmitBuffer();
        if (cancelled()) return giveUp();

        bool verified = false;
        if (IsOlderModel(device))
            verified = true;
        else if (thorough)
            verified = PrepareForFirmware(device->Address(), settings, false);
        else if (line)
            verified = true;
        else if (bootloader)
            verified = vb::CStr(GetValue("AttachedDevice")).rfind(std::string(1, 'L'), 0) == 0;
        Block(kSettlePause);
        DiscardInput();
        if (!verified) {
            Inform("Device not found.");
            DestroyMicrocodeStatus();
            // The reinitialisation may have reached the device before it stopped answering: it cannot count
            // as in step with its document.
            if (thorough) TakeProjectOffline(device);
            return false;
        }
        if (cancelled()) return giveUp();

        MicrocodeStatus("Taking device chain offline...");
        if (auto* w = MicrocodeStatusWindow()) w->SetCancelEnabled(false);
        SetPortOpen(false);
        if (auto* w = MicrocodeStatusWindow()) w->Hide();

        std::int32_t transferRate = kDefaultTransferRate;
        if (auto app = GetApplication()) {
            try {
                transferRate = vb::CLng(app->GetValue("FirmwareUploadRate"));
            } catch (const vb::VBError& e) {
                LogError(kClass, kMicrocodeProc, e.Number, e.Description);
            }
        }
        const int connectRate = thorough ? kThoroughConnectRate : baud;
        WriteLog(LogTransport, kClass, kMicrocodeProc,
                 "DQProgram " + fileName + ", port " + std::to_string(port()) + ", connect " +
                     std::to_string(connectRate) + ", transfer " + std::to_string(transferRate));
        const int result = library.Program(fileName.c_str(), port(), connectRate, transferRate, -1, -1, window);

        MicrocodeStatus("Taking device chain online...");
        TakeChainOnline(device);
        SetPortOpen(true);
        // A flash programmed whole whose device then did not tell its new version holds the new firmware,
        // though the upload did not end well.
        const bool uploaded = result == DQ_RESULT_OK;
        const bool flashed = uploaded || result == DQ_RESULT_UNCONFIRMED;
        if (!uploaded) {
            LogError(kClass, kMicrocodeProc, result,
                     flashed ? "The flash was programmed, but the device did not tell its new version."
                             : "The firmware upload failed; the device was left as the upload left it.");
            if (!thorough && PortOpen()) {
                DestroyMicrocodeStatus();
                return false;
            }
        }

        // A port that did not open again has no device behind it to verify, whatever its kind.
        verified = false;
        if (!PortOpen()) {
            LogError(kClass, kMicrocodeProc, 0, "The port did not open again after the firmware upload.");
        } else if (IsOlderModel(device) || bootloader) {
            verified = true;
        } else if (thorough) {
            verified = PrepareForFirmware(device->Address(), settings, true);
            if (verified) {
                MicrocodeStatus("Resetting ID...");
                const std::string address = device->Address();
                const std::string reply =
                    SendStringAndGetResponse(address.substr(0, 1) + "00ID" + address.substr(2, 1), kIdPolls, kIdWait);
                if (RepliesWith(reply, "ID")) SetControlValue("AttachedDevice", vb::Variant(reply));
            }
        } else if (line) {
            verified = true;
        }
        if (!verified) {
            Inform("Reboot problem after programming.");
            DestroyMicrocodeStatus();
            TakeProjectOffline(device);
            if (thorough) TellSettingsNotSentBack(flashed, false);
            return false;
        }

        // After a Standard flash the answer to the version query is the only sign that the device came
        // back: one that does not answer cannot stay online as if it were in step with its document.
        if (device && !AskVersionAfterFlash(device->Address()) && line && !thorough) {
            LogError(kClass, kMicrocodeProc, 0, "The device did not answer the version query after the upload.");
            Inform("Reboot problem after programming.");
            DestroyMicrocodeStatus();
            TakeProjectOffline(device);
            return false;
        }
        if (thorough) {
            MicrocodeStatus("Uploading previous settings...");
            const bool sentBack = SendSettingsBack(device);
            DestroyMicrocodeStatus();
            if (!sentBack) {
                WriteLog(LogTransport, kClass, kMicrocodeProc, "The settings upload after the update did not complete.");
                TakeProjectOffline(device);
                TellSettingsNotSentBack(flashed, true);
            }
            return sentBack && flashed;
        }
        DestroyMicrocodeStatus();
        return true;
    } catch (const vb::VBError& e) {
        LogError(kClass, kMicrocodeProc, e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError(kClass, kMicrocodeProc, 0, e.what());
    }
    // Whatever broke, the user gets the port back.
    if (!PortOpen()) SetPortOpen(true);
    DestroyMicrocodeStatus();
    return false;
}
