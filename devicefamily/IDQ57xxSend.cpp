// SendAttribute: the entry, the order of the key families, and the channel families (inputs, outputs,
// sub-mix and bus labels, line-AGC links) with their filter bands.

#include "comm/IDevice.h"
#include "platform/runtime/Strings.h"
#include "devicefamily/DQ57xxCommandTables.h"
#include "devicefamily/DQ57xxValues.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/IAttributeStore.h"

namespace {

// Every command of an attribute: only the newest value of a setting waits in the queue, and the device
// acknowledges it before the next command goes.

// Characters from a 1-based position; past the end of the key nothing.
std::string Mid(const std::string& text, std::size_t position, std::size_t length = std::string::npos) {
    if (position < 1 || position > text.size()) return {};
    return text.substr(position - 1, length);
}

bool IsBusLetter(const std::string& title) {
    return title == "W" || title == "P" || title == "X" || title == "Y" || title == "Z";
}

} // namespace

bool IDQ57xx::SendAttribute(const std::string& key, const vb::Variant& value, bool /*flag*/) {
    if (!mStore || !mDevice) return false;
    // A value the device reported is being stored: it must not go back.
    if (mStore->BlockDeviceUpdate()) return false;
    const vb::Variant current = (value.IsNull() || value.IsEmpty()) ? mStore->GetValue(key) : value;

    if (vb::StartsWith(key, "Input")) return SendInputAttribute(key, current);
    if (vb::StartsWith(key, "Output")) return SendOutputAttribute(key, current);
    if (vb::StartsWith(key, "SubMix")) return SendSubMixAttribute(key, current);
    if (vb::StartsWith(key, "DQBus")) return SendBusAttribute(key, current);
    if (vb::StartsWith(key, "Link")) return SendLinkAttribute(key, current);
    if (vb::StartsWith(key, "Matrix")) return SendMatrixAttribute(key, current);
    return SendDeviceAttribute(key, current);
}

// --- Channel settings ---

std::string IDQ57xx::ListParameter(const std::vector<CSignals::SignalRef>& channels,
                                   const std::string& before, const std::string& after,
                                   dq57xx::Encoding encoding) {
    std::vector<std::string> titles;
    titles.reserve(channels.size());
    for (const auto& signal : channels)
        titles.push_back(signal->Title());
    return ListParameter(titles, before, after, encoding);
}

std::string IDQ57xx::ListParameter(const std::vector<std::string>& titles, const std::string& before,
                                   const std::string& after, dq57xx::Encoding encoding) {
    std::string parameter;
    parameter.reserve(titles.size());
    for (const std::string& title : titles) {
        const std::string channelKey = before + title + after;
        parameter += dq57xx::Encode(StoredValue(channelKey), encoding, channelKey);
    }
    return parameter;
}

bool IDQ57xx::SendChannelSetting(const std::string& key, const std::string& prefix, const std::string& title,
                                 const dq57xx::ChannelSetting& row, const std::string& command,
                                 const vb::Variant& value) {
    if (title == "*" && row.All != SignalSelection::None) {
        // Without a value the list comes from the store; a value given is a finished list.
        const auto channels = SelectSignals(row.All, {}, row.PassOver);
        const bool fromStore = dq57xx::IsNoValue(value);
        const std::string parameter =
            fromStore ? ListParameter(channels, prefix, row.Setting, row.List) : dq57xx::TextOf(value, key);
        // On a model with one channel of the list, a value coded as "?" would make the line a query, and the
        // device would answer instead of taking the value: that channel goes in its own command.
        if (fromStore && parameter == "?" && channels.size() == 1)
            return IDQ57xx::SendAttribute(prefix + channels.front()->Title() + row.Setting, vb::Variant(), false);
        return SendToDevice(std::string(row.Word) + "*", parameter, kKeepQueued, kWaitForAck);
    }
    return SendToDevice(command, dq57xx::Encode(value, row.Single, key), kKeepQueued, kWaitForAck);
}

