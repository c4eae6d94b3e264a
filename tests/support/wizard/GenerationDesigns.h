#pragma once
// The two designs the generators' tests run on, made as the wizard makes its records and placed on channels
// by hand as the signal mappers place them (a first fit; the zone mapper's zones on the devices):
// - the standard one: F00 (DQ5790) and B01 (DQ5746) with a stereo program, lectern, wireless and nine table
//   microphones, a codec, an ORB 3300, a laptop, a telephone, a stereo and a mono amplifier, a recorder and a
//   loudspeaker;
// - the zone one: T00 (DQ5705), F00 and F01 (DQ5790), zones "Stage" and "Hall" of four microphones and an
//   amplifier each, a telephone on T00 and a mono program on F00.

#include <cstdint>
#include <memory>
#include <string>

#include "devicefamily/DQ57xxModel.h"
#include "platform/runtime/Collection.h"

class CDeviceSpec;
class CInputSpec;
class COutputSpec;
class CZoneRow;
class CZoneSpec;

namespace mwtest {

using DesignDevices = vb::Collection<std::shared_ptr<CDeviceSpec>>;
using DesignZones = vb::Collection<std::shared_ptr<CZoneSpec>>;
using DesignZoneTable = vb::Collection<std::shared_ptr<CZoneRow>>;

std::shared_ptr<CDeviceSpec> DesignDevice(DQ57xxModel model, const std::string& address);
std::shared_ptr<CInputSpec> DesignInput(const std::string& name, std::int32_t sig, std::int32_t signalClass,
                                        std::int16_t channel = 0);
std::shared_ptr<COutputSpec> DesignOutput(const std::string& name, std::int32_t sig, std::int32_t signalClass,
                                          std::int16_t channel = 0);
void PairInputs(const std::shared_ptr<CInputSpec>& left, const std::shared_ptr<CInputSpec>& right);
void PairOutputs(const std::shared_ptr<COutputSpec>& left, const std::shared_ptr<COutputSpec>& right);
void Complement(const std::shared_ptr<CInputSpec>& input, const std::shared_ptr<COutputSpec>& output);
// On the channel, with the channel as the signal's mapped name; false when the channel is no free one.
bool PlaceInput(CDeviceSpec& device, const std::shared_ptr<CInputSpec>& input, const std::string& channel);
bool PlaceOutput(CDeviceSpec& device, const std::shared_ptr<COutputSpec>& output, const std::string& channel);

// The zone table as the wizard fills it: a zone's own cell disabled at -100 and muted, the others enabled at
// -30.
std::shared_ptr<DesignZoneTable> ZoneTableOf(const DesignZones& zones);

struct StandardDesign {
    std::shared_ptr<CDeviceSpec> F00, B01;
    std::shared_ptr<DesignDevices> Devices;
};
// codecType 17 makes the codec an HMP 6200.
StandardDesign MakeStandardDesign(std::int32_t codecType = 13);

struct ZoneDesign {
    std::shared_ptr<CDeviceSpec> T00, F00, F01;
    std::shared_ptr<CZoneSpec> Stage, Hall;
    std::shared_ptr<DesignDevices> Devices;
    std::shared_ptr<DesignZones> Zones;
    std::shared_ptr<DesignZoneTable> Table;
};
ZoneDesign MakeZoneDesign();

}  // namespace mwtest
