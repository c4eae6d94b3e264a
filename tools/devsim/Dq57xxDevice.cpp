/*
 * Simulates one DQ57xx unit as a text command interpreter over a store of settings. Handle parses
 * a command into a Command, and Dispatch applies the lock rules and passes it to a handler that
 * plans, checks and then writes the change. The layout built from the profile, number and firmware
 * decides which words and keys exist, so it has to be in place before the store is built or a
 * command is parsed. What a client sees also depends on stored settings: ACKMOD gates
 * acknowledgements and ERROR gates error lines. Tests reach the same store through Set, Seed and
 * the report setters, and TickReports turns the changes they leave behind into unsolicited lines.
 */
#include "Dq57xxDevice.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

#include "platform/runtime/Strings.h"
#include "platform/system/Clock.h"
#include "Codec.h"
#include "IRMacroDefaults.h"
#include "SimChain.h"
#include "Version.h"

namespace devsim {

// A command split into fields, as ParseCommand leaves it. Row gives the word to answer with and
// Target the word whose keys are read or written; they differ just for an aliased setting. Both
// point into the shared word table and are not owned here.
struct Dq57xxDevice::Command {
    const WordRow* Row = nullptr;     // the row of the word as received
    const WordRow* Target = nullptr;  // the row whose settings it reads and writes (stream words write another)
    std::string A, B, Value;          // the fields and what follows them
    bool Query = false;
    bool ListA = false;  // "*" in the first field: every channel, or a matrix column
    bool ListB = false;  // "*" in the second field: a matrix row

    std::string Word() const { return Row->Word; }
    std::string TargetWord() const { return Target->Word; }
};

namespace {

const WordTable& Table() { return WordTable::Instance(); }


// Names the operations that change nothing, so Dispatch lets them past the read-only and lock
// checks even when the text does not end in a question mark. An operation that writes must stay
// out of this list, or it would run on a locked device.
bool QueryLikeOp(Op op) {
    switch (op) {
    case Op::Ping:
    case Op::PresetList:
    case Op::PresetIndex:
    case Op::MacroList:
    case Op::MacroIndex:
    case Op::DumpAll:
    case Op::DumpTotal:
    case Op::DumpSettings:
    case Op::DumpLabels:
    case Op::PinStates:
    case Op::LevelQuery: return true;
    default: return false;
    }
}

// Keeps empty parts: "a,,b" gives three parts, a trailing comma gives an empty last one, and an
// empty string gives one empty part. HandleFilterAll relies on this, since its check on the number
// of parts then amounts to demanding exactly five commas.
std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(',', start);
        parts.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return parts;
        start = p + 1;
    }
}

// Each letter is appended to a filter prefix to make the word of one stored part. The order is
// also the order of the six values in a whole-filter command, its reply and its dump line, so
// reordering the letters changes all three.
constexpr const char* kFilterParts = "TFBGSE";  // type, frequency, bandwidth, gain, slope, enable

// Validate accepts no other rates, and those above 9600 depend on the firmware as well.
constexpr int kBaudRates[] = {9600, 19200, 38400, 57600, 115200};

// Plain modulo on the engine's output keeps seeded runs repeatable across standard libraries,
// which the standard distributions do not promise. With n at zero nothing is taken from the
// generator.
std::uint32_t Draw(std::mt19937& rng, std::uint32_t n) { return n == 0 ? 0 : rng() % n; }

// The base text has from 1 to 12 characters, or up to maxLength when that is smaller.
std::string RandomText(std::mt19937& rng, int maxLength, bool label) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_.";
    const int n = 1 + static_cast<int>(Draw(rng, static_cast<std::uint32_t>(maxLength > 12 ? 12 : maxLength)));
    std::string s;
    // The minus one leaves out the terminating null, which must not end up in a stored value.
    for (int i = 0; i < n; ++i) s += kChars[Draw(rng, sizeof kChars - 1)];
    // Labels may hold commas: they are the last field, so the reply must carry them through.
    if (label && Draw(rng, 3) == 0 && static_cast<int>(s.size()) + 2 <= maxLength) s += ", x";
    return s;
}

} // namespace

// The firmware is settled in the initializer list because the layout built in the body depends on
// it. An empty firmware string selects the profile's own version.
Dq57xxDevice::Dq57xxDevice(const ModelProfile& profile, int number, const std::string& firmware)
    : mProfile(&profile), mNumber(number), mFirmware(firmware.empty() ? profile.Firmware : firmware),
      mPresets(48), mMacros(256) {
    // Two digits are all that Address prints, so the limit is checked before anything is built
    // from the number.
    if (number < 0 || number > 99) throw std::invalid_argument("device number out of range");
    mLayout = std::make_unique<DeviceLayout>(profile, number, mFirmware);
    mLevels.assign(static_cast<std::size_t>(mLayout->LevelSlotCount()), -20);
    BuildStore();
}

// The number is padded to two digits: device 7 gives the profile's letter followed by 07.
std::string Dq57xxDevice::Address() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%02d", mProfile->Letter, mNumber);
    return buf;
}

// Rebuilds the keys for the current layout and carries over the value of each key that existed
// before. New keys get their default and keys the layout no longer has are dropped. On the first
// call the old store is empty, so everything starts at its default.
void Dq57xxDevice::BuildStore() {
    SettingsStore fresh;
    for (const auto& row : Table().Rows())
        for (const auto& key : mLayout->Keys(row)) {
            // The lookup goes to the old store, which is why the new one is filled separately and
            // moved in after the loop.
            const SettingsStore::Entry* old = mStore.Find(key);
            fresh.Add(row, key, old ? old->Value : mLayout->DefaultValue(row, key));
        }
    mStore = std::move(fresh);
    // The carried-over version would otherwise survive a firmware change, so it is overwritten
    // with the current one.
    if (mStore.Has("SWVER")) mStore.Set("SWVER", mFirmware);
}

void Dq57xxDevice::SetFirmware(const std::string& version) {
    // The layout is remade before the store, since BuildStore asks the layout which keys this
    // firmware has.
    mFirmware = version;
    mLayout = std::make_unique<DeviceLayout>(*mProfile, mNumber, mFirmware);
    BuildStore();
}

void Dq57xxDevice::SetNumber(int number) {
    // Checked before any member changes, so a bad number leaves the device as it was.
    if (number < 0 || number > 99) throw std::invalid_argument("device number out of range");
    mNumber = number;
    mLayout = std::make_unique<DeviceLayout>(*mProfile, mNumber, mFirmware);
    BuildStore();
}

// ---- parsing ----

