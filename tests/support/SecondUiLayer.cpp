// A library that carries its own copy of the user-interface layer into the test program, as the firmware
// upload library does into MixWeaver: loading it and calling this installs a second key router.

#include "platform/ui/InputRouter.h"

extern "C" __attribute__((visibility("default"))) void InstallSecondKeyRouter() { platform::InputRouter::Install(); }
