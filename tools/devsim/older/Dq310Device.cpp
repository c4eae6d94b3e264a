/*
 * Supplies what sets the DQ310 apart from its base class: a table of words, the operations among
 * them, and line events sent without a command. OlderDevice builds the settings from the table and
 * handles reads and writes itself; its Handle calls Operation for rows of type Operation. Events
 * go out through Play, and rings are paced by a timer that counts mRingsLeft down.
 */
#include "Dq310Device.h"

namespace devsim {

namespace {

using Dq310Value = OlderValue;

// One row per word of the DQ310's command language, in the order its settings transfer.
constexpr OlderWord kDq310Words[] = {
    {"SWVER", false, Dq310Value::Status, 0, 0, "", "", false},
    {"PRIVACY", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"REMCON", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"AA", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"AH", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"AGC", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"LOCKFP", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"CID", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"TONER", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"TONEE", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"LEC", false, Dq310Value::Flag, 0, 1, "", "1", true},
    {"MUTER", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"MUTEP", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"NS", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"NSL", false, Dq310Value::Number, 0, 20, "", "10", true},
    {"GAINA", false, Dq310Value::Number, -20, 20, "", "0", true},
    {"GAINP", false, Dq310Value::Number, -20, 20, "", "0", true},
    {"DTMF", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"DTMFC", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"HOLD", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"NLP", false, Dq310Value::Flag, 0, 1, "", "1", true},
    {"PHONE", false, Dq310Value::Flag, 0, 1, "", "0", true},
    {"ERROR", false, Dq310Value::Flag, 0, 1, "", "1", false},
    {"RING", false, Dq310Value::Flag, 0, 1, "", "1", true},
    {"CALLP", false, Dq310Value::Flag, 0, 1, "", "1", true},
    {"ACKMOD", false, Dq310Value::Flag, 0, 1, "", "1", false},
    {"DIAL", false, Dq310Value::Operation, 0, 0, "", "", false},
    {"FLASH", false, Dq310Value::Operation, 0, 0, "", "", false},
    {"SAVENV", false, Dq310Value::Operation, 0, 0, "", "", false},
    {"RESTNV", false, Dq310Value::Operation, 0, 0, "", "", false},
    {"PING", false, Dq310Value::Operation, 0, 0, "", "", false},
    {"BAUD", false, Dq310Value::Operation, 0, 0, "", "", false},
    {"FLOW", false, Dq310Value::Operation, 0, 0, "", "", false},
};

// An empty number passes, so a bare "DIAL" is acknowledged and recorded as an empty entry; "DIAL?"
// is refused because of the "?".
bool Dq310DialCharacters(const std::string& number) {
    for (char c : number)
        if (!((c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',')) return false;
    return true;
}

} // namespace

Dq310Device::Dq310Device(int number, const std::string& firmware)
    : OlderDevice('A', number, kDq310Words, firmware) {
    // The base constructor has already filled the settings with their defaults, so a "RESTNV"
    // before the first "SAVENV" brings those back.
    mStored = PresetSnapshot();
}

// A nonzero error makes Handle drop the returned answer and build a refusal instead, so each
// failing path sets it and returns an empty answer.
Answer Dq310Device::Operation(const Parsed& p, int& error) {
    const std::string word = p.Row->Word;
    // Built without Acknowledge, so the reply comes even while ACKMOD is 0.
    if (word == "PING") return Answer{{"PONG"}};
    if (word == "DIAL") {
        if (!Dq310DialCharacters(p.Value)) {
            error = 2;
            return {};
        }
        mDialled.push_back(p.Value);
        return Acknowledge({"DIAL" + p.Value});
    }
    // The words below take no parameter.
    if (!p.Value.empty() || word == "BAUD" || word == "FLOW") {
        // BAUD and FLOW end here with or without a value.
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
        // The snapshot holds no ACKMOD or ERROR, whose rows are marked as outside presets, so both
        // keep their live values and the acknowledgement below follows the current ACKMOD.
        ApplySnapshot(mStored);
        return Acknowledge({"RESTNV"});
    }
    error = 2;
    return {};
}

// A new call replaces the rings still due from an earlier one.
void Dq310Device::Ring(platform::Milliseconds interval, int count) {
    mRingsLeft = count;
    if (count <= 0) {
        if (mRingTimer) mRingTimer->SetEnabled(false);
        return;
    }
    if (!mRingTimer) {
        // The timer is made and connected once and then reused; connecting again on each call
        // would play several rings per tick.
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
    // Stops with the last ring: a count of 3 gives three ticks, not a fourth idle one.
    if (mRingsLeft == 0) mRingTimer->SetEnabled(false);
}

void Dq310Device::CallerId(const std::string& time, const std::string& name, const std::string& number) {
    Play("CIDT" + time);
    Play("CIDN" + name);
    Play("CID#" + number);
}

// Set changes the stored value without sending anything, so the line is played separately, after a
// query would already read 0.
void Dq310Device::FarEndHangUp() {
    Set("PHONE", "0");
    Play("PHONE0");
}

} // namespace devsim
