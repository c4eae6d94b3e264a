#include "framework/MacroFile.h"

#include "framework/IAttributeStore.h"
#include "framework/IFrameworkDevice.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlNodeList.h"

namespace {

constexpr int errObjectNotSet = 91;
// A text whose values keep bringing placeholders ends here; no macro a person writes comes near either bound.
constexpr int kMaxSubstitutions = 1000;
constexpr std::size_t kMaxTextLength = 64 * 1024;

platform::XmlNode Child(const platform::XmlNode& element, const char* name) {
    return element ? element.selectSingleNode(name) : platform::XmlNode();
}

std::string ChildText(const platform::XmlNode& element, const char* name) {
    auto child = Child(element, name);
    return child ? child.text() : std::string();
}

platform::XmlNode FindParameter(const platform::XmlNode& macro, const std::string& name) {
    for (const auto& parameter : macro.selectNodes("parameter")) {
        auto parameterName = Child(parameter, "name");
        if (parameterName && parameterName.text() == name) return parameter;
    }
    return {};
}

std::string Substituted(std::string text, const platform::XmlNode& macro) {
    int substitutions = 0;
    std::size_t from = 0;
    for (;;) {
        auto open = text.find('$', from);
        if (open == std::string::npos) break;
        auto close = text.find('$', open + 1);
        if (close == std::string::npos || close == open + 1) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        auto parameter = FindParameter(macro, name);
        if (!parameter) {
            from = close;  // no placeholder of this macro; its closing "$" may open the next one
            continue;
        }
        if (substitutions == kMaxSubstitutions || text.size() > kMaxTextLength) {
            WriteLog(LogApplication, "MacroFile", "SubstituteMacroPlaceholders()",
                     "The parameter " + name + " keeps bringing placeholders; the text stays as it is.");
            break;
        }
        auto value = Child(parameter, "value");
        if (!value)
            throw vb::VBError(errObjectNotSet, "The macro parameter " + name + " has no value.", "MacroFile");
        text.replace(open, close - open + 1, value.text());
        ++substitutions;
        from = 0;  // the value may hold placeholders of its own
    }
    return text;
}

void SubstituteIn(const platform::XmlNode& element, const platform::XmlNode& macro) {
    if (!element) return;
    std::string text = element.text();
    std::string filled = Substituted(text, macro);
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
    for (const auto& attribute : macro.selectNodes("attribute")) {
        SubstituteIn(Child(attribute, "name"), macro);
        SubstituteIn(Child(attribute, "value"), macro);
    }
    for (const auto& command : macro.selectNodes("command")) SubstituteIn(command, macro);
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
