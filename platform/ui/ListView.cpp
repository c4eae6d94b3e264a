#include "platform/ui/ListView.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/QuietScope.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

// The Qt row behind a list item; it owns a reference to the item and detaches it when it goes.
class ListView::Row : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 2;

    explicit Row(ListItemRef item) : QTreeWidgetItem(kType), Ref(std::move(item)) {}
    ~Row() override {
        if (Ref->mList) Ref->mList->RowGone(*Ref);
    }

    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = Ref->mList ? Ref->mList->mSortKey : 0;
        const auto& mine = Ref->Cell(column);
        const auto& theirs = static_cast<const Row&>(other).Ref->Cell(column);
        return ToQString(mine).compare(ToQString(theirs), Qt::CaseInsensitive) < 0;
    }

    ListItemRef Ref;
};

// The header draws the picture a column asks for at the right of its caption.
class ListView::Header : public QHeaderView {
public:
    explicit Header(ListView& list) : QHeaderView(Qt::Horizontal, &list), mList(list) {
        setSectionsClickable(true);
        setSectionsMovable(false);
        setStretchLastSection(false);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        platform::ImageList* icons = mList.mHeaderIcons;
        if (!icons) return;
        QPainter painter(viewport());
        for (int column = 0; column < static_cast<int>(mList.mColumns.size()); ++column) {
            const int image = mList.mColumns[static_cast<size_t>(column)]->HeaderImage();
            if (image < 0 || image >= icons->ListImages().Count() || isSectionHidden(column)) continue;
            const QPixmap& picture = icons->ListImages()(image + 1).Picture;
            const int left = sectionViewportPosition(column);
            const int x = std::max(left, left + sectionSize(column) - picture.width() - 4);
            painter.drawPixmap(x, (height() - picture.height()) / 2, picture);
        }
    }

private:
    ListView& mList;
};

// Hands the edited text of a row to the list, which asks its handlers before taking it.
class ListView::LabelDelegate : public QStyledItemDelegate {
public:
    explicit LabelDelegate(ListView& list) : QStyledItemDelegate(&list), mList(list) {}

    // A plain line of the cell's size: the toolkit's own editor widens with its text over the next columns.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* line = new QLineEdit(parent);
        line->setFrame(line->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, line));
        return line;
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        editor->setGeometry(editor->geometry().intersected(option.rect));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) mList.CommitLabel(index, line->text());
    }

private:
    ListView& mList;
};

