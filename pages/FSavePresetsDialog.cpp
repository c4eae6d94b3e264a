#include "pages/FSavePresetsDialog.h"

#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/MHTMLHelp.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

namespace {

struct PresetScopeTexts {
    const char* Verb;       // the choices' beginning
    const char* Title;
    const char* One;        // ReturnCode of the lower choice
    const char* All;        // and of the upper one
};

PresetScopeTexts PresetScopeTextsOf(std::int32_t type) {
    switch (type) {
    case FSavePresetsDialog::kRestore:
        return {"Restore preset ", "Restore Preset on Linked Devices", "RestoreToOne", "RestoreToAll"};
    case FSavePresetsDialog::kSave:
        return {"Save preset ", "Save Preset on Linked Devices", "SaveToOne", "SaveToAll"};
    case FSavePresetsDialog::kDelete:
        return {"Delete preset ", "Delete Preset on Linked Devices", "DeleteFromOne", "DeleteFromAll"};
    default:
        return {"Set power-on preset to ", "Set Power-on Preset on Linked Devices", "PowerOnOne", "PowerOnAll"};
    }
}

} // namespace

FSavePresetsDialog::FSavePresetsDialog(QWidget* parent) : platform::Form(parent), obSavePresets("obSavePresets") {
    SetName("FSavePresetsDialog");
    SetCaption("Save Preset on Linked Devices");
    SetKeyPreview(true);
    Label1 = new platform::Label(this);
    Label1->SetCaption("Other Halvin devices are linked to this one.  Do you wish to:");
    Label1->Move(240, 180, 5415, 255);
    auto* all = new platform::OptionButton(this);
    all->Move(480, 540, 5175, 315);
    obSavePresets.Add(1, all);
    auto* one = new platform::OptionButton(this);
    one->Move(480, 900, 5175, 315);
    obSavePresets.Add(0, one);
    cbDontShowAgain = new platform::CheckBox(this);
    cbDontShowAgain->SetCaption("Do not show me this choice again.");
    cbDontShowAgain->Move(240, 1380, 5415, 315);
    OKButton = new platform::CommandButton(this);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->Move(3000, 1860, 1215, 375);
    CancelButton = new platform::CommandButton(this);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->Move(4440, 1860, 1215, 375);
    Move(Left(), Top(), 6015, 2760);

    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
    OKButton->Click.Connect([this] { OKButton_Click(); });
    CancelButton->Click.Connect([this] { CancelButton_Click(); });
}

void FSavePresetsDialog::Form_Load() {
    mReturnCode = "Cancel";
    const PresetScopeTexts texts = PresetScopeTextsOf(mDialogType);
    const std::string p = std::to_string(mPresetNumber);
    obSavePresets(0).SetCaption(texts.Verb + p + " on only this device");
    obSavePresets(1).SetCaption(texts.Verb + p + " on all linked devices");
    obSavePresets(1).SetValue(true);
    SetCaption(texts.Title);
}

void FSavePresetsDialog::OKButton_Click() {
    const PresetScopeTexts texts = PresetScopeTextsOf(mDialogType);
    const bool all = obSavePresets(1).Value();
    if (!all && !obSavePresets(0).Value()) return;
    mReturnCode = all ? texts.All : texts.One;
    if (auto app = GetApplication())
        if (IAttributeStore* store = app->AttributeStore()) {
            store->SetControlValue("SaveLinkedPresets", vb::Variant(all));
            store->SetControlValue("ShowLinkedPresetsNag", vb::Variant(cbDontShowAgain->Value() == 0));
        }
    platform::Unload(*this);
}

void FSavePresetsDialog::CancelButton_Click() {
    mReturnCode = "Cancel";
    platform::Unload(*this);
}
