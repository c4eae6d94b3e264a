/*
 * Answers for a tree without an application come from one shared instance, built on first use;
 * losing a file choice is harmless here, but unfilled macro parameters must stop the caller.
 */
#include "framework/IFrameworkHost.h"

#include "platform/runtime/VBError.h"

IFrameworkHost& IFrameworkHost::None() {
    static IFrameworkHost none;
    return none;
}

std::string IFrameworkHost::SelectOpenFile(const std::string&, const std::string&, const std::string&) { return ""; }

std::string IFrameworkHost::SelectSaveFile(const std::string&, const std::string&, const std::string&) { return ""; }

void IFrameworkHost::EditMacroParameters(const platform::XmlNode&) {
    throw vb::VBError(vb::errInvalidCall, "There is no window to fill in the macro's parameters in.",
                      "IFrameworkHost");
}
