#include "platform/system/QtPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QWindow>

#include "platform/system/QtFileDialog.h"
#include "platform/system/QtMessageBox.h"
#include "platform/system/QtText.h"

namespace platform {

namespace {

// A prompt comes up over the window that is active, but that window does not own it. Code runs while the
// prompt waits for its answer (timers, replies, posted calls), and it may close that window (a transfer's
// progress window goes when the transfer ends): a prompt owned by it would be deleted with it from under its
// own event loop, and the prompt lives on the caller's stack.
void StayOver(QDialog& prompt) {
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->windowHandle()) return;
    prompt.winId();  // the prompt's own window, so that it can be told which window it stays over
    if (QWindow* own = prompt.windowHandle()) own->setTransientParent(active->windowHandle());
}

bool ShowFileDialog(FileDialog& dialog, bool save) {
    QtFileDialog box(dialog, save, nullptr);
    StayOver(box);
    if (box.exec() != QDialog::Accepted) return false;
    box.ReadBack(dialog);
    return !dialog.FileName.empty();
}

} // namespace

int QtPrompter::MsgBox(const std::string& prompt, int style, const std::string& title) {
    QtMessageBox box(prompt, style, title, nullptr);
    StayOver(box);
    box.exec();
    const int result = box.Result();
    return result != 0 ? result : DefaultButtonResult(style);
}

bool QtPrompter::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                          std::string& text) {
    QInputDialog box;
    StayOver(box);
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

bool QtPrompter::ShowPrinter(PrintDialog& dialog) {
    // The dialog only chooses: the report engine prints on a printer of its own, set from these choices.
    QPrinter printer;
    printer.setFromTo(0, 0);
    QPrintDialog box(&printer, nullptr);
    StayOver(box);
    box.setWindowTitle(PromptTitle(dialog.DialogTitle.empty() ? std::string("Print") : dialog.DialogTitle));
    box.setMinMax(dialog.MinPage, dialog.MaxPage);
    box.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (box.exec() != QDialog::Accepted) return false;
    dialog.PrinterName = FromQString(printer.printerName());
    dialog.OutputFile = printer.outputFileName().toStdString();
    dialog.Copies = printer.copyCount();
    dialog.FromPage = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
    dialog.ToPage = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
    return true;
}

} // namespace platform
