#pragma once
// The wizard's device catalogue as the tests need it: the wizard model's own catalogue entry of each model,
// and for the DQ5746e, which no catalogue offers, one made the same way from its signal table.

#include <memory>

#include "devicefamily/DQ57xxModel.h"

class CDeviceSpec;
class CProjectWizard;

namespace mwtest {

// Name, address (type letter and "00"), description, then InitFromSignals over the model's signal table.
std::shared_ptr<CDeviceSpec> WizardCatalogueDevice(DQ57xxModel model);

// The wizard's catalogues as a new model would hold them: every built-in input and output type (code,
// class, HasComplement on the classes that come with their complement, and texts of this fixture's own:
// "Input <code>", "Output <code>", category, group, label and description naming the code) keyed by code,
// and the five catalogue devices DQ5790, DQ5746, DQ5713, DQ5712 and DQ5705 in that order.
void FillWizardCatalogue(CProjectWizard& wizard);

}  // namespace mwtest
