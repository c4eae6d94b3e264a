#pragma once
// Handing a file to the desktop, which opens it in the program the user chose for its kind (a browser for a
// web page).

#include <filesystem>
#include <string>

namespace platform {

// True when the desktop took the file; otherwise false with the reason in words for a message.
bool OpenInDesktop(const std::filesystem::path& file, std::string& reason);

} // namespace platform
