/*
 * Holds an INI text as sections in file order, each a list of lines where entries stand among
 * comments and other text. Parse fills this model and Serialize writes it back, so comments and
 * order survive a load and save, while blank lines are dropped and one is put between sections.
 * Escaping happens only at those two borders; the lookups and changes in between work on plain
 * text. They all search linearly and compare names through SameName.
 */
#include "platform/system/IniFile.h"

#include <algorithm>

#include "platform/runtime/Strings.h"

namespace platform {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The unsigned type keeps the shifted value within 0 to 15; 0x1F gives "\x1F".
void AppendHex(std::string& out, unsigned char c) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

} // namespace

bool IniFile::SameName(const std::string& a, const std::string& b) { return vb::EqualsText(a, b); }

// Protects just what Parse would otherwise trim or take as syntax in that field. As a key, " a=b"
// becomes "\x20a\x3Db"; as a value, "\x20a=b", since only the first '=' of a line splits it.
std::string IniFile::Escape(const std::string& text, Field field) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // As a signed char, the bytes of UTF-8 letters would be negative, fall below 0x20 and be
        // written as hex.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool atEnd = i == 0 || i + 1 == text.size();
        switch (c) {
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\0': out += "\\0"; continue;
        default: break;
        }
        const bool special = c < 0x20 || c == 0x7F || (c == ' ' && atEnd) ||
                             (field == Field::Key && (c == '=' || (i == 0 && (c == '[' || c == ';' || c == '#')))) ||
                             (field == Field::Section && c == ']');
        if (special) {
            AppendHex(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Reads hand-written text leniently: an unknown or incomplete escape and a lone backslash at the
// end stay as they are.
std::string IniFile::Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char n = text[i + 1];
        switch (n) {
        case '\\': out += '\\'; ++i; continue;
        case 'n': out += '\n'; ++i; continue;
        case 'r': out += '\r'; ++i; continue;
        case 't': out += '\t'; ++i; continue;
        case '0': out += '\0'; ++i; continue;
        case 'x':
            // Both digits must be there: "\x41" gives 4 * 16 + 1 = 65, the letter A, while "\x4"
            // stays four characters short of nothing and is kept as written.
            if (i + 3 < text.size() && HexValue(text[i + 2]) >= 0 && HexValue(text[i + 3]) >= 0) {
                out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
                i += 3;
                continue;
            }
            break;
        default: break;
        }
        // Only the backslash is copied; the character after it goes through the next round as
        // ordinary text.
        out += '\\';
    }
    return out;
}

IniFile IniFile::Parse(const std::string& text) {
    IniFile ini;
    std::size_t pos = 0;
    // A byte-order mark left by an editor is not part of the first line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    Section* current = nullptr;
    // Equality is let through for a text that ends in a newline; the empty last line it yields is
    // skipped below.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = vb::TrimBlanksAndTabs(line);
        if (trimmed.empty()) continue;

        if (trimmed[0] == '[') {
            // The bracket is sought before unescaping, so a ']' written as \x5D stays in the name.
            // Without a closing bracket the rest of the line is the name.
            auto close = trimmed.find(']');
            std::string name = Unescape(vb::TrimBlanksAndTabs(trimmed.substr(1, close == std::string::npos ? std::string::npos
                                                                                                 : close - 1)));
            // A section written twice by hand is read as one.
            current = ini.FindSection(name);
            if (!current) {
                ini.mSections.push_back(Section{name, {}});
                // Taken anew after push_back, which may move the sections and leave older pointers
                // dangling.
                current = &ini.mSections.back();
            }
            continue;
        }
        auto eq = trimmed.find('=');
        Line entry;
        // An assignment before the first section header is no entry: it goes to the preamble as
        // text, where Find doesn't see it.
        if (trimmed[0] != ';' && trimmed[0] != '#' && eq != std::string::npos && current) {
            entry.IsEntry = true;
            entry.Key = Unescape(vb::TrimBlanksAndTabs(trimmed.substr(0, eq)));
            entry.Value = Unescape(vb::TrimBlanksAndTabs(trimmed.substr(eq + 1)));
        } else {
            entry.Value = trimmed;
        }
        if (current) {
            current->Lines.push_back(std::move(entry));
        } else {
            ini.mPreamble.push_back(entry.Value);
        }
    }
    return ini;
}

std::string IniFile::Serialize() const {
    std::string out;
    for (const auto& line : mPreamble) out += line + "\n";
    for (const auto& section : mSections) {
        if (!out.empty()) out += "\n";
        out += "[" + Escape(section.Name, Field::Section) + "]\n";
        for (const auto& line : section.Lines) {
            if (line.IsEntry) {
                out += Escape(line.Key, Field::Key) + "=" + Escape(line.Value, Field::Value) + "\n";
            } else {
                // Written without escaping, as Parse stored it without unescaping.
                out += line.Value + "\n";
            }
        }
    }
    return out;
}

IniFile::Section* IniFile::FindSection(const std::string& name) {
    for (auto& s : mSections) {
        if (SameName(s.Name, name)) return &s;
    }
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(const std::string& name) const {
    return const_cast<IniFile*>(this)->FindSection(name);
}

bool IniFile::HasSection(const std::string& section) const { return FindSection(section) != nullptr; }

// The pointer leads into the stored line, so it holds only until the file is changed. When a key
// is written twice, the first one counts.
const std::string* IniFile::Find(const std::string& section, const std::string& key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    for (const auto& line : s->Lines) {
        if (line.IsEntry && SameName(line.Key, key)) return &line.Value;
    }
    return nullptr;
}

// An existing entry keeps its place and its key's spelling; a new one goes to the end of its
// section, after any comments there.
void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    Section* s = FindSection(section);
    if (!s) {
        mSections.push_back(Section{section, {}});
        s = &mSections.back();
    }
    for (auto& line : s->Lines) {
        if (line.IsEntry && SameName(line.Key, key)) {
            line.Value = value;
            return;
        }
    }
    s->Lines.push_back(Line{true, key, value});
}

bool IniFile::Remove(const std::string& section, const std::string& key) {
    Section* s = FindSection(section);
    if (!s) return false;
    // Comments have an empty Key, so IsEntry must be checked too, or an empty key would match
    // them.
    auto it = std::find_if(s->Lines.begin(), s->Lines.end(),
                           [&](const Line& line) { return line.IsEntry && SameName(line.Key, key); });
    if (it == s->Lines.end()) return false;
    s->Lines.erase(it);
    return true;
}

bool IniFile::RemoveSection(const std::string& section) {
    auto it = std::find_if(mSections.begin(), mSections.end(),
                           [&](const Section& s) { return SameName(s.Name, section); });
    if (it == mSections.end()) return false;
    // One erase is enough, since Parse and Set never add a second section of the same name.
    mSections.erase(it);
    return true;
}

// Gives entries in file order, repeated keys included. A section that isn't there gives the same
// empty list as one without entries; HasSection tells them apart.
std::vector<std::pair<std::string, std::string>> IniFile::Entries(const std::string& section) const {
    std::vector<std::pair<std::string, std::string>> result;
    if (const Section* s = FindSection(section)) {
        for (const auto& line : s->Lines) {
            if (line.IsEntry) result.emplace_back(line.Key, line.Value);
        }
    }
    return result;
}

} // namespace platform
