/*
 * Joins one row of constants per model with the signal list read from the program's own signal
 * table. The joined list is built once, and lookups by model return references into it.
 */
#include "support/dq57xx/ModelFixtures.h"

#include <stdexcept>

#include "devicefamily/DQ57xxSignalTables.h"

namespace mwtest {

namespace {

// What tells the models apart beyond their signals.
struct ModelRow {
    Model Id;
    char Letter;
    std::int16_t MinLengthOfPBusMatrixCommand;
    const char* Baseline;
};

constexpr ModelRow kModels[] = {
    {Model::DQ5790, 'F', 25, "2.0.0.0"}, {Model::DQ5746e, 'H', 23, "2.5.0.0"},
    {Model::DQ5746, 'B', 23, "2.0.0.0"}, {Model::DQ5713, 'S', 18, "2.3.0.0"},
    {Model::DQ5712, 'Q', 17, "2.3.0.0"}, {Model::DQ5705, 'T', 15, "2.2.0.0"},
};

std::vector<SignalRow> SignalsOf(Model model) {
    std::vector<SignalRow> rows;
    // The table's texts are copied into strings, so a fixture owns all its signal rows.
    for (const auto& row : DQ57xxSignalTable(model))
        rows.push_back({std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind});
    return rows;
}

} // namespace

const std::vector<ModelFixture>& AllModelFixtures() {
    // Built on the first call and kept until the program ends. Documents hold references to single
    // fixtures, so this vector must not be changed or rebuilt later.
    static const std::vector<ModelFixture> fixtures = [] {
        std::vector<ModelFixture> out;
        for (const auto& m : kModels) {
            const std::string name = DQ57xxModelName(m.Id);
            out.push_back({m.Id, name, "C" + name, m.Letter, SignalsOf(m.Id), m.MinLengthOfPBusMatrixCommand,
                           m.Baseline});
        }
        return out;
    }();
    return fixtures;
}

const ModelFixture& FixtureOf(Model model) {
    for (const auto& fixture : AllModelFixtures())
        if (fixture.Id == model) return fixture;
    // Reached only for a model without a row in kModels.
    throw std::invalid_argument("no fixture for the model");
}

} // namespace mwtest
