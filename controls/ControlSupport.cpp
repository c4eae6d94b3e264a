#include "controls/ControlSupport.h"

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

} // namespace controls
