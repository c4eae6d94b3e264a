/*
 * Assigns the waiting input and output signals of a design to free channel slots of its devices,
 * first fit, in the order of the device list. The waiting lists are the shared state: a placed
 * signal leaves its list, so each later pass deals only with what earlier passes could not place.
 * A signal that fits nowhere simply stays waiting, and most routines report nothing about it.
 * Control runs from the passes that walk a list and choose by signal class, through thin wrappers
 * that pick the slot lists, down to a few placement loops that all end in PlaceSignal. Strict
 * passes have to run before lenient ones, or single signals would take slots that pairs need.
 */
#include "wizard/ISignalMapper.h"

#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"

namespace {

// True only for a name made entirely of ASCII digits, such as "1" or "12". An empty name is not
// numbered, so callers that test for the opposite treat it like a lettered one.
bool MapperIsNumberedChannel(const std::string& channel) {
    if (channel.empty()) return false;
    for (const char c : channel)
        if (!vb::IsAsciiDigit(c)) return false;
    return true;
}

// A line pair may start on "A" or "C" only, which keeps a pair from straddling two pairs, as it
// would on "B" and the slot after it.
bool MapperStartsLinePair(const std::string& channel) { return channel == "A" || channel == "C"; }

// Compares only the first character of the address, case-sensitively, with each of the given
// letters: "HB" means H or B, not the prefix "HB". An empty address matches nothing.
bool MapperAddressBegins(const CDeviceSpec& device, const char* letters) {
    const std::string& address = device.Address();
    if (address.empty()) return false;
    for (const char* l = letters; *l; ++l)
        if (address.front() == *l) return true;
    return false;
}

// The one place where a signal and a slot are joined, in both directions: the slot gets the
// signal, and the signal gets the slot's channel name, so a slot whose first object is "A" leaves
// "A" in MappedSignalName. It does not check that the slot is free; callers have to do that first.
template <typename Spec, typename List>
void MapperPlace(CMapping& slot, const std::shared_ptr<Spec>& signal, List& waiting) {
    slot.SecondObject = vb::Variant(signal);
    signal->MappedSignalName = vb::CStr(slot.FirstObject);
    // The mappers only ever hand in waiting signals; a signal that is not waiting has nothing to leave.
    if (waiting.Contains(signal->Key())) waiting.Remove(signal->Key());
}

// An empty key means "no partner" and is answered before the collection is asked. Contains guards
// Item, so a partner that has already been placed comes back as an empty pointer.
template <typename Spec>
std::shared_ptr<Spec> MapperFind(const vb::Collection<std::shared_ptr<Spec>>& list, const std::string& key) {
    if (key.empty() || !list.Contains(key)) return {};
    return list.Item(key);
}

// Sorts a signal and its waiting partner into left (channel 1) and right (channel 2), whichever of
// the two was passed in. Fails when the partner is no longer waiting, which also stops the second
// half of a pair just placed from being handled again. Two halves with the same channel number
// fail too, and left and right are then untouched.
template <typename Spec>
bool MapperPair(const std::shared_ptr<Spec>& signal, const vb::Collection<std::shared_ptr<Spec>>& waiting,
                std::shared_ptr<Spec>& left, std::shared_ptr<Spec>& right) {
    const auto other = MapperFind(waiting, signal->stereoKey);
    if (!other) return false;
    if (signal->Channel == 1 && other->Channel == 2) {
        left = signal;
        right = other;
        return true;
    }
    if (signal->Channel == 2 && other->Channel == 1) {
        left = other;
        right = signal;
        return true;
    }
    return false;
}

}  // namespace

// The base mapper maps nothing: it clears ErrorCode, leaves the last argument as it was and
// returns false.
bool ISignalMapper::Map(InputList&, OutputList&, DeviceList&, ZoneList&, std::int32_t& ErrorCode, std::int32_t&) {
    ErrorCode = 0;
    return false;
}

// ---- shared helpers -------------------------------------------------------------------------------------------

void ISignalMapper::PlaceSignal(CMapping& slot, const Input& input, InputList& waiting) {
    MapperPlace(slot, input, waiting);
}

void ISignalMapper::PlaceSignal(CMapping& slot, const Output& output, OutputList& waiting) {
    MapperPlace(slot, output, waiting);
}

