#pragma once
// One simulated device of the DQ57xx line: its settings store, presets and macros, locks, reports, and the
// handling of every command line by the device's own rules (acknowledgement and error modes, refusals,
// dumps and upload streams). It knows nothing of time or of the wire: the link around it does.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Answer.h"
#include "DeviceLayout.h"
#include "DeviceOptions.h"
#include "ModelProfile.h"
#include "SettingsStore.h"
#include "SimDevice.h"

namespace devsim {

class SimChain;

class Dq57xxDevice : public SimDevice {
public:
    // number: the two digits of the address; firmware: empty for the model's default.
    Dq57xxDevice(const ModelProfile& profile, int number, const std::string& firmware = {});

    const ModelProfile& Profile() const { return *mProfile; }
    // A model with one microphone input still answers for two automixers, but no input can be on the second
    // and no client holds its settings: they are never seeded, so they stay at the defaults both in the unit
    // and in every preset it stores.
    bool IdleAutoMixerSetting(const SettingsStore::Entry& entry) const;
    const DeviceLayout& Layout() const { return *mLayout; }
    int Number() const { return mNumber; }
    std::string Address() const override;  // "F03"
    DeviceOptions& Options() { return mOptions; }

    // The chain whose other devices the bus-reference rule looks at (set by the chain).
    void SetChain(SimChain* chain) override { mChain = chain; }

    // Handles one command line without its address.
    Answer Handle(const std::string& command) override;
    // Answers a command as refused with the given number, by the device's error mode; nothing changes.
    Answer Refuse(const std::string& command, int error) override;

    // Settings by command form ("GAINI3", "MGAIN3,W,", "LABELI3,"), values as the device reports them.
    bool Has(const std::string& key) const { return mStore.Has(key); }
    const std::string& Get(const std::string& key) const { return mStore.Value(key); }
    // Sets a value as a command would, but also read-only status (gates, DSP load); bypasses locks and rules.
    // Throws std::invalid_argument for a value the setting cannot hold.
    void Set(const std::string& key, const std::string& value);
    const SettingsStore& Store() const { return mStore; }

    std::string Firmware() const { return mFirmware; }
    void SetFirmware(const std::string& version);
    // Moves the device to another identifier (0 to 99, else std::invalid_argument); the settings its new
    // slot still has keep their values.
    void SetNumber(int number);

    // Fills the store with varied values from a seed, stores that many user presets and macros.
    void Seed(std::uint32_t seed, int userPresets = 0, int macros = 0);

    // Presets 0 to 47 and macros 0 to 255 as their stored command lines.
    const std::vector<std::string>& Preset(int n) const;
    void SetPreset(int n, std::vector<std::string> lines);
    const std::vector<std::string>& Macro(int n) const;
    void SetMacro(int n, std::vector<std::string> lines);

    // The lines of the dump segments, as the device sends them (without counts and end lines).
    std::vector<std::string> SettingsLines() const;
    std::vector<std::string> LabelLines() const;
    // Every setting, label, preset and macro as reply lines, sorted: for golden files and comparisons.
    std::vector<std::string> SortedLines() const;

    // Reports.
    void SetLevel(int slot, int value);
    void SetGate(const std::string& mic, bool on);
    void SetCameraGate(const std::string& mic, bool on);
    void SetDspLoad(int percent);
    void SetLogicInputStates(const std::string& bits);   // 24 characters "0" or "1"
    void SetLogicOutputStates(const std::string& bits);  // 20 characters
    // What the device reports at one tick of the report clock: levels while "BLAUTO1", gates and the DSP
    // load when they changed since the last tick and their reporting is on.
    std::vector<std::string> TickReports() override;
    // On: at every tick, before the reports are made, each metering point (levels, room and AGC gains,
    // echo-canceller states) and each microphone's gate moves one step of a fixed pattern of the seed, so a
    // client sees live meters. Off (the default): levels stay as SetLevel set them.
    void SetMovingLevels(bool on, unsigned seed = 1);
    bool MovingLevels() const { return mMovingLevels; }
    // The logic pins change in a seeded pattern once a second (of the report ticks' clock), so that a user
    // sees the LEDs move. A change of the pin states is reported while "LIEN" ("LOEN") is on.
    void SetMovingPins(bool on, unsigned seed = 1);
    bool MovingPins() const { return mMovingPins; }
    // A reporting switch ("BLAUTO", "GATEEN", "CGATEEN", "DSPAUTO") is on.
    bool Reporting() const override;
    std::string LevelLine() const;

    // The speed and flow control of the device's serial port.
    int Baud() const override;
    bool Flow() const;
    bool NvLocked() const;
    // The longest word of the table the command begins with.
    std::string WordOf(const std::string& command) const override;

private:
    struct Command;
    struct Change {
        std::string Key;
        std::string Value;
    };

    void BuildStore();
    bool ParseCommand(const std::string& text, Command& cmd) const;
    Answer Dispatch(const Command& cmd);
    Answer HandleSetting(const Command& cmd);
    Answer HandleFilterAll(const Command& cmd);
    Answer HandleLock(const Command& cmd);
    Answer HandleOperation(const Command& cmd);
    // The factory label and contents of IR-remote macro 180 + key.
    void RestoreIRMacro(int key);
    Answer Refusal(const Command* cmd, int error);
    Answer Acknowledge(std::vector<std::string> lines) const;

    // The changes a set command makes (one per member of a list), or the error number that refuses it.
    int PlanSet(const Command& cmd, std::vector<Change>& changes) const;
    int Validate(const WordRow& row, const std::string& value, std::string& canonical) const;
    int CheckRules(const WordRow& row, const std::vector<Change>& changes) const;
    // Applies a stored line (a preset or macro line) as a set, without answer, locks or rules.
    void ApplySilently(const std::string& line);

    std::vector<std::string> Members(const Command& cmd) const;
    std::string ListText(const WordRow& row, const std::vector<std::string>& keys) const;
    std::string Reported(const Command& cmd) const;  // the current value as the reply carries it
    std::vector<std::string> DumpSettingsLines(bool allForms, bool presetOnly) const;
    std::vector<std::string> PresetSnapshot() const { return DumpSettingsLines(true, true); }
    std::vector<int> StoredUserPresets() const;
    std::vector<int> StoredMacros() const;
    Answer Segment(const std::string& countWord, const std::vector<std::string>& lines, bool miscount,
                   const std::string& end, bool withVersion) const;
    std::string ErrorLine(int n) const;
    bool Flag(const std::string& key) const;

    const ModelProfile* mProfile;
    int mNumber;
    std::string mFirmware;
    std::unique_ptr<DeviceLayout> mLayout;
    SettingsStore mStore;
    DeviceOptions mOptions;
    SimChain* mChain = nullptr;
    std::vector<std::vector<std::string>> mPresets;
    std::vector<std::vector<std::string>> mMacros;
    std::map<int, std::vector<std::string>> mMacroDrafts;  // macros between "MACROS" and "MACROW"
    std::vector<int> mLevels;
    std::string mLogicIn = std::string(24, '0');
    std::string mLogicOut = std::string(20, '0');
    bool mGatesChanged = false;
    void MoveLevels();
    bool mMovingLevels = false;
    bool mMovingPins = false;
    unsigned mPinSeed = 1;
    long long mLastPinMove = -1;
    unsigned mPinTick = 0;
    bool mLogicInChanged = false;
    bool mLogicOutChanged = false;
    unsigned mMovingSeed = 1;
    unsigned mMovingTick = 0;
    bool mCameraGatesChanged = false;
    bool mDspChanged = false;
    int mApplyDepth = 0;
};

} // namespace devsim
