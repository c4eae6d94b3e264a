#pragma once
// The device-combination table's file record: 21 bytes, no header, no separators, the price little-endian.
// The wizard reads it, the build-time tool that makes the table writes it, and both go through this pair.

#include <array>
#include <cstddef>
#include <cstdint>

#include "wizard/CDeviceCombo.h"

inline constexpr std::size_t kDeviceComboRecordSize = 21;
using DeviceComboRecord = std::array<std::uint8_t, kDeviceComboRecordSize>;

DeviceComboRecord WriteDeviceComboRecord(const CDeviceCombo& combo);
CDeviceCombo ReadDeviceComboRecord(const DeviceComboRecord& record);
