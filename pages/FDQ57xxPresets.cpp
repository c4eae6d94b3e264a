/*
 * Runs a page that shows the presets sixteen at a time, by bank, and restores, saves, deletes,
 * compares and picks the power-on preset. A click on a slot becomes a preset number (16 times the
 * bank plus the slot), DecideScope settles whether linked devices in the chain join in, and the
 * device engines then do the work. The click handlers for restoring, saving and deleting do not
 * redraw the page: the document's notifications arrive in Update, which rebinds the bank and
 * refills the lists. Writes made by the page itself run under a ProgramWrite or with the list's
 * click event off, so that they are not taken for the user's choice.
 */
#include "pages/FDQ57xxPresets.h"

#include <algorithm>
#include <type_traits>

#include "comm/IDevice.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVComboBox.h"
#include "controls/KIRVRadioButtons.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/BindingCollection.h"
#include "framework/ErrorBox.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IView.h"
#include "pages/FSavePresetsDialog.h"
#include "platform/system/Prompts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/UserControl.h"
#include "project/CDeviceChain.h"

using namespace platform;

namespace {

// Four slots of 3240 with gaps of 120 start at 120, 3480, 6840 and 10200. The last ends at 13440,
// inside the page width of 13560 set in the constructor.
constexpr double kPresetSlotWidth = 3240;
constexpr double kPresetSlotHeight = 1215;
constexpr double kPresetSlotsTop = 1140;
// Takes entry 0 of the compare list, which shifts every preset there by one. Its text also sets
// the least width of that list.
constexpr const char* kSelectCompare = "<select compare preset>";

// Creates a control under its parent and places it. A UserControl gets InitProperties before the
// Move, so its properties have been set up by the time it is sized; other controls go straight to
// the Move.
template <class T>
T* PresetsMake(QWidget* parent, double left, double top, double width, double height) {
    auto* control = new T(parent);
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(left, top, width, height);
    return control;
}

CommandButton* PresetsButton(QWidget* parent, double left, double top, double width, const std::string& caption) {
    auto* b = PresetsMake<CommandButton>(parent, left, top, width, 345);
    b->SetCaption(caption);
    return b;
}

// Only an explicit Yes counts as consent; whatever else the box returns is a no, and the caller
// drops the step it asked about.
bool PresetsYes(const std::string& prompt, const std::string& title) {
    return platform::MsgBox(prompt, platform::vbYesNo, title) == platform::vbYes;
}

} // namespace

