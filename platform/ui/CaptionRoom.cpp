#include "platform/ui/CaptionRoom.h"

#include "platform/system/QtMessageBox.h"
#include "platform/system/QtText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"

namespace platform {

int CaptionPixelsNeeded(const Form& form) { return TitleBarPixelsNeeded(ToQString(form.Caption())); }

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
