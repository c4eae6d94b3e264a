#include "platform/ui/ToolTip.h"

#include <QTextDocument>
#include <QVariant>
#include <QWidget>

#include "platform/system/QtText.h"

namespace platform {

namespace {
constexpr const char* kPlainToolTipProperty = "mwPlainToolTip";
}

void SetPlainToolTip(QWidget& widget, const std::string& text) {
    const QString plain = ToQString(text);
    widget.setProperty(kPlainToolTipProperty, plain);
    // Escaped and kept to its own lines, a text Qt would read as markup shows as a plain tip does.
    if (Qt::mightBeRichText(plain))
        widget.setToolTip(QStringLiteral("<p style='white-space:pre'>") + plain.toHtmlEscaped() + QStringLiteral("</p>"));
    else
        widget.setToolTip(plain);
}

std::string PlainToolTip(const QWidget& widget) {
    const QVariant plain = widget.property(kPlainToolTipProperty);
    return FromQString(plain.isValid() ? plain.toString() : widget.toolTip());
}

} // namespace platform
