/*
 * Converts a device combination to its 21-byte record and back. Writer and reader walk the same
 * ordered list of field pointers, so the order of the byte fields is set in one place.
 */
#include "wizard/DeviceComboRecord.h"

namespace {

// The one-byte fields at offsets 0 to 15, in file order; the price follows at 16, the device count at 20.
template <typename Combo>
auto ByteFields(Combo& c) {
    // The array's type deduction needs one pointer type for all entries. A const combo yields
    // pointers to const, which is how one template serves both directions.
    return std::array{&c.Num5705,     &c.Num5712,       &c.Num5713,    &c.Num5746,      &c.Num5746e,
                      &c.Num5790,     &c.NumMicIns,     &c.NumLineIns, &c.NumPhoneIFs,  &c.NumHeadsetIFs,
                      &c.NumLineOuts, &c.NumAmpOuts,    &c.NumTXOnWXYZ, &c.NumTXOnP,    &c.NumMicZones,
                      &c.NumSpeakerZones};
}

}  // namespace

DeviceComboRecord WriteDeviceComboRecord(const CDeviceCombo& combo) {
    DeviceComboRecord record{};
    const auto fields = ByteFields(combo);
    for (std::size_t i = 0; i < fields.size(); ++i) record[i] = *fields[i];
    // The unsigned type keeps the bits of a negative price through the shifts: 1000 (0x3E8) is
    // stored as E8 03 00 00.
    const auto price = static_cast<std::uint32_t>(combo.Price);
    for (std::size_t i = 0; i < 4; ++i) record[16 + i] = static_cast<std::uint8_t>(price >> (8 * i));
    record[20] = combo.NumDevices;
    return record;
}

CDeviceCombo ReadDeviceComboRecord(const DeviceComboRecord& record) {
    CDeviceCombo combo;
    const auto fields = ByteFields(combo);
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = record[i];
    std::uint32_t price = 0;
    for (std::size_t i = 0; i < 4; ++i) price |= static_cast<std::uint32_t>(record[16 + i]) << (8 * i);
    combo.Price = static_cast<std::int32_t>(price);
    combo.NumDevices = record[20];
    return combo;
}
