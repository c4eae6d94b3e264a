#pragma once
// The password box a device's transfer asks while it runs (the current password before a new one is set).
// The box itself belongs to the pages; the application document shows it, so that the transfer code needs
// none of the pages.

#include <string>

class IPasswordPrompt {
public:
    virtual ~IPasswordPrompt() = default;
    // Shows the box modally over the main window: the button the user left it by ("OK", "Cancel"; "" when
    // the box could not be shown) and the password typed in.
    virtual std::string AskPassword(const std::string& caption, const std::string& prompt, std::string& password) = 0;
};
