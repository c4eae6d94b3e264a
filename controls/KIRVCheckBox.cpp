#include "controls/KIRVCheckBox.h"

#include "platform/runtime/Variant.h"
#include "platform/system/QtText.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/ToolTip.h"

KIRVCheckBox::KIRVCheckBox(QWidget* parent) : platform::UserControl(parent), mCheck(new platform::CheckBox(this)) {
    Move(0, 0, 1815, 195);
    mCheck->Move(0, 0, 1815, 195);
    mCheck->SetCaption("Caption");
    mCheck->SetValue(platform::vbUnchecked);
    mCheck->Click.Connect([this] { check_Click(); });
    AdoptConstituent(*mCheck);
}

KIRVCheckBox::~KIRVCheckBox() = default;

std::string KIRVCheckBox::Caption() const { return mCheck->Caption(); }

void KIRVCheckBox::SetCaption(const std::string& caption) {
    mCheck->SetCaption(caption);
    PropertyChanged("Caption");
}

void KIRVCheckBox::SetValue(bool value) {
    mValue = value;
    // The box reports a click when its state changes, from here as from the user.
    mCheck->SetValue(value ? platform::vbChecked : platform::vbUnchecked);
    PropertyChanged("Value");
}

void KIRVCheckBox::check_Click() {
    // A greyed box counts as unchecked.
    mValue = mCheck->Value() == platform::vbChecked;
    PropertyChanged("Value");
    Change.Raise();
}

bool KIRVCheckBox::Enabled() const { return mCheck->Enabled(); }

void KIRVCheckBox::SetEnabled(bool enabled) {
    mCheck->SetEnabled(enabled);
    PropertyChanged("Enabled");
}

std::string KIRVCheckBox::ToolTipText() const { return platform::PlainToolTip(*mCheck); }

void KIRVCheckBox::SetToolTipText(const std::string& text) {
    platform::SetPlainToolTip(*mCheck, text);
    PropertyChanged("ToolTipText");
}

void KIRVCheckBox::UserControl_Resize() { mCheck->Move(0, 0, Width(), Height()); }

void KIRVCheckBox::InitProperties() { mValue = false; }

void KIRVCheckBox::ReadProperties(const platform::PropertyBag& bag) {
    mCheck->SetCaption(vb::CStr(bag.ReadProperty("Caption", "Check")));
    SetValue(vb::CBool(bag.ReadProperty("Value", false)));
    mCheck->SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true)));
    platform::SetPlainToolTip(*mCheck, vb::CStr(bag.ReadProperty("ToolTipText", "")));
}

void KIRVCheckBox::WriteProperties(platform::PropertyBag& bag) {
    bag.WriteProperty("Caption", Caption(), "Check");
    bag.WriteProperty("Value", mValue, false);
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("ToolTipText", ToolTipText(), "");
}
