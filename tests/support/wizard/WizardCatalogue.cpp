/*
 * Supplies catalogue devices for the wizard tests, taken from a temporary wizard or, for the model
 * it lacks, built from the signal table. It also fills a given wizard's input, output and device
 * lists from fixed tables of type codes and classes. The device list is filled through the same
 * lookup that single tests use.
 */
#include "support/wizard/WizardCatalogue.h"

#include <cstdint>
#include <string>
#include <utility>

#include "devicefamily/DQ57xxSignalTables.h"
#include "framework/CSignals.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"

namespace mwtest {

std::shared_ptr<CDeviceSpec> WizardCatalogueDevice(DQ57xxModel model) {
    // The five catalogue models come from the wizard model's own catalogue.
    CProjectWizard wizard;
    wizard.InitAddDeviceList();
    // The match is by model name. The returned shared pointer keeps the device alive after the
    // local wizard is gone.
    for (const auto& device : wizard.AddDeviceList.Items())
        if (device->Name == DQ57xxModelName(model)) return device;

    // The DQ5746e is in no catalogue; the mapper tests still use one, made the same way.
    CSignals modelSignals;
    // Reached only when no catalogue name matched. The address below is therefore the fixed "H00"
    // of the DQ5746e and is not derived from the model.
    for (const auto& row : DQ57xxSignalTable(model))
        modelSignals.Add(std::string(row.Name), std::string(row.Title), std::string(row.Group), row.Kind);
    auto device = std::make_shared<CDeviceSpec>();
    device->Name = DQ57xxModelName(model);
    device->SetAddress("H00");
    device->Description = "A 4 input echo canceller with telephone hybrid.";
    device->InitFromSignals(modelSignals);
    return device;
}

namespace {

using CatalogueType = std::pair<std::int32_t, std::int32_t>;  // code, class

// Some codes come twice, plain and with 0x40000000 added. The decimal key keeps them apart: 2 is
// filed under "2" and 0x40000002 under "1073741826". Within one table a code must not repeat, as
// it becomes the key.
constexpr CatalogueType kCatalogueInputs[] = {
    {2000, 1}, {2001, 1},       {2004, 1}, {2002, 2},       {2003, 2}, {2, 4},          {0x40000002, 4},
    {3, 4},    {0x40000003, 4}, {1, 5},    {8, 9},          {4, 3},    {0x40000004, 3}, {13, 3},
    {14, 3},   {15, 3},         {16, 3},   {17, 3},
};

constexpr CatalogueType kCatalogueOutputs[] = {
    {1, 5},          {2, 8},  {3, 4},          {0x40000003, 4}, {12, 4}, {0x4000000C, 4}, {9, 4},
    {0x40000009, 4}, {11, 4}, {0x4000000B, 4}, {10, 7},         {0x4000000A, 7}, {8, 9}, {4, 3},
    {0x40000004, 3}, {13, 3}, {14, 3},         {15, 3},         {16, 3},         {17, 3},
};

// Serves inputs and outputs alike, since both spec types have the members set here.
template <typename Spec>
std::shared_ptr<Spec> CatalogueEntry(const char* direction, const CatalogueType& type) {
    auto spec = std::make_shared<Spec>();
    const std::string code = std::to_string(type.first);
    spec->sig = type.first;
    spec->SignalClass = type.second;
    // Classes 3, 5 and 9 get the flag: {13, 3} and {1, 5} have it, {10, 7} does not.
    spec->HasComplement = type.second == 3 || type.second == 5 || type.second == 9;
    spec->Name = std::string(direction) + " " + code;
    spec->CategoryName = "Category " + code;
    spec->GroupName = "Group " + code;
    spec->DefaultLabel = "Label " + code;
    spec->Description = "Type " + code;
    return spec;
}

}  // namespace

// Adds without clearing, so the wizard's lists should be empty beforehand. Inputs and outputs may
// share a code such as 8, because each direction has its own list.
void FillWizardCatalogue(CProjectWizard& wizard) {
    for (const auto& type : kCatalogueInputs)
        wizard.AddInputList.Add(CatalogueEntry<CInputSpec>("Input", type), std::to_string(type.first));
    for (const auto& type : kCatalogueOutputs)
        wizard.AddOutputList.Add(CatalogueEntry<COutputSpec>("Output", type), std::to_string(type.first));
    // Devices are added without a key, so their order here is what a test can rely on.
    for (const DQ57xxModel model :
         {DQ57xxModel::DQ5790, DQ57xxModel::DQ5746, DQ57xxModel::DQ5713, DQ57xxModel::DQ5712, DQ57xxModel::DQ5705})
        wizard.AddDeviceList.Add(WizardCatalogueDevice(model));
}

}  // namespace mwtest
