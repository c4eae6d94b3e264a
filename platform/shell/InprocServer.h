#pragma once
// A server library loaded into the process the way a file browser loads one: by path, with dlopen, its
// four exports looked up. The library is closed when this goes and the library says it can be unloaded;
// otherwise it stays loaded for the rest of the process.

#include <memory>
#include <string>

#include "platform/shell/ComServer.h"

namespace platform {

class InprocServer {
public:
    // Null (with the loader's reason in error) when the library cannot be loaded or lacks an export.
    static std::unique_ptr<InprocServer> Load(const std::string& path, std::string* error = nullptr);
    ~InprocServer();
    InprocServer(const InprocServer&) = delete;
    InprocServer& operator=(const InprocServer&) = delete;

    const std::string& Path() const { return mPath; }
    HRESULT GetClassObject(const CLSID& classId, const IID& iid, void** object) const;
    // Through the class's factory.
    HRESULT CreateInstance(const CLSID& classId, const IID& iid, void** object) const;
    HRESULT CanUnloadNow() const;
    HRESULT RegisterServer() const;
    HRESULT UnregisterServer() const;

private:
    InprocServer() = default;

    std::string mPath;
    void* mHandle = nullptr;
    DllGetClassObjectFn mGetClassObject = nullptr;
    DllCanUnloadNowFn mCanUnloadNow = nullptr;
    DllRegisterServerFn mRegisterServer = nullptr;
    DllUnregisterServerFn mUnregisterServer = nullptr;
};

} // namespace platform
