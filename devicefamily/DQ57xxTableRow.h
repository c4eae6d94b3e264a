#pragma once
// One row of a settings-table section as data: the part of the key after the channel's prefix, the default,
// the flags, the part of the tag after the channel's prefix, and the condition under which the row exists.
// A section is added for one channel (or one numbered item) with a key prefix ("Input3"), a tag prefix
// ("Input 3") and the item's text ("3"), which some defaults end with ("Input 3" for a label).

#include <cstdint>
#include <string>

#include "platform/runtime/Variant.h"

struct DQ57xxTableDefault {
    enum class Type { Integer, Boolean, Text, TextAndItem };
    Type Kind = Type::Integer;
    std::int16_t Number = 0; // Integer; Boolean: 0 or 1
    const char* Text = "";   // Text; TextAndItem: the text before the item

    // The default as the attribute starts with it: its type is kept, since saving, comparing and the codec
    // read it.
    vb::Variant Value(const std::string& item) const {
        switch (Kind) {
        case Type::Integer:
            return vb::Variant(Number);
        case Type::Boolean:
            return vb::Variant(Number != 0);
        case Type::Text:
            return vb::Variant(std::string(Text));
        case Type::TextAndItem:
            return vb::Variant(std::string(Text) + item);
        }
        return {};
    }
};

namespace dqdefault {
constexpr DQ57xxTableDefault Int(std::int16_t n) {
    return {DQ57xxTableDefault::Type::Integer, n, ""};
}
constexpr DQ57xxTableDefault Bool(bool b) {
    return {DQ57xxTableDefault::Type::Boolean, std::int16_t(b ? 1 : 0), ""};
}
constexpr DQ57xxTableDefault Text(const char* s) {
    return {DQ57xxTableDefault::Type::Text, 0, s};
}
// The text followed by the item the section is added for: "Input " and "A" give "Input A".
constexpr DQ57xxTableDefault TextAndItem(const char* s) {
    return {DQ57xxTableDefault::Type::TextAndItem, 0, s};
}
} // namespace dqdefault

// Conditions a row may need; a section is added with the set that holds for it.
enum DQ57xxTableCondition : std::uint8_t {
    kAlways = 0,
    kModelHasMicInputs = 0x1,
    kNotTelephoneOrExtraOutput = 0x2,
    kMicInputSource = 0x4,
};

struct DQ57xxTableRow {
    const char* Key; // after the key prefix
    DQ57xxTableDefault Default;
    std::int32_t Flags;
    const char* Tag;             // after the tag prefix; nullptr: the attribute has no tag
    std::uint8_t When = kAlways; // every bit must hold
};
