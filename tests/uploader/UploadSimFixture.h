/*
 * Lets uploader tests talk to a simulated device, and resets the device kind table before and
 * after each test so that its contents do not carry over. StartDevice has to come before Device,
 * which dereferences mSim. DeviceAt builds a configuration that StartDevice can take.
 */
#pragma once
// A simulated upload device on a pty, pumped from the test's clock, with a port number mapped to it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "RecordingLog.h"
#include "platform/system/Settings.h"
#include "support/PortMapping.h"
#include "tools/devsim/bootloader/PtyUploadDevice.h"
#include "uploader/DeviceKindTable.h"

namespace mwtest {

class UploadSimTest : public ::testing::Test {
protected:
    static constexpr int kPort = 7;

    void SetUp() override { ResetDeviceKindTable(); }
    void TearDown() override {
        mSim.reset();
        ResetDeviceKindTable();
    }

    devsim::UploadDevice& StartDevice(devsim::UploadDeviceConfig config, int port = kPort) {
        // A second call replaces the simulator, so do not keep the reference an earlier call
        // returned.
        mSim = std::make_unique<devsim::PtyUploadDevice>(std::move(config));
        mSim->AttachToClock();
        MapComPort(port, mSim->PortPath());
        return mSim->Device();
    }
    devsim::UploadDevice& Device() { return mSim->Device(); }

    std::unique_ptr<devsim::PtyUploadDevice> mSim;
    RecordingLog mLog;
};

inline devsim::UploadDeviceConfig DeviceAt(const std::string& address) {
    devsim::UploadDeviceConfig c;
    c.Address = address;
    // An empty address is allowed: address[0] is then the null character and the default sizes
    // stay.
    if (address[0] == 'C' || address[0] == 'A' || address[0] == '0') {
        c.BlockWords = 28672;
        c.FirmwareWords = 28672;
    }
    return c;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
// A failed open gives an empty pointer, so test it before reading.
inline FilePtr OpenRead(const std::filesystem::path& p) { return FilePtr(std::fopen(p.c_str(), "rb")); }

} // namespace mwtest
