#pragma once
// What an upload is asked to do, as a bit set.

enum UploadFlags : int {
    Override = 1,      // go on despite a file that does not match the device
    Bootloader = 2,    // program the boot loader
    TestFirmware = 4,  // program the test firmware
    FlashImage = 8,    // the file is a flash image without trailer
};
