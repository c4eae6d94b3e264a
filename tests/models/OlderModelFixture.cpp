/*
 * Joins real documents of the two older models to simulated devices and gives tests the means to
 * drive and compare them. SetUp puts one device of each model into a SimChain, wraps that in a
 * SimLink and lets a SimBridge join the link to the test chain. Documents then go online or
 * synchronise through their control values, while the bridge collects wire lines and the recorder
 * collects notes. The bridge is built from the chain and the link, so it is made after them and
 * released before the link.
 */
#include "OlderModelFixture.h"

#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Clock.h"

namespace mwtest {

namespace {

// Names are compared whole and with case, so "Setup" counts and "SETUP" does not. A name missing
// from this list never gets into the recorder's updates.
bool OlderViewOnlyNote(const std::string& name) {
    for (const char* n : {"CIDT", "CIDN", "CID#", "CIDX", "DIAL", "DTMF#", "CALLP#", "ERROR#", "RING!", "SAVENV",
                          "RESTNV", "Setup", "RESETF"})
        if (name == n) return true;
    return false;
}

} // namespace

std::string OlderNoteText(const std::string& name, const vb::Variant& value) {
    if (value.IsEmpty() || value.IsObject()) return name;
    return name + "=" + vb::CStr(value);
}

std::vector<std::string> OlderDifferencesFromSim(const DocumentRef& doc, devsim::OlderDevice& device,
                                                 const std::shared_ptr<CDocViewFactory>& factory,
                                                 const DocumentRef& chain) {
    std::string text;
    // The device's settings become one text of key and value pairs, each ended by a carriage
    // return, so that the reference document reads them through its own parser.
    for (const auto& key : device.Keys()) text += key + device.Get(key) + "\r";
    auto reference = factory->CreateDocument("reference", doc->ClassName(), chain);
    dynamic_cast<IDevice&>(*reference).RestoreSettingsFromString(text);
    std::vector<std::string> out;
    for (const auto& a : doc->AttributeStore()->Store()->Attributes()) {
        // The version is read, never replayed from a settings text.
        if (!a->Hardware() || vb::Left(a->Name(), 6) == "Preset" || a->Name() == "Version") continue;
        const std::string theirs = vb::CStr(reference->AttributeStore()->GetValue(a->Name()));
        // Values are compared as text: a document with -4 where the device has -3 gives
        // "PhoneInputGain: -4 against -3". An empty list means no difference.
        if (vb::CStr(a->Value()) != theirs) out.push_back(a->Name() + ": " + vb::CStr(a->Value()) + " against " + theirs);
    }
    factory->DestroyDocument(reference);
    return out;
}

void OlderViewRecorder::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    if (OlderViewOnlyNote(name)) updates.push_back(OlderNoteText(name, value));
}

std::vector<std::string> OlderViewRecorder::Take() {
    std::vector<std::string> out;
    out.swap(updates);
    return out;
}

void OlderModelFixture::RegisterClasses() {
    ModelDocumentFixture::RegisterClasses();
    factory->AddDocumentTemplate("DQ310", "CDQ310");
    factory->AddDocumentTemplate("DQ3612", "CDQ3612");
}

void OlderModelFixture::SetUp() {
    ModelDocumentFixture::SetUp();
    phone = &sim.AddDevice(std::make_unique<devsim::Dq310Device>(8));
    mixer = &sim.AddDevice(std::make_unique<devsim::Dq3612Device>(9));
    link = std::make_unique<devsim::SimLink>(sim);
    chain->ack = false;
    bridge = std::make_unique<SimBridge>(*chain, *link);
}

// The recorder is a member of this fixture and dies before the base class's members, so the
// documents in the factory must drop it first.
void OlderModelFixture::TearDown() {
    for (const auto& doc : factory->Documents().Items())
        if (doc) doc->ForgetView(&view);
    bridge.reset();
    link.reset();
    ModelDocumentFixture::TearDown();
}

void OlderModelFixture::GoOnline(const DocumentRef& doc) {
    chain->SetControlValue("Online", vb::Variant(true));
    Store(doc).SetControlValue("ForceOnline", vb::Variant(true));
    Device(doc).SetOnline(true);
}

// The direction and the request are set while the document is offline; the chain comes online
// before the document does.
void OlderModelFixture::Synchronise(const DocumentRef& doc, const std::string& direction) {
    Store(doc).SetControlValue("Online", vb::Variant(false));
    Store(doc).SetControlValue("SynchronizeDirection", vb::Variant(direction));
    Store(doc).SetControlValue("Synchronize", vb::Variant(true));
    chain->SetControlValue("Online", vb::Variant(true));
    Store(doc).SetControlValue("Online", vb::Variant(true));
    EXPECT_TRUE(platform::WaitWhile([&] { return Device(doc).CommandSequenceRunning(); }, 600000));
}

void OlderModelFixture::Settle(platform::Milliseconds limit) {
    Clock().Advance(50);
    // Documents are waited for one after another, each with the full limit; a timeout fails the
    // test without ending it.
    for (const auto& doc : factory->Documents().Items())
        if (auto* device = dynamic_cast<IDevice*>(doc.get())) {
            EXPECT_TRUE(platform::WaitWhile([&] { return device->WaitingForAck(); }, limit));
        }
    Clock().Advance(50);
}

// Only a matching prefix is cut: for "A08", the line "A08DIAL" becomes "DIAL", while a line for
// C09 stays whole.
std::vector<std::string> OlderModelFixture::Sent(const std::string& address) {
    std::vector<std::string> out;
    for (const auto& line : bridge->TakeSent())
        out.push_back(vb::Left(line, 3) == address ? line.substr(3) : line);
    return out;
}

} // namespace mwtest