namespace {

Qt::Alignment QtAlignment(int alignment) {
    switch (alignment) {
    case lvwColumnRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case lvwColumnCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// ---- ColumnHeaders ----

ColumnHeaderRef ListView::ColumnHeaderCollection::Add(int index, const std::string& key,
                                                      const std::string& text, double width, int alignment) {
    if (index < 0 || index > Count() + 1) RaiseUiError(errIndexOutOfBounds, mList.Name());
    if (!key.empty()) {
        for (const auto& c : mList.mColumns) {
            if (c->mKey == key) RaiseUiError(errKeyNotUnique, mList.Name());
        }
    }
    if (width < 0 || alignment < lvwColumnLeft || alignment > lvwColumnCenter)
        RaiseUiError(errInvalidPropertyValue, mList.Name());
    ColumnHeaderRef header(new ColumnHeader(mList, key));
    header->mText = text;
    header->mWidth = width;
    header->mAlignment = alignment;
    const int position = index == 0 ? Count() : index - 1;
    mList.mColumns.insert(mList.mColumns.begin() + position, header);
    // The rows keep their texts by column: a column put in between moves the later texts along.
    for (int i = 0; i < mList.topLevelItemCount(); ++i) {
        ListItem& item = *mList.ItemOf(mList.topLevelItem(i));
        if (position > 0 && position < static_cast<int>(item.mTexts.size()))
            item.mTexts.insert(item.mTexts.begin() + position, std::string());
    }
    mList.ApplyColumnCount();
    return header;
}

ColumnHeaderRef ListView::ColumnHeaderCollection::operator()(int index) const {
    if (index < 1 || index > Count()) RaiseUiError(errIndexOutOfBounds, mList.Name());
    return mList.mColumns[static_cast<size_t>(index - 1)];
}

ColumnHeaderRef ListView::ColumnHeaderCollection::operator()(const std::string& key) const {
    for (const auto& c : mList.mColumns) {
        if (!key.empty() && c->mKey == key) return c;
    }
    RaiseUiError(errElementNotFound, mList.Name());
}

void ListView::ColumnHeaderCollection::Clear() {
    for (const auto& c : mList.mColumns)
        c->mList = nullptr;
    mList.mColumns.clear();
    mList.ApplyColumnCount();
}

// ---- ListItems ----

ListItemRef ListView::ListItemCollection::Add(int index, const std::string& key, const std::string& text) {
    if (index < 0 || index > Count() + 1) RaiseUiError(errIndexOutOfBounds, mList.Name());
    if (Find(key)) RaiseUiError(errKeyNotUnique, mList.Name());
    ListItemRef item(new ListItem(mList, key));
    item->mTexts[0] = text;
    auto* row = new Row(item);
    item->mRow = row;
    {
        QuietScope quiet(mList.mUpdating);
        mList.insertTopLevelItem(index == 0 ? Count() : index - 1, row);
    }
    mList.ApplyTexts(*item);
    mList.ApplyCheck(*item);
    if (mList.mSorted) mList.Sort();
    return item;
}

int ListView::ListItemCollection::Count() const {
    return mList.topLevelItemCount();
}

ListItemRef ListView::ListItemCollection::operator()(int index) const {
    if (index < 1 || index > Count()) RaiseUiError(errIndexOutOfBounds, mList.Name());
    return mList.ItemOf(mList.topLevelItem(index - 1));
}

ListItemRef ListView::ListItemCollection::operator()(const std::string& key) const {
    ListItemRef item = Find(key);
    if (!item) RaiseUiError(errElementNotFound, mList.Name());
    return item;
}

ListItemRef ListView::ListItemCollection::Find(const std::string& key) const {
    if (key.empty()) return {};
    for (int i = 0; i < Count(); ++i) {
        ListItemRef item = mList.ItemOf(mList.topLevelItem(i));
        if (item->mKey == key) return item;
    }
    return {};
}

void ListView::ListItemCollection::Remove(int index) {
    mList.RemoveRow(*(*this)(index));
}

void ListView::ListItemCollection::Remove(const std::string& key) {
    mList.RemoveRow(*(*this)(key));
}

void ListView::ListItemCollection::Clear() {
    QuietScope quiet(mList.mUpdating);
    mList.clear();
}

// ---- ListView ----

ListView::ListView(QWidget* parent)
    : QTreeWidget(parent), Control(static_cast<QWidget&>(*this)), mHeader(new Header(*this)) {
    setHeader(mHeader);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false); // the program sorts; this also stops the headers taking clicks
    mHeader->setSectionsClickable(true);
    setItemDelegate(new LabelDelegate(*this));
    SetLabelEdit(lvwAutomatic);
    ApplyColumnCount();
    connect(mHeader, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < static_cast<int>(mColumns.size()))
            ColumnClick.Raise(mColumns[static_cast<size_t>(section)]);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) {
        if (ListItemRef item = ItemOf(row)) ItemClick.Raise(item);
    });
    connect(this, &QTreeWidget::itemChanged, this, &ListView::OnItemChanged);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnCurrentChanged(current); });
}

ListView::~ListView() {
    // The rows detach their items from this list, so they go while its members are still here.
    QuietScope quiet(mUpdating);
    clear();
    for (const auto& c : mColumns)
        c->mList = nullptr;
}

