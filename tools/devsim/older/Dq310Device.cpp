#include "Dq310Device.h"

namespace devsim {

namespace {

using V = OlderValue;

// One row per word of the DQ310's command language, in the order its settings transfer.
constexpr OlderWord kDq310Words[] = {
    {"SWVER", false, V::Status, 0, 0, "", "", false},
    {"PRIVACY", false, V::Flag, 0, 1, "", "0", true},
    {"REMCON", false, V::Flag, 0, 1, "", "0", true},
    {"AA", false, V::Flag, 0, 1, "", "0", true},
    {"AH", false, V::Flag, 0, 1, "", "0", true},
    {"AGC", false, V::Flag, 0, 1, "", "0", true},
    {"LOCKFP", false, V::Flag, 0, 1, "", "0", true},
    {"CID", false, V::Flag, 0, 1, "", "0", true},
    {"TONER", false, V::Flag, 0, 1, "", "0", true},
    {"TONEE", false, V::Flag, 0, 1, "", "0", true},
    {"LEC", false, V::Flag, 0, 1, "", "1", true},
    {"MUTER", false, V::Flag, 0, 1, "", "0", true},
    {"MUTEP", false, V::Flag, 0, 1, "", "0", true},
    {"NS", false, V::Flag, 0, 1, "", "0", true},
    {"NSL", false, V::Number, 0, 20, "", "10", true},
    {"GAINA", false, V::Number, -20, 20, "", "0", true},
    {"GAINP", false, V::Number, -20, 20, "", "0", true},
    {"DTMF", false, V::Flag, 0, 1, "", "0", true},
    {"DTMFC", false, V::Flag, 0, 1, "", "0", true},
    {"HOLD", false, V::Flag, 0, 1, "", "0", true},
    {"NLP", false, V::Flag, 0, 1, "", "1", true},
    {"PHONE", false, V::Flag, 0, 1, "", "0", true},
    {"ERROR", false, V::Flag, 0, 1, "", "1", false},
    {"RING", false, V::Flag, 0, 1, "", "1", true},
    {"CALLP", false, V::Flag, 0, 1, "", "1", true},
    {"ACKMOD", false, V::Flag, 0, 1, "", "1", false},
    {"DIAL", false, V::Operation, 0, 0, "", "", false},
    {"FLASH", false, V::Operation, 0, 0, "", "", false},
    {"SAVENV", false, V::Operation, 0, 0, "", "", false},
    {"RESTNV", false, V::Operation, 0, 0, "", "", false},
    {"PING", false, V::Operation, 0, 0, "", "", false},
    {"BAUD", false, V::Operation, 0, 0, "", "", false},
    {"FLOW", false, V::Operation, 0, 0, "", "", false},
};

bool DialCharacters(const std::string& number) {
    for (char c : number)
        if (!((c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',')) return false;
    return true;
}

} // namespace

Dq310Device::Dq310Device(int number, const std::string& firmware)
    : OlderDevice('A', number, kDq310Words, firmware) {
    mStored = PresetSnapshot();
}

Answer Dq310Device::Operation(const Parsed& p, int& error) {
    const std::string word = p.Row->Word;
    if (word == "PING") return Answer{{"PONG"}};
    if (word == "DIAL") {
        if (!DialCharacters(p.Value)) {
            error = 2;
            return {};
        }
        mDialled.push_back(p.Value);
        return Acknowledge({"DIAL" + p.Value});
    }
    // The words below take no parameter.
    if (!p.Value.empty() || word == "BAUD" || word == "FLOW") {
        error = 2;
        return {};
    }
    if (word == "FLASH") {
        ++mFlashes;
        return Acknowledge({"FLASH"});
    }
    if (word == "SAVENV") {
        mStored = PresetSnapshot();
        return Acknowledge({"SAVENV"});
    }
    if (word == "RESTNV") {
        ApplySnapshot(mStored);
        return Acknowledge({"RESTNV"});
    }
    error = 2;
    return {};
}

void Dq310Device::Ring(platform::Milliseconds interval, int count) {
    mRingsLeft = count;
    if (count <= 0) {
        if (mRingTimer) mRingTimer->SetEnabled(false);
        return;
    }
    if (!mRingTimer) {
        mRingTimer = std::make_unique<platform::Timer>("devsim DQ310 ring");
        mRingTimer->Tick.Connect([this] { RingTick(); });
    }
    mRingTimer->SetInterval(interval);
    mRingTimer->SetEnabled(true);
}

void Dq310Device::RingTick() {
    if (mRingsLeft <= 0) {
        mRingTimer->SetEnabled(false);
        return;
    }
    --mRingsLeft;
    Play("RING!");
    if (mRingsLeft == 0) mRingTimer->SetEnabled(false);
}

void Dq310Device::CallerId(const std::string& time, const std::string& name, const std::string& number) {
    Play("CIDT" + time);
    Play("CIDN" + name);
    Play("CID#" + number);
}

void Dq310Device::FarEndHangUp() {
    Set("PHONE", "0");
    Play("PHONE0");
}

} // namespace devsim
