#pragma once
// The heading of one wizard page: its title and the sentence under it that says what to do on the page.
// Both start empty and take any text as it is given.

#include <string>

class CWizardCaption {
public:
    const std::string& Title() const { return mTitle; }
    void SetTitle(const std::string& title) { mTitle = title; }
    const std::string& Text() const { return mText; }
    void SetText(const std::string& text) { mText = text; }

private:
    std::string mTitle;
    std::string mText;
};