ISignalMapper::Input ISignalMapper::FindWaiting(const InputList& list, const std::string& key) {
    return MapperFind(list, key);
}

ISignalMapper::Output ISignalMapper::FindWaiting(const OutputList& list, const std::string& key) {
    return MapperFind(list, key);
}

// Slots are looked up by channel name as the collection key. That is how an input slot finds the
// output slot of the same name on its device.
std::shared_ptr<CMapping> ISignalMapper::FindSlot(const SlotList& list, const std::string& channel) {
    if (channel.empty() || !list.Contains(channel)) return {};
    return list.Item(channel);
}

// Collection positions start at 1, so the loop runs up to and including Count. The result is empty
// when every slot is taken or the device has none of that kind.
std::shared_ptr<CMapping> ISignalMapper::FirstFreeSlot(const SlotList& list) {
    for (int i = 1; i <= list.Count(); ++i)
        if (list.Item(i)->IsFree()) return list.Item(i);
    return {};
}

std::string ISignalMapper::ChannelOf(const CMapping& slot) { return vb::CStr(slot.FirstObject); }

bool ISignalMapper::PairHalves(const Input& signal, const InputList& waiting, Input& left, Input& right) {
    return MapperPair(signal, waiting, left, right);
}

bool ISignalMapper::PairHalves(const Output& signal, const OutputList& waiting, Output& left, Output& right) {
    return MapperPair(signal, waiting, left, right);
}

// ---- amplifiers and the microphones that follow them -----------------------------------------------------------

bool ISignalMapper::MapInternalAmpToSpkrOutput(const Output& output, CDeviceSpec& device, OutputList& SortedOutputs) {
    const auto slot = FirstFreeSlot(device.SpkrOutputs());
    if (!slot) return false;
    PlaceSignal(*slot, output, SortedOutputs);
    return true;
}

// Only the line output keyed "1" will do here; when it is missing or taken the device is refused,
// even if other line outputs are free.
bool ISignalMapper::MapInternalAmpToLineOutput(const Output& output, CDeviceSpec& device, OutputList& SortedOutputs) {
    const auto slot = FindSlot(device.LineOutputs(), "1");
    if (!slot || !slot->IsFree()) return false;
    PlaceSignal(*slot, output, SortedOutputs);
    return true;
}

// The first letter of the device address decides where a class 8 output may go: H or B leads to a
// speaker output, Q or S to line output "1", and any other device is passed over. AutoMapOutputs
// does not handle class 8, so an output that finds no place here is not picked up there.
void ISignalMapper::AutoMapSpecialOutputs(OutputList& SortedOutputs, DeviceList& SortedDevices) {
    SortedOutputs.ForEach([&](const Output& output) {
        if (!output->IsClass(8)) return;
        for (const auto& device : SortedDevices.Items()) {
            bool placed = false;
            if (MapperAddressBegins(*device, "HB"))
                placed = MapInternalAmpToSpkrOutput(output, *device, SortedOutputs);
            else if (MapperAddressBegins(*device, "QS"))
                placed = MapInternalAmpToLineOutput(output, *device, SortedOutputs);
            // Stops at the first device that took the output; without this, one output would
            // occupy a slot on every later suitable device as well.
            if (placed) break;
        }
    });
}

// Places the class 7 outputs on numbered line outputs first, then puts the microphones on the
// device that took such an output, so that both end up on the same unit. Inputs qualify by type
// 2004 or by class 2.
void ISignalMapper::AutoMapSpecialInputs(InputList& SortedInputs, OutputList& SortedOutputs,
                                         DeviceList& SortedDevices) {
    // Every placement attempt overwrites this, so the last one decides which device gets the
    // microphones. A stereo output without a waiting partner returns before the assignment and
    // leaves the earlier value in place.
    Device remembered;
    SortedOutputs.ForEach([&](const Output& output) {
        if (!output->IsClass(7)) return;
        if (output->IsStereo()) {
            Output left, right;
            if (!PairHalves(output, SortedOutputs, left, right)) return;
            remembered = MapStereoAmpOutput(left, right, SortedOutputs, SortedDevices);
        } else {
            remembered = MapMonoAmpOutput(output, SortedOutputs, SortedDevices);
        }
    });
    if (!remembered) return;
    SortedInputs.ForEach([&](const Input& input) {
        if (!input->IsType(2004) && !input->IsClass(2)) return;
        // The free slot is searched anew for each input because the previous placement took one.
        // Once the device's mic inputs are full, the remaining inputs stay waiting; no other
        // device is tried here.
        if (const auto slot = FirstFreeSlot(remembered->MicInputs())) PlaceSignal(*slot, input, SortedInputs);
    });
}

