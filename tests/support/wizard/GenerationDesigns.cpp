/*
 * Builds wizard devices, inputs, outputs and zones by hand and places them on named channels,
 * giving two complete designs. Signals are made first, then linked by key as stereo pairs or
 * complements, then placed on a device if the channel is free. The finished devices and zones go
 * into keyed collections that share their objects with the named members of the design. The zone
 * table is worked out last, from zones that already have their microphones and amplifiers.
 */
#include "support/wizard/GenerationDesigns.h"

#include "support/wizard/WizardCatalogue.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {

// The address is set for each design because two devices of one model would otherwise share the
// catalogue's: F00 and F01 of the zone design are both DQ5790.
std::shared_ptr<CDeviceSpec> DesignDevice(DQ57xxModel model, const std::string& address) {
    auto device = WizardCatalogueDevice(model);
    device->SetAddress(address);
    return device;
}

// In the designs below, channel 1 and 2 mark the left and right signal of a stereo pair, and the
// default 0 is left on the others. Gain, microphone level and phantom power are set by the caller
// afterwards.
std::shared_ptr<CInputSpec> DesignInput(const std::string& name, std::int32_t sig, std::int32_t signalClass,
                                        std::int16_t channel) {
    auto input = std::make_shared<CInputSpec>();
    input->Name = name;
    input->sig = sig;
    input->SignalClass = signalClass;
    input->Channel = channel;
    return input;
}

std::shared_ptr<COutputSpec> DesignOutput(const std::string& name, std::int32_t sig, std::int32_t signalClass,
                                          std::int16_t channel) {
    auto output = std::make_shared<COutputSpec>();
    output->Name = name;
    output->sig = sig;
    output->SignalClass = signalClass;
    output->Channel = channel;
    return output;
}

// Each side stores the other's key and not a pointer, so the pair creates no ownership cycle. Both
// signals must exist before they are linked.
void PairInputs(const std::shared_ptr<CInputSpec>& left, const std::shared_ptr<CInputSpec>& right) {
    left->stereoKey = right->Key();
    right->stereoKey = left->Key();
}

void PairOutputs(const std::shared_ptr<COutputSpec>& left, const std::shared_ptr<COutputSpec>& right) {
    left->stereoKey = right->Key();
    right->stereoKey = left->Key();
}

// The flag and the key are set on both sides, so the partner can be found from the input as well
// as from the output.
void Complement(const std::shared_ptr<CInputSpec>& input, const std::shared_ptr<COutputSpec>& output) {
    input->HasComplement = true;
    output->HasComplement = true;
    input->complementKey = output->Key();
    output->complementKey = input->Key();
}

// Availability is asked before anything changes, so a refused channel leaves the device and the
// signal as they were. The design makers do not look at the result; a channel name changed there
// has to be one that is still free.
bool PlaceInput(CDeviceSpec& device, const std::shared_ptr<CInputSpec>& input, const std::string& channel) {
    if (!device.InputIsAvailable(channel)) return false;
    device.AddInput(input, channel);
    input->MappedSignalName = channel;
    return true;
}

bool PlaceOutput(CDeviceSpec& device, const std::shared_ptr<COutputSpec>& output, const std::string& channel) {
    if (!device.OutputIsAvailable(channel)) return false;
    device.AddOutput(output, channel);
    output->MappedSignalName = channel;
    return true;
}

// Rows stand for the zones of the microphones, cells for the zones of the amplifiers. With Stage
// and Hall, the row of Stage gets a muted cell at -100 for Stage and an open one at -30 for Hall,
// and the row of Hall the reverse.
std::shared_ptr<DesignZoneTable> ZoneTableOf(const DesignZones& zones) {
    auto table = std::make_shared<DesignZoneTable>();
    for (const auto& micZone : zones.Items()) {
        auto row = std::make_shared<CZoneRow>();
        row->Key = micZone->Key();
        // A zone without microphones still gets its row, only an empty one, so the table has one
        // row for each zone.
        if (micZone->Microphones().Count() > 0) {
            for (const auto& ampZone : zones.Items()) {
                if (ampZone->Amplifiers().Count() == 0) continue;
                auto cell = std::make_shared<CZoneCrosspoint>();
                // This compares the objects and not their names, so two zones of the same name
                // still count as different.
                cell->Enabled = ampZone != micZone;
                cell->Gain = cell->Enabled ? -30 : -100;
                cell->Mute = !cell->Enabled;
                cell->Key = ampZone->Key();
                // The cell is filed under the amplifier zone's key, the same value it carries
                // itself, so it can be looked up by zone.
                row->Collection().Add(cell, ampZone->Key());
            }
        }
        table->Add(row, row->Key);
    }
    return table;
}

