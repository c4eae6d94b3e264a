/*
 * Holds stateless helpers for paths, text, versions, fixed lists and keys. The version functions
 * build on each other: VersionInRange asks VersionAtLeast, which cuts the build suffix, splits the
 * rest into parts and compares them as numbers from the left. The lists are built at their first
 * use and then shared as constants. The one thing that changes between calls is the random
 * generator of NewKey, which each thread has for itself.
 */
#include "framework/Global.h"

#include <array>
#include <random>

#include "framework/CDeviceRule.h"
#include "framework/MDebug.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Files.h"

namespace {

// Logged for exceptions that carry no number of their own.
constexpr std::int32_t kPathFileAccessError = 75;

} // namespace

std::string GetFolderName(const std::string& path) {
    try {
        auto file = vb::ToPath(path);
        if (!platform::FileExists(file)) return "";
        std::string absolute = vb::FromPath(platform::GetAbsolutePathName(file));
        // The path is made absolute first, so a bare file name also gets a folder; "/data/a/x.txt"
        // gives "/data/a/".
        auto cut = absolute.find_last_of('/');
        return cut == std::string::npos ? std::string() : absolute.substr(0, cut + 1);
    } catch (const vb::VBError& e) {
        LogError("Global", "GetFolderName()", e.Number, e.Description);
    } catch (const std::exception& e) {
        LogError("Global", "GetFolderName()", kPathFileAccessError, e.what());
    }
    return "";
}

void StringToBytes(const std::string& text, std::vector<std::uint8_t>& buffer) {
    buffer.assign(text.begin(), text.end());
}

