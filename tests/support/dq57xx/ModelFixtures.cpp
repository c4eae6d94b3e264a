#include "support/dq57xx/ModelFixtures.h"

#include <stdexcept>

namespace mwtest {

namespace {

// How many channels of each kind a model has.
struct ModelRow {
    Model Id;
    const char* Name;
    char Letter;
    int MicInputs;
    int LineInputs;
    bool TelephoneInput;
    int Outputs;
    int LineOutputs;
    bool TelephoneOutput;
    bool OutputL;
    const char* SubMixOutputs;
    int References;
    std::int16_t MinLengthOfPBusMatrixCommand;
    const char* Baseline;
};

constexpr ModelRow kModels[] = {
    {Model::DQ5790, "DQ5790", 'F', 8, 4, false, 8, 4, false, false, "WXYZ", 2, 25, "2.0.0.0"},
    {Model::DQ5746e, "DQ5746e", 'H', 4, 4, true, 4, 4, true, true, "PWXYZ", 2, 23, "2.5.0.0"},
    {Model::DQ5746, "DQ5746", 'B', 4, 4, true, 4, 4, true, true, "PWXYZ", 2, 23, "2.0.0.0"},
    {Model::DQ5713, "DQ5713", 'S', 1, 2, true, 1, 2, true, false, "PWXYZ", 1, 18, "2.3.0.0"},
    {Model::DQ5712, "DQ5712", 'Q', 1, 2, false, 1, 2, false, false, "WXYZ", 1, 17, "2.3.0.0"},
    {Model::DQ5705, "DQ5705", 'T', 0, 0, true, 0, 0, true, false, "P", 0, 15, "2.2.0.0"},
};

// The order of every model's list: inputs, the buses with their slots and sub-mix inputs, outputs, sub-mix
// outputs, references, signal generator.
std::vector<SignalRow> SignalsOf(const ModelRow& m) {
    std::vector<SignalRow> rows;
    auto add = [&rows](std::string name, std::string title, std::string group, std::int32_t kind) {
        rows.push_back({std::move(name), std::move(title), std::move(group), kind});
    };
    auto letter = [](int i) { return std::string(1, static_cast<char>('A' + i)); };
    for (int i = 1; i <= m.MicInputs; ++i)
        add("I" + std::to_string(i), std::to_string(i), "", 16681);
    for (int i = 0; i < m.LineInputs; ++i)
        add("I" + letter(i), letter(i), "", 82185);
    if (m.TelephoneInput) add("IT", "T", "", 213257);
    for (const char bus : std::string("PWXYZ")) {
        const std::string b(1, bus);
        for (int slot = 0; slot < 8; ++slot)
            add(b + "B" + std::to_string(slot), b + "B" + std::to_string(slot), b, 21520);
        const int mixes = bus == 'P' ? 2 : 3;
        for (int k = 0; k < mixes; ++k)
            add(b + "M" + std::to_string(k), b + "M" + std::to_string(k), b, k == 0 ? 22788 : 14596);
    }
    for (int i = 1; i <= m.Outputs; ++i)
        add("O" + std::to_string(i), std::to_string(i), "", 16938);
    for (int i = 0; i < m.LineOutputs; ++i)
        add("O" + letter(i), letter(i), "", 82442);
    if (m.TelephoneOutput) add("OT", "T", "", 213514);
    if (m.OutputL) add("OL", "L", "", 344586);
    for (const char* b = m.SubMixOutputs; *b; ++b)
        add(std::string(1, *b), std::string(1, *b), "", 16912);
    for (int r = 1; r <= m.References; ++r)
        add("R" + std::to_string(r), "R" + std::to_string(r), "", 16960);
    add("SignalGenerator", "SG", "", 16772);
    return rows;
}

} // namespace

const std::vector<ModelFixture>& AllModelFixtures() {
    static const std::vector<ModelFixture> fixtures = [] {
        std::vector<ModelFixture> out;
        for (const auto& m : kModels)
            out.push_back({m.Id, m.Name, std::string("C") + m.Name, m.Letter, SignalsOf(m),
                           m.MinLengthOfPBusMatrixCommand, m.Baseline});
        return out;
    }();
    return fixtures;
}

const ModelFixture& FixtureOf(Model model) {
    for (const auto& fixture : AllModelFixtures())
        if (fixture.Id == model) return fixture;
    throw std::invalid_argument("no fixture for the model");
}

} // namespace mwtest
