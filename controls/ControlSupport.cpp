#include "controls/ControlSupport.h"

#include <algorithm>
#include <cstdio>

#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"

namespace controls {

std::vector<std::string> SplitCommaList(const std::string& text, bool trim) {
    std::vector<std::string> items;
    auto add = [&](std::string item) { items.push_back(trim ? vb::Trim(item) : std::move(item)); };
    std::size_t start = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ',') {
            add(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (!text.empty()) add(text.substr(std::min(start, text.size())));
    return items;
}

std::string FormatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // A value that rounds to zero shows without a sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

} // namespace controls
