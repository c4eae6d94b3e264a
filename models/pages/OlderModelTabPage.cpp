#include "models/pages/OlderModelTabPage.h"

#include <cmath>
#include <cstdint>

#include "app/CApplication.h"
#include "app/Global.h"
#include "framework/BindingCollection.h"
#include "framework/IDocument.h"
#include "framework/IView.h"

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
    if (mProgramWrites > 0) return false;
    auto bindings = BindingCollection();
    return !(bindings && bindings->WritingControls());
}

void OlderModelTabPage::Bind(QObject* control, const std::string& property, const std::string& key) {
    if (auto bindings = BindingCollection()) bindings->Add(control, property, key, "", "", "Value");
}

void OlderModelTabPage::Moving16(const std::string& key, double value) {
    if (!UserOperation()) return;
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

void OlderModelTabPage::Form_KeyDown(int& keyCode, int shift) {
    auto app = GetApplication();
    HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                      static_cast<std::int16_t>(shift));
}
