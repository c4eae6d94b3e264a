#pragma once
// The device document of the DQ5746.

#include "models/CDQ57xxDocument.h"

extern template class CDQ57xxDocument<DQ5746Traits>;
using CDQ5746 = CDQ57xxDocument<DQ5746Traits>;
