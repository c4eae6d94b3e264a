/*
 * Wraps a label and a lamp widget in one control and keeps their colours, enabled state and layout
 * in step. Most setters pass the value to the two parts and then raise PropertyChanged; those that
 * can change the layout, caption and alignment, also call ArrangeLED, which places both parts and
 * resizes the control around them. The chosen colour is kept in mColor apart from the lamp's own,
 * so it outlives a spell of being disabled.
 */
#include "controls/KIRVLED.h"

#include "controls/ControlSupport.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Label.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/UserControlParts.h"

using platform::OleColor;

namespace {
}

// The starting geometry adds up by hand: lamp left 390 + width 165 gives the control width 555,
// and lamp top 30 + height 165 gives its height 195.
KIRVLED::KIRVLED(QWidget* parent)
    : platform::UserControl(parent), mLabel(new platform::Label(this)), mLed(new platform::iLedRectangleX(this)) {
    mLabel->Move(0, 0, 375, 195);
    mLabel->setWordWrap(false);
    mLed->Move(390, 30, 165, 165);
    mLed->SetActive(false);
    mLed->SetAutoInactiveColor(true);
    mLed->SetInactiveColor(0x005500);
    mLed->SetBevelStyle(platform::Bevel::Lowered);
    mLed->SetShowReflection(false);
    Move(0, 0, 555, 195);
    AdoptConstituent(*mLed);
}

KIRVLED::~KIRVLED() = default;

void KIRVLED::SetEnabled(bool enabled) {
    mEnabled = enabled;
    mLed->SetEnabled(enabled);
    mLabel->SetEnabled(enabled);
    // A disabled lamp never shows a lit colour.
    mLed->SetActiveColor(enabled ? mColor : 0);
    SetControlEnabled(enabled);
    PropertyChanged("Enabled");
}

void KIRVLED::SetColor(OleColor color) {
    mColor = color;
    // While disabled the colour is only stored; SetEnabled(true) puts it on the lamp later.
    if (mEnabled) mLed->SetActiveColor(color);
    PropertyChanged("Color");
}

void KIRVLED::SetBackColor(OleColor color) {
    // The label has no background of its own: the control's shows through it.
    SetSurfaceColor(color);
    PropertyChanged("BackColor");
}

std::string KIRVLED::Caption() const { return mLabel->Caption(); }

void KIRVLED::SetCaption(const std::string& caption) {
    // The label must have its new size before ArrangeLED measures it. An empty caption skips the
    // sizing, because ArrangeLED then ignores the label's size.
    mLabel->SetCaption(caption);
    // The label fits its caption, so the control fits it too.
    if (!caption.empty()) platform::SizeLabelToCaption(*mLabel);
    ArrangeLED();
    PropertyChanged("Caption");
}

void KIRVLED::SetAlignment(int alignment) {
    mAlignment = alignment;
    ArrangeLED();
    PropertyChanged("Alignment");
}

bool KIRVLED::Value() const { return mLed->Active(); }

void KIRVLED::SetValue(bool value) {
    mLed->SetActive(value);
    PropertyChanged("Value");
}

void KIRVLED::SetFreeze(bool freeze) {
    // Returning on an unchanged value keeps each SuspendUpdating paired with one ResumeUpdating.
    if (freeze == mFreeze) return;
    mFreeze = freeze;
    if (freeze) {
        mLed->SuspendUpdating();
    } else {
        mLed->ResumeUpdating();
    }
}

// Each case places the parts first and then reads back the lamp's or label's position to size the
// control, so the order of the moves matters. Passing Left() and Top() keeps the control where it
// stands. For a 375 by 195 label and a 165 by 165 lamp, CaptionLeft puts the lamp at x = 405 and
// asks for a control of 570 by 195; CaptionAbove puts it at x = 105, y = 210 and asks for 375 by
// 375.
void KIRVLED::ArrangeLED() {
    const double lw = mLed->Width(), lh = mLed->Height();
    const double cw = mLabel->Width(), ch = mLabel->Height();
    if (mLabel->Caption().empty()) {
        mLed->Move(0, 0);
        Move(Left(), Top(), lw, lh);
        return;
    }
    switch (mAlignment) {
    case CaptionLeft:
        mLabel->Move(0, 0);
        mLed->Move(cw + 30, 30);
        Move(Left(), Top(), lw + mLed->Left(), std::max(lh, ch));
        break;
    case CaptionRight:
        mLed->Move(0, 30);
        mLabel->Move(lw + 30, 0);
        Move(Left(), Top(), cw + mLabel->Left(), std::max(lh, ch));
        break;
    case CaptionAbove:
        mLabel->Move(0, 0);
        mLed->Move(cw / 2 - lw / 2, ch + 15);
        Move(Left(), Top(), std::max(lw, cw), lh + mLed->Top());
        break;
    case CaptionBelow:
        mLed->Move(cw / 2 - lw / 2, 0);
        mLabel->Move(0, lh + 15);
        Move(Left(), Top(), std::max(lw, cw), ch + mLabel->Top());
        break;
    // An unknown alignment leaves positions and size as they were.
    default: break;
    }
}

void KIRVLED::InitProperties() {
    SetColor(controls::kDefaultLampColor);
    SetEnabled(true);
    SetCaption("Caption");
    SetAlignment(CaptionLeft);
    SetValue(false);
    mFreeze = false;
}

// Enabled is read before Color, so a lamp stored as disabled keeps colour 0 and only mColor takes
// the stored one. Freeze is not among the stored properties.
void KIRVLED::ReadProperties(const platform::PropertyBag& bag) {
    SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true)));
    SetColor(static_cast<OleColor>(vb::CLng(bag.ReadProperty("Color", vb::Long(controls::kDefaultLampColor)))));
    SetCaption(vb::CStr(bag.ReadProperty("Caption", "Caption")));
    SetValue(vb::CBool(bag.ReadProperty("Value", false)));
    SetAlignment(vb::CLng(bag.ReadProperty("Alignment", vb::Long(0))));
    SetBackColor(static_cast<OleColor>(
        vb::CLng(bag.ReadProperty("BackColor", vb::Long(static_cast<std::int32_t>(platform::vbButtonFace))))));
}

void KIRVLED::WriteProperties(platform::PropertyBag& bag) {
    bag.WriteProperty("Enabled", mEnabled, true);
    bag.WriteProperty("Color", vb::Long(static_cast<std::int32_t>(mColor)), vb::Long(controls::kDefaultLampColor));
    bag.WriteProperty("Caption", Caption(), "Caption");
    bag.WriteProperty("Value", Value(), false);
    bag.WriteProperty("Alignment", vb::Long(mAlignment), vb::Long(0));
    bag.WriteProperty("BackColor", vb::Long(static_cast<std::int32_t>(SurfaceColor())),
                      vb::Long(static_cast<std::int32_t>(platform::vbButtonFace)));
}
