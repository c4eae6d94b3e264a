#include "platform/system/QtPrompter.h"

#include <QApplication>
#include <QInputDialog>

#include "platform/system/QtFileDialog.h"
#include "platform/system/QtMessageBox.h"
#include "platform/system/QtText.h"

namespace platform {

namespace {

bool ShowFileDialog(FileDialog& dialog, bool save) {
    QtFileDialog box(dialog, save, QApplication::activeWindow());
    if (box.exec() != QDialog::Accepted) return false;
    box.ReadBack(dialog);
    return !dialog.FileName.empty();
}

} // namespace

int QtPrompter::MsgBox(const std::string& prompt, int style, const std::string& title) {
    QtMessageBox box(prompt, style, title, QApplication::activeWindow());
    box.exec();
    const int result = box.Result();
    return result != 0 ? result : DefaultButtonResult(style);
}

bool QtPrompter::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                          std::string& text) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(PromptTitle(title));
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(ToQString(prompt));
    box.setTextValue(ToQString(defaultText));
    if (box.exec() != QDialog::Accepted) {
        text.clear();
        return false;
    }
    text = FromQString(box.textValue());
    return true;
}

bool QtPrompter::ShowOpen(FileDialog& dialog) { return ShowFileDialog(dialog, false); }
bool QtPrompter::ShowSave(FileDialog& dialog) { return ShowFileDialog(dialog, true); }

} // namespace platform
