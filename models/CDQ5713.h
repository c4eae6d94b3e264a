#pragma once
// The device document of the DQ5713.

#include "models/CDQ57xxDocument.h"

extern template class CDQ57xxDocument<DQ5713Traits>;
using CDQ5713 = CDQ57xxDocument<DQ5713Traits>;