bool Dq57xxDevice::ParseCommand(const std::string& text, Command& cmd) const {
    // Fills cmd and returns true when the word exists on this model and its fields name something
    // the layout has. The value itself is not judged here; that is left to the handlers. On false
    // cmd may be partly filled and should not be used.
    const WordRow* row = Table().Match(text);
    if (!row || !mLayout->Exists(*row)) return false;
    if (row->Has(trait::Fw240) && !VersionAtLeast(mFirmware, kFirmwareSegmented)) return false;
    cmd.Row = row;
    cmd.Target = row;
    // Just settings follow the alias to another row. For a whole-filter word the alias is a key
    // prefix, not a word, so it must not be looked up here.
    if (row->Alias && row->Operation == Op::Setting) cmd.Target = Table().Find(row->Alias);
    const std::string rest = text.substr(std::strlen(row->Word));

    // Copies the text up to the next comma into field and returns the position after that comma,
    // or npos when there is none. A missing comma therefore means an incomplete command.
    auto upTo = [&](std::size_t from, std::string& field) -> std::size_t {
        const std::size_t p = rest.find(',', from);
        if (p == std::string::npos) return p;
        field = rest.substr(from, p - from);
        return p + 1;
    };
    std::size_t p = 0;
    switch (row->Form) {
    case Fields::None: cmd.Value = rest; break;
    case Fields::Channel:
        // A channel is a single character with no separator, so "GATE1?" gives channel 1 and value
        // "?", and "GATE*?" gives the list form.
        if (rest.empty()) return false;
        cmd.A = rest.substr(0, 1);
        cmd.Value = rest.substr(1);
        break;
    case Fields::Band:
        // The first field is one character and must be followed by a comma. With "1,2,5" left
        // after the word, A is "1", B is "2" and the value is "5".
        if (rest.size() < 2 || rest[1] != ',') return false;
        cmd.A = rest.substr(0, 1);
        if ((p = upTo(2, cmd.B)) == std::string::npos) return false;
        cmd.Value = rest.substr(p);
        break;
    case Fields::Matrix:
    case Fields::IndexPair:
        if ((p = upTo(0, cmd.A)) == std::string::npos) return false;
        if ((p = upTo(p, cmd.B)) == std::string::npos) return false;
        cmd.Value = rest.substr(p);
        break;
    case Fields::Label:
    case Fields::Index:
        // The value is everything after the first comma, so a label text may itself contain
        // commas.
        if ((p = upTo(0, cmd.A)) == std::string::npos) return false;
        cmd.Value = rest.substr(p);
        break;
    case Fields::Number:
        while (p < rest.size() && vb::IsAsciiDigit(rest[p])) ++p;
        // At least one digit is required. The digits are taken greedily, and what follows them
        // becomes the value.
        if (p == 0) return false;
        cmd.A = rest.substr(0, p);
        cmd.Value = rest.substr(p);
        break;
    }

    const std::string& v = cmd.Value;
    cmd.Query = v == "?" || (row->Has(trait::CommaQuery) && v == ",?");
    // Words with this trait also accept digits before the closing ",?", as in "12,?". The digits
    // stay in the value.
    if (row->Has(trait::PinQuery) && v.size() >= 2 && v.compare(v.size() - 2, 2, ",?") == 0 &&
        std::all_of(v.begin(), v.end() - 2, vb::IsAsciiDigit))
        cmd.Query = true;
    cmd.ListA = cmd.A == "*";
    cmd.ListB = cmd.B == "*";

    const DeviceLayout& L = *mLayout;
    switch (row->Form) {
    case Fields::None: return true;
    // A star is accepted just where the target row defines a channel list, because Members expands
    // it from that list.
    case Fields::Channel: return cmd.ListA ? cmd.Target->List != Chans::None : L.Contains(cmd.Target->First, cmd.A);
    case Fields::Band: return L.Contains(row->First, cmd.A) && L.Contains(row->Second, cmd.B);
    case Fields::Matrix:
        // One star picks a column or a row of the matrix; two would ask for the whole matrix,
        // which has no reply form.
        if (cmd.ListA && cmd.ListB) return false;
        if (cmd.ListA) return !L.ColumnSources(row->Word, cmd.B).empty();
        if (cmd.ListB) return !L.RowDestinations(row->Word, cmd.A).empty();
        return L.HasCrosspoint(row->Word, cmd.A, cmd.B);
    case Fields::Label: return L.IsLabelName(cmd.A);
    case Fields::Index: return L.Contains(row->First, cmd.A);
    case Fields::IndexPair: return L.Contains(row->First, cmd.A) && L.Contains(row->Second, cmd.B);
    case Fields::Number: return L.Contains(row->First, cmd.A);
    }
    return false;
}

// Expands a command into the store keys it touches, built from the target word. Without a star the
// result is one key, such as "GATE1"; with a star it is one per list member. The order matters:
// ListText writes and PlanSet reads list values by position in it.
std::vector<std::string> Dq57xxDevice::Members(const Command& cmd) const {
    const std::string w = cmd.TargetWord();
    std::vector<std::string> keys;
    switch (cmd.Target->Form) {
    case Fields::None: keys.push_back(w); break;
    case Fields::Channel:
        if (cmd.ListA)
            for (const auto& t : mLayout->Titles(cmd.Target->List)) keys.push_back(w + t);
        else
            keys.push_back(w + cmd.A);
        break;
    case Fields::Matrix:
        // A star in the first field walks the sources of one destination; a star in the second
        // walks the destinations of one source. The trailing comma is part of the key, so key plus
        // value is a complete command line.
        if (cmd.ListA)
            for (const auto& s : mLayout->ColumnSources(w, cmd.B)) keys.push_back(w + s + "," + cmd.B + ",");
        else if (cmd.ListB)
            for (const auto& d : mLayout->RowDestinations(w, cmd.A)) keys.push_back(w + cmd.A + "," + d + ",");
        else
            keys.push_back(w + cmd.A + "," + cmd.B + ",");
        break;
    case Fields::Band:
    case Fields::IndexPair: keys.push_back(w + cmd.A + "," + cmd.B + ","); break;
    case Fields::Label:
    case Fields::Index: keys.push_back(w + cmd.A + ","); break;
    case Fields::Number: keys.push_back(w + cmd.A); break;
    }
    return keys;
}

// Joins the values with no separator. Coded rows turn each number into one character; other rows
// append the stored text as it is, so a reader can split the list again only if each value is one
// character long.
std::string Dq57xxDevice::ListText(const WordRow& row, const std::vector<std::string>& keys) const {
    std::string s;
    for (const auto& k : keys) {
        const std::string& v = mStore.Value(k);
        if (row.Codec == ListCodec::Coded)
            s += IntegerToChar(std::stoi(v));
        else
            s += v;
    }
    return s;
}

// Builds the reply that shows the stored state, for queries, echoes and refused sets alike. The
// prefix uses the word as received while the values come from the target's keys, so an aliased
// word is answered under its own name.
std::string Dq57xxDevice::Reported(const Command& cmd) const {
    const std::string w = cmd.Word();
    const bool list = cmd.ListA || cmd.ListB;
    const auto keys = Members(cmd);
    const std::string value = list ? ListText(*cmd.Target, keys) : mStore.Value(keys.front());
    switch (cmd.Target->Form) {
    case Fields::None: return w + value;
    case Fields::Channel: return w + cmd.A + value;
    case Fields::Label:
    case Fields::Index: return w + cmd.A + "," + value;
    default: return w + cmd.A + "," + cmd.B + "," + value;
    }
}

