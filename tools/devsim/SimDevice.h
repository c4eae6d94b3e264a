#pragma once
// What a simulated chain needs of any device on it, whatever its model and command language: its address,
// the answer to one line or its refusal, the speed of its port, its reports, and the word a line counts under.

#include <string>
#include <vector>

#include "Answer.h"

namespace devsim {

class SimChain;

class SimDevice {
public:
    virtual ~SimDevice() = default;

    virtual std::string Address() const = 0;
    // Handles one command line without its address.
    virtual Answer Handle(const std::string& command) = 0;
    // Answers a command as refused with the given number, by the device's error mode; nothing changes.
    virtual Answer Refuse(const std::string& command, int error) = 0;
    // The speed of the device's serial port.
    virtual int Baud() const = 0;
    // A reporting switch is on: the chain's report clock runs for it.
    virtual bool Reporting() const { return false; }
    // What the device reports at one tick of the report clock.
    virtual std::vector<std::string> TickReports() { return {}; }
    // The device's word for a command line without its address; empty when it has none for it.
    virtual std::string WordOf(const std::string& command) const = 0;
    // The chain the device lies in (set by the chain), for rules across devices and lines sent unasked.
    virtual void SetChain(SimChain* chain) = 0;
};

} // namespace devsim