// Builds the controls and connects their events, but reads no document: the lists, the bank and
// the bindings wait for Form_Load, which runs on the Load event.
FDQ57xxPresets::FDQ57xxPresets() : DQ57xxSignalPathPage("Presets", false), mNames(*this) {
    platform::UseInheritedFont(*this);
    SetReportsLevels(false);
    Move(0, 0, 13560, 6840);

    BankFrame = PresetsMake<Frame>(this, 120, 60, 3135, 975);
    BankFrame->SetCaption("Preset Banks");
    lbFactory = PresetsMake<Label>(BankFrame, 150, 240, 855, 225);
    lbFactory->SetCaption("Factory");
    lbUser = PresetsMake<Label>(BankFrame, 1710, 240, 855, 225);
    lbUser->SetCaption("User");
    cmdBankChoice = PresetsMake<KIRVRadioButtons>(BankFrame, 120, 480, 2895, 405);
    cmdBankChoice->SetCaptions("0 - 15,16 - 31,32 - 47");
    cmdBankChoice->SetValues("0,1,2");

    PowerOnFrame = PresetsMake<Frame>(this, 3375, 60, 3135, 975);
    PowerOnFrame->SetCaption("Power On Preset");
    cmbPowerOn = PresetsMake<KIRVComboBox>(PowerOnFrame, 120, 420, 2895, 315);
    cmbPowerOn->SetEnableClickEvent(true);
    LastExecutedFrame = PresetsMake<Frame>(this, 6630, 60, 3135, 975);
    LastExecutedFrame->SetCaption("Last Restored Preset");
    LastExecuted = new ComboBox(LastExecutedFrame, vbComboDropdownList);
    LastExecuted->Move(120, 420, 2895, 315);
    // The list only shows what the device last restored: a choice there would claim a restore that never
    // happened, so it takes no focus and a pick is put back.
    LastExecuted->setFocusPolicy(Qt::NoFocus);
    CompareFrame = PresetsMake<Frame>(this, 9885, 60, 3360, 975);
    CompareFrame->SetCaption("Compare Preset");
    cmbCompare = new ComboBox(CompareFrame, vbComboDropdownList);
    // The list as wide as its first entry needs in our face, the button beside it and the frame round both;
    // the page grows to hold the frame.
    cmbCompare->Move(120, 420, 2055, 315);
    cmbCompare->SetWidth(std::max(2055.0, cmbCompare->TextWidth(kSelectCompare)));
    // The lists name presets by their names, as long as a name may be: a chosen entry wider than its list
    // shows cut short, whole in the list's tool tip and in the open list.
    for (ComboBox* list : {cmbPowerOn->cbCombo(), LastExecuted, cmbCompare}) list->SetShortensEntries(true);
    // Everything to the right follows from the list's width. At the minimum of 2055 the button
    // starts at 2265, the frame comes to 3360 and the page would need 13365, so 13560 stays. Once
    // the text needs over 195 more than the minimum, the page widens.
    cmdCompare = PresetsButton(CompareFrame, cmbCompare->Left() + cmbCompare->Width() + 90, 405, 975, "Compare");
    CompareFrame->SetWidth(cmdCompare->Left() + cmdCompare->Width() + 120);
    const double pageWidth = CompareFrame->Left() + CompareFrame->Width() + 120;
    if (pageWidth > Width()) Move(0, 0, pageWidth, Height());

    for (int i = 0; i < kSlots; ++i) {
        // The remainder gives the column and the quotient the row: slot 5 is column 1, row 1, so
        // left is 120 + 3360 = 3480 and top is 1140 + 1275 = 2415.
        const double left = 120 + (i % 4) * (kPresetSlotWidth + 120);
        const double top = kPresetSlotsTop + (i / 4) * (kPresetSlotHeight + 60);
        auto* frame = PresetsMake<Frame>(this, left, top, kPresetSlotWidth, kPresetSlotHeight);
        framePreset.push_back(frame);
        auto* name = PresetsMake<RichTextBox>(frame, 120, 270, 3000, 360);
        mNames.Prepare(name);
        txtPresetName.push_back(name);
        cmdSelectPreset.push_back(PresetsButton(frame, 120, 750, 930, "Restore"));
        cmdStorePreset.push_back(PresetsButton(frame, 1155, 750, 930, "Save"));
        cmdKillPreset.push_back(PresetsButton(frame, 2190, 750, 930, "Delete"));
        // The handlers get the slot, not a preset number. The bank is read at the click, so these
        // connections stay right when the bank changes.
        cmdSelectPreset.back()->Click.Connect([this, i] { cmdSelectPreset_Click(i); });
        cmdStorePreset.back()->Click.Connect([this, i] { cmdStorePreset_Click(i); });
        cmdKillPreset.back()->Click.Connect([this, i] { cmdKillPreset_Click(i); });
        // After the name's own commit: the lists show the new name.
        // The focus has moved on when this runs: the box's own binding stores the name first.
        name->LostFocus.Connect([this, name] {
            bool cancel = false;
            name->Validate.Raise(cancel);
            FillLists();
        });
    }
    // Sits below four rows of slots: 1140 + 4 * 1275 + 30 = 6270. With its height of 435 it ends
    // at 6705, within the page height of 6840, so a fifth row would need both changed.
    GlobalMute = PresetsMake<KIRVButton>(this, 120, kPresetSlotsTop + 4 * (kPresetSlotHeight + 60) + 30, 1215, 435);
    GlobalMute->SetCaption("Safety Mute");
    GlobalMute->SetColor(65535);
    GlobalMute->SetFlash(true);

    // The flag lets Form_Load set the first bank without a refresh from here, as it calls
    // BankRefresh itself right after.
    cmdBankChoice->Change.Connect([this] {
        if (!mBankChanging) BankRefresh();
    });
    cmbPowerOn->Click.Connect([this] {
        if (UserOperation()) cmbPowerOn_Click();
    });
    LastExecuted->Click.Connect([this] { LastExecuted_Click(); });
    cmdCompare->Click.Connect([this] { cmdCompare_Click(); });
    GlobalMute->Click.Connect([this] { ValidatePattern(); });
    Load.Connect([this] { Form_Load(); });
}

