#pragma once
// The device document of the DQ5705.

#include "models/CDQ57xxDocument.h"

extern template class CDQ57xxDocument<DQ5705Traits>;
using CDQ5705 = CDQ57xxDocument<DQ5705Traits>;
