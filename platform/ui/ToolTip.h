#pragma once
// Tool tips as the controls' ToolTipText property has them: plain text, shown as written. Qt would take a
// text that looks like markup ("<5 ms", "a<b>c") for rich text and show something else, so every control
// sets and reads its tip through these two.

#include <string>

class QWidget;

namespace platform {

void SetPlainToolTip(QWidget& widget, const std::string& text);
// The text last given to SetPlainToolTip, or the widget's tip as Qt holds it when none was.
std::string PlainToolTip(const QWidget& widget);

} // namespace platform
