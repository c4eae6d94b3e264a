#pragma once
// The signal mappers' interface and the first-fit placement routines they share. A mapper puts the room's
// signals on free device channels: devices in the order given, a device's channels in their order, the
// first channel (or pair of channels) that fits wins, and nothing already placed is moved. A signal is
// unplaced exactly while it is still in the inputs or outputs list handed in; placing it writes the slot,
// writes the channel name into the signal's MappedSignalName and takes the signal out of that list.
//
// The concrete mappers override Map with their own sequence of passes: CStdSignalMapper for designs without
// zones, CZoneSignalMapper for designs with sound-reinforcement zones.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Collection.h"

class CDeviceSpec;
class CInputSpec;
class CMapping;
class COutputSpec;
class CZoneSpec;

class ISignalMapper {
public:
    using InputList = vb::Collection<std::shared_ptr<CInputSpec>>;
    using OutputList = vb::Collection<std::shared_ptr<COutputSpec>>;
    using DeviceList = vb::Collection<std::shared_ptr<CDeviceSpec>>;
    using ZoneList = vb::Collection<std::shared_ptr<CZoneSpec>>;
    using SlotList = vb::Collection<std::shared_ptr<CMapping>>;
    using Input = std::shared_ptr<CInputSpec>;
    using Output = std::shared_ptr<COutputSpec>;
    using Device = std::shared_ptr<CDeviceSpec>;

    virtual ~ISignalMapper() = default;

    // True when every input and output was placed. ErrorCode: 0 all placed, 1 something left, 2 the zone
    // pass failed, 3 the separate routing of line inputs failed. The interface itself maps nothing.
    virtual bool Map(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices,
                     ZoneList& SortedZones, std::int32_t& ErrorCode, std::int32_t& StyleCode);

    // External amplifier channels on numbered line outputs, then the lectern and wireless microphones on the
    // device that took the last of them.
    virtual void AutoMapSpecialInputs(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices);
    // Internal amplifier channels: the speaker output of the models that have one, line output "1" of the
    // single-channel models.
    virtual void AutoMapSpecialOutputs(OutputList& SortedOutputs, DeviceList& SortedDevices);
    virtual void MapMicInput(const Input& InputSpec, InputList& SortedInputs, DeviceList& SortedDevices);
    // The inputs that bring a complement output take a line input (telephone input, IP handset input) whose
    // namesake output is free as well; without their complement they are not placed.
    virtual void MapORB3300Input(const Input& InputSpec, InputList& SortedInputs, OutputList& SortedOutputs,
                                 DeviceList& SortedDevices);
    virtual void MapTelInput(const Input& InputSpec, InputList& SortedInputs, OutputList& SortedOutputs,
                             DeviceList& SortedDevices);
    virtual void MapIPTelInput(const Input& InputSpec, InputList& SortedInputs, OutputList& SortedOutputs,
                               DeviceList& SortedDevices);
    // A stereo pair on line inputs starting at "A" or "C", with its complements on the namesake outputs when
    // the left half brings one. Both halves or neither.
    virtual void MapStereoLineInput(const Input& LeftSignal, const Input& RightSignal, InputList& SortedInputs,
                                    OutputList& SortedOutputs, DeviceList& SortedDevices);
    virtual void MapMonoLineInput(const Input& InputSpec, InputList& SortedInputs, OutputList& SortedOutputs,
                                  DeviceList& SortedDevices);
    // The same on mic inputs, where any two neighbours form a pair.
    virtual void MapStereoLineInputToMicInput(const Input& LeftSignal, const Input& RightSignal,
                                              InputList& SortedInputs, OutputList& SortedOutputs,
                                              DeviceList& SortedDevices);
    virtual void MapMonoLineInputToMicInput(const Input& InputSpec, InputList& SortedInputs,
                                            OutputList& SortedOutputs, DeviceList& SortedDevices);
    // The external amplifiers and line-level outputs still left: their preferred channels first, then any
    // free line output.
    virtual void AutoMapOutputs(OutputList& SortedOutputs, DeviceList& SortedDevices);

protected:
    bool MapInternalAmpToSpkrOutput(const Output& output, CDeviceSpec& device, OutputList& SortedOutputs);
    bool MapInternalAmpToLineOutput(const Output& output, CDeviceSpec& device, OutputList& SortedOutputs);
    // The device that took the amplifier channel or pair, Nothing when none had room.
    Device MapStereoAmpOutput(const Output& left, const Output& right, OutputList& SortedOutputs,
                              DeviceList& SortedDevices);
    Device MapMonoAmpOutput(const Output& output, OutputList& SortedOutputs, DeviceList& SortedDevices);
    void MapStereoLineOutput(const Output& left, const Output& right, OutputList& SortedOutputs,
                             DeviceList& SortedDevices);
    void MapMonoLineOutput(const Output& output, OutputList& SortedOutputs, DeviceList& SortedDevices);
    void MapStereoOutputToAnyLineOutput(const Output& left, const Output& right, OutputList& SortedOutputs,
                                        DeviceList& SortedDevices);
    void MapMonoOutputToAnyLineOutput(const Output& output, OutputList& SortedOutputs, DeviceList& SortedDevices);

