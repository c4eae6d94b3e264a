#pragma once
// The tables a device chain works from: the address letters with their identifier ranges (the device-found
// flags), the models by address letter (document class, default name, country, the identifiers the
// allocator hands out, the text of a found device), and the tests of what a child or a transport is.

#include <array>
#include <memory>
#include <string>

class IDocument;
class ITransport;

namespace chaintables {

// Every possible device address: a letter and the identifiers 00 to Count - 1, in the order of the flags.
struct AddressRange {
    char Letter;
    int Count;
};
inline constexpr std::array<AddressRange, 8> kAddressRanges = {
    {{'A', 32}, {'C', 32}, {'F', 8}, {'B', 8}, {'T', 8}, {'Q', 8}, {'S', 8}, {'H', 8}}};

struct Model {
    char Letter;
    const char* Name;       // "DQ5790"; the default instance name is Name + ":" + identifier
    const char* ClassName;  // the device document's class
    bool CopiesCountry;     // takes the application's telephone country when created
    int FirstId, LastId;    // what the allocator hands out to the older models; the line goes by the bus rule
    bool OfTheLine;         // one of the six models of the DQ57xx line
    bool TransmitsOnP;      // the expansion-bus rule: the buses the model transmits on
    bool TransmitsOnWXYZ;
};
inline constexpr std::array<Model, 8> kModels = {{
    {'A', "DQ310", "CDQ310", false, 8, 31, false, false, false},
    {'C', "DQ3612", "CDQ3612", false, 8, 15, false, false, false},
    {'F', "DQ5790", "CDQ5790", false, 0, 7, true, false, true},
    {'B', "DQ5746", "CDQ5746", true, 0, 7, true, true, true},
    {'T', "DQ5705", "CDQ5705", true, 0, 7, true, true, false},
    {'Q', "DQ5712", "CDQ5712", false, 0, 7, true, false, true},
    {'S', "DQ5713", "CDQ5713", true, 0, 7, true, true, true},
    {'H', "DQ5746e", "CDQ5746e", true, 0, 7, true, true, true},
}};

// The model of an address letter (exact case); nullptr for any other letter.
const Model* ModelOf(char letter);
inline const Model* ModelOf(const std::string& address) { return address.empty() ? nullptr : ModelOf(address[0]); }

std::string TwoDigits(int id);
// The class a document was made as (its template's).
std::string ClassOf(const IDocument* document);
std::string FoundFlagKey(char letter, int id);

// The chain's accessory documents: the bus automixer and the infrared-remote receiver.
bool IsAccessory(const std::shared_ptr<IDocument>& document);
bool IsBusAutoMixer(const std::shared_ptr<IDocument>& document);
// By the transport document's class.
bool IsSerialTransport(const ITransport* transport);
bool IsTcpIpTransport(const ITransport* transport);

} // namespace chaintables
