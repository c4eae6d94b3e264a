/*
 * Keeps mTabs and the tabs of the QTabBar in step, so that one position means the same tab in
 * both. Insertions and removals change both lists with mUpdating set, which keeps the bar's
 * currentChanged signal from raising Click. The selected tab is not stored but read from the bar's
 * current index. The widget itself paints only the frame below the bar, and the Client methods
 * give the area inside that frame.
 */
#include "platform/ui/TabStrip.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

#include "platform/system/QtText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiErrors.h"

namespace platform {

namespace {
constexpr int kFramePixels = 2;  // the client area lies this far inside the frame
}

void TabStrip::Tab::SetCaption(const std::string& caption) {
    mCaption = caption;
    mStrip.mBar->setTabText(mStrip.PositionOf(*this), ToQString(caption));
}

// Looked up at each call, so the number follows insertions and removals ahead of this tab.
int TabStrip::Tab::Index() const { return mStrip.PositionOf(*this) + 1; }

bool TabStrip::Tab::Selected() const { return mStrip.SelectedItem() == this; }

TabStrip::Tab& TabStrip::TabCollection::Add(const std::string& key, const std::string& caption, int index) {
    auto& tabs = mStrip.mTabs;
    // The checks come before the first change, so a refused call leaves both lists as they were.
    // With 3 tabs, index 0 and index 4 both append, at position 3.
    if (index < 0 || index > Count() + 1) RaiseUiError(errIndexOutOfBounds, mStrip.Name());
    if (!key.empty()) {
        for (const auto& t : tabs) {
            if (t->mKey == key) RaiseUiError(errKeyNotUnique, mStrip.Name());
        }
    }
    const int position = index == 0 ? Count() : index - 1;
    auto tab = std::unique_ptr<Tab>(new Tab(mStrip));
    tab->mKey = key;
    tab->mCaption = caption;
    Tab& added = *tab;
    tabs.insert(tabs.begin() + position, std::move(tab));
    const bool updating = mStrip.mUpdating;
    // Qt selects the first tab inserted into an empty bar and signals it; the flag keeps that
    // silent. The former value is put back afterwards, not false, so an outer update stays silent
    // too.
    mStrip.mUpdating = true;
    mStrip.mBar->insertTab(position, ToQString(caption));
    mStrip.mUpdating = updating;
    mStrip.update();
    return added;
}

TabStrip::Tab& TabStrip::TabCollection::operator()(int index) const {
    if (index < 1 || index > Count()) RaiseUiError(errIndexOutOfBounds, mStrip.Name());
    return *mStrip.mTabs[static_cast<size_t>(index - 1)];
}

TabStrip::Tab& TabStrip::TabCollection::operator()(const std::string& key) const {
    for (const auto& t : mStrip.mTabs) {
        // An empty key finds nothing, although tabs added without a key hold an empty one.
        if (!key.empty() && t->mKey == key) return *t;
    }
    RaiseUiError(errElementNotFound, mStrip.Name());
}

void TabStrip::TabCollection::Remove(int index) {
    if (index < 1 || index > Count()) RaiseUiError(errIndexOutOfBounds, mStrip.Name());
    mStrip.RemoveAt(index - 1);
}

// An unknown key raises its error in the lookup, before anything is removed.
void TabStrip::TabCollection::Remove(const std::string& key) { mStrip.RemoveAt((*this)(key).Index() - 1); }

void TabStrip::TabCollection::Clear() {
    while (Count() > 0) mStrip.RemoveAt(Count() - 1);
}

TabStrip::TabStrip(QWidget* parent)
    : QWidget(parent), Control(static_cast<QWidget&>(*this)), mBar(new QTabBar(this)) {
    mBar->setDrawBase(false);
    mBar->setExpanding(false);
    setFocusProxy(mBar);
    setFocusPolicy(mBar->focusPolicy());
    connect(mBar, &QTabBar::currentChanged, this, [this] {
        if (!mUpdating) Click.Raise();
    });
}

TabStrip::~TabStrip() = default;

int TabStrip::PositionOf(const Tab& tab) const {
    for (size_t i = 0; i < mTabs.size(); ++i) {
        if (mTabs[i].get() == &tab) return static_cast<int>(i);
    }
    // A tab that is not in this strip; SetSelectedItem turns this into error 380.
    return -1;
}

void TabStrip::RemoveAt(int position) {
    const bool updating = mUpdating;
    // Removing the current tab makes Qt select a neighbour and signal it, which must not raise
    // Click.
    mUpdating = true;
    mBar->removeTab(position);
    mUpdating = updating;
    // The erase destroys the Tab, so references and pointers to it end here.
    mTabs.erase(mTabs.begin() + position);
    update();
}

TabStrip::Tab* TabStrip::SelectedItem() const {
    const int current = mBar->currentIndex();
    return current >= 0 && current < static_cast<int>(mTabs.size()) ? mTabs[static_cast<size_t>(current)].get()
                                                                      : nullptr;
}

void TabStrip::SetSelectedItem(Tab* tab) {
    const int position = tab ? PositionOf(*tab) : -1;
    if (position < 0) RaiseUiError(errInvalidPropertyValue, Name());
    const bool updating = mUpdating;
    // Qt signals only a real change of index. With the signal silenced and Click raised by hand
    // below, each call raises it exactly once.
    mUpdating = true;
    mBar->setCurrentIndex(position);
    mUpdating = updating;
    Click.Raise();
}

int TabStrip::BarHeight() const {
    const int hint = mBar->sizeHint().height();
    // Stands in when the bar gives no height of its own, so that the frame and client area still
    // start below a row of tabs.
    return hint > 0 ? hint : fontMetrics().height() + 10;
}

double TabStrip::ClientLeft() const { return Left() + PixelsToTwips(kFramePixels); }

double TabStrip::ClientTop() const { return Top() + PixelsToTwips(BarHeight() + kFramePixels); }

double TabStrip::ClientWidth() const { return std::max(0.0, Width() - PixelsToTwips(2 * kFramePixels)); }

double TabStrip::ClientHeight() const {
    // The bar and a frame width at top and bottom come off: with a bar of 24 pixels that is 28. A
    // strip lower than this gives 0.
    return std::max(0.0, Height() - PixelsToTwips(BarHeight() + 2 * kFramePixels));
}

void TabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    mBar->setGeometry(0, 0, width(), BarHeight());
}

void TabStrip::paintEvent(QPaintEvent*) {
    // Without its tabs the strip is a plain area: no frame to hang them on.
    if (mBar->isHidden()) return;
    QPainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = QRect(0, BarHeight(), width(), std::max(0, height() - BarHeight()));
    option.lineWidth = kFramePixels;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

} // namespace platform
