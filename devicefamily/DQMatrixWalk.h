#pragma once
// The crosspoints a matrix row or column carries, in the order of its characters. A row is one source to
// every destination; a column every source to one destination; a column to a sub-mix input is fed from the
// eight slots of that input's bus, less the slot the device occupies itself. The reply parser zips these
// titles with the characters of the reply, the revert of a refused command walks them whole, and the sender
// builds its lists over them: the three must walk alike, or a reply would land on the wrong crosspoints.

#include <string>
#include <string_view>
#include <vector>

class IDQ57xx;

// Outputs, then references, then sub-mix outputs.
std::vector<std::string> DQMatrixRowTitles(IDQ57xx& engine);
// The row of an expansion-bus slot as a source ("WB3"): the sub-mix inputs of its bus ("WM0" to "WM2"), the
// crosspoints a document keeps for the slot. The device's own slot has no row on the device; it is not left
// out here, as its single crosspoints are not.
std::vector<std::string> DQMatrixBusSlotRowTitles(IDQ57xx& engine, std::string_view source);
// Inputs, the signal generator, the "P" sub-mix inputs when withPBus, then the sub-mix inputs of "W" to "Z".
std::vector<std::string> DQMatrixColumnTitles(IDQ57xx& engine, bool withPBus);
// The slots of the bus of `subMixInput` ("WM1": bus "W"), without the device's own slot: a "P" slot is the
// device's own when the device has a telephone input, a "W" to "Z" slot when it has microphone inputs.
std::vector<std::string> DQMatrixBusSlotColumnTitles(IDQ57xx& engine, std::string_view subMixInput,
                                                     int deviceNumber);
// The destinations of a row from `source` for one property: gate rows always run over the outputs,
// references and sub-mix outputs; a gain or mute row of a bus slot over the sub-mix inputs it feeds.
std::vector<std::string> DQMatrixRow(IDQ57xx& engine, std::string_view source, bool gate);
// The sources of a column to `destination` for one property: gate columns are the microphone inputs; a gain
// or mute column to a sub-mix input is its bus's slots less the device's own (deviceNumber, DQDeviceNumber);
// any other the inputs with the "P" sub-mix inputs when withPBus.
std::vector<std::string> DQMatrixColumn(IDQ57xx& engine, std::string_view destination, bool gate,
                                        bool withPBus, int deviceNumber);
// True for the destination of a bus-slot column: "PM", "WM", "XM", "YM" or "ZM" at its start.
bool DQIsSubMixInput(std::string_view title);
// True for an expansion-bus slot: "PB", "WB", "XB", "YB" or "ZB" at its start.
bool DQIsBusSlot(std::string_view title);
// The device number of an address, the slot the device occupies on every bus: its characters 2 and 3 read
// as a decimal ("F03" gives 3, "F10" gives 10, which matches no slot). An address whose characters there
// write no decimal number gives -1, so that no slot is taken for the device's own.
int DQDeviceNumber(const std::string& address);
