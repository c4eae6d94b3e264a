/*
 * Works out which channels, crosspoints, labels and store keys a device has. The constructor turns
 * the model profile, the device number and the firmware into ordered title lists, and the other
 * methods answer from those lists and the profile without changing them. List order matters,
 * because Keys and Columns hand it on to their callers. RowDestinations carries the matrix rules
 * for a source, and HasCrosspoint and Keys both build on it, so a change there reaches both.
 */
#include "DeviceLayout.h"

#include <algorithm>

#include "platform/runtime/Strings.h"
#include "Version.h"

namespace devsim {

namespace {

// Both ends are included: Numbers(0, 3) gives "0" to "3".
std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(std::to_string(i));
    return v;
}

// Tests the shape of the title only, such as "WB3"; whether the model has that slot is for the
// caller to find out. The size is compared first so that the characters can be indexed.
bool IsBusSlot(const std::string& t) { return t.size() == 3 && t[1] == 'B' && std::string("PWXYZ").find(t[0]) != std::string::npos; }
bool IsSubMixInput(const std::string& t) {
    return t.size() == 3 && t[1] == 'M' && std::string("PWXYZ").find(t[0]) != std::string::npos;
}

} // namespace

DeviceLayout::DeviceLayout(const ModelProfile& profile, int number, const std::string& firmware)
    : mProfile(&profile), mNumber(number), mPBus(VersionAtLeast(firmware, kFirmwarePBus)) {
    const auto& p = profile;
    // One list for each Chans value up to and including Indexes. A value numbered after Indexes
    // would be out of range here and in Titles. The list of Indexes itself stays empty, since
    // Contains judges that set by pattern.
    mSets.resize(static_cast<std::size_t>(Chans::Indexes) + 1);
    auto set = [&](Chans c) -> std::vector<std::string>& { return mSets[static_cast<std::size_t>(c)]; };

    set(Chans::Inputs) = p.Titles(kind::Inputs);
    set(Chans::Mics) = p.Titles(kind::MicInputs);
    set(Chans::MicsAndTel) = p.Titles(kind::MicInputs);
    // The telephone inputs go behind the mic titles that are already in the list, which fixes the
    // list order as mics first.
    for (const Signal* s : p.Select(kind::Telephone | kind::Input)) set(Chans::MicsAndTel).push_back(s->Title);
    for (const Signal* s : p.Select(kind::LineAgcInputs))
        if (!s->Is(kind::Telephone)) set(Chans::Lines).push_back(s->Title);
    set(Chans::Outputs) = p.Titles(kind::Outputs);
    for (const Signal* s : p.Select(kind::Outputs))
        if (!s->Is(kind::Telephone) && !s->Is(kind::Extra)) set(Chans::OutputsNoTL).push_back(s->Title);
    // Without mics the list stays empty, so Contains refuses every title for it and Keys produces
    // nothing from it.
    if (p.HasMics()) set(Chans::OutputsIfMics) = set(Chans::Outputs);
    // Drops the leading letter, so "R1" is listed as "1".
    for (const Signal* s : p.Select(kind::References)) set(Chans::RefDigits).push_back(s->Title.substr(1));
    if (p.HasMics()) set(Chans::AutoMixers) = {"1", "2"};
    set(Chans::Bands) = Numbers(1, 5);
    set(Chans::LogicIn) = Numbers(1, 24);
    set(Chans::LogicOut) = Numbers(1, 20);
    set(Chans::Groups) = Numbers(0, 3);
    set(Chans::GroupValues) = Numbers(0, 31);
    set(Chans::Pages) = Numbers(0, 3);
    set(Chans::PageLines) = Numbers(0, 1);
    set(Chans::Presets) = Numbers(0, 47);
    set(Chans::Macros) = Numbers(0, 255);

    mDestinations = p.Titles(kind::Outputs);
    for (const auto& t : p.Titles(kind::References)) mDestinations.push_back(t);
    for (const auto& t : p.Titles(kind::SubMixOutputs)) mDestinations.push_back(t);

    mSources = p.Titles(kind::Inputs);
    for (const auto& t : p.Titles(kind::SignalGenerator)) mSources.push_back(t);
    // The "P" sub-mix inputs count as matrix sources only when the firmware has the P bus, and
    // they then come before those of W to Z.
    if (mPBus)
        for (const auto& t : p.Titles(kind::SubMixInputs, "P")) mSources.push_back(t);
    for (const auto& t : p.Titles(kind::SubMixInputs, "W\rX\rY\rZ")) mSources.push_back(t);
    mSubMixInputs = p.Titles(kind::SubMixInputs);

    // The order of these additions is the order in which Keys lists the labels. Inputs and outputs
    // get a letter in front, so that input 3 becomes "I3" and stays apart from an output with the
    // same title.
    mLabels.push_back("D");
    for (const auto& t : set(Chans::Inputs)) mLabels.push_back("I" + t);
    mLabels.push_back("SG");
    for (const auto& t : set(Chans::Outputs)) mLabels.push_back("O" + t);
    for (const auto& t : p.Titles(kind::SubMixOutputs)) mLabels.push_back(t);
    for (const auto& t : p.Titles(kind::References)) mLabels.push_back(t);
    // For each bus the slots come first and then the sub-mix inputs, so the two kinds alternate
    // letter by letter.
    for (const char* b = "PWXYZ"; *b; ++b) {
        const std::string letter(1, *b);
        for (const auto& t : p.Titles(kind::BusSlots, letter)) mLabels.push_back(t);
        for (const auto& t : p.Titles(kind::SubMixInputs, letter)) mLabels.push_back(t);
    }
    for (const auto& n : set(Chans::LogicIn)) mLabels.push_back("LI" + n);
    for (const auto& n : set(Chans::LogicOut)) mLabels.push_back("LO" + n);
    for (const auto& n : set(Chans::Groups)) mLabels.push_back("G" + n);
    for (const auto& n : set(Chans::Presets)) mLabels.push_back("P" + n);
    for (const auto& n : set(Chans::Macros)) mLabels.push_back("M" + n);
}

