/*
 * Feeds device replies to a test document and turns what they cause into plain text that tests can
 * compare. Watch makes a recording document with a recording view, and Reply then passes a line
 * through the document's receive path. Along the way the overridden methods write to the stored,
 * reverted and updates lists, while listeners under the chain and at the root keep macro and DSP
 * load notes. SetUp comes before Watch, and Watch before Reply or ExpectReplies, since those use
 * the current document. Free helpers build the expected texts, key lists and attribute store.
 */
#include "ReplyFixture.h"

#include <map>
#include <set>

#include "devicefamily/DQ57xxCommandTables.h"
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

// Objects are sorted out before the conversion, so they show only their type name. A plain value
// that refuses conversion to text takes the same bracketed form instead of ending the test.
std::string NoteText(const std::string& name, const vb::Variant& value) {
    if (value.IsObject()) return name + "=<" + vb::TypeName(value) + ">";
    try {
        return name + "=" + vb::CStr(value);
    } catch (const vb::VBError&) {
        return name + "=<" + vb::TypeName(value) + ">";
    }
}

// A value with no text form leaves the part after the colon empty, so the type can still be
// compared.
std::string TypedText(const vb::Variant& value) {
    std::string text;
    try {
        text = vb::CStr(value);
    } catch (const vb::VBError&) {
    }
    return vb::TypeName(value) + ":" + text;
}

// The pointer leads into a static map, so it stays valid for the rest of the run and the caller
// must not free it.
const std::string* DeviceDigitText(const std::string& key) {
    // A pin text has one flag for every pin, as the device holds it.
    static const std::map<std::string, std::string> kDigitTexts{
        {"LevelSelect", "1011"},
        {"DialNumber", "5551234"},
        {"LogicInputPolarity", "011000000000000000000001"},
        {"LogicOutputPolarity", "01100000000000000001"},
        {"LogicGroupSelect", "100000000000000000000110"},
        {"BaudSetting", "19200"}};
    // Every group's selection is the same kind of text.
    const bool group = key.starts_with("LogicGroup") && key.ends_with("Select");
    // A numbered group shares one entry: "LogicGroup5Select" is looked up as "LogicGroupSelect".
    const auto found = kDigitTexts.find(group ? std::string("LogicGroupSelect") : key);
    return found == kDigitTexts.end() ? nullptr : &found->second;
}

namespace {

// The channel keys a "*" key stands for, by the document's own selection.
std::vector<std::string> ChannelKeys(IDQ57xx& doc, const std::string& prefix,
                                     const std::string& setting, const dq57xx::ChannelSetting& row) {
    std::vector<std::string> keys;
    for (const auto& signal : doc.SelectSignals(row.All, {}, row.PassOver))
        keys.push_back(prefix + signal->Title() + setting);
    return keys;
}

bool HoldsKey(IDQ57xx& doc, const std::string& key) {
    return dynamic_cast<IAttributeStore&>(doc).Store()->GetAttribute(key) != nullptr;
}

} // namespace

// The slot digit is fixed at 3, which fits the "03" address Watch gives by default. "PB3" is
// tested against one signal kind, and every other first letter against the other.
bool OwnSlot(IDQ57xx& doc, const std::string& source) {
    if (source.size() != 3 || source[1] != 'B' || source[2] != '3') return false;
    return doc.SignalList().SignalCount(source[0] == 'P' ? 0x20001 : 0x21) >= 1;
}

// Works in two passes: channel settings are expanded through the document's selection, while
// matrix lists are gathered only from the keys passed in, in their order.
std::map<std::string, std::vector<std::string>> AllChannelLists(IDQ57xx& doc,
                                                                const std::vector<std::string>& stored) {
    std::map<std::string, std::vector<std::string>> lists;
    for (const auto& [family, find] : {std::pair{std::string("Input"), &dq57xx::FindInputSetting},
                                       std::pair{std::string("Output"), &dq57xx::FindOutputSetting}}) {
        // The set folds "Input1Gain" and "Input2Gain" into one setting, "Gain", so its list is
        // built once.
        std::set<std::string> settings;
        for (const std::string& key : stored) {
            // One character is allowed for the channel title: "Input3Gain" gives "Gain" from
            // position 6. A key with nothing after that character is passed over.
            if (!key.starts_with(family) || key.size() <= family.size() + 1) continue;
            const std::string setting = key.substr(family.size() + 1);
            if (const auto* row = find(setting); row && row->All != SignalSelection::None)
                settings.insert(setting);
        }
        for (const std::string& setting : settings) {
            std::vector<std::string> keys;
            // One stored channel is enough to bring in every selected channel the store holds,
            // even those absent from the stored keys.
            for (const std::string& key : ChannelKeys(doc, family, setting, *find(setting)))
                if (HoldsKey(doc, key)) keys.push_back(key);
            lists[family + "*" + setting] = keys;
        }
    }
    for (const std::string& key : stored) {
        if (!key.starts_with("Matrix")) continue;
        std::string input, output, property;
        IDQ57xx::ParseMatrixFieldName(key, input, output, property);
        // A gate key joins its input's row, so "Matrix3AGate" goes to "Matrix3*Gate". Gain and
        // mute keys join their output's column, so "Matrix3AGain" goes to "Matrix*AGain". Only the
        // columns leave out the device's own slot.
        if (property == "Gate") lists["Matrix" + input + "*Gate"].push_back(key);
        if ((property == "Gain" || property == "Mute") && !OwnSlot(doc, input))
            lists["Matrix*" + output + property].push_back(key);
    }
    return lists;
}