FDQ57xxPresets::~FDQ57xxPresets() = default;

// --- reading the documents ---

DocumentRef FDQ57xxPresets::PageDocument() const {
    IView* parent = Parent();
    return parent ? parent->Document() : nullptr;
}

// Null when the page has no document or the document's parent is not a chain. Callers then work on
// the page's own device alone.
std::shared_ptr<CDeviceChain> FDQ57xxPresets::Chain() const {
    auto doc = PageDocument();
    return doc ? std::dynamic_pointer_cast<CDeviceChain>(doc->Parent()) : nullptr;
}

// No document, no store, an empty value and a null all come back as an empty string. The readers
// below build on that and need no checks of their own.
std::string FDQ57xxPresets::Value(const DocumentRef& doc, const std::string& key) {
    IAttributeStore* store = doc ? doc->AttributeStore() : nullptr;
    if (!store) return {};
    const vb::Variant v = store->GetValue(key);
    return v.IsEmpty() || v.IsNull() ? std::string() : vb::CStr(v);
}

// The contents decide, not the label: a preset that has a name but no contents still counts as
// empty.
bool FDQ57xxPresets::Defined(const DocumentRef& doc, int n) {
    return !Value(doc, "Preset" + std::to_string(n) + "Contents").empty();
}

// Zero stands for "no power-on preset" and is also the answer for a missing or unreadable value.
// It is the number of the first factory preset too, so callers cannot tell that preset from none.
std::int32_t FDQ57xxPresets::PowerUp(const DocumentRef& doc) {
    const std::string v = Value(doc, "PresetPowerUp");
    try {
        return v.empty() ? 0 : vb::CLng(vb::Variant(v));
    } catch (const vb::VBError&) {
        return 0;
    }
}

std::string FDQ57xxPresets::PresetLabel(int n) const { return Value(PageDocument(), "Preset" + std::to_string(n) + "Label"); }

// Numbers below 16 are factory presets. Number 3 labelled "Hall" reads "Factory Preset 3: Hall",
// and number 16 is the first to read "User Preset".
std::string FDQ57xxPresets::EntryText(int n) const {
    return std::string(n < 16 ? "Factory Preset " : "User Preset ") + std::to_string(n) + ": " + PresetLabel(n);
}

// The result stays within 0 to 2, as it is multiplied by 16 to number the presets. A value that is
// no number gives bank 1, the one the page opens with.
int FDQ57xxPresets::Bank() const {
    try {
        return std::clamp(static_cast<int>(vb::CLng(cmdBankChoice->Value())), 0, 2);
    } catch (const vb::VBError&) {
        return 1;
    }
}

// Collects the other devices of the chain that offer the IDQ57xx interface, without the page's
// own. The engine is a plain pointer into the same object as the document reference beside it, so
// use it only while that entry is held.
std::vector<FDQ57xxPresets::Linked> FDQ57xxPresets::Candidates() const {
    std::vector<Linked> out;
    auto chain = Chain();
    auto own = PageDocument();
    if (!chain) return out;
    for (const DocumentRef& d : chain->Devices())
        if (auto* engine = dynamic_cast<IDQ57xx*>(d.get()); engine && d != own) out.push_back({d, engine});
    return out;
}

