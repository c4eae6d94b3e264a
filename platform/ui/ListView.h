#pragma once
// A list view in report mode: column headers with a caption, a width in twips and an alignment, and rows
// (ListItems) with a text, sub-items, a key, a tag and optionally a check box. One row at a time is selected.
// Rows and headers are numbered from 1; the rows in the order they are shown.
//
// Sorting: while Sorted is True the rows are kept in order by the text of column SortKey + 1 (0 is the
// first column), compared as text without regard to case, ascending or descending by SortOrder; rows added
// take their place at once, a text changed later does not move its row until the list sorts again.
//
// Events: ItemClick when the user selects a row, with the mouse or the keyboard (a click on the selected
// row too); ColumnClick for a click on a header (the list does not sort by itself); ItemCheck when the user
// changes a row's check box; AfterLabelEdit when the user has edited a row's text in place (LabelEdit
// automatic): cancel keeps the old text, and the handler may change the new one. Code raises none of them.

#include <QPointer>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ColumnHeader.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListItem.h"

namespace platform {

using ColumnHeaderRef = std::shared_ptr<ColumnHeader>;
using ListItemRef = std::shared_ptr<ListItem>;

enum ListSortOrderConstants : int { lvwAscending = 0, lvwDescending = 1 };
enum ListLabelEditConstants : int { lvwAutomatic = 0, lvwManual = 1 };

class ListView : public QTreeWidget, public Control {
    Q_OBJECT
    MW_CONTROL_PROPERTIES
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(int SortKey READ SortKey WRITE SetSortKey)
    Q_PROPERTY(int SortOrder READ SortOrder WRITE SetSortOrder)
    Q_PROPERTY(bool Checkboxes READ Checkboxes WRITE SetCheckboxes)
    Q_PROPERTY(int LabelEdit READ LabelEdit WRITE SetLabelEdit)

public:
    class ColumnHeaderCollection {
    public:
        // Inserts at index (from 1; 0 appends); width in twips. A key already used raises 35602, an index
        // beyond Count + 1 35600, an alignment that is none of the three 380.
        ColumnHeaderRef Add(int index = 0, const std::string& key = {}, const std::string& text = {},
                            double width = 1440, int alignment = lvwColumnLeft);
        int Count() const { return static_cast<int>(mList.mColumns.size()); }
        // A position outside 1 to Count raises 35600, an unknown key 35601.
        ColumnHeaderRef operator()(int index) const;
        ColumnHeaderRef operator()(const std::string& key) const;
        void Clear();

    private:
        friend class ListView;
        explicit ColumnHeaderCollection(ListView& list) : mList(list) {}
        ListView& mList;
    };

    class ListItemCollection {
    public:
        // Inserts at index (from 1; 0 appends) and then, while the list is sorted, moves the row to its
        // place. A key already used raises 35602, an index beyond Count + 1 35600.
        ListItemRef Add(int index = 0, const std::string& key = {}, const std::string& text = {});
        int Count() const;
        // A position outside 1 to Count raises 35600, an unknown key 35601.
        ListItemRef operator()(int index) const;
        ListItemRef operator()(const std::string& key) const;
        // Null when no row has that key.
        ListItemRef Find(const std::string& key) const;
        // Removing the selected row selects the row that takes its place (the next, or the previous when it
        // was the last), without ItemClick.
        void Remove(int index);
        void Remove(const std::string& key);
        void Clear();

    private:
        friend class ListView;
        explicit ListItemCollection(ListView& list) : mList(list) {}
        ListView& mList;
    };

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    ColumnHeaderCollection& ColumnHeaders() { return mColumnHeaders; }
    const ColumnHeaderCollection& ColumnHeaders() const { return mColumnHeaders; }
    ListItemCollection& ListItems() { return mListItems; }
    const ListItemCollection& ListItems() const { return mListItems; }

    // Null when no row is selected; setting null clears the selection. Raises nothing.
    ListItemRef SelectedItem() const;
    void SetSelectedItem(const ListItemRef& item);

    bool Sorted() const { return mSorted; }
    void SetSorted(bool sorted);
    // Negative raises 380; a key past the last column sorts nothing.
    int SortKey() const { return mSortKey; }
    void SetSortKey(int key);
    int SortOrder() const { return mSortOrder; }
    void SetSortOrder(int order);

    bool Checkboxes() const { return mCheckboxes; }
    void SetCheckboxes(bool on);
    int LabelEdit() const { return mLabelEdit; }
    void SetLabelEdit(int mode);

    // The pictures that ColumnHeader::SetHeaderImage draws in the headers.
    platform::ImageList* ColumnHeaderIcons() const { return mHeaderIcons; }
    void SetColumnHeaderIcons(platform::ImageList* list);

    // Enter belongs to the row's text while the user edits it.
    bool WantsReturn() const override { return state() == QAbstractItemView::EditingState; }

    vb::Event<ListItemRef> ItemClick;
    vb::Event<ColumnHeaderRef> ColumnClick;
    vb::Event<ListItemRef> ItemCheck;
    vb::Event<> DblClick;
    // cancel, new text
    vb::Event<bool&, std::string&> AfterLabelEdit;
    // button, shift, x, y (twips in the list area)
    vb::Event<int, int, double, double> MouseDown;
    vb::Event<int, int, double, double> MouseUp;

    // A cell whose text its column cuts short (the list draws it with an ellipsis) shows the whole text in a
    // tool tip where the pointer rests on it.
    bool TipsCutTexts() const { return true; }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class ColumnHeader;
    friend class ListItem;
    class Row;
    class Header;
    class LabelDelegate;

    ListItemRef ItemOf(QTreeWidgetItem* row) const;
    void ApplyTexts(ListItem& item);
    void ApplyColumn(int column);
    void ApplyCheck(ListItem& item);
    void ApplyColumnCount();
    void Sort();
    void RemoveRow(ListItem& item);
    void RowGone(ListItem& item);
    void SelectQuietly(QTreeWidgetItem* row);
    void CommitLabel(const QModelIndex& index, const QString& text);
    void OnItemChanged(QTreeWidgetItem* row, int column);
    void OnCurrentChanged(QTreeWidgetItem* current);

    ColumnHeaderCollection mColumnHeaders{*this};
    ListItemCollection mListItems{*this};
    std::vector<ColumnHeaderRef> mColumns;
    Header* mHeader;
    QPointer<platform::ImageList> mHeaderIcons;
    vb::Event<>::Scoped mHeaderIconsChanged;
    bool mSorted = false;
    int mSortKey = 0;
    int mSortOrder = lvwAscending;
    bool mCheckboxes = false;
    int mLabelEdit = lvwAutomatic;
    bool mUpdating = false;
    bool mPressing = false;
};

} // namespace platform
