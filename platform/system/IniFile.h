#pragma once
// The settings file format: "[Section]" lines and "Key=Value" lines, ";" or "#" comment lines.
// Section and key look-up ignore case (ASCII and the letters of Windows-1252) and keep the case first
// stored. Names and values are escaped so that any byte survives: "\\", "\n", "\r", "\t", "\0" and
// "\xHH" for other control bytes and for blanks at either end (which the reader would otherwise trim).
// A backslash before anything else stays as it is, so hand-written paths such as C:\mw.log read back.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class IniFile {
public:
    static IniFile Parse(const std::string& text);
    std::string Serialize() const;

    const std::string* Find(const std::string& section, const std::string& key) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    // False when there was nothing to remove.
    bool Remove(const std::string& section, const std::string& key);
    bool RemoveSection(const std::string& section);
    bool HasSection(const std::string& section) const;
    std::vector<std::pair<std::string, std::string>> Entries(const std::string& section) const;

    enum class Field { Section, Key, Value };
    static std::string Escape(const std::string& text, Field field);
    static std::string Unescape(const std::string& text);
    static bool SameName(const std::string& a, const std::string& b);

private:
    struct Line {
        bool IsEntry = false;
        std::string Key;    // entries: the key as stored
        std::string Value;  // entries: the value; other lines: the line as it stands
    };
    struct Section {
        std::string Name;
        std::vector<Line> Lines;
    };
    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;

    std::vector<std::string> mPreamble;  // comment lines before the first section
    std::vector<Section> mSections;
};

} // namespace platform
