#pragma once
// The firmware-upload library (libdqprog.so) as the main program reaches it: loaded once, by its full path in
// the program folder, on the first use of any of its functions; the current folder is never touched, so
// nothing else in the process is surprised by a change of it. A function the library lacks (or a library
// that does not load) is logged once and stays nullptr; callers then go on as the library's failure result.
//
// Tests replace the functions with SetDQProgFunctions, which also keeps the library from being loaded.

#include "uploader/DQProg.h"

struct DQProgFunctions {
    DQTestRTSSupportFn TestRTSSupport = nullptr;
    DQReadDQBDescriptionFn ReadDQBDescription = nullptr;
};

// The bound functions, loading the library on the first call.
const DQProgFunctions& DQProgLibrary();
// Replaces the functions (until the next call); returns the ones in use before.
DQProgFunctions SetDQProgFunctions(const DQProgFunctions& functions);
