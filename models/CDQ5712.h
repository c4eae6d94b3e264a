#pragma once
// The device document of the DQ5712.

#include "models/CDQ57xxDocument.h"

extern template class CDQ57xxDocument<DQ5712Traits>;
using CDQ5712 = CDQ57xxDocument<DQ5712Traits>;
