#pragma once
// The signal generator of a six-model device: one row of its label, gain, mute and noise type.

#include "reports/RDQ57xxChannelTable.h"

namespace reports {

class RDQ57xxSigGenInput : public RDQ57xxChannelTable {
public:
    RDQ57xxSigGenInput();
};

} // namespace reports
