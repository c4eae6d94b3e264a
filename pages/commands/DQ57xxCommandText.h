#pragma once
// The three forms of a command on the editors of macros and logic pins: stored (the attribute's bytes),
// escaped (what the edit boxes and the raw views show) and readable (the engine's rendering).
//
// The escape writes every byte below 32, from 128 up and the backslash itself as "\" and its decimal code
// (three digits when a digit follows), so that unescaping an escaped command always gives the stored bytes
// back: a stored backslash before a digit would otherwise come back as another byte. Unescaping reads "\"
// with one to three digits up to 255, "\+n" and "\-n" (the device's 132-based numbers) and "\\"; anything
// else, a code above 255 included, stays as it was typed. Labels take no escape: they are plain text.

#include <string>
#include <vector>

std::string EscapeCommand(const std::string& stored);
std::string UnescapeCommand(const std::string& typed);

// Clipboard text split into lines at CR LF, CR or LF; a final line break gives no empty last line.
std::vector<std::string> SplitClipboardLines(const std::string& text);
