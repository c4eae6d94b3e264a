#pragma once
// The channel name fields of a page: rich-text boxes of at most 16 characters in light green on black. Every
// change of the text is cleaned (no line breaks, at most 16 characters, the name colour); getting the focus,
// a double click and Tab select the whole text; Enter commits once, with no line break, and selects the
// text; losing the focus commits.
//
// A name longer than 16 characters (from a file, or a device that keeps more) shows cut; a commit whose
// text equals the attribute's value as the field shows it writes nothing, so passing through the field keeps
// the whole name. After an edit, what is shown is committed.

#include <functional>
#include <string>
#include <vector>

namespace platform {
class MaskEdBox;
class RichTextBox;
} // namespace platform
class SubViewForm;

class DQ57xxNameFields {
public:
    static constexpr int kNameLength = 16;
    static constexpr unsigned kNameColour = 8454016;  // RGB(128, 255, 128)

    explicit DQ57xxNameFields(SubViewForm& page);

    // Gives a new box of the family its look and handlers; call before its binding is made.
    void Prepare(platform::RichTextBox* box);
    // After the box's binding: the handler that shows the cut name again once the binding wrote the whole one.
    void Bound(platform::RichTextBox* box);
    // Select all and colour the selection: the page's last step of its load.
    static void Colour(platform::RichTextBox* box);
    // The masked boxes of the block diagram: at most 16 characters shown, the whole text selected on focus,
    // Enter committing once, focus loss committing; the text is not cleaned. The same guard as above keeps a
    // commit without an edit from cutting a longer name.
    void PrepareMasked(platform::MaskEdBox* box);
    void BoundMasked(platform::MaskEdBox* box);
    // The name as a field shows it.
    static std::string Shown(const std::string& name);

private:
    void Clean(platform::RichTextBox* box);
    void Commit();
    static void SelectAll(platform::RichTextBox* box);

    SubViewForm& mPage;
    bool mCleaning = false;
};