// ---- handling ----

Answer Dq57xxDevice::Handle(const std::string& command) {
    // A known word with bad fields gets error 2. A word the table does not know at all can be
    // echoed instead, if the options ask for it.
    Command cmd;
    if (!ParseCommand(command, cmd)) {
        if (mOptions.EchoUnknownWords && !Table().Match(command)) return Acknowledge({command});
        return Refusal(nullptr, 2);
    }
    return Dispatch(cmd);
}

Answer Dq57xxDevice::Refuse(const std::string& command, int error) {
    // Answers with the given error without carrying out the command. The parsed command is passed
    // on when there is one, because with error reporting off the refusal may echo the stored
    // value.
    Command cmd;
    if (!ParseCommand(command, cmd)) return Refusal(nullptr, error);
    return Refusal(&cmd, error);
}

// Looks in the word table alone, so it also returns words this model or firmware does not have.
// The result is empty when nothing matches.
std::string Dq57xxDevice::WordOf(const std::string& command) const {
    const WordRow* row = Table().Match(command);
    return row ? row->Word : std::string();
}

std::string Dq57xxDevice::ErrorLine(int n) const { return ErrorReply(n, mOptions.ErrorThreeDigits); }

// A key that is absent on this model counts as off, so callers need not check that it exists.
bool Dq57xxDevice::Flag(const std::string& key) const {
    const SettingsStore::Entry* e = mStore.Find(key);
    return e && e->Value == "1";
}

// Handlers call this after they have written to the store, so a command that changes ACKMOD is
// answered under its new value: turning it on is echoed and turning it off is silent.
Answer Dq57xxDevice::Acknowledge(std::vector<std::string> lines) const {
    Answer a;
    if (Flag("ACKMOD")) a.Lines = std::move(lines);
    return a;
}

// A null cmd means the text could not be parsed. In that case, with error reporting off, the
// answer has no lines.
Answer Dq57xxDevice::Refusal(const Command* cmd, int error) {
    if (Flag("ERROR")) return Answer{{ErrorLine(error)}};
    // With error reporting off a refused set answers with the value it left unchanged, so a client that
    // waits for the echo is not held; words without a stored value have nothing to echo.
    if (cmd && !cmd->Query && (cmd->Target->Stored() || cmd->Row->Operation == Op::FilterAll)) {
        if (cmd->Row->Operation == Op::FilterAll) {
            // A whole-filter word has no single stored value, so its current state is fetched by
            // running it as a query. HandleFilterAll returns early for a query, which keeps the
            // two functions from calling each other without end.
            Command q = *cmd;
            q.Query = true;
            return Acknowledge(HandleFilterAll(q).Lines);
        }
        return Acknowledge({Reported(*cmd)});
    }
    return {};
}

bool Dq57xxDevice::NvLocked() const { return Flag("NVLOCK"); }
int Dq57xxDevice::Baud() const { return std::stoi(mStore.Value("BAUD")); }
bool Dq57xxDevice::Flow() const { return Flag("FLOW"); }

Answer Dq57xxDevice::Dispatch(const Command& cmd) {
    const WordRow& row = *cmd.Row;
    // Reads skip the checks below, so a locked device can still be queried and dumped.
    const bool queryLike = cmd.Query || QueryLikeOp(row.Operation);
    if (!queryLike) {
        // Tested before the locks, so writing to a read-only word gives error 2 whether or not the
        // device is locked.
        if (cmd.Target->Has(trait::ReadOnly)) return Refusal(&cmd, 2);
        if (NvLocked() && !row.Has(trait::LockFree) && row.Operation != Op::StreamMark) return Refusal(&cmd, 4);
        // With the lock on, the check above lets through just lock-free words and stream marks, so
        // this one refuses those among them that carry the password trait.
        if (row.Has(trait::NvPassword) && NvLocked()) return Refusal(&cmd, 4);
        if (row.Has(trait::FpPassword) && Flag("FPLOCK")) return Refusal(&cmd, 4);
    }
    switch (row.Operation) {
    case Op::Setting: return HandleSetting(cmd);
    case Op::Lock: return HandleLock(cmd);
    case Op::FilterAll: return HandleFilterAll(cmd);
    default: return HandleOperation(cmd);
    }
}

// Returns 0, or error 2 for a bad value, and sets canonical just on success. Callers store
// canonical rather than the received text. Rules that involve other settings belong to CheckRules.
int Dq57xxDevice::Validate(const WordRow& row, const std::string& value, std::string& canonical) const {
    std::int64_t n = 0;
    switch (row.Type) {
    case Value::Decimal:
    case Value::Long:
        if (!ParseDecimal(value, n) || n < row.Min || n > row.Max) return 2;
        // A value that lists send as one coded character must also be safe in that form, so some
        // numbers inside the range are refused.
        if (row.Codec == ListCodec::Coded && !CodedSafe(static_cast<int>(n))) return 2;
        canonical = std::to_string(n);
        return 0;
    case Value::Flag:
        if (value != "0" && value != "1") return 2;
        canonical = value;
        return 0;
    case Value::Digit:
        if (value.size() != 1 || !vb::IsAsciiDigit(value[0]) || value[0] - '0' < row.Min || value[0] - '0' > row.Max) return 2;
        canonical = value;
        return 0;
    case Value::Text:
        if (row.Max > 0 && static_cast<int>(value.size()) > row.Max) return 2;
        // The explicit length of 3 makes the null character part of the search set; without it the
        // string would end before it.
        if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return 2;
        canonical = value;
        return 0;
    case Value::Bits:
    case Value::BitsUpTo: {
        // A row without a maximum takes its length from the number of level slots on this model.
        const int limit = row.Max > 0 ? row.Max : mLayout->LevelSlotCount();
        const int len = static_cast<int>(value.size());
        // Bits must have exactly this length, while BitsUpTo may be shorter.
        if (row.Type == Value::Bits ? len != limit : len > limit) return 2;
        if (value.find_first_not_of("01") != std::string::npos) return 2;
        canonical = value;
        return 0;
    }
    case Value::Baud: {
        if (!ParseDecimal(value, n)) return 2;
        if (std::find(std::begin(kBaudRates), std::end(kBaudRates), n) == std::end(kBaudRates)) return 2;
        if (n > 9600 && !VersionAtLeast(mFirmware, kFirmwareExtendedBaud)) return 2;
        canonical = std::to_string(n);
        return 0;
    }
    // Commands can't change the version. The test-side Set handles this type itself before it gets
    // here.
    case Value::Version: return 2;
    }
    return 2;
}