// Decides whether an operation touches this device, the linked ones as well, or nothing. Without
// candidates there is nothing to ask and the answer is One. None means the operation must be
// dropped, and callers test for it before changing a device.
FDQ57xxPresets::Scope FDQ57xxPresets::DecideScope(const std::vector<Linked>& candidates, std::int32_t type, int n) {
    if (candidates.empty()) return Scope::One;
    auto app = GetApplication();
    IAttributeStore* settings = app ? app->AttributeStore() : nullptr;
    // A missing store, an unset value or one that does not convert gives the fallback. With no
    // settings at all the question is therefore asked.
    auto flag = [settings](const char* key, bool fallback) {
        if (!settings) return fallback;
        const vb::Variant v = settings->GetValue(key);
        try {
            return v.IsEmpty() || v.IsNull() ? fallback : vb::CBool(v);
        } catch (const vb::VBError&) {
            return fallback;
        }
    };
    // With the question switched off, the one stored choice answers for restoring, deleting and
    // the power-on preset too, not just for saving.
    if (!flag("ShowLinkedPresetsNag", true)) return flag("SaveLinkedPresets", false) ? Scope::All : Scope::One;
    auto* dialog = new FSavePresetsDialog();
    if (!CheckObject(dialog)) return Scope::None;
    dialog->SetDialogType(type);
    dialog->SetPresetNumber(static_cast<std::int16_t>(n));
    platform::Load(*dialog);
    dialog->Show(platform::vbModal, this);
    // The answer is taken before the dialog is unloaded, while its state still stands.
    const std::string code = dialog->ReturnCode();
    if (dialog->Loaded()) platform::Unload(*dialog);
    // Each operation takes only the two answers of its own question.
    static const char* const kCodes[][2] = {
        {"SaveToOne", "SaveToAll"}, {"RestoreToOne", "RestoreToAll"}, {"DeleteFromOne", "DeleteFromAll"},
        {"PowerOnOne", "PowerOnAll"}};
    // The type is the row number, so the rows must keep the order of the dialog's type constants;
    // a type out of range takes the nearest row. A code from another row matches neither answer
    // and ends as None.
    const auto& codes = kCodes[std::clamp(type, 0, 3)];
    if (code == codes[0]) return Scope::One;
    if (code == codes[1]) return Scope::All;
    return Scope::None;
}

// --- building the page ---

void FDQ57xxPresets::Form_Load() {
    SetChildStyle();
    Move(0, 0);
    FillLists();
    FillCompare();
    // Setting the bank raises Change. The flag holds that back, so the page is bound once, by the
    // call that follows.
    mBankChanging = true;
    cmdBankChoice->SetValue(vb::Variant(std::int32_t(1)));
    mBankChanging = false;
    BankRefresh();
    SetLoaded(true);
}

// Points the slots at the presets of the chosen bank. The label keys change with the bank, so the
// bindings are cleared and built anew, including the two that do not depend on it. Without the
// clearing, a name box would stay tied to the preset it showed before.
void FDQ57xxPresets::BankRefresh() {
    auto bindings = BindingCollection();
    if (!bindings || !PageDocument()) return;
    const ProgramWrite writing(*this);
    bindings->Clear();
    bindings->Add(GlobalMute, "Value", "GlobalMute", "", "", "Value");
    bindings->Add(LastExecuted, "ListIndex", "LastPresetExecuted", "", "", "Value");
    const int bank = Bank();
    const bool factory = bank == 0;
    const std::string prefix = factory ? "Factory Preset" : "User Preset";
    const int base = 16 * bank;
    const DocumentRef doc = PageDocument();
    for (int i = 0; i < kSlots; ++i) {
        // In bank 1, slot 3 is preset 19: its name is bound to "Preset19Label", and without
        // contents its frame reads "User Preset 19 (Empty)".
        const int n = base + i;
        const bool defined = Defined(doc, n);
        std::string suffix;
        // All three buttons are enabled first, as the last bank may have left them disabled. The
        // branches below only take away: factory presets can at most be restored, an empty user
        // preset can only be saved.
        cmdSelectPreset[i]->SetEnabled(true);
        cmdStorePreset[i]->SetEnabled(true);
        cmdKillPreset[i]->SetEnabled(true);
        if (factory) {
            cmdStorePreset[i]->SetEnabled(false);
            cmdKillPreset[i]->SetEnabled(false);
            txtPresetName[i]->SetLocked(true);
            cmdSelectPreset[i]->SetEnabled(defined);
        } else {
            txtPresetName[i]->SetLocked(false);
            if (!defined) {
                cmdSelectPreset[i]->SetEnabled(false);
                cmdKillPreset[i]->SetEnabled(false);
                suffix = " (Empty)";
            }
        }
        framePreset[i]->SetCaption(prefix + " " + std::to_string(n) + suffix);
        const std::string key = "Preset" + std::to_string(n) + "Label";
        txtPresetName[i]->SetTag(key);
        bindings->Add(txtPresetName[i], "Text", key, "", "", "Value");
        mNames.Bound(txtPresetName[i]);
        DQ57xxNameFields::Colour(txtPresetName[i]);
    }
}

