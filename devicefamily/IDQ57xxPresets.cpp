// Presets and macros. Online an operation only sends the device command: the device's answer comes back
// through the reply parser, which updates the attributes and tells the views. Offline it does the same work
// on the document and tells the device document's views itself.

#include <string>

#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/ICompareResultsView.h"
#include "framework/IView.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"

namespace {

// Every preset method here reads and writes its text under this name, so preset 5 is
// "Preset5Contents" throughout. A change to the format must keep all of them on one key.
std::string PresetKey(std::int16_t n) { return "Preset" + std::to_string(n) + "Contents"; }
// StepRemoteMacroListing in IDQ57xxErrors.cpp builds the same name by hand, so the two must change
// together.
std::string MacroKey(std::int16_t n) { return "Macro" + std::to_string(n) + "Contents"; }

// The owner as views and the factory take it: its implementer, or itself.
DocumentRef Reference(IDocument& document) {
    // If there is no implementer and no shared pointer owns the document, the result is a null
    // reference.
    if (DocumentRef self = document.Implementer()) return self;
    return std::dynamic_pointer_cast<IDocument>(document.weak_from_this().lock());
}

} // namespace

// Precondition: the caller has tested OwnerDocument(), because the pointer is used here without a
// check.
void IDQ57xx::NotifyViews(const std::string& hint, std::int16_t preset) {
    IDocument* document = OwnerDocument();
    document->UpdateAllViews(Reference(*document), hint, vb::Integer(preset));
}

// Precondition: the caller has tested OwnerDevice(). The text is of the kind StorePreset gets from
// SaveSettingsToString, or a macro's stored lines.
void IDQ57xx::ReplayLocally(const std::string& text) { OwnerDevice()->RestoreSettingsFromString(text); }

void IDQ57xx::SelectPreset(std::int16_t preset) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!OwnerDocument() || !device || !store) return;
    if (device->Online()) {
        SendToDevice("PRESETX" + std::to_string(preset), "", false, true);
        return;
    }
    const std::string contents = vb::CStr(store->GetValue(PresetKey(preset)));
    // An empty text counts as no preset: LastPresetExecuted keeps its old number and the views
    // hear nothing.
    if (contents.empty()) return;
    ReplayLocally(contents);
    // Set after the replay, so that nothing in the replayed text can overwrite the number, and
    // before the views are told, so that they find it in place.
    device->SetDeviceValue("LastPresetExecuted", vb::Integer(preset));
    NotifyViews("PresetSelected", preset);
}

void IDQ57xx::StorePreset(std::int16_t preset) {
    IDevice* device = OwnerDevice();
    if (!OwnerDocument() || !device || !OwnerAttributes()) return;
    if (device->Online()) {
        SendToDevice("PRESETW" + std::to_string(preset), "", false, true);
        return;
    }
    // The preset is a snapshot of the current settings and replaces whatever was stored under that
    // number.
    device->SetDeviceValue(PresetKey(preset), device->SaveSettingsToString());
    NotifyViews("PresetSaved", preset);
}

void IDQ57xx::SetPowerOnPreset(std::int16_t preset) {
    IDevice* device = OwnerDevice();
    if (!OwnerDocument() || !device || !OwnerAttributes()) return;
    if (device->Online()) {
        SendToDevice("PRESETP" + std::to_string(preset), "", false, true);
        return;
    }
    device->SetDeviceValue("PresetPowerUp", vb::Integer(preset));
    NotifyViews("PowerOnPresetUpdated", preset);
}

void IDQ57xx::KillPreset(std::int16_t preset) {
    IDevice* device = OwnerDevice();
    if (!OwnerDocument() || !device || !OwnerAttributes()) return;
    if (device->Online()) {
        SendToDevice("PRESETK" + std::to_string(preset), "", false, true);
        return;
    }
    // Deleting means storing an empty string, which SelectPreset and ComparePreset take as no
    // preset. PresetPowerUp is not touched here, even if it holds this number.
    device->SetDeviceValue(PresetKey(preset), std::string());
    NotifyViews("PresetDeleted", preset);
}

