/*
 * Translates between the DQ310's attribute table and its command words. SendAttribute and
 * QueryAttribute look a row up by attribute key and hand its word to SendToDevice; HandleMessage
 * and HandleError go the other way, from the word to the key, to store a reported value or revert
 * a refused one. Both directions share one word table, so the form given there decides how a value
 * is written and how it is read back. Replies that carry no attribute, such as dialling or tone
 * reports, go to the views as notifications.
 */
#include "models/CDQ310.h"

#include <array>

#include "models/COlderModelDocumentImpl.h"

// Emits the frame's members for this model here, from the definitions in the Impl header. The
// extern declaration in the class header keeps other units from doing so and relies on this line
// at link time.
template class COlderModelDocument<DQ310Traits>;

namespace {

// How a DQ310 word carries its attribute: a flag ("1" True), the hook flag ("0" on hook), a decimal number,
// or the version (queried only, read from the sixth character of the reply).
enum class Dq310Form { Flag, OnHook, Number, Version };

// Key names the attribute in the document's table, Word the command on the wire; each must be
// unique, because both lookups return the first match.
struct Dq310Word {
    const char* Key;
    const char* Word;
    Dq310Form Form;
};

// In the order of the attribute table, which is the order of the transfer.
constexpr std::array<Dq310Word, 26> kDq310Words = {{
    {"Version", "SWVER", Dq310Form::Version},
    {"Privacy", "PRIVACY", Dq310Form::Flag},
    {"Remote", "REMCON", Dq310Form::Flag},
    {"AutoAnswer", "AA", Dq310Form::Flag},
    {"AutoHangup", "AH", Dq310Form::Flag},
    {"AGC", "AGC", Dq310Form::Flag},
    {"FrontLock", "LOCKFP", Dq310Form::Flag},
    {"CallerID", "CID", Dq310Form::Flag},
    {"GenerateRingTone", "TONER", Dq310Form::Flag},
    {"GenerateEntryTone", "TONEE", Dq310Form::Flag},
    {"LineEchoCancel", "LEC", Dq310Form::Flag},
    {"MuteRemoteOut", "MUTER", Dq310Form::Flag},
    {"MutePhoneOut", "MUTEP", Dq310Form::Flag},
    {"NoiseSuppression", "NS", Dq310Form::Flag},
    {"NoiseSuppressionLevel", "NSL", Dq310Form::Number},
    {"PhoneInputGain", "GAINA", Dq310Form::Number},
    {"PhoneOutputGain", "GAINP", Dq310Form::Number},
    {"DTMFDetect", "DTMF", Dq310Form::Flag},
    {"DTMFClamping", "DTMFC", Dq310Form::Flag},
    {"Hold", "HOLD", Dq310Form::Flag},
    {"PhoneNonProcess", "NLP", Dq310Form::Flag},
    {"PhoneOnHook", "PHONE", Dq310Form::OnHook},
    {"ErrorReporting", "ERROR", Dq310Form::Flag},
    {"Ring", "RING", Dq310Form::Flag},
    {"CallProgress", "CALLP", Dq310Form::Flag},
    {"ACKMode", "ACKMOD", Dq310Form::Flag},
}};

// The pointer refers to the static table and stays valid. OffHook, DTMFCommands and Passcode are
// in the attribute table but have no word, so they give null and are neither sent nor queried.
const Dq310Word* Dq310ByKey(const std::string& key) {
    for (const auto& row : kDq310Words)
        if (key == row.Key) return &row;
    return nullptr;
}

// Compares the whole word, so "DTMF" and "DTMFC" stay apart whatever the row order, and "CALLP#"
// does not match "CALLP".
const Dq310Word* Dq310ByWord(const std::string& word) {
    for (const auto& row : kDq310Words)
        if (word == row.Word) return &row;
    return nullptr;
}

// One int serves both kinds of default, and Boolean tells how to read it: LineEchoCancel's 1
// becomes True, NoiseSuppressionLevel's 10 the number 10.
struct Dq310Row {
    const char* Key;
    bool Boolean;
    int Default;  // a Boolean's 0 or 1, or the number
    std::int32_t Flags;
};

// The model's rows after the ten of the frame.
constexpr std::array<Dq310Row, 28> kDq310Rows = {{
    {"Privacy", true, 0, 0x200005},       {"Remote", true, 0, 0x200005},
    {"OffHook", true, 0, 0x200005},       {"AutoAnswer", true, 0, 0x105},
    {"AutoHangup", true, 0, 0x105},       {"AGC", true, 0, 0x105},
    {"FrontLock", true, 0, 0x105},        {"CallerID", true, 0, 0x200005},
    {"GenerateRingTone", true, 0, 0x105}, {"GenerateEntryTone", true, 0, 0x105},
    {"LineEchoCancel", true, 1, 0x105},   {"MuteRemoteOut", true, 0, 0x105},
    {"MutePhoneOut", true, 0, 0x105},     {"NoiseSuppression", true, 0, 0x105},
    {"NoiseSuppressionLevel", false, 10, 0x105}, {"PhoneInputGain", false, 0, 0x105},
    {"PhoneOutputGain", false, 0, 0x105}, {"DTMFDetect", true, 0, 0x105},
    {"DTMFClamping", true, 0, 0x105},     {"DTMFCommands", true, 0, 0x105},
    {"Passcode", true, 0, 0x105},         {"Hold", true, 0, 0x105},
    {"PhoneNonProcess", true, 1, 0x105},  {"PhoneOnHook", true, 1, 0x105},
    {"ErrorReporting", true, 1, 0x105},   {"Ring", true, 1, 0x105},
    {"CallProgress", true, 1, 0x200005},  {"ACKMode", true, 1, 0x9},
}};

// Null and Empty count as False before CBool is asked to convert anything.
bool Dq310Flag(const vb::Variant& value) { return !value.IsNull() && !value.IsEmpty() && vb::CBool(value); }

} // namespace

