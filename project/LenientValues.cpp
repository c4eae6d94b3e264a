/*
 * Reads one application setting as text, with an empty text when the lookup raises a VBError.
 */
#include "project/LenientValues.h"

#include "framework/IApplication.h"
#include "platform/runtime/VBError.h"

std::string ApplicationText(const char* name) {
    auto app = GetApplication();
    if (!app) return {};
    try {
        return AsText(app->GetValue(name));
    } catch (const vb::VBError&) {
        return {};
    }
}
