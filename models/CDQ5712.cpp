/*
 * Provides the explicit instantiation that users of the DQ5712 header link against.
 */
#include "models/CDQ5712.h"

#include "models/CDQ57xxReactionsImpl.h"

template class CDQ57xxDocument<DQ5712Traits>;
