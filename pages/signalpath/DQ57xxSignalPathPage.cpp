/*
 * Common ground of the pages that edit a device document: it tells user edits from program writes,
 * passes fader movement on and ends level reporting when the page closes. Control handlers ask
 * UserOperation first, so that a value put into a control by a binding is not sent back as an
 * edit. A moving fader writes through Moving16 or MovingDouble, and Release then finalizes the
 * same key. WriteLevelSelect records the selection length that Destroy needs later.
 */
#include "pages/signalpath/DQ57xxSignalPathPage.h"

#include <cmath>

#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "framework/ShortcutKeys.h"
#include "platform/ui/Control.h"
#include "platform/ui/Fonts.h"

DQ57xxSignalPathPage::DQ57xxSignalPathPage(std::string title, bool writesGates, QWidget* parent)
    : SubViewForm(std::move(title), parent), mWritesGates(writesGates) {
    // Captions and labels fit the small controls of a strip only in a small font.
    platform::UsePointSize(*this, 7);
    SetKeyPreview(true);
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    QueryUnload.Connect([this](bool&, int) {
        // Pending edits are validated before Destroy, while the page is still attached to its
        // document.
        ValidateControls();
        Destroy();
    });
}

DQ57xxSignalPathPage::~DQ57xxSignalPathPage() = default;

IDQ57xx* DQ57xxSignalPathPage::Device() const {
    IView* parent = Parent();
    // Null without a parent view, and also when the parent's document is not of this device
    // family, so callers must check.
    return parent ? dynamic_cast<IDQ57xx*>(parent->Document().get()) : nullptr;
}

bool DQ57xxSignalPathPage::UserOperation() const {
    // A count rather than a flag, so nested program writes keep the guard up until the last one
    // ends.
    if (mProgramWrites > 0) return false;
    auto bindings = BindingCollection();
    return !(bindings && bindings->WritingControls());
}

void DQ57xxSignalPathPage::Destroy() {
    if (mReportsLevels) {
        SetValue("Levels", vb::Variant(false));
        if (mWritesGates) SetValue("Gates", vb::Variant(false));
        // Clears the selection with as many zeros as the last one written had characters: after
        // "0110" it writes "0000". This has to precede the base class's Destroy.
        SetValue("LevelSelect", vb::Variant(std::string(static_cast<std::size_t>(mLevelSelectLength), '0')));
    }
    ISubView::Destroy();
}

void DQ57xxSignalPathPage::Update(const std::shared_ptr<IDocument>&, const std::string& name,
                                  const vb::Variant& value) {
    if (name == "UserMode") {
        std::int32_t mode = 0;
        try {
            mode = vb::CLng(value);
        } catch (const vb::VBError&) {
            // A value that does not convert to a number counts as mode 0.
            mode = 0;
        }
        ApplyUserMode(mode);
    } else if (name == "Freeze") {
        // A thawing document sends an empty value: anything but True unfreezes.
        bool freeze = false;
        if (value.IsBoolean()) freeze = vb::CBool(value);
        FreezeMeters(freeze);
    }
}

void DQ57xxSignalPathPage::WriteLevelSelect(const std::string& selection) {
    mLevelSelectLength = static_cast<std::int32_t>(selection.size());
    SetValue("LevelSelect", vb::Variant(selection));
}

void DQ57xxSignalPathPage::RequestContainerResize() {
    ++mContainerResizeRequests;
    if (IView* parent = Parent()) parent->Update(parent->Document(), "ContainerResize", vb::Variant(vb::ObjectRef()));
}

void DQ57xxSignalPathPage::BindTagged(QObject* control, const std::string& property, const std::string& key,
                                      bool setTag) {
    std::string field = key;
    if (setTag)
        if (auto* c = dynamic_cast<platform::Control*>(qobject_cast<QWidget*>(control))) {
            c->SetTag(key);
            field = c->Tag();
        }
    if (auto bindings = BindingCollection()) bindings->Add(control, property, field, "", "", "Value");
}

void DQ57xxSignalPathPage::Moving16(const std::string& key, double value) {
    if (!UserOperation()) return;
    // Rounds to the nearest whole number, halves away from zero (-2.5 gives -3), before narrowing
    // to 16 bits; the value must lie within that range.
    ChangeValue(key, vb::Variant(static_cast<std::int16_t>(std::lround(value))));
}

void DQ57xxSignalPathPage::MovingDouble(const std::string& key, double value) {
    if (!UserOperation()) return;
    ChangeValue(key, vb::Variant(value));
}

void DQ57xxSignalPathPage::Release(const std::string& key) {
    if (!UserOperation()) return;
    FinalizeValue(key);
    ValidateControls();
}

void DQ57xxSignalPathPage::ValidatePattern() {
    if (!UserOperation()) return;
    ValidateControls();
}

void DQ57xxSignalPathPage::Form_KeyDown(int& keyCode, int shift) {
    auto app = GetApplication();
    HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                      static_cast<std::int16_t>(shift));
}
