/*
 * Gives a text box its colours, alignment and selection, fits a label to its caption, and turns a
 * widget's Qt events into the events a user control raises. SetTextBoxColors writes the editor's
 * palette, then hands the same two colours to a filter object living as the editor's child, which
 * rewrites the selection colours on each focus change. PartEvents watches a part in the same way,
 * through an event filter that lets the event pass on.
 */
#include "platform/ui/UserControlParts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>

#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace platform {

namespace {

// Shows the selection of a box only while the box has the focus: the boxes keep their whole text selected so
// that typing replaces it, which would otherwise paint every idle box in the selection colour.
class SelectionShownWithFocus : public QObject {
public:
    static constexpr const char* kName = "mw-selection-shown-with-focus";

    SelectionShownWithFocus(QWidget& editor, QColor back, QColor fore)
        : QObject(&editor), mEditor(editor), mBack(back), mFore(fore) {
        setObjectName(kName);
        editor.installEventFilter(this);
        Apply(editor.hasFocus());
    }
    void SetColors(QColor back, QColor fore) {
        mBack = back;
        mFore = fore;
        Apply(mEditor.hasFocus());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) Apply(true);
        if (event->type() == QEvent::FocusOut) Apply(false);
        return false;
    }

private:
    // Focused, the two colours swap: black on white selects as white on black. Unfocused, the
    // highlight equals the background, so selected text looks like plain text although the
    // selection itself remains.
    void Apply(bool focused) {
        QPalette pal = mEditor.palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, focused ? mFore : mBack);
            pal.setColor(group, QPalette::HighlightedText, focused ? mBack : mFore);
        }
        pal.setColor(QPalette::Disabled, QPalette::Highlight, mBack);
        // Takes the dimmed text colour from the editor's palette, so SetTextBoxColors must have
        // set that palette before calling in here.
        pal.setColor(QPalette::Disabled, QPalette::HighlightedText, pal.color(QPalette::Disabled, QPalette::Text));
        mEditor.setPalette(pal);
    }

    QWidget& mEditor;
    QColor mBack;
    QColor mFore;
};

} // namespace

void SetTextBoxColors(TextBox& box, OleColor back, OleColor fore) {
    QWidget& editor = box.Editor();
    QPalette pal = editor.palette();
    const QColor b = ToQColor(back);
    const QColor f = ToQColor(fore);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, b);
        pal.setColor(group, QPalette::Text, f);
    }
    // Disabled: the same box, its text dimmed.
    pal.setColor(QPalette::Disabled, QPalette::Base, b);
    // One third text and two thirds background: black (0) on white (255) gives (0 + 510) / 3 =
    // 170, a light grey.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor((f.red() + 2 * b.red()) / 3,
                                                            (f.green() + 2 * b.green()) / 3,
                                                            (f.blue() + 2 * b.blue()) / 3));
    editor.setPalette(pal);
    if (auto* line = qobject_cast<QLineEdit*>(&editor)) line->setFrame(false);
    // Reuses the filter of an earlier call; a second one would repaint with its own colours on
    // every focus change. The class has no Q_OBJECT, hence the name lookup and dynamic_cast.
    QObject* found = editor.findChild<QObject*>(SelectionShownWithFocus::kName, Qt::FindDirectChildrenOnly);
    if (auto* shown = dynamic_cast<SelectionShownWithFocus*>(found)) {
        shown->SetColors(b, f);
    } else {
        new SelectionShownWithFocus(editor, b, f);
    }
}

void SetTextBoxAlignment(TextBox& box, int alignment) {
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment == vbRightJustify) a = Qt::AlignRight;
    if (alignment == vbCenter) a = Qt::AlignHCenter;
    if (auto* line = qobject_cast<QLineEdit*>(&box.Editor())) line->setAlignment(a | Qt::AlignVCenter);
}

void SelectAll(TextBox& box) {
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
}

double SizeLabelToCaption(Label& label) {
    label.setWordWrap(false);
    const QFontMetrics fm(label.font());
    const int pixels = fm.horizontalAdvance(label.text()) + 2;
    label.SetWidth(PixelsToTwips(pixels));
    return label.Width();
}

PartEvents::PartEvents(QWidget& part) : QObject(&part) { part.installEventFilter(this); }

PartEvents::PartEvents(TextBox& box) : PartEvents(box.Editor()) {}

// Qt sends a double click as press, release, double click, release. The first release raises Click
// and clears mPressed, and the double click doesn't set it again, so the last release raises
// nothing: one Click, then one DblClick.
bool PartEvents::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: GotFocus.Raise(); break;
    case QEvent::FocusOut: LostFocus.Raise(); break;
    case QEvent::MouseButtonPress: mPressed = true; break;
    case QEvent::MouseButtonRelease:
        if (mPressed) {
            mPressed = false;
            Click.Raise();
        }
        break;
    case QEvent::MouseButtonDblClick: DblClick.Raise(); break;
    default: break;
    }
    return false;
}

} // namespace platform
