/*
 * Opens a server library, looks up its four exports once and forwards calls through the stored
 * pointers. Load hands out an object only when all four were found, so the forwarding methods call
 * them unchecked.
 */
#include "platform/shell/InprocServer.h"

#include <dlfcn.h>

#include "platform/shell/ComPtr.h"
#include "platform/shell/IClassFactory.h"

namespace platform {

namespace {

template <typename Fn>
Fn Export(void* handle, const char* name) {
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

} // namespace

std::unique_ptr<InprocServer> InprocServer::Load(const std::string& path, std::string* error) {
    // RTLD_NOW makes an unresolved function fail here instead of in a later call. RTLD_LOCAL keeps
    // the exports out of other libraries' symbol lookup, since each server uses the same four
    // names.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) *error = dlerror();
        return nullptr;
    }
    std::unique_ptr<InprocServer> server(new InprocServer);
    server->mPath = path;
    server->mHandle = handle;
    server->mGetClassObject = Export<DllGetClassObjectFn>(handle, "DllGetClassObject");
    server->mCanUnloadNow = Export<DllCanUnloadNowFn>(handle, "DllCanUnloadNow");
    server->mRegisterServer = Export<DllRegisterServerFn>(handle, "DllRegisterServer");
    server->mUnregisterServer = Export<DllUnregisterServerFn>(handle, "DllUnregisterServer");
    if (!server->mGetClassObject || !server->mCanUnloadNow || !server->mRegisterServer || !server->mUnregisterServer) {
        if (error) *error = path + " does not export the four server functions";
        return nullptr;  // closes it: it can have made nothing yet
    }
    return server;
}

InprocServer::~InprocServer() {
    // mCanUnloadNow is null only when Load gave up on an incomplete library, which is then closed
    // without asking. Otherwise a library that does not answer S_OK stays mapped, because objects
    // still in use would run its code.
    if (mHandle && (!mCanUnloadNow || mCanUnloadNow() == S_OK)) dlclose(mHandle);
}

HRESULT InprocServer::GetClassObject(const CLSID& classId, const IID& iid, void** object) const {
    return mGetClassObject(classId, iid, object);
}

HRESULT InprocServer::CreateInstance(const CLSID& classId, const IID& iid, void** object) const {
    if (!object) return E_POINTER;
    *object = nullptr;
    ComPtr<IClassFactory> factory;
    const HRESULT hr = mGetClassObject(classId, IID_IClassFactory, factory.PutVoid());
    if (Failed(hr)) return hr;
    return factory->CreateInstance(nullptr, iid, object);
}

HRESULT InprocServer::CanUnloadNow() const { return mCanUnloadNow(); }
HRESULT InprocServer::RegisterServer() const { return mRegisterServer(); }
HRESULT InprocServer::UnregisterServer() const { return mUnregisterServer(); }

} // namespace platform
