#include "devicefamily/CDQPresetCompare.h"

#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/SameSharedSettings.h"
#include "platform/runtime/VBError.h"

bool CDQPresetCompare::operator()(const vb::Variant& value, const vb::Variant& compareValue) {
    if (!value.IsString() || !compareValue.IsString() || !mEngine->OwnerDevice() || !mEngine->OwnerAttributes() ||
        !mEngine->OwnerDocument())
        return false;
    // An empty preset and a stored one differ however the other is written.
    if (value.GetString().empty() || compareValue.GetString().empty()) return false;
    return SameSharedSettings(Settings(mValue, value.GetString()), Settings(mCompare, compareValue.GetString()));
}

const CDQReplyParser::Captured& CDQPresetCompare::Settings(Read& read, const std::string& text) const {
    if (text == read.Text) return read.Values;
    // Lines end with a carriage return: a text that grew by whole lines is read from where it was.
    std::size_t from = 0;
    if (!read.Text.empty() && read.Text.back() == '\r' && text.compare(0, read.Text.size(), read.Text) == 0) {
        from = read.Text.size();
    } else {
        read.Values.clear();
    }
    read.Text = text;
    while (from < text.size()) {
        std::size_t end = text.find_first_of("\r\n", from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        if (line.empty()) continue;
        try {
            CDQReplyParser(*mEngine, line, read.Values).Handle();
        } catch (const vb::VBError&) {
            // A line the parser cannot read sets nothing here, as it sets nothing in the document.
        }
    }
    return read.Values;
}
