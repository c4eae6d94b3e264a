#pragma once
// The tables a device chain works from: the address letters with their identifier ranges (the device-found
// flags), the models by address letter (document class, default name, country, the identifiers the
// allocator hands out, the text of a found device), and the tests of what a child or a transport is.

#include <array>
#include <memory>
#include <string>

#include "comm/DeviceModels.h"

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

// The models come from the one table of the communication side.
using Model = DeviceModel;
inline constexpr const auto& kModels = kDeviceModels;

// The model of an address letter (exact case); nullptr for any other letter.
inline const Model* ModelOf(char letter) { return DeviceModelOf(letter); }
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