// ---- inputs ----------------------------------------------------------------------------------------------------

void ISignalMapper::MapMicInput(const Input& InputSpec, InputList& SortedInputs, DeviceList& SortedDevices) {
    for (const auto& device : SortedDevices.Items()) {
        if (const auto slot = FirstFreeSlot(device->MicInputs())) {
            PlaceSignal(*slot, InputSpec, SortedInputs);
            return;
        }
    }
}

// Places an input together with the output that belongs to it, on slots with the same channel
// name: an input going to slot "3" needs output slot "3" to be free too. allowAlone matters only
// for an input with no complement key. An input that names a complement is never placed without
// it, so it fails when that output is no longer waiting.
bool ISignalMapper::PlaceWithComplement(const Input& input, SlotList& inputSlots,
                                        SlotList& outputSlots, bool allowAlone, InputList& waitingInputs,
                                        OutputList& waitingOutputs) {
    if (input->complementKey.empty()) {
        if (!allowAlone) return false;
        const auto slot = FirstFreeSlot(inputSlots);
        if (!slot) return false;
        PlaceSignal(*slot, input, waitingInputs);
        return true;
    }
    const auto complement = FindWaiting(waitingOutputs, input->complementKey);
    if (!complement) return false;
    for (int i = 1; i <= inputSlots.Count(); ++i) {
        const auto& in = inputSlots.Item(i);
        if (!in->IsFree()) continue;
        // Both slots are known to be free before either is filled, so a false result leaves slots
        // and waiting lists unchanged.
        const auto out = FindSlot(outputSlots, ChannelOf(*in));
        if (!out || !out->IsFree()) continue;
        PlaceSignal(*in, input, waitingInputs);
        PlaceSignal(*out, complement, waitingOutputs);
        return true;
    }
    return false;
}

// Puts both halves on neighbouring slots of one device, left first. With complements, up to four
// slots are involved, and all are checked before the first is filled, so failure changes nothing.
// If the left half has a complement key, both complements must be waiting; an empty key on the
// right half makes the pair fail.
bool ISignalMapper::PlaceStereoPair(const Input& left, const Input& right, CDeviceSpec& device, SlotList& inputSlots,
                                    bool lineNames, InputList& waitingInputs, OutputList& waitingOutputs) {
    // The left half alone decides whether the pair brings complements.
    const bool withComplements = !left->complementKey.empty();
    Output leftComplement, rightComplement;
    if (withComplements) {
        leftComplement = FindWaiting(waitingOutputs, left->complementKey);
        rightComplement = FindWaiting(waitingOutputs, right->complementKey);
        if (!leftComplement || !rightComplement) return false;
    }
    // Stops one short of Count because each round also reads slot i + 1; with four slots the last
    // pair tried is 3 and 4. The start moves by one, so without lineNames a pair can also begin at
    // an even position: if slot 1 is taken, 2 and 3 will do.
    for (int i = 1; i < inputSlots.Count(); ++i) {
        const auto& first = inputSlots.Item(i);
        const auto& second = inputSlots.Item(i + 1);
        if (!first->IsFree() || !second->IsFree()) continue;
        if (lineNames && !MapperStartsLinePair(ChannelOf(*first))) continue;
        if (!withComplements) {
            PlaceSignal(*first, left, waitingInputs);
            PlaceSignal(*second, right, waitingInputs);
            return true;
        }
        // The complements go to the line outputs named like the two input slots, even when the
        // inputs themselves are mic inputs.
        const auto firstOut = FindSlot(device.LineOutputs(), ChannelOf(*first));
        const auto secondOut = FindSlot(device.LineOutputs(), ChannelOf(*second));
        if (!firstOut || !secondOut || !firstOut->IsFree() || !secondOut->IsFree()) continue;
        PlaceSignal(*first, left, waitingInputs);
        PlaceSignal(*firstOut, leftComplement, waitingOutputs);
        PlaceSignal(*second, right, waitingInputs);
        PlaceSignal(*secondOut, rightComplement, waitingOutputs);
        return true;
    }
    return false;
}

