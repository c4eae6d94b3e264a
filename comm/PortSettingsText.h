#pragma once
// The port settings text "speed,parity,data bits,stop bits" ("9600,N,8,1", "19200,O,7,1.5") as the settings
// dialogs read it: by position from the end, two characters more when the stop bits are "1.5".

#include <string>

struct PortSettingsFields {
    std::string Speed;
    char Parity = 0;  // as stored, any case; 0 when the text is too short
    std::string DataBits;
    std::string StopBits;
};

// All fields stay empty for a text too short for the layout or without its commas.
PortSettingsFields SplitPortSettings(const std::string& text);
// Trimmed speed, the first letter of the parity name, trimmed data and stop bits, comma-separated.
std::string BuildPortSettings(const std::string& speed, const std::string& parityName, const std::string& dataBits,
                              const std::string& stopBits);
