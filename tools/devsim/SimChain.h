#pragma once
// One simulated device chain: the devices behind one serial port or network adapter, each with its own
// address and of any kind (the DQ57xx line, the DQ310, the DQ3612). It routes a received line to the device
// it addresses ("***" reaches every device), applies the rules that span devices, and runs the report clock.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Answer.h"
#include "Dq57xxDevice.h"
#include "SimDevice.h"
#include "platform/system/Timer.h"

namespace devsim {

class SimChain {
public:
    SimChain();
    ~SimChain();
    SimChain(const SimChain&) = delete;
    SimChain& operator=(const SimChain&) = delete;

    // Adds a device; the first one added is the one on the chain's own serial port.
    Dq57xxDevice& Add(Model model, int number, const std::string& firmware = {});
    // Adds a device of another kind (an older model), made by the caller.
    template <class T>
    T& AddDevice(std::unique_ptr<T> device) {
        T& added = *device;
        mDevices.push_back(std::move(device));
        mDevices.back()->SetChain(this);
        UpdateReportClock();
        return added;
    }
    // A device of the DQ57xx line by address; nullptr for none or for a device of another kind.
    Dq57xxDevice* Find(const std::string& address);
    // A device of any kind by address.
    SimDevice* FindAny(const std::string& address);
    // The device at the index as a device of the DQ57xx line; std::bad_cast for another kind.
    Dq57xxDevice& Device(std::size_t index) { return dynamic_cast<Dq57xxDevice&>(*mDevices.at(index)); }
    SimDevice& Any(std::size_t index) { return *mDevices.at(index); }
    std::size_t Size() const { return mDevices.size(); }
    // The index of a device of the chain; Size() when it is not on it.
    std::size_t IndexOf(const SimDevice& device) const;
    // The word a line (address included) counts under: its addressee's word, else the first word any device
    // of the chain has for it.
    std::string WordOf(const std::string& line) const;

    // The answers to one received line (address included), each line with the answering device's address
    // in front; one answer per addressed device, in chain order. A line for no device gets none.
    struct Reply {
        std::size_t DeviceIndex;
        Answer Response;
    };
    std::vector<Reply> Handle(const std::string& line);
    // The devices a line is for.
    std::vector<std::size_t> Addressees(const std::string& line) const;
    // The answers of the addressed devices when every one of them refuses the line with the given number.
    std::vector<Reply> Refuse(const std::string& line, int error);

    // The speed of the chain's serial port: that of the first device.
    int LineBaud() const;

    // True when a device of the chain other than this one holds the expansion-bus reference.
    bool OtherHoldsBusRef(const SimDevice& self) const;

    // Unsolicited lines (reports, lines sent on order) go here, address included.
    std::function<void(std::size_t deviceIndex, const std::string& line)> Unsolicited;
    void SendUnsolicited(std::size_t deviceIndex, const std::string& lineWithoutAddress);

    // The report clock: every interval each device reports what TickReports gives. 0 stops it. It runs only
    // while some device has a reporting switch on, so an idle chain leaves the clock with nothing to do.
    void SetReportInterval(platform::Milliseconds ms);
    platform::Milliseconds ReportInterval() const { return mReportInterval; }
    void ReportTick();
    // Looks again whether any device reports (after a command or a test's change).
    void UpdateReportClock();

private:
    std::vector<std::unique_ptr<SimDevice>> mDevices;
    platform::Timer mReportTimer;
    platform::Milliseconds mReportInterval = 0;
};

} // namespace devsim
