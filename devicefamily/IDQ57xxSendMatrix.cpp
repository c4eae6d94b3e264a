// The matrix crosspoints: one crosspoint, a column (every input to one output) or a row (one input to every
// output), for gain, mute and gate.

#include "comm/IDevice.h"
#include "devicefamily/DQ57xxCommandTables.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/DQ57xxValues.h"
#include "devicefamily/DQMatrixWalk.h"
#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"

// Splits the field name into input, output and property, lets the property pick the command word
// and the encoding, and sends the result as a single command. With "*" on one side the parameter
// is a list, which ListParameter builds from the titles that MatrixColumnTitles or MatrixRowTitles
// supplies. An unknown property, or "*" on both sides, returns false before anything is sent.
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
    // The titles go between prefix and suffix: for output "A" and "Gain" a column passes "Matrix"
    // and "AGain", so title "1" means the field "Matrix1AGain". A row has its input in the prefix
    // instead.
    if (!dq57xx::IsNoValue(value))
        parameter = dq57xx::TextOf(value, key); // a finished list
    else if (column)
        parameter =
            ListParameter(MatrixColumnTitles(output, property), "Matrix", output + property, row->List);
    else
        parameter = ListParameter(MatrixRowTitles(input, property), "Matrix" + input, property, row->List);
    // The starred side stays in the command as "*": the word is followed by "*,A," for column A
    // and by "1,*," for row 1.
    const std::string command =
        column ? row->Word + std::string("*,") + output + "," : row->Word + input + ",*,";
    return SendToDevice(command, parameter, kKeepQueued, kWaitForAck);
}

std::vector<std::string> IDQ57xx::MatrixColumnTitles(const std::string& output, const std::string& property) {
    // Without a device the column is built as if there were no P-Bus, with the device number
    // derived from an empty address.
    const bool withPBus = mDevice && mDevice->FeatureImplemented("DQBusHasPBus");
    const int deviceNumber = DQDeviceNumber(mDevice ? mDevice->Address() : std::string());
    return DQMatrixColumn(*this, output, property == "Gate", withPBus, deviceNumber);
}

std::vector<std::string> IDQ57xx::MatrixRowTitles(const std::string& input, const std::string& property) {
    return DQMatrixRow(*this, input, property == "Gate");
}
