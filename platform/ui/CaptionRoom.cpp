#include "platform/ui/CaptionRoom.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/system/QtText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"

namespace platform {

namespace {

constexpr int kIconAndMargins = 40;
constexpr int kButton = 28;

} // namespace

int CaptionPixelsNeeded(const Form& form) {
    const QString title = ToQString(form.Caption());
    if (title.isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    const int buttons = form.BorderStyle() == vbSizable ? 3 : 1;
    return QFontMetrics(font).horizontalAdvance(title) + kIconAndMargins + buttons * kButton;
}

double WidenToShowCaption(Form& form) {
    const int extra = CaptionPixelsNeeded(form) - form.width();
    if (extra <= 0) return 0;
    const double shift = PixelsToTwips(extra / 2);
    for (QObject* child : form.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            if (Control* control = Control::Of(widget)) control->SetLeft(control->Left() + shift);
    // The form's width in twips is its outer width, which the frame and the rounding of its edges to pixels
    // keep from matching its inside exactly: it grows until its inside is wide enough.
    const double before = form.Width();
    for (int pass = 0; pass < 3 && form.width() < CaptionPixelsNeeded(form); ++pass)
        form.SetWidth(form.Width() + PixelsToTwips(CaptionPixelsNeeded(form) - form.width()));
    return form.Width() - before;
}

} // namespace platform
