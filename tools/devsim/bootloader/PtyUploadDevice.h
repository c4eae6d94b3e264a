#pragma once
// An upload device served on a pty: the program opens PortPath() as its serial port. In tests the device
// runs in-process, pumped from the clock so it answers during the program's waits.
//
// With UploadDeviceConfig::Dq57xx the device's running firmware is also the DQ57xx device of its address
// (the pty mode's device, on a link of its own): every line the upload words do not take goes there, and the
// line follows its "BAUD" and "FLOW". Two things a firmware update relies on come on top:
//   "NVINIT"        answered with its echo at the old settings; then the store is reset as the device's own
//                   "NVINIT" does, and the device moves to identifier 00 and the line to 9,600 baud without
//                   flow control;
//   "<x>00ID<d>"    moves the device to identifier 0<d>, which answers with the word ("F03ID3").
// After a download the device runs the new version and keeps its settings.

#include <memory>
#include <string>

#include "platform/system/Clock.h"
#include "tools/devsim/Pty.h"
#include "tools/devsim/bootloader/UploadDevice.h"

namespace devsim {

class Dq57xxDevice;
class SimChain;
class SimLink;

class PtyUploadDevice {
public:
    // std::invalid_argument when Dq57xx is asked for an address of no model of the line.
    explicit PtyUploadDevice(UploadDeviceConfig config);
    // Must go before the clock it is attached to.
    ~PtyUploadDevice();
    PtyUploadDevice(const PtyUploadDevice&) = delete;
    PtyUploadDevice& operator=(const PtyUploadDevice&) = delete;

    const std::string& PortPath() const { return mPty.PortPath(); }
    UploadDevice& Device() { return mDevice; }
    PtyPair& Pty() { return mPty; }
    // The running firmware's device; nullptr without Dq57xx.
    Dq57xxDevice* Running() { return mRunning; }
    SimLink* RunningLink() { return mLink.get(); }

    // Hands the device what the program wrote since the last call.
    void Pump();
    // Pumps on every yield and wait of the clock in use.
    void AttachToClock();

private:
    void Transmit(const std::string& bytes);
    void Flush();
    void StartRunningFirmware(const UploadDeviceConfig& config);
    void ToRunningFirmware(const std::string& line);
    void AfterNvInit();

    PtyPair mPty;
    UploadDevice mDevice;
    std::unique_ptr<SimChain> mChain;
    std::unique_ptr<SimLink> mLink;
    Dq57xxDevice* mRunning = nullptr;
    std::string mOut;  // sent, not yet taken by the pty
    bool mNvInitPending = false;
    int mDownloadsSeen = 0;
    std::string mVersionAfterUpload;
    platform::ClockBackend* mClock = nullptr;
    platform::ClockBackend::PumpId mPump = 0;
};

} // namespace devsim
