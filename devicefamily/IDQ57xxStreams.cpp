// The three streams of the upload after the settings: labels, macros and logic. Each walks the attribute
// list from the step counter on and sends one command (a macro: all its lines) per call, the device's
// acknowledgement bringing the next call; the opening command goes in the first call of the phase and the
// closing one at the position after the walk.
//
// Every command leaves through SendToDevice, so a label or a command text holding a CR, LF or NUL stays one
// device line. A refused command costs that item alone: the walk goes on with the next one, and a macro
// stream that "UMACS" opened is always closed with "UMACW".

#include <string>

#include "comm/IDevice.h"
#include "devicefamily/DQ57xxValues.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"

namespace {


// Positions count from 1, so position 6 of "Input1Label" is "1". A position past the end gives an
// empty string where substr could throw; position 0 must not be passed, since the subtraction
// would wrap.
std::string Char(const std::string& key, std::size_t position) {
    return position <= key.size() ? key.substr(position - 1, 1) : std::string();
}

// The label command of a label attribute; empty for the labels the stream passes over.
std::string LabelCommand(const std::string& key) {
    // The split serves the numbered names at the end of the function; the prefix tests before them
    // cut the channel out of the key by position.
    std::string letters, rest;
    std::int16_t number = 0;
    IDevice::SplitString(key, letters, number, rest);
    if (vb::StartsWith(key, "Input")) {
        // Channels that begin with "S" are two characters long: "InputS1Label" gives
        // "ULABELAIS1,", while "Input1Label" gives "ULABELAI1,".
        const std::string channel = Char(key, 6) == "S" ? vb::Mid(key, 6, 2) : Char(key, 6);
        return "ULABELAI" + channel + ",";
    }
    if (vb::StartsWith(key, "Output")) {
        const std::string channel = Char(key, 7);
        // These five outputs drop the "O" of the command: "OutputPLabel" gives "ULABELAP,",
        // "OutputALabel" gives "ULABELAOA,". The size test is needed because find returns 0 for an
        // empty string, which would count as a match.
        const bool subMix = channel.size() == 1 && std::string("WPXYZ").find(channel) != std::string::npos;
        return (subMix ? "ULABELA" : "ULABELAO") + channel + ",";
    }
    if (vb::StartsWith(key, "Reference")) return "ULABELAR" + Char(key, 10) + ",";
    if (vb::StartsWith(key, "SignalGenerator")) return "ULABELASG,";
    if (vb::StartsWith(key, "DQBus")) return "ULABELA" + vb::Mid(key, 6, 3) + ",";
    if (vb::StartsWith(key, "SubMix")) return "ULABELA" + vb::Mid(key, 7, 3) + ",";
    // Labels of presets below 16 are passed over: "Preset15Label" gives nothing, "Preset16Label"
    // gives "ULABELAP16,".
    if (letters == "Preset") return number >= 16 ? "ULABELAP" + std::to_string(number) + "," : std::string();
    if (letters == "Macro") return "ULABELAM" + std::to_string(number) + ",";
    if (letters == "LogicInput") return "ULABELALI" + std::to_string(number) + ",";
    if (letters == "LogicGroup") return "ULABELAG" + std::to_string(number) + ",";
    if (letters == "LogicOutput") return "ULABELALO" + std::to_string(number) + ",";
    return {};
}

} // namespace

// Uses the device and the document untested, so it may be called only once both are known to
// exist, as StartStream does. The parent may be null.
void IDQ57xx::UploadStatus() {
    IDevice* device = OwnerDevice();
    const auto chain = OwnerDocument()->Parent();
    DownloadNotify("AutoscanStatus", "Uploading " + device->FriendlyName() + " at " + device->Address() + " on " +
                                         (chain ? chain->InstanceName() : std::string()));
}

// Gives the caller the attribute list only when the walk may run in this call. On nullptr the
// caller returns result at once: true means the phase goes on with a later call, false that it has
// nothing more to do.
const CDataSource* IDQ57xx::StartStream(std::int32_t& step, bool cancel, bool queueEmpty, const char* opening,
                                        bool& result) {
    result = false;
    IAttributeStore* store = OwnerAttributes();
    if (!OwnerDevice() || !OwnerDocument() || !store || cancel) return nullptr;
    bool opened = false;
    if (step == 1) {
        UploadStatus();
        result = true;
        // Without an opening command, or when it did not go out, opened stays false and the walk
        // can start in this same call.
        opened = opening && SendToDevice(opening, "", false, true);
    }
    if (!queueEmpty) {
        // The step counter is raised again before the next call, so taking one off here repeats
        // the same step.
        --step;
        return nullptr;
    }
    // The opening command is this call's one command; its acknowledgement brings the call that
    // starts walking.
    if (opened) return nullptr;
    // Step 1 has already set result to true. With no list to walk, that would keep the phase
    // waiting, so it is turned back to false.
    if (!store->Store()) result = false;
    return store->Store().get();
}

