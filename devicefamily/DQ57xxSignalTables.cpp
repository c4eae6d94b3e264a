#include "devicefamily/DQ57xxSignalTables.h"

#include <vector>

namespace {

using K = DQ57xxKind;

// The expansion bus is the same on every model.
constexpr DQ57xxSignalRow kBus[] = {
    {"PB0", "PB0", "P", K::BusInputRow},    {"PB1", "PB1", "P", K::BusInputRow},
    {"PB2", "PB2", "P", K::BusInputRow},    {"PB3", "PB3", "P", K::BusInputRow},
    {"PB4", "PB4", "P", K::BusInputRow},    {"PB5", "PB5", "P", K::BusInputRow},
    {"PB6", "PB6", "P", K::BusInputRow},    {"PB7", "PB7", "P", K::BusInputRow},
    {"PM0", "PM0", "P", K::FirstBusMixRow}, {"PM1", "PM1", "P", K::LaterBusMixRow},

    {"WB0", "WB0", "W", K::BusInputRow},    {"WB1", "WB1", "W", K::BusInputRow},
    {"WB2", "WB2", "W", K::BusInputRow},    {"WB3", "WB3", "W", K::BusInputRow},
    {"WB4", "WB4", "W", K::BusInputRow},    {"WB5", "WB5", "W", K::BusInputRow},
    {"WB6", "WB6", "W", K::BusInputRow},    {"WB7", "WB7", "W", K::BusInputRow},
    {"WM0", "WM0", "W", K::FirstBusMixRow}, {"WM1", "WM1", "W", K::LaterBusMixRow},
    {"WM2", "WM2", "W", K::LaterBusMixRow},

    {"XB0", "XB0", "X", K::BusInputRow},    {"XB1", "XB1", "X", K::BusInputRow},
    {"XB2", "XB2", "X", K::BusInputRow},    {"XB3", "XB3", "X", K::BusInputRow},
    {"XB4", "XB4", "X", K::BusInputRow},    {"XB5", "XB5", "X", K::BusInputRow},
    {"XB6", "XB6", "X", K::BusInputRow},    {"XB7", "XB7", "X", K::BusInputRow},
    {"XM0", "XM0", "X", K::FirstBusMixRow}, {"XM1", "XM1", "X", K::LaterBusMixRow},
    {"XM2", "XM2", "X", K::LaterBusMixRow},

    {"YB0", "YB0", "Y", K::BusInputRow},    {"YB1", "YB1", "Y", K::BusInputRow},
    {"YB2", "YB2", "Y", K::BusInputRow},    {"YB3", "YB3", "Y", K::BusInputRow},
    {"YB4", "YB4", "Y", K::BusInputRow},    {"YB5", "YB5", "Y", K::BusInputRow},
    {"YB6", "YB6", "Y", K::BusInputRow},    {"YB7", "YB7", "Y", K::BusInputRow},
    {"YM0", "YM0", "Y", K::FirstBusMixRow}, {"YM1", "YM1", "Y", K::LaterBusMixRow},
    {"YM2", "YM2", "Y", K::LaterBusMixRow},

    {"ZB0", "ZB0", "Z", K::BusInputRow},    {"ZB1", "ZB1", "Z", K::BusInputRow},
    {"ZB2", "ZB2", "Z", K::BusInputRow},    {"ZB3", "ZB3", "Z", K::BusInputRow},
    {"ZB4", "ZB4", "Z", K::BusInputRow},    {"ZB5", "ZB5", "Z", K::BusInputRow},
    {"ZB6", "ZB6", "Z", K::BusInputRow},    {"ZB7", "ZB7", "Z", K::BusInputRow},
    {"ZM0", "ZM0", "Z", K::FirstBusMixRow}, {"ZM1", "ZM1", "Z", K::LaterBusMixRow},
    {"ZM2", "ZM2", "Z", K::LaterBusMixRow},
};

// Each model: the rows before the bus (its inputs) and after it (outputs, submix outputs, references and
// the signal generator).

constexpr DQ57xxSignalRow kDQ5790Inputs[] = {
    {"I1", "1", "", K::MicInputRow},  {"I2", "2", "", K::MicInputRow},  {"I3", "3", "", K::MicInputRow},
    {"I4", "4", "", K::MicInputRow},  {"I5", "5", "", K::MicInputRow},  {"I6", "6", "", K::MicInputRow},
    {"I7", "7", "", K::MicInputRow},  {"I8", "8", "", K::MicInputRow},  {"IA", "A", "", K::LineInputRow},
    {"IB", "B", "", K::LineInputRow}, {"IC", "C", "", K::LineInputRow}, {"ID", "D", "", K::LineInputRow},
};
constexpr DQ57xxSignalRow kDQ5790Rest[] = {
    {"O1", "1", "", K::NumberedOutputRow},
    {"O2", "2", "", K::NumberedOutputRow},
    {"O3", "3", "", K::NumberedOutputRow},
    {"O4", "4", "", K::NumberedOutputRow},
    {"O5", "5", "", K::NumberedOutputRow},
    {"O6", "6", "", K::NumberedOutputRow},
    {"O7", "7", "", K::NumberedOutputRow},
    {"O8", "8", "", K::NumberedOutputRow},
    {"OA", "A", "", K::LineOutputRow},
    {"OB", "B", "", K::LineOutputRow},
    {"OC", "C", "", K::LineOutputRow},
    {"OD", "D", "", K::LineOutputRow},
    {"W", "W", "", K::SubMixOutputRow},
    {"X", "X", "", K::SubMixOutputRow},
    {"Y", "Y", "", K::SubMixOutputRow},
    {"Z", "Z", "", K::SubMixOutputRow},
    {"R1", "R1", "", K::ReferenceRow},
    {"R2", "R2", "", K::ReferenceRow},
    {"SignalGenerator", "SG", "", K::GeneratorRow},
};

// The DQ5746e and the DQ5746 share their list.
constexpr DQ57xxSignalRow kDQ5746Inputs[] = {
    {"I1", "1", "", K::MicInputRow},  {"I2", "2", "", K::MicInputRow},  {"I3", "3", "", K::MicInputRow},
    {"I4", "4", "", K::MicInputRow},  {"IA", "A", "", K::LineInputRow}, {"IB", "B", "", K::LineInputRow},
    {"IC", "C", "", K::LineInputRow}, {"ID", "D", "", K::LineInputRow}, {"IT", "T", "", K::TelephoneInputRow},
};
constexpr DQ57xxSignalRow kDQ5746Rest[] = {
    {"O1", "1", "", K::NumberedOutputRow},  {"O2", "2", "", K::NumberedOutputRow},
    {"O3", "3", "", K::NumberedOutputRow},  {"O4", "4", "", K::NumberedOutputRow},
    {"OA", "A", "", K::LineOutputRow},      {"OB", "B", "", K::LineOutputRow},
    {"OC", "C", "", K::LineOutputRow},      {"OD", "D", "", K::LineOutputRow},
    {"OT", "T", "", K::TelephoneOutputRow}, {"OL", "L", "", K::ExtraOutputRow},
    {"P", "P", "", K::SubMixOutputRow},     {"W", "W", "", K::SubMixOutputRow},
    {"X", "X", "", K::SubMixOutputRow},     {"Y", "Y", "", K::SubMixOutputRow},
    {"Z", "Z", "", K::SubMixOutputRow},     {"R1", "R1", "", K::ReferenceRow},
    {"R2", "R2", "", K::ReferenceRow},      {"SignalGenerator", "SG", "", K::GeneratorRow},
};

constexpr DQ57xxSignalRow kDQ5713Inputs[] = {
    {"I1", "1", "", K::MicInputRow},
    {"IA", "A", "", K::LineInputRow},
    {"IB", "B", "", K::LineInputRow},
    {"IT", "T", "", K::TelephoneInputRow},
};
constexpr DQ57xxSignalRow kDQ5713Rest[] = {
    {"O1", "1", "", K::NumberedOutputRow},
    {"OA", "A", "", K::LineOutputRow},
    {"OB", "B", "", K::LineOutputRow},
    {"OT", "T", "", K::TelephoneOutputRow},
    {"P", "P", "", K::SubMixOutputRow},
    {"W", "W", "", K::SubMixOutputRow},
    {"X", "X", "", K::SubMixOutputRow},
    {"Y", "Y", "", K::SubMixOutputRow},
    {"Z", "Z", "", K::SubMixOutputRow},
    {"R1", "R1", "", K::ReferenceRow},
    {"SignalGenerator", "SG", "", K::GeneratorRow},
};

constexpr DQ57xxSignalRow kDQ5712Inputs[] = {
    {"I1", "1", "", K::MicInputRow},
    {"IA", "A", "", K::LineInputRow},
    {"IB", "B", "", K::LineInputRow},
};
constexpr DQ57xxSignalRow kDQ5712Rest[] = {
    {"O1", "1", "", K::NumberedOutputRow},
    {"OA", "A", "", K::LineOutputRow},
    {"OB", "B", "", K::LineOutputRow},
    {"W", "W", "", K::SubMixOutputRow},
    {"X", "X", "", K::SubMixOutputRow},
    {"Y", "Y", "", K::SubMixOutputRow},
    {"Z", "Z", "", K::SubMixOutputRow},
    {"R1", "R1", "", K::ReferenceRow},
    {"SignalGenerator", "SG", "", K::GeneratorRow},
};

constexpr DQ57xxSignalRow kDQ5705Inputs[] = {
    {"IT", "T", "", K::TelephoneInputRow},
};
constexpr DQ57xxSignalRow kDQ5705Rest[] = {
    {"OT", "T", "", K::TelephoneOutputRow},
    {"P", "P", "", K::SubMixOutputRow},
    {"SignalGenerator", "SG", "", K::GeneratorRow},
};

std::vector<DQ57xxSignalRow> Join(std::span<const DQ57xxSignalRow> inputs,
                                  std::span<const DQ57xxSignalRow> rest) {
    std::vector<DQ57xxSignalRow> rows(inputs.begin(), inputs.end());
    rows.insert(rows.end(), std::begin(kBus), std::end(kBus));
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

} // namespace

std::span<const DQ57xxSignalRow> DQ57xxSignalTable(DQ57xxModel model) {
    // Indexed by the model's number.
    static const std::vector<DQ57xxSignalRow> tables[] = {
        Join(kDQ5790Inputs, kDQ5790Rest), Join(kDQ5746Inputs, kDQ5746Rest), Join(kDQ5746Inputs, kDQ5746Rest),
        Join(kDQ5713Inputs, kDQ5713Rest), Join(kDQ5712Inputs, kDQ5712Rest), Join(kDQ5705Inputs, kDQ5705Rest),
    };
    const auto index = static_cast<std::size_t>(model);
    if (index >= std::size(tables)) return {};
    return tables[index];
}
