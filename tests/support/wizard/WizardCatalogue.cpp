#include "support/wizard/WizardCatalogue.h"

#include <string>

#include "devicefamily/DQ57xxSignalTables.h"
#include "framework/CSignals.h"
#include "wizard/CDeviceSpec.h"

namespace mwtest {

std::shared_ptr<CDeviceSpec> WizardCatalogueDevice(DQ57xxModel model) {
    struct Entry {
        const char* address;
        const char* description;
    };
    Entry entry{"H00", "A 4 input echo canceller with telephone hybrid."};
    switch (model) {
    case DQ57xxModel::DQ5790: entry = {"F00", "An 8 input echo canceller."}; break;
    case DQ57xxModel::DQ5746: entry = {"B00", "A 4 input echo canceller with telephone hybrid."}; break;
    case DQ57xxModel::DQ5713: entry = {"S00", "A single input echo canceller with telephone hybrid."}; break;
    case DQ57xxModel::DQ5712: entry = {"Q00", "A single input echo canceller."}; break;
    case DQ57xxModel::DQ5705: entry = {"T00", "A telephone hybrid."}; break;
    case DQ57xxModel::DQ5746e: break;
    }
    CSignals modelSignals;
    for (const auto& row : DQ57xxSignalTable(model))
        modelSignals.Add(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
    auto device = std::make_shared<CDeviceSpec>();
    device->Name = DQ57xxModelName(model);
    device->SetAddress(entry.address);
    device->Description = entry.description;
    device->InitFromSignals(modelSignals);
    return device;
}

}  // namespace mwtest
