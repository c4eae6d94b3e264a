#pragma once
// The output channels' filter bands.

#include "reports/RDQ57xxFilters.h"

namespace reports {

class RDQ57xxOutputFilters : public RDQ57xxFilters {
public:
    RDQ57xxOutputFilters() : RDQ57xxFilters({2, "Output", "OutputID", 810, 2430, 1170, 345}) {}
};

} // namespace reports
