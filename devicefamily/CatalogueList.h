#pragma once
// One level of the command catalogue: the popup-menu trees of device commands and logic-output conditions
// that the engine builds for the command editors. An ordered list, appended at the end only, of entries that
// are each a text or a nested level; a nested level is held by shared ownership, so a tree stays alive as
// long as its top level does.
//
// The texts read as the popup menu reads them: a leaf is its display text, one carriage return and the
// command it inserts; a text directly followed by a nested level is that sub-menu's caption; "-" alone is a
// separator; a text beginning with "!" shows greyed. The builders append a branch's caption and its level
// together (AppendBranch) and every leaf with exactly one carriage return (AppendLeaf), so a label can never
// shift the structure: CaptionLabel takes the line breaks out of a label before it goes into a caption.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/cPopupMenu.h"

class CatalogueList {
public:
    struct Entry {
        std::string Text;
        std::shared_ptr<CatalogueList> List; // set for a nested level, whose Text is empty

        bool IsList() const { return List != nullptr; }
    };

    // A text entry as it stands.
    void Append(std::string text);
    // A nested level as it stands.
    void Append(std::shared_ptr<CatalogueList> list);
    // A leaf: the display text, a carriage return and the command.
    void AppendLeaf(std::string_view display, std::string_view command);
    // A branch: the caption, then a fresh nested level, which is returned for filling.
    CatalogueList& AppendBranch(std::string caption);

    std::size_t Count() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }
    // 0-based.
    const Entry& At(std::size_t index) const { return mEntries.at(index); }
    const std::vector<Entry>& Entries() const { return mEntries; }

    // The nested level of the branch with that caption, the first one when several have it; nullptr for
    // none.
    const CatalogueList* Branch(std::string_view caption) const;
    // The texts of this level that are not nested levels, in order.
    std::vector<std::string> Texts() const;
    // The leaves of the whole tree below this level.
    std::size_t LeafCount() const;

private:
    std::vector<Entry> mEntries;
};

// A label as a caption shows it: a carriage return, line feed or NUL becomes a blank.
std::string CaptionLabel(std::string label);
// The numbered caption form: the number or title, a blank, and the label in parentheses and double quotes
// (`7 ("Lobby")`); without the blank when tight is set (`R1("Lobby")`).
std::string NumberedCaption(std::string_view title, const std::string& label, bool tight = false);

// The tree as the popup menu takes it.
cPopupMenuList ToPopupMenuList(const CatalogueList& list);
