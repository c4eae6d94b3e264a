#pragma once
// The design summary of the worked example: one DQ5790 (device ID 0) with the microphone "Mic" on input 1
// and the amplifier "Amp" on output A. The model's summary test and the Finish page both show it.

namespace mwtest {

inline constexpr const char* kSummaryHeader =
    "Equipment list:\r\n\r\nQty\tProduct\t\tDescription\r\n---\t-------\t\t-----------\r\n";

inline constexpr const char* kWorkedSummary =
    "Equipment list:\r\n\r\nQty\tProduct\t\tDescription\r\n---\t-------\t\t-----------\r\n"
    "1\tDQ5790\t\tAn 8 input echo canceller.\r\n\r\n\r\n"
    "Device connections:\r\n\r\n"
    "DQ5790  (device ID: 0)\r\n"
    "  Inputs:\r\n"
    "    1: Mic\r\n"
    "  Outputs:\r\n"
    "    A: Amp\r\n"
    "\r\n";

} // namespace mwtest
