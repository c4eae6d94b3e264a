/*
 * Emits the DQ5713 document's members once, so including files need not.
 */
#include "models/CDQ5713.h"

#include "models/CDQ57xxReactionsImpl.h"

template class CDQ57xxDocument<DQ5713Traits>;
