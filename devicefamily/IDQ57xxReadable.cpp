// Stored device commands and logic-output expressions as sentences, and the old catalogue look-up.

#include <cmath>
#include <string>
#include <vector>

#include "devicefamily/CatalogueList.h"
#include "devicefamily/DQ57xxSignalTables.h"
#include "devicefamily/IDQ57xx.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"

namespace {

// Tells GetReadableCommand how to cut the text behind the word. The input and output forms take
// one channel character and then the value, Matrix takes comma-separated fields, and Number takes
// the whole rest. The three input forms differ only in the flags passed to GetInputTitle.
enum class ReadableForm {
    InputAny,    // any input
    InputMic,    // microphone inputs
    InputMicTel, // microphone inputs and the telephone input
    Output,
    Automixer,
    Reference,
    Generator,
    Matrix,
    Number,
    Other,
};

struct WordRow {
    // Its length is also the offset of the channel character in the input, output and automixer
    // forms.
    const char* Word;
    ReadableForm Kind;
    // Null only in rows whose branch never reads it, such as MACROX and PHONE. A std::string must
    // not be given a null pointer, so a new row of another form needs a text.
    const char* Text; // after the channel title, or the label of an automixer, generator or matrix word
    // Passed to GetReadableValue for a single value. It is 0 in rows that show a title or the raw
    // text instead, such as AMLMN and DIAL.
    int Format;
    // Must be set for each input and output row, since any of them can be followed by "*". The
    // other forms do not read it.
    const char* Heading; // of the all-channel form
    // Passed to GetReadableValueList and may differ from Format: AECMODE has 10 for one channel
    // and 1 for the list.
    int ListFormat;
};

// Tested in this order: a word that begins another comes after it.
constexpr WordRow kWords[] = {
    {"AECMODE", ReadableForm::InputMic, " AEC Mode = ", 10, "Inputs AEC Modes = ", 1},
    {"AEC", ReadableForm::InputMic, " AEC = ", 3, "Inputs AECs = ", 3},
    {"AGCMAX", ReadableForm::InputMicTel, " AGC Max. Gain = ", 2, "Inputs AGC Max Gains = ", 2},
    {"AGCMIN", ReadableForm::InputMicTel, " AGC Min. Gain = ", 2, "Inputs AGC Min Gains = ", 2},
    {"AGCRATE", ReadableForm::InputMicTel, " AGC Rate = ", 2, "Inputs AGC Rate = ", 2},
    {"AGC", ReadableForm::InputMicTel, " AGC = ", 3, "Inputs AGCs = ", 3},
    {"AMASGN", ReadableForm::InputMic, " Automixer Channel = ", 7, "Inputs Automixer Channels = ", 7},
    {"AMAUTO", ReadableForm::InputMic, " Automixer Threshold Type = ", 9, "Inputs Automixer Threshold Types = ", 9},
    {"AMDECAY", ReadableForm::Other, "Automixer decay time = ", 1, nullptr, 0},
    {"AMGATEC", ReadableForm::InputMic, " Automixer Gating = ", 8, "Inputs Automixer Gating = ", 8},
    {"AMGATER", ReadableForm::InputMic, " Automixer Gate Ratio = ", 2, "Inputs Automixer Gate Ratios = ", 2},
    {"AMGATET", ReadableForm::InputMic, " Automixer Gating Thresh. = ", 1, "Inputs Automixer Gating Thresh. = ", 1},
    {"AMHOLD", ReadableForm::Other, "Automixer hold time = ", 1, nullptr, 0},
    {"AMCHNUM", ReadableForm::Automixer, " Chairman Mic = ", 0, nullptr, 0},
    {"AMLMM", ReadableForm::Automixer, " Last Mic On Mode = ", 4, nullptr, 0},
    {"AMLMN", ReadableForm::Automixer, " Mic Remain On = ", 0, nullptr, 0},
    {"AMNOMAT", ReadableForm::Output, " NOM = ", 3, "Outputs NOMs = ", 3},
    {"AMNOM", ReadableForm::Automixer, " Max NOM = ", 1, nullptr, 0},
    {"AMOFFAT", ReadableForm::Automixer, " Off Atten. = ", 2, nullptr, 0},
    {"AMPRIOR", ReadableForm::InputMic, " Automixer Priority Level = ", 1, "Inputs Automixer Priority Levels = ", 1},
    {"DIAL", ReadableForm::Other, "Dial Telephone: ", 0, nullptr, 0},
    {"FADERI", ReadableForm::InputAny, " Fader = ", 2, "Inputs Faders = ", 2},
    {"GAINI", ReadableForm::InputAny, " Gain = ", 2, "Inputs Gains = ", 2},
    {"GAINO", ReadableForm::Output, " Gain = ", 2, "Outputs Gains = ", 2},
    {"MACROX", ReadableForm::Number, nullptr, 0, nullptr, 0},
    {"MGAIN", ReadableForm::Matrix, ") Gain = ", 2, nullptr, 2},
    {"MGATE", ReadableForm::Matrix, ") Gate = ", 3, nullptr, 3},
    {"MMUTE", ReadableForm::Matrix, ") Mute = ", 3, nullptr, 3},
    {"MUTEI", ReadableForm::InputAny, " Mute = ", 3, "Inputs Mutes = ", 3},
    {"MUTEO", ReadableForm::Output, " Mute = ", 3, "Outputs Mutes = ", 3},
    {"MIC", ReadableForm::InputMic, " Mic Gain = ", 3, "Mic Gains = ", 3},
    {"NCL", ReadableForm::InputMicTel, " NC Level = ", 1, "NC Levels = ", 1},
    {"NC", ReadableForm::InputMicTel, " NC = ", 3, "NC's = ", 3},
    {"PHANTOM", ReadableForm::InputMic, " Phantom = ", 3, "Inputs Phantoms = ", 3},
    {"PHONE", ReadableForm::Other, nullptr, 0, nullptr, 0},
    {"PRESETQ", ReadableForm::Number, nullptr, 0, nullptr, 0},
    {"PRESETX", ReadableForm::Number, nullptr, 0, nullptr, 0},
    {"REFASGN", ReadableForm::InputMic, " AEC RefAssign = ", 5, "Inputs AEC RefAssign = ", 5},
    {"REFGAIN", ReadableForm::Reference, " Gain = ", 2, nullptr, 0},
    {"SGGAIN", ReadableForm::Generator, " Gain = ", 2, nullptr, 0},
    {"SGMUTE", ReadableForm::Generator, " Mute = ", 3, nullptr, 0},
    {"SGTYPE", ReadableForm::Generator, " Type = ", 6, nullptr, 0},
};

// Mid$ from a 0-based position: "" past the end.
std::string From(const std::string& text, std::size_t position) {
    return position < text.size() ? text.substr(position) : std::string();
}

// The test is needed because substr throws once the position is past the end. A command cut short
// therefore yields an empty channel or value.
std::string At(const std::string& text, std::size_t position) {
    return position < text.size() ? text.substr(position, 1) : std::string();
}

// Compares the characters, not the pointers, so it does not depend on equal literals sharing an
// address.
bool IsOneOf(const char* word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (std::string(word) == w) return true;
    return false;
}

} // namespace

