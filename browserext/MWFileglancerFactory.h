#pragma once
// The class factory of MWFileglancer. There is one, living as long as the library; references to it do
// not keep the library loaded, LockServer does.

#include "platform/shell/IClassFactory.h"

class MWFileglancerFactory final : public platform::IClassFactory {
public:
    static MWFileglancerFactory& Instance();

    platform::HRESULT QueryInterface(const platform::IID& iid, void** object) override;
    platform::ULONG AddRef() override { return 2; }
    platform::ULONG Release() override { return 1; }
    platform::HRESULT CreateInstance(platform::IUnknown* outer, const platform::IID& iid, void** object) override;
    platform::HRESULT LockServer(platform::BOOL lock) override;
};