// Checks planned changes against other settings and returns the error number, or 0. It runs before
// anything is written, so the store still holds the old values and one offending entry refuses the
// whole list.
int Dq57xxDevice::CheckRules(const WordRow& row, const std::vector<Change>& changes) const {
    const std::string word = row.Word;
    if (row.Has(trait::GateRule)) {
        for (const auto& c : changes) {
            // Setting a mic to 0 is refused with error 50 while any of its MGATE crosspoints is
            // on.
            if (c.Value != "0") continue;
            const std::string mic = c.Key.substr(word.size());
            for (const auto& d : mLayout->RowDestinations("MGATE", mic))
                if (mStore.Value("MGATE" + mic + "," + d + ",") == "1") return 50;
        }
    }
    if (row.Has(trait::MixerRule)) {
        for (const auto& c : changes) {
            if (c.Value != "1") continue;
            // Cuts the source out of the key: "MGATE1,2," with the word MGATE gives "1". Turning
            // the crosspoint on is refused with error 51 while AMASGN for that source is 0. A
            // source without that setting passes.
            const std::string source = c.Key.substr(word.size(), c.Key.find(',') - word.size());
            const SettingsStore::Entry* assign = mStore.Find("AMASGN" + source);
            if (assign && assign->Value == "0") return 51;
        }
    }
    if (row.Has(trait::BusRefRule)) {
        for (const auto& c : changes) {
            // Zero skips both checks below. Any other value must not exceed the model's reference
            // count, and error 93 follows if the chain says another device holds the bus
            // reference.
            if (c.Value == "0") continue;
            if (std::stoi(c.Value) > mProfile->Count(kind::References)) return 2;
            if (mChain && mChain->OtherHoldsBusRef(*this)) return 93;
        }
    }
    return 0;
}

// Turns a set command into key and value pairs without touching the store. On an error changes may
// already hold earlier entries, so the caller must drop it.
int Dq57xxDevice::PlanSet(const Command& cmd, std::vector<Change>& changes) const {
    const WordRow& row = *cmd.Target;
    const auto keys = Members(cmd);
    if (cmd.ListA || cmd.ListB) {
        const std::string& list = cmd.Value;
        // A list value is either one character for all members or one character per member. With
        // eight channels, "1" sets all eight and "10000000" sets the first on and the rest off;
        // any length other than 1 or 8 is refused.
        if (list.size() != 1 && list.size() != keys.size()) return 2;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const char c = list.size() == 1 ? list[0] : list[i];
            // A coded character is turned back into its number first, so lists and single values
            // pass through the same Validate.
            std::string raw = row.Codec == ListCodec::Coded ? std::to_string(CharToInteger(c)) : std::string(1, c);
            std::string canonical;
            if (int e = Validate(row, raw, canonical)) return e;
            changes.push_back({keys[i], canonical});
        }
    } else {
        std::string canonical;
        if (int e = Validate(row, cmd.Value, canonical)) return e;
        changes.push_back({keys.front(), canonical});
    }
    return 0;
}

// Plans, checks and then writes, in that order, so a refused command changes nothing, even when
// just one member of a list is at fault.
Answer Dq57xxDevice::HandleSetting(const Command& cmd) {
    if (cmd.Query) return Answer{{Reported(cmd)}};
    if (cmd.Target->Form == Fields::Label && DeviceLayout::IsFactoryPresetLabel(cmd.A)) return Refusal(&cmd, 71);
    std::vector<Change> changes;
    int error = PlanSet(cmd, changes);
    if (!error) error = CheckRules(*cmd.Target, changes);
    if (error) return Refusal(&cmd, error);
    for (const auto& c : changes) mStore.Set(c.Key, c.Value);
    // Built after the writes, so the echo shows the canonical stored values and not the text
    // received.
    Answer a = Acknowledge({Reported(cmd)});
    a.SwitchLine = cmd.Target->Has(trait::SwitchLine);
    return a;
}

// Locking needs no password. Unlocking takes "0" or "0," and the password: "0,abc" compares "abc"
// with the stored one and gives error 5 if they differ. The comparison is made only while the lock
// is on.
Answer Dq57xxDevice::HandleLock(const Command& cmd) {
    const std::string w = cmd.Word();
    if (cmd.Query) return Answer{{w + mStore.Value(w)}};
    const std::string& v = cmd.Value;
    if (v == "1") {
        mStore.Set(w, "1");
    } else if (v == "0" || v.rfind("0,", 0) == 0) {
        const std::string password = v.size() > 2 ? v.substr(2) : "";
        const std::string passwordKey = w == "NVLOCK" ? "NVPSWD" : "FPPSWD";
        if (mStore.Value(w) == "1" && password != mStore.Value(passwordKey)) return Refusal(&cmd, 5);
        mStore.Set(w, "0");
    } else {
        return Refusal(&cmd, 2);
    }
    return Acknowledge({w + mStore.Value(w)});
}

// Reads or writes the six parts of one filter in a single command. Each part is also a setting of
// its own: prefix PEQI, part T and band "1,2," make the key "PEQIT1,2,".
Answer Dq57xxDevice::HandleFilterAll(const Command& cmd) {
    const std::string prefix = cmd.Row->Alias;  // "PEQI" or "PEQO"
    const std::string fields = cmd.A + "," + cmd.B + ",";
    if (cmd.Query) {
        std::string values;
        for (const char* p = kFilterParts; *p; ++p) {
            if (p != kFilterParts) values += ",";
            values += mStore.Value(prefix + *p + fields);
        }
        return Answer{{cmd.Word() + fields + values}};
    }
    const auto parts = SplitCommas(cmd.Value);
    if (parts.size() != std::strlen(kFilterParts)) return Refusal(&cmd, 2);
    std::vector<Change> changes;
    // All parts are checked before the first is written, so a bad last value does not leave the
    // filter half changed.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string key = prefix + kFilterParts[i] + fields;
        const SettingsStore::Entry* e = mStore.Find(key);
        std::string canonical;
        if (!e || Validate(*e->Row, parts[i], canonical)) return Refusal(&cmd, 2);
        changes.push_back({key, canonical});
    }
    for (const auto& c : changes) mStore.Set(c.Key, c.Value);
    // The echo comes from running the same command as a query, which reads the six values back
    // from the store.
    Command q = cmd;
    q.Query = true;
    return Acknowledge(HandleFilterAll(q).Lines);
}

// Numbers below 16 are left out. The ascending order matters because the preset index command
// addresses presets by their position in this result.
std::vector<int> Dq57xxDevice::StoredUserPresets() const {
    std::vector<int> v;
    for (int n = 16; n < 48; ++n)
        if (!mPresets[static_cast<std::size_t>(n)].empty()) v.push_back(n);
    return v;
}

std::vector<int> Dq57xxDevice::StoredMacros() const {
    std::vector<int> v;
    for (int n = 0; n < 256; ++n)
        if (!mMacros[static_cast<std::size_t>(n)].empty()) v.push_back(n);
    return v;
}

// Frames a block of lines with a count line before and an end line after. The count covers the
// lines alone, not the version or the end line: three lines announce 3, or 4 when a miscount is
// simulated.
Answer Dq57xxDevice::Segment(const std::string& countWord, const std::vector<std::string>& lines, bool miscount,
                             const std::string& end, bool withVersion) const {
    Answer a;
    a.Abandonable = true;
    a.Lines.reserve(lines.size() + 3);
    a.Lines.push_back(countWord + std::to_string(lines.size() + (miscount ? 1 : 0)));
    if (withVersion) a.Lines.push_back("SWVER" + mFirmware);
    a.Lines.insert(a.Lines.end(), lines.begin(), lines.end());
    a.Lines.push_back(end);
    return a;
}

