/*
 * Builds the memory slot page and turns its button clicks into calls on the page's document, which
 * Mixer and Device cast to the interface each action needs. Saving and loading take the slot from
 * the option buttons and ask for confirmation first. Synchronize runs a modal dialog, then starts
 * a command sequence on the device. While that sequence runs, the document's progress attributes
 * arrive in Update, which passes them to the progress window as long as mTransferShown is set.
 */
#include "models/pages/FDQ3612Presets.h"

#include "comm/FProgress.h"
#include "comm/IDevice.h"
#include "framework/CDataSource.h"
#include "framework/ErrorBox.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "models/CDQ3612.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UnloadAtScopeEnd.h"
#include "project/views/FSynchronizeDialog.h"

using namespace platform;

namespace {

namespace dq3612presets {
constexpr double Width = 6360, Height = 3240;
constexpr OlderPlace Instruction{120, 120, 6120, 450}, SlotsFrame{120, 660, 6120, 2025};
// Slot row k starts at SlotTop + k * SlotStep inside the frame: row 0 at 300, row 3 at 1560. With
// a height of 315 the last row ends at 1875, inside the frame's 2025, so a fifth row would need a
// taller frame.
constexpr double OptionLeft = 180, SlotTop = 300, SlotStep = 420, OptionWidth = 300, OptionHeight = 315,
                 SlotLeft = 540, SlotWidth = 3300, SlotHeight = 315;
constexpr OlderPlace Save{3960, 300, 2040, 375}, Load{3960, 780, 2040, 375};
constexpr OlderPlace Synchronize{120, 2805, 2040, 375}, Reset{2280, 2805, 2040, 375};
} // namespace dq3612presets

const char* const kDQ3612PresetSlotNames[FDQ3612Presets::kSlots] = {"Memory Slot 0 (Power on Preset)",
                                                                    "Memory Slot 1", "Memory Slot 2", "Memory Slot 3"};

CommandButton* DQ3612PresetsButton(QWidget* parent, const OlderPlace& at, const std::string& caption) {
    auto* b = OlderPlaceControl<CommandButton>(parent, at);
    b->SetCaption(caption);
    return b;
}

} // namespace

FDQ3612Presets::FDQ3612Presets() : OlderModelTabPage("Presets") {
    using namespace dq3612presets;
    platform::UsePointSize(*this, 8);
    // The constants are qualified where a member of the class has the same name. A plain Load, for
    // instance, finds the form's own signal, used at the end of this constructor, before the using
    // directive is considered.
    Move(0, 0, dq3612presets::Width, dq3612presets::Height);

    Label1 = OlderPlaceControl<Label>(this, Instruction);
    Label1->SetCaption("Select one of the memory slots below and then save or load the current settings.");
    Frame1 = OlderPlaceControl<Frame>(this, SlotsFrame);
    Frame1->SetCaption("Memory Slots");
    for (int k = 0; k < kSlots; ++k) {
        const double top = SlotTop + k * SlotStep;
        optPreset[k] = OlderPlaceControl<OptionButton>(Frame1, {OptionLeft, top, OptionWidth, OptionHeight});
        optPreset[k]->SetCaption("");
        tbPreset[k] = OlderPlaceControl<TextBox>(Frame1, {SlotLeft, top, SlotWidth, SlotHeight});
        tbPreset[k]->SetText(kDQ3612PresetSlotNames[k]);
        // The two memory buttons are created after this loop. The handler captures the page and
        // reads the members when a click comes, so the order does no harm.
        optPreset[k]->Click.Connect([this] {
            cbSaveToNV->SetEnabled(true);
            cbLoadFromNV->SetEnabled(true);
        });
    }
    cbSaveToNV = DQ3612PresetsButton(Frame1, dq3612presets::Save, "Save to NV Memory");
    cbLoadFromNV = DQ3612PresetsButton(Frame1, dq3612presets::Load, "Load from NV Memory");
    cbSynchronize = DQ3612PresetsButton(this, dq3612presets::Synchronize, "Synchronize");
    cbResetDefaults = DQ3612PresetsButton(this, Reset, "Reset to Defaults");
    cbSaveToNV->SetEnabled(false);
    cbLoadFromNV->SetEnabled(false);

    cbSaveToNV->Click.Connect([this] { cbSaveToNV_Click(); });
    cbLoadFromNV->Click.Connect([this] { cbLoadFromNV_Click(); });
    cbSynchronize->Click.Connect([this] { cbSynchronize_Click(); });
    cbResetDefaults->Click.Connect([this] { cbResetDefaults_Click(); });
    Load.Connect([this] { Form_Load(); });
}

FDQ3612Presets::~FDQ3612Presets() = default;

// Clearing the options and disabling the buttons belong together: ChosenSlot answers 0 when no
// option is set, so an enabled Save button would then act on slot 0.
void FDQ3612Presets::Form_Load() {
    for (OptionButton* o : optPreset) o->SetValue(false);
    cbSaveToNV->SetEnabled(false);
    cbLoadFromNV->SetEnabled(false);
}

// Null when the page has no document or the document is of another type. The pointer is borrowed
// from the document, so it is fetched afresh for each use and not kept.
CDQ3612* FDQ3612Presets::Mixer() const { return dynamic_cast<CDQ3612*>(PageDocument().get()); }

IDevice* FDQ3612Presets::Device() const { return dynamic_cast<IDevice*>(PageDocument().get()); }

