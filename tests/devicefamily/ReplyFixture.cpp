#include "ReplyFixture.h"

#include <set>

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/VBError.h"
#include "support/dq57xx/FixtureStore.h"

namespace mwtest {

std::string Coded(std::initializer_list<int> values) {
    std::string text;
    for (int value : values)
        text += IDQ57xx::IntegerToChar(static_cast<std::int16_t>(value));
    return text;
}

std::string NoteText(const std::string& name, const vb::Variant& value) {
    if (value.IsObject()) return name + "=<" + vb::TypeName(value) + ">";
    try {
        return name + "=" + vb::CStr(value);
    } catch (const vb::VBError&) {
        return name + "=<" + vb::TypeName(value) + ">";
    }
}

std::string TypedText(const vb::Variant& value) {
    std::string text;
    try {
        text = vb::CStr(value);
    } catch (const vb::VBError&) {
    }
    return vb::TypeName(value) + ":" + text;
}

void AddReplyStore(IAttributeStore& store, const CSignals& channels) {
    AddFixtureStore(store, channels);
    auto text = [&store](const std::string& key) {
        store.Add(key, std::string(), CAttribute::kHardware, "");
    };
    text("Version");
    text("LogicInputState");
    for (int pin = 1; pin <= 24; ++pin)
        text("LogicInputState" + std::to_string(pin));
    text("LogicOutputState");
    for (int pin = 1; pin <= 20; ++pin)
        text("LogicOutputState" + std::to_string(pin));
    store.Add("RingMessages", false, CAttribute::kHardware, "");
    if (channels.SignalCount(0x20001) > 0) {
        store.Add("InputTNoise", false, CAttribute::kHardware, "");
        store.Add("InputTNoiseLevel", vb::Integer(0), CAttribute::kHardware, "");
    }
}

void RecordingModelDocument::IDevice_SetDeviceValue(const std::string& name, const vb::Variant& value) {
    if (Store() && Store()->GetAttribute(name)) stored.push_back(name + "=" + TypedText(value));
    TestModelDocument::IDevice_SetDeviceValue(name, value);
}

void RecordingModelDocument::RevertToDevice(const std::string& key) {
    if (Store() && Store()->GetAttribute(key)) reverted.push_back(key);
    TestModelDocument::RevertToDevice(key);
}

void RecordingView::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                           const vb::Variant& value) {
    static const std::set<std::string> kHints{"PresetUpdated",  "PresetDeleted", "PresetSaved",
                                              "PresetSelected", "PowerOnPresetUpdated", "ERROR#", "RESTNV",
                                              "SAVENV",         "RESETF",        "Freeze"};
    if (!kHints.contains(name)) return;
    updates.push_back(NoteText(name, value));
    sources.push_back(source);
}

std::vector<std::string> RecordingView::Take() {
    std::vector<std::string> out;
    out.swap(updates);
    sources.clear();
    return out;
}

void ChainChildDocument::Notify(const DocumentRef& sender, const std::string& name,
                                const vb::Variant& value) {
    if (name != "MacroUpdated") return;
    macroUpdates.push_back(NoteText(name, value));
    macroSources.push_back(sender);
}

void ReplyFixture::SetUp() {
    DQ57xxFixture::SetUp();
    line->factory->AddDocumentTemplate("Remote", "TestChainChild");
    line->factory->RegisterDocumentClass<ChainChildDocument>("TestChainChild");
    chainChild = std::dynamic_pointer_cast<ChainChildDocument>(
        line->factory->CreateDocument("Remote", "TestChainChild", chain));
    line->factory->DocumentNotify.Connect(
        [this](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "DSPLoad" || name == "DSPLoadDevice") rootNotes.push_back(NoteText(name, value));
        });
}

void ReplyFixture::TearDown() {
    line->factory->DocumentNotify.DisconnectAll();
    if (doc && view) doc->ForgetView(view.get());
    view.reset();
    doc.reset();
    chainChild.reset();
    DQ57xxFixture::TearDown();
}

std::shared_ptr<RecordingModelDocument> ReplyFixture::Watch(Model model, const std::string& address) {
    return Watch(FixtureOf(model), address);
}

std::shared_ptr<RecordingModelDocument> ReplyFixture::Watch(const ModelFixture& fixture,
                                                            const std::string& address) {
    // One registered class per fixture: the factory makes documents by class name.
    const std::string registered = fixture.ClassName + "/recording/" + fixture.FriendlyName;
    if (!line->factory->DocumentTemplates().Contains(registered)) {
        line->factory->AddDocumentTemplate(fixture.FriendlyName, registered);
        line->factory->RegisterDocumentClass(registered, [&fixture]() -> DocumentRef {
            return std::make_shared<RecordingModelDocument>(fixture);
        });
    }
    if (doc && view) doc->ForgetView(view.get());
    doc = std::dynamic_pointer_cast<RecordingModelDocument>(
        line->factory->CreateDocument(fixture.FriendlyName + " " + address, registered, chain));
    doc->SetAddress(address.empty() ? std::string(1, fixture.AddressLetter) + "03" : address);
    doc->SetOnline(true);
    view = std::make_shared<RecordingView>();
    doc->AddView(view.get());
    view->updates.clear();
    chain->TakeWire();
    doc->sends.clear();
    doc->stored.clear();
    return doc;
}

void ReplyFixture::ExpectReplies(const std::vector<ReplyRow>& rows) {
    for (const ReplyRow& row : rows) {
        doc->stored.clear();
        Reply(row.Line);
        EXPECT_EQ(TakeStored(), row.Stored) << "reply " << row.Line;
        EXPECT_EQ(TakeWire(), Lines{}) << "reply " << row.Line;
    }
}

void ReplyFixture::Reply(const std::string& line) {
    doc->Receive(doc->Address(), line, "");
}

std::vector<std::string> ReplyFixture::TakeStored() {
    std::vector<std::string> out;
    out.swap(doc->stored);
    return out;
}

} // namespace mwtest
