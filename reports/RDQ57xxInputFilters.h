#pragma once
// The input channels' filter bands.

#include "reports/RDQ57xxFilters.h"

namespace reports {

class RDQ57xxInputFilters : public RDQ57xxFilters {
public:
    RDQ57xxInputFilters() : RDQ57xxFilters({1, "Input", "InputID", 720, 2340, 1260, 360}) {}
};

} // namespace reports
