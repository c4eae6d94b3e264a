// Queries: the command text of an attribute's setting sent with "?", so that the device answers with the
// reply that the reply parser stores. The tables are in DQQueryWords.cpp.

#include "comm/IDevice.h"
#include "devicefamily/DQQueryWords.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"

bool IDQ57xx::QueryAttribute(const std::string& key, bool /*flag*/) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    // While offline, or while the store records a value from the device, nothing is asked and any key,
    // known or not, answers True.
    if (!device || !store || store->BlockDeviceUpdate() || !device->Online()) return true;
    DQQuery query;
    if (!DQBuildQuery(key, query)) return false;
    if (query.ListsMacro)
        ListMacro(query.Macro);
    else
        SendToDevice(query.Command, query.Parameter, false, true);
    return true;
}
