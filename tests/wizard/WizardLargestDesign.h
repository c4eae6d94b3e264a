#pragma once
// The largest design the wizard's limits allow, made through the wizard model's own add operations with the
// real catalogues: 64 microphones (8 lectern, 8 wireless, 48 table), 16 mono codecs and 8 telephones with
// their returns, 8 stereo programs, 8 stereo recorders and 64 external mono amplifiers. With zones: sixteen
// zones of four microphones, each with one of the first sixteen amplifiers.

#include <memory>
#include <string>
#include <vector>

#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {

inline void BuildLargestWizardDesign(CProjectWizard& w, bool withZones) {
    if (w.AddInputList.Count() == 0) w.InitAddInputList();
    if (w.AddOutputList.Count() == 0) w.InitAddOutputList();
    if (w.AddDeviceList.Count() == 0) w.InitAddDeviceList();
    std::vector<std::shared_ptr<CInputSpec>> mics;
    std::vector<std::shared_ptr<COutputSpec>> amps;
    int n = 0;
    const auto suffix = [&n] { return " " + std::to_string(++n); };
    const auto mono = [&](std::int32_t sig, const char* name, int count) {
        for (int i = 0; i < count; ++i) {
            std::shared_ptr<CInputSpec> in;
            const auto s = suffix();
            w.AddMonoInput(sig, name, s, in);
            if (w.FindInput(sig)->HasComplement) {
                std::shared_ptr<COutputSpec> out;
                w.AddMonoOutputAsComplement(sig, name, in, s, out);
            }
            if (in->IsClass(1) || in->IsClass(2)) mics.push_back(in);
        }
    };
    mono(2004, "Lectern", 8);
    mono(2003, "Wireless", 8);
    mono(2000, "Table", 48);
    mono(4, "Codec", 16);
    mono(1, "Phone", 8);
    for (int i = 0; i < 8; ++i) {
        std::shared_ptr<CInputSpec> l, r;
        w.AddStereoInput(0x40000002, "Program", suffix(), l, r);
        std::shared_ptr<COutputSpec> ol, orr;
        w.AddStereoOutput(0x40000009, "Recorder", suffix(), ol, orr);
    }
    for (int i = 0; i < 64; ++i) {
        std::shared_ptr<COutputSpec> amp;
        w.AddMonoOutput(10, "Amplifier", suffix(), amp);
        amps.push_back(amp);
    }
    if (!withZones) return;
    w.SetMappingType(1);
    for (int z = 0; z < 16; ++z) {
        const auto zone = w.AddZone("Zone " + std::to_string(z + 1));
        for (int k = 0; k < 4; ++k) zone->AddMicrophone(mics[4 * z + k]);
        zone->AddAmplifier(amps[z]);
        w.ZoneUpdated(zone);
    }
    w.UpdateZoneCounts();
}

}  // namespace mwtest
