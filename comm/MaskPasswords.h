#pragma once
// Device lines on their way into the trace log. The password commands carry the password as their parameter
// ("A00FPPSWDsecret", "***NVPSWDsecret"), and so do the unlock commands ("F00NVLOCK0,secret", "F00FPLOCK0,secret")
// and the devices' replies to queries of them. Whatever a transport or a device writes to the log about a line
// goes through MaskPasswords first, so the log file never holds a password; the consoles' terminal logs show the
// traffic as it is.

#include <string>
#include <string_view>

// The text with everything after a password-carrying command word replaced by "****", line by line (CR and LF
// end a line and stay as they are). The words are found wherever they stand in a line, after any address or
// prefix, in either case; a word with nothing after it is left alone. Any other text comes back unchanged.
std::string MaskPasswords(std::string_view text);
