/*
 * Drives one command button from a flag and two pictures. A click on the inner button reaches
 * cmdButton_Click, which flips the flag through SetValue; that shows the matching picture and
 * raises Change, and Click follows. Setting Value from code takes the same path without Click.
 */
#include "controls/KIRVPictureButton.h"

#include "platform/runtime/Variant.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/PropertyBag.h"

namespace {

// An empty variant or a null object gives no picture. A non-object, or an object that is not a
// StdPicture, throws a type mismatch; the cast yields null for the latter, which is why the object
// itself is tested too.
KIRVPictureButton::Picture PictureOf(const vb::Variant& v) {
    if (v.IsEmpty()) return {};
    if (!v.IsObject()) throw vb::VBError(vb::errTypeMismatch, "Type mismatch", "Picture");
    auto picture = v.As<platform::StdPicture>();
    if (v.GetObject() && !picture) throw vb::VBError(vb::errTypeMismatch, "Type mismatch", "Picture");
    return picture;
}

vb::Variant VariantOf(const KIRVPictureButton::Picture& picture) { return vb::Variant(vb::ObjectRef(picture)); }

} // namespace

KIRVPictureButton::KIRVPictureButton(QWidget* parent)
    : platform::UserControl(parent), mButton(new platform::CommandButton(this)) {
    Move(0, 0, 1695, 1095);
    mButton->Move(0, 0, 1695, 1095);
    mButton->SetCaption("Caption");
    mButton->Click.Connect([this] { cmdButton_Click(); });
    AdoptConstituent(*mButton);
}

KIRVPictureButton::~KIRVPictureButton() = default;

bool KIRVPictureButton::Enabled() const { return mButton->Enabled(); }

void KIRVPictureButton::SetEnabled(bool enabled) {
    mButton->SetEnabled(enabled);
    SetControlEnabled(enabled);
    PropertyChanged("Enabled");
}

std::string KIRVPictureButton::Caption() const { return mButton->Caption(); }

void KIRVPictureButton::SetCaption(const std::string& caption) {
    mButton->SetCaption(caption);
    PropertyChanged("Caption");
}

// mShown records what was asked for, even when the picture is empty and the button is given none.
void KIRVPictureButton::Show(const Picture& picture) {
    mShown = picture;
    if (picture && !picture->IsEmpty()) {
        mButton->SetPicture(picture);
        // A Qt button scales a larger icon down to its icon size, so the size has to follow each
        // picture.
        mButton->setIconSize(picture->Pixmap().size());
    } else {
        mButton->SetPicture({});
    }
}

void KIRVPictureButton::SetValue(bool value) {
    mValue = value;
    Show(value ? mUpPicture : mDownPicture);
    PropertyChanged("Value");
    // Raised last, so a handler already finds the new Value and ShownPicture.
    Change.Raise();
}

void KIRVPictureButton::cmdButton_Click() {
    SetValue(!mValue);
    Click.Raise();
}

void KIRVPictureButton::SetUpPicture(Picture picture) {
    mUpPicture = std::move(picture);
    // Only the picture belonging to the current state is redrawn; the other waits for the next
    // SetValue.
    if (mValue) Show(mUpPicture);
    PropertyChanged("UpPicture");
}

void KIRVPictureButton::SetDownPicture(Picture picture) {
    mDownPicture = std::move(picture);
    if (!mValue) Show(mDownPicture);
    PropertyChanged("DownPicture");
}

void KIRVPictureButton::UserControl_Resize() { mButton->Move(0, 0, Width(), Height()); }

void KIRVPictureButton::InitProperties() {
    mUpPicture = platform::LoadPicture();
    mDownPicture = platform::LoadPicture();
}

// Both pictures must be in place before SetValue, which picks one of them to show. Loading
// therefore raises Change as well. A stored picture of the wrong type throws before Value is read.
void KIRVPictureButton::ReadProperties(const platform::PropertyBag& bag) {
    mButton->SetEnabled(vb::CBool(bag.ReadProperty("Enabled", true)));
    mButton->SetCaption(vb::CStr(bag.ReadProperty("Caption", "Caption")));
    mUpPicture = PictureOf(bag.ReadProperty("UpPicture"));
    mDownPicture = PictureOf(bag.ReadProperty("DownPicture"));
    mValue = vb::CBool(bag.ReadProperty("Value", false));
    SetValue(mValue);
}

void KIRVPictureButton::WriteProperties(platform::PropertyBag& bag) {
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("Caption", Caption(), "Caption");
    bag.WriteProperty("UpPicture", VariantOf(mUpPicture), vb::Variant(vb::ObjectRef()));
    bag.WriteProperty("DownPicture", VariantOf(mDownPicture), vb::Variant(vb::ObjectRef()));
    bag.WriteProperty("Value", mValue, false);
}
