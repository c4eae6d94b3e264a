#include "platform/system/QtMessageBox.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/system/Prompts.h"
#include "platform/system/QtText.h"

namespace platform {

namespace {

QMessageBox::StandardButton StandardButtonOf(int result) {
    switch (result) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    default: return QMessageBox::No;
    }
}

std::vector<int> ResultsOf(int style) {
    switch (style & kMsgBoxButtonsMask) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & kMsgBoxIconMask) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int TitleBarPixelsNeeded(const QString& title) {
    if (title.isEmpty()) return 0;
    // openbox's buttons and margins take 52 pixels, its icon side as much; a little more for others.
    constexpr int kButtonsAndMargins = 60;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * kButtonsAndMargins;
}

// Not the toolkit's application name, which is the executable's file name in lower case.
QString PromptTitle(const std::string& title) { return ToQString(title.empty() ? std::string(kProgramTitle) : title); }

QtMessageBox::QtMessageBox(const std::string& prompt, int style, const std::string& title, QWidget* parent)
    : QMessageBox(parent) {
    setWindowTitle(PromptTitle(title));
    // Prompts carry device and file texts: never interpret them as markup.
    setTextFormat(Qt::PlainText);
    setText(ToQString(prompt));
    setIcon(IconOf(style));
    for (int result : ResultsOf(style)) mButtons.push_back(Entry{result, addButton(StandardButtonOf(result))});
    setDefaultButton(qobject_cast<QPushButton*>(ButtonFor(DefaultButtonResult(style))));
    const int cancel = CancelButtonResult(style);
    mEscapeCloses = cancel != 0;
    setEscapeButton(mEscapeCloses ? ButtonFor(cancel) : nullptr);
    if (style & vbSystemModal) setWindowModality(Qt::ApplicationModal);
    // The toolkit sizes the box for its text and buttons (and a title in the plain face, with less room
    // than a title bar leaves): a row of the title's width under the rest keeps it wide enough.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const QMargins margins = grid->contentsMargins();
        const int needed = TitleBarPixelsNeeded(windowTitle()) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(std::max(0, needed), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

int QtMessageBox::ResultOf(const QAbstractButton* button) const {
    for (const auto& e : mButtons) {
        if (e.Button == button) return e.Result;
    }
    return 0;
}

int QtMessageBox::Result() const { return ResultOf(clickedButton()); }

QAbstractButton* QtMessageBox::ButtonFor(int result) const {
    for (const auto& e : mButtons) {
        if (e.Result == result) return e.Button;
    }
    return nullptr;
}

void QtMessageBox::keyPressEvent(QKeyEvent* event) {
    if (!mEscapeCloses && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void QtMessageBox::closeEvent(QCloseEvent* event) {
    if (!mEscapeCloses && !clickedButton()) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

} // namespace platform
