#pragma once
// The numbers and flags of the wizard's files (templates and the user's signal library), read strictly: a
// value that is no number, or that lies outside what the wizard can use for its field, refuses the whole
// file with a message that names the element's line and the field. A design read from a file must never
// carry a value that the pages, the reports or the generated devices would show or use differently.

#include <cstdint>
#include <string>

#include "platform/xml/XmlNode.h"

namespace wizardxml {

// A value the wizard cannot use. The readers throw it where they meet the value; the element's reader adds
// the element's line and name on its way out, and the file's reader turns it into the message.
struct BadFileValue {
    std::string field;   // where in the element: attribute "gain", value of "SearchType"
    std::string reason;  // what is wrong: "loud" is not a number.
    int line = 0;
    std::string element;
    // Line 3, element "input", attribute "gain"
    std::string Where() const;
};

struct ValueRange {
    std::int32_t min;
    std::int32_t max;
};

inline constexpr ValueRange kInt32Range{INT32_MIN, INT32_MAX};
inline constexpr ValueRange kSignalClassRange{1, 9};
inline constexpr ValueRange kChannelRange{0, 2};             // mono, left, right
inline constexpr ValueRange kHeadsetInterfaceRange{0, 3};    // the IP phone types; 0 none
inline constexpr ValueRange kOutputGainRange{-100, 20};      // the output faders
inline constexpr ValueRange kCrosspointGainRange{-100, 20};  // the zone gain fader
inline constexpr ValueRange kDeviceIdRange{0, 7};            // a device's number on the expansion bus

// The gain an input of the class may have: the range of the device channel it goes to (microphones up to
// 30 dB, line and codec inputs up to 20 dB, telephone and handset inputs from -100 dB).
ValueRange InputGainRange(std::int32_t signalClass);

// attribute "gain"
std::string AttributeField(const std::string& name);

[[noreturn]] void RefuseFileValue(const std::string& field, const std::string& reason);

// A whole number in decimal, blanks around it allowed, within the range.
std::int32_t FileWholeNumber(const std::string& field, const std::string& text, ValueRange range);
// Any number, rounded to a whole one (halves to the even neighbour), then within the range.
std::int32_t FileRoundedNumber(const std::string& field, const std::string& text, ValueRange range);
// The words true and false in any letter case, or a whole number (0 is false).
bool FileBoolean(const std::string& field, const std::string& text);

// Runs the reading of one element; a value error leaving it carries the element's line and name.
template <typename Read>
void ReadElementValues(const platform::XmlNode& element, Read read) {
    try {
        read();
    } catch (BadFileValue& error) {
        if (error.line == 0) {
            error.line = element.line();
            error.element = element.nodeName();
        }
        throw;
    }
}

}  // namespace wizardxml
