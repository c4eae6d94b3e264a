/*
 * Presents a Qt push button as a control whose clicks, by pointer, key or Value, arrive as one
 * Click event through Qt's clicked signal. A StdPicture and an SVG drawing share the button's
 * single icon, so the one set last shows, and FitPicture scales it to the button on resizing.
 * Setting Default or Cancel first clears that role on the other buttons of the same form.
 */
#include "platform/ui/CommandButton.h"

#include <QIcon>
#include <algorithm>
#include <QResizeEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSvgRenderer>

#include "platform/system/QtText.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/Twips.h"

namespace platform {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent), Control(static_cast<QWidget&>(*this)) {
    // Qt makes a push button inside a dialog auto-default, which would let it take the default
    // role on gaining focus; here SetDefault assigns that role.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { Click.Raise(); });
}

void CommandButton::SetCaption(const std::string& caption) {
    mCaption = caption;
    setText(ToQString(caption));
}

double CommandButton::CaptionWidth() const {
    QString shown;
    const QString text = ToQString(mCaption);
    // "&Save && Exit" is measured as "Save & Exit". A lone "&" at the very end is kept, as no
    // character follows it.
    for (int i = 0; i < text.size(); ++i) {
        // "&&" draws one ampersand; a single "&" marks the access key and is not drawn.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text;
    if (isDefault() || autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // What the style takes off the present width is its margin: 100 pixels with a contents width
    // of 90 gives 10, added to the text's advance.
    const int margins = width() - contents.width();
    return PixelsToTwips(fontMetrics().horizontalAdvance(shown) + margins);
}

void CommandButton::SetPicture(const std::shared_ptr<StdPicture>& picture) {
    mPicture = picture;
    if (!mPicture || mPicture->IsEmpty()) setIcon(QIcon());
    else setIcon(QIcon(mPicture->Pixmap()));
    FitPicture();
}

// The icon is a square 8 pixels short of the smaller side: a 100 by 30 button gives 22. Tiny
// buttons are held at 1.
void CommandButton::FitPicture() {
    if (icon().isNull()) return;
    // The frame of the button stays visible around the picture.
    const int side = std::max(1, std::min(width(), height()) - 8);
    setIconSize(QSize(side, side));
}

void CommandButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    FitPicture();
}

void CommandButton::SetToolTipText(const std::string& text) {
    mToolTipText = text;
    setToolTip(ToQString(text));
}

void CommandButton::SetPictureSvg(const std::string& svg) {
    if (svg.empty()) {
        setIcon(QIcon());
        return;
    }
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    // Text that fails to parse has no valid default size and leaves a transparent 16 by 16 icon.
    const QSize size = renderer.defaultSize().isValid() ? renderer.defaultSize() : QSize(16, 16);
    QPixmap picture(size);
    // A new pixmap's pixels are uninitialised, so they are cleared before drawing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    setIcon(QIcon(picture));
    setIconSize(size);
}

void CommandButton::SetDefault(bool on) {
    if (on) {
        if (Form* form = Form::Of(this)) {
            for (CommandButton* other : form->findChildren<CommandButton*>()) {
                // The search also reaches buttons of forms nested in this one, which keep their
                // own default. The recursive call passes false, so it searches no further.
                if (other != this && Form::Of(other) == form) other->SetDefault(false);
            }
        }
    }
    mDefault = on;
    setDefault(on);
}

void CommandButton::SetCancel(bool on) {
    if (on) {
        if (Form* form = Form::Of(this)) {
            for (CommandButton* other : form->findChildren<CommandButton*>()) {
                if (other != this && Form::Of(other) == form) other->mCancel = false;
            }
        }
    }
    mCancel = on;
}

void CommandButton::SetValue(bool value) {
    // Handlers of Click have run by the time this returns. Setting False does nothing, and neither
    // does a disabled button.
    if (value) click();
}

// True means the button was found: a disabled one returns true without raising a click.
bool ClickButtonNamed(QWidget& within, const std::string& name) {
    auto* button = within.findChild<QPushButton*>(QString::fromStdString(name));
    if (!button) return false;
    button->click();
    return true;
}

} // namespace platform
