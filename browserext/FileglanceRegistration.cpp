#include "browserext/FileglanceRegistration.h"

#include "browserext/FileglanceIds.h"
#include "platform/shell/Registrar.h"
#include "platform/shell/TypeLibrary.h"

using namespace platform;

namespace {

constexpr const char* kClassName = "MixWeaveFileglancer Class";
constexpr const char* kProgId = "MixWeaveFileglance.MixWeaveFileglancer.1";
constexpr const char* kIndependentProgId = "MixWeaveFileglance.MixWeaveFileglancer";
constexpr const char* kFileType = "MixWeaverApp.DQBFile";
constexpr const char* kInfoTipHandler = "{00021500-0000-0000-C000-000000000046}";

RegistryScriptKey Key(std::string name, RegistryRule rule, std::optional<std::string> value = std::nullopt,
                      std::vector<RegistryScriptKey> subkeys = {}) {
    return RegistryScriptKey{std::move(name), rule, std::move(value), {}, std::move(subkeys)};
}

const RegistryScript& ClassesRootScript() {
    using enum RegistryRule;
    static const RegistryScript script{
        RegistryRoot::ClassesRoot,
        {
            Key(kProgId, Remove, kClassName, {Key("CLSID", Remove, kFileglancerClassText)}),
            Key(kIndependentProgId, Remove, kClassName,
                {Key("CLSID", Remove, kFileglancerClassText), Key("CurVer", Remove, kProgId)}),
            Key("CLSID", NoRemove, std::nullopt,
                {Key(kFileglancerClassText, ForceRemove, kClassName,
                     {
                         Key("ProgID", Remove, kProgId),
                         Key("VersionIndependentProgID", Remove, kIndependentProgId),
                         Key("Programmable", Remove),
                         RegistryScriptKey{"InprocServer32", Remove, "%MODULE%", {{"ThreadingModel", "Apartment"}}, {}},
                         Key("TypeLib", Remove, kFileglanceLibraryText),
                     })}),
            Key(".dqb", NoRemove, kFileType),
            Key(kFileType, NoRemove, std::nullopt,
                {Key("ShellEx", ForceRemove, std::nullopt,
                     {
                         Key(kInfoTipHandler, Remove, kFileglancerClassText),
                         Key("PropertySheetHandlers", Remove, std::nullopt, {Key(kFileglancerClassText, Remove)}),
                     })}),
            Key("Folder", NoRemove, std::nullopt,
                {Key("ShellEx", NoRemove, std::nullopt,
                     {Key("ColumnHandlers", NoRemove, std::nullopt, {Key(kFileglancerClassText, Remove)})})}),
        }};
    return script;
}

const RegistryScript& LocalMachineScript() {
    static const RegistryScript script{
        RegistryRoot::LocalMachine,
        {RegistryScriptKey{"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved",
                           RegistryRule::NoRemove,
                           std::nullopt,
                           {{kFileglancerClassText, "DQB File Properties"}},
                           {}}}};
    return script;
}

const TypeLibraryInfo& TypeLibrary() {
    static const TypeLibraryInfo info{
        kFileglanceLibraryText, 1, 0, "MWFileglance 1.0 Type Library",
        {{kFileglancerInterfaceText, "IMWFileglancer Interface"}},
        {{kFileglancerClassText, "MWFileglancer Class"}}};
    return info;
}

} // namespace

HRESULT RegisterFileglance(const std::string& libraryPath) {
    Registrar registrar;
    registrar.AddReplacement("MODULE", libraryPath);
    for (const RegistryScript* script : {&ClassesRootScript(), &LocalMachineScript()})
        if (const HRESULT hr = registrar.Register(*script); Failed(hr)) return hr;
    return RegisterTypeLibrary(TypeLibrary(), libraryPath);
}

HRESULT UnregisterFileglance() {
    Registrar registrar;
    HRESULT result = UnregisterTypeLibrary(TypeLibrary());
    // Take back as much as possible even when one part fails.
    for (const RegistryScript* script : {&LocalMachineScript(), &ClassesRootScript()})
        if (const HRESULT hr = registrar.Unregister(*script); Failed(hr)) result = hr;
    return result;
}
