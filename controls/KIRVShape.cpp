/*
 * Draws a two-state block as a shape that fills the control, and flips its state on a click.
 * Clicks on the shape and on the control's own surface both end in Toggle, which sets the value
 * first and then raises Click and Change. The shape holds the kind, the enabled state and the
 * tooltip; the value, caption and highlight are kept here and passed on to it. Setting the value
 * from code recolours the block but raises neither event.
 */
#include "controls/KIRVShape.h"

#include "platform/instruments/InstrumentEvents.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/system/QtText.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Painting.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WidgetEvents.h"

using platform::OleColor;

namespace {

struct Scheme {
    OleColor Fill;
    OleColor Caption;
    OleColor Border;
};
constexpr Scheme kOn{0xE7C2C4, 0x000000, 0x000000};
constexpr Scheme kOff{0xBF9FA8, 0x808080, 0xC0C0C0};
constexpr OleColor kSurface = 0xC0C0C0;
// Used both as the constructor's shape kind and as the default in the property bag, so a change
// here also changes how stored controls without a Shape entry load.
constexpr int kRoundedRectangle = 4;

// The pointer over a block that can be clicked: a small hand-held probe with a lit tip.
QCursor BlockPointer() {
    QPixmap pm = platform::TransparentPicture(32, 32);
    platform::Painter p(&pm);
    QPolygonF arrow;
    arrow << QPointF(2, 2) << QPointF(2, 22) << QPointF(7.5, 17) << QPointF(11.5, 26) << QPointF(15, 24.5)
          << QPointF(11, 15.5) << QPointF(18, 15.5);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 40));
    p.drawEllipse(QPointF(22, 24), 4, 4);
    // Painting ends before the pixmap goes into the cursor, so the cursor gets the finished
    // picture.
    p.end();
    // The hot spot (2, 2) is the first point of the arrow polygon; move both together or clicks
    // land beside the drawn tip.
    return QCursor(pm, 2, 2);
}

std::int16_t Short(int v) { return static_cast<std::int16_t>(v); }

} // namespace

KIRVShape::KIRVShape(QWidget* parent) : platform::UserControl(parent), mShape(new platform::ShapeControl(this)) {
    SetSurfaceColor(kSurface);
    SetMouseIcon(BlockPointer());
    SetMousePointer(platform::vbCustom);
    // In twips: 81 x 33 pixels at 15 twips per pixel. This comes before the shape is placed,
    // because the shape takes its size from Width() and Height().
    Move(0, 0, 1215, 495);
    // The block as designed, before Value or Hilite is set.
    mShape->SetShape(kRoundedRectangle);
    mShape->SetBackColor(0xE0E0E0);
    mShape->SetForeColor(0x000000);
    mShape->SetBorderColor(0x808080);
    mShape->SetBorderWidth(1);
    mShape->Move(0, 0, Width(), Height());
    mShape->Click.Connect([this] { Toggle(); });
    AdoptConstituent(*mShape);
}

KIRVShape::~KIRVShape() = default;

void KIRVShape::ApplyScheme() {
    const Scheme& s = mValue ? kOn : kOff;
    mShape->SetBackColor(s.Fill);
    mShape->SetForeColor(s.Caption);
    mShape->SetBorderColor(s.Border);
}

// Applies the scheme even when the value stays the same, so a first SetValue(false) replaces the
// constructor's fill 0xE0E0E0 with kOff's 0xBF9FA8.
void KIRVShape::SetValue(bool value) {
    mValue = value;
    ApplyScheme();
    PropertyChanged("Value");
}

int KIRVShape::Shape() const { return mShape->Shape(); }

void KIRVShape::SetShape(int kind) {
    mShape->SetShape(kind);
    PropertyChanged("Shape");
}

bool KIRVShape::Enabled() const { return mShape->Enabled(); }

void KIRVShape::SetEnabled(bool enabled) {
    // vbCustom shows the icon given to SetMouseIcon in the constructor; a disabled block falls
    // back to the default pointer, as it does not react to clicks.
    SetMousePointer(enabled ? int{platform::vbCustom} : int{platform::vbDefault});
    mShape->SetEnabled(enabled);
    PropertyChanged("Enabled");
}