// Finds the row of the leading word and lets its form decide how the rest is read. "GAINI3-5" has
// a word of five letters, so the channel is "3" and the value "-5", giving the title of input 3, "
// Gain = " and the value in format 2. A word not in the table gives the prefix alone.
std::string IDQ57xx::GetReadableCommand(const std::string& command) {
    try {
        if (!OwnerAttributes()) return {};
        // Parsed on a copy because the call takes its text by reference. From here on the word is
        // expected at the start of the copy; the prefix leads the sentence and the target goes to
        // the title look-ups.
        std::string copy = command;
        std::string prefix;
        std::string target;
        ParseBroadcastPrefix(copy, prefix, target);

        const WordRow* row = nullptr;
        // The first match wins. If AGC stood before AGCMAX, "AGCMAX1" would be read as AGC with
        // channel "M".
        for (const WordRow& r : kWords)
            if (vb::StartsWith(copy, r.Word)) {
                row = &r;
                break;
            }
        if (!row) return prefix;
        const std::size_t L = std::string(row->Word).size();
        const std::string word = row->Word;

        switch (row->Kind) {
        case ReadableForm::InputAny:
        case ReadableForm::InputMic:
        case ReadableForm::InputMicTel:
        case ReadableForm::Output: {
            const std::string channel = At(copy, L);
            if (channel == "*") {
                const std::string values = From(copy, L + 1);
                // These three take the rest as one value for all channels: "GAINI*6" shows the
                // heading and a single 6. Their ListFormat is not read. The other words treat the
                // rest as a list.
                if (IsOneOf(row->Word, {"FADERI", "GAINI", "GAINO"}))
                    return prefix + row->Heading + GetReadableValue(values, 2);
                return prefix + row->Heading + GetReadableValueList(values, row->ListFormat);
            }
            // For these four words the value is one character and anything behind it is dropped:
            // "AMASGN32" is input 3 with value "2". The others take the whole rest, since a gain
            // can have a sign and several digits.
            const std::string value = IsOneOf(row->Word, {"AMASGN", "AMAUTO", "AMGATEC", "AMPRIOR"})
                                          ? At(copy, L + 1)
                                          : From(copy, L + 1);
            std::string title;
            if (row->Kind == ReadableForm::Output)
                title = GetOutputTitle(channel, target);
            else
                title = GetInputTitle(channel, row->Kind != ReadableForm::InputAny, row->Kind == ReadableForm::InputMicTel,
                                      target);
            return prefix + title + row->Text + GetReadableValue(value, row->Format);
        }
        case ReadableForm::Automixer: {
            std::string number = At(copy, L);
            // The sentence is still built with this text in place of the number. "*" ends here
            // too, as the automixer words have no all-channel form.
            if (number != "1" && number != "2") number = "BAD CHANNEL";
            const std::string value = From(copy, L + 1);
            std::string part;
            // The value of these two words is a microphone, so it is shown by its title: "AMLMN13"
            // is automixer 1 with the title of input 3.
            if (word == "AMCHNUM" || word == "AMLMN")
                part = GetInputTitle(value, true, false, target);
            else
                part = GetReadableValue(value, row->Format);
            return prefix + "Automixer " + number + row->Text + part;
        }
        case ReadableForm::Reference:
            // The output takes two characters here, so the value starts at 7 + 2 = 9. The matched
            // word guarantees seven characters, so this substr cannot throw.
            return prefix + GetOutputTitle(copy.substr(7, 2), target) + row->Text +
                   GetReadableValue(From(copy, 9), row->Format);
        case ReadableForm::Generator:
            // There is no channel, and the three generator words all have six letters. A word of
            // another length would need its own offset.
            return prefix + GetSignalGeneratorTitle() + row->Text +
                   GetReadableValue(From(copy, 6), row->Format);
        case ReadableForm::Matrix: {
            // All matrix words have five letters. "MGAIN1,A,-3" splits into input "1", output "A"
            // and value "-3". Fewer than three fields give an empty result; further ones are
            // ignored.
            const std::vector<std::string> fields = vb::Split(From(copy, 5), ",");
            if (fields.size() < 3) return {};
            const std::string& in = fields[0];
            const std::string& out = fields[1];
            const std::string& value = fields[2];
            // The crosspoint gate exists for the mic inputs only.
            if (word == "MGATE" && (in > "8" || in < "1")) return {};
            const std::string inTitle = GetInputTitle(in, false, false, target);
            const std::string outTitle = GetOutputTitle(out, target);
            // A "*" on either side makes the value a list, as in the "MMUTE1,*,111" form that
            // ClearMatrix sends. The closing bracket is part of the row's Text.
            if (in == "*" || out == "*")
                return prefix + "Matrix(" + inTitle + ", " + outTitle + row->Text +
                       GetReadableValueList(value, row->ListFormat);
            return prefix + "Matrix(" + inTitle + "," + outTitle + row->Text +
                   GetReadableValue(value, row->Format);
        }
        case ReadableForm::Number: {
            if (word == "MACROX") {
                const std::string number = From(copy, 6);
                const double value = vb::Val(number);
                // Only the range is tested; the title look-up receives the number as text.
                if (value < 0 || value > 255) return prefix + "Macro ERROR";
                return prefix + GetMacroTitle(number, target);
            }
            const bool quiet = word == "PRESETQ";
            const std::string number = From(copy, 7);
            // If this conversion throws, the catch below turns the whole command into an empty
            // result and neither of the ERROR texts appears.
            const double value = vb::CDbl(vb::Variant(number));
            // Presets are the whole numbers 0 to 47: "47" gets a title, while "48" and "3.5" give
            // the ERROR text.
            if (value >= 0 && value <= 47 && std::floor(value) == value)
                return prefix + GetPresetTitle(number, quiet, target);
            return prefix + (quiet ? "PresetQ ERROR" : "Preset ERROR");
        }
        case ReadableForm::Other:
            // The format is fixed at 1 here, so changing Format in these two rows has no effect.
            if (word == "AMDECAY" || word == "AMHOLD")
                return prefix + row->Text + GetReadableValue(From(copy, L), 1) + "ms";
            if (word == "DIAL") return prefix + row->Text + From(copy, 4);
            if (word == "PHONE") {
                const std::string c = At(copy, 5);
                if (c == "0") return prefix + "Phone On Hook";
                if (c == "1") return prefix + "Phone Off Hook";
                if (c == "2") return prefix + "Phone Toggle Hook";
                return prefix + "Phone: ERROR";
            }
            // Each present word of this form has returned by now. A new one without its own test
            // above would show only the prefix.
            break;
        }
        return prefix;
    } catch (...) {
        // Whatever cannot be rendered shows as the stored command.
        return {};
    }
}

