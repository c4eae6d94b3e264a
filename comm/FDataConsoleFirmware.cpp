// The click of "Update Firmware" in the serial console.

#include "comm/FDataConsole.h"

void FDataConsole::cmdUpdate_Click() {
    if (!mFirmwareUpdate) return;
}
