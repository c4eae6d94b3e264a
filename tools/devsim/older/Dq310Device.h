#pragma once
// A simulated DQ310 telephone interface (address letter A, 00 to 31): its settings, one stored set of them
// ("SAVENV", "RESTNV"), dialling and the hook flash, and the line's events played on a test's order.

#include <memory>
#include <string>
#include <vector>

#include "OlderDevice.h"
#include "platform/system/Timer.h"

namespace devsim {

class Dq310Device : public OlderDevice {
public:
    explicit Dq310Device(int number, const std::string& firmware = "1.02");

    // The numbers dialled, in order, as they came after "DIAL".
    const std::vector<std::string>& Dialled() const { return mDialled; }
    // The flashes the device was told to give.
    int Flashes() const { return mFlashes; }

    // Line events, sent unasked: a ring every interval, count times (0 stops it).
    void Ring(platform::Milliseconds interval, int count);
    // Caller identification as it comes with a call: time, name, number, or "CIDX" when withheld.
    void CallerId(const std::string& time, const std::string& name, const std::string& number);
    void CallerIdWithheld() { Play("CIDX"); }
    // A tone the far end keyed: a digit, "*" or "#".
    void Dtmf(char key) { Play(std::string("DTMF#") + key); }
    void CallProgress(int code) { Play("CALLP#" + std::to_string(code)); }
    // The far end hung up: the device goes on hook and says so.
    void FarEndHangUp();

    // The settings stored by "SAVENV", by word form.
    const std::map<std::string, std::string>& Stored() const { return mStored; }

private:
    Answer Operation(const Parsed& p, int& error) override;
    void RingTick();

    std::vector<std::string> mDialled;
    int mFlashes = 0;
    std::map<std::string, std::string> mStored;
    std::unique_ptr<platform::Timer> mRingTimer;
    int mRingsLeft = 0;
};

} // namespace devsim
