// mkcombos FILE: writes the project wizard's device-combination table. Every mix of 0 to 8 each of the
// DQ5705, DQ5712, DQ5713, DQ5746 and DQ5790 with at least one device, whose devices all get an address when
// created in the wizard's order (DQ5705, DQ5712, DQ5713, DQ5746, DQ5790), becomes one record. Capacities are
// what the wizard's catalogue entries report, the bus counts follow the chain's bus rules, and the prices
// are this program's own figures. Records are ordered by rack space, then price, then the five counts, so
// equal rack space lists the cheapest first.

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <tuple>
#include <vector>

#include "framework/CDeviceRule.h"
#include "platform/runtime/ProgramUsage.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/DeviceComboRecord.h"

namespace {

// A model's place in kComboModels is the index shared by the caps and n arrays in main, and n[0]
// to n[4] are copied by hand into Num5705 to Num5790, so a reorder here has to be carried through
// there too.
struct ModelEntry {
    const char* Name;
    int Price;
};
// In the order the wizard creates a combination's devices.
constexpr std::array<ModelEntry, 5> kComboModels = {
    {{"DQ5705", 900}, {"DQ5712", 1300}, {"DQ5713", 1600}, {"DQ5746", 3400}, {"DQ5790", 3900}}};

// What one device offers; main multiplies these by the device counts. P and WXYZ tell on which
// buses the device transmits and so which IDs it uses up.
struct Capacity {
    int Mic = 0, Line = 0, Tel = 0, Headset = 0, LineOut = 0, Amp = 0, MicZones = 0, AmpZones = 0;
    bool P = false, WXYZ = false;
};

// Looks up the bus rule by the device's letter. When no rule has the letter it returns false and
// leaves p and wxyz as they were.
bool BusRule(char letter, bool& p, bool& wxyz) {
    for (const auto& rule : kDeviceBusRules) {
        if (rule.Letter != letter) continue;
        p = rule.TransmitsOnPBus;
        wxyz = rule.TransmitsOnWXYZBuses;
        return true;
    }
    return false;
}

// IDs 0 to 7 per bus; a model on both buses needs an ID free on both.
bool AllGetAnAddress(const std::array<int, 5>& counts, const std::array<Capacity, 5>& caps) {
    // One table per bus, because the same ID may be taken on one bus and free on the other.
    std::array<bool, 8> usedP{}, usedW{};
    for (std::size_t m = 0; m < counts.size(); ++m) {
        for (int k = 0; k < counts[m]; ++k) {
            // Takes the lowest ID free on every bus the model uses. With P IDs 0 to 2 and W IDs 0
            // and 1 taken, a model on both gets 3, and W ID 2 stays free for a later model that is
            // on WXYZ alone. The result therefore depends on the order of the models.
            int id = 0;
            while (id < 8 && ((caps[m].P && usedP[id]) || (caps[m].WXYZ && usedW[id]))) ++id;
            if (id == 8) return false;
            if (caps[m].P) usedP[id] = true;
            if (caps[m].WXYZ) usedW[id] = true;
        }
    }
    return true;
}

}  // namespace

