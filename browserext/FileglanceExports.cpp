// The library's four exports; nothing else leaves libfileglance.so.

#include "browserext/FileglanceIds.h"
#include "browserext/FileglanceModule.h"
#include "browserext/FileglanceRegistration.h"
#include "browserext/MWFileglancerFactory.h"
#include "platform/shell/ComServer.h"

#define FILEGLANCE_EXPORT __attribute__((visibility("default")))

using namespace platform;

// S_OK tells the host it may unload the library, so one remaining lock is enough to answer
// S_FALSE.
extern "C" FILEGLANCE_EXPORT HRESULT DllCanUnloadNow() { return FileglanceModule::Locks() == 0 ? S_OK : S_FALSE; }

extern "C" FILEGLANCE_EXPORT HRESULT DllGetClassObject(const CLSID& classId, const IID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The caller's pointer is already null here, so a refused class leaves no stale value behind.
    if (classId != CLSID_MWFileglancer) return CLASS_E_CLASSNOTAVAILABLE;
    return MWFileglancerFactory::Instance().QueryInterface(iid, object);
}

extern "C" FILEGLANCE_EXPORT HRESULT DllRegisterServer() {
    // No C++ exception may cross the C interface; whatever is thrown becomes E_FAIL.
    try {
        const std::string path = FileglanceModule::Path();
        // Without the library's own path there is nothing to register.
        if (path.empty()) return E_FAIL;
        return RegisterFileglance(path);
    } catch (...) {
        return E_FAIL;
    }
}

extern "C" FILEGLANCE_EXPORT HRESULT DllUnregisterServer() {
    try {
        return UnregisterFileglance();
    } catch (...) {
        return E_FAIL;
    }
}
