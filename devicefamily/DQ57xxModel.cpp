#include "devicefamily/DQ57xxModel.h"

const char* DQ57xxModelName(DQ57xxModel model) {
    switch (model) {
    case DQ57xxModel::DQ5790:
        return "DQ5790";
    case DQ57xxModel::DQ5746e:
        return "DQ5746e";
    case DQ57xxModel::DQ5746:
        return "DQ5746";
    case DQ57xxModel::DQ5713:
        return "DQ5713";
    case DQ57xxModel::DQ5712:
        return "DQ5712";
    case DQ57xxModel::DQ5705:
        return "DQ5705";
    }
    return "Unknown";
}

std::string DQ57xxDefaultsFileName(DQ57xxModel model) {
    return std::string(DQ57xxModelName(model)) + ".def";
}