namespace {

// Pattern has one sign per channel, Flag a single 0 or 1, and Fixed has its wording in the code
// instead of in the table.
enum class LogicKind { Pattern, Flag, Fixed };
// Read for Pattern rows only, where it picks the channels that the signs are matched with.
enum class LogicList { None, Inputs, Outputs };

struct LogicRow {
    const char* Keyword;
    LogicKind Kind;
    LogicList List;
    // Null for the Fixed rows, which return before it is read. Any other row must have one, as a
    // std::string is built from it.
    const char* Heading;
};

// The "*" or "T" belongs to the keyword and keeps pairs such as "NC*" and "NCT" apart. No keyword
// begins another, so the order does not matter here.
constexpr LogicRow kLogicWords[] = {
    {"AEC*", LogicKind::Pattern, LogicList::Inputs, "Inputs AEC's: "},
    {"AGC*", LogicKind::Pattern, LogicList::Inputs, "Inputs AGC's: "},
    {"AGCT", LogicKind::Flag, LogicList::None, "Telephone Input AGC: "},
    {"AMNOMAT*", LogicKind::Pattern, LogicList::Inputs, "NOM Attenuations: "},
    {"CGATE*", LogicKind::Pattern, LogicList::Inputs, "Camera Gating: "},
    {"GATE*", LogicKind::Pattern, LogicList::Inputs, "Gating: "},
    {"MIC*", LogicKind::Pattern, LogicList::Inputs, "Mics gain stages: "},
    {"MUTEI*", LogicKind::Pattern, LogicList::Inputs, "Inputs muted: "},
    {"MUTEIT", LogicKind::Flag, LogicList::None, "Telephone Input muted: "},
    {"MUTEO*", LogicKind::Pattern, LogicList::Outputs, "Outputs muted: "},
    {"MUTEOT", LogicKind::Flag, LogicList::None, "Telephone Output muted: "},
    {"NC*", LogicKind::Pattern, LogicList::Inputs, "Inputs Noise Canceled: "},
    {"NCT", LogicKind::Flag, LogicList::None, "Telephone Input Noise Canceled: "},
    {"PHANTOM*", LogicKind::Pattern, LogicList::Inputs, "Phantom Power: "},
    {"SGMUTE", LogicKind::Fixed, LogicList::None, nullptr},
    {"PHONE", LogicKind::Fixed, LogicList::None, nullptr},
};

} // namespace