// Refills two lists that count differently. The power-on list holds defined presets only, so the
// number travels as item data: with 0, 2 and 17 defined, index 2 carries 17. The other list holds
// every preset, so there the index is the number, and the last entry stands for an unknown one.
void FDQ57xxPresets::FillLists() {
    const ProgramWrite writing(*this);
    const DocumentRef doc = PageDocument();
    cmbPowerOn->SetEnableClickEvent(false);
    cmbPowerOn->Clear();
    LastExecuted->Clear();
    for (int n = 0; n < kPresets; ++n) {
        const std::string text = EntryText(n);
        if (Defined(doc, n)) {
            cmbPowerOn->AddItem(text);
            cmbPowerOn->SetItemData(cmbPowerOn->ListCount() - 1, n);
        }
        LastExecuted->AddItem(text);
    }
    LastExecuted->AddItem("<unknown>");
    cmbPowerOn->SetEnableClickEvent(true);
    ShowPowerOn();
    // The refill emptied the list: it shows the last restore again.
    try {
        const std::int32_t last = vb::CLng(vb::Variant(Value(doc, "LastPresetExecuted")));
        // The bound lets the index of "<unknown>" through as well. A number outside the list, or a
        // value that does not convert, selects nothing here.
        if (last >= 0 && last < LastExecuted->ListCount()) LastExecuted->SetListIndex(last);
    } catch (const vb::VBError&) {
    }
}

// Looks for the number in the item data, since positions shift as presets come and go. If the
// preset is not in the list, the selection is left as it was.
void FDQ57xxPresets::ShowPowerOn() {
    const std::int32_t powerUp = PowerUp(PageDocument());
    for (int i = 0; i < cmbPowerOn->ListCount(); ++i) {
        if (cmbPowerOn->ItemData(i) != powerUp) continue;
        const ProgramWrite writing(*this);
        cmbPowerOn->SetEnableClickEvent(false);
        cmbPowerOn->SetListIndex(i);
        cmbPowerOn->SetEnableClickEvent(true);
        return;
    }
}

// Lists presets with and without contents, so that the index minus one is always the preset
// number; cmdCompare_Click sorts out the empty ones.
void FDQ57xxPresets::FillCompare() {
    const ProgramWrite writing(*this);
    cmbCompare->Clear();
    cmbCompare->AddItem(kSelectCompare);
    for (int n = 0; n < kPresets; ++n) cmbCompare->AddItem(EntryText(n));
    cmbCompare->SetListIndex(0);
}

// The document sends the text in its own name, for example: Unit Preset 17 "Hall" saved. The label
// is read at this moment, not when the operation began.
void FDQ57xxPresets::StatusText(int n, const std::string& what) {
    const DocumentRef doc = PageDocument();
    if (!doc) return;
    const std::string text = doc->InstanceName() + " Preset " + std::to_string(n) + " \"" + PresetLabel(n) + "\" " + what;
    doc->SendNotify(doc, "StatusText", vb::Variant(text));
}

