#include "support/wizard/WizardCatalogue.h"

#include <string>

#include "devicefamily/DQ57xxSignalTables.h"
#include "framework/CSignals.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"

namespace mwtest {

std::shared_ptr<CDeviceSpec> WizardCatalogueDevice(DQ57xxModel model) {
    // The five catalogue models come from the wizard model's own catalogue.
    CProjectWizard wizard;
    wizard.InitAddDeviceList();
    for (const auto& device : wizard.AddDeviceList.Items())
        if (device->Name == DQ57xxModelName(model)) return device;

    // The DQ5746e is in no catalogue; the mapper tests still use one, made the same way.
    CSignals modelSignals;
    for (const auto& row : DQ57xxSignalTable(model))
        modelSignals.Add(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
    auto device = std::make_shared<CDeviceSpec>();
    device->Name = DQ57xxModelName(model);
    device->SetAddress("H00");
    device->Description = "A 4 input echo canceller with telephone hybrid.";
    device->InitFromSignals(modelSignals);
    return device;
}

}  // namespace mwtest
