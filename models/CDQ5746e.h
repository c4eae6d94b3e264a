#pragma once
// The device document of the DQ5746e.

#include "models/CDQ57xxDocument.h"

extern template class CDQ57xxDocument<DQ5746eTraits>;
using CDQ5746e = CDQ57xxDocument<DQ5746eTraits>;
