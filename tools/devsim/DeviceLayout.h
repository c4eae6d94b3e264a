#pragma once
// What one simulated device has, given its model, its device number and its firmware: the channels and
// numbers of every field, the crosspoints of its matrix and expansion bus, and the names of its labels.
// Built once per device and again when a test changes the firmware.

#include <string>
#include <vector>

#include "ModelProfile.h"
#include "WordTable.h"

namespace devsim {

class DeviceLayout {
public:
    DeviceLayout(const ModelProfile& profile, int number, const std::string& firmware);

    const ModelProfile& Profile() const { return *mProfile; }
    int Number() const { return mNumber; }
    bool HasPBusRows() const { return mPBus; }

    // The channels or numbers of a field, in list order.
    const std::vector<std::string>& Titles(Chans set) const;
    bool Contains(Chans set, const std::string& title) const;
    bool Present(Presence when) const;
    // A word exists on this device (its model and firmware).
    bool Exists(const WordRow& row) const;

    // The matrix: a column lists the sources of one destination, a row the destinations of one source.
    // "MGATE" has mic rows only; a sub-mix input's column is the bus slots of its letter without the
    // device's own slot; a bus slot's row is the sub-mix inputs of its letter.
    std::vector<std::string> ColumnSources(const std::string& word, const std::string& destination) const;
    std::vector<std::string> RowDestinations(const std::string& word, const std::string& source) const;
    bool HasCrosspoint(const std::string& word, const std::string& source, const std::string& destination) const;
    // Every column that exists for a word, in dump order: the destinations, then (gain and mute) the sub-mix inputs.
    std::vector<std::string> Columns(const std::string& word) const;

    // Label names ("I3", "WM1", "PB3", "R1", "SG", "D", "G0", "LI7", "LO3", "P16", "M5", ...) and their defaults.
    const std::vector<std::string>& LabelNames() const { return mLabels; }
    bool IsLabelName(const std::string& name) const;
    std::string LabelDefault(const std::string& name) const;
    static bool IsFactoryPresetLabel(const std::string& name);

    // The store keys of a stored word, in dump order.
    std::vector<std::string> Keys(const WordRow& row) const;
    std::string DefaultValue(const WordRow& row, const std::string& key) const;

    int LevelSlotCount() const { return static_cast<int>(mProfile->LevelSlots().size()); }

private:
    bool OwnSlot(const std::string& slot) const;

    const ModelProfile* mProfile;
    int mNumber;
    bool mPBus;
    std::vector<std::vector<std::string>> mSets;  // by Chans
    std::vector<std::string> mDestinations;       // outputs, references, sub-mix outputs
    std::vector<std::string> mSources;            // inputs, generator, sub-mix inputs ("P" ones with the P bus)
    std::vector<std::string> mSubMixInputs;       // every sub-mix input, "P" ones included
    std::vector<std::string> mLabels;
};

} // namespace devsim