// A VBError counts as nothing sent, so the caller's loop moves on to the next attribute within the
// same call. The device is not tested here: callers come only after StartStream has returned a
// list, which it does not do without a device.
bool IDQ57xx::SendStreamAttribute(const std::string& key, const std::string& procedure) {
    try {
        return OwnerDevice()->SendAttribute(key, vb::Variant(), false);
    } catch (const vb::VBError& error) {
        // The key and the number only: a description may carry the value.
        WriteLog(LogTransfer, kLogClass, procedure, "Passed over " + key + ": Error: " + std::to_string(error.Number));
        return false;
    }
}

// --- Labels ---

bool IDQ57xx::UploadLabels(const std::string&, const std::string&, const std::string&, const std::string&,
                           std::int32_t& step, bool cancel, bool queueEmpty, std::int32_t flags) {
    bool result = false;
    const CDataSource* source = StartStream(step, cancel, queueEmpty, "ULABELS", result);
    if (!source) return result;
    // A passed-over attribute raises the step inside this loop and costs no exchange with the
    // device. A sent one returns with the step still on it, and the raise between calls moves on
    // to the next.
    for (;; ++step) {
        const std::int32_t count = source->Count();
        if (step == count) {
            SendToDevice("ULABELW", "", false, true);
            return true;
        }
        // With 200 attributes "ULABELW" goes out at step 200 and its acknowledgement arrives at
        // step 201, where false lets UploadStream enter the macro phase.
        if (step > count) return false;
        // The index is step - 1, so a step below 1 would ask for a negative position.
        if (step < 1) continue;
        const auto attribute = source->AttributeAt(step - 1);
        // Flags of 0 switch this filter off, which is how UploadStream calls all three streams.
        if (flags != 0 && (attribute->Flags() & flags) != 0) continue;
        const std::string& key = attribute->Name();
        if (!vb::EndsWith(key, "Label")) continue;
        const std::string command = LabelCommand(key);
        if (command.empty()) continue;
        try {
            // The label text is not tested for being empty, unlike a macro's contents. The try
            // covers the conversion of the value as well as the send.
            if (SendToDevice(command, vb::CStr(attribute->Value()), false, true)) return true;
        } catch (const vb::VBError& error) {
            WriteLog(LogTransfer, kLogClass, "UploadLabels()",
                     "Passed over " + key + ": Error: " + std::to_string(error.Number));
        }
    }
}

// --- Macros ---

bool IDQ57xx::UploadMacros(const std::string&, const std::string& reply, const std::string&, const std::string&,
                           std::int32_t& step, bool cancel, bool queueEmpty, std::int32_t flags) {
    IDevice* device = OwnerDevice();
    // A device with this feature gets the macros line by line between "UMACS" and "UMACW"; any
    // other gets each macro attribute through SendAttribute, with no opening or closing command.
    const bool fast = device && device->FeatureImplemented("FastMacroUpload");
    bool result = false;
    const CDataSource* source = StartStream(step, cancel, queueEmpty, fast ? "UMACS" : nullptr, result);
    if (!source) return result;

    // Besides a refusal, three replies let the walk continue: "UMACS" for the opening, "UMACROW"
    // for a finished macro and "UMACW" for the closing, after which the step lies past the end and
    // the phase is over.
    if (fast) {
        // The walk answers the acknowledgement of the stream's last command. A refusal of a macro's last
        // command goes on too: the macro is lost either way, the others and the stream's end must not be.
        if (vb::StartsWith(reply, "ERROR#")) {
            // The step has been raised since the command went out. A macro sent at step 40 is
            // answered at step 41, so at is 40 and the attribute's index 39.
            const std::int32_t at = step - 1;
            std::string letters, rest;
            std::int16_t number = 0;
            if (at >= 1 && at <= source->Count())
                IDevice::SplitString(source->AttributeAt(at - 1)->Name(), letters, number, rest);
            WriteLog(LogTransfer, kLogClass, "UploadMacros()",
                     "Macro " + std::to_string(number) + " refused: " + vb::Left(reply, 9));
        } else if (!vb::StartsWith(reply, "UMACROW") && !vb::StartsWith(reply, "UMACW") && !vb::StartsWith(reply, "UMACS")) {
            return result;
        }
    }
    for (;; ++step) {
        const std::int32_t count = source->Count();
        if (step > count) {
            // With 200 attributes the closing command goes out at step 201 and step 202 returns
            // false. If it does not go out, no answer will come, so its false ends the phase at
            // once.
            if (fast && step == count + 1) return SendToDevice("UMACW", "", false, true);
            return false;
        }
        if (step < 1) continue;
        const auto attribute = source->AttributeAt(step - 1);
        if (flags != 0 && (attribute->Flags() & flags) != 0) continue;
        const std::string& key = attribute->Name();
        std::string letters, rest;
        std::int16_t number = 0;
        IDevice::SplitString(key, letters, number, rest);
        // Macro labels belong to the label stream, which runs before this one.
        if (letters != "Macro" || rest == "Label") continue;
        std::string contents;
        if (rest == "Contents") {
            try {
                contents = vb::CStr(attribute->Value());
            } catch (const vb::VBError& error) {
                WriteLog(LogTransfer, kLogClass, "UploadMacros()",
                         "Passed over " + key + ": Error: " + std::to_string(error.Number));
                continue;
            }
            // Holds for both kinds of device: an empty macro sends nothing.
            if (contents.empty()) continue;
        }
        if (!fast) {
            if (SendStreamAttribute(key, "UploadMacros()")) return true;
            continue;
        }
        // Only the contents have a line-by-line form; other macro attributes are sent only on the
        // path above.
        if (rest != "Contents") continue;
        // The same lines as the family's own macro command: CR LF, CR and LF each end one.
        const std::string n = std::to_string(number);
        // Macro 3 with the lines X and Y leaves as "UMACROS3", "UMACROA3,X", "UMACROA3,Y" and
        // "UMACROW3", all in this call. The prefix test on the reply above accepts the answer to
        // the last of them, not those to the lines.
        SendToDevice("UMACROS" + n, "", false, true);
        for (const std::string& line : dq57xx::SplitLines(contents)) SendToDevice("UMACROA" + n + ",", line, true, true);
        SendToDevice("UMACROW" + n, "", false, true);
        return true;
    }
}

