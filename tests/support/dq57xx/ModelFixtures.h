#pragma once
// What the protocol needs to know of each of the six models, as test data: the friendly name, the class
// name and address letter, the signal list in the model's order (name, title, group, kind; read from the
// program's own signal tables), the constant of the "P"-bus matrix length, the firmware feature
// "DQBusHasPBus" and the baseline version. A test document stands in for a model with these where a test is
// about the engine; the six model classes are checked against the same rows
// (tests/models).

#include <cstdint>
#include <string>
#include <vector>

#include "devicefamily/DQ57xxModel.h"

namespace mwtest {

using Model = DQ57xxModel;

struct SignalRow {
    std::string Name;
    std::string Title;
    std::string Group;
    std::int32_t Kind = 0;
};

struct ModelFixture {
    Model Id;
    std::string FriendlyName; // "DQ5790"
    std::string ClassName;    // "CDQ5790": the device base finds the baseline version by it
    char AddressLetter;       // 'F'
    std::vector<SignalRow> Signals;
    std::int16_t MinLengthOfPBusMatrixCommand = 0;
    std::string BaselineVersion;
    // The feature every model registers: its first version, no last one.
    static constexpr const char* kPBusFeature = "DQBusHasPBus";
    static constexpr const char* kPBusFeatureFrom = "1.99.0.21";
};

const std::vector<ModelFixture>& AllModelFixtures();
const ModelFixture& FixtureOf(Model model);

} // namespace mwtest
