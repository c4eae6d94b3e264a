// The click of "Update Firmware" in the serial console: the checks and look-ups before the update (a modem
// port, the project and its chain on this port, the device of the attached address, then the file and its
// description), and the hand-over to the connected update.
//
// Which device the click can update is settled before the file is asked for, so that a click that can
// update nothing says why at once instead of after the user has looked for a file. The project is the one
// of the tree's selection; when that holds no chain on this port, the chain the user right-clicked in the
// tree (its popup opens the console without selecting the node) stands for the choice.
//
// Only the reading of the description may fail and go on (the file is then updated without a recommendation);
// any other step that fails ends the click with its reason in a box and in the trace log, so that a failing
// check never leads on towards the upload.

#include "comm/FDataConsole.h"

#include <exception>

#include "comm/CRS232Transport.h"
#include "comm/IDevice.h"
#include "comm/ISession.h"
#include "framework/Global.h"
#include "framework/UserFileFolder.h"
#include "framework/IApplication.h"
#include "framework/IFrameworkDeviceChain.h"
#include "framework/IMainWindow.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"

namespace {

const char* const kFirmwareClass = "FDataConsole";
const char* const kFirmwareErrorTitle = "Firmware Update Error";
const char* const kAdvice = "Try to autoscan the device again or try booting the device into Safe Mode and autoscan again.";
constexpr int kDescriptionBytes = 42;

void FirmwareError(const std::string& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbCritical, kFirmwareErrorTitle);
}

// Runs one step; a failure goes to the trace log and the box, and ends the click.
template <typename Step>
bool Run(Step step) {
    try {
        step();
        return true;
    } catch (const vb::VBError& e) {
        LogError(kFirmwareClass, "cmdUpdate_Click", e.Number, e.Description);
        FirmwareError(e.Description);
    } catch (const std::exception& e) {
        LogError(kFirmwareClass, "cmdUpdate_Click", 0, e.what());
        FirmwareError(e.what());
    }
    return false;
}

// The first dotted part as a 16-bit number; 0 for an empty text, no number or one out of range.
std::int16_t MajorVersion(const std::string& version) {
    const std::string first = vb::Split(version, ".").empty() ? std::string() : vb::Split(version, ".")[0];
    try {
        if (vb::Trim(first).empty() || !vb::IsNumeric(vb::Variant(first))) return 0;
        return vb::CInt(vb::Variant(first));
    } catch (const vb::VBError&) {
        return 0;
    }
}

bool ChainOnPort(const DocumentRef& document, const std::string& sessionName, const std::string& transportName) {
    auto* chain = dynamic_cast<IFrameworkDeviceChain*>(document.get());
    return chain && chain->Session() == sessionName && chain->Transport() == transportName;
}

// The first chain of the project on this session and transport; none when the project holds none.
DocumentRef FirstChainOnPort(const DocumentRef& project, const std::string& sessionName,
                             const std::string& transportName) {
    if (!project) return nullptr;
    for (const DocumentRef& child : project->Children())
        if (ChainOnPort(child, sessionName, transportName)) return child;
    return nullptr;
}

} // namespace

bool IsMajorUpgrade(const std::string& deviceVersion, const std::string& fileVersion) {
    return MajorVersion(deviceVersion) == 1 && MajorVersion(fileVersion) >= 2;
}

void FDataConsole::cmdUpdate_Click() {
    if (!mFirmwareUpdate) return;
    CRS232Transport* serial = Serial();
    auto app = GetApplication();
    if (!serial || !app) return;

    // 1. A modem line cannot carry the upload.
    bool modem = false;
    if (!Run([&] {
            const vb::Variant value = app->GetValue("Comm" + std::to_string(serial->port()) + "Modem");
            modem = !value.IsEmpty() && vb::CBool(value);
        }))
        return;
    if (modem) {
        platform::MsgBox("Can't upload firmware over modem connection", platform::vbOKOnly | platform::vbExclamation,
                         "MixWeaver");
        return;
    }

    // 6, 7. The chain of this port: in the selected project, else the chain right-clicked in the tree.
    const std::string noChain = "Make sure a project with a device chain is selected and that it is online.\r\n\r\n" +
                                std::string(kAdvice);
    DocumentRef chain;
    std::string attached;
    if (!Run([&] {
            auto* main = dynamic_cast<IMainWindow*>(app->MainFrame());
            attached = vb::CStr(serial->GetValue("AttachedDevice"));
            auto session = serial->ITransport::Session();
            const std::string sessionName = session ? session->Name() : std::string();
            const std::string transportName = serial->ITransport::Name();
            if (!main) return;
            chain = FirstChainOnPort(main->GetSelectedProject(), sessionName, transportName);
            if (chain) return;
            DocumentRef clicked = main->GetPopupDeviceChain();
            if (ChainOnPort(clicked, sessionName, transportName)) chain = clicked;
        }))
        return;
    if (!chain) {
        // Without a chain on this port the click would end with nothing to see.
        FirmwareError(noChain);
        return;
    }

    // 8. A device in its boot loader under an empty chain: the update without a device document.
    // 9. Otherwise the first device of the attached address.
    const bool bootLoader = chain->ChildrenCount() == 0 && !attached.empty() && attached[0] == 'L';
    DocumentRef document;
    if (!bootLoader) {
        const std::string address = attached.substr(0, 3);
        for (const DocumentRef& child : chain->Children()) {
            auto* device = dynamic_cast<IDevice*>(child.get());
            if (device && device->Address() == address) {
                document = child;
                break;
            }
        }
        if (!document) {
            FirmwareError("Could not find a matching device in the device chain.\r\n\r\n" + std::string(kAdvice));
            return;
        }
    }

    // 2, 3. The file, from where the user keeps files: the program's folder holds none of the user's.
    platform::FileDialog dialog;
    if (!Run([&] {
            dialog.Filter = std::string("Firmware files (*.dqb, *.bin)|*.dqb;*.bin") + "|" + "All Files|*.*";
            dialog.FilterIndex = 1;
            dialog.InitDir = UserFileFolder();
            dialog.DialogTitle = "Select Firmware File for " + vb::CStr(serial->GetValue("AttachedDeviceType")) +
                                 " at " + vb::CStr(serial->GetValue("AttachedDeviceID"));
            dialog.Flags = platform::cdlOFNHideReadOnly;
            dialog.FileName.clear();
        }))
        return;
    if (!platform::ShowOpen(dialog) || dialog.FileName.empty()) return;
    const std::string path = dialog.FileName;
    RememberUserFileFolder(path);

    // 4, 5. The description gives the file's version; a file without one goes on without it.
    std::string fileVersion;
    try {
        std::string buffer(kDescriptionBytes, '\0');
        // The transport is asked again: the file dialog let the event loop run.
        const CRS232Transport* transport = Serial();
        const auto read = transport ? transport->Uploader().ReadDQBDescription : nullptr;
        if (read && read(path.c_str(), buffer.data()) != 0) {
            StripTrailingNuls(buffer);
            fileVersion = LastWord(buffer);
        }
    } catch (const std::exception& e) {
        LogError(kFirmwareClass, "cmdUpdate_Click", 0, e.what());
    }

    QWidget* owner = this;
    if (bootLoader) {
        Run([&] { mFirmwareUpdate(path, nullptr, owner, false, true); });
        return;
    }
    auto* device = dynamic_cast<IDevice*>(document.get());
    Run([&] { mFirmwareUpdate(path, document, owner, IsMajorUpgrade(device->Version(), fileVersion), false); });
}
