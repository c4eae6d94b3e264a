/*
 * Builds and reads ordered menu levels in which structure is carried by position: a text entry
 * directly followed by a level is that level's caption. Filling runs top-down through AppendBranch
 * and AppendLeaf, while lookup, leaf counting and conversion to the popup menu walk the finished
 * entries, the latter two by recursion.
 */
#include "devicefamily/CatalogueList.h"

#include "devicefamily/DQ57xxValues.h"

void CatalogueList::Append(std::string text) {
    mEntries.push_back(Entry{std::move(text), nullptr});
}

void CatalogueList::Append(std::shared_ptr<CatalogueList> list) {
    // A null pointer would make IsList false and leave a blank text entry, so the caption before
    // it would lose its branch; an empty level keeps the pair intact.
    if (!list) list = std::make_shared<CatalogueList>();
    mEntries.push_back(Entry{std::string(), std::move(list)});
}

void CatalogueList::AppendLeaf(std::string_view display, std::string_view command) {
    std::string text;
    text.reserve(display.size() + 1 + command.size());
    text.append(display).append(1, '\r').append(command);
    Append(std::move(text));
}

CatalogueList& CatalogueList::AppendBranch(std::string caption) {
    Append(std::move(caption));
    auto list = std::make_shared<CatalogueList>();
    // The reference is taken before the move empties the pointer. It stays valid when mEntries
    // grows, because growth moves the pointer and not the level.
    CatalogueList& level = *list;
    Append(std::move(list));
    return level;
}

const CatalogueList* CatalogueList::Branch(std::string_view caption) const {
    // Written as i + 1 < size because size() - 1 would wrap on an empty level.
    for (std::size_t i = 0; i + 1 < mEntries.size(); ++i)
        if (!mEntries[i].IsList() && mEntries[i + 1].IsList() && mEntries[i].Text == caption)
            return mEntries[i + 1].List.get();
    return nullptr;
}

std::vector<std::string> CatalogueList::Texts() const {
    std::vector<std::string> out;
    for (const Entry& e : mEntries)
        if (!e.IsList()) out.push_back(e.Text);
    return out;
}

std::size_t CatalogueList::LeafCount() const {
    std::size_t count = 0;
    // A text with a carriage return still counts as a caption, not a leaf, when a level follows
    // it.
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        const Entry& e = mEntries[i];
        if (e.IsList()) {
            count += e.List->LeafCount();
        } else if (e.Text.find('\r') != std::string::npos &&
                   !(i + 1 < mEntries.size() && mEntries[i + 1].IsList())) {
            ++count;
        }
    }
    return count;
}

std::string CaptionLabel(std::string label) {
    return dq57xx::OneLine(std::move(label));
}

std::string NumberedCaption(std::string_view title, const std::string& label, bool tight) {
    std::string text(title);
    if (!tight) text += ' ';
    text += "(\"";
    text += CaptionLabel(label);
    text += "\")";
    return text;
}

cPopupMenuList ToPopupMenuList(const CatalogueList& list) {
    cPopupMenuList out;
    out.reserve(list.Count());
    for (const CatalogueList::Entry& e : list.Entries()) {
        if (e.IsList())
            out.emplace_back(ToPopupMenuList(*e.List));
        else
            out.emplace_back(e.Text);
    }
    return out;
}