// Turns a logic-output expression into a condition in words. An unknown keyword returns the
// expression unchanged, where GetReadableCommand would give only its prefix.
std::string IDQ57xx::GetReadableCommandLogicOut(const std::string& expression) {
    const LogicRow* row = nullptr;
    for (const LogicRow& r : kLogicWords)
        if (vb::StartsWith(expression, r.Keyword)) {
            row = &r;
            break;
        }
    if (!row) return expression;
    const std::string rest = From(expression, std::string(row->Keyword).size());

    if (row->Kind == LogicKind::Fixed) {
        // Empty when nothing follows the keyword, which then ends in the SYNTAX ERROR text. PHONE
        // knows only 0 and 1 here; the toggle exists as a command but not as a state.
        const std::string c = At(rest, 0);
        if (std::string(row->Keyword) == "SGMUTE") {
            if (c == "1") return "Signal Generator muted: TRUE";
            if (c == "0") return "Signal Generator muted: FALSE";
            return "Signal Generator muted: SYNTAX ERROR";
        }
        if (c == "0") return "Phone On Hook";
        if (c == "1") return "Phone Off Hook";
        return "Phone: SYNTAX ERROR";
    }

    std::string result = row->Heading;
    if (rest.empty()) return result;
    if (row->Kind == LogicKind::Flag) {
        if (rest[0] == '0') return result + "T=FALSE";
        if (rest[0] == '1') return result + "T=TRUE";
        return result + "SYNTAX ERROR";
    }

    // The k-th sign belongs to the k-th channel of this collection, so its order decides which
    // title each sign gets.
    const auto channels =
        Signals(row->List == LogicList::Outputs ? DQ57xxKind::Output : DQ57xxKind::Input)->Items();
    // Keeps channels[k] in range in the loop. A shorter pattern is accepted, and the channels
    // beyond it are not mentioned.
    if (rest.size() > channels.size()) return result + "SYNTAX ERROR";
    // With channels A, B, C and D, the pattern "1+-." collects "A=TRUE and " here and "B=TRUE or
    // C=FALSE or " in the other list, and the result ends as "A=TRUE and (B=TRUE or C=FALSE)".
    std::string andList;
    std::string orList;
    for (std::size_t k = 0; k < rest.size(); ++k) {
        const std::string& title = channels[k]->Title();
        switch (rest[k]) {
        case '0':
            andList += title + "=FALSE and ";
            break;
        case '1':
            andList += title + "=TRUE and ";
            break;
        case '+':
            orList += title + "=TRUE or ";
            break;
        case '-':
            orList += title + "=FALSE or ";
            break;
        // A dot leaves the channel out of the condition. A pattern of dots alone gives just the
        // heading.
        case '.':
            break;
        default:
            // Goes straight behind the heading, ahead of both lists, and the loop carries on with
            // the remaining signs.
            result += "SYNTAX ERROR";
            break;
        }
    }
    // Drops the last " and ", five characters, only when no bracket follows; otherwise it is what
    // joins the two lists.
    if (orList.empty() && !andList.empty()) andList.erase(andList.size() - 5);
    // The 4 is the length of the trailing " or ".
    if (!orList.empty()) orList = "(" + orList.substr(0, orList.size() - 4) + ")";
    return result + andList + orList;
}

