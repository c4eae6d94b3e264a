#include "framework/MacroFile.h"

#include "framework/IAttributeStore.h"
#include "framework/IFrameworkDevice.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlNodeList.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr int errObjectNotSet = 91;
// A text whose values keep bringing placeholders ends at these bounds; no macro a person writes comes near
// them. The whole macro has a budget as well, so that many such texts cannot add up to a freeze: the
// characters it adds, and the characters its look-ups and substitutions handle.
constexpr int kMacroTextSubstitutions = 1000;
constexpr std::size_t kMacroTextLength = 64 * 1024;
constexpr std::size_t kMacroAddedText = 4 * 1024 * 1024;
constexpr std::size_t kMacroWork = 32 * 1024 * 1024;

platform::XmlNode Child(const platform::XmlNode& element, const char* name) {
    return element ? element.selectSingleNode(name) : platform::XmlNode();
}

std::string ChildText(const platform::XmlNode& element, const char* name) {
    auto child = Child(element, name);
    return child ? child.text() : std::string();
}

// Fills in the placeholders of one macro's texts. The rule is the plain one: find the first "$" pair, put the
// parameter's value in its place and start again at the beginning, so that a value's own placeholders are
// filled in too. Starting again is done without rescanning: the text before the pair is already known to
// hold only "$" pairs that name no parameter, each pair's closing "$" opening the next; after a substitution
// only the last of those pairs can read differently (its closing "$" is gone), so the scan goes back to its
// opening "$" and no further. The text still to be read is kept reversed, so that putting a value in front
// of it costs the value's length and not the rest's.
class MacroPlaceholders {
public:
    explicit MacroPlaceholders(const platform::XmlNode& macro) {
        for (const auto& parameter : macro.selectNodes("parameter")) {
            auto name = Child(parameter, "name");
            if (!name) continue;
            const std::string text = name.text();
            if (mParameters.count(text)) continue;  // the first parameter of a name is the one used
            mLongestName = std::max(mLongestName, text.size());
            mParameters.emplace(text, Child(parameter, "value"));
        }
    }

    std::string Fill(const std::string& text) {
        if (mParameters.empty() || text.find('$') == std::string::npos) return text;
        if (BudgetSpent()) return text;
        std::string done;
        std::string rest(text.rbegin(), text.rend());
        std::vector<std::size_t> openers;  // the opening "$" of every pair read so far that names no parameter
        std::size_t open = std::string::npos;
        int substitutions = 0;
        while (!rest.empty()) {
            const char c = rest.back();
            rest.pop_back();
            done.push_back(c);
            if (c != '$') continue;
            const std::size_t at = done.size() - 1;
            if (open == std::string::npos) {
                open = at;
                continue;
            }
            if (at == open + 1) break;  // "$$" ends the text's placeholders
            const auto parameter = Find(done, open + 1, at - open - 1);
            if (parameter == mParameters.end()) {
                openers.push_back(open);
                open = at;  // its closing "$" may open the next pair
                continue;
            }
            if (substitutions == kMacroTextSubstitutions || done.size() + rest.size() > kMacroTextLength ||
                BudgetSpent()) {
                WriteLog(LogApplication, "MacroFile", "SubstituteMacroPlaceholders()",
                         "The parameter " + parameter->first +
                             " keeps bringing placeholders; the text stays as it is.");
                break;
            }
            if (!parameter->second)
                throw vb::VBError(errObjectNotSet, "The macro parameter " + parameter->first + " has no value.",
                                  "MacroFile");
            const std::string value = parameter->second.text();
            done.resize(open);
            rest.append(value.rbegin(), value.rend());
            ++substitutions;
            mAdded += value.size();
            mWork += value.size() + 1;
            if (openers.empty()) {
                open = std::string::npos;
            } else {
                open = openers.back();
                openers.pop_back();
            }
        }
        done.append(rest.rbegin(), rest.rend());
        return done;
    }

private:
    using Parameters = std::unordered_map<std::string, platform::XmlNode>;

    // The parameter that the text's characters [from, from + length) name, if any.
    Parameters::const_iterator Find(const std::string& text, std::size_t from, std::size_t length) {
        if (length > mLongestName) return mParameters.end();
        mWork += length + 1;
        return mParameters.find(text.substr(from, length));
    }

    bool BudgetSpent() {
        if (mWork <= kMacroWork && mAdded <= kMacroAddedText) return false;
        if (!mBudgetLogged)
            WriteLog(LogApplication, "MacroFile", "SubstituteMacroPlaceholders()",
                     "The macro's placeholders keep growing; its further texts stay as they are.");
        mBudgetLogged = true;
        return true;
    }

    Parameters mParameters;
    std::size_t mLongestName = 0;
    std::size_t mAdded = 0;
    std::size_t mWork = 0;
    bool mBudgetLogged = false;
};

void SubstituteIn(const platform::XmlNode& element, MacroPlaceholders& placeholders) {
    if (!element) return;
    std::string text = element.text();
    std::string filled = placeholders.Fill(text);
    if (filled != text) element.setText(filled);
}

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

std::string MacroSelectCaption(const platform::XmlNode& macros) {
    auto name = Child(macros, "name");
    if (!name) return "Select Macro";
    return "Select Macro: \"" + name.text() + "\"";
}

std::vector<MacroChoice> MacroChoices(const platform::XmlNode& macros) {
    std::vector<MacroChoice> out;
    if (!macros) return out;
    for (const auto& macro : macros.selectNodes("macro")) {
        auto name = Child(macro, "name");
        if (name) out.push_back({name.text(), ChildText(macro, "description")});
    }
    return out;
}

platform::XmlNode FindMacro(const platform::XmlNode& macros, const std::string& name) {
    if (!macros) return {};
    for (const auto& macro : macros.selectNodes("macro")) {
        auto macroName = Child(macro, "name");
        if (macroName && macroName.text() == name) return macro;
    }
    return {};
}

void SubstituteMacroPlaceholders(const platform::XmlNode& macro) {
    MacroPlaceholders placeholders(macro);
    for (const auto& attribute : macro.selectNodes("attribute")) {
        SubstituteIn(Child(attribute, "name"), placeholders);
        SubstituteIn(Child(attribute, "value"), placeholders);
    }
    for (const auto& command : macro.selectNodes("command")) SubstituteIn(command, placeholders);
}

std::vector<std::string> MacroCommandLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t first = start, last = end;
        while (first < last && IsTrimmed(text[first])) ++first;
        while (last > first && IsTrimmed(text[last - 1])) --last;
        if (last > first) lines.push_back(text.substr(first, last - first));
        start = end + 1;
    }
    return lines;
}

void ApplyMacro(IAttributeStore& store, IFrameworkDevice* device, const platform::XmlNode& macro) {
    for (const auto& attribute : macro.selectNodes("attribute")) {
        auto name = Child(attribute, "name");
        auto value = Child(attribute, "value");
        if (!name || !value)
            throw vb::VBError(errObjectNotSet, "A macro attribute has no name or no value.", "MacroFile");
        store.SetControlValue(name.text(), vb::Variant(value.text()));
    }
    if (!device) return;
    for (const auto& command : macro.selectNodes("command")) {
        for (const auto& line : MacroCommandLines(command.text())) device->RestoreSettingsFromString(line);
    }
}
