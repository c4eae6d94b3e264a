#pragma once
// The kinds of device and firmware target the uploader knows, with the layout of their memory in 32-bit
// words. The table is process-wide and writable: an upload to a DQ5790, or to a device in its boot loader,
// rewrites row DQ5790 for the memory that device has, and the change stays for the rest of the process.

#include <array>
#include <cstdint>

struct DeviceKind {
    char Code;            // the first letter of the device's address
    const char* Name;     // display name, at most 18 characters
    std::uint32_t MemoryWords;
    std::uint32_t BlockWords;
    std::uint32_t BlockCount;
};

// Row positions that the engine's rules name.
enum DeviceKindIndex : int {
    KindDQ0 = 0,
    KindDQ310 = 1,
    KindDQ3612 = 2,
    KindBN5790 = 3,
    KindDQ5790 = 4,
    KindDQ5705RM = 11,
    KindBootloader = 12,
    KindFlashImage = 13,
    NoDeviceKind = 14,  // no row matches
};

constexpr int kDeviceKindCount = 14;
// The most blocks any kind has (the flash image).
constexpr int kMaxBlocks = 32;

std::array<DeviceKind, kDeviceKindCount>& DeviceKindTable();
// Puts every row back as the process started with it.
void ResetDeviceKindTable();
// Index of the first row whose code letter is code, or NoDeviceKind.
int FindDeviceKind(char code);

// Rows whose devices take a boot loader file and whose files may go into a device in its boot loader.
inline bool IsBootloaderCapable(int kind) { return kind >= KindDQ5790 && kind <= KindDQ5705RM; }
// Rows whose devices reboot after an upload.
inline bool RebootsAfterUpload(int kind) { return kind >= KindDQ5790 && kind <= KindBootloader; }
