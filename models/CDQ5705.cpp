/*
 * Compiles the DQ5705 document's template code here, matching the header's extern declaration.
 */
#include "models/CDQ5705.h"

#include "models/CDQ57xxReactionsImpl.h"

// Stays below the includes: only member bodies already defined are instantiated.
template class CDQ57xxDocument<DQ5705Traits>;
