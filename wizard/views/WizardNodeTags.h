#pragma once
// The tags of the dialog's tree nodes: text fields joined by a carriage return, field 0 a one-character kind
// marker of the dialog. A node holds what it stands for only there, so every handler reads it back by field.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/runtime/Strings.h"

namespace wizardtags {

// Field `index` of a tag, counted from 0; "" past the last field.
inline std::string TagField(const std::string& tag, std::size_t index) {
    const std::vector<std::string> fields = vb::Split(tag, "\r");
    return index < fields.size() ? fields[index] : std::string();
}

inline std::string JoinTag(std::initializer_list<std::string> fields) {
    return vb::Join(fields, "\r");
}

} // namespace wizardtags
