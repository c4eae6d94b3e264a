#pragma once
// The wizard's device catalogue as the tests need it: the wizard model's own catalogue entry of each model,
// and for the DQ5746e, which no catalogue offers, one made the same way from its signal table.

#include <memory>

#include "devicefamily/DQ57xxModel.h"

class CDeviceSpec;

namespace mwtest {

// Name, address (type letter and "00"), description, then InitFromSignals over the model's signal table.
std::shared_ptr<CDeviceSpec> WizardCatalogueDevice(DQ57xxModel model);

}  // namespace mwtest
