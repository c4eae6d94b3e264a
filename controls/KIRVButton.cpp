#include "controls/KIRVButton.h"

#include "controls/ControlSupport.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/system/QtText.h"
#include "platform/ui/PropertyBag.h"

using controls::IgnoringErrors;
using platform::OleColor;

namespace {
}

KIRVButton::KIRVButton(QWidget* parent)
    : platform::UserControl(parent), mLamp(new platform::iSwitchLedX(this)),
      mTimer(std::make_unique<platform::Timer>("Flash")) {
    Move(0, 0, 1035, 375);
    mLamp->SetCaption("Caption");
    mLamp->SetIndicatorSize(10, 3);
    mLamp->SetIndicatorMargin(5);
    mLamp->SetCaptionMargin(2);
    mLamp->SetAutoLedSize(true);
    mLamp->SetShowFocusRect(true);
    mLamp->SetActiveNoEvent(false);
    mLamp->Move(0, 0, Width(), Height());
    mLamp->OnChange.Connect([this] { cmdButton_OnChange(); });
    AdoptConstituent(*mLamp);
    mTimer->SetInterval(kFlashInterval);
    mTimer->Tick.Connect([this] { Timer_Tick(); });
}

KIRVButton::~KIRVButton() = default;

bool KIRVButton::Enabled() const { return mLamp->Enabled(); }

void KIRVButton::SetEnabled(bool enabled) {
    mLamp->SetEnabled(enabled);
    SetControlEnabled(enabled);
    if (!enabled) {
        mLamp->SetActiveColor(0);
    } else {
        SetColor(mColor);
    }
    PropertyChanged("Enabled");
}

void KIRVButton::SetFlash(bool flash) {
    mFlash = flash;
    if (!flash) SetColor(mColor);
    UpdateTimer();
    PropertyChanged("Flash");
}

void KIRVButton::SetColor(OleColor color) {
    mColor = color;
    mLamp->SetActiveColor(color);
    PropertyChanged("Color");
}

std::string KIRVButton::Caption() const { return mLamp->Caption(); }

void KIRVButton::SetCaption(const std::string& caption) {
    mLamp->SetCaption(caption);
    PropertyChanged("Caption");
}

void KIRVButton::SetValue(bool value) {
    if (value == mValue) return;
    mValue = value;
    mLamp->SetActive(value);
    if (ControlEnabled()) mLamp->SetActiveColor(mColor);
    UpdateTimer();
}

std::string KIRVButton::ToolTipText() const { return mLamp->ToolTipText(); }

void KIRVButton::SetToolTipText(const std::string& text) {
    mLamp->SetToolTipText(text);
    PropertyChanged("ToolTipText");
}


void KIRVButton::UpdateTimer() {
    const bool run = mFlash && mValue;
    if (mTimer->Enabled() != run) mTimer->SetEnabled(run);
}

void KIRVButton::cmdButton_OnChange() {
    if (mLamp->Active() == mValue) return;
    mValue = mLamp->Active();
    UpdateTimer();
    if (ControlEnabled()) mLamp->SetActiveColor(mColor);
    PropertyChanged("Value");
    Click.Raise();
}

void KIRVButton::Timer_Tick() {
    if (!ControlEnabled()) {
        mLamp->SetActiveColor(0);
        return;
    }
    mLamp->SetActiveColor(mLamp->ActiveColor() == mColor ? 0 : mColor);
}

void KIRVButton::UserControl_Resize() { mLamp->Move(0, 0, ScaleWidth(), ScaleHeight()); }

void KIRVButton::InitProperties() {
    mColor = controls::kDefaultLampColor;
    mFlash = false;
}

void KIRVButton::ReadProperties(const platform::PropertyBag& bag) {
    IgnoringErrors([&] { mLamp->SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true))); });
    IgnoringErrors([&] { SetColor(static_cast<OleColor>(vb::CLng(bag.ReadProperty("Color", vb::Long(controls::kDefaultLampColor))))); });
    IgnoringErrors([&] { mLamp->SetCaption(vb::CStr(bag.ReadProperty("Caption", "Caption"))); });
    IgnoringErrors([&] { mValue = vb::CBool(bag.ReadProperty("Value", false)); });
    IgnoringErrors([&] { SetFlash(vb::CBool(bag.ReadProperty("Flash", false))); });
    IgnoringErrors([&] { mLamp->SetToolTipText(vb::CStr(bag.ReadProperty("ToolTipText", ""))); });
    mLamp->SetActive(mValue);
}

void KIRVButton::WriteProperties(platform::PropertyBag& bag) {
    IgnoringErrors([&] { bag.WriteProperty("Enabled", mLamp->Enabled(), true); });
    IgnoringErrors([&] { bag.WriteProperty("Color", vb::Long(static_cast<std::int32_t>(mColor)), vb::Long(controls::kDefaultLampColor)); });
    IgnoringErrors([&] { bag.WriteProperty("Caption", mLamp->Caption(), "Caption"); });
    IgnoringErrors([&] { bag.WriteProperty("Value", mValue, false); });
    IgnoringErrors([&] { bag.WriteProperty("Flash", mFlash, false); });
    IgnoringErrors([&] { bag.WriteProperty("ToolTipText", mLamp->ToolTipText(), ""); });
}