// Brings the page in line after the document reports a change. For the preset events the value is
// the preset number. Saving and deleting change which presets are defined, so these two also
// refill the lists.
void FDQ57xxPresets::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    int n = 0;
    try {
        n = static_cast<int>(vb::CLng(value));
    } catch (const vb::VBError&) {
        n = 0;
    }
    if (name == "PresetUpdated") {
        BankRefresh();
        ShowPowerOn();
    } else if (name == "PowerOnPresetUpdated") {
        ShowPowerOn();
    } else if (name == "PresetSaved") {
        BankRefresh();
        ShowPowerOn();
        FillLists();
        StatusText(n, "saved.");
    } else if (name == "PresetSelected") {
        StatusText(n, "selected.");
    } else if (name == "PresetDeleted") {
        // A deleted preset cannot stay the power-on preset, so the setting goes back to 0.
        // cmdKillPreset_Click leaves this to the notification for the page's own device and does
        // it itself for linked ones.
        if (PowerUp(PageDocument()) == n) SetValue("PresetPowerUp", vb::Variant(std::int16_t(0)));
        BankRefresh();
        ShowPowerOn();
        FillLists();
        StatusText(n, "deleted.");
    }
}

// --- the operations ---

void FDQ57xxPresets::cmdSelectPreset_Click(int slot) {
    const int n = 16 * Bank() + slot;
    const DocumentRef doc = PageDocument();
    auto* own = dynamic_cast<IDQ57xx*>(doc.get());
    if (!own) return;
    auto chain = Chain();
    if (chain) {
        // Devices queued by an earlier restore are dropped before this one collects its own. The
        // collection counts from 1 and closes up after a removal, so taking entry 1 until none is
        // left empties it.
        chain->SetRestoreAllPresetsInitiated(false);
        while (chain->RestoreAllPresetsDevices().Count() > 0) chain->RestoreAllPresetsDevices().Remove(1);
    }
    // Only linked devices that hold this preset take part; if none does, no scope question
    // appears. The queue is keyed by address, and the Contains test keeps an address from being
    // added twice.
    std::vector<Linked> candidates;
    for (const Linked& l : Candidates()) {
        if (!Defined(l.Document, n)) continue;
        candidates.push_back(l);
        auto device = std::dynamic_pointer_cast<IDevice>(l.Document);
        const std::string address = device ? device->Address() : std::string();
        if (chain && !address.empty() && !chain->RestoreAllPresetsDevices().Contains(address))
            chain->RestoreAllPresetsDevices().Add(l.Document, address);
    }
    const Scope scope = DecideScope(candidates, FSavePresetsDialog::kRestore, n);
    if (scope == Scope::None) return;
    if (Defined(doc, n) && !PresetsYes("Are you sure you want to restore preset " + PresetLabel(n) + "?", "Restore Preset"))
        return;
    const auto restore = [n](const DocumentRef& d) {
        if (auto* engine = dynamic_cast<IDQ57xx*>(d.get())) engine->SelectPreset(static_cast<std::int16_t>(n));
    };
    if (scope == Scope::One) {
        own->SelectPreset(static_cast<std::int16_t>(n));
        return;
    }
    if (chain && chain->Online()) {
        auto& sequence = chain->RestoreAllPresetsDevices();
        auto self = std::dynamic_pointer_cast<IDevice>(doc);
        const std::string address = self ? self->Address() : std::string();
        if (!address.empty() && !sequence.Contains(address)) sequence.Add(doc, address);
        // An offline document applies the preset itself and no reply moves the sequence on: those are
        // restored at once, and the sequence starts with the first device that will answer.
        for (int i = sequence.Count(); i >= 1; --i) {
            // Goes from the end down because a removal shifts the entries behind it. If entry 2 of
            // 3 goes, the old third one moves to 2, but it has been looked at already.
            const DocumentRef d = sequence.Item(i);
            auto device = std::dynamic_pointer_cast<IDevice>(d);
            if (device && device->Online()) continue;
            sequence.Remove(i);
        }
        // Goes through the candidates rather than the queue, so a device without an address, which
        // was not queued, is still restored if it is offline.
        for (const Linked& l : candidates) {
            auto device = std::dynamic_pointer_cast<IDevice>(l.Document);
            if (!device || !device->Online()) restore(l.Document);
        }
        if (!self || !self->Online()) restore(doc);
        if (sequence.Count() == 0) return;
        // The flag is up before the first restore goes out, so that it is set when the answer
        // comes. Only the first device is addressed here; the others stay queued for the replies
        // to move on to.
        chain->SetRestoreAllPresetsInitiated(true);
        restore(sequence.Item(1));
        return;
    }
    // With no chain, or the chain offline, no replies are awaited: each candidate is restored
    // directly, this device last.
    for (const Linked& l : candidates) restore(l.Document);
    own->SelectPreset(static_cast<std::int16_t>(n));
}

