#pragma once
// The signal mapper of designs without sound-reinforcement zones: the amplifier channels and the microphones
// that go with the external amplifiers first, then every other input by kind with the fallbacks from line
// inputs to mic inputs, the outputs last.

#include "wizard/ISignalMapper.h"

class CStdSignalMapper : public ISignalMapper {
public:
    // Leaves the routing style at 0: without zones there is nothing to route apart.
    bool Map(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices, ZoneList& SortedZones,
             std::int32_t& ErrorCode, std::int32_t& StyleCode) override;

private:
    void AutoMapInputs(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices);
};