void CDQ310::CreateAttributes() {
    if (!Store()) return;
    AddFrameAttributes();
    for (const Dq310Row& row : kDq310Rows) {
        // Numbers are stored as Integer, the type HandleMessage also stores, so a reported value
        // does not change the attribute's type.
        const vb::Variant value = row.Boolean ? vb::Variant(row.Default != 0)
                                              : vb::Variant(vb::Integer(static_cast<std::int16_t>(row.Default)));
        Add(row.Key, value, row.Flags, "");
    }
}

// --- Operations ---

void CDQ310::Dial(const std::string& number) { SendToDevice("DIAL", number, true, true); }

// The last argument is what sets this apart from the other operations: it is False here alone.
void CDQ310::Flash() { SendToDevice("FLASH", "", false, false); }

void CDQ310::SaveToNV() { SendToDevice("SAVENV", "", false, true); }

// The reply with this word is only passed on to the views; HandleMessage stores no attribute for
// it.
void CDQ310::RestoreFromNV() { SendToDevice("RESTNV", "", false, true); }

// --- Codec ---

bool CDQ310::SendAttribute(const std::string& name, const vb::Variant& value, bool keep) {
    // A blocked update counts as handled, so the caller gets True although nothing was sent.
    if (BlockDeviceUpdate()) return true;
    // While the output goes into the settings text nothing leaves the program: the command is built offline
    // too, so an offline save keeps the settings.
    if (!Online() && !Diverted()) return false;
    const Dq310Word* row = Dq310ByKey(name);
    // The version can be queried but not set, so it is turned down like a name without a word.
    if (!row || row->Form == Dq310Form::Version) return false;
    // Null or Empty stands for "send what the table holds"; another value is sent in its place
    // without being stored here.
    const vb::Variant current = value.IsNull() || value.IsEmpty() ? GetValue(name) : value;
    std::string parameter;
    switch (row->Form) {
    case Dq310Form::Flag: parameter = Dq310Flag(current) ? "1" : "0"; break;
    // The wire sense is inverted: PhoneOnHook True goes out as "0". HandleMessage inverts it again
    // when reading.
    case Dq310Form::OnHook: parameter = Dq310Flag(current) ? "0" : "1"; break;
    case Dq310Form::Number: parameter = vb::CStr(vb::Integer(vb::CInt(current))); break;
    // Turned away above already; the case keeps the switch complete over the forms.
    case Dq310Form::Version: return false;
    }
    SendToDevice(row->Word, parameter, keep, true);
    return true;
}