    // The passes both mappers make over the inputs the earlier steps left: first the kinds that only their own
    // channels take (microphones, conference phones, telephones, IP handsets), then the line and codec inputs
    // with their fallbacks from line inputs to mic inputs.
    void MapInputsOnOwnChannels(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices);
    void MapLineInputsWithFallbacks(InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices);

    // The three placement steps: the slot takes the signal, the signal takes the channel name, the signal leaves
    // the list it was waiting in.
    static void PlaceSignal(CMapping& slot, const Input& input, InputList& waiting);
    static void PlaceSignal(CMapping& slot, const Output& output, OutputList& waiting);
    // Look-ups whose miss is Nothing, never an error and never an earlier find.
    static Input FindWaiting(const InputList& list, const std::string& key);
    static Output FindWaiting(const OutputList& list, const std::string& key);
    static std::shared_ptr<CMapping> FindSlot(const SlotList& list, const std::string& channel);
    static std::shared_ptr<CMapping> FirstFreeSlot(const SlotList& list);
    static std::string ChannelOf(const CMapping& slot);
    // The other half of a stereo signal when the two carry channels 1 and 2, put in left-right order; false
    // (and left, right untouched) when the other half is not waiting or the channels do not pair.
    static bool PairHalves(const Input& signal, const InputList& waiting, Input& left, Input& right);
    static bool PairHalves(const Output& signal, const OutputList& waiting, Output& left, Output& right);

    // One device's share of the input routines, true when the signal (pair) went on it. An input with a
    // complement takes the first free input slot whose namesake output slot is free too, the complement that
    // output slot; without a complement it takes the first free input slot, if allowAlone. A stereo pair
    // takes two neighbouring free slots (the first named "A" or "C" when lineNames), with its complements on
    // the namesake outputs when the left half brings one. Complements are looked up in waitingOutputs.
    static bool PlaceWithComplement(const Input& input, SlotList& inputSlots,
                                    SlotList& outputSlots, bool allowAlone, InputList& waitingInputs,
                                    OutputList& waitingOutputs);
    static bool PlaceStereoPair(const Input& left, const Input& right, CDeviceSpec& device, SlotList& inputSlots,
                                bool lineNames, InputList& waitingInputs, OutputList& waitingOutputs);

private:
    void MapWithComplement(const Input& InputSpec, SlotList& (CDeviceSpec::*inputSlots)(),
                           SlotList& (CDeviceSpec::*outputSlots)(), bool allowAlone, InputList& SortedInputs,
                           OutputList& SortedOutputs, DeviceList& SortedDevices);
    void MapStereoPair(const Input& LeftSignal, const Input& RightSignal, SlotList& (CDeviceSpec::*inputSlots)(),
                       bool lineNames, InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices);
    // Which output slots fit one output or the pair starting at a position; shared by the six output routines.
    enum class OutputFit { Numbered, Lettered, Any, NumberedPair, LinePair, AnyPair };
    Device MapOutputsFirstFit(OutputFit fit, const Output& first, const Output& second, OutputList& SortedOutputs,
                              DeviceList& SortedDevices);
};