std::string BytesToString(const std::vector<std::uint8_t>& buffer, int count) {
    if (count == 0) return "";
    std::size_t n = count < 0 ? buffer.size() : static_cast<std::size_t>(count);
    // Checked before the iterator arithmetic below, which would run past the end: a buffer of 3
    // bytes with count 5 raises instead.
    if (n > buffer.size()) vb::Raise(vb::errSubscriptOutOfRange, "BytesToString");
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string ByteToChar(std::uint8_t byte) { return std::string(1, static_cast<char>(byte)); }

void StripTrailingNuls(std::string& text) {
    // Only the tail goes: A, NUL, B, NUL becomes A, NUL, B. A text of nothing but NULs finds no
    // other character and becomes empty.
    auto last = text.find_last_not_of('\0');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string LastWord(const std::string& text) {
    std::string trimmed = vb::Trim(text);
    auto blank = trimmed.find_last_of(' ');
    return blank == std::string::npos ? trimmed : trimmed.substr(blank + 1);
}

std::string CleanDialString(std::string& number) {
    std::string cleaned;
    // "(555) 12-3#" becomes "555123#". The result is gathered apart because the loop still reads
    // the argument.
    for (char c : number) {
        if ((c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',') cleaned += c;
    }
    number = cleaned;
    return cleaned;
}

std::string OnOffText(bool on) { return on ? "On" : "Off"; }

namespace {

// Cuts a "-build" suffix; false when the text begins with "-".
bool CutSuffix(std::string& version) {
    // "2.4.0-7" becomes "2.4.0", so builds of one version compare as equal. The text is changed in
    // place, which is why VersionAtLeast hands in copies.
    auto dash = version.find('-');
    if (dash == 0) return false;
    if (dash != std::string::npos) version.erase(dash);
    return true;
}

// "2.04" means 2.0.04 (a minor number with a leading zero is the old two-part form of a third part);
// longer forms with such a second part are cut to three parts the same way.
std::vector<std::string> VersionParts(const std::string& version) {
    auto parts = vb::Split(version, ".");
    if (parts.size() >= 2 && parts.size() != 3 && parts[1].size() > 1 && parts[1][0] == '0') {
        // Kept aside because parts[1] is overwritten before its old text moves to the third place.
        std::string second = parts[1];
        parts.resize(3);
        parts[1] = "0";
        parts[2] = second;
    }
    return parts;
}

// Comparing numbers rather than text makes "10" later than "9" and "04" equal to "4".
std::int16_t PartNumber(const std::string& part) {
    try {
        return vb::CInt(vb::Variant(part));
    } catch (const vb::VBError&) {
        return 0;
    }
}

} // namespace

bool VersionAtLeast(const std::string& a, const std::string& b) {
    std::string va = a;
    std::string vb_ = b;
    // A version that begins with "-" gives false, even against itself.
    if (!CutSuffix(va) || !CutSuffix(vb_)) return false;
    if (va == vb_) return true;
    auto pa = VersionParts(va);
    auto pb = VersionParts(vb_);
    std::size_t common = std::min(pa.size(), pb.size());
    for (std::size_t i = 0; i < common; ++i) {
        std::int16_t na = PartNumber(pa[i]);
        std::int16_t nb = PartNumber(pb[i]);
        if (na > nb) return true;
        if (na < nb) return false;
    }
    // All shared parts are equal, so the longer version counts as the later one: "2.4.0" is at
    // least "2.4", but not the other way round.
    return pa.size() >= pb.size();
}

bool VersionInRange(const std::string& version, const std::string& lowest, const std::string& highest) {
    if (!lowest.empty() && !VersionAtLeast(version, lowest)) return false;
    return highest.empty() || VersionAtLeast(highest, version);
}

namespace {

// The position is the country code, so entries must not be moved. A new country needs a place here
// and its code in kCountryListOrder, and both array sizes raised.
constexpr std::array<const char*, 17> kCountries = {
    "Undefined",      "USA/North America", "Australia",   "Other Europe", "France",         "Hong Kong",
    "Japan",          "Singapore",         "New Zealand", "United Kingdom", "South Africa", "China",
    "Korea",          "Malaysia",          "Israel",      "Mexico",       "India",
};

// "Undefined" first, then by country name.
constexpr std::array<std::int16_t, 17> kCountryListOrder = {0, 2, 11, 4, 5, 16, 14, 6, 12, 13, 15, 8, 3, 7, 10, 9, 1};

} // namespace

std::string CountryName(std::int16_t code) {
    if (code < 0 || code >= static_cast<std::int16_t>(kCountries.size())) return "Unknown Code";
    return kCountries[static_cast<std::size_t>(code)];
}

const ListFill& CountryList() {
    static const ListFill fill = [] {
        ListFill f;
        // ItemData carries the country code, not the row: the second entry is "Australia" with 2.
        for (auto code : kCountryListOrder) f.Entries.push_back({CountryName(code), code});
        f.Select = 0;
        return f;
    }();
    return fill;
}

const ListFill& IPPhoneTypeList() {
    static const ListFill fill{{{"Disabled", 0},
                                {"Cisco 7900 series", 1},
                                {"Quorvix Handtone IP 210", 2},
                                {"Quorvix Handtone IP 220", 3}},
                               0};
    return fill;
}

const ListFill& BaudRateList() {
    static const ListFill fill{{{"115200", 115200}, {"38400", 38400}, {"19200", 19200}, {"9600", 9600}},
                               std::nullopt};
    return fill;
}

void DeviceTypeLetters(vb::Collection<std::shared_ptr<CDeviceRule>>* rules) {
    if (!rules) return;
    // Emptied first, so a repeated call does not add letters that are already in use as keys.
    rules->Clear();
    for (const DeviceBusRule& row : kDeviceBusRules) {
        auto rule = std::make_shared<CDeviceRule>();
        rule->TypeLetter = std::string(1, row.Letter);
        rule->UsesPBus = row.TransmitsOnPBus;
        rule->UsesWXYZBuses = row.TransmitsOnWXYZBuses;
        rules->Add(rule, rule->TypeLetter);
    }
}

std::string NewKey() {
    try {
        // Opening the system's random source for every key cost more than all else when a file makes tens
        // of thousands of documents or signals: it seeds one generator per thread instead.
        static thread_local std::mt19937 source = [] {
            // If the random source throws, the generator stays unmade: this call ends in the catch
            // below, and the thread's next call tries again.
            std::random_device device;
            std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
            return std::mt19937(seed);
        }();
        std::array<std::uint8_t, 16> bytes{};
        // Each draw gives 32 bits and so fills four bytes, lowest byte first; four draws make the
        // 16 bytes.
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            std::uint32_t r = static_cast<std::uint32_t>(source());
            for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(r >> (8 * j));
        }
        // Only the marked bits are forced, the others stay random: 0xA7 in byte 6 becomes 0x47,
        // and 0xE5 in byte 8 becomes 0xA5.
        bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4, random
        bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string key = "ID";
        for (auto b : bytes) {
            key += kHex[b >> 4];
            key += kHex[b & 0x0F];
        }
        return key;
    } catch (const std::exception&) {
        return "ID";
    }
}