Answer Dq57xxDevice::HandleOperation(const Command& cmd) {
    const Op op = cmd.Row->Operation;
    const std::string w = cmd.Word();
    // Forms with a number or index field have had A checked against the row's range by
    // ParseCommand. Other forms leave n at 0, and their cases do not use it.
    const int n = cmd.Row->Form == Fields::Number || cmd.Row->Form == Fields::Index ? std::stoi(cmd.A) : 0;
    const std::string& v = cmd.Value;
    // Repeats the word and number before each stored line and ends with the bare word and number,
    // so an empty preset or macro still gives one line.
    auto listing = [&](const std::vector<std::string>& stored) {
        Answer a;
        for (const auto& line : stored) a.Lines.push_back(w + cmd.A + "," + line);
        a.Lines.push_back(w + cmd.A);
        return a;
    };
    // Here n is a position among the stored items, not an item number. With presets 16 and 20
    // stored, position 1 lists preset 20 and its lines start with "PRESETL20,".
    auto indexed = [&](const std::vector<int>& numbers, const std::vector<std::vector<std::string>>& contents,
                       const char* countWord, const char* lineWord, unsigned seg) {
        // Past the last stored item the answer is a count of zero and the end line, which tells a
        // client walking the positions to stop.
        if (static_cast<std::size_t>(n) >= numbers.size()) {
            Answer a{{std::string(countWord) + "0", w + cmd.A}, true};
            return a;
        }
        const int item = numbers[static_cast<std::size_t>(n)];
        std::vector<std::string> lines;
        for (const auto& line : contents[static_cast<std::size_t>(item)])
            lines.push_back(lineWord + std::to_string(item) + "," + line);
        return Segment(countWord, lines, (mOptions.Miscount & seg) != 0, w + cmd.A, false);
    };

    switch (op) {
    case Op::Ping: return Answer{{"PONG"}};
    case Op::PresetRecall: {
        if (cmd.Query) return Answer{{w + mStore.Value(w)}};
        std::int64_t p = 0;
        if (!ParseDecimal(v, p) || p < 0 || p > 47) return Refusal(&cmd, 2);
        // ApplySilently runs just settings and whole filters, so nothing in a stored line can
        // alter the preset list this loop walks. An empty preset changes no settings, but its
        // number is still recorded.
        for (const auto& line : mPresets[static_cast<std::size_t>(p)]) ApplySilently(line);
        mStore.Set(w, std::to_string(p));
        return Acknowledge({w + mStore.Value(w)});
    }
    case Op::PresetStore:
    case Op::PresetKill:
        if (!v.empty()) return Refusal(&cmd, 2);
        // Presets 0 to 15 can be recalled but not stored over or deleted, and give error 71.
        if (n < 16) return Refusal(&cmd, 71);
        mPresets[static_cast<std::size_t>(n)] = op == Op::PresetStore ? PresetSnapshot() : std::vector<std::string>{};
        return Acknowledge({w + cmd.A});
    case Op::PresetList:
        if (!v.empty() && v != "?") return Refusal(&cmd, 2);
        return listing(mPresets[static_cast<std::size_t>(n)]);
    case Op::PresetIndex:
        if (!v.empty() && v != "?") return Refusal(&cmd, 2);
        return indexed(StoredUserPresets(), mPresets, "PRESETN", "PRESETL", segment::Presets);
    case Op::MacroStart:
        if (!v.empty()) return Refusal(&cmd, 2);
        // Lines are gathered in a draft, and the stored macro keeps its old lines until the write
        // command. Starting again throws away the earlier draft.
        mMacroDrafts[n].clear();
        return Acknowledge({w + cmd.A});
    case Op::MacroAppend: {
        auto it = mMacroDrafts.find(n);
        // Appending needs a draft opened by a start command for the same macro number.
        if (it == mMacroDrafts.end()) return Refusal(&cmd, 2);
        std::string canonical;
        if (Validate(*cmd.Row, v, canonical)) return Refusal(&cmd, 2);
        // An empty line is acknowledged but not kept: a listing has no form for it.
        if (!v.empty()) it->second.push_back(v);
        return Acknowledge({w + cmd.A + "," + v});
    }
    case Op::MacroWrite: {
        if (!v.empty()) return Refusal(&cmd, 2);
        auto it = mMacroDrafts.find(n);
        if (it == mMacroDrafts.end()) return Refusal(&cmd, 2);
        // The draft replaces the whole macro and is then removed, so further appends need a new
        // start.
        mMacros[static_cast<std::size_t>(n)] = std::move(it->second);
        mMacroDrafts.erase(it);
        return Acknowledge({w + cmd.A});
    }
    case Op::MacroList: {
        if (!v.empty() && v != "?") return Refusal(&cmd, 2);
        auto err = mOptions.MacroErrors.find(n);
        // The options can force an error for chosen macros, which lets a listing fail on demand.
        if (err != mOptions.MacroErrors.end()) return Refusal(&cmd, err->second);
        return listing(mMacros[static_cast<std::size_t>(n)]);
    }
    case Op::MacroRun:
        if (!v.empty()) return Refusal(&cmd, 2);
        for (const auto& line : mMacros[static_cast<std::size_t>(n)]) ApplySilently(line);
        return Acknowledge({w + cmd.A});
    case Op::IRRestore: {
        if (v == "*") {
            for (int key = 0; key < kIRMacroCount; ++key) RestoreIRMacro(key);
            return Acknowledge({w + v});
        }
        // The length limit comes before std::stoi, so the conversion sees one or two digits and
        // can't overflow.
        if (v.empty() || v.size() > 2 || !std::all_of(v.begin(), v.end(), vb::IsAsciiDigit)) return Refusal(&cmd, 2);
        const int key = std::stoi(v);
        if (key >= kIRMacroCount) return Refusal(&cmd, 2);
        RestoreIRMacro(key);
        return Acknowledge({w + v});
    }
    case Op::MacroIndex:
        if (!v.empty() && v != "?") return Refusal(&cmd, 2);
        return indexed(StoredMacros(), mMacros, "MACRON", "MACROL", segment::Macros);
    case Op::StreamMark:
    case Op::Flash:
        if (!v.empty()) return Refusal(&cmd, 2);
        return Acknowledge({w});
    case Op::NvInit: {
        if (!v.empty()) return Refusal(&cmd, 2);
        const std::string baud = mStore.Value("BAUD"), flow = mStore.Value("FLOW");
        // Clearing has to come first, because BuildStore keeps the value of each key it still
        // finds. The two serial values are copied before this for the same reason.
        mStore.Clear();
        BuildStore();
        // The serial settings stay, or the device would leave the line it is talking on.
        mStore.Set("BAUD", baud);
        mStore.Set("FLOW", flow);
        // Presets 0 to 15 are left alone, while all macros and unfinished drafts go.
        for (int p = 16; p < 48; ++p) mPresets[static_cast<std::size_t>(p)].clear();
        for (auto& m : mMacros) m.clear();
        mMacroDrafts.clear();
        return Acknowledge({w});
    }
    case Op::DumpAll: {
        if (v != "*") return Refusal(&cmd, 2);
        std::vector<std::string> lines = SettingsLines();
        const auto labels = LabelLines();
        lines.insert(lines.end(), labels.begin(), labels.end());
        for (int p : StoredUserPresets())
            for (const auto& line : mPresets[static_cast<std::size_t>(p)])
                lines.push_back("PRESETL" + std::to_string(p) + "," + line);
        for (int m : StoredMacros())
            for (const auto& line : mMacros[static_cast<std::size_t>(m)])
                lines.push_back("MACROL" + std::to_string(m) + "," + line);
        return Segment("DUMPN", lines, (mOptions.Miscount & segment::Standard) != 0, "DUMP*", true);
    }
    case Op::DumpTotal: {
        if (v != "*?") return Refusal(&cmd, 2);
        // Adds the simulated miscount for each kind of segment, so the total agrees with what the
        // separate dump and index commands would announce. With 100 settings, 20 labels and one
        // preset of 10 lines the total is 130, or 131 if just the labels are miscounted.
        auto announced = [&](std::size_t count, unsigned seg) {
            return count + ((mOptions.Miscount & seg) ? 1 : 0);
        };
        std::size_t total = announced(SettingsLines().size(), segment::Settings) +
                            announced(LabelLines().size(), segment::Labels);
        for (int p : StoredUserPresets()) total += announced(mPresets[static_cast<std::size_t>(p)].size(), segment::Presets);
        for (int m : StoredMacros()) total += announced(mMacros[static_cast<std::size_t>(m)].size(), segment::Macros);
        Answer a{{"DUMPN*" + std::to_string(total), "DUMPN*?"}, true};
        return a;
    }
    case Op::DumpSettings:
        if (!v.empty()) return Refusal(&cmd, 2);
        return Segment("DUMPN", SettingsLines(), (mOptions.Miscount & segment::Settings) != 0, "DUMPS", true);
    case Op::DumpLabels:
        if (!v.empty()) return Refusal(&cmd, 2);
        return Segment("DUMPN", LabelLines(), (mOptions.Miscount & segment::Labels) != 0, "DUMPL", false);
    case Op::PinStates:
        if (v != "*?") return Refusal(&cmd, 2);
        return Answer{{w + "*" + (w == "LI" ? mLogicIn : mLogicOut)}};
    case Op::LevelQuery:
        if (v != "?") return Refusal(&cmd, 2);
        return Answer{{LevelLine()}};
    default: break;
    }
    return Refusal(&cmd, 2);
}

