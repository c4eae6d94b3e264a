#pragma once
// The device document of the DQ5790.

#include "models/CDQ57xxDocument.h"

extern template class CDQ57xxDocument<DQ5790Traits>;
using CDQ5790 = CDQ57xxDocument<DQ5790Traits>;
