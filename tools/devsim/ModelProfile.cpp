/*
 * Expands a compact table of channel counts into full signal lists, one profile per model, built
 * once and shared from then on. Everything else is a query over those lists: a kind mask and
 * optional bus letters pick signals in list order, and titles, counts and level slots derive from
 * that selection. The order in which BuildSignals adds signals is therefore the order of each
 * result.
 */
#include "ModelProfile.h"

#include <stdexcept>

namespace devsim {

namespace {

// One row per model: how many channels of each kind it has.
struct ModelRow {
    Model Id;
    const char* Name;
    char Letter;
    int Mics;
    int Lines;
    bool TelephoneIn;
    int Outputs;
    int LineOutputs;
    bool TelephoneOut;
    bool OutputL;
    const char* SubMixOutputs;  // bus letters that have a sub-mix output
    int References;
    bool Dialer;
    bool Headset;
};

constexpr ModelRow kModels[] = {
    {Model::DQ5790, "DQ5790", 'F', 8, 4, false, 8, 4, false, false, "WXYZ", 2, false, false},
    {Model::DQ5746e, "DQ5746e", 'H', 4, 4, true, 4, 4, true, true, "PWXYZ", 2, false, true},
    {Model::DQ5746, "DQ5746", 'B', 4, 4, true, 4, 4, true, true, "PWXYZ", 2, true, false},
    {Model::DQ5713, "DQ5713", 'S', 1, 2, true, 1, 2, true, false, "PWXYZ", 1, true, false},
    {Model::DQ5712, "DQ5712", 'Q', 1, 2, false, 1, 2, false, false, "WXYZ", 1, false, false},
    {Model::DQ5705, "DQ5705", 'T', 0, 0, true, 0, 0, true, false, "P", 0, true, false},
};

constexpr const char* kDefaultFirmware = "2.5.0.0";
// Each model gets the slots and sub-mix inputs of all five buses; only the sub-mix outputs differ,
// through the row's own letters.
constexpr const char kBusLetters[] = "PWXYZ";

std::vector<Signal> BuildSignals(const ModelRow& m) {
    std::vector<Signal> s;
    auto add = [&](std::string name, std::string title, std::string group, std::uint32_t k) {
        s.push_back({std::move(name), std::move(title), std::move(group), k});
    };
    // The kind must contain every bit of a mask to be selected by it. 0x4129 contains 0x29, so a
    // mic is found by both Inputs and MicInputs; the 0x14109 of a line input contains 0x9 but not
    // 0x20, so only Inputs finds it.
    for (int i = 1; i <= m.Mics; ++i) add("I" + std::to_string(i), std::to_string(i), "", 0x4129);
    for (int i = 0; i < m.Lines; ++i) add(std::string("I") + char('A' + i), std::string(1, char('A' + i)), "", 0x14109);
    if (m.TelephoneIn) add("IT", "T", "", 0x34109);
    for (const char* b = kBusLetters; *b; ++b) {
        const std::string letter(1, *b);
        for (int slot = 0; slot < 8; ++slot) {
            const std::string t = letter + "B" + std::to_string(slot);
            add(t, t, letter, 0x5410);
        }
        // Bus P gets PM0 and PM1, the other buses three such inputs, such as WM0 to WM2. Both
        // kinds used below contain 0x900, so SubMixInputs selects them alike.
        const int mixes = *b == 'P' ? 2 : 3;
        for (int k = 0; k < mixes; ++k) {
            const std::string t = letter + "M" + std::to_string(k);
            add(t, t, letter, k == 0 ? 0x5904 : 0x3904);
        }
    }
    // These outputs carry the Mic bit as well, but not Input: 0x422A & 0x29 is 0x28, so MicInputs
    // passes them over.
    for (int i = 1; i <= m.Outputs; ++i) add("O" + std::to_string(i), std::to_string(i), "", 0x422A);
    for (int i = 0; i < m.LineOutputs; ++i)
        add(std::string("O") + char('A' + i), std::string(1, char('A' + i)), "", 0x1420A);
    if (m.TelephoneOut) add("OT", "T", "", 0x3420A);
    if (m.OutputL) add("OL", "L", "", 0x5420A);
    // The group stays empty although the name is a bus letter, so selecting with the group "W"
    // does not return the sub-mix output W.
    for (const char* b = m.SubMixOutputs; *b; ++b) add(std::string(1, *b), std::string(1, *b), "", 0x4210);
    for (int r = 1; r <= m.References; ++r) add("R" + std::to_string(r), "R" + std::to_string(r), "", 0x4240);
    add("SignalGenerator", "SG", "", 0x4184);
    return s;
}

// Compares whole pieces between CRs, without copying them. For "W\rX" the first pass compares "W"
// and the second, starting at 2, compares "X". Empty groups means no restriction.
bool GroupMatches(const std::string& group, const std::string& groups) {
    if (groups.empty()) return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = groups.find('\r', start);
        if (groups.compare(start, end == std::string::npos ? std::string::npos : end - start, group) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

} // namespace

// The pointers refer to this profile's own Signals, so they hold only while the profile lives and
// its list is unchanged.
std::vector<const Signal*> ModelProfile::Select(std::uint32_t mask, const std::string& groups) const {
    std::vector<const Signal*> out;
    for (const auto& s : Signals)
        if (s.Is(mask) && GroupMatches(s.Group, groups)) out.push_back(&s);
    return out;
}

std::vector<std::string> ModelProfile::Titles(std::uint32_t mask, const std::string& groups) const {
    std::vector<std::string> out;
    for (const Signal* s : Select(mask, groups)) out.push_back(s->Title);
    return out;
}

// For the DQ5713 the inputs 1, A, B and T take slots 0 to 3, the outputs 4 to 7 and reference R1
// slot 8; its one mic then fills 9 to 11 with RoomGain, AGCGain and AECState.
std::vector<std::string> ModelProfile::LevelSlots() const {
    std::vector<std::string> slots;
    for (const Signal* s : Select(kind::Inputs)) slots.push_back("Input " + s->Title);
    for (const Signal* s : Select(kind::Outputs)) slots.push_back("Output " + s->Title);
    for (const Signal* s : Select(kind::References)) slots.push_back("Reference " + s->Title);
    // The quantity is the outer loop: the room gains of all mics come first, then all AGC gains,
    // then all states.
    for (const char* what : {"RoomGain", "AGCGain", "AECState"})
        for (const Signal* s : Select(kind::MicInputs)) slots.push_back(std::string(what) + " " + s->Title);
    return slots;
}

// The list is built on the first call and lives until the program ends, so references and pointers
// into it can be kept.
const std::vector<ModelProfile>& AllProfiles() {
    static const std::vector<ModelProfile> profiles = [] {
        std::vector<ModelProfile> v;
        for (const auto& m : kModels)
            v.push_back(ModelProfile{m.Id, m.Name, m.Letter, kDefaultFirmware, m.Dialer, m.Headset, BuildSignals(m)});
        return v;
    }();
    return profiles;
}

const ModelProfile& Profile(Model model) {
    for (const auto& p : AllProfiles())
        if (p.Id == model) return p;
    throw std::invalid_argument("unknown model");
}

// The match is case-sensitive: 'F' finds the DQ5790, 'f' gives nullptr. Profile() throws instead
// when nothing matches.
const ModelProfile* ProfileForLetter(char letter) {
    for (const auto& p : AllProfiles())
        if (p.Letter == letter) return &p;
    return nullptr;
}

} // namespace devsim