int FDQ3612Presets::ChosenSlot() const {
    for (int k = 0; k < kSlots; ++k)
        if (optPreset[k]->Value()) return k;
    return 0;
}

void FDQ3612Presets::cbSaveToNV_Click() {
    // Read once before the box, so the slot named in the question is the slot written.
    const int slot = ChosenSlot();
    if (MsgBox("This action will overwrite the settings in memory slot " + std::to_string(slot) +
                   ".  Do you want to continue?",
               vbOKCancel, "Save to NV Memory") != vbOK)
        return;
    // Looked up after the box closes, because the document may have gone while the question was
    // up.
    if (CDQ3612* mixer = Mixer()) mixer->SaveToNV(static_cast<std::int16_t>(slot));
}

void FDQ3612Presets::cbLoadFromNV_Click() {
    const int slot = ChosenSlot();
    if (MsgBox("This action will overwrite the current settings.  Do you want to continue?", vbOKCancel,
               "Save to NV Memory") != vbOK)
        return;
    if (CDQ3612* mixer = Mixer()) mixer->RestoreFromNV(static_cast<std::int16_t>(slot));
}

// An Online value that cannot be converted counts as offline: the exception is swallowed and the
// flag keeps its initial false. The text in what completes the sentence "Go online to ...", so it
// has to begin with a verb.
bool FDQ3612Presets::DeviceOnline(const std::string& what, const std::string& title) {
    bool online = false;
    try {
        online = vb::CBool(GetValue("Online"));
    } catch (const vb::VBError&) {
    }
    if (!online) MsgBox("The DQ3612 is offline. Go online to " + what + ".", vbOKOnly | vbExclamation, title);
    return online;
}

// Runs in two stages: the dialog yields a result text, and that text selects a compare, a
// download, an upload or, for anything else, nothing. Without a device it returns silently; with
// one that is offline, DeviceOnline shows the message.
void FDQ3612Presets::cbSynchronize_Click() {
    if (!Device() || !DeviceOnline("transfer its settings", "Transfer Settings")) return;
    auto* dialog = new FSynchronizeDialog();
    if (!CheckObject(dialog)) return;
    const std::string result = [&] {
        // Declared before the dialog is loaded, so the dialog is unloaded however the lambda ends.
        // The Result call in the return statement is evaluated before this guard is destroyed, so
        // the text is read while the dialog is still loaded.
        const platform::UnloadAtScopeEnd unload(*dialog);
        platform::Load(*dialog);
        QWidget* owner = window();
        // The application's dialog owner takes precedence; the page's top-level window serves when
        // there is no application or it names no owner.
        if (auto app = GetApplication())
            if (QWidget* dialogOwner = app->DialogOwner()) owner = dialogOwner;
        dialog->Show(vbModal, owner);
        return dialog->Result();
    }();

    // The document may have gone while the dialog was up.
    auto document = PageDocument();
    IDevice* device = Device();
    if (!document || !device) return;
    if (result == "Compare") {
        // The device's own synchronisation reads in compare mode and opens the compare results.
        device->Synchronize(vb::Variant(std::string("Compare")));
        return;
    }
    if (result != "Download" && result != "Upload") return;
    const DocumentRef chain = document->Parent();
    const std::string where = document->InstanceName() + " On " + (chain ? chain->InstanceName() : std::string());
    auto* store = document->AttributeStore();
    // The attribute count is the expected number of steps. It falls back to 0 when the document
    // has no store.
    const std::int32_t total = store && store->Store() ? store->Store()->Count() : 0;
    device->StartProgress(total, (result == "Download" ? "Downloading " : "Uploading ") + where);
    // Set before the sequence starts, since Update drops reports while the flag is false. If no
    // window was opened, the flag stays false and the transfer runs without the page following it.
    mTransferShown = device->ProgressWindow() != nullptr;
    device->StartCommandSequence(result == "Download" ? "DownloadAttributes" : "UploadAttributes");
}

// The online check comes before the question, so nobody is asked to confirm a reset that cannot be
// sent.
void FDQ3612Presets::cbResetDefaults_Click() {
    if (!Mixer() || !DeviceOnline("reset it to its factory defaults", "Reset to Factory Defaults")) return;
    if (MsgBox("This action will reset all your settings.  You will lose any changes you have made.", vbOKCancel,
               "Reset to Factory Defaults") != vbOK)
        return;
    // The device's answer makes the document read every setting again.
    if (CDQ3612* mixer = Mixer()) mixer->ResetFactoryDefaults();
}

void FDQ3612Presets::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                            const vb::Variant& value) {
    // Ignores reports from other documents and those that arrive when this page has no transfer of
    // its own on show, such as one started elsewhere.
    if (!mTransferShown || !source || source != PageDocument()) return;
    IDevice* device = Device();
    FProgress* window = device ? device->ProgressWindow() : nullptr;
    if (!window) {
        // The sequence ended and closed the window.
        mTransferShown = false;
        return;
    }
    // A value that does not convert is skipped, and the window keeps what it last showed.
    try {
        if (name == "AutoscanDeviceCount") window->SetTotal(vb::CLng(value));
        else if (name == "AutoscanDevicePosition") window->SetValue(vb::CLng(value));
        else if (name == "AutoscanStatus") window->SetStatus(vb::CStr(value));
    } catch (const vb::VBError&) {
    }
}
