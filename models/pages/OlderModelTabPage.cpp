/*
 * Carries the user's edits from controls to attributes and holds back while the program itself
 * writes. Moving16 reports a value during a movement; Release finalizes it and then validates the
 * controls.
 */
#include "models/pages/OlderModelTabPage.h"

#include <cmath>
#include <cstdint>

#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "framework/ShortcutKeys.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/ComboBox.h"

OlderModelTabPage::OlderModelTabPage(std::string title, QWidget* parent) : SubViewForm(std::move(title), parent) {
    SetKeyPreview(true);
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    Deactivate.Connect([this] { ValidateControls(); });
}

OlderModelTabPage::~OlderModelTabPage() = default;

std::shared_ptr<IDocument> OlderModelTabPage::PageDocument() const {
    IView* parent = Parent();
    return parent ? parent->Document() : nullptr;
}

bool OlderModelTabPage::UserOperation() const {
    // A count rather than a flag, so nested ProgramWrite objects hold until the last one is gone.
    if (mProgramWrites > 0) return false;
    auto bindings = BindingCollection();
    // Without a binding collection nothing can be writing, so the operation counts as the user's.
    return !(bindings && bindings->WritingControls());
}

void OlderModelTabPage::Bind(QObject* control, const std::string& property, const std::string& key) {
    if (auto bindings = BindingCollection()) bindings->Add(control, property, key, "", "", "Value");
}

void OlderModelTabPage::Moving16(const std::string& key, double value) {
    if (!UserOperation()) return;
    // Halves round away from zero, 2.5 to 3; the rounded value must fit in 16 bits.
    ChangeValue(key, vb::Variant(static_cast<std::int16_t>(std::lround(value))));
}

void OlderModelTabPage::Release(const std::string& key) {
    if (!UserOperation()) return;
    FinalizeValue(key);
    ValidateControls();
}

void OlderModelTabPage::CommitIfUser() {
    if (UserOperation()) ValidateControls();
}

bool OlderModelTabPage::ValidOlderID(const std::string& text, int highest) {
    // The length counts every character, sign and decimal point included, so "100.5" is refused
    // whatever the limit.
    if (!vb::IsNumeric(vb::Variant(text)) || text.size() >= 5) return false;
    std::int16_t id = 0;
    try {
        id = vb::CInt(vb::Variant(text));
    } catch (const vb::VBError&) {
        // Even a short text can exceed 16 bits, as an exponent form like "9e9" would; it counts as
        // invalid.
        return false;
    }
    return id >= 0 && id <= highest;
}

void OlderModelTabPage::ConnectIDBox(platform::ComboBox* box, int highest) {
    box->Validate.Connect([this, box, highest](bool&) {
        if (ValidOlderID(box->Text(), highest)) return;
        // No message: the stored ID comes back and the focus may leave.
        const ProgramWrite writing(*this);
        // Should this raise Change, the guard above makes the handler below return at once instead
        // of validating again.
        box->SetText(vb::CStr(GetValue("NumericalAddress")));
    });
    const auto changed = [this] {
        if (!UserOperation()) return;
        try {
            ValidateControls();
        } catch (const vb::VBError&) {
        }
    };
    box->Change.Connect(changed);
    box->Click.Connect(changed);
}

void OlderModelTabPage::Form_KeyDown(int& keyCode, int shift) {
    auto app = GetApplication();
    HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                      static_cast<std::int16_t>(shift));
}