bool CDQ310::QueryAttribute(const std::string& name, bool keep) {
    // Offline gives True here, while SendAttribute gives False when offline and not diverted.
    if (BlockDeviceUpdate() || !Online()) return true;
    const Dq310Word* row = Dq310ByKey(name);
    if (!row) return false;
    // The question mark takes the place of the parameter for every form, the version included.
    SendToDevice(row->Word, "?", keep, true);
    return true;
}

void CDQ310::HandleMessage(const std::string&, const std::string& reply) {
    // Handled ahead of the table, because these replies put a letter or sign straight after "CID"
    // and free text behind it. The text starts at the fifth character: "CIDTabc" notifies "CIDT"
    // with "abc".
    if (vb::Left(reply, 3) == "CID") {
        const std::string head = vb::Left(reply, 4);
        if (head == "CIDT" || head == "CIDN" || head == "CID#") {
            NotifyViews(head, vb::Variant(vb::Mid(reply, 5)));
        } else if (head == "CIDX") {
            NotifyViews("CIDX", vb::Variant(vb::ObjectRef()));
        } else if (reply.size() >= 4 && vb::IsAsciiDigit(reply[3])) {
            // Only a digit at the fourth place reports the caller identification; anything else is no report.
            SetDeviceValue("CallerID", vb::Variant(reply[3] != '0'));
        }
        // Returns for whatever starts with "CID", so the "CID" row is not reached from here and
        // serves sending and querying.
        return;
    }
    std::string word;
    std::int16_t number = 0;
    std::string rest;
    // Cuts the reply into its leading word, the number after it and the remainder: "AA1" gives
    // "AA" and 1, which sets AutoAnswer to True.
    SplitString(reply, word, number, rest);
    if (const Dq310Word* row = Dq310ByWord(word)) {
        switch (row->Form) {
        case Dq310Form::Flag: SetDeviceValue(row->Key, vb::Variant(number != 0)); break;
        case Dq310Form::OnHook: SetDeviceValue(row->Key, vb::Variant(number == 0)); break;
        case Dq310Form::Number: SetDeviceValue(row->Key, vb::Integer(number)); break;
        // The version is taken as text from the reply itself, since the 16-bit number could not
        // hold something like "1.2".
        case Dq310Form::Version: SetDeviceValue(row->Key, vb::Variant(vb::Mid(reply, 6))); break;
        }
        return;
    }
    const vb::Variant none{vb::ObjectRef()};
    if (word == "DIAL" || word == "RING!" || word == "SAVENV" || word == "RESTNV") {
        NotifyViews(word, none);
    } else if (word == "DTMF#") {
        // A star is no number, so it is looked for in the remainder; a digit comes from the
        // number, and "DTMF#5" notifies "5".
        NotifyViews("DTMF#", vb::Variant(vb::Left(rest, 1) == "*" ? std::string("*") : vb::CStr(vb::Integer(number))));
    } else if (word == "DTMF##") {
        // The pound key makes the word end in a second "#". It is reported under "DTMF#" too, so
        // views listen for one name for all keys.
        NotifyViews("DTMF#", vb::Variant("#"));
    } else if (word == "CALLP#" || word == "ERROR#") {
        NotifyViews(word, vb::Variant(vb::CStr(vb::Integer(number))));
    }
}

void CDQ310::HandleError(const std::string&, const std::string& failedCommand, const std::string&) {
    std::string word;
    std::int16_t number = 0;
    std::string rest;
    SplitString(failedCommand, word, number, rest);
    // "CID" is the caller identification's own word, but a refused one reverts nothing.
    if (word == "CID") return;
    // A refused "GAINA5" reverts PhoneInputGain. Operations such as "DIAL" have no row, so their
    // refusal leaves the table as it is.
    if (const Dq310Word* row = Dq310ByWord(word)) RevertValue(row->Key);
}
