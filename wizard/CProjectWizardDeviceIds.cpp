// Device IDs of the design: the next free address for a new device, and the check of every address before
// the wizard leaves a hand-made device list. Devices on the same part of the expansion bus need different
// IDs, and at most 8 may transmit on one part.

#include <cstdint>
#include <string>
#include <vector>

#include "comm/DeviceModels.h"
#include "comm/OlderModelIds.h"
#include "framework/DeviceBusIds.h"
#include "platform/system/Prompts.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"

namespace {

const char* const kDeviceCreationError = "Device Creation Error";
const char* const kDeviceNotCreated = "Device not created.";

void WizardMessage(const std::string& text, const std::string& title) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, title);
}

// Pads one-digit IDs, so that 7 gives "07" and 12 gives "12"; a negative number stays as it is.
std::string TwoDigitId(int id) { return (id >= 0 && id < 10 ? "0" : "") + std::to_string(id); }

}  // namespace

// The three conflict messages differ only in the busses they name. ValidateHalvinAddresses picks
// one by the bus rule of the device that failed, not of the one it clashes with.
void CProjectWizard::ShowPBusIDConflict(const std::string& id) {
    WizardMessage("Conflicting device ID:\r\n" + id + "\r\n\r\nHalvin devices using the P bus must have unique IDs.",
                  "Device ID Error");
}

void CProjectWizard::ShowWXYZBusIDConflict(const std::string& id) {
    WizardMessage("Conflicting device ID:\r\n" + id +
                      "\r\n\r\nHalvin devices using the W, X, Y, and Z busses\r\nmust have unique IDs.",
                  "Device ID Error");
}

void CProjectWizard::ShowPOrWXYZBusIDConflict(const std::string& id) {
    WizardMessage("Conflicting device ID:\r\n" + id +
                      "\r\n\r\nHalvin devices using the P bus or the W, X, Y, and Z busses\r\nmust have unique IDs.",
                  "Device ID Error");
}

void CProjectWizard::ShowPBusTransmitLimit(const std::string& head, const std::string& title) {
    WizardMessage(head + "\r\n\r\nOnly 8 Halvin devices allowed to transmit simultaneously\r\non the P bus.", title);
}

void CProjectWizard::ShowWXYZBusTransmitLimit(const std::string& head, const std::string& title) {
    WizardMessage(head + "\r\n\r\nOnly 8 Halvin devices allowed to transmit simultaneously\r\non the W, X, Y, and Z busses.",
                  title);
}

void CProjectWizard::ShowPOrWXYZBusTransmitLimit(const std::string& head, const std::string& title) {
    WizardMessage(head +
                      "\r\n\r\nOnly 8 Halvin devices allowed to transmit simultaneously\r\non the P bus or the W, X, "
                      "Y, and Z busses.",
                  title);
}