void FDQ57xxPresets::cmdStorePreset_Click(int slot) {
    const int n = 16 * Bank() + slot;
    const DocumentRef doc = PageDocument();
    auto* own = dynamic_cast<IDQ57xx*>(doc.get());
    if (!own) return;
    const std::vector<Linked> candidates = Candidates();
    const Scope scope = DecideScope(candidates, FSavePresetsDialog::kSave, n);
    if (scope == Scope::None) return;
    if (Defined(doc, n) &&
        !PresetsYes("Preset " + PresetLabel(n) + " is not empty.  Are you sure you want to overwrite the previous contents?",
                    "Save Preset"))
        return;
    // Whether any linked device lacks a power-on preset picks the question. For One, or All with
    // none lacking, only this device's own setting matters. For All with linked devices at 5 and 0
    // and this one at 7, the second question appears, and a yes changes just the device at 0.
    const bool someLack = std::any_of(candidates.begin(), candidates.end(),
                                      [](const Linked& l) { return PowerUp(l.Document) == 0; });
    bool powerOn = false;
    const std::string number = std::to_string(n);
    if ((scope == Scope::One || !someLack) && PowerUp(doc) == 0) {
        powerOn = PresetsYes("You have not defined a power-on preset yet.  Would you like to make Preset " + number +
                                 " the power-on preset?",
                             "Set Power-on Preset");
    } else if (scope == Scope::All && someLack) {
        powerOn = PresetsYes("Some of the linked Halvin devices do not have a power-on preset defined yet.\r\n\r\n"
                             "Would you like to make Preset " + number + " the power-on preset for these devices?",
                             "Set Power-on Preset");
    }
    const auto save = [n, powerOn](const DocumentRef& d) {
        auto* engine = dynamic_cast<IDQ57xx*>(d.get());
        if (!engine) return;
        // Read before the save: an offline save can bring the power-on notification with it.
        const bool lacks = PowerUp(d) == 0;
        engine->StorePreset(static_cast<std::int16_t>(n));
        if (powerOn && lacks) engine->SetPowerOnPreset(static_cast<std::int16_t>(n));
    };
    if (scope == Scope::All)
        for (const Linked& l : candidates) save(l.Document);
    save(doc);
}

// Deletes the preset here or on the linked devices too. Each path asks for its own confirmation
// after the scope is known, so the text can say how far the delete reaches.
void FDQ57xxPresets::cmdKillPreset_Click(int slot) {
    const int n = 16 * Bank() + slot;
    const DocumentRef doc = PageDocument();
    auto* own = dynamic_cast<IDQ57xx*>(doc.get());
    if (!own) return;
    const std::vector<Linked> candidates = Candidates();
    const Scope scope = DecideScope(candidates, FSavePresetsDialog::kDelete, n);
    if (scope == Scope::None) return;
    const std::string label = PresetLabel(n);
    if (scope == Scope::All) {
        if (!PresetsYes("Are you sure you want to delete preset " + label + " from all devices?", "Delete Preset"))
            return;
        for (const Linked& l : candidates) {
            if (!Defined(l.Document, n)) continue;
            // Compared before the delete, while the device's setting is still the one from before.
            // If the deleted preset was its power-on preset, the device goes back to 0.
            const bool powerOn = PowerUp(l.Document) == n;
            l.Engine->KillPreset(static_cast<std::int16_t>(n));
            if (powerOn) l.Engine->SetPowerOnPreset(0);
        }
        own->KillPreset(static_cast<std::int16_t>(n));
        return;
    }
    if (PresetsYes("Are you sure you want to delete preset " + label + " from this device?", "Delete Preset"))
        own->KillPreset(static_cast<std::int16_t>(n));
}