// Unlike SelectPreset, the offline path records no last number and sends the views no hint.
void IDQ57xx::ExecuteMacro(std::int16_t macro) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!OwnerDocument() || !device || !store) return;
    if (device->Online()) {
        SendToDevice("MACROX" + std::to_string(macro), "", false, true);
        return;
    }
    const std::string contents = vb::CStr(store->GetValue(MacroKey(macro)));
    if (!contents.empty()) ReplayLocally(contents);
}

void IDQ57xx::InitPreset(std::int16_t preset) {
    if (IDevice* device = OwnerDevice()) device->SetDeviceValue(PresetKey(preset), std::string());
}

// The stored text is emptied before the request goes out, so that lines added by AppendPreset
// start from nothing instead of following an earlier listing.
void IDQ57xx::ListPreset(std::int16_t preset) {
    if (!OwnerDocument() || !OwnerDevice()) return;
    InitPreset(preset);
    SendToDevice("PRESETL" + std::to_string(preset), "", false, true);
}

void IDQ57xx::AppendPreset(std::int16_t preset, const std::string& line) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!device || !store) return;
    const std::string contents = vb::CStr(store->GetValue(PresetKey(preset)));
    // The carriage return goes only between lines: "A" and then "B" give "A\rB", with none at the
    // end.
    device->SetDeviceValue(PresetKey(preset), contents.empty() ? line : contents + "\r" + line);
}

void IDQ57xx::InitMacro(std::int16_t macro) {
    if (IDevice* device = OwnerDevice()) device->SetDeviceValue(MacroKey(macro), std::string());
}

void IDQ57xx::WriteMacro(std::int16_t macro) {
    // Hands the stored contents back as a control value equal to the one held, which the store ignores.
    // Nothing calls it.
    IAttributeStore* store = OwnerAttributes();
    if (!OwnerDevice() || !store) return;
    store->SetControlValue(MacroKey(macro), store->GetValue(MacroKey(macro)));
}

// Replays the preset with the data source in compare mode and then shows the differences. The
// order matters: old compare values go first, then the flag goes on, then the text is replayed.
void IDQ57xx::ComparePreset(std::int16_t preset) {
    IDevice* device = OwnerDevice();
    IAttributeStore* store = OwnerAttributes();
    if (!OwnerDocument() || !device || !store || !store->Store()) return;
    const std::string contents = vb::CStr(store->GetValue(PresetKey(preset)));
    if (contents.empty()) return;
    // This copy keeps the data source alive through the replay. It is declared before the guard
    // and so outlives the raw pointer the guard holds.
    const std::shared_ptr<CDataSource> source = store->Store();
    source->ResetCompare();
    source->SetCompareFlag(true);
    // The replayed lines become compare values; the current ones stay.
    struct CompareOff {
        CDataSource* Source;
        ~CompareOff() { Source->SetCompareFlag(false); }
    } compareOff{source.get()};
    ReplayLocally(contents);
    // The guard acts only when the method is left, which is after the results are shown, so the
    // flag is cleared here first. The guard matters when the replay throws.
    source->SetCompareFlag(false);
    ShowCompareResults("Current", "Preset " + std::to_string(preset));
}

void IDQ57xx::ShowCompareResults(const std::string& localName, const std::string& remoteName) {
    IDocument* owner = OwnerDocument();
    auto factory = owner ? owner->DocViewFactory() : nullptr;
    if (!factory || !factory->Root()) return;
    IView* view = factory->CreateView("FCompareDialog", factory->Root());
    // A dynamic_cast of null gives null, so the one test below covers both a view that was not
    // created and one of another type.
    auto* results = dynamic_cast<ICompareResultsView*>(view);
    if (!results) return;
    results->SetLocalName(localName);
    results->SetRemoteName(remoteName);
    view->Show(std::string());
    results->DisplayDocument(Reference(*owner));
}