// Tries the devices in order and stops at the first that takes the input. The member pointers
// select which slot lists are used, and both are read from the same device, so an input and its
// complement are never split across two devices.
void ISignalMapper::MapWithComplement(const Input& InputSpec, SlotList& (CDeviceSpec::*inputSlots)(),
                                      SlotList& (CDeviceSpec::*outputSlots)(), bool allowAlone,
                                      InputList& SortedInputs, OutputList& SortedOutputs, DeviceList& SortedDevices) {
    for (const auto& device : SortedDevices.Items()) {
        if (PlaceWithComplement(InputSpec, ((*device).*inputSlots)(), ((*device).*outputSlots)(),
                                allowAlone, SortedInputs, SortedOutputs))
            return;
    }
}

void ISignalMapper::MapORB3300Input(const Input& InputSpec, InputList& SortedInputs, OutputList& SortedOutputs,
                                    DeviceList& SortedDevices) {
    MapWithComplement(InputSpec, &CDeviceSpec::LineInputs, &CDeviceSpec::LineOutputs, false, SortedInputs,
                      SortedOutputs, SortedDevices);
}

void ISignalMapper::MapTelInput(const Input& InputSpec, InputList& SortedInputs, OutputList& SortedOutputs,
                                DeviceList& SortedDevices) {
    MapWithComplement(InputSpec, &CDeviceSpec::TelInputs, &CDeviceSpec::TelOutputs, false, SortedInputs,
                      SortedOutputs, SortedDevices);
}

void ISignalMapper::MapIPTelInput(const Input& InputSpec, InputList& SortedInputs, OutputList& SortedOutputs,
                                  DeviceList& SortedDevices) {
    MapWithComplement(InputSpec, &CDeviceSpec::IPTelInputs, &CDeviceSpec::IPTelOutputs, false, SortedInputs,
                      SortedOutputs, SortedDevices);
}

void ISignalMapper::MapMonoLineInput(const Input& InputSpec, InputList& SortedInputs, OutputList& SortedOutputs,
                                     DeviceList& SortedDevices) {
    MapWithComplement(InputSpec, &CDeviceSpec::LineInputs, &CDeviceSpec::LineOutputs, true, SortedInputs,
                      SortedOutputs, SortedDevices);
}

// Uses mic inputs for the source but still line outputs for its complement, matched by channel
// name.
void ISignalMapper::MapMonoLineInputToMicInput(const Input& InputSpec, InputList& SortedInputs,
                                               OutputList& SortedOutputs, DeviceList& SortedDevices) {
    MapWithComplement(InputSpec, &CDeviceSpec::MicInputs, &CDeviceSpec::LineOutputs, true, SortedInputs,
                      SortedOutputs, SortedDevices);
}

// Each device is asked for room for the whole pair, so the halves never land on different devices
// here. lineNames demands a start on "A" or "C" and is set only for line inputs.
void ISignalMapper::MapStereoPair(const Input& LeftSignal, const Input& RightSignal,
                                  SlotList& (CDeviceSpec::*inputSlots)(), bool lineNames, InputList& SortedInputs,
                                  OutputList& SortedOutputs, DeviceList& SortedDevices) {
    for (const auto& device : SortedDevices.Items()) {
        if (PlaceStereoPair(LeftSignal, RightSignal, *device, ((*device).*inputSlots)(), lineNames, SortedInputs,
                            SortedOutputs))
            return;
    }
}

void ISignalMapper::MapStereoLineInput(const Input& LeftSignal, const Input& RightSignal, InputList& SortedInputs,
                                       OutputList& SortedOutputs, DeviceList& SortedDevices) {
    MapStereoPair(LeftSignal, RightSignal, &CDeviceSpec::LineInputs, true, SortedInputs, SortedOutputs,
                  SortedDevices);
}

void ISignalMapper::MapStereoLineInputToMicInput(const Input& LeftSignal, const Input& RightSignal,
                                                 InputList& SortedInputs, OutputList& SortedOutputs,
                                                 DeviceList& SortedDevices) {
    MapStereoPair(LeftSignal, RightSignal, &CDeviceSpec::MicInputs, false, SortedInputs, SortedOutputs,
                  SortedDevices);
}

