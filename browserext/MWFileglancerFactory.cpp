#include "browserext/MWFileglancerFactory.h"

#include "browserext/FileglanceModule.h"
#include "browserext/MWFileglancer.h"

using namespace platform;

MWFileglancerFactory& MWFileglancerFactory::Instance() {
    static MWFileglancerFactory factory;
    return factory;
}

HRESULT MWFileglancerFactory::QueryInterface(const IID& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT MWFileglancerFactory::CreateInstance(IUnknown* outer, const IID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return MWFileglancer::Create(iid, object);
}

HRESULT MWFileglancerFactory::LockServer(BOOL lock) {
    if (lock)
        FileglanceModule::Lock();
    else
        FileglanceModule::Unlock();
    return S_OK;
}