// The codec type goes into both the input and the output named "Codec", so the two complements
// stay of one type whichever code a test passes.
StandardDesign MakeStandardDesign(std::int32_t codecType) {
    StandardDesign d;
    d.F00 = DesignDevice(DQ57xxModel::DQ5790, "F00");
    d.B01 = DesignDevice(DQ57xxModel::DQ5746, "B01");
    auto& f00 = *d.F00;
    auto& b01 = *d.B01;
    auto musicL = DesignInput("Music L", 0x40000002, 4, 1), musicR = DesignInput("Music R", 0x40000002, 4, 2);
    PairInputs(musicL, musicR);
    auto lectern = DesignInput("Lectern", 2004, 1), wireless = DesignInput("Wireless", 2003, 2);
    lectern->Gain = 3;
    lectern->MicLevel = wireless->MicLevel = true;
    lectern->PhantomPower = true;
    auto codec = DesignInput("Codec", codecType, 3), orb = DesignInput("ORB", 8, 9),
         laptop = DesignInput("Laptop", 2, 4), phone = DesignInput("Phone", 1, 5);
    auto ampL = DesignOutput("Amp L", 0x4000000A, 7, 1), ampR = DesignOutput("Amp R", 0x4000000A, 7, 2);
    PairOutputs(ampL, ampR);
    auto codecReturn = DesignOutput("Codec", codecType, 3), orbReturn = DesignOutput("ORB", 8, 9),
         phoneReturn = DesignOutput("Phone", 1, 5), zoneAmp = DesignOutput("Zone Amp", 10, 7),
         recorder = DesignOutput("Recorder", 9, 4), speaker = DesignOutput("Speaker", 2, 8);
    zoneAmp->Gain = -6;
    Complement(codec, codecReturn);
    Complement(orb, orbReturn);
    Complement(phone, phoneReturn);
    PlaceInput(f00, lectern, "1");
    PlaceInput(f00, wireless, "2");
    // Channels 1 and 2 of F00 are taken by the lectern and the wireless, so tables 1 to 6 go to
    // its channels 3 to 8. Tables 7 to 9 go to channels 1 to 3 of B01.
    for (int t = 1; t <= 9; ++t) {
        auto table = DesignInput("Table " + std::to_string(t), 2000, 1);
        table->MicLevel = table->PhantomPower = true;
        if (t <= 6) PlaceInput(f00, table, std::to_string(t + 2));
        else PlaceInput(b01, table, std::to_string(t - 6));
    }
    // The ORB, the codec and the phone each have input and output on the same letter of one
    // device: A and B on F00, T on B01.
    PlaceInput(f00, orb, "A");
    PlaceInput(f00, codec, "B");
    PlaceInput(f00, musicL, "C");
    PlaceInput(f00, musicR, "D");
    PlaceInput(b01, laptop, "A");
    PlaceInput(b01, phone, "T");
    PlaceOutput(f00, ampL, "1");
    PlaceOutput(f00, ampR, "2");
    PlaceOutput(f00, zoneAmp, "3");
    PlaceOutput(f00, orbReturn, "A");
    PlaceOutput(f00, codecReturn, "B");
    PlaceOutput(f00, recorder, "C");
    PlaceOutput(b01, phoneReturn, "T");
    PlaceOutput(b01, speaker, "L");
    // The collection holds the same objects as F00 and B01, so a test may change a device through
    // either.
    d.Devices = std::make_shared<DesignDevices>();
    d.Devices->Add(d.F00, d.F00->Key());
    d.Devices->Add(d.B01, d.B01->Key());
    return d;
}

ZoneDesign MakeZoneDesign() {
    ZoneDesign d;
    d.T00 = DesignDevice(DQ57xxModel::DQ5705, "T00");
    d.F00 = DesignDevice(DQ57xxModel::DQ5790, "F00");
    d.F01 = DesignDevice(DQ57xxModel::DQ5790, "F01");
    d.Stage = std::make_shared<CZoneSpec>();
    d.Stage->Name = "Stage";
    d.Hall = std::make_shared<CZoneSpec>();
    d.Hall->Name = "Hall";
    // Stage is built on F00 and Hall on F01. The pairs copy only the shared pointers, so the loop
    // fills the design's own zones and devices.
    for (const auto& [zone, device] : {std::pair{d.Stage, d.F00}, std::pair{d.Hall, d.F01}}) {
        // Gives "Stage 1" to "Stage 4" on inputs 1 to 4 of F00, and the same for Hall on F01.
        for (int m = 1; m <= 4; ++m) {
            auto mic = DesignInput(zone->Name + " " + std::to_string(m), 2000, 1);
            mic->MicLevel = mic->PhantomPower = true;
            zone->AddMicrophone(mic);
            PlaceInput(*device, mic, std::to_string(m));
        }
        // The amplifier takes output "1" although a microphone is on input "1"; inputs and outputs
        // are placed separately.
        auto amp = DesignOutput(zone->Name + " Amp", 10, 7);
        zone->AddAmplifier(amp);
        PlaceOutput(*device, amp, "1");
        zone->AddDevice(device);
        device->MicZoneAlpha = zone;
        device->AmpZoneAlpha = zone;
    }
    auto phone = DesignInput("Phone", 1, 5);
    auto phoneReturn = DesignOutput("Phone", 1, 5);
    Complement(phone, phoneReturn);
    PlaceInput(*d.T00, phone, "T");
    PlaceOutput(*d.T00, phoneReturn, "T");
    // Input "A" is still free on F00, whose microphones use 1 to 4.
    PlaceInput(*d.F00, DesignInput("Music", 2, 4), "A");
    d.F00->LineInputType = 1;
    d.Devices = std::make_shared<DesignDevices>();
    for (const auto& device : {d.T00, d.F00, d.F01}) d.Devices->Add(device, device->Key());
    d.Zones = std::make_shared<DesignZones>();
    d.Zones->Add(d.Stage, d.Stage->Key());
    d.Zones->Add(d.Hall, d.Hall->Key());
    // Has to come after the loop and after both zones are added. The table is worked out once from
    // the zones as they are now and does not follow later changes.
    d.Table = ZoneTableOf(*d.Zones);
    return d;
}

}  // namespace mwtest
