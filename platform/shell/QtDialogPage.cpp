#include "platform/shell/QtDialogPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

#include "platform/system/QtText.h"

namespace platform {

namespace {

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
    q.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return FromQString(q);
}

QWidget* MakeItem(const DialogItem& item, QWidget* parent) {
    if (item.Kind == DialogItemKind::Label) {
        auto* label = new QLabel(ToQString(item.Text ? item.Text : ""), parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    const bool readOnly = (item.Style & ES_READONLY) != 0;
    const bool border = (item.Style & WS_BORDER) != 0;
    if (item.Style & ES_MULTILINE) {
        auto* box = new QPlainTextEdit(parent);
        box->setReadOnly(readOnly);
        box->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
        box->setPlainText(ToBoxText(item.Text ? item.Text : ""));
        return box;
    }
    auto* box = new QLineEdit(ToQString(item.Text ? item.Text : ""), parent);
    box->setReadOnly(readOnly);
    box->setFrame(border);
    return box;
}

} // namespace

QRect DialogUnitsRect(int x, int y, int width, int height) {
    return QRect(Scale(x, kDialogBaseUnitX, 4), Scale(y, kDialogBaseUnitY, 8), Scale(width, kDialogBaseUnitX, 4),
                 Scale(height, kDialogBaseUnitY, 8));
}

QtDialogPage::QtDialogPage(const DialogTemplate& dialog, DLGPROC procedure, QWidget* parent)
    : QWidget(parent), mTemplate(dialog), mProcedure(procedure) {
    QFont font(QString::fromLatin1(dialog.FontName ? dialog.FontName : ""), dialog.FontPoints > 0 ? dialog.FontPoints : 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setWindowTitle(ToQString(dialog.Caption ? dialog.Caption : ""));
    setFixedSize(DialogUnitsRect(0, 0, dialog.Width, dialog.Height).size());
    for (const DialogItem& item : dialog.Items) {
        QWidget* w = MakeItem(item, this);
        w->setGeometry(DialogUnitsRect(item.X, item.Y, item.Width, item.Height));
        w->setProperty("dialogItemId", item.Id);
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
    QWidget* w = Item(id);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(ToQString(text));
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
