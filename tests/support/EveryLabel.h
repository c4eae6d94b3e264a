#pragma once
// Every name a document holds (its attributes whose names end in "Label": the device's label, the channels',
// bus channels', macros', presets' and logic pins' names, and the accessories' copies of them) set to one
// text, as the device would report it, so that the windows can be checked with their names at the longest.

#include <string>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"

namespace mwtest {

inline void SetEveryLabel(IAttributeStore& store, const std::string& name) {
    if (!store.Store()) return;
    for (const auto& attribute : store.Store()->Attributes())
        if (vb::EndsWith(attribute->Name(), "Label")) store.SetDeviceValue(attribute->Name(), vb::Variant(name));
}

} // namespace mwtest
