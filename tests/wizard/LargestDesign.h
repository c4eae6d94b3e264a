#pragma once
// The largest design the wizard's limits allow: eight DQ5790 and eight DQ5705 with every channel in use.
// 64 microphones (lectern, wireless, table), per DQ5790 two mono codecs with their returns and a stereo
// program pair, eight telephones with their returns, 64 external amplifier channels and eight stereo
// recorders. With zones: sixteen zones of four microphones and one mono amplifier each. With a stereo
// amplifier, two of the mono amplifiers outside the zones become one stereo pair, which makes the zone
// mapper route stereo and mono sources apart.

#include <string>

#include "MappingDesign.h"

namespace mwtest {

inline void BuildLargestDesign(MappingDesign& d, bool withZones, bool withStereoAmp) {
    using namespace mappingcodes;
    for (int i = 0; i < 8; ++i) d.AddDevice(DQ57xxModel::DQ5790, "F0" + std::to_string(i));
    for (int i = 0; i < 8; ++i) d.AddDevice(DQ57xxModel::DQ5705, "T0" + std::to_string(i));
    std::vector<std::string> mics;
    for (int i = 1; i <= 8; ++i) mics.push_back(d.In("Lectern " + std::to_string(i), kLecternMic, 1)->Name);
    for (int i = 1; i <= 8; ++i) mics.push_back(d.In("Wireless " + std::to_string(i), kWirelessMic, 2)->Name);
    for (int i = 1; i <= 48; ++i) mics.push_back(d.In("Table " + std::to_string(i), kTableMic, 1)->Name);
    for (int i = 1; i <= 16; ++i) d.InWithReturn("Codec " + std::to_string(i), kCodec, 3);
    for (int i = 1; i <= 8; ++i) d.StereoIn("Program " + std::to_string(i), kStereo | kProgram, 4);
    for (int i = 1; i <= 8; ++i) d.InWithReturn("Phone " + std::to_string(i), kPhone, 5);
    for (int i = 1; i <= 8; ++i) d.StereoOut("Recorder " + std::to_string(i), kStereo | kRecording, 4);
    for (int i = 1; i <= 16; ++i) d.Out("Zone Amp " + std::to_string(i), kExternalAmp, 7);
    const int monoAmps = withStereoAmp ? 46 : 48;
    for (int i = 1; i <= monoAmps; ++i) d.Out("Amp " + std::to_string(i), kExternalAmp, 7);
    if (withStereoAmp) d.StereoOut("Main", kStereo | kExternalAmp, 7);
    if (withZones) {
        for (int z = 0; z < 16; ++z)
            d.AddZone("Zone " + std::to_string(z + 1),
                      {mics[4 * z], mics[4 * z + 1], mics[4 * z + 2], mics[4 * z + 3]},
                      "Zone Amp " + std::to_string(z + 1));
    }
    d.Sort();
}

}  // namespace mwtest