const std::vector<std::string>& DeviceLayout::Titles(Chans set) const {
    return mSets[static_cast<std::size_t>(set)];
}

bool DeviceLayout::Contains(Chans set, const std::string& title) const {
    // Indexes accepts one to five digits by pattern instead of by list: "00012" passes, while
    // "123456" and an empty text do not.
    if (set == Chans::Indexes) return !title.empty() && title.size() <= 5 && std::all_of(title.begin(), title.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto& v = Titles(set);
    return std::find(v.begin(), v.end(), title) != v.end();
}

bool DeviceLayout::Present(Presence when) const {
    switch (when) {
    case Presence::Always: return true;
    case Presence::Mics: return mProfile->HasMics();
    case Presence::Telephone: return mProfile->HasTelephoneInput();
    case Presence::Dialer: return mProfile->Dialer;
    case Presence::Headset: return mProfile->Headset;
    case Presence::References: return mProfile->Count(kind::References) > 0;
    // A link joins a pair of line inputs, so the first pair needs two of them and the second pair
    // needs four in all.
    case Presence::LinkAB: return mProfile->Count(kind::LineAgcInputs) >= 2;
    case Presence::LinkCD: return mProfile->Count(kind::LineAgcInputs) >= 4;
    }
    return false;
}

bool DeviceLayout::Exists(const WordRow& row) const {
    if (!Present(row.When)) return false;
    // A row with this trait depends on the P bus, so older firmware lacks the word even where the
    // model would have it.
    if (row.Has(trait::Fw199) && !mPBus) return false;
    return true;
}

// Expects a bus slot title of three characters, since the first and the third are read without a
// check.
bool DeviceLayout::OwnSlot(const std::string& slot) const {
    // A device occupies on every bus the slot of its number; the P bus carries the telephone, the others the
    // mic inputs, so the rule applies only where the device has what that bus carries.
    const bool pBus = slot[0] == 'P';
    const bool applies = pBus ? mProfile->HasTelephoneInput() : mProfile->HasMics();
    // For device 3 with mics, "WB3" is its own slot and "WB4" is not. Without mics neither counts
    // as its own.
    return applies && slot[2] - '0' == mNumber;
}

// The counterpart of RowDestinations: a source listed here for a destination must list that
// destination there, so the two have to change together. An unknown destination gives an empty
// list.
std::vector<std::string> DeviceLayout::ColumnSources(const std::string& word, const std::string& destination) const {
    std::vector<std::string> out;
    if (word == "MGATE") {
        if (std::find(mDestinations.begin(), mDestinations.end(), destination) != mDestinations.end())
            out = Titles(Chans::Mics);
        return out;
    }
    // Sub-mix inputs are tested before the general case because they are not in mDestinations and
    // take bus slots, not channels, as their sources.
    if (IsSubMixInput(destination)) {
        if (std::find(mSubMixInputs.begin(), mSubMixInputs.end(), destination) == mSubMixInputs.end()) return out;
        for (const auto& slot : mProfile->Titles(kind::BusSlots, destination.substr(0, 1)))
            if (!OwnSlot(slot)) out.push_back(slot);
        return out;
    }
    if (std::find(mDestinations.begin(), mDestinations.end(), destination) != mDestinations.end()) out = mSources;
    return out;
}

std::vector<std::string> DeviceLayout::RowDestinations(const std::string& word, const std::string& source) const {
    std::vector<std::string> out;
    if (word == "MGATE") {
        if (Contains(Chans::Mics, source)) out = mDestinations;
        return out;
    }
    // A bus slot feeds only the sub-mix inputs of its own letter, so "WB3" reaches the "WM" ones.
    // The device's own slot reaches nothing.
    if (IsBusSlot(source)) {
        if (OwnSlot(source)) return out;
        return mProfile->Titles(kind::SubMixInputs, source.substr(0, 1));
    }
    if (std::find(mSources.begin(), mSources.end(), source) != mSources.end()) out = mDestinations;
    return out;
}

bool DeviceLayout::HasCrosspoint(const std::string& word, const std::string& source,
                                 const std::string& destination) const {
    const auto row = RowDestinations(word, source);
    return std::find(row.begin(), row.end(), destination) != row.end();
}

std::vector<std::string> DeviceLayout::Columns(const std::string& word) const {
    std::vector<std::string> out = mDestinations;
    if (word != "MGATE")
        for (const auto& m : mSubMixInputs) out.push_back(m);
    return out;
}

bool DeviceLayout::IsLabelName(const std::string& name) const {
    return std::find(mLabels.begin(), mLabels.end(), name) != mLabels.end();
}

bool DeviceLayout::IsFactoryPresetLabel(const std::string& name) {
    if (name.size() < 2 || name[0] != 'P') return false;
    const std::string n = name.substr(1);
    // This keeps names such as "PB3" and "PM1" from reaching the number conversion. "P15" is then
    // a factory preset label and "P16" is not.
    if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return std::stoi(n) < 16;
}

// The order of the tests matters, because the later ones look at a single letter. "PB3" would
// otherwise be taken for a preset, "D" for a sub-mix output, and the one-letter names have to be
// caught before the test for P.
std::string DeviceLayout::LabelDefault(const std::string& name) const {
    if (name == "D") return "Halvin";
    if (name == "SG") return "Signal Generator";
    if (IsBusSlot(name)) return "DQBus " + name;
    if (IsSubMixInput(name)) return "SubMix " + name;
    if (vb::StartsWith(name, "LI")) return "Logic Input " + name.substr(2);
    if (vb::StartsWith(name, "LO")) return "Logic Output " + name.substr(2);
    if (name[0] == 'I') return "Input " + name.substr(1);
    if (name[0] == 'O') return "Output " + name.substr(1);
    if (name[0] == 'R') return "Reference " + name.substr(1);
    if (name[0] == 'G') return "Logic Group " + name.substr(1);
    if (name.size() == 1) return "Output " + name;  // a sub-mix output
    if (name[0] == 'P') return "Preset " + name.substr(1);
    if (name[0] == 'M') return "Macro " + name.substr(1);
    return name;
}

// Builds each key as the word followed by its fields. Numbered and matrix fields end in a comma,
// so the key for 1 is not the beginning of the key for 11. A word that is not stored, or that this
// device lacks, has no keys.
std::vector<std::string> DeviceLayout::Keys(const WordRow& row) const {
    std::vector<std::string> keys;
    if (!row.Stored() || !Exists(row)) return keys;
    const std::string w = row.Word;
    switch (row.Form) {
    case Fields::None: keys.push_back(w); break;
    case Fields::Channel:
        for (const auto& t : Titles(row.First)) keys.push_back(w + t);
        break;
    case Fields::Band:
    case Fields::IndexPair:
        for (const auto& a : Titles(row.First))
            for (const auto& b : Titles(row.Second)) keys.push_back(w + a + "," + b + ",");
        break;
    case Fields::Index:
        for (const auto& n : Titles(row.First)) keys.push_back(w + n + ",");
        break;
    // All channel sources come first and the bus slots after them. MGATE has mic rows only and
    // skips the slots. Combinations that do not exist drop out because RowDestinations returns an
    // empty list for them.
    case Fields::Matrix:
        for (const auto& s : mSources)
            for (const auto& d : RowDestinations(w, s)) keys.push_back(w + s + "," + d + ",");
        if (w != "MGATE")
            for (const Signal* slot : mProfile->Select(kind::BusSlots))
                for (const auto& d : RowDestinations(w, slot->Title)) keys.push_back(w + slot->Title + "," + d + ",");
        break;
    case Fields::Label:
        for (const auto& n : mLabels) keys.push_back(w + n + ",");
        break;
    case Fields::Number: break;
    }
    return keys;
}

std::string DeviceLayout::DefaultValue(const WordRow& row, const std::string& key) const {
    // Cuts the label name out of the key, which relies on a word of five letters in front and one
    // comma behind. With "I3," after the word the key has 8 characters, and substr(5, 2) gives
    // "I3".
    if (row.Form == Fields::Label) return LabelDefault(key.substr(5, key.size() - 6));
    // A default given in the table wins over the ones derived from the value type below.
    if (row.Default) return row.Default;
    switch (row.Type) {
    // One zero for each flag: a Max of 8 gives "00000000". The other bit type takes its length
    // from the model's level slots instead of from the table.
    case Value::Bits: return std::string(static_cast<std::size_t>(row.Max), '0');
    case Value::BitsUpTo: return std::string(static_cast<std::size_t>(LevelSlotCount()), '0');
    default: break;
    }
    // The meter starts on the first input of the model, written as a label name such as "I1".
    if (std::string(row.Word) == "METER") {
        const auto& inputs = Titles(Chans::Inputs);
        return inputs.empty() ? "" : "I" + inputs.front();
    }
    return "";
}

} // namespace devsim
