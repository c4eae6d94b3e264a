#include "tools/devsim/bootloader/PtyUploadDevice.h"

#include <stdexcept>

#include "tools/devsim/Codec.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/ModelProfile.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace devsim {

namespace {

// "ID" and one digit: the identifier command of a reinitialised device.
bool IsIdCommand(const std::string& body) {
    return body.size() == 3 && body.compare(0, 2, "ID") == 0 && body[2] >= '0' && body[2] <= '9';
}

} // namespace

PtyUploadDevice::PtyUploadDevice(UploadDeviceConfig config)
    : mDevice(config, [this](const std::string& bytes) { Transmit(bytes); }),
      mVersionAfterUpload(config.VersionAfterUpload) {
    if (config.Dq57xx) StartRunningFirmware(config);
}

PtyUploadDevice::~PtyUploadDevice() {
    if (mClock) mClock->RemovePump(mPump);
    mDevice.Forward = nullptr;
}

void PtyUploadDevice::StartRunningFirmware(const UploadDeviceConfig& config) {
    const std::string& address = config.Address;
    const ModelProfile* profile = address.size() == 3 ? ProfileForLetter(address[0]) : nullptr;
    if (!profile || !AllDigits(address.substr(1)))
        throw std::invalid_argument("no device of the DQ57xx line has the address " + address);
    mChain = std::make_unique<SimChain>();
    mRunning = &mChain->Add(profile->Id, std::stoi(address.substr(1)), config.Version);
    if (config.Dq57xxProfile) LoadSettingsProfile(*mRunning, true);
    mChain->SetReportInterval(100);
    mLink = std::make_unique<SimLink>(*mChain);
    mLink->Received.Connect([this](const std::string& bytes) { Transmit(bytes); });
    mDevice.Forward = [this](const std::string& line) { ToRunningFirmware(line); };
    mDevice.SetLineBaud(mLink->LineBaud());
}

void PtyUploadDevice::ToRunningFirmware(const std::string& line) {
    const std::string to = line.substr(0, 3), body = line.substr(3);
    const std::string self = mRunning->Address();
    if (to == self && IsIdCommand(body)) {
        mRunning->SetNumber(body[2] - '0');
        mDevice.SetAddress(mRunning->Address());
        mLink->SendLine(mRunning->Address() + body);
        return;
    }
    mLink->Write(line + "\r");
    if (body == "NVINIT" && (to == self || to == "***")) mNvInitPending = true;
}

void PtyUploadDevice::AfterNvInit() {
    mNvInitPending = false;
    mRunning->Set("FLOW", "0");
    mRunning->Set("BAUD", "9600");
    mRunning->SetNumber(0);
    mDevice.SetAddress(mRunning->Address());
}

void PtyUploadDevice::AttachToClock() {
    if (mClock) return;
    mClock = &platform::Clock();
    mPump = mClock->AddPump([this] { Pump(); });
}

void PtyUploadDevice::Pump() {
    if (mRunning) {
        // The echo of "NVINIT" has gone out at the old settings once the link has nothing left to send.
        if (mNvInitPending && mLink->Idle()) AfterNvInit();
        if (mDevice.Downloads() > mDownloadsSeen) {
            mDownloadsSeen = mDevice.Downloads();
            mRunning->SetFirmware(mVersionAfterUpload);
        }
        mDevice.SetLineBaud(mLink->LineBaud());
    }
    if (mDevice.Reading()) {
        const std::string in = mPty.ReadAvailable();
        if (!in.empty()) mDevice.Receive(in, mPty.SlaveBaudRate());
    }
    Flush();
}

void PtyUploadDevice::Flush() {
    if (!mOut.empty()) mOut.erase(0, mPty.WriteSome(mOut));
}

void PtyUploadDevice::Transmit(const std::string& bytes) {
    // What the device sends at its rate arrives as noise when the program listens at another.
    mOut += mPty.SlaveBaudRate() != mDevice.LineBaud() ? std::string(bytes.size(), '\xFF') : bytes;
    // What the pty cannot take now waits for the program to read: in-process the program reads only once
    // this call has returned.
    Flush();
}

} // namespace devsim
