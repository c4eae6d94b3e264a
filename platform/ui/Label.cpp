#include "platform/ui/Label.h"

#include "platform/system/QtText.h"
#include "platform/ui/UiErrors.h"

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent), Control(static_cast<QWidget&>(*this)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::SetCaption(const std::string& caption) {
    mCaption = caption;
    setText(ToQString(caption));
}

void Label::SetAlignment(int alignment) {
    Qt::Alignment horizontal;
    switch (alignment) {
    case vbLeftJustify: horizontal = Qt::AlignLeft; break;
    case vbRightJustify: horizontal = Qt::AlignRight; break;
    case vbCenter: horizontal = Qt::AlignHCenter; break;
    default: RaiseUiError(errInvalidPropertyValue, Name());
    }
    mAlignment = alignment;
    setAlignment(horizontal | Qt::AlignTop);
}

void Label::SetBackColor(OleColor color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void Label::SetForeColor(OleColor color) {
    mForeColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(palette);
    update();
}

void Label::SetFontBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    update();
}

} // namespace platform
