#include "models/DQ57xxModelTraits.h"

#include "framework/IAttributeStore.h"

namespace dq57xxmodels {

void AddHeadsetInterface(IAttributeStore& store) { store.Add("HeadsetInterface", vb::Integer(0), 321, ""); }

} // namespace dq57xxmodels