std::string KIRVShape::ToolTipText() const { return mShape->ToolTipText(); }

void KIRVShape::SetToolTipText(const std::string& text) {
    mShape->SetToolTipText(text);
    PropertyChanged("ToolTipText");
}

void KIRVShape::SetCaption(const std::string& caption) {
    mCaption = caption;
    mShape->SetCaption(caption);
    PropertyChanged("Caption");
}

void KIRVShape::SetHilite(bool hilite) {
    mHilite = hilite;
    // Only the width changes here; the border colour belongs to the scheme, so highlight and value
    // can be combined freely.
    mShape->SetBorderWidth(hilite ? 2 : 1);
    PropertyChanged("Hilite");
}


void KIRVShape::Toggle() {
    // The check is needed here because releases on the control's own surface also arrive, whatever
    // the shape's enabled state.
    if (!mShape->Enabled()) return;
    // The value changes before the events, so handlers of Click and Change already read the new
    // state.
    SetValue(!mValue);
    Click.Raise();
    Change.Raise();
}

void KIRVShape::UserControl_Resize() { mShape->Move(mShape->Left(), mShape->Top(), Width(), Height()); }

void KIRVShape::mousePressEvent(QMouseEvent* event) {
    const QPointF at = platform::MousePositionOf(*event);
    // The latest press decides: pressing the right button while the left is held clears the flag,
    // and that left release no longer toggles.
    mPressed = platform::MouseButtonOf(*event) == platform::vbLeftButton;
    MouseDown.Raise(Short(platform::MouseButtonOf(event)), Short(platform::ShiftStateOf(event->modifiers())),
                    static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void KIRVShape::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = platform::MousePositionOf(*event);
    MouseMove.Raise(Short(platform::MouseButtonOf(event)), Short(platform::ShiftStateOf(event->modifiers())),
                    static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void KIRVShape::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = platform::MousePositionOf(*event);
    MouseUp.Raise(Short(platform::MouseButtonOf(event)), Short(platform::ShiftStateOf(event->modifiers())),
                  static_cast<float>(at.x()), static_cast<float>(at.y()));
    // The flag is cleared before Toggle runs handlers, and on the release of any button, so one
    // press gives at most one toggle.
    const bool pressed = mPressed;
    mPressed = false;
    // A click on the control's own surface goes the way of a click on the block.
    if (pressed && platform::MouseButtonOf(*event) == platform::vbLeftButton && rect().contains(event->position().toPoint())) Toggle();
}

void KIRVShape::InitProperties() {
    mValue = false;
    SetCaption("");
    mHilite = false;
}

void KIRVShape::ReadProperties(const platform::PropertyBag& bag) {
    // Goes through the setter so that the colours follow the stored state. The defaults in this
    // method must equal those in WriteProperties, since a bag may leave out a value that equals
    // its default.
    SetValue(vb::CBool(bag.ReadProperty("Value", false)));
    mShape->SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true)));
    mShape->SetShape(vb::CLng(bag.ReadProperty("Shape", vb::Long(kRoundedRectangle))));
    mShape->SetToolTipText(vb::CStr(bag.ReadProperty("ToolTipText", "")));
    SetCaption(vb::CStr(bag.ReadProperty("Caption", "")));
    mHilite = vb::CBool(bag.ReadProperty("Hilite", false));
}

void KIRVShape::WriteProperties(platform::PropertyBag& bag) {
    bag.WriteProperty("Value", mValue, false);
    bag.WriteProperty("Enabled", mShape->Enabled(), true);
    bag.WriteProperty("Shape", vb::Long(mShape->Shape()), vb::Long(kRoundedRectangle));
    bag.WriteProperty("ToolTipText", mShape->ToolTipText(), "");
    bag.WriteProperty("Caption", mCaption, "");
    bag.WriteProperty("Hilite", mHilite, false);
}
