#include "tools/devsim/bootloader/PtyUploadDevice.h"

namespace devsim {

PtyUploadDevice::PtyUploadDevice(UploadDeviceConfig config)
    : mDevice(std::move(config), [this](const std::string& bytes) { Transmit(bytes); }) {}

PtyUploadDevice::~PtyUploadDevice() {
    if (mClock) mClock->RemovePump(mPump);
}

void PtyUploadDevice::AttachToClock() {
    if (mClock) return;
    mClock = &platform::Clock();
    mPump = mClock->AddPump([this] { Pump(); });
}

void PtyUploadDevice::Pump() {
    const std::string in = mPty.ReadAvailable();
    if (!in.empty()) mDevice.Receive(in, mPty.SlaveBaudRate());
}

void PtyUploadDevice::Transmit(const std::string& bytes) {
    // What the device sends at its rate arrives as noise when the program listens at another.
    if (mPty.SlaveBaudRate() != mDevice.LineBaud()) {
        mPty.Write(std::string(bytes.size(), '\xFF'));
        return;
    }
    mPty.Write(bytes);
}

} // namespace devsim