ListItemRef ListView::ItemOf(QTreeWidgetItem* row) const {
    if (!row || row->type() != Row::kType) return {};
    return static_cast<Row*>(row)->Ref;
}

void ListView::ApplyColumnCount() {
    QuietScope quiet(mUpdating);
    setColumnCount(std::max(1, static_cast<int>(mColumns.size())));
    if (mColumns.empty()) headerItem()->setText(0, QString());
    for (int c = 0; c < static_cast<int>(mColumns.size()); ++c)
        ApplyColumn(c);
    for (int i = 0; i < topLevelItemCount(); ++i)
        ApplyTexts(*ItemOf(topLevelItem(i)));
}

void ListView::ApplyColumn(int column) {
    if (column < 0 || column >= static_cast<int>(mColumns.size())) return;
    const ColumnHeader& c = *mColumns[static_cast<size_t>(column)];
    QuietScope quiet(mUpdating);
    headerItem()->setText(column, ToQString(c.mText));
    headerItem()->setTextAlignment(column, QtAlignment(c.mAlignment));
    mHeader->resizeSection(column, TwipsToPixels(c.mWidth));
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setTextAlignment(column, QtAlignment(c.mAlignment));
}

void ListView::ApplyTexts(ListItem& item) {
    if (!item.mRow) return;
    QuietScope quiet(mUpdating);
    for (int c = 0; c < columnCount(); ++c) {
        item.mRow->setText(c, ToQString(item.Cell(c)));
        QFont font = item.mRow->font(c);
        font.setBold(item.mBold);
        item.mRow->setFont(c, font);
        if (c < static_cast<int>(mColumns.size()))
            item.mRow->setTextAlignment(c, QtAlignment(mColumns[static_cast<size_t>(c)]->mAlignment));
    }
}

void ListView::ApplyCheck(ListItem& item) {
    if (!item.mRow) return;
    QuietScope quiet(mUpdating);
    if (mCheckboxes)
        item.mRow->setCheckState(0, item.mChecked ? Qt::Checked : Qt::Unchecked);
    else
        item.mRow->setData(0, Qt::CheckStateRole, QVariant());
}

