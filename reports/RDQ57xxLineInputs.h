#pragma once
// The line inputs of a six-model device, the telephone input among them, one row each.

#include "reports/RDQ57xxChannelTable.h"

namespace reports {

class RDQ57xxLineInputs : public RDQ57xxChannelTable {
public:
    RDQ57xxLineInputs();
};

} // namespace reports
