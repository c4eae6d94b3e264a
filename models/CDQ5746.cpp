/*
 * Instantiates the shared document template for the DQ5746, as its header promises.
 */
#include "models/CDQ5746.h"

#include "models/CDQ57xxReactionsImpl.h"

template class CDQ57xxDocument<DQ5746Traits>;
