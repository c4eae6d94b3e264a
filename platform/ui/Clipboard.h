#pragma once
// The system clipboard as text. The program's texts are 8-bit; they cross the clipboard in the code page of
// the UI edge, so a NUL or a code that the code page does not define does not survive the trip (a caller that
// needs every byte back escapes the text first). Works on the offscreen platform too, inside the process.

#include <string>

namespace platform {

class Clipboard {
public:
    // "" when the clipboard holds no text.
    static std::string GetText();
    static void SetText(const std::string& text);
    static void Clear();
};

} // namespace platform
