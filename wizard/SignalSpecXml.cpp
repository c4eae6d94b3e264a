/*
 * Turns signal type codes into the ids stored in the wizard's files and back, and holds the small
 * XML helpers for layout text and attributes. Each direction has its own table, which one pair of
 * templates searches both ways. No id occurs twice within a table, so a listed code survives
 * writing and reading unchanged.
 */
#include "wizard/SignalSpecXml.h"

#include <array>
#include <utility>

namespace wizardxml {
namespace {

using StoredIdRow = std::pair<std::int32_t, std::int32_t>;  // code, stored id

// The ids are the file format's own numbers and must never change.
constexpr std::array<StoredIdRow, 21> kInputStoredIds{{
    {2000, 3},  {2001, 2},        {2004, 16}, {2002, 4},        {2003, 1},  {2, 11},  {0x40000002, 12},
    {3, 14},    {0x40000003, 15}, {1, 13},    {8, 5},           {4, 9},     {0x40000004, 10},
    {13, 17},   {14, 18},         {15, 19},   {16, 20},         {17, 21},   {5, 8},   {6, 7},  {7, 6},
}};

// The same code may store differently by direction: 2 is 11 in the input table and 12 here.
constexpr std::array<StoredIdRow, 23> kOutputStoredIds{{
    {1, 13},  {2, 12},          {3, 11},  {0x40000003, 22}, {12, 16}, {0x4000000C, 23}, {9, 9},  {0x40000009, 10},
    {11, 14}, {0x4000000B, 15}, {10, 7},  {0x4000000A, 8},  {8, 1},   {4, 5},           {0x40000004, 6},
    {13, 17}, {14, 18},         {15, 19}, {16, 20},         {17, 21}, {5, 4},           {6, 3},  {7, 2},
}};

// No row has id 0, so an unlisted code does not come back as itself: input code 9 stores 0, and 0
// reads back as 2.
template <std::size_t N>
std::int32_t StoredIdOf(const std::array<StoredIdRow, N>& table, std::int32_t sig) {
    if (sig & kUserDefinedBit) return sig;
    for (const auto& [code, id] : table)
        if (code == sig) return id;
    return 0;
}

template <std::size_t N>
std::int32_t SignalOfStoredId(const std::array<StoredIdRow, N>& table, std::int32_t storedId, std::int32_t fallback) {
    // This test must mirror the one in StoredIdOf, since user-defined codes were stored unchanged
    // and have no row to find.
    if (storedId & kUserDefinedBit) return storedId;
    for (const auto& [code, id] : table)
        if (id == storedId) return code;
    return fallback;
}

}  // namespace

void AppendLayout(platform::XmlDocument& xml, const platform::XmlNode& parent, int tabs) {
    parent.appendChild(xml.createTextNode("\r\n" + std::string(static_cast<std::size_t>(tabs), '\t')));
}

void SetSpecAttribute(platform::XmlDocument& xml, const platform::XmlNamedNodeMap& attributes,
                      const std::string& name, const std::string& value) {
    platform::XmlNode attribute = xml.createNode(platform::XmlNodeType::Attribute, name, kPmtNamespace);
    attribute.setNodeValue(value);
    attributes.setNamedItem(attribute);
}

std::optional<std::string> SpecAttribute(const platform::XmlNamedNodeMap& attributes, const std::string& name) {
    const platform::XmlNode attribute = attributes.getNamedItem(name);
    // An attribute that is present but empty yields an empty string, which callers can tell apart
    // from a missing one.
    if (!attribute) return std::nullopt;
    return attribute.nodeValue();
}

std::int32_t InputSignalToStoredID(std::int32_t sig) { return StoredIdOf(kInputStoredIds, sig); }
std::int32_t InputStoredIDToSignal(std::int32_t storedId) { return SignalOfStoredId(kInputStoredIds, storedId, 2); }
std::int32_t OutputSignalToStoredID(std::int32_t sig) { return StoredIdOf(kOutputStoredIds, sig); }
std::int32_t OutputStoredIDToSignal(std::int32_t storedId) {
    return SignalOfStoredId(kOutputStoredIds, storedId, 10);
}

}  // namespace wizardxml
