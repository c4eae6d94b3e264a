#pragma once
// The signal mapper of designs with sound-reinforcement zones. Before any other input is placed, each zone's
// microphones go together onto one device (with the zone's amplifier on its line outputs); a zone that does
// not fit the room left on a device is split there, and the rest travels on as a temporary fragment to a
// later device. Zones record the devices that carry them, devices the zones they serve in their two
// microphone-zone and two amplifier-zone slots. The remaining inputs follow, with stereo and mono line
// sources on separate devices when the routing style asks for it, and the outputs last.

#include <memory>
#include <vector>

#include "wizard/ISignalMapper.h"

class CZoneSignalMapper : public ISignalMapper {
public:
    // May raise the routing style from 0 to 1 when the amplifiers are both mono and stereo.
    bool Map(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices, ZoneList& SortedZones,
             std::int32_t& ErrorCode, std::int32_t& StyleCode) override;

protected:
    // The zone pass; reorders SortedDevices into the order it leaves them in. False when a zone or fragment
    // found no device.
    bool MapZones(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices,
                  ZoneList& SortedZones);
    void AssignZoneToDevice(const std::shared_ptr<CZoneSpec>& zone, const Device& device, InputList& SortedInputs,
                            OutputList& SortedOutputs);
    // Leaves the zone the microphones the device has room for and returns the rest as a new fragment; Nothing
    // when the device has no free mic input or room for all of them.
    void SplitZone(const std::shared_ptr<CZoneSpec>& zone, const CDeviceSpec& device,
                   std::shared_ptr<CZoneSpec>& fragment);
    // Both keep the list in falling order; an item goes behind every item with an equal or greater value.
    void InsertZoneByMicCount(const std::shared_ptr<CZoneSpec>& zone, ZoneList& zones);
    void InsertDeviceByFreeMicInputs(const Device& device, DeviceList& devices);
    bool ZoneWithoutDeviceExists(ZoneList& SortedZones);

    bool HasStereoAndMonoAmps(OutputList& SortedOutputs);
    // False only when the separate routing of stereo and mono line inputs failed (ErrorCode 3).
    bool AutoMapRemainingInputs(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices,
                                std::int32_t& ErrorCode, std::int32_t& StyleCode);
    // The devices in the order the separate routing tries them.
    DeviceList SeparateRoutingDeviceOrder(DeviceList& SortedDevices);
    // Each device's line inputs go to stereo pairs or to mono sources, never both (LineInputType 2 or 1).
    // Works on copies of the lists and commits them only when every line and codec input was handed to a
    // device; otherwise it gives back exactly the slots that it filled.
    bool MapLineInputsSeparately(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& devices);
    void PlaceStereoLineInput(const Input& first, const Input& second, CDeviceSpec& device, InputList& workingInputs,
                              OutputList& workingOutputs, bool UseMicInputs);
    void PlaceMonoLineInput(const Input& input, CDeviceSpec& device, InputList& workingInputs,
                            OutputList& workingOutputs, bool UseMicInputs);
    // Frees a slot that an attempt filled, and clears its signal's channel name.
    void FreeFilledSlot(CMapping& slot);

private:
    // One attempt of the separate routing over the stereo and mono lists; True when both lists ran empty.
    bool RouteLineInputsApart(bool allowMicInputs, InputList& SortedInputs, InputList& stereoList,
                              InputList& monoList, InputList& workingInputs, OutputList& workingOutputs,
                              DeviceList& devices);
    // Takes back what an attempt placed: the slots of freeBefore (the free slots before the first attempt)
    // that hold a signal now; and the devices' line-input use.
    void UndoLineRouting(DeviceList& devices, const std::vector<std::shared_ptr<CMapping>>& freeBefore);
};
