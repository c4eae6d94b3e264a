#include "platform/ui/SSTab.h"

#include <QResizeEvent>
#include <QTabBar>

#include "platform/ui/TabStrip.h"
#include "platform/ui/UiErrors.h"

namespace platform {

SSTab::SSTab(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this)), mStrip(new TabStrip(this)) {
    mStrip->SetName("Tabs");
    mBarFocusPolicy = mStrip->Bar().focusPolicy();
    setFocusProxy(&mStrip->Bar());
    setFocusPolicy(mBarFocusPolicy);
    mStrip->Click.Connect([this] { StripClicked(); });
}

SSTab::~SSTab() = default;

void SSTab::CheckTab(int tab) const {
    if (tab < 0 || tab >= Tabs()) RaiseUiError(errInvalidPropertyValue, Name());
}

void SSTab::SetTabs(int count) {
    if (count < 1) RaiseUiError(errInvalidPropertyValue, Name());
    mSetting = true;
    while (Tabs() < count) {
        mStrip->Tabs().Add();
        auto* container = new QWidget(mStrip);
        container->setGeometry(0, 0, width(), height());
        container->setVisible(false);
        mContainers.push_back(container);
    }
    while (Tabs() > count) {
        mStrip->Tabs().Remove(Tabs());
        delete mContainers.back();
        mContainers.pop_back();
    }
    mSetting = false;
    if (mCurrent >= Tabs()) mCurrent = Tabs() - 1;
    ShowCurrent();
}

std::string SSTab::TabCaption(int tab) const {
    CheckTab(tab);
    return mStrip->Tabs()(tab + 1).Caption();
}

void SSTab::SetTabCaption(int tab, const std::string& caption) {
    CheckTab(tab);
    mStrip->Tabs()(tab + 1).SetCaption(caption);
}

QWidget* SSTab::Container(int tab) const {
    CheckTab(tab);
    return mContainers[static_cast<size_t>(tab)];
}

void SSTab::SetTab(int tab) {
    CheckTab(tab);
    if (tab == mCurrent) return;
    const int previous = mCurrent;
    mCurrent = tab;
    mSetting = true;
    mStrip->SetSelectedItem(&mStrip->Tabs()(tab + 1));
    mSetting = false;
    ShowCurrent();
    Click.Raise(previous);
}

void SSTab::StripClicked() {
    if (mSetting) return;
    auto* selected = mStrip->SelectedItem();
    if (!selected) return;
    const int tab = selected->Index() - 1;
    if (tab == mCurrent) return;
    const int previous = mCurrent;
    mCurrent = tab;
    ShowCurrent();
    Click.Raise(previous);
}

bool SSTab::ShowTabs() const { return !mStrip->Bar().isHidden(); }

void SSTab::SetShowTabs(bool shown) {
    QTabBar& bar = mStrip->Bar();
    if (shown == !bar.isHidden()) return;
    // The control and its strip hand the focus on to the bar: a hidden bar would take Tab and keep the focus
    // where it was, so without tabs nothing here takes the focus and Tab goes on to the next control.
    if (!shown) mBarFocusPolicy = bar.focusPolicy();
    bar.setFocusPolicy(shown ? mBarFocusPolicy : Qt::NoFocus);
    bar.setVisible(shown);
    mStrip->update();
}

void SSTab::ShowCurrent() {
    // The container over the whole control; the bar stays above it so that the tabs take their clicks.
    for (int i = 0; i < Tabs(); ++i) mContainers[static_cast<size_t>(i)]->setVisible(i == mCurrent);
    mStrip->Bar().raise();
}

void SSTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    mStrip->setGeometry(0, 0, width(), height());
    for (QWidget* container : mContainers) container->setGeometry(0, 0, width(), height());
    mStrip->Bar().raise();
    WidgetGeometryChanged();
}

} // namespace platform
