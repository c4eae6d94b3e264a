#pragma once
// Hosts of the crosspoint grid as the pages lay it out: the DQ5790 matrix (a row per matrix input, a column
// per matrix output, with headers, the input channels, automixer and AEC columns, and the output channels,
// references and NOM switches below) and the chain's 8 x 8 bus automixer view with a document holding its
// "Device" keys.

#include <map>
#include <string>
#include <utility>

#include "GridFixture.h"
#include "devicefamily/DQ57xxModel.h"

namespace mwtest {

struct MatrixLayout {
    static constexpr int kInputColumn = 1;
    static constexpr int kAutomixerColumn = 2;
    static constexpr int kAECColumn = 3;
    static constexpr int kFirstOutputColumn = 4;
    int rows = 0, cols = 0;
    int outputRow = 0; // output channels and reference gains
    int nomRow = 0;
    std::map<std::string, int> rowOf; // by input code
    std::map<std::string, int> colOf; // by output code
    std::pair<int, int> Crosspoint(const std::string& input, const std::string& output) const {
        return {rowOf.at(input), colOf.at(output)};
    }
};

// Lays the model's matrix out on the grid and repaints it; cells 540 x 270 twips.
MatrixLayout LayOutMatrix(KIRVGrid& grid, DQ57xxModel model);

// The bus automixer view's document: for devices 0 to 7, inputs 1 to 8 with a label, an automixer (1 or 2,
// 0 none) and a gate level, and the bus of each device's two automixers.
class BusAutomixerDocument : public GridStore {
public:
    BusAutomixerDocument();
    static std::string InputKey(int device, int input, const std::string& property);
    static std::string BusKey(int device, int automixer);
};

// Row d is device d, column i - 1 its input i.
void LayOutBusAutomixer(KIRVGrid& grid);

} // namespace mwtest
