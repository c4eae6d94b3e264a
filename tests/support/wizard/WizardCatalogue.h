#pragma once
// The wizard's device catalogue as the tests need it: each model's specification made from the model's own
// signal table, with the catalogue's address and description.

#include <memory>

#include "devicefamily/DQ57xxModel.h"

class CDeviceSpec;

namespace mwtest {

// Name, address (type letter and "00"), description, then InitFromSignals over the model's signal table.
std::shared_ptr<CDeviceSpec> WizardCatalogueDevice(DQ57xxModel model);

}  // namespace mwtest
