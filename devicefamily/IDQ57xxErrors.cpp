// The engine's answer to a refused command: the error's message for the user, the hold-off of repeated
// DSP-load errors, the ungating question, the step of the infrared-remote macro listing, the bus reference,
// and then the revert of the command's attributes (DQRevert.cpp).

#include <array>
#include <string_view>

#include "comm/IDevice.h"
#include "comm/IDeviceChain.h"
#include "devicefamily/DQDecimal.h"
#include "devicefamily/DQRevert.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"

namespace {

constexpr std::int16_t kLastRemoteMacro = 255;
// OK and the stop icon; Yes and No without an icon for the one question.
constexpr int kStopBox = platform::vbOKOnly | platform::vbCritical;
constexpr int kQuestionBox = platform::vbYesNo;

constexpr std::string_view kError = " - Error";
constexpr std::string_view kConfiguration = " - Configuration Error";
constexpr std::string_view kDSPLoad = " - DSP Load Error";

enum class ErrorAction : std::uint8_t {
    Message,     // the box alone
    Ungate,      // the box asks whether to ungate the input of the refused automixer command
    HoldOff,     // the box only while the hold-off timer is off
    MacroStep,   // no box: the macro that cannot be listed is passed over
    BusRefReset, // after the box, the bus reference is 0
};

struct ErrorRow {
    std::int16_t Number;
    std::string_view Suffix;
    std::string_view First;
    std::string_view Second; // empty: one line
    int Style;
    ErrorAction Action;
};

constexpr std::array kErrors{
    ErrorRow{1, kError, "Unknown error.", {}, kStopBox, ErrorAction::Message},
    ErrorRow{2, kError, "Command syntax error.", "Newer firmware may be required to use this feature.",
             kStopBox, ErrorAction::Message},
    ErrorRow{4, kError, "Attempt to change locked parameter.",
             "Use NVLOCK or FPLOCK to unlock the parameter.", kStopBox, ErrorAction::Message},
    ErrorRow{5, kError, "Incorrect password for lock command.",
             "Try to use another password with the NVLOCK or FPLOCK command.", kStopBox,
             ErrorAction::Message},
    ErrorRow{40, kConfiguration, "Unable to remove mic that is set to last mic on.",
             "Disable last mic on mode and try again.", kStopBox, ErrorAction::Message},
    ErrorRow{41, kConfiguration, "Unable to remove mic that is set as chairman mic.",
             "Disable chairman mode and try again.", kStopBox, ErrorAction::Message},
    ErrorRow{42, kConfiguration,
             "Unable to enable last mic on mode because the specified mic is not part of this automixer.",
             "Change which mic is set to be the last mic on and try again.", kStopBox, ErrorAction::Message},
    ErrorRow{43, kConfiguration, "Unable to set mic as last mic on because it is not part of the automixer.",
             "Assign the mic to this automixer and try again.", kStopBox, ErrorAction::Message},
    ErrorRow{44, kConfiguration,
             "Unable to enable chairman mode because the chairman mic is not part of the automixer.",
             "Assign the mic to this automixer and try again.", kStopBox, ErrorAction::Message},
    ErrorRow{45, kConfiguration, "Unable to set mic as chairman mic because it is not part of the automixer.",
             "Assign the mic to this automixer and try again.", kStopBox, ErrorAction::Message},
    ErrorRow{50, kConfiguration,
             "Unable to disable automixer for this channel because it has gated crosspoints in the matrix.",
             "Would you like to ungate all crosspoints for this input?", kQuestionBox, ErrorAction::Ungate},
    ErrorRow{51, kConfiguration,
             "Unable to gate this crosspoint because the automixer is disabled for this input.",
             "Assign this input to an automixer and try again.", kStopBox, ErrorAction::Message},
    ErrorRow{60, kDSPLoad,
             "Cannot enable this setting or matrix crosspoint due to lack of DSP processing power.",
             "Please reconfigure settings and try again.", kStopBox, ErrorAction::HoldOff},
    ErrorRow{70, {}, {}, {}, 0, ErrorAction::MacroStep},
    ErrorRow{71, kError, "Attempt to write a read-only factory preset.",
             "Please select a different preset to write.", kStopBox, ErrorAction::Message},
    ErrorRow{72, kError, "Preset contains errors.", "Please select a different preset.", kStopBox,
             ErrorAction::Message},
    ErrorRow{73, kError, "Macro too long.", "Please reduce the macro size.", kStopBox, ErrorAction::Message},
    ErrorRow{74, kConfiguration, "Macro or logic pin error.", {}, kStopBox, ErrorAction::Message},
    ErrorRow{75, kError, "NV memory is write-protected.", "Please unprotect memory before continuing.",
             kStopBox, ErrorAction::Message},
    ErrorRow{93, kConfiguration, "DQ bus reference conflict.",
             "Please remove all other reference signals from the DQ bus before setting this reference.",
             kStopBox, ErrorAction::BusRefReset},
};

const ErrorRow* FindError(std::int16_t number) {
    for (const ErrorRow& row : kErrors)
        if (row.Number == number) return &row;
    return nullptr;
}

int ShowBox(const ErrorRow& row, const std::string& title) {
    std::string message(row.First);
    if (!row.Second.empty()) message.append("\r\n").append(row.Second);
    return platform::MsgBox(message, row.Style, title + std::string(row.Suffix));
}

} // namespace