// Searches the tree depth first and stops at the first entry whose command equals the given one
// exactly. The result is written only on a match, so after false it holds what the caller put
// there. The prefix is passed by value, so each level extends its own copy.
bool IDQ57xx::GetReadableCommandOld(CatalogueList& tree, const std::string& command, std::string prefix,
                                    std::string& result) {
    const auto& entries = tree.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CatalogueList::Entry& entry = entries[i];
        if (entry.IsList()) {
            // A list is named by the text entry directly before it, up to its first carriage
            // return. A list that comes first or follows another list has an empty caption.
            const std::string caption = i > 0 && !entries[i - 1].IsList()
                                            ? entries[i - 1].Text.substr(0, entries[i - 1].Text.find('\r'))
                                            : std::string();
            if (GetReadableCommandOld(*entry.List, command, prefix + caption + " ", result)) return true;
            continue;
        }
        // The text holds the display name, the command and possibly more, separated by carriage
        // returns: "Up\rGAINI1\rx" gives "Up" and "GAINI1". When no return is found, substr up to
        // npos keeps the whole text.
        const std::size_t cr = entry.Text.find('\r');
        const std::string display = entry.Text.substr(0, cr);
        std::string own = cr == std::string::npos ? std::string() : entry.Text.substr(cr + 1);
        own = own.substr(0, own.find('\r'));
        if (own == command) {
            result = prefix + " " + display;
            return true;
        }
    }
    return false;
}
