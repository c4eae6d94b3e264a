#pragma once
// A simulated device of the two older models (the DQ310 telephone interface and the DQ3612 mixer): one word
// table per model drives parsing, ranges, echoes and queries; the models add their operations and stored
// presets. The older command language is plain text: a flag is "1" or "0", a number its decimal text, a
// query the word and "?"; a DQ3612 input word carries its channel (1 to 8, "*" for all eight) right after it.
//
// Replies: a set is echoed as sent (only while "ACKMOD1"), a query answers the word (and channel) with the
// value, an operation answers as its model says; a line the device cannot take gives "ERROR#" and the
// number (while "ERROR1"), else a refused set is answered with the value it left unchanged.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "../DeviceOptions.h"
#include "../SimDevice.h"

namespace devsim {

enum class OlderValue {
    Flag,      // "0" or "1"
    Number,    // decimal, Min to Max
    Choice,    // one of the comma-separated values of Choices
    Status,    // read only (the firmware version)
    Operation  // no stored value; the model handles it
};

struct OlderWord {
    const char* Word;
    bool Channel;  // followed by an input digit 1 to 8 or "*"
    OlderValue Type;
    int Min, Max;
    const char* Choices;  // what a Choice word takes, separated by commas
    const char* Default;
    bool InPreset;  // stored with a preset (and by "SAVENV")
    // The values a page or a report of the program can show, where the word takes more: a comma list or a
    // range "lo..hi". A profile holds only these; empty, every value the word takes.
    const char* Shown = "";
};

class OlderDevice : public SimDevice {
public:
    OlderDevice(char letter, int number, std::span<const OlderWord> words, std::string firmware);

    std::string Address() const override;
    int Number() const { return mNumber; }
    Answer Handle(const std::string& command) override;
    Answer Refuse(const std::string& command, int error) override;
    // The line stays at 9,600: the older models do not change their speed.
    int Baud() const override { return 9600; }
    std::string WordOf(const std::string& command) const override;
    void SetChain(SimChain* chain) override { mChain = chain; }
    DeviceOptions& Options() { return mOptions; }

    // Settings by word form ("PRIVACY", "GAINI3"), values as the device reports them.
    bool Has(const std::string& key) const { return mSettings.count(key) != 0; }
    const std::string& Get(const std::string& key) const;
    // Sets a value as a set would, also a status word; std::invalid_argument for a value it cannot hold.
    void Set(const std::string& key, const std::string& value);
    // Every stored setting in table order, as "key=value".
    std::vector<std::string> SettingLines() const;
    // The keys of the settings, in table order.
    const std::vector<std::string>& Keys() const { return mKeys; }
    const std::string& Firmware() const { return mFirmware; }

    // Sends a line unasked (address added by the chain), as the device reports a change of the line.
    void Play(const std::string& lineWithoutAddress);

    // Every setting a client transfers moved off its default by a fixed pattern of k, so two devices (and
    // two presets) differ: not the protocol modes, the set-up step or the status. Without everyFlag only
    // every other flag moves, by k.
    void MoveOffDefaults(int k, bool everyFlag = true);

protected:
    struct Parsed {
        const OlderWord* Row = nullptr;
        std::string Channel;  // "", "1".."8" or "*"
        std::string Value;    // "?" for a query
        bool Query = false;
    };
    // The row of the longest word the command begins with.
    const OlderWord* Match(const std::string& command) const;
    // 0 when the command parses, else the error number.
    int Parse(const std::string& command, Parsed& p) const;
    // 0 when the value fits the word, else the error number; canonical is the value as the device keeps it.
    int Validate(const OlderWord& row, const std::string& value, std::string& canonical) const;
    // The keys a parsed command touches: one, or eight for "*".
    std::vector<std::string> KeysOf(const Parsed& p) const;

    // The model's operations ("DIAL", "SAVENV", ...): the answer, or an error number in error.
    virtual Answer Operation(const Parsed& p, int& error) = 0;

    Answer Acknowledge(std::vector<std::string> lines) const;
    Answer Refusal(const Parsed* p, int error) const;
    bool Flag(const std::string& key) const;
    std::string ErrorLine(int n) const;

    // The settings a preset keeps, and making them live again.
    std::map<std::string, std::string> PresetSnapshot() const;
    void ApplySnapshot(const std::map<std::string, std::string>& snapshot);
    // Factory values of every setting a preset keeps.
    void RestoreDefaults();
    // A value of the row other than its default, by a pattern of k; one the row shows, where it says.
    static std::string OffDefault(const OlderWord& row, int k);
    static std::vector<std::string> ChoicesOf(const OlderWord& row);
    static std::vector<std::string> ShownOf(const OlderWord& row);

    SimChain* mChain = nullptr;
    DeviceOptions mOptions;

private:
    char mLetter;
    int mNumber;
    std::span<const OlderWord> mWords;
    std::string mFirmware;
    std::vector<std::string> mKeys;
    std::map<std::string, const OlderWord*> mRowOfKey;
    std::map<std::string, std::string> mSettings;
};

} // namespace devsim
