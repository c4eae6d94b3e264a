#pragma once
// The gating of a six-model device's microphone inputs, one row each: automixer, gate control, threshold
// kind, thresholds and priority.

#include "reports/RDQ57xxChannelTable.h"

namespace reports {

class RDQ57xxGating : public RDQ57xxChannelTable {
public:
    RDQ57xxGating();
};

} // namespace reports
