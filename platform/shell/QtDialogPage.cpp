/*
 * Builds a Qt widget from a dialog template and lets a dialog procedure work with its items by
 * number. The constructor picks the font, measures the base units from it, then creates and places
 * the items. Text passes through conversion both ways, so the procedure sees CR LF line ends while
 * Qt's boxes hold LF.
 */
#include "platform/shell/QtDialogPage.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "platform/system/QtText.h"

namespace platform {

namespace {

// Rounds to the nearest pixel, halves away from zero: 7 units at base 6 per 4 are 10.5, so 11.
int Scale(int units, int base, int per) {
    return static_cast<int>(std::lround(static_cast<double>(units) * base / per));
}

// A multi-line box shows CR LF as a line break; its text reads back the same way.
QString ToBoxText(const std::string& text) {
    QString q = ToQString(text);
    q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return q;
}

std::string FromBoxText(const QString& text) {
    QString q = text;
    // Relies on the box text holding bare LF, as ToBoxText leaves it for CR LF input; a CR already
    // before an LF would be doubled.
    q.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return FromQString(q);
}

// A read-only box shows the dialog's own background, as such boxes do.
void LookReadOnly(QWidget* box) {
    // Changes a copy of the palette and sets it on this box alone, so other widgets keep their
    // colours.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

QWidget* MakeItem(const DialogItem& item, QWidget* parent) {
    if (item.Kind == DialogItemKind::Label) {
        auto* label = new QLabel(ToQString(item.Text ? item.Text : ""), parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    // Style bits choose the rest: ES_MULTILINE decides the widget class, while the read-only and
    // border bits apply to both kinds of box.
    const bool readOnly = (item.Style & ES_READONLY) != 0;
    const bool border = (item.Style & WS_BORDER) != 0;
    if (item.Style & ES_MULTILINE) {
        auto* box = new QPlainTextEdit(parent);
        box->setReadOnly(readOnly);
        box->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
        box->setPlainText(ToBoxText(item.Text ? item.Text : ""));
        // Line up with the one-line boxes, which keep no margin of their own.
        box->document()->setDocumentMargin(0);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (readOnly) LookReadOnly(box);
        return box;
    }
    auto* box = new QLineEdit(ToQString(item.Text ? item.Text : ""), parent);
    box->setReadOnly(readOnly);
    box->setFrame(border);
    if (readOnly) LookReadOnly(box);
    return box;
}

} // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Averages the 52 letters and rounds: a total of 338 pixels gives 338 / 26 = 13, then (13 + 1)
    // / 2 = 7 for an average of 6.5. The lower limit of 1 keeps items from collapsing to nothing
    // when a font reports no size.
    return DialogBaseUnits{std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

QRect DialogUnitsRect(const DialogBaseUnits& base, int x, int y, int width, int height) {
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With a base of 6 by 13, a 50 by 14 item becomes 75 by 23 pixels.
    return QRect(Scale(x, base.X, 4), Scale(y, base.Y, 8), Scale(width, base.X, 4), Scale(height, base.Y, 8));
}

QtDialogPage::QtDialogPage(const DialogTemplate& dialog, DLGPROC procedure, QWidget* parent)
    : QWidget(parent), mTemplate(dialog), mProcedure(procedure) {
    QFont font(QString::fromLatin1(dialog.FontName ? dialog.FontName : ""), dialog.FontPoints > 0 ? dialog.FontPoints : 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    // Must follow setFont and precede every DialogUnitsRect call, since the page size and all item
    // positions scale with it.
    mBase = BaseUnitsOf(this->font());
    setWindowTitle(ToQString(dialog.Caption ? dialog.Caption : ""));
    setFixedSize(DialogUnitsRect(mBase, 0, 0, dialog.Width, dialog.Height).size());
    for (const DialogItem& item : dialog.Items) {
        QWidget* w = MakeItem(item, this);
        w->setGeometry(DialogUnitsRect(mBase, item.X, item.Y, item.Width, item.Height));
        w->setProperty("dialogItemId", item.Id);
        // Items numbered IDC_STATIC are shown but stay out of the map, so Item, SetItemText and
        // ItemText cannot reach them. The map only refers to the widgets; the page owns them as
        // their Qt parent.
        if (item.Id != IDC_STATIC) {
            w->setObjectName(QStringLiteral("item%1").arg(item.Id));
            mItems.emplace(item.Id, w);
        }
    }
}

INT_PTR QtDialogPage::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return mProcedure ? mProcedure(this, message, wParam, lParam) : 0;
}

QWidget* QtDialogPage::Item(int id) const {
    auto it = mItems.find(id);
    return it == mItems.end() ? nullptr : it->second;
}

bool QtDialogPage::SetItemText(int id, const std::string& text) {
    // For an unknown number this is null; each qobject_cast then yields null too, and the call
    // ends in false.
    QWidget* w = Item(id);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(ToQString(text));
        // setText leaves the cursor at the end, which would scroll a long text to its tail;
        // position 0 shows its beginning.
        line->setCursorPosition(0);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
        box->setPlainText(ToBoxText(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(ToQString(text));
    } else {
        return false;
    }
    return true;
}

std::string QtDialogPage::ItemText(int id) const {
    QWidget* w = Item(id);
    if (auto* line = qobject_cast<QLineEdit*>(w)) return FromQString(line->text());
    if (auto* box = qobject_cast<QPlainTextEdit*>(w)) return FromBoxText(box->toPlainText());
    if (auto* label = qobject_cast<QLabel*>(w)) return FromQString(label->text());
    return {};
}

} // namespace platform
