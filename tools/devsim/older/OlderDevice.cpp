/*
 * Runs a simulated device from a table of words: the constructor turns the setting rows into keys
 * with values, and Handle parses each command, then reads or writes those values or passes an
 * operation to the derived class. Replies depend on the settings themselves, since Acknowledge
 * looks up ACKMOD and Refusal looks up ERROR. The same rows drive the preset snapshots and the
 * patterns that move settings off their defaults. Keys stay in table order, with channels 1 to 8
 * in sequence.
 */
#include "OlderDevice.h"

#include <cstring>
#include <stdexcept>

#include "../Codec.h"
#include "../SimChain.h"

namespace devsim {

namespace {

std::string OlderTwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool OlderIsSetting(const OlderWord& row) { return row.Type != OlderValue::Operation; }

// Empty text gives one empty item, not an empty list; "A,B,*,0" gives four.
std::vector<std::string> OlderCommaList(const char* text) {
    std::vector<std::string> out;
    std::string item;
    for (const char* c = text; *c; ++c) {
        if (*c == ',') {
            out.push_back(item);
            item.clear();
        } else {
            item += *c;
        }
    }
    out.push_back(item);
    return out;
}

// One of the values other than the default (at its place in the list, or past the end when it is none of
// them), by a pattern of k.
std::string OffDefaultAmong(const std::vector<std::string>& values, const std::string& def, int k) {
    std::size_t at = 0;
    while (at < values.size() && values[at] != def) ++at;
    const std::size_t others = at < values.size() ? values.size() - 1 : values.size();
    // The step from the default is 1 to others, so it cannot come round to the default again. With
    // "0" to "20", default "0" and k 25, others is 20 and pick is (0 + 1 + 5) % 21 = 6. The list
    // needs a value besides the default, as others is a divisor.
    std::size_t pick = (at + 1 + static_cast<std::size_t>(k) % others) % values.size();
    if (values[pick] == def) pick = (pick + 1) % values.size();
    return values[pick];
}

} // namespace

// mWords is a view and mRowOfKey points into it, so the table must outlive the device.
OlderDevice::OlderDevice(char letter, int number, std::span<const OlderWord> words, std::string firmware)
    : mLetter(letter), mNumber(number), mWords(words), mFirmware(std::move(firmware)) {
    for (const OlderWord& row : mWords) {
        if (!OlderIsSetting(row)) continue;
        const auto add = [&](const std::string& key) {
            mKeys.push_back(key);
            mRowOfKey[key] = &row;
            mSettings[key] = row.Type == OlderValue::Status ? mFirmware : std::string(row.Default);
        };
        // A channel word becomes eight separate settings, so "GAINI" yields the keys "GAINI1" to
        // "GAINI8" and none named "GAINI".
        if (row.Channel) {
            for (int c = 1; c <= 8; ++c) add(row.Word + std::to_string(c));
        } else {
            add(row.Word);
        }
    }
}

std::string OlderDevice::Address() const { return std::string(1, mLetter) + OlderTwoDigits(mNumber); }

const std::string& OlderDevice::Get(const std::string& key) const {
    const auto it = mSettings.find(key);
    if (it == mSettings.end()) throw std::invalid_argument("no setting " + key);
    return it->second;
}

// Changes a setting from the program's side: nothing is sent, and a bad key or value throws
// instead of giving an error line. Status words skip validation here, though a command cannot
// write them.
void OlderDevice::Set(const std::string& key, const std::string& value) {
    const auto it = mRowOfKey.find(key);
    if (it == mRowOfKey.end()) throw std::invalid_argument("no setting " + key);
    std::string canonical = value;
    if (it->second->Type != OlderValue::Status && Validate(*it->second, value, canonical) != 0)
        throw std::invalid_argument(key + " cannot hold " + value);
    mSettings[key] = canonical;
}

std::vector<std::string> OlderDevice::SettingLines() const {
    std::vector<std::string> out;
    for (const auto& key : mKeys) out.push_back(key + "=" + mSettings.at(key));
    return out;
}

// Does nothing while the device belongs to no chain.
void OlderDevice::Play(const std::string& lineWithoutAddress) {
    if (mChain) mChain->SendUnsolicited(mChain->IndexOf(*this), lineWithoutAddress);
}

// The longest matching word wins, whatever the table order: "NSL5" starts with both "NS" and "NSL"
// and must be read as NSL with the value 5, not NS with "L5".
const OlderWord* OlderDevice::Match(const std::string& command) const {
    const OlderWord* best = nullptr;
    for (const OlderWord& row : mWords) {
        const std::size_t n = std::strlen(row.Word);
        if (command.compare(0, n, row.Word) == 0 && (!best || n > std::strlen(best->Word))) best = &row;
    }
    return best;
}

std::string OlderDevice::WordOf(const std::string& command) const {
    const OlderWord* row = Match(command);
    return row ? row->Word : std::string();
}

// Splits a command into row, channel and value: "GAINI3-5" gives GAINI, "3" and "-5". The row is
// set before the channel is checked, so callers can tell an unknown word from a bad channel.
int OlderDevice::Parse(const std::string& command, Parsed& p) const {
    p.Row = Match(command);
    if (!p.Row) return 2;
    std::string rest = command.substr(std::strlen(p.Row->Word));
    if (p.Row->Channel) {
        if (rest.empty()) return 2;
        const char c = rest[0];
        if (c != '*' && (c < '1' || c > '8')) return 2;
        p.Channel = std::string(1, c);
        rest = rest.substr(1);
    }
    p.Value = rest;
    p.Query = rest == "?";
    // One channel at a time is read: a query of all eight has no single answer.
    if (p.Query && p.Channel == "*") return 2;
    return 0;
}

int OlderDevice::Validate(const OlderWord& row, const std::string& value, std::string& canonical) const {
    canonical = value;
    switch (row.Type) {
    case OlderValue::Flag: return value == "0" || value == "1" ? 0 : 2;
    case OlderValue::Number: {
        std::int64_t n = 0;
        if (!ParseDecimal(value, n) || n < row.Min || n > row.Max) return 2;
        // Numbers are stored in one form, so equal values compare equal as text in settings,
        // snapshots and echoes.
        canonical = std::to_string(n);
        return 0;
    }
    case OlderValue::Choice: {
        for (const auto& choice : ChoicesOf(row))
            if (choice == value) return 0;
        return 2;
    }
    // Makes status words read-only on the line.
    case OlderValue::Status: return 2;
    case OlderValue::Operation: return 0;
    }
    return 2;
}

std::vector<std::string> OlderDevice::KeysOf(const Parsed& p) const {
    if (!p.Row->Channel) return {p.Row->Word};
    if (p.Channel != "*") return {p.Row->Word + p.Channel};
    std::vector<std::string> keys;
    for (int c = 1; c <= 8; ++c) keys.push_back(p.Row->Word + std::to_string(c));
    return keys;
}

// A key the table lacks reads as off, so a device without an ACKMOD row would acknowledge nothing.
bool OlderDevice::Flag(const std::string& key) const {
    const auto it = mSettings.find(key);
    return it != mSettings.end() && it->second == "1";
}

std::string OlderDevice::ErrorLine(int n) const { return ErrorReply(n, mOptions.ErrorThreeDigits); }

Answer OlderDevice::Acknowledge(std::vector<std::string> lines) const {
    Answer a;
    if (Flag("ACKMOD")) a.Lines = std::move(lines);
    return a;
}

Answer OlderDevice::Refusal(const Parsed* p, int error) const {
    // Error lines do not pass through Acknowledge, so they are sent even with ACKMOD at 0.
    if (Flag("ERROR")) return Answer{{ErrorLine(error)}};
    // With error reporting off a refused set of a stored setting answers with the value it left, so a client
    // that waits for the echo is not held; anything else goes unanswered.
    if (p && p->Row && !p->Query && OlderIsSetting(*p->Row) && p->Row->Type != OlderValue::Status && p->Channel != "*")
        return Acknowledge({p->Row->Word + p->Channel + Get(KeysOf(*p).front())});
    return {};
}

Answer OlderDevice::Handle(const std::string& command) {
    Parsed p;
    if (const int error = Parse(command, p)) {
        if (mOptions.EchoUnknownWords && !p.Row) return Acknowledge({command});
        return Refusal(p.Row ? &p : nullptr, error);
    }
    if (p.Row->Type == OlderValue::Operation) {
        int error = 0;
        Answer a = Operation(p, error);
        if (error) return Refusal(&p, error);
        return a;
    }
    const std::vector<std::string> keys = KeysOf(p);
    // A query is answered whatever ACKMOD says; only the echoes of sets and operations depend on
    // it.
    if (p.Query) return Answer{{p.Row->Word + p.Channel + Get(keys.front())}};
    std::string canonical;
    if (const int error = Validate(*p.Row, p.Value, canonical)) return Refusal(&p, error);
    // Stored before the acknowledgement is built, so "ACKMOD0" silences its own echo and "ACKMOD1"
    // gets one. With channel "*" all eight keys change but a single line, with the "*", comes
    // back.
    for (const auto& key : keys) mSettings[key] = canonical;
    return Acknowledge({p.Row->Word + p.Channel + canonical});
}

// Builds the refusal for a command without running it; the caller's error number is kept even when
// the command does not parse.
Answer OlderDevice::Refuse(const std::string& command, int error) {
    Parsed p;
    if (Parse(command, p) != 0) return Refusal(p.Row ? &p : nullptr, error);
    return Refusal(&p, error);
}

std::map<std::string, std::string> OlderDevice::PresetSnapshot() const {
    std::map<std::string, std::string> snapshot;
    for (const auto& key : mKeys)
        if (mRowOfKey.at(key)->InPreset) snapshot[key] = mSettings.at(key);
    return snapshot;
}

// Values are copied without validation, so they must already be in stored form, as those from
// PresetSnapshot are. Settings the snapshot does not name stay as they are.
void OlderDevice::ApplySnapshot(const std::map<std::string, std::string>& snapshot) {
    for (const auto& [key, value] : snapshot)
        if (mSettings.count(key)) mSettings[key] = value;
}

void OlderDevice::RestoreDefaults() {
    for (const auto& key : mKeys) {
        const OlderWord& row = *mRowOfKey.at(key);
        if (row.InPreset) mSettings[key] = row.Default;
    }
}

std::string OlderDevice::OffDefault(const OlderWord& row, int k) {
    const std::string def = row.Default;
    // A Shown list narrows the choice to the values it names, ahead of the word's full range: NCL
    // accepts 0 to 20 but moves only between 6 and 10.
    if (*row.Shown) return OffDefaultAmong(ShownOf(row), def, k);
    switch (row.Type) {
    case OlderValue::Flag: return def == "1" ? "0" : "1";
    case OlderValue::Number: {
        const int span = row.Max - row.Min + 1;
        const int d = std::stoi(def);
        // Steps on from the default and wraps within the range. For -20 to 20, default 0 and k 30,
        // span is 41 and v is -20 + (20 + 1 + 30) % 41 = -10.
        int v = row.Min + ((d - row.Min) + 1 + (k % (span - 1))) % span;
        if (v == d) v = row.Min + ((v - row.Min) + 1) % span;
        return std::to_string(v);
    }
    case OlderValue::Choice: return OffDefaultAmong(ChoicesOf(row), def, k);
    default: return def;
    }
}

std::vector<std::string> OlderDevice::ChoicesOf(const OlderWord& row) { return OlderCommaList(row.Choices); }

// "0..20" expands to 21 values with both ends included; text without ".." is read as a comma list.
std::vector<std::string> OlderDevice::ShownOf(const OlderWord& row) {
    const std::string shown = row.Shown;
    const std::size_t dots = shown.find("..");
    if (dots == std::string::npos) return OlderCommaList(row.Shown);
    std::vector<std::string> out;
    for (int v = std::stoi(shown.substr(0, dots)); v <= std::stoi(shown.substr(dots + 2)); ++v)
        out.push_back(std::to_string(v));
    return out;
}

void OlderDevice::MoveOffDefaults(int k, bool everyFlag) {
    int i = 0;
    for (const auto& key : mKeys) {
        const OlderWord& row = *mRowOfKey.at(key);
        // Counts skipped keys too, so a key's pattern depends on its place in the table and not on
        // which rows are in presets.
        ++i;
        if (!row.InPreset) continue;
        if (row.Type == OlderValue::Flag && !everyFlag && (k + i) % 2 == 0) {
            // Written back explicitly, because an earlier call may have moved this flag. With k 7,
            // a flag that is the third key has an even sum of 10 and gets its default, while the
            // fourth is flipped.
            mSettings[key] = row.Default;
            continue;
        }
        mSettings[key] = OffDefault(row, k + i);
    }
}

} // namespace devsim