// Handles the classes that have one kind of channel and no fallback. Classes 9, 5 and 6 are placed
// only together with their complement, while classes 1 and 2 take the first free mic input of any
// device.
void ISignalMapper::MapInputsOnOwnChannels(InputList& SortedInputs, OutputList& SortedOutputs,
                                           DeviceList& SortedDevices) {
    SortedInputs.ForEach([&](const Input& input) {
        if (input->IsClass(1) || input->IsClass(2))
            MapMicInput(input, SortedInputs, SortedDevices);
        else if (input->IsClass(9))
            MapORB3300Input(input, SortedInputs, SortedOutputs, SortedDevices);
        else if (input->IsClass(5))
            MapTelInput(input, SortedInputs, SortedOutputs, SortedDevices);
        else if (input->IsClass(6))
            MapIPTelInput(input, SortedInputs, SortedOutputs, SortedDevices);
    });
}

// Five passes over the class 3 and 4 inputs, from the best fit to the last resort. Pairs go before
// mono sources because a single source on slot A would already spoil A/B for a pair. Swapping the
// passes would still place signals, but would break up pairs that could have stayed together.
void ISignalMapper::MapLineInputsWithFallbacks(InputList& SortedInputs, OutputList& SortedOutputs,
                                               DeviceList& SortedDevices) {
    const auto isLine = [](const Input& input) { return input->IsClass(3) || input->IsClass(4); };
    // Stereo pairs on line inputs.
    SortedInputs.ForEach([&](const Input& input) {
        if (!isLine(input) || !input->IsStereo()) return;
        Input left, right;
        if (PairHalves(input, SortedInputs, left, right))
            MapStereoLineInput(left, right, SortedInputs, SortedOutputs, SortedDevices);
    });
    // Mono sources on line inputs.
    SortedInputs.ForEach([&](const Input& input) {
        if (isLine(input) && input->IsMono()) MapMonoLineInput(input, SortedInputs, SortedOutputs, SortedDevices);
    });
    // What found no line input: pairs and mono sources on mic inputs.
    SortedInputs.ForEach([&](const Input& input) {
        if (!isLine(input)) return;
        if (input->IsStereo()) {
            Input left, right;
            if (PairHalves(input, SortedInputs, left, right))
                MapStereoLineInputToMicInput(left, right, SortedInputs, SortedOutputs, SortedDevices);
        } else {
            MapMonoLineInputToMicInput(input, SortedInputs, SortedOutputs, SortedDevices);
        }
    });
    // The halves of pairs that found no pair of slots, one by one: mic inputs first, then line inputs.
    SortedInputs.ForEach([&](const Input& input) {
        // From here on a stereo half is treated like a mono source, so the two halves may end up
        // on slots that are not neighbours or even on different devices. A half that has a
        // complement key still needs its complement waiting and a matching output slot.
        if (isLine(input)) MapMonoLineInputToMicInput(input, SortedInputs, SortedOutputs, SortedDevices);
    });
    SortedInputs.ForEach([&](const Input& input) {
        if (isLine(input)) MapMonoLineInput(input, SortedInputs, SortedOutputs, SortedDevices);
    });
}

// ---- outputs ---------------------------------------------------------------------------------------------------

ISignalMapper::Device ISignalMapper::MapOutputsFirstFit(OutputFit fit, const Output& first, const Output& second,
                                                        OutputList& SortedOutputs, DeviceList& SortedDevices) {
    const bool pair = fit == OutputFit::NumberedPair || fit == OutputFit::LinePair || fit == OutputFit::AnyPair;
    for (const auto& device : SortedDevices.Items()) {
        SlotList& outs = device->LineOutputs();
        // A pair also needs slot i + 1, so the last start is one earlier: with 8 outputs a pair
        // may start at 7 at the latest. With no outputs the limit is -1 and the loop does not run.
        const int starts = pair ? outs.Count() - 1 : outs.Count();
        for (int i = 1; i <= starts; ++i) {
            const auto& slot = outs.Item(i);
            if (!slot->IsFree()) continue;
            const std::string channel = ChannelOf(*slot);
            if (!pair) {
                if (fit == OutputFit::Numbered && !MapperIsNumberedChannel(channel)) continue;
                if (fit == OutputFit::Lettered && MapperIsNumberedChannel(channel)) continue;
                PlaceSignal(*slot, first, SortedOutputs);
                return device;
            }
            const auto& next = outs.Item(i + 1);
            if (!next->IsFree()) continue;
            // Both names must be numbers, because neighbours in the list can be of different
            // kinds: a "4" followed by an "A" is refused here, though AnyPair would accept it.
            if (fit == OutputFit::NumberedPair &&
                (!MapperIsNumberedChannel(channel) || !MapperIsNumberedChannel(ChannelOf(*next))))
                continue;
            if (fit == OutputFit::LinePair && !MapperStartsLinePair(channel)) continue;
            PlaceSignal(*slot, first, SortedOutputs);
            PlaceSignal(*next, second, SortedOutputs);
            return device;
        }
    }
    return {};
}