const char* const kUsage =
    "usage: mkcombos FILE\n"
    "Writes Plansmith's table of device combinations (mwprjwiz.dat) to FILE; the build runs it.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("mkcombos", argc, argv, kUsage)) return *answered;
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return platform::kUsageRefused;
    }
    CProjectWizard wizard;
    wizard.InitAddDeviceList();
    std::array<Capacity, 5> caps;
    for (std::size_t m = 0; m < kComboModels.size(); ++m) {
        bool found = false;
        for (const auto& device : wizard.AddDeviceList.Items()) {
            if (device->Name != kComboModels[m].Name) continue;
            auto& c = caps[m];
            // The braces list only the eight numbers, so the assignment puts P and WXYZ back to
            // false; the bus rule has to be read after it.
            c = {device->MaxMicInputs(),  device->MaxLineInputs(), device->MaxTelInputs(), device->MaxIPTelInputs(),
                 device->MaxLineOutputs(), device->MaxSpkrOutputs(), device->MaxMicZones(), device->MaxAmpZones()};
            found = BusRule(device->Address().front(), c.P, c.WXYZ);
        }
        // A missing entry and a missing rule both end here, before the output file is opened, so
        // an existing table is left as it was.
        if (!found) {
            std::fprintf(stderr, "mkcombos: no catalogue entry or bus rule for %s\n", kComboModels[m].Name);
            return 1;
        }
    }

    std::vector<CDeviceCombo> combos;
    std::array<int, 5> n{};
    // Nine counts for each of five models give 59,049 mixes; the empty one and those without
    // enough IDs are dropped.
    for (n[0] = 0; n[0] <= 8; ++n[0])
        for (n[1] = 0; n[1] <= 8; ++n[1])
            for (n[2] = 0; n[2] <= 8; ++n[2])
                for (n[3] = 0; n[3] <= 8; ++n[3])
                    for (n[4] = 0; n[4] <= 8; ++n[4]) {
                        if (n[0] + n[1] + n[2] + n[3] + n[4] == 0 || !AllGetAnAddress(n, caps)) continue;
                        CDeviceCombo r;
                        r.Num5705 = static_cast<std::uint8_t>(n[0]);
                        r.Num5712 = static_cast<std::uint8_t>(n[1]);
                        r.Num5713 = static_cast<std::uint8_t>(n[2]);
                        r.Num5746 = static_cast<std::uint8_t>(n[3]);
                        r.Num5790 = static_cast<std::uint8_t>(n[4]);
                        int mic = 0, line = 0, tel = 0, headset = 0, out = 0, amp = 0, mz = 0, az = 0, p = 0, w = 0,
                            price = 0, devices = 0;
                        for (std::size_t m = 0; m < 5; ++m) {
                            const auto& c = caps[m];
                            mic += n[m] * c.Mic;
                            line += n[m] * c.Line;
                            tel += n[m] * c.Tel;
                            headset += n[m] * c.Headset;
                            out += n[m] * c.LineOut;
                            amp += n[m] * c.Amp;
                            mz += n[m] * c.MicZones;
                            az += n[m] * c.AmpZones;
                            // A model on both buses counts once in each total.
                            p += c.P ? n[m] : 0;
                            w += c.WXYZ ? n[m] : 0;
                            price += n[m] * kComboModels[m].Price;
                            devices += n[m];
                        }
                        // The record keeps these totals in one byte each, so a total has to stay
                        // within 255. The price is not narrowed: eight of every model would come
                        // to 88,800.
                        const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
                        r.NumMicIns = byte(mic);
                        r.NumLineIns = byte(line);
                        r.NumPhoneIFs = byte(tel);
                        r.NumHeadsetIFs = byte(headset);
                        r.NumLineOuts = byte(out);
                        r.NumAmpOuts = byte(amp);
                        r.NumMicZones = byte(mz);
                        r.NumSpeakerZones = byte(az);
                        r.NumTXOnP = byte(p);
                        r.NumTXOnWXYZ = byte(w);
                        r.Price = price;
                        r.NumDevices = byte(devices);
                        combos.push_back(r);
                    }
    // The five counts make every key unique, so the order is fixed even though std::sort is not
    // stable. Three DQ5705 with a DQ5746 and one DQ5712 with three DQ5713 are both four devices at
    // 6,100; the second sorts first, having no DQ5705.
    const auto order = [](const CDeviceCombo& r) {
        return std::make_tuple(r.NumDevices, r.Price, r.Num5705, r.Num5712, r.Num5713, r.Num5746, r.Num5790);
    };
    std::sort(combos.begin(), combos.end(),
              [&](const CDeviceCombo& a, const CDeviceCombo& b) { return order(a) < order(b); });

    // Binary mode keeps the record bytes from being translated as line ends.
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    for (const auto& r : combos) {
        // Records follow each other directly, with no header or count before them.
        const auto record = WriteDeviceComboRecord(r);
        file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
    // A failed open also shows here, since the stream stays in its failed state through the
    // writes.
    if (!file.good()) {
        std::fprintf(stderr, "mkcombos: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
