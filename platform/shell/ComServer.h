#pragma once
// The four functions an in-process server library exports with C linkage, and what they answer:
//   DllGetClassObject   the class factory of a class the library holds (CLASS_E_CLASSNOTAVAILABLE for others)
//   DllCanUnloadNow     S_OK when no object, page or lock of the library remains, else S_FALSE
//   DllRegisterServer   writes the library's registration; DllUnregisterServer takes it back

#include "platform/shell/IUnknown.h"

namespace platform {

extern "C" {
using DllGetClassObjectFn = HRESULT (*)(const CLSID& classId, const IID& iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
}

} // namespace platform
