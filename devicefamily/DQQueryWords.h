#pragma once
// The query of every attribute key of the six-model line: the command text that asks the device for the
// key's current value, sent with the parameter "?". The device answers with the key's reply form, which the
// reply parser stores like any other reply. The key is cut like the command builder cuts it: by its family
// prefix, then its channel title and setting, or, for device-wide keys, by IDevice::SplitString.

#include <cstdint>
#include <string>

struct DQQuery {
    std::string Command;
    std::string Parameter = "?";
    // A macro's contents are not queried but listed line by line: ListMacro of this number.
    bool ListsMacro = false;
    std::int16_t Macro = 0;
};

// False when the key has no query; `query` is then left as it was.
bool DQBuildQuery(const std::string& key, DQQuery& query);