// The returned device matters to AutoMapSpecialInputs, which puts the microphones on it;
// AutoMapOutputs ignores it.
ISignalMapper::Device ISignalMapper::MapStereoAmpOutput(const Output& left, const Output& right,
                                                        OutputList& SortedOutputs, DeviceList& SortedDevices) {
    return MapOutputsFirstFit(OutputFit::NumberedPair, left, right, SortedOutputs, SortedDevices);
}

ISignalMapper::Device ISignalMapper::MapMonoAmpOutput(const Output& output, OutputList& SortedOutputs,
                                                      DeviceList& SortedDevices) {
    return MapOutputsFirstFit(OutputFit::Numbered, output, {}, SortedOutputs, SortedDevices);
}

void ISignalMapper::MapStereoLineOutput(const Output& left, const Output& right, OutputList& SortedOutputs,
                                        DeviceList& SortedDevices) {
    MapOutputsFirstFit(OutputFit::LinePair, left, right, SortedOutputs, SortedDevices);
}

void ISignalMapper::MapMonoLineOutput(const Output& output, OutputList& SortedOutputs, DeviceList& SortedDevices) {
    MapOutputsFirstFit(OutputFit::Lettered, output, {}, SortedOutputs, SortedDevices);
}

void ISignalMapper::MapStereoOutputToAnyLineOutput(const Output& left, const Output& right,
                                                   OutputList& SortedOutputs, DeviceList& SortedDevices) {
    MapOutputsFirstFit(OutputFit::AnyPair, left, right, SortedOutputs, SortedDevices);
}

void ISignalMapper::MapMonoOutputToAnyLineOutput(const Output& output, OutputList& SortedOutputs,
                                                 DeviceList& SortedDevices) {
    MapOutputsFirstFit(OutputFit::Any, output, {}, SortedOutputs, SortedDevices);
}

// Two passes over classes 7 and 4: first only on the preferred kind of channel, then on any free
// line output. With a single pass, an early misfit could take a channel that a later output
// prefers. Unlike line inputs, stereo outputs are never split: a half whose partner is not waiting
// stays unplaced in both passes.
void ISignalMapper::AutoMapOutputs(OutputList& SortedOutputs, DeviceList& SortedDevices) {
    // Preferred channels: amplifiers on numbered outputs, line-level outputs on lettered ones.
    SortedOutputs.ForEach([&](const Output& output) {
        const bool amp = output->IsClass(7);
        if (!amp && !output->IsClass(4)) return;
        if (output->IsStereo()) {
            Output left, right;
            if (!PairHalves(output, SortedOutputs, left, right)) return;
            if (amp)
                MapStereoAmpOutput(left, right, SortedOutputs, SortedDevices);
            else
                MapStereoLineOutput(left, right, SortedOutputs, SortedDevices);
        } else if (amp) {
            MapMonoAmpOutput(output, SortedOutputs, SortedDevices);
        } else {
            MapMonoLineOutput(output, SortedOutputs, SortedDevices);
        }
    });
    // Whatever is left of the two classes on any free line output.
    SortedOutputs.ForEach([&](const Output& output) {
        if (!output->IsClass(7) && !output->IsClass(4)) return;
        if (output->IsStereo()) {
            Output left, right;
            if (PairHalves(output, SortedOutputs, left, right))
                MapStereoOutputToAnyLineOutput(left, right, SortedOutputs, SortedDevices);
        } else {
            MapMonoOutputToAnyLineOutput(output, SortedOutputs, SortedDevices);
        }
    });
}
