/*
 * Runs one model fixture as a live device document by calling the document, engine, store and
 * device bases in a fixed order. Creation adds the signals, builds and resets the attributes, and
 * only then subscribes to DataChanged. From then on a change passes HandleDataChange and
 * SendAttribute into the engine, and PassToDevice records the commands the engine issues. Replies
 * enter through Receive, which drops those for other addresses.
 */
#include "support/dq57xx/TestModelDocument.h"

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "support/dq57xx/FixtureStore.h"

namespace mwtest {

// The fixture is held by reference and must outlive the document, as those from AllModelFixtures
// do. An empty builder is replaced here because calling an empty std::function throws.
TestModelDocument::TestModelDocument(const ModelFixture& fixture, StoreBuilder builder)
    : mFixture(fixture), mBuilder(builder ? std::move(builder) : StoreBuilder(AddFixtureStore)) {}

void TestModelDocument::Create(const std::string& instanceName,
                               const std::shared_ptr<CDocTemplate>& docTemplate, const DocumentRef& parent,
                               const std::shared_ptr<CDocViewFactory>& factory,
                               const DocumentRef& implementer, const std::string& key) {
    IDocument::Create(instanceName, docTemplate, parent, factory, implementer, key);
    IDQ57xx::Create(this);
    // The signals have to be in before CreateAttributes, which hands SignalList() to the store
    // builder.
    for (const auto& row : mFixture.Signals)
        AddSignal(row.Name, row.Title, row.Group, row.Kind);
    IAttributeStore::Create(this);
    CreateAttributes();
    ResetAttributes();
    IDevice::Create(this);
    // Subscribed last, so the values set while the attributes are built and reset do not arrive in
    // HandleDataChange through this handler.
    mDataChanged =
        decltype(mDataChanged)(DataChanged, [this](const std::string& name, const vb::Variant& value,
                                                   const AttributeRef&) { HandleDataChange(name, value); });
}

void TestModelDocument::Destroy() {
    // The handler captures this, so it goes first; a change raised while the bases are torn down
    // then no longer reaches HandleDataChange.
    mDataChanged.Reset();
    IDQ57xx::Destroy();
    IDevice::Destroy();
    IDocument::Destroy();
    IAttributeStore::Destroy();
}

void TestModelDocument::CreateAttributes() {
    // The builder runs first because the two checks below look at what it stored. With letter 'F'
    // the address added here is "F00".
    mBuilder(*this, SignalList());
    // The device base's own, unless the store has them (the settings table does).
    if (!Store()->GetAttribute("Address"))
        Add("Address", vb::Variant(std::string(1, mFixture.AddressLetter) + "00"), CAttribute::kSaved, "");
    if (!Store()->GetAttribute("Online")) Add("Online", vb::Variant(false), 0, "");
}

void TestModelDocument::ModelSettingsTable(IAttributeStore& store, const CSignals&) {
    // The store must be the document itself, seen through another base; for an object that is no
    // IDQ57xx the reference cast throws std::bad_cast. The qualified call below runs the engine's
    // own version. A call that landed in this class's CreateAttributes would run the builder, and
    // with it this function, again.
    auto& engine = dynamic_cast<IDQ57xx&>(store);
    engine.IDQ57xx::CreateAttributes();
    if (engine.Model() == DQ57xxModel::DQ5746e) store.Add("HeadsetInterface", vb::Integer(0), 321, "");
}

void TestModelDocument::ResetAttributes() {
    SetBlockDataTransmit(true);
    IAttributeStore::ResetAttributes();
    LoadDefaults(DQ57xxDefaultsFileName(mFixture.Id));
    SetBlockDataTransmit(false);
}

void TestModelDocument::InitFeatures() {
    // Every model records the three from the same firmware on.
    AddFeature(ModelFixture::kPBusFeature, ModelFixture::kPBusFeatureFrom, "");
    AddFeature("FastMacroUpload", ModelFixture::kPBusFeatureFrom, "");
    AddFeature("FastLogicUpload", ModelFixture::kPBusFeatureFrom, "");
}

bool TestModelDocument::Receive(const std::string& address, const std::string& reply,
                                const std::string& extra) {
    // False tells the caller that the line belongs to another document; SimBridge gathers the
    // lines nobody takes from it. The match is on the whole address, so "F00" does not take a line
    // for "F01".
    if (address != Address()) return false;
    IDevice::Receive(address, reply, extra);
    HandleMessage(address, reply);
    return true;
}

bool TestModelDocument::HandleDataChange(const std::string& name, const vb::Variant& value) {
    constexpr std::int32_t kNotForTheDevice = 0x1000000;
    const auto attribute = Store() ? Store()->GetAttribute(name) : nullptr;
    // False here means nothing was sent. A name the store does not know passes this test and
    // depends on Online() alone.
    if (attribute && (attribute->Flags() & kNotForTheDevice)) return false;
    if (!Online()) return false;
    return SendAttribute(name, value, false);
}

bool TestModelDocument::SendAttribute(const std::string& key, const vb::Variant& value, bool flag) {
    return IDQ57xx::SendAttribute(key, value, flag);
}

std::vector<TestModelDocument::SendCall> TestModelDocument::TakeSends() {
    std::vector<SendCall> out;
    out.swap(sends);
    return out;
}

bool TestModelDocument::PassToDevice(const std::string& command, const std::string& parameter,
                                     bool keepQueued, bool waitForAck) {
    // An index is kept instead of a reference, since a nested call may append and move the
    // elements. The size check below covers a list emptied by TakeSends during the call.
    const std::size_t index = sends.size();
    sends.push_back({command, parameter, keepQueued, waitForAck, false});
    const bool result = IDQ57xx::PassToDevice(command, parameter, keepQueued, waitForAck);
    if (index < sends.size()) sends[index].Result = result;
    return result;
}

} // namespace mwtest
