/*
 * Holds the DQ5790 instantiation; without it, the header's extern declaration leaves symbols
 * unresolved.
 */
#include "models/CDQ5790.h"

#include "models/CDQ57xxReactionsImpl.h"

template class CDQ57xxDocument<DQ5790Traits>;