void Dq57xxDevice::ApplySilently(const std::string& line) {
    // The depth is raised only while a line is being applied and is back at zero before the next
    // one.
    if (mApplyDepth > 0) return;  // a stored line never runs further presets or macros
    Command cmd;
    if (!ParseCommand(line, cmd) || cmd.Query) return;
    ++mApplyDepth;
    if (cmd.Row->Operation == Op::Setting && !cmd.Target->Has(trait::ReadOnly)) {
        std::vector<Change> changes;
        // A line with an invalid value is skipped whole, and the lines after it still run.
        if (!PlanSet(cmd, changes))
            for (const auto& c : changes) mStore.Set(c.Key, c.Value);
    } else if (cmd.Row->Operation == Op::FilterAll) {
        HandleFilterAll(cmd);
    }
    --mApplyDepth;
}

// ---- test access ----

void Dq57xxDevice::Set(const std::string& key, const std::string& value) {
    // Takes a store key, not a command, and ignores the locks and the read-only trait, so tests
    // can change what a client can't. Unknown keys and invalid values throw before anything
    // changes.
    SettingsStore::Entry* e = mStore.Find(key);
    if (!e) throw std::invalid_argument("no setting " + key);
    std::string canonical;
    if (e->Row->Type == Value::Version)
        canonical = value;
    else if (Validate(*e->Row, value, canonical))
        throw std::invalid_argument("invalid value for " + key + ": " + value);
    const bool changed = e->Value != canonical;
    e->Value = canonical;
    // Copied because SetFirmware below rebuilds the store, after which the entry pointer is no
    // longer valid.
    const std::string word = e->Row->Word;
    // Just a real change is marked for the next report; writing the same value again sends
    // nothing.
    if (changed && word == "GATE") mGatesChanged = true;
    if (changed && word == "CGATE") mCameraGatesChanged = true;
    if (changed && word == "DSPLOAD") mDspChanged = true;
    if (word == "SWVER") SetFirmware(canonical);
    // The change may have switched one of the automatic reports, so the chain is told to look
    // again.
    if (mChain) mChain->UpdateReportClock();
}

// True while at least one automatic report is switched on. These are the same switches TickReports
// tests before it sends a line.
bool Dq57xxDevice::Reporting() const {
    return Flag("BLAUTO") || Flag("GATEEN") || Flag("CGATEEN") || Flag("DSPAUTO") || Flag("LIEN") || Flag("LOEN");
}

const std::vector<std::string>& Dq57xxDevice::Preset(int n) const { return mPresets.at(static_cast<std::size_t>(n)); }
void Dq57xxDevice::SetPreset(int n, std::vector<std::string> lines) { mPresets.at(static_cast<std::size_t>(n)) = std::move(lines); }
void Dq57xxDevice::RestoreIRMacro(int key) {
    // The key counts from zero within the infrared macros, and the macro number is that plus the
    // first such number. Macro and label are restored together; a default without a label gets
    // "Macro" and the number.
    const int n = kFirstIRMacro + key;
    const IRMacroDefault factory = IRMacroDefaultOf(key);
    mMacros[static_cast<std::size_t>(n)] = factory.Lines;
    const std::string labelKey = "LABELM" + std::to_string(n) + ",";
    if (SettingsStore::Entry* e = mStore.Find(labelKey))
        e->Value = factory.Label.empty() ? "Macro " + std::to_string(n) : factory.Label;
}

const std::vector<std::string>& Dq57xxDevice::Macro(int n) const { return mMacros.at(static_cast<std::size_t>(n)); }
void Dq57xxDevice::SetMacro(int n, std::vector<std::string> lines) { mMacros.at(static_cast<std::size_t>(n)) = std::move(lines); }

