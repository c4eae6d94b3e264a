#pragma once
// The tags of the dialog's tree nodes: text fields joined by a carriage return, field 0 a one-character kind
// marker of the dialog. A node holds what it stands for only there, so every handler reads it back by field.

#include <cstddef>
#include <initializer_list>
#include <string>

namespace wizardtags {

// Field `index` of a tag, counted from 0; "" past the last field.
inline std::string TagField(const std::string& tag, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = tag.find('\r', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const std::size_t end = tag.find('\r', start);
    return tag.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

inline std::string JoinTag(std::initializer_list<std::string> fields) {
    std::string tag;
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) tag += '\r';
        first = false;
        tag += field;
    }
    return tag;
}

} // namespace wizardtags
