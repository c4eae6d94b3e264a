#include "comm/PortSettingsText.h"

#include "platform/runtime/Strings.h"

PortSettingsFields SplitPortSettings(const std::string& text) {
    PortSettingsFields fields;
    const int extra = text.find('.') != std::string::npos ? 2 : 0;
    const int length = static_cast<int>(text.size());
    // The commas must stand where the layout puts them; a text without them has no fields to read.
    const auto commaAt = [&](int position) {  // from 1
        return position >= 1 && position <= length && text[static_cast<size_t>(position - 1)] == ',';
    };
    if (length < 7 + extra || !commaAt(length - 5 - extra) || !commaAt(length - 3 - extra) ||
        !commaAt(length - 1 - extra))
        return fields;
    if (length - 6 - extra > 0) fields.Speed = text.substr(0, static_cast<size_t>(length - 6 - extra));
    const int parity = length - 4 - extra;  // from 1
    if (parity >= 1) fields.Parity = text[static_cast<size_t>(parity - 1)];
    const int data = length - 2 - extra;
    if (data >= 1) fields.DataBits = text.substr(static_cast<size_t>(data - 1), 1);
    if (length >= extra + 1) fields.StopBits = text.substr(static_cast<size_t>(length - extra - 1));
    return fields;
}

std::string BuildPortSettings(const std::string& speed, const std::string& parityName, const std::string& dataBits,
                              const std::string& stopBits) {
    return vb::Trim(speed) + "," + parityName.substr(0, 1) + "," + vb::Trim(dataBits) + "," + vb::Trim(stopBits);
}