// Writes settings as lines that can be sent back as commands. With allForms, filters, channels and
// matrix columns go out in their combined forms; otherwise each key gets its own line. Labels are
// left out here and come from LabelLines. presetOnly keeps just the rows marked as part of a
// preset.
std::vector<std::string> Dq57xxDevice::DumpSettingsLines(bool allForms, bool presetOnly) const {
    std::vector<std::string> lines;
    const DeviceLayout& L = *mLayout;
    for (const auto& row : Table().Rows()) {
        if (!L.Exists(row) || row.Form == Fields::Label || row.Has(trait::NoDump)) continue;
        if (presetOnly && !row.Has(trait::Preset)) continue;
        const std::string w = row.Word;
        if (row.Operation == Op::FilterAll) {
            // Without the combined forms each filter part is written under its own key further
            // down, so the whole-filter word would repeat it.
            if (!allForms) continue;
            for (const auto& ch : L.Titles(row.First))
                for (const auto& band : L.Titles(row.Second)) {
                    std::string values;
                    for (const char* p = kFilterParts; *p; ++p) {
                        if (p != kFilterParts) values += ",";
                        values += mStore.Value(std::string(row.Alias) + *p + ch + "," + band + ",");
                    }
                    lines.push_back(w + ch + "," + band + "," + values);
                }
            continue;
        }
        if (!row.Stored()) continue;
        if (allForms && row.Form == Fields::Band) continue;  // the bands went out whole above
        if (allForms && row.Form == Fields::Channel && row.List != Chans::None) {
            std::vector<std::string> keys;
            for (const auto& t : L.Titles(row.List)) keys.push_back(w + t);
            if (!keys.empty()) lines.push_back(w + "*" + ListText(row, keys));
            // Channels outside the list (the telephone's own AGC and noise settings) go one by one.
            for (const auto& t : L.Titles(row.First))
                if (!L.Contains(row.List, t)) lines.push_back(w + t + mStore.Value(w + t));
            continue;
        }
        if (allForms && row.Form == Fields::Matrix) {
            // One line per column, with the sources in the order Members uses for the same
            // command, so PlanSet puts each value back on its own source.
            for (const auto& column : L.Columns(w)) {
                std::vector<std::string> keys;
                for (const auto& s : L.ColumnSources(w, column)) keys.push_back(w + s + "," + column + ",");
                if (!keys.empty()) lines.push_back(w + "*," + column + "," + ListText(row, keys));
            }
            continue;
        }
        for (const auto& key : L.Keys(row)) lines.push_back(key + mStore.Value(key));
    }
    return lines;
}

std::vector<std::string> Dq57xxDevice::SettingsLines() const { return DumpSettingsLines(mOptions.DumpAllForms, false); }

std::vector<std::string> Dq57xxDevice::LabelLines() const {
    std::vector<std::string> lines;
    // The label name is the key without the five letters of LABEL and the closing comma:
    // "LABELM200," gives "M200". Labels of factory presets are skipped, as a client may not set
    // them.
    for (const auto& e : mStore.Entries())
        if (e.Row->Form == Fields::Label && !DeviceLayout::IsFactoryPresetLabel(e.Key.substr(5, e.Key.size() - 6)))
            lines.push_back(e.Key + e.Value);
    return lines;
}