void IDQ57xx::HandleError(const std::string& address, const std::string& failedCommand,
                          const std::string& reply) {
    IDevice* device = OwnerDevice();
    if (!device) return;
    // A box runs the event loop: whatever the caller's texts are by the time it closes, this refusal is
    // about the ones it came with.
    const std::string at = address;
    const std::string failed = failedCommand;
    const std::string answer = reply;
    const std::string title = device->FriendlyName() + ":" + vb::Right(device->Address(), 2);

    std::int16_t number = 0;
    if (answer.starts_with("ERROR#")) {
        number = DQDecimal16(answer.size() > 6 ? std::string_view(answer).substr(6, 3) : std::string_view());
        ShowDeviceError(number, title, failed);
    }
    // The document may have gone while a box was open.
    if (!OwnerDevice()) return;
    CDQRevert(*this, at, failed, number).Run();
}

void IDQ57xx::ShowDeviceError(std::int16_t number, const std::string& title,
                              const std::string& failedCommand) {
    const ErrorRow* row = FindError(number);
    if (!row) return;
    switch (row->Action) {
    case ErrorAction::Message:
        ShowBox(*row, title);
        return;
    case ErrorAction::Ungate: {
        if (ShowBox(*row, title) != platform::vbYes) return;
        // The seventh character is the input of the automixer command ("AMASGN3...").
        const std::string input = failedCommand.size() >= 7 ? failedCommand.substr(6, 1) : std::string();
        if (input == "*") return;
        const std::string n = vb::NumberText(DQDecimal16(input));
        SendToDevice("MGATE" + n + ",*,", "0", false, true);
        SendToDevice(failedCommand, "", false, true);
        return;
    }
    case ErrorAction::HoldOff:
        // The timer's Enabled is the whole hold-off: a burst of errors restarts it, its tick ends it.
        if (mErrorTimer && mErrorTimer->Enabled()) {
            mErrorTimer->SetEnabled(false);
            mErrorTimer->SetEnabled(true);
            return;
        }
        ShowBox(*row, title);
        if (mErrorTimer) mErrorTimer->SetEnabled(true);
        return;
    case ErrorAction::MacroStep:
        StepRemoteMacroListing();
        return;
    case ErrorAction::BusRefReset:
        ShowBox(*row, title);
        if (IDevice* device = OwnerDevice()) device->SetDeviceValue("DQBusRef", vb::Integer(0));
        return;
    }
}

void IDQ57xx::StepRemoteMacroListing() {
    if (mIRListMacro == 0) return NotifyMacroUpdated();
    if (mIRListMacro >= kLastRemoteMacro) {
        mIRListMacro = 0;
        return NotifyMacroUpdated();
    }
    ++mIRListMacro;
    if (mStore) mStore->ResetValue("Macro" + vb::NumberText(mIRListMacro) + "Contents");
    SendToDevice("MACROL", vb::NumberText(mIRListMacro) + "?", false, true);
}

void IDQ57xx::NotifyMacroUpdated() {
    IDevice* device = OwnerDevice();
    if (!device) return;
    if (auto chain = std::dynamic_pointer_cast<IDocument>(device->DeviceChain()))
        chain->SendNotify(chain, "MacroUpdated", vb::Variant(vb::ObjectRef()));
}

void IDQ57xx::RevertToDevice(const std::string& key) {
    if (IDevice* device = OwnerDevice()) device->RevertValue(key);
}

void IDQ57xx::mErrorTimer_Timer() {
    if (mErrorTimer) mErrorTimer->SetEnabled(false);
}
