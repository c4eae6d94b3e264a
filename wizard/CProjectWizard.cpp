#include "wizard/CProjectWizard.h"

#include <string>

#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/CStdSignalMapper.h"
#include "wizard/CZoneSignalMapper.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizardSerializer.h"
#include "wizard/CUserSignalsSerializer.h"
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

bool CProjectWizard::SaveToFile(const std::string& fileName) {
    CProjectWizardSerializer serializer;
    return serializer.SaveToFile(fileName, *this);
}

bool CProjectWizard::ReadFromFile(const std::string& fileName, std::string& message) {
    CProjectWizardSerializer serializer;
    const bool read = serializer.ReadFromFile(fileName, *this, message);
    if (read) {
        ZoneMappingOptions = 0;
        RoutingStyleCode = 0;
    }
    return read;
}

bool CProjectWizard::ReadUserDefinedSignals(std::string& message) {
    CUserSignalsSerializer serializer;
    return serializer.ReadUserSignalsFromFile(*this, message);
}

namespace {

template <typename List>
bool CollectionHasSig(const List& list, std::int32_t sig) {
    const int count = list.Count();
    for (int i = 1; i <= count; ++i)
        if (list.Item(i)->sig == sig) return true;
    return false;
}

template <typename Result, typename Signals, typename Catalogue>
Result UsedUserDefinedTypes(const Signals& signals, const Catalogue& catalogue) {
    Result used;
    for (const auto& signal : signals.Items()) {
        if (!signal->IsUserDefined()) continue;
        if (used.Count() > 0 && CollectionHasSig(used, signal->sig)) continue;
        const auto& type = catalogue.Item(std::to_string(signal->sig));
        used.Add(type, std::to_string(type->sig));
    }
    return used;
}

}  // namespace

bool CProjectWizard::UsedUserDefinedSignals() const {
    for (const auto& input : UserInputList.Items())
        if (input->IsUserDefined()) return true;
    for (const auto& output : UserOutputList.Items())
        if (output->IsUserDefined()) return true;
    return false;
}

CProjectWizard::List<CInputSpec> CProjectWizard::UsedUserDefinedInputs() const {
    return UsedUserDefinedTypes<List<CInputSpec>>(UserInputList, UserDefinedInputList);
}

CProjectWizard::List<COutputSpec> CProjectWizard::UsedUserDefinedOutputs() const {
    return UsedUserDefinedTypes<List<COutputSpec>>(UserOutputList, UserDefinedOutputList);
}
