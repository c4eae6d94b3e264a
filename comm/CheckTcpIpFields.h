#pragma once
// The check of a typed TCP/IP host and port, shared by the TCP/IP settings dialog and the phone book's
// "Console": a transport to an empty host or to a port that is no number could never connect, and every
// autoscan would wait out its time-out on it.

#include <string>

inline constexpr const char* kTcpIpSettingsErrorTitle = "TCP/IP Settings Error";

// The reason the two texts make no TCP/IP address ("Hostname cannot be empty.", "Port cannot be empty.",
// "Port must be in the range [0-65535]."), or empty. Blanks around either do not count.
std::string CheckTcpIpFields(const std::string& host, const std::string& port);
