#pragma once
// The chain fixture of the six-model line with everything a reply can reach: the device values it stores
// (recorded with their types as they are stored, for the keys the store holds), a view on the document that
// records every update (the preset, memory and error hints and "Freeze"), a listener at the root that records
// "DSPLoad" and "DSPLoadDevice", and a child document of the chain that records "MacroUpdated" with its
// source.
//
//     TEST_F(ReplyFixture, ...) {
//         Watch(Model::DQ5790);                 // at "F03", online
//         Reply("PRESETK4");
//         EXPECT_EQ(TakeStored(), (Lines{"Preset4Contents=String:"}));
//         EXPECT_EQ(view->Take(), (Lines{"PresetDeleted=4"}));
//     }

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/IDocument.h"
#include "framework/IView.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {

using Lines = std::vector<std::string>;

// One character per value, each the value's code as an all-channel list carries it.
std::string Coded(std::initializer_list<int> values);

// "Name=value", with the value as text, "<Nothing>" for an empty object reference.
std::string NoteText(const std::string& name, const vb::Variant& value);
// "Type:text" ("Integer:-20", "Boolean:True", "String:abc").
std::string TypedText(const vb::Variant& value);

// The texts that are digits on the device ("LevelSelect", "DialNumber", the logic polarities and group
// selections, "BaudSetting"),
// each at a typical value; nullptr for any other key. A reply word ends at the first digit, so a text that
// began with letters would run into the word.
const std::string* DeviceDigitText(const std::string& key);

// A slot of the device's own (at "x03") feeds no column of its bus: a "P" slot when the model has a
// telephone input, a "W" to "Z" slot when it has microphone inputs.
bool OwnSlot(IDQ57xx& doc, const std::string& source);

// The all-channel keys that the stored keys call for, each with the channel keys its list carries: "Input*"
// and "Output*" + setting by the document's own selection, matrix columns ("Matrix*" + output + "Gain" or
// "Mute", every source to one destination, a bus-slot column without the device's own slot) and gate rows
// ("Matrix" + input + "*Gate"), from the crosspoints the store holds.
std::map<std::string, std::vector<std::string>> AllChannelLists(IDQ57xx& doc,
                                                                const std::vector<std::string>& stored);

// The fixture store and the keys that only replies write: the firmware version, the logic pin states, the
// ring messages and the telephone input's noise cancellation.
void AddReplyStore(IAttributeStore& store, const CSignals& channels);

// A test model document on the reply store that also records every device value it stores.
class RecordingModelDocument : public TestModelDocument {
public:
    explicit RecordingModelDocument(const ModelFixture& fixture)
        : TestModelDocument(fixture, AddReplyStore) {}
    // "Key=Type:text" for every device value stored under a key the store holds, in order.
    std::vector<std::string> stored;
    // Every key that the revert of a refused command put back and the store holds, in order.
    std::vector<std::string> reverted;

protected:
    void IDevice_SetDeviceValue(const std::string& name, const vb::Variant& value) override;
    void RevertToDevice(const std::string& key) override;
};

// Records the updates a reply hands to the document's views (the preset, memory and error hints) and
// "Freeze"; the notifications that also reach views are left out.
class RecordingView : public IView {
public:
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                const vb::Variant& value) override;
    // The updates so far as "Name=value", and forgets them.
    std::vector<std::string> Take();

    std::vector<std::string> updates;
    // The source of every update, in the same order.
    std::vector<std::shared_ptr<IDocument>> sources;
};

// A document under the chain, where a chain's remote-control receiver lives.
class ChainChildDocument : public IDocument {
public:
    std::string ClassName() const override { return "TestChainChild"; }
    void Notify(const DocumentRef& sender, const std::string& name, const vb::Variant& value) override;

    std::vector<std::string> macroUpdates;
    std::vector<DocumentRef> macroSources;
};

class ReplyFixture : public DQ57xxFixture {
protected:
    // A reply line and the device values it stores ("Key=Type:text", in order; keys the store does not hold
    // are left out).
    struct ReplyRow {
        std::string Line;
        Lines Stored;
    };

    void SetUp() override;
    void TearDown() override;

    // Makes a recording document of the model (or of a fixture the models do not have) at the address
    // (default: its letter and "03"), online, and watches it: `doc`, `view`, and nothing recorded yet.
    std::shared_ptr<RecordingModelDocument> Watch(Model model, const std::string& address = {});
    std::shared_ptr<RecordingModelDocument> Watch(const ModelFixture& fixture,
                                                  const std::string& address = {});

    // The watched document's reply, through its receive path: the device base first, then the parser.
    void Reply(const std::string& line);
    // Each row's line in turn: exactly its stores, and nothing sent.
    void ExpectReplies(const std::vector<ReplyRow>& rows);
    // The device values stored so far, and forgets them.
    Lines TakeStored();
    // The wire lines so far, and forgets them.
    Lines TakeWire() { return chain->TakeWire(); }
    // A stored value as "Type:text".
    std::string Typed(const std::string& key) const { return TypedText(doc->GetValue(key)); }

    std::shared_ptr<RecordingModelDocument> doc;
    std::shared_ptr<RecordingView> view;
    std::shared_ptr<ChainChildDocument> chainChild;
    // "DSPLoad" and "DSPLoadDevice" as they reached the root, as "Name=value".
    Lines rootNotes;
};

} // namespace mwtest
