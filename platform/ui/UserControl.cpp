/*
 * Gives custom controls a common base widget that turns Qt's events into the notifications a
 * derived control overrides. Size changes reach UserControl_Resize through PlacementChanged, which
 * filters out repeats, while show and hide events are passed on directly. Parts registered with
 * AdoptConstituent share one list, which focusInEvent searches in order of adoption, and their
 * Validate events are raised again as the control's own. The two static conversions carry values
 * between the run time's variants and Qt's.
 */
#include "platform/ui/UserControl.h"

#include <QPainter>
#include <QFocusEvent>
#include <QMoveEvent>
#include <QResizeEvent>

#include "platform/runtime/VBError.h"
#include "platform/system/QtText.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"

namespace platform {

namespace {

// The standard pointer numbers 1 to 15.
Qt::CursorShape CursorShapeOf(int pointer) {
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    // Numbers 5 and 15 share one shape, and a number without a case, such as 1, shows the arrow.
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

UserControl::UserControl(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this)) {
    // focusInEvent hands the focus on only under this policy; a derived control that handles keys
    // itself must set another one.
    setFocusPolicy(Qt::NoFocus);
}

UserControl::~UserControl() = default;

// Walks up from the parent and stops at the first ancestor that yields a colour. An ancestor whose
// property is absent or does not convert to a number is passed over, and the walk goes on.
AmbientProperties UserControl::Ambient() const {
    AmbientProperties ambient;
    // The container's background: a form's or a picture box's, or any host that names a "BackColor".
    for (const QObject* p = parent(); p; p = p->parent()) {
        if (const auto* form = qobject_cast<const Form*>(p)) {
            ambient.BackColor = form->BackColor();
            break;
        }
        if (const auto* box = qobject_cast<const PictureBox*>(p)) {
            ambient.BackColor = box->BackColor();
            break;
        }
        const QVariant back = p->property("BackColor");
        bool ok = false;
        const qlonglong color = back.isValid() ? back.toLongLong(&ok) : 0;
        if (ok) {
            // Going through 32 unsigned bits keeps the bit pattern of a colour held as a negative
            // number: -2147483633 becomes 0x8000000F.
            ambient.BackColor = static_cast<OleColor>(static_cast<std::uint32_t>(color));
            break;
        }
    }
    return ambient;
}

void UserControl::PropertyChanged(const std::string& propertyName) { PropertyChangedEvent.Raise(propertyName); }

void UserControl::RaiseReadOnly(const std::string& propertyName) const {
    if (Ambient().UserMode)
        throw vb::VBError(errSetNotSupportedAtRuntime, "Set not supported at runtime", propertyName);
    throw vb::VBError(errSetNotPermitted, "Set not permitted", propertyName);
}

// The number is kept so that SetMouseIcon knows whether a new picture applies at once. Until a
// picture is set, the custom pointer is a pointing hand.
void UserControl::SetMousePointer(int pointer) {
    mMousePointer = pointer;
    if (pointer == vbDefault) {
        unsetCursor();
    } else if (pointer == vbCustom) {
        setCursor(mMouseIcon);
    } else {
        setCursor(CursorShapeOf(pointer));
    }
}

void UserControl::SetMouseIcon(const QCursor& cursor) {
    mMouseIcon = cursor;
    if (mMousePointer == vbCustom) setCursor(mMouseIcon);
}

void UserControl::SetSurfaceColor(OleColor color) {
    if (color == mSurfaceColor) return;
    mSurfaceColor = color;
    update();
}

void UserControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(mSurfaceColor));
}

// Runs UserControl_Resize only when the size differs from the one last announced, so a mere move
// does not trigger it. The remembered size starts at -1 by -1, which lets even a first size of 0
// by 0 through.
void UserControl::PlacementChanged() {
    const double w = Width();
    const double h = Height();
    if (w == mResizedWidth && h == mResizedHeight) return;
    // Stored before the notification, so that a nested call with the same size returns at the
    // check above.
    mResizedWidth = w;
    mResizedHeight = h;
    UserControl_Resize();
}

void UserControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    WidgetGeometryChanged();
}

void UserControl::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    WidgetGeometryChanged();
}

void UserControl::AdoptConstituent(Control& constituent) {
    // The cancel flag is passed on by reference, so a refusal by the host's handler reaches the
    // part that asked.
    constituent.Validate.Connect([this](bool& cancel) { Validate.Raise(cancel); });
    // The guarded pointer turns null when the part is destroyed, and focusInEvent then skips it.
    mConstituents.emplace_back(&constituent.Widget());
}

void UserControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A control that takes the focus itself (a knob turned by keys) keeps it.
    if (focusPolicy() != Qt::NoFocus) return;
    for (const QPointer<QWidget>& part : mConstituents) {
        // isVisibleTo asks whether the part would show if this control did, so a part is not
        // passed over merely because an ancestor is hidden.
        if (!part || part->focusPolicy() == Qt::NoFocus || !part->isEnabled() || !part->isVisibleTo(this))
            continue;
        // The original reason goes along, so the part can tell a Tab from a click. When no part
        // qualifies, the focus stays here.
        part->setFocus(event->reason());
        return;
    }
}

void UserControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UserControl_Show();
}

void UserControl::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    UserControl_Hide();
}


// Narrow numbers are widened, and a date travels as its plain number, so FromQVariant gives it
// back as a Double. Types without a case become an invalid QVariant, which comes back as an empty
// Variant.
QVariant UserControl::ToQVariant(const vb::Variant& value) {
    switch (value.Type()) {
    case vb::VarType::Boolean: return QVariant(value.GetBoolean());
    case vb::VarType::Integer: return QVariant(static_cast<int>(value.GetInteger()));
    case vb::VarType::Long: return QVariant(static_cast<int>(value.GetLong()));
    case vb::VarType::Single: return QVariant(static_cast<double>(value.GetSingle()));
    case vb::VarType::Double: return QVariant(value.GetDouble());
    case vb::VarType::Date: return QVariant(value.GetDate().OADate);
    case vb::VarType::String: return QVariant::fromValue(value.GetString());
    default: return QVariant();
    }
}

vb::Variant UserControl::FromQVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return vb::Variant();
    // Strings from ToQVariant are held as std::string, not QString, so they are recognised before
    // the switch, whose default case expects something Qt can turn into text.
    if (value.metaType() == QMetaType::fromType<std::string>()) return vb::Variant(value.value<std::string>());
    switch (value.typeId()) {
    case QMetaType::Bool: return vb::Variant(value.toBool());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Int: return vb::Variant(static_cast<std::int32_t>(value.toInt()));
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qlonglong n = value.toLongLong();
        // A whole number outside the 32-bit range becomes a Double rather than wrapping:
        // 3000000000 keeps its value.
        if (n >= INT32_MIN && n <= INT32_MAX) return vb::Variant(static_cast<std::int32_t>(n));
        return vb::Variant(static_cast<double>(n));
    }
    case QMetaType::Float:
    case QMetaType::Double: return vb::Variant(value.toDouble());
    default: return vb::Variant(FromQString(value.toString()));
    }
}

} // namespace platform