// Gives the full state as text, factory labels and presets included. Sorting makes the result
// independent of the order of the store.
std::vector<std::string> Dq57xxDevice::SortedLines() const {
    std::vector<std::string> lines;
    for (const auto& e : mStore.Entries()) lines.push_back(e.Key + e.Value);
    for (int p = 0; p < 48; ++p)
        for (const auto& line : mPresets[static_cast<std::size_t>(p)]) lines.push_back("PRESETL" + std::to_string(p) + "," + line);
    for (int m = 0; m < 256; ++m)
        for (const auto& line : mMacros[static_cast<std::size_t>(m)]) lines.push_back("MACROL" + std::to_string(m) + "," + line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Matches the settings of the second automixer on a model with a single mic input. Seed skips
// them, so they keep their values.
bool Dq57xxDevice::IdleAutoMixerSetting(const SettingsStore::Entry& entry) const {
    return entry.Row->First == Chans::AutoMixers && mProfile->Count(kind::MicInputs) == 1 &&
           entry.Key == std::string(entry.Row->Word) + "2";
}

// Fills the device with random but repeatable content. The same seed gives the same state as long
// as the order of the draws and of the store's entries stays the same, so a draw added in the
// middle shifts everything after it.
void Dq57xxDevice::Seed(std::uint32_t seed, int userPresets, int macros) {
    std::mt19937 rng(seed);
    auto randomValue = [&](const WordRow& row) -> std::string {
        switch (row.Type) {
        case Value::Decimal:
        case Value::Long: {
            // Keep every mic on an automixer, so that any seeded gate stays allowed.
            const std::int64_t low = row.Has(trait::GateRule) ? 1 : row.Min;
            for (;;) {
                // The width is worked out in 64 bits, so a row with a very wide range does not
                // overflow. Values that can't be coded are drawn again.
                const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(row.Max) - low + 1);
                const std::int64_t v = low + static_cast<std::int64_t>(rng() % span);
                if (row.Codec != ListCodec::Coded || CodedSafe(static_cast<int>(v))) return std::to_string(v);
            }
        }
        case Value::Flag: return Draw(rng, 2) ? "1" : "0";
        case Value::Digit: return std::to_string(row.Min + static_cast<int>(Draw(rng, static_cast<std::uint32_t>(row.Max - row.Min + 1))));
        case Value::Bits: {
            std::string s;
            for (int i = 0; i < row.Max; ++i) s += Draw(rng, 2) ? '1' : '0';
            return s;
        }
        case Value::Text: return RandomText(rng, row.Max > 0 ? row.Max : 12, row.Form == Fields::Label);
        default: return {};
        }
    };
    auto seedEntries = [&](bool presetOnly) {
        for (const auto& e : mStore.Entries()) {
            const WordRow& row = *e.Row;
            if (row.Has(trait::NoSeed) || row.Has(trait::ReadOnly)) continue;
            if (presetOnly && !row.Has(trait::Preset)) continue;
            if (IdleAutoMixerSetting(e)) continue;
            if (row.Form == Fields::Label && DeviceLayout::IsFactoryPresetLabel(e.Key.substr(5, e.Key.size() - 6))) continue;
            mStore.Set(e.Key, randomValue(row));
        }
    };
    seedEntries(false);

    // Picks distinct numbers by removing each from the pool, and stops early when the pool runs
    // out. Sorting fixes the order in which the caller fills them.
    auto pick = [&](int first, int last, int count) {
        std::vector<int> pool;
        for (int i = first; i <= last; ++i) pool.push_back(i);
        std::vector<int> chosen;
        for (int k = 0; k < count && !pool.empty(); ++k) {
            const auto at = Draw(rng, static_cast<std::uint32_t>(pool.size()));
            chosen.push_back(pool[at]);
            pool.erase(pool.begin() + at);
        }
        std::sort(chosen.begin(), chosen.end());
        return chosen;
    };
    // Presets are made by seeding the live store and taking a snapshot, so the real settings are
    // saved here and put back after the loop.
    const SettingsStore current = mStore;
    for (int p : pick(16, 47, userPresets)) {
        seedEntries(true);
        mPresets[static_cast<std::size_t>(p)] = PresetSnapshot();
    }
    mStore = current;

    // Macro lines are drawn from the restored settings, each paired with its current value, so
    // they are valid commands for this device.
    std::vector<std::string> commands;
    for (const auto& e : mStore.Entries())
        if (e.Row->Has(trait::Preset) && e.Row->Operation == Op::Setting) commands.push_back(e.Key + e.Value);
    for (int m : pick(0, 255, macros)) {
        std::vector<std::string> lines;
        const int count = 1 + static_cast<int>(Draw(rng, 4));
        for (int i = 0; i < count && !commands.empty(); ++i)
            lines.push_back(commands[Draw(rng, static_cast<std::uint32_t>(commands.size()))]);
        mMacros[static_cast<std::size_t>(m)] = lines;
    }
}

// ---- reports ----

void Dq57xxDevice::SetLevel(int slot, int value) {
    // The slot is a position in the level list, which is sized once, in the constructor.
    if (slot < 0 || slot >= static_cast<int>(mLevels.size())) throw std::out_of_range("no level slot");
    // A level is reported as one coded character, so it keeps clear of the codes that end a line.
    while (!CodedSafe(value)) value += value < 0 ? 1 : -1;
    mLevels[static_cast<std::size_t>(slot)] = value;
}

// Goes through Set, so an unknown mic throws and a real change is marked for the next report.
void Dq57xxDevice::SetGate(const std::string& mic, bool on) { Set("GATE" + mic, on ? "1" : "0"); }
void Dq57xxDevice::SetCameraGate(const std::string& mic, bool on) { Set("CGATE" + mic, on ? "1" : "0"); }
void Dq57xxDevice::SetDspLoad(int percent) { Set("DSPLOAD", std::to_string(percent)); }

void Dq57xxDevice::SetLogicInputStates(const std::string& bits) {
    if (bits.size() != 24 || bits.find_first_not_of("01") != std::string::npos) throw std::invalid_argument("24 pin states");
    // A change while the reports are off is no news once they come on: the page asks for the states then.
    if (bits != mLogicIn && Flag("LIEN")) mLogicInChanged = true;
    mLogicIn = bits;
}

void Dq57xxDevice::SetLogicOutputStates(const std::string& bits) {
    // Keeps the same rule as the inputs: a change counts as news only while its report is switched
    // on.
    if (bits.size() != 20 || bits.find_first_not_of("01") != std::string::npos) throw std::invalid_argument("20 pin states");
    if (bits != mLogicOut && Flag("LOEN")) mLogicOutChanged = true;
    mLogicOut = bits;
}

void Dq57xxDevice::SetMovingPins(bool on, unsigned seed) {
    mMovingPins = on;
    mPinSeed = seed;
    mPinTick = 0;
    // The negative value makes the next TickReports move the pins at once instead of waiting a
    // second.
    mLastPinMove = -1;
}

// BLINFO holds one character per level slot, and just the slots marked 1 are sent. With "101" the
// line carries the first and third levels, one coded character each and nothing to show the gap.
std::string Dq57xxDevice::LevelLine() const {
    const std::string& select = mStore.Value("BLINFO");
    std::string line = "BLDATA";
    for (std::size_t i = 0; i < mLevels.size() && i < select.size(); ++i)
        if (select[i] == '1') line += IntegerToChar(mLevels[i]);
    return line;
}

void Dq57xxDevice::SetMovingLevels(bool on, unsigned seed) {
    mMovingLevels = on;
    mMovingSeed = seed;
    mMovingTick = 0;
}

// A triangle wave per point, each point at its own phase and speed, so neighbouring meters differ.
void Dq57xxDevice::MoveLevels() {
    const std::vector<std::string> slots = mProfile->LevelSlots();
    const unsigned t = mMovingTick++;
    for (std::size_t i = 0; i < slots.size() && i < mLevels.size(); ++i) {
        // The phase runs from 0 to 39 in steps of 2, 3 or 4 per tick, depending on the slot and
        // seed. For slot 0 with seed 0, tick 15 gives phase 30 and wave 10, which is -20 dB for an
        // ordinary level.
        const unsigned phase = (t * (2 + (i + mMovingSeed) % 3) + static_cast<unsigned>(i) * 7 + mMovingSeed * 11) % 40;
        const int wave = static_cast<int>(phase < 20 ? phase : 40 - phase);  // 0 .. 20
        int value = 0;
        // The states cycle through 0 to 3; the modulo brings the peak of the wave, 20, back to 0.
        if (slots[i].rfind("AECState", 0) == 0) value = (wave / 5) % 4;
        else if (slots[i].rfind("RoomGain", 0) == 0 || slots[i].rfind("AGCGain", 0) == 0) value = wave - 10;
        else value = 3 * wave - 50;  // -50 .. 10 dB
        SetLevel(static_cast<int>(i), value);
    }
    const auto mics = mProfile->Titles(kind::MicInputs);
    for (std::size_t i = 0; i < mics.size(); ++i)
        SetGate(mics[i], ((t / 4 + i + mMovingSeed) % 3) == 0);
}

std::vector<std::string> Dq57xxDevice::TickReports() {
    // Simulated movement comes first, so its changes go out in the same tick.
    if (mMovingLevels) MoveLevels();
    if (mMovingPins) {
        const long long now = platform::TickCount();
        // Pins move at most once a second however often this is called, while the levels move on
        // each call.
        if (mLastPinMove < 0 || now - mLastPinMove >= 1000) {
            mLastPinMove = now;
            ++mPinTick;
            std::string in(24, '0'), out(20, '0');
            // With seed 0 and the first move, inputs 2, 7, 12, 17 and 22 are high, counted from
            // zero; the next move raises 4, 9, 14 and 19.
            for (std::size_t i = 0; i < in.size(); ++i)
                in[i] = ((i * 7 + mPinTick + mPinSeed) % 5) == 0 ? '1' : '0';
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = ((i * 3 + mPinTick * 2 + mPinSeed) % 4) == 0 ? '1' : '0';
            SetLogicInputStates(in);
            SetLogicOutputStates(out);
        }
    }
    std::vector<std::string> lines;
    if (Flag("BLAUTO")) lines.push_back(LevelLine());
    // Builds the parsed form of a star query by hand, so the report has the same text as the reply
    // to "GATE*?".
    auto list = [&](const char* word) {
        Command q;
        q.Row = q.Target = Table().Find(word);
        q.A = "*";
        q.ListA = true;
        q.Query = true;
        return Reported(q);
    };
    if (mGatesChanged && Flag("GATEEN")) lines.push_back(list("GATE"));
    if (mCameraGatesChanged && Flag("CGATEEN")) lines.push_back(list("CGATE"));
    if (mDspChanged && Flag("DSPAUTO")) lines.push_back("DSPLOAD" + mStore.Value("DSPLOAD"));
    if (mLogicInChanged && Flag("LIEN")) lines.push_back("LI*" + mLogicIn);
    if (mLogicOutChanged && Flag("LOEN")) lines.push_back("LO*" + mLogicOut);
    // Cleared whether or not a line was sent, so a change made while its report was off does not
    // turn up later when the report is switched on.
    mGatesChanged = mCameraGatesChanged = mDspChanged = false;
    mLogicInChanged = mLogicOutChanged = false;
    return lines;
}

} // namespace devsim