void FDQ57xxPresets::cmbPowerOn_Click() {
    const DocumentRef doc = PageDocument();
    if (!doc || cmbPowerOn->ListIndex() < 0) return;
    const std::int32_t old = PowerUp(doc);
    // The item data is the preset number; the list index would be wrong as soon as an undefined
    // preset is left out before it.
    const std::int32_t chosen = cmbPowerOn->CurrentItemData();
    const std::vector<Linked> candidates = Candidates();
    const Scope scope = DecideScope(candidates, FSavePresetsDialog::kPowerOn, chosen);
    // The list already shows the new pick, so the old preset is put back. The click event is off
    // meanwhile, or the correction would start this handler again.
    if (scope == Scope::None) {
        const ProgramWrite writing(*this);
        cmbPowerOn->SetEnableClickEvent(false);
        cmbPowerOn->SetCurrentItemData(old);
        cmbPowerOn->SetEnableClickEvent(true);
        return;
    }
    const auto preset = static_cast<std::int16_t>(chosen);
    if (scope == Scope::All) {
        std::vector<Linked> missing, holding;
        // Linked devices are split by whether they hold the chosen preset. Holders get it as
        // power-on preset at once. The others first store their current settings under that
        // number, and only after a yes; after a no they keep what they had.
        for (const Linked& l : candidates) (Defined(l.Document, chosen) ? holding : missing).push_back(l);
        if (!missing.empty() &&
            PresetsYes("Preset " + std::to_string(chosen) + " is not defined on all devices.\r\n\r\n"
                       "Do you want to create it with the current settings on those devices?",
                       "Create Power-On Preset On Other Devices"))
            for (const Linked& l : missing) {
                l.Engine->StorePreset(preset);
                l.Engine->SetPowerOnPreset(preset);
            }
        for (const Linked& l : holding) l.Engine->SetPowerOnPreset(preset);
    }
    // This device takes the choice through the page's own attribute, for both scopes; the engine
    // calls above cover the linked devices only.
    SetValue("PresetPowerUp", vb::Variant(preset));
}

void FDQ57xxPresets::cmdCompare_Click() {
    const int k = cmbCompare->ListIndex();
    auto* own = dynamic_cast<IDQ57xx*>(PageDocument().get());
    if (k < 1 || !own) return;
    // Entry 0 is the prompt and -1 means no selection, and both have returned above. Entry 20 is
    // preset 19.
    const int preset = k - 1;
    // A preset of which the project holds no settings compares with nothing, and opens no results: the
    // user is told rather than left with no window and no word.
    if (Value(PageDocument(), "Preset" + std::to_string(preset) + "Contents").empty()) {
        platform::MsgBox(std::string(preset < 16 ? "Factory Preset " : "User Preset ") + std::to_string(preset) +
                             " holds no settings in the project, so there is nothing to compare it with.",
                         platform::vbOKOnly | platform::vbInformation, "Compare Preset");
        return;
    }
    try {
        own->ComparePreset(static_cast<std::int16_t>(preset));
    } catch (const vb::VBError&) {
    } catch (const std::exception&) {
    }
}

// Puts back the entry for the last restore after a pick by the user. Setting the index can raise
// Click again; that call comes from a program write and ends at the first line.
void FDQ57xxPresets::LastExecuted_Click() {
    if (!UserOperation()) return;
    const ProgramWrite writing(*this);
    try {
        const std::int32_t last = vb::CLng(vb::Variant(Value(PageDocument(), "LastPresetExecuted")));
        if (last >= 0 && last < LastExecuted->ListCount()) LastExecuted->SetListIndex(last);
    } catch (const vb::VBError&) {
    }
}
