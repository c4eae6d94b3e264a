#pragma once
// The six models of the DQ57xx line. The family code never names a model class (the model documents build on
// this folder, not the other way round): where a model makes a difference, the owner answers which model it
// is. The numbers are fixed, since tables are indexed by them.

#include <array>
#include <string>

enum class DQ57xxModel : int {
    DQ5790 = 0,
    DQ5746e = 1,
    DQ5746 = 2,
    DQ5713 = 3,
    DQ5712 = 4,
    DQ5705 = 5,
};

inline constexpr std::array<DQ57xxModel, 6> kDQ57xxModels = {DQ57xxModel::DQ5790, DQ57xxModel::DQ5746e,
                                                             DQ57xxModel::DQ5746, DQ57xxModel::DQ5713,
                                                             DQ57xxModel::DQ5712, DQ57xxModel::DQ5705};

// The model's name as texts and file names carry it: "DQ5790", "DQ5746e", ...
const char* DQ57xxModelName(DQ57xxModel model);
// The name of the model's defaults file: the model name and ".def" ("DQ5746e.def"; case counts on Linux).
std::string DQ57xxDefaultsFileName(DQ57xxModel model);
