// The matrix crosspoints: one crosspoint, a column (every input to one output) or a row (one input to every
// output), for gain, mute and gate.

#include "comm/IDevice.h"
#include "devicefamily/DQ57xxCommandTables.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/DQ57xxValues.h"
#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"

namespace {


// A sub-mix input ("WM1") as a column, a bus slot ("WB3") as a row: the bus letter and "M" or "B".
bool IsBusName(const std::string& title, char kind) {
    if (title.size() < 2 || title[1] != kind) return false;
    const char letter = title[0];
    return letter == 'W' || letter == 'P' || letter == 'X' || letter == 'Y' || letter == 'Z';
}

void Append(std::vector<CSignals::SignalRef>& to, const std::vector<CSignals::SignalRef>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

bool IDQ57xx::SendMatrixAttribute(const std::string& key, const vb::Variant& value) {
    std::string input;
    std::string output;
    std::string property;
    ParseMatrixFieldName(key, input, output, property);
    const dq57xx::MatrixProperty* row = dq57xx::FindMatrixProperty(property);
    if (!row) return false;
    const bool column = input == "*";
    const bool wholeRow = output == "*";
    if (column && wholeRow) return false;

    if (!column && !wholeRow)
        return SendToDevice(row->Word + input + "," + output + ",", dq57xx::Encode(value, row->Single, key),
                            kKeepQueued, kWaitForAck);

    std::string parameter;
    if (!dq57xx::IsNoValue(value))
        parameter = dq57xx::TextOf(value, key); // a finished list
    else if (column)
        parameter =
            ListParameter(MatrixColumnSignals(output, property), "Matrix", output + property, row->List);
    else
        parameter = ListParameter(MatrixRowSignals(input, property), "Matrix" + input, property, row->List);
    const std::string command =
        column ? row->Word + std::string("*,") + output + "," : row->Word + input + ",*,";
    return SendToDevice(command, parameter, kKeepQueued, kWaitForAck);
}

std::vector<CSignals::SignalRef> IDQ57xx::MatrixColumnSignals(const std::string& output,
                                                              const std::string& property) {
    if (property == "Gate") return SelectSignals(SignalSelection::MicInputs);
    if (IsBusName(output, 'M')) return BusSlotColumnSignals(output.substr(0, 1));
    std::vector<CSignals::SignalRef> channels = SelectSignals(SignalSelection::Inputs);
    Append(channels, SelectSignals(SignalSelection::SignalGenerator));
    if (mDevice && mDevice->FeatureImplemented("DQBusHasPBus"))
        Append(channels, SelectSignals(SignalSelection::SubMixInputs, dq57xx::kPBusGroup));
    Append(channels, SelectSignals(SignalSelection::SubMixInputs, dq57xx::kWToZBusGroups));
    return channels;
}

std::vector<CSignals::SignalRef> IDQ57xx::MatrixRowSignals(const std::string& input,
                                                           const std::string& property) {
    if (property != "Gate" && IsBusName(input, 'B'))
        return SelectSignals(SignalSelection::BusSlotRow, input.substr(0, 1));
    std::vector<CSignals::SignalRef> channels = SelectSignals(SignalSelection::Outputs);
    Append(channels, SelectSignals(SignalSelection::References));
    Append(channels, SelectSignals(SignalSelection::SubMixOutputs));
    return channels;
}

// The slots of one bus feed its sub-mix inputs, except the device's own slot: a device occupies the slot
// of its device number on every bus. The "P" bus belongs to the telephone side of a device, the others to
// its microphone side; a side the model lacks leaves the slot in.
std::vector<CSignals::SignalRef> IDQ57xx::BusSlotColumnSignals(const std::string& busLetter) {
    const std::string address = mDevice ? mDevice->Address() : std::string();
    const int deviceId = static_cast<int>(vb::Val(address.size() > 1 ? address.substr(1, 2) : std::string()));
    const bool hasTelephoneInput = SignalList().SignalCount(DQ57xxKind::TelephoneInput) > 0;
    const bool hasMicInput = SignalList().SignalCount(DQ57xxKind::MicInputs) > 0;

    std::vector<CSignals::SignalRef> channels;
    int position = 0;
    for (const auto& slot : SelectSignals(SignalSelection::BusSlots, busLetter)) {
        const bool pBus = !slot->Title().empty() && slot->Title()[0] == 'P';
        const bool own = position == deviceId && (pBus ? hasTelephoneInput : hasMicInput);
        if (!own) channels.push_back(slot);
        ++position;
    }
    return channels;
}
