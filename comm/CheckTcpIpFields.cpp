/*
 * Tests the host before the port, so if both are bad the host's message is returned; the host is
 * only checked for being blank.
 */
#include "comm/CheckTcpIpFields.h"

#include <cstdint>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"

std::string CheckTcpIpFields(const std::string& host, const std::string& port) {
    if (vb::Trim(host).empty()) return "Hostname cannot be empty.";
    const std::string trimmed = vb::Trim(port);
    if (trimmed.empty()) return "Port cannot be empty.";
    try {
        // A VBError from either conversion ends in the same message as a number outside the range.
        if (!vb::IsNumeric(vb::Variant(trimmed))) return "Port must be in the range [0-65535].";
        const std::int32_t number = vb::CLng(vb::Variant(trimmed));
        if (number < 0 || number > 65535) return "Port must be in the range [0-65535].";
    } catch (const vb::VBError&) {
        return "Port must be in the range [0-65535].";
    }
    return {};
}
