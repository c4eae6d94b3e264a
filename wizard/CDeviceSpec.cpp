#include "wizard/CDeviceSpec.h"

#include "framework/Global.h"

CDeviceSpec::CDeviceSpec() : mKey(NewKey()) {}
