/*
 * Converts variants leniently: Empty and Null are ruled out first, then a VBError from the
 * conversion becomes false or empty text.
 */
#include "framework/LenientValues.h"

#include "platform/runtime/VBError.h"

bool AsBool(const vb::Variant& value) {
    try {
        return !value.IsEmpty() && !value.IsNull() && vb::CBool(value);
    } catch (const vb::VBError&) {
        return false;
    }
}

std::string AsText(const vb::Variant& value) {
    try {
        return value.IsEmpty() || value.IsNull() ? std::string() : vb::CStr(value);
    } catch (const vb::VBError&) {
        return {};
    }
}
