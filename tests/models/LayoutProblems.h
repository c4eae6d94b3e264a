#pragma once
// The look of a window as a rule: sibling controls of one container overlap by no more than the one pixel any
// pair may share (beyond an allowance, and beside the controls that lie over others by design), and no caption
// is wider than its label, button or check box; down through picture boxes and frames.

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "controls/KIRVCheckBox.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

namespace mwtest {

struct LayoutRules {
    int AllowedPixels = 0;            // overlap allowed beyond the shared pixel
    std::vector<const QWidget*> Over;  // may lie over their siblings
};

inline void LayoutProblems(QWidget* container, QWidget* page, std::vector<std::string>& problems,
                           const LayoutRules& rules = {}) {
    std::vector<QWidget*> children;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isVisibleTo(page) && dynamic_cast<platform::Control*>(w)) children.push_back(w);
    }
    auto name = [](QWidget* w) {
        std::string n = w->metaObject()->className();
        if (!w->objectName().isEmpty()) n += "(" + w->objectName().toStdString() + ")";
        if (auto* l = qobject_cast<platform::Label*>(w)) n += "'" + l->Caption() + "'";
        if (auto* c = qobject_cast<KIRVCheckBox*>(w)) n += "'" + c->Caption() + "'";
        return n + "@" + std::to_string(w->x()) + "," + std::to_string(w->y());
    };
    auto tooWide = [](const QFont& font, const std::string& caption, int room) {
        return QFontMetrics(font).horizontalAdvance(QString::fromStdString(caption)) > room;
    };
    auto over = [&rules](const QWidget* w) {
        return std::find(rules.Over.begin(), rules.Over.end(), w) != rules.Over.end();
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
        QWidget* w = children[i];
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            if (over(w) || over(children[j])) continue;
            const QRect both = w->geometry().intersected(children[j]->geometry());
            if (both.width() > 1 + rules.AllowedPixels && both.height() > 1 + rules.AllowedPixels)
                problems.push_back(name(w) + " over " + name(children[j]));
        }
        // A label wraps at its width: its text must fit the label's width and height once wrapped.
        if (auto* l = qobject_cast<platform::Label*>(w)) {
            const QRect needed = QFontMetrics(l->font()).boundingRect(
                QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, QString::fromStdString(l->Caption()));
            if (needed.width() > l->width() || needed.height() > l->height())
                problems.push_back("caption wider than " + name(w));
        }
        if (auto* b = qobject_cast<platform::CommandButton*>(w); b && tooWide(b->font(), b->Caption(), b->width() - 8))
            problems.push_back("caption wider than " + name(w));
        // The box itself takes about 20 pixels before its caption.
        if (auto* c = qobject_cast<KIRVCheckBox*>(w); c && tooWide(c->font(), c->Caption(), c->width() - 24))
            problems.push_back("caption wider than " + name(w));
        if (auto* c = qobject_cast<platform::CheckBox*>(w); c && tooWide(c->font(), c->Caption(), c->width() - 24))
            problems.push_back("caption wider than " + name(w));
        if (qobject_cast<platform::PictureBox*>(w) || w->inherits("QGroupBox"))
            LayoutProblems(w, page, problems, rules);
    }
}

} // namespace mwtest
