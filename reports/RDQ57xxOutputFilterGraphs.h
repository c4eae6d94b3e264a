#pragma once
// The output channels' filter response charts.

#include "reports/RDQ57xxFilterGraphs.h"

namespace reports {

class RDQ57xxOutputFilterGraphs : public RDQ57xxFilterGraphs {
public:
    RDQ57xxOutputFilterGraphs() : RDQ57xxFilterGraphs(2, "Output") {}
};

} // namespace reports
