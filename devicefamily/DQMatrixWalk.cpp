/*
 * Builds the ordered title lists of matrix rows and columns from the engine's signal selections.
 * DQMatrixRow and DQMatrixColumn choose the list by property and by the kind of title at the other
 * end; the other functions append selections one after another. The order of those appends is the
 * order of the characters on the line, so moving one shifts every crosspoint behind it.
 */
#include "devicefamily/DQMatrixWalk.h"

#include "devicefamily/DQDecimal.h"
#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/VBError.h"

namespace {

void AppendTitles(std::vector<std::string>& titles, const std::vector<CSignals::SignalRef>& channels) {
    for (const auto& signal : channels)
        titles.push_back(signal->Title());
}

bool StartsWithBusLetterAnd(std::string_view title, char second) {
    // The length test keeps a one-letter title such as "W", a sub-mix output, from counting as a
    // slot or sub-mix input.
    return title.size() >= 2 && std::string_view("PWXYZ").find(title[0]) != std::string_view::npos &&
           title[1] == second;
}

} // namespace

bool DQIsSubMixInput(std::string_view title) {
    return StartsWithBusLetterAnd(title, 'M');
}

bool DQIsBusSlot(std::string_view title) {
    return StartsWithBusLetterAnd(title, 'B');
}

int DQDeviceNumber(const std::string& address) {
    if (address.size() < 2) return -1;
    try {
        return DQDecimal16(std::string_view(address).substr(1, 2));
    } catch (const vb::VBError&) {
        // Type mismatch and overflow both end here, so a malformed address costs only the
        // recognition of the own slot.
        return -1;
    }
}

std::vector<std::string> DQMatrixRowTitles(IDQ57xx& engine) {
    std::vector<std::string> titles;
    AppendTitles(titles, engine.SelectSignals(SignalSelection::Outputs));
    AppendTitles(titles, engine.SelectSignals(SignalSelection::References));
    AppendTitles(titles, engine.SelectSignals(SignalSelection::SubMixOutputs));
    return titles;
}

std::vector<std::string> DQMatrixBusSlotRowTitles(IDQ57xx& engine, std::string_view source) {
    std::vector<std::string> titles;
    // Only the bus letter selects the row: "WB3" and "WB5" give the same titles.
    AppendTitles(titles, engine.SelectSignals(SignalSelection::BusSlotRow, std::string(source.substr(0, 1))));
    return titles;
}

std::vector<std::string> DQMatrixColumnTitles(IDQ57xx& engine, bool withPBus) {
    std::vector<std::string> titles;
    AppendTitles(titles, engine.SelectSignals(SignalSelection::Inputs));
    AppendTitles(titles, engine.SelectSignals(SignalSelection::SignalGenerator));
    if (withPBus)
        AppendTitles(titles, engine.SelectSignals(SignalSelection::SubMixInputs, dq57xx::kPBusGroup));
    AppendTitles(titles, engine.SelectSignals(SignalSelection::SubMixInputs, dq57xx::kWToZBusGroups));
    return titles;
}

std::vector<std::string> DQMatrixBusSlotColumnTitles(IDQ57xx& engine, std::string_view subMixInput,
                                                     int deviceNumber) {
    const std::string bus(subMixInput.substr(0, 1));
    // Counted on the whole signal list, as the device counts them.
    const bool hasTelephoneInput = engine.SignalList().SignalCount(0x20001) >= 1;
    const bool hasMicInputs = engine.SignalList().SignalCount(0x21) >= 1;
    const bool ownSlotLeftOut = bus == "P" ? hasTelephoneInput : hasMicInputs;
    std::vector<std::string> titles;
    int slot = 0;
    for (const auto& signal : engine.SelectSignals(SignalSelection::BusSlots, bus)) {
        // The slot counter also advances past the slot left out, since it stands for the position
        // on the bus. With device number 3 the fourth slot is dropped; -1 or 10 drops none of the
        // eight.
        if (!(ownSlotLeftOut && slot == deviceNumber)) titles.push_back(signal->Title());
        ++slot;
    }
    return titles;
}

std::vector<std::string> DQMatrixRow(IDQ57xx& engine, std::string_view source, bool gate) {
    if (!gate && DQIsBusSlot(source)) return DQMatrixBusSlotRowTitles(engine, source);
    return DQMatrixRowTitles(engine);
}

std::vector<std::string> DQMatrixColumn(IDQ57xx& engine, std::string_view destination, bool gate,
                                        bool withPBus, int deviceNumber) {
    // Gate is tested before the destination, so a gate column to "WM1" still runs over the
    // microphone inputs.
    if (gate) {
        std::vector<std::string> titles;
        AppendTitles(titles, engine.SelectSignals(SignalSelection::MicInputs));
        return titles;
    }
    if (DQIsSubMixInput(destination)) return DQMatrixBusSlotColumnTitles(engine, destination, deviceNumber);
    return DQMatrixColumnTitles(engine, withPBus);
}