// --- Logic ---

bool IDQ57xx::UploadLogic(const std::string&, const std::string&, const std::string&, const std::string&,
                          std::int32_t& step, bool cancel, bool queueEmpty, std::int32_t flags) {
    IDevice* device = OwnerDevice();
    const bool fast = device && device->FeatureImplemented("FastLogicUpload");
    bool result = false;
    const CDataSource* source = StartStream(step, cancel, queueEmpty, fast ? "ULOGICS" : nullptr, result);
    if (!source) return result;

    for (;; ++step) {
        const std::int32_t count = source->Count();
        if (step > count) {
            // As with the macros, the closing command takes the step after the last attribute and
            // the following step ends the phase.
            if (fast && step == count + 1) {
                SendToDevice("ULOGICW", "", false, true);
                return true;
            }
            return false;
        }
        if (step < 1) continue;
        const auto attribute = source->AttributeAt(step - 1);
        if (flags != 0 && (attribute->Flags() & flags) != 0) continue;
        const std::string& key = attribute->Name();
        std::string letters, rest;
        std::int16_t number = 0;
        IDevice::SplitString(key, letters, number, rest);
        const bool polarity = letters == "LogicInputPolarity" || letters == "LogicOutputPolarity";
        const bool pin = letters == "LogicInput" || letters == "LogicOutput" || letters == "LogicGroup";
        if (!polarity && !pin) continue;
        if (!fast) {
            if (rest != "Label" && SendStreamAttribute(key, "UploadLogic()")) return true;
            continue;
        }
        // Group selections have no command in the table below, so even a fast device gets them
        // through SendAttribute.
        if (letters == "LogicGroup" && vb::StartsWith(rest, "Select")) {
            if (SendStreamAttribute(key, "UploadLogic()")) return true;
            continue;
        }
        std::string command;
        if (letters == "LogicInputPolarity") {
            command = "LIP";
        } else if (letters == "LogicOutputPolarity") {
            command = "LOP";
        } else if (letters == "LogicInput") {
            // Any other ending, such as "Label", leaves the command empty and is passed over
            // below. "LogicInput3Held" becomes "ULIH3,".
            if (rest == "Activated") command = "ULIA";
            if (rest == "Deactivated") command = "ULID";
            if (rest == "Held") command = "ULIH";
            if (!command.empty()) command += std::to_string(number) + ",";
        } else if (letters == "LogicOutput") {
            if (rest == "Activated") command = "ULOA";
            if (rest == "Deactivated") command = "ULOD";
            if (!command.empty()) command += std::to_string(number) + ",";
        } else if (vb::StartsWith(rest, "Value")) {
            // Only LogicGroup gets this far, and its name holds two numbers, so the rest is split
            // again: "LogicGroup2Value5Command" gives group 2 and value 5, hence "ULIN2,5,".
            std::string word, tail;
            std::int16_t value = 0;
            IDevice::SplitString(rest, word, value, tail);
            if (word == "Value" && tail == "Command") command = "ULIN" + std::to_string(number) + "," + std::to_string(value) + ",";
        }
        if (command.empty()) continue;
        std::string parameter;
        try {
            parameter = vb::CStr(attribute->Value());
        } catch (const vb::VBError& error) {
            WriteLog(LogTransfer, kLogClass, "UploadLogic()",
                     "Passed over " + key + ": Error: " + std::to_string(error.Number));
            continue;
        }
        // A pin without a command text is skipped, but a polarity is sent even when its text is
        // empty.
        if (!polarity && parameter.empty()) continue;
        if (SendToDevice(command, parameter, false, true)) return true;
    }
}
