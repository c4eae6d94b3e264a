#pragma once
// Rates the termios constants do not cover (14400, 28800, 56000, 128000, ...), set through the kernel's
// own rate field. Kept apart because the kernel's terminal header and the C library's clash.

namespace platform {

// Sets both directions of the open line fd to baud; false when the driver refuses.
bool SetCustomSpeed(int fd, int baud);
// The output rate of the line fd as the kernel keeps it, custom or not; 0 when it cannot be read.
int LineSpeed(int fd);

} // namespace platform