void ListView::Sort() {
    QuietScope quiet(mUpdating);
    // The rows compare by the sort key themselves; the column handed to Qt only has to exist.
    sortItems(0, mSortOrder == lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::SetSorted(bool sorted) {
    mSorted = sorted;
    if (sorted) Sort();
}

void ListView::SetSortKey(int key) {
    if (key < 0) RaiseUiError(errInvalidPropertyValue, Name());
    mSortKey = key;
    if (mSorted) Sort();
}

void ListView::SetSortOrder(int order) {
    if (order != lvwAscending && order != lvwDescending) RaiseUiError(errInvalidPropertyValue, Name());
    mSortOrder = order;
    if (mSorted) Sort();
}

void ListView::SetCheckboxes(bool on) {
    mCheckboxes = on;
    for (int i = 0; i < topLevelItemCount(); ++i)
        ApplyCheck(*ItemOf(topLevelItem(i)));
}

void ListView::SetLabelEdit(int mode) {
    if (mode != lvwAutomatic && mode != lvwManual) RaiseUiError(errInvalidPropertyValue, Name());
    mLabelEdit = mode;
    setEditTriggers(mode == lvwAutomatic
                        ? (QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed)
                        : QAbstractItemView::NoEditTriggers);
}

bool ListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the row's own text (the first column) is edited in place, and only when the list allows it.
    if (mLabelEdit != lvwAutomatic || !index.isValid()) return false;
    if (index.column() != 0) {
        if (trigger == QAbstractItemView::AllEditTriggers) return false;
        return QTreeWidget::edit(index.siblingAtColumn(0), trigger, event);
    }
    if (QTreeWidgetItem* row = itemFromIndex(index)) row->setFlags(row->flags() | Qt::ItemIsEditable);
    return QTreeWidget::edit(index, trigger, event);
}

void ListView::CommitLabel(const QModelIndex& index, const QString& text) {
    ListItemRef item = ItemOf(itemFromIndex(index.siblingAtColumn(0)));
    if (!item) return;
    bool cancel = false;
    std::string newText = FromQString(text);
    AfterLabelEdit.Raise(cancel, newText);
    if (!cancel && item->mList == this) item->SetText(newText);
}

void ListView::SetColumnHeaderIcons(platform::ImageList* list) {
    mHeaderIcons = list;
    mHeaderIconsChanged.Reset();
    if (list)
        mHeaderIconsChanged = vb::Event<>::Scoped(list->Changed, [this] { mHeader->viewport()->update(); });
    mHeader->viewport()->update();
}

ListItemRef ListView::SelectedItem() const {
    const QList<QTreeWidgetItem*> rows = selectedItems();
    return rows.isEmpty() ? ListItemRef() : ItemOf(rows.first());
}

void ListView::SetSelectedItem(const ListItemRef& item) {
    if (item && item->mList != this) RaiseUiError(errInvalidPropertyValue, Name());
    SelectQuietly(item ? item->mRow : nullptr);
}

void ListView::SelectQuietly(QTreeWidgetItem* row) {
    QuietScope quiet(mUpdating);
    if (row) {
        setCurrentItem(row);
        row->setSelected(true);
    } else {
        clearSelection();
        setCurrentItem(nullptr);
    }
}

void ListView::RemoveRow(ListItem& item) {
    if (item.mList != this) return;
    const bool wasSelected = item.mRow->isSelected();
    const int position = indexOfTopLevelItem(item.mRow);
    QuietScope quiet(mUpdating);
    delete item.mRow;
    if (!wasSelected) return;
    const int count = topLevelItemCount();
    SelectQuietly(count == 0 ? nullptr : topLevelItem(std::min(position, count - 1)));
}

void ListView::RowGone(ListItem& item) {
    item.mList = nullptr;
    item.mRow = nullptr;
}

void ListView::OnItemChanged(QTreeWidgetItem* row, int column) {
    if (mUpdating || column != 0 || !mCheckboxes) return;
    ListItemRef item = ItemOf(row);
    if (!item) return;
    const bool checked = row->checkState(0) == Qt::Checked;
    if (checked == item->mChecked) return;
    item->mChecked = checked;
    ItemCheck.Raise(item);
}

void ListView::OnCurrentChanged(QTreeWidgetItem* current) {
    // A press reports its row on release (itemClicked); here only the keyboard's moves.
    if (mUpdating || mPressing) return;
    if (ListItemRef item = ItemOf(current)) ItemClick.Raise(item);
}

void ListView::mousePressEvent(QMouseEvent* event) {
    mPressing = true;
    QPointer<ListView> self(this);
    QTreeWidget::mousePressEvent(event);
    if (!self) return;
    mPressing = false;
    MouseDown.Raise(MouseButtonOf(*event), ShiftStateOf(event->modifiers()), MouseXOf(*event),
                    MouseYOf(*event));
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    QPointer<ListView> self(this);
    QTreeWidget::mouseReleaseEvent(event);
    if (!self) return;
    MouseUp.Raise(MouseButtonOf(*event), ShiftStateOf(event->modifiers()), MouseXOf(*event),
                  MouseYOf(*event));
}

bool ListView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTreeWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.data(Qt::DisplayRole).toString();
    // The style keeps a focus frame's margin and a pixel on either side of the text, and an icon's room.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int icon = index.data(Qt::DecorationRole).isNull() ? 0 : iconSize().width() + margin;
    if (index.isValid() && fontMetrics().horizontalAdvance(text) + margin + icon > visualRect(index).width())
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    else
        QToolTip::hideText();
    return true;
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QPointer<ListView> self(this);
    QTreeWidget::mouseDoubleClickEvent(event);
    if (self) DblClick.Raise();
}

} // namespace platform
