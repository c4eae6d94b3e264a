#include "wizard/CStdSignalMapper.h"

bool CStdSignalMapper::Map(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices,
                           ZoneList&, std::int32_t& ErrorCode, std::int32_t& StyleCode) {
    ErrorCode = 0;
    StyleCode = 0;
    // Every step runs whatever the earlier ones left: a later one may still find room for the rest.
    AutoMapSpecialOutputs(SortedOutputs, SortedDevices);
    AutoMapSpecialInputs(SortedInputs, SortedOutputs, SortedDevices);
    AutoMapInputs(SortedInputs, SortedOutputs, SortedDevices);
    AutoMapOutputs(SortedOutputs, SortedDevices);
    if (SortedInputs.Count() > 0 || SortedOutputs.Count() > 0) {
        ErrorCode = 1;
        return false;
    }
    return true;
}

void CStdSignalMapper::AutoMapInputs(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices) {
    MapInputsOnOwnChannels(SortedInputs, SortedOutputs, SortedDevices);
    MapLineInputsWithFallbacks(SortedInputs, SortedOutputs, SortedDevices);
}
