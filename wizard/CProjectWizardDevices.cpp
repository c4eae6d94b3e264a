// The five models the wizard designs with: a creator per model that builds a fresh device specification, one
// free channel slot per channel of the model's own signal table, and the device catalogue the device page
// offers. The bus, submix and reference signals of a table reach only the device specification's bus lists.

#include <memory>
#include <string>

#include "devicefamily/DQ57xxModel.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "framework/CSignals.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"

namespace {

std::shared_ptr<CDeviceSpec> NewModelSpec(DQ57xxModel model, const char* address, const char* description) {
    auto device = std::make_shared<CDeviceSpec>();
    device->Name = DQ57xxModelName(model);
    device->SetAddress(address);
    device->Description = description;
    CSignals modelSignals;
    for (const auto& row : DQ57xxSignalTable(model))
        modelSignals.Add(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
    device->InitFromSignals(modelSignals);
    return device;
}

}  // namespace

std::shared_ptr<CDeviceSpec> CProjectWizard::CreateDQ5790() const {
    return NewModelSpec(DQ57xxModel::DQ5790, "F00", "An 8 input echo canceller.");
}

std::shared_ptr<CDeviceSpec> CProjectWizard::CreateDQ5746() const {
    return NewModelSpec(DQ57xxModel::DQ5746, "B00", "A 4 input echo canceller with telephone hybrid.");
}

std::shared_ptr<CDeviceSpec> CProjectWizard::CreateDQ5713() const {
    return NewModelSpec(DQ57xxModel::DQ5713, "S00", "A single input echo canceller with telephone hybrid.");
}

std::shared_ptr<CDeviceSpec> CProjectWizard::CreateDQ5712() const {
    return NewModelSpec(DQ57xxModel::DQ5712, "Q00", "A single input echo canceller.");
}

std::shared_ptr<CDeviceSpec> CProjectWizard::CreateDQ5705() const {
    return NewModelSpec(DQ57xxModel::DQ5705, "T00", "A telephone hybrid.");
}

void CProjectWizard::InitAddDeviceList() {
    // Appends: the wizard window fills the catalogue once per model.
    AddDeviceList.Add(CreateDQ5790());
    AddDeviceList.Add(CreateDQ5746());
    AddDeviceList.Add(CreateDQ5713());
    AddDeviceList.Add(CreateDQ5712());
    AddDeviceList.Add(CreateDQ5705());
}