bool IDQ57xx::SendInputAttribute(const std::string& key, const vb::Variant& value) {
    // The signal generator's "SG" is the one title of two characters.
    const std::size_t titleLength = Mid(key, 6, 1) == "S" ? 2 : 1;
    const std::string title = Mid(key, 6, titleLength);
    std::string name;
    std::int16_t number = 0;
    std::string rest;
    IDevice::SplitString(Mid(key, 6 + titleLength), name, number, rest);

    const dq57xx::ChannelSetting* row = dq57xx::FindInputSetting(name);
    if (!row) return false;
    if (row->Form == dq57xx::ChannelForm::Filter)
        return SendFilterAttribute(key, "Input", row->Word, title, number, rest, value);
    const std::string command = row->Word + title + (row->Form == dq57xx::ChannelForm::Label ? "," : "");
    return SendChannelSetting(key, "Input", title, *row, command, value);
}

bool IDQ57xx::SendOutputAttribute(const std::string& key, const vb::Variant& value) {
    const std::string title = Mid(key, 7, 1);
    std::string name;
    std::int16_t number = 0;
    std::string rest;
    IDevice::SplitString(Mid(key, 8), name, number, rest);

    const dq57xx::ChannelSetting* row = dq57xx::FindOutputSetting(name);
    if (!row) return false;
    if (row->Form == dq57xx::ChannelForm::Filter)
        return SendFilterAttribute(key, "Output", row->Word, title, number, rest, value);
    std::string command = row->Word + title;
    if (row->Form == dq57xx::ChannelForm::Label)
        command = (IsBusLetter(title) ? "LABEL" : row->Word) + title + ",";
    return SendChannelSetting(key, "Output", title, *row, command, value);
}

// --- Filter bands ---

std::string IDQ57xx::BandParameter(const std::string& bandKey) {
    std::string parameter;
    for (const char* field : {"Type", "Freq", "Bandwidth", "Gain", "Slope"})
        parameter += dq57xx::TextOf(StoredValue(bandKey + field), bandKey + field) + ",";
    const std::string enableKey = bandKey + "Enable";
    return parameter + BooleanToChar(dq57xx::BooleanOf(StoredValue(enableKey), enableKey));
}

bool IDQ57xx::SendFilterAttribute(const std::string& key, const std::string& prefix, const std::string& word,
                                  const std::string& title, std::int16_t band, const std::string& field,
                                  const vb::Variant& value) {
    const dq57xx::FilterField* row = dq57xx::FindFilterField(field);
    if (!row) return false;
    const std::string bandText = std::to_string(band);
    const std::string command = word + row->Letter + title + "," + bandText + ",";
    std::string parameter;
    if (!row->WholeBand)
        parameter = dq57xx::Encode(value, row->Single, key);
    else if (dq57xx::IsNoValue(value))
        parameter = BandParameter(prefix + title + "Filter" + bandText);
    else
        parameter = dq57xx::TextOf(value, key);
    return SendToDevice(command, parameter, kKeepQueued, kWaitForAck);
}

// --- Sub-mix and bus labels, the bus reference, the line-AGC links ---

bool IDQ57xx::SendSubMixAttribute(const std::string& key, const vb::Variant& value) {
    return SendToDevice("LABEL" + Mid(key, 7, 3) + ",", dq57xx::TextOf(value, key), kKeepQueued, kWaitForAck);
}

bool IDQ57xx::SendBusAttribute(const std::string& key, const vb::Variant& value) {
    if (key.size() >= 3 && key.compare(key.size() - 3, 3, "Ref") == 0)
        return SendToDevice("BUSREF", dq57xx::TextOf(value, key), kKeepQueued, kWaitForAck);
    const std::string channel = Mid(key, 6, 3);
    if (!IsBusLetter(channel.substr(0, 1))) return false;
    return SendToDevice("LABEL" + channel + ",", dq57xx::TextOf(value, key), kKeepQueued, kWaitForAck);
}

bool IDQ57xx::SendLinkAttribute(const std::string& key, const vb::Variant& value) {
    if (Mid(key, 7) != "LAGC") return false;
    const std::string pair = Mid(key, 5, 2);
    if (pair != "AB" && pair != "CD") return false;
    return SendToDevice("LAGCLINK" + pair, dq57xx::Encode(value, dq57xx::Encoding::Flag, key), kKeepQueued,
                        kWaitForAck);
}