// The common fixture keys go in first. The noise keys follow only if the channels include the
// signal they belong to, so replies about them are recorded just for such models.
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
    // The note is taken from the value as handed in, before the base acts on it. A key the store
    // lacks is not noted but still reaches the base.
    if (Store() && Store()->GetAttribute(name)) stored.push_back(name + "=" + TypedText(value));
    TestModelDocument::IDevice_SetDeviceValue(name, value);
}

void RecordingModelDocument::RevertToDevice(const std::string& key) {
    // Noting the key before the base call keeps it in the list even if the base throws.
    if (Store() && Store()->GetAttribute(key)) reverted.push_back(key);
    TestModelDocument::RevertToDevice(key);
}

void RecordingView::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                           const vb::Variant& value) {
    static const std::set<std::string> kHints{"PresetUpdated",  "PresetDeleted", "PresetSaved",
                                              "PresetSelected", "PowerOnPresetUpdated", "ERROR#", "RESTNV",
                                              "SAVENV",         "RESETF",        "Freeze"};
    // Any other name is dropped here, so both lists grow together and an index in one matches the
    // other.
    if (!kHints.contains(name)) return;
    updates.push_back(NoteText(name, value));
    sources.push_back(source);
}

// The sources are dropped with the updates, so a test that needs them must read them before this
// call.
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

// The template and class must be registered before the factory can create the child by that class
// name. The inherited line and chain are used throughout, so the base set-up runs first.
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
    // The root listener writes to this fixture, so it is cut off before anything is released.
    line->factory->DocumentNotify.DisconnectAll();
    // The document was given a bare pointer to the view and must let go of it before the view is
    // destroyed. Both are null in a test that never called Watch.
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
        // The maker keeps a reference to the fixture, which must therefore outlive every later
        // creation under this name.
        line->factory->RegisterDocumentClass(registered, [&fixture]() -> DocumentRef {
            return std::make_shared<RecordingModelDocument>(fixture);
        });
    }
    // Watch may be called repeatedly in one test, so the earlier document drops its view before
    // both are replaced.
    if (doc && view) doc->ForgetView(view.get());
    doc = std::dynamic_pointer_cast<RecordingModelDocument>(
        line->factory->CreateDocument(fixture.FriendlyName + " " + address, registered, chain));
    // With no address given, a fixture whose letter is F ends up at "F03".
    doc->SetAddress(address.empty() ? std::string(1, fixture.AddressLetter) + "03" : address);
    doc->SetOnline(true);
    view = std::make_shared<RecordingView>();
    doc->AddView(view.get());
    // Creating the document and bringing it online may already leave records, so these are emptied
    // before the test starts.
    view->updates.clear();
    chain->TakeWire();
    doc->sends.clear();
    doc->stored.clear();
    return doc;
}

// A failed row does not stop the later ones. Wire lines are not emptied beforehand, so anything
// sent before the call counts against the first row.
void ReplyFixture::ExpectReplies(const std::vector<ReplyRow>& rows) {
    for (const ReplyRow& row : rows) {
        doc->stored.clear();
        Reply(row.Line);
        EXPECT_EQ(TakeStored(), row.Stored) << "reply " << row.Line;
        EXPECT_EQ(TakeWire(), Lines{}) << "reply " << row.Line;
    }
}

// The document's own address is passed along, so the line counts as coming from the watched
// device.
void ReplyFixture::Reply(const std::string& line) {
    doc->Receive(doc->Address(), line, "");
}

std::vector<std::string> ReplyFixture::TakeStored() {
    std::vector<std::string> out;
    out.swap(doc->stored);
    return out;
}

} // namespace mwtest
