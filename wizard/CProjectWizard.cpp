#include "wizard/CProjectWizard.h"

#include <string>

#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/CStdSignalMapper.h"
#include "wizard/CZoneSignalMapper.h"
#include "wizard/COutputSpec.h"
#include "wizard/CZoneSpec.h"

void CProjectWizard::SetHaveModifiedInputsOrOutputs(bool modified) {
    mHaveModifiedInputsOrOutputs = modified;
    if (modified) {
        ZoneMappingOptions = 0;
        RoutingStyleCode = 0;
    }
}

std::shared_ptr<ISignalMapper> CProjectWizard::NewSignalMapper(std::int32_t type) {
    if (type == 1) return std::make_shared<CZoneSignalMapper>();
    return std::make_shared<CStdSignalMapper>();
}

void CProjectWizard::SetMappingType(std::int32_t type) {
    mMappingType = type;
    if (type == 0 || type == 1) mSignalMapper = NewSignalMapper(type);
}

std::shared_ptr<CInputSpec> CProjectWizard::FindInput(std::int32_t sig) const {
    const auto& list = (sig & 0x20000000) ? UserDefinedInputList : AddInputList;
    return list.Item(std::to_string(sig));
}

std::shared_ptr<COutputSpec> CProjectWizard::FindOutput(std::int32_t sig) const {
    const auto& list = (sig & 0x20000000) ? UserDefinedOutputList : AddOutputList;
    return list.Item(std::to_string(sig));
}
