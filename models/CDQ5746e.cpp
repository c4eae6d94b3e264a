/*
 * Instantiates the DQ5746e document from its own traits, separately from the DQ5746.
 */
#include "models/CDQ5746e.h"

#include "models/CDQ57xxReactionsImpl.h"

template class CDQ57xxDocument<DQ5746eTraits>;
