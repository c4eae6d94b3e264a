/*
 * Keeps the panels in a vector in display order, each showing its text through a QLabel that is a
 * child of the bar. Adding a panel or resizing the bar runs ArrangePanels, which lays out all
 * labels again from the present pixel width. Positions given to callers are one above the vector
 * index.
 */
#include "platform/ui/StatusBar.h"

#include <QFrame>
#include <QLabel>
#include <algorithm>

#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/QtText.h"

namespace platform {

void Panel::SetText(const std::string& text) {
    mText = text;
    mLabel->setText(ToQString(text));
}

void Panel::SetToolTipText(const std::string& text) {
    mToolTipText = text;
    mLabel->setToolTip(ToQString(text));
}

StatusBar::StatusBar(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this)) {
    setAutoFillBackground(true);
}

StatusBar::~StatusBar() = default;

Panel& StatusBar::AddPanel(const std::string& key, const std::string& text, const std::string& toolTipText) {
    // Panels without a key skip this check, so several of them can stand side by side.
    if (!key.empty()) {
        for (const auto& p : mPanels)
            if (vb::UCase(p->Key()) == vb::UCase(key)) vb::Raise(vb::errDuplicateKey, "StatusBar");
    }
    auto* label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setIndent(4);
    // Panel's constructor is private and open to this class as a friend, which make_unique could
    // not use. The size is read before the push, so the first panel gets index 1.
    mPanels.push_back(std::unique_ptr<Panel>(new Panel(label, key, static_cast<int>(mPanels.size()) + 1)));
    Panel& panel = *mPanels.back();
    panel.SetText(text);
    panel.SetToolTipText(toolTipText);
    label->show();
    ArrangePanels();
    return panel;
}

Panel& StatusBar::Panels(int index) {
    if (index < 1 || index > PanelCount()) vb::Raise(vb::errSubscriptOutOfRange, "StatusBar");
    return *mPanels[static_cast<std::size_t>(index - 1)];
}

Panel& StatusBar::Panels(const std::string& key) {
    for (const auto& p : mPanels)
        if (vb::UCase(p->Key()) == vb::UCase(key)) return *p;
    vb::Raise(vb::errInvalidCall, "StatusBar");
}

void StatusBar::PlaceAtBottom(double parentScaleWidth, double parentScaleHeight) {
    // In a parent lower than the bar the top stays at 0: a height of 200 gives 0, not -115.
    Move(0, std::max(0.0, parentScaleHeight - kHeight), std::max(0.0, parentScaleWidth), kHeight);
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangePanels();
}

void StatusBar::ArrangePanels() {
    const int count = PanelCount();
    if (count == 0) return;
    const int each = width() / count;
    for (int i = 0; i < count; ++i) {
        QLabel* label = mPanels[static_cast<std::size_t>(i)]->mLabel;
        const int left = i * each;
        // The division drops a remainder, which the last panel takes up: 100 pixels over 3 panels
        // give 33, 33 and 34.
        label->setGeometry(left, 0, i == count - 1 ? width() - left : each, height());
    }
}

} // namespace platform
