/*
 * Each call asks Qt for the clipboard anew; where there is none, reading gives an empty text and
 * writing or clearing does nothing.
 */
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/system/QtText.h"

namespace platform {

std::string Clipboard::GetText() {
    QClipboard* board = QGuiApplication::clipboard();
    return board ? FromQString(board->text()) : std::string();
}

void Clipboard::SetText(const std::string& text) {
    if (QClipboard* board = QGuiApplication::clipboard()) board->setText(ToQString(text));
}

void Clipboard::Clear() {
    if (QClipboard* board = QGuiApplication::clipboard()) board->clear();
}

} // namespace platform
