#pragma once
// One row of a list view in report mode: its text in the first column and one sub-item per further column.
// Held by reference; a row removed from its list keeps its key, texts and tag for whoever still holds it.

#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

class QTreeWidgetItem;

namespace platform {

class ListView;

class ListItem : public vb::CObject {
public:
    std::string ClassName() const override { return "ListItem"; }

    const std::string& Key() const { return mKey; }
    const std::string& Text() const { return mTexts[0]; }
    void SetText(const std::string& text);
    // The text of column index + 1, for index 1 to the number of columns - 1; another index raises 380.
    std::string SubItems(int index) const;
    void SetSubItems(int index, const std::string& text);
    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag) { mTag = tag; }

    // Setting either from code raises no event.
    bool Selected() const;
    void SetSelected(bool selected);
    bool Checked() const { return mChecked; }
    void SetChecked(bool checked);
    // The whole row in bold type.
    bool Bold() const { return mBold; }
    void SetBold(bool bold);

    // The position among the rows as shown, from 1; 0 once removed.
    int Index() const;
    void EnsureVisible();

private:
    friend class ListView;
    ListItem(ListView& list, std::string key) : mList(&list), mKey(std::move(key)), mTexts(1) {}
    void CheckSubItem(int index) const;
    const std::string& Cell(int column) const;

    ListView* mList; // null once removed
    QTreeWidgetItem* mRow = nullptr;
    std::string mKey;
    std::vector<std::string> mTexts; // by column; columns past the end are empty
    std::string mTag;
    bool mChecked = false;
    bool mBold = false;
};

} // namespace platform
