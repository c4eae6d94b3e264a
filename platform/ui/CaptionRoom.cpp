#include "platform/ui/CaptionRoom.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/system/QtText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"

namespace platform {

namespace {

// Window managers draw three buttons (minimize, maximize, close) on windows of a fixed size too, and some
// centre the title in the bar, keeping as much free on the icon's side as the buttons take on theirs:
// openbox's buttons and margins take 52 pixels, its icon side as much.
constexpr int kButtonsAndMargins = 60;

} // namespace

int CaptionPixelsNeeded(const Form& form) {
    const QString title = ToQString(form.Caption());
    if (title.isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * kButtonsAndMargins;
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