// Takes a full model name, or a text of up to three characters that starts with the model letter,
// and returns a whole address, letter plus ID. An empty result means there is no address: for a
// letter without a bus rule it comes silently, for a full bus after a message box.
std::string CProjectWizard::UniqueID(const std::string& model) {
    char letter = '\0';
    if (model.size() >= 4) {
        for (const auto& row : kDeviceModels)
            if (model == row.Name) letter = row.Letter;  // exact names
    } else if (!model.empty()) {
        letter = model[0];
    }

    // Older models are settled first: their new address is chosen from the whole addresses in use,
    // not from the bus IDs below.
    if (const DeviceModel* older = OlderModelOf(letter)) {
        std::vector<std::string> taken;
        for (const auto& device : UserDeviceList.Items()) taken.push_back(device->Address());
        return NewOlderModelAddress(*older, taken);
    }

    bool usesP = false, usesWXYZ = false;
    if (!DeviceBusRuleOf(letter, usesP, usesWXYZ)) return {};
    // The device's ID is its NumericalAddress, whatever its address text says.
    std::vector<std::string> addresses;
    // A device with letter F and NumericalAddress 3 is entered as "F03". One with an empty address
    // is left out, since front() needs a character.
    for (const auto& device : UserDeviceList.Items())
        if (!device->Address().empty()) addresses.push_back(device->Address().front() + TwoDigitId(device->NumericalAddress()));
    const DeviceBusIdUse use = DeviceBusIdUseOf(addresses);

    if (usesP && usesWXYZ) {
        if (use.CountP < 8 && use.CountWXYZ < 8) {
            // FreeWXYZ sets the order, and its first ID that FreeP holds too is taken: with 2 and
            // 5 free on W to Z and 1 and 5 free on P, the device gets 5.
            for (const auto& id : use.FreeWXYZ)
                for (const auto& p : use.FreeP)
                    if (p == id) return letter + id;
            // IDs free on each part but none on both: the user hears why, as the chain tells it.
            ShowPOrWXYZBusTransmitLimit(kDeviceNotCreated, kDeviceCreationError);
            return {};
        }
        if (use.CountP >= 8 && use.CountWXYZ >= 8)
            ShowPOrWXYZBusTransmitLimit(kDeviceNotCreated, kDeviceCreationError);
        else if (use.CountP >= 8)
            ShowPBusTransmitLimit(kDeviceNotCreated, kDeviceCreationError);
        else
            ShowWXYZBusTransmitLimit(kDeviceNotCreated, kDeviceCreationError);
        return {};
    }
    if (usesP) {
        // The count limits how many devices transmit, the list which IDs are left; front() below
        // also needs a list that is not empty.
        if (use.CountP >= 8 || use.FreeP.empty()) {
            ShowPBusTransmitLimit(kDeviceNotCreated, kDeviceCreationError);
            return {};
        }
        return letter + use.FreeP.front();
    }
    if (use.CountWXYZ >= 8 || use.FreeWXYZ.empty()) {
        ShowWXYZBusTransmitLimit(kDeviceNotCreated, kDeviceCreationError);
        return {};
    }
    return letter + use.FreeWXYZ.front();
}

// Draws each device's ID from a pool per bus part, in list order, and stops at the first ID that
// is gone. The message therefore names the later of two clashing devices, and those after it go
// unchecked. As a pool holds 8 IDs, passing also means that no part has more than 8 devices.
bool CProjectWizard::ValidateHalvinAddresses() {
    std::vector<std::string> freeP, freeWXYZ;
    for (int id = 0; id < 8; ++id) {
        freeP.push_back(std::to_string(id));
        freeWXYZ.push_back(std::to_string(id));
    }
    const auto take = [](std::vector<std::string>& pool, const std::string& id) {
        for (auto it = pool.begin(); it != pool.end(); ++it) {
            if (*it != id) continue;
            pool.erase(it);
            return true;
        }
        return false;
    };
    for (const auto& device : UserDeviceList.Items()) {
        bool p = false, wxyz = false;
        if (device->Address().empty() || !DeviceBusRuleOf(device->Address().front(), p, wxyz)) continue;
        // The pools hold unpadded numbers, so ID 3 is looked up as "3". An ID above 7 is in
        // neither pool and ends in the conflict message just as a repeated one does.
        const std::string id = std::to_string(device->NumericalAddress());
        if (p && wxyz) {
            // The ID is used up in both pools, so a later device on just one of the parts cannot
            // repeat it.
            const bool freeOnP = take(freeP, id);
            const bool freeOnWXYZ = take(freeWXYZ, id);
            if (!freeOnP || !freeOnWXYZ) {
                ShowPOrWXYZBusIDConflict(id);
                return false;
            }
        } else if (p) {
            if (!take(freeP, id)) {
                ShowPBusIDConflict(id);
                return false;
            }
        } else if (!take(freeWXYZ, id)) {
            ShowWXYZBusIDConflict(id);
            return false;
        }
    }
    return true;
}
