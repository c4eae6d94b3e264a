#pragma once
// An upload device served on a pty: the program opens PortPath() as its serial port. In tests the device
// runs in-process, pumped from the clock so it answers during the program's waits.

#include <string>

#include "platform/system/Clock.h"
#include "tools/devsim/Pty.h"
#include "tools/devsim/bootloader/UploadDevice.h"

namespace devsim {

class PtyUploadDevice {
public:
    explicit PtyUploadDevice(UploadDeviceConfig config);
    // Must go before the clock it is attached to.
    ~PtyUploadDevice();
    PtyUploadDevice(const PtyUploadDevice&) = delete;
    PtyUploadDevice& operator=(const PtyUploadDevice&) = delete;

    const std::string& PortPath() const { return mPty.SlavePath(); }
    UploadDevice& Device() { return mDevice; }
    PtyPair& Pty() { return mPty; }

    // Hands the device what the program wrote since the last call.
    void Pump();
    // Pumps on every yield and wait of the clock in use.
    void AttachToClock();

private:
    void Transmit(const std::string& bytes);

    PtyPair mPty;
    UploadDevice mDevice;
    platform::ClockBackend* mClock = nullptr;
    platform::ClockBackend::PumpId mPump = 0;
};

} // namespace devsim
