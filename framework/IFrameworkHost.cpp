#include "framework/IFrameworkHost.h"

#include "platform/runtime/VBError.h"

namespace {
const char* const kClass = "IFrameworkHost";
}

std::string IFrameworkHost::SelectOpenFile(const std::string&, const std::string&, const std::string&) { return ""; }

std::string IFrameworkHost::SelectSaveFile(const std::string&, const std::string&, const std::string&) { return ""; }

std::string IFrameworkHost::SelectMacro(const platform::XmlNode&) {
    throw vb::VBError(vb::errInvalidCall, "There is no window to choose a macro in.", kClass);
}

void IFrameworkHost::EditMacroParameters(const platform::XmlNode&) {
    throw vb::VBError(vb::errInvalidCall, "There is no window to fill in the macro's parameters in.", kClass);
}
