#pragma once
// The small free helpers every subsystem calls: folders of files, strings and byte buffers, firmware version
// comparison, the standard lists (countries, IP-phone types, baud rates), device addressing rules and keys.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Collection.h"

class CDeviceRule;

// --- Files ---
// The absolute folder of an existing file, ending with the separator; "" when the file does not exist.
std::string GetFolderName(const std::string& path);

// --- Strings and byte buffers (one byte per character) ---
// An empty text gives an empty buffer.
void StringToBytes(const std::string& text, std::vector<std::uint8_t>& buffer);
// count 0: ""; count > 0: the first count bytes (more than the buffer holds raises 9); count < 0: all.
std::string BytesToString(const std::vector<std::uint8_t>& buffer, int count);
std::string ByteToChar(std::uint8_t byte);
void StripTrailingNuls(std::string& text);
// The part after the last blank of the trimmed text.
std::string LastWord(const std::string& text);
// Keeps only "0"-"9", "*", "#" and ","; the cleaned number is returned and left in the argument.
std::string CleanDialString(std::string& number);
std::string OnOffText(bool on);

// --- Firmware versions ("2.4.0", "1.99.0.21", "2.4.0-7") ---
// a is the same version as b or a later one. Never fails: unreadable parts count as 0.
bool VersionAtLeast(const std::string& a, const std::string& b);
// An empty bound is open.
bool VersionInRange(const std::string& version, const std::string& lowest, const std::string& highest);

// --- Standard lists ---
// The telephone country of a code 0 to 16; "Unknown Code" for any other.
std::string CountryName(std::int16_t code);

// One entry of a list control: its text and the number attached to it.
struct ListEntry {
    std::string Text;
    std::int32_t ItemData = 0;
};
// A list's entries in order and the number to select afterwards (none: the selection stays).
struct ListFill {
    std::vector<ListEntry> Entries;
    std::optional<std::int32_t> Select;
};
// "Undefined" first, the rest by name, texts from CountryName; selects 0.
const ListFill& CountryList();
// Selects 0 ("Disabled").
const ListFill& IPPhoneTypeList();
// Fastest first; leaves the selection alone.
const ListFill& BaudRateList();

// --- Device addressing rules ---
// Empties the collection and fills it with the rules of the six-model line (kDeviceBusRules), keyed by
// address letter; the older models get none. A missing collection is left alone.
void DeviceTypeLetters(vb::Collection<std::shared_ptr<CDeviceRule>>* rules);

// --- Keys ---
// "ID" and the 32 upper-case hexadecimal digits of a fresh random UUID; "ID" alone when none can be made.
std::string NewKey();
