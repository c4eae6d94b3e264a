#pragma once
// The input channels' filter response charts.

#include "reports/RDQ57xxFilterGraphs.h"

namespace reports {

class RDQ57xxInputFilterGraphs : public RDQ57xxFilterGraphs {
public:
    RDQ57xxInputFilterGraphs() : RDQ57xxFilterGraphs(1, "Input") {}
};

} // namespace reports
