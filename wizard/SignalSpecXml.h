#pragma once
// What the input and output records share in the template file: the namespace of its elements and
// attributes, writing one attribute, reading one, and the tables that turn type codes into the numbers the
// file stores. Shared here so the two records cannot drift apart in how they write the same attribute.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNode.h"

namespace wizardxml {

inline constexpr const char* kPmtNamespace = "urn:pmt-schema.xdr";
// The user-defined signal types, in the library file and in a template's "usersig:wizard-signals" section.
inline constexpr const char* kSigNamespace = "urn:sig-schema.xdr";

// The most a template or the signal library may hold: far above any real design, and low enough that a
// wrong file cannot exhaust memory.
inline constexpr std::uintmax_t kWizardFileSizeLimit = 16u * 1024u * 1024u;

// The layout of the wizard's files: a line end and the tabs of the next element's depth, as a text node.
void AppendLayout(platform::XmlDocument& xml, const platform::XmlNode& parent, int tabs);

// Creates the attribute in the template's namespace (written without a prefix) and sets it on the element.
void SetSpecAttribute(platform::XmlDocument& xml, const platform::XmlNamedNodeMap& attributes,
                      const std::string& name, const std::string& value);
// The attribute's value, or nothing when the element lacks it.
std::optional<std::string> SpecAttribute(const platform::XmlNamedNodeMap& attributes, const std::string& name);

// Bit 29 marks a user-defined type code; such codes are stored as they are, stereo bit included.
inline constexpr std::int32_t kUserDefinedBit = 0x20000000;
inline constexpr std::int32_t kStereoBit = 0x40000000;

// Built-in codes to stored ids and back, by direction; a code not in the table stores 0, and an id not in
// the table reads back as the direction's fallback code (2 for inputs, 10 for outputs).
std::int32_t InputSignalToStoredID(std::int32_t sig);
std::int32_t InputStoredIDToSignal(std::int32_t storedId);
std::int32_t OutputSignalToStoredID(std::int32_t sig);
std::int32_t OutputStoredIDToSignal(std::int32_t storedId);

}  // namespace wizardxml
