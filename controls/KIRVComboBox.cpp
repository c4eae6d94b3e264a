#include "controls/KIRVComboBox.h"

#include "controls/ControlSupport.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertyBag.h"

using controls::IgnoringErrors;

KIRVComboBox::KIRVComboBox(QWidget* parent)
    : platform::UserControl(parent), mCombo(new platform::ComboBox(this, platform::vbComboDropdownList)) {
    Move(0, 0, 1455, 315);
    mCombo->Move(0, 0, 1455, 315);
    mCombo->Click.Connect([this] {
        TakeSelectedItemData();
        if (mClickEvents) Click.Raise();
    });
    mCombo->Change.Connect([this] {
        TakeSelectedItemData();
        Change.Raise();
    });
    AdoptConstituent(*mCombo);
}

KIRVComboBox::~KIRVComboBox() = default;

void KIRVComboBox::TakeSelectedItemData() {
    const int selected = mCombo->ListIndex();
    if (selected >= 0) mCurrentItemData = mCombo->ItemData(selected);
}

void KIRVComboBox::SetCurrentItemData(std::int32_t data) {
    for (int i = 0; i < mCombo->ListCount(); ++i) {
        if (mCombo->ItemData(i) == data) {
            // Selected by its text: with repeated texts the first entry of that text wins.
            mCombo->SetText(mCombo->List(i));
            break;
        }
    }
    PropertyChanged("CurrentItemData");
}

std::string KIRVComboBox::Text() const { return mCombo->Text(); }

void KIRVComboBox::SetText(const std::string& text) {
    mCombo->SetText(text);
    for (int i = 0; i < mCombo->ListCount(); ++i) {
        if (mCombo->List(i) == text) {
            mCurrentItemData = mCombo->ItemData(i);
            break;
        }
    }
    PropertyChanged("Text");
}

int KIRVComboBox::ListCount() const { return mCombo->ListCount(); }
int KIRVComboBox::ListIndex() const { return mCombo->ListIndex(); }

void KIRVComboBox::SetListIndex(int index) {
    mCombo->SetListIndex(index);
    // No entry chosen: no item data either.
    mCurrentItemData = index >= 0 ? mCombo->ItemData(index) : 0;
    PropertyChanged("CurrentItemData");
    PropertyChanged("ListIndex");
}

std::int32_t KIRVComboBox::ItemData(int index) const { return mCombo->ItemData(index); }

void KIRVComboBox::SetItemData(int index, std::int32_t data) {
    mCombo->SetItemData(index, data);
    PropertyChanged("ItemData");
}

std::string KIRVComboBox::list(int index) const { return mCombo->List(index); }

void KIRVComboBox::Setlist(int index, const std::string& text) {
    if (index == mCombo->ListCount()) {
        mCombo->AddItem(text);
    } else {
        mCombo->SetList(index, text);
    }
    PropertyChanged("List");
}

void KIRVComboBox::SetEnableClickEvent(bool on) {
    mClickEvents = on;
    PropertyChanged("EnableClickEvent");
}

void KIRVComboBox::AddItem(const std::string& item, std::optional<int> index) { mCombo->AddItem(item, index.value_or(-1)); }

void KIRVComboBox::Clear() {
    mCombo->Clear();
    mCurrentItemData = 0;
}

void KIRVComboBox::UserControl_Resize() { mCombo->Move(0, 0, Width(), mCombo->Height()); }

void KIRVComboBox::InitProperties() {
    const int selected = mCombo->ListIndex();
    SetCurrentItemData(selected >= 0 ? mCombo->ItemData(selected) : 0);
}

void KIRVComboBox::ReadProperties(const platform::PropertyBag& bag) {
    IgnoringErrors([&] { mCurrentItemData = vb::CLng(bag.ReadProperty("CurrentItemData", vb::Long(0))); });
    // The entries come first: each entry's text (which appends it), then its item data; so item data 0 and
    // -1 load back, and the selection can be given afterwards.
    for (int n = 0; bag.Contains("ItemData" + std::to_string(n)) || bag.Contains("List" + std::to_string(n)); ++n) {
        const std::string suffix = std::to_string(n);
        IgnoringErrors([&] {
            const std::string text = vb::CStr(bag.ReadProperty("List" + suffix, ""));
            if (n == mCombo->ListCount()) {
                mCombo->AddItem(text);
            } else {
                mCombo->SetList(n, text);
            }
        });
        IgnoringErrors([&] {
            const vb::Variant data = bag.ReadProperty("ItemData" + suffix);
            if (!data.IsEmpty()) mCombo->SetItemData(n, vb::CLng(data));
        });
    }
    IgnoringErrors([&] { mCombo->SetListIndex(vb::CInt(bag.ReadProperty("ListIndex", vb::Integer(0)))); });
    IgnoringErrors([&] { mCombo->SetText(vb::CStr(bag.ReadProperty("Text", "cbCombo"))); });
    IgnoringErrors([&] { mClickEvents = vb::CBool(bag.ReadProperty("EnableClickEvent", true)); });
}

void KIRVComboBox::WriteProperties(platform::PropertyBag& bag) {
    IgnoringErrors([&] { bag.WriteProperty("CurrentItemData", vb::Long(mCurrentItemData), vb::Long(0)); });
    IgnoringErrors([&] { bag.WriteProperty("ListIndex", vb::Integer(mCombo->ListIndex()), vb::Integer(0)); });
    for (int n = 0; n < mCombo->ListCount(); ++n) {
        const std::string suffix = std::to_string(n);
        // Both always stored: an entry's item data of 0 must not end the list when it is read back.
        IgnoringErrors([&] { bag.WriteProperty("List" + suffix, mCombo->List(n)); });
        IgnoringErrors([&] { bag.WriteProperty("ItemData" + suffix, vb::Long(mCombo->ItemData(n))); });
    }
    IgnoringErrors([&] { bag.WriteProperty("Text", mCombo->Text(), "cbCombo"); });
    IgnoringErrors([&] { bag.WriteProperty("EnableClickEvent", true); });
}
