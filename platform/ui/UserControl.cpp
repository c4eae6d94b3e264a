#include "platform/ui/UserControl.h"

#include <QPainter>
#include <QResizeEvent>

#include "platform/runtime/VBError.h"
#include "platform/system/QtText.h"
#include "platform/ui/Twips.h"

namespace platform {

namespace {

constexpr int errInvalidPropertyValue = 380;

Qt::CursorShape CursorShapeOf(int pointer) {
    switch (pointer) {
    case vbArrow: return Qt::ArrowCursor;
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll: return Qt::SizeAllCursor;
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

UserControl::UserControl(QWidget* parent) : QWidget(parent) {
    // Constituents are placed in twips by the control itself, never by a layout.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

UserControl::~UserControl() = default;

AmbientProperties UserControl::Ambient() const {
    AmbientProperties ambient;
    for (const QObject* p = parent(); p; p = p->parent()) {
        QVariant back = p->property("BackColor");
        if (!back.isValid()) continue;
        bool ok = false;
        const qlonglong color = back.toLongLong(&ok);
        if (ok) {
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

void UserControl::Move(double left, double top, double width, double height) {
    if (width < 0 || height < 0) throw vb::VBError(errInvalidPropertyValue, "Invalid property value", "Move");
    const bool resized = width != mWidth || height != mHeight;
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    ApplyGeometry();
    if (resized) UserControl_Resize();
}

void UserControl::ApplyGeometry() {
    mApplyingGeometry = true;
    setGeometry(TwipsRect(mLeft, mTop, mWidth, mHeight));
    mApplyingGeometry = false;
}

void UserControl::SetVisible(bool visible) {
    mVisible = visible;
    QWidget::setVisible(visible);
}

std::string UserControl::ToolTipText() const { return FromQString(toolTip()); }
void UserControl::SetToolTipText(const std::string& text) { setToolTip(ToQString(text)); }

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

void UserControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mApplyingGeometry) return;
    // Resized from outside (a Qt layout or the window system): follow in twips unless it is only the
    // rounding of our own size.
    const QSize own = TwipsSize(mWidth, mHeight);
    if (event->size() == own) return;
    mWidth = PixelsToTwips(event->size().width());
    mHeight = PixelsToTwips(event->size().height());
    UserControl_Resize();
}

void UserControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UserControl_Show();
}

void UserControl::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    UserControl_Hide();
}


QVariant UserControl::ToQVariant(const vb::Variant& value) {
    switch (value.Type()) {
    case vb::VarType::Boolean: return QVariant(value.GetBoolean());
    case vb::VarType::Integer: return QVariant(static_cast<int>(value.GetInteger()));
    case vb::VarType::Long: return QVariant(static_cast<int>(value.GetLong()));
    case vb::VarType::Single: return QVariant(static_cast<double>(value.GetSingle()));
    case vb::VarType::Double: return QVariant(value.GetDouble());
    case vb::VarType::Date: return QVariant(value.GetDate().OADate);
    case vb::VarType::String: return QVariant(ToQString(value.GetString()));
    default: return QVariant();
    }
}

vb::Variant UserControl::FromQVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return vb::Variant();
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
        if (n >= INT32_MIN && n <= INT32_MAX) return vb::Variant(static_cast<std::int32_t>(n));
        return vb::Variant(static_cast<double>(n));
    }
    case QMetaType::Float:
    case QMetaType::Double: return vb::Variant(value.toDouble());
    default: return vb::Variant(FromQString(value.toString()));
    }
}

} // namespace platform
