/*
 * Closes a loop between documents and a simulated device on the virtual clock. What the chain
 * sends is written to the link, and the bytes that come back are cut into lines, put through the
 * faults a test has asked for, and handed to the documents at the line's address. Nothing moves by
 * itself: RunDownload and Settle advance the clock until the exchange ends. What passes by is
 * collected in lists that tests read and empty, and DifferencesFromSim compares the end state with
 * the device.
 */
#include "TransferFixture.h"

#include "devicefamily/CDQ57xxSettingsTable.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"

namespace mwtest {

namespace {

// Compared as plain prefixes, so the star in DUMP* is a literal character; PRESETI0 counts as a
// request, PRESETX16 does not.
const char* const kRequestWords[] = {"DUMPN*?", "DUMPS", "DUMPL", "PRESETI", "MACROI", "DUMP*"};

bool IsRequest(const std::string& text) {
    for (const char* word : kRequestWords)
        if (text.rfind(word, 0) == 0) return true;
    return false;
}

} // namespace

void TransferFixture::SetUp() {
    application.Start();
    DQ57xxFixture::SetUp();
    Prompter().SetAnswerUnexpectedWithDefault(true);
    NewSim();
    // The link is looked up at each send, so NewSim can replace it without connecting this again.
    chain->onSend = [this](const TestChain::Line& line) {
        if (IsRequest(line.Text)) requests.push_back(line.Text);
        link->Write(line.Wire() + "\r");
    };
    chain->onSequenceDone = [this](bool success) { done.push_back(success); };
    line->factory->DocumentNotify.Connect(
        [this](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name.rfind("Autoscan", 0) != 0) return;
            if (name == "AutoscanDevicePosition") {
                lastPosition = vb::CStr(value);
                return;
            }
            notes.push_back(name + "=" + vb::CStr(value));
        });
}

// Taken down from the outside in: the hooks use this fixture and its link, the subscription hangs
// on the link, and the link was built on the simulated chain.
void TransferFixture::TearDown() {
    chain->onSend = nullptr;
    chain->onSequenceDone = nullptr;
    mReceived = {};
    link.reset();
    sim.reset();
    DQ57xxFixture::TearDown();
    application.Stop();
}

std::shared_ptr<TestModelDocument> TransferFixture::MakeTableDocument(Model model, const std::string& address) {
    return MakeDocument(model, address, [model](IAttributeStore& store, const CSignals& channels) {
        CDQ57xxSettingsTable(store, channels, model).Build();
        if (model == Model::DQ5746e) store.Add("HeadsetInterface", vb::Integer(0), 321, "");
    });
}

// Clearing the buffer keeps half a line of the old link from joining the first line of the new
// one. Faults already asked for and the pass counts carry over.
void TransferFixture::NewSim() {
    mReceived = {};
    link.reset();
    sim = std::make_unique<devsim::SimChain>();
    link = std::make_unique<devsim::SimLink>(*sim);
    mReceived = vb::Event<const std::string&>::Scoped(link->Received, [this](const std::string& bytes) {
        FromDevice(bytes);
    });
    mBuffer.clear();
}

devsim::Dq57xxDevice& TransferFixture::AddSim(devsim::Model model, int number, const std::string& firmware) {
    return sim->Add(model, number, firmware);
}

void TransferFixture::LoseEvery(int n, unsigned seed) {
    mLoseEvery = n;
    mLoseState = seed;
}

// Bytes may arrive in any portions: a tail without a CR waits for the next call. Each line leaves
// the buffer before it is handled, so a nested call would go on with the next line.
void TransferFixture::FromDevice(const std::string& bytes) {
    mBuffer += bytes;
    for (;;) {
        const std::size_t end = mBuffer.find('\r');
        if (end == std::string::npos) return;
        const std::string line = mBuffer.substr(0, end);
        mBuffer.erase(0, end + 1);
        // As the transports frame them: a line of the address alone (one cut short on the way) is no packet.
        if (line.size() < 4) continue;
        const std::string address = line.substr(0, 3);
        std::string reply = line.substr(3);
        // Counted before any fault applies, so dropped lines count as well. After two passes,
        // DropPass(line, 1) stores 3 and hits the next one.
        const int pass = ++mPasses[reply];
        if (auto drop = mDropPasses.find(reply); drop != mDropPasses.end() && drop->second.erase(pass) > 0) continue;
        if (auto drop = mDrops.find(reply); drop != mDrops.end() && drop->second > 0) {
            --drop->second;
            continue;
        }
        if (auto stall = mStalls.find(reply); stall != mStalls.end()) {
            link->Stall(stall->second);
            mStalls.erase(stall);
        }
        // The pass must match exactly, so a replacement whose pass was dropped above never
        // applies. The new text is copied first because erasing the entry destroys it.
        if (auto replaced = mReplacements.find(reply); replaced != mReplacements.end() && replaced->second.first == pass) {
            const std::string other = replaced->second.second;
            mReplacements.erase(replaced);
            reply = other;
        }
        if (mLoseEvery > 0) {
            // A repeatable pseudo-random sequence, so about one line in n is lost, not strictly
            // each n-th. Seed 1 gives 1103527590, whose upper half is 16838: the line is lost for
            // n = 2 and kept for n = 3.
            mLoseState = mLoseState * 1103515245u + 12345u;
            if ((mLoseState >> 16) % static_cast<unsigned>(mLoseEvery) == 0) continue;
        }
        received.push_back(reply);
        for (const auto& child : chain->Children()) {
            auto doc = std::dynamic_pointer_cast<TestModelDocument>(child);
            if (doc && doc->Address() == address) doc->Receive(address, reply, "");
        }
    }
}

void TransferFixture::RunDownload(TestModelDocument& doc, platform::Milliseconds limitMs) {
    doc.StartCommandSequence("DownloadAttributes");
    // The limit is virtual time, so a sequence that never ends stops the loop instead of hanging
    // the test; callers see it by the missing entry in done.
    const platform::Milliseconds until = Clock().Now() + limitMs;
    while (doc.CommandSequenceRunning() && Clock().Now() < until) Clock().Advance(50);
}

void TransferFixture::Settle(TestModelDocument& doc, platform::Milliseconds limitMs) {
    const platform::Milliseconds until = Clock().Now() + limitMs;
    while ((!link->Idle() || doc.WaitingForAck()) && Clock().Now() < until) Clock().Advance(50);
}

TransferFixture::Lines TransferFixture::TakeRequests() {
    Lines out;
    out.swap(requests);
    return out;
}

TransferFixture::Lines TransferFixture::TakeNotes() {
    Lines out;
    out.swap(notes);
    return out;
}

// The prompter's history is left as it is; mBoxesSeen marks how far it was read, and other prompts
// are passed over.
TransferFixture::Lines TransferFixture::TakeBoxes() {
    Lines boxes;
    const auto& history = Prompter().History();
    for (; mBoxesSeen < history.size(); ++mBoxesSeen) {
        const PromptRecord& record = history[mBoxesSeen];
        if (record.Kind == "MsgBox") boxes.push_back(record.Title + "|" + record.Text);
    }
    return boxes;
}

// Here a CR follows each line, in MacroText it only separates them: lines A and B give A, CR, B,
// CR here and A, CR, B there.
std::string TransferFixture::PresetText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r";
    return text;
}

std::string TransferFixture::MacroText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r") + line;
    return text;
}

// The reference document sits at number 98 and is offline, which is why Address and Online are
// left out of the comparison. Its text starts with the firmware version, ahead of the settings and
// labels.
TransferFixture::Lines TransferFixture::DifferencesFromSim(TestModelDocument& doc, devsim::Dq57xxDevice& device,
                                                           Model model) {
    auto reference = MakeTableDocument(model, std::string(1, doc.Address()[0]) + "98");
    reference->SetOnline(false);
    std::string text = "SWVER" + device.Firmware() + "\r";
    for (const auto& l : device.SettingsLines()) text += l + "\r";
    for (const auto& l : device.LabelLines()) text += l + "\r";
    reference->RestoreSettingsFromString(text);
    for (int n = 16; n <= 47; ++n)
        reference->SetDeviceValue("Preset" + std::to_string(n) + "Contents", PresetText(device.Preset(n)));
    for (int n = 0; n <= 255; ++n)
        reference->SetDeviceValue("Macro" + std::to_string(n) + "Contents", MacroText(device.Macro(n)));
    Lines differences;
    for (const auto& attribute : doc.Store()->Attributes()) {
        const std::string& name = attribute->Name();
        if (name == "Address" || name == "Online") continue;
        const vb::Variant expected = reference->GetValue(name);
        if (!DataSourceValuesEqual(attribute->Value(), expected))
            differences.push_back(name + ": " + vb::CStr(attribute->Value()) + " against " + vb::CStr(expected));
    }
    reference->Destroy();
    return differences;
}

// SegmentedDumpRequests lists the requests for this very stock, so a change here may need one
// there. The twelve x characters are coded gains, one per input: code 120 less 132 is -12.
devsim::Dq57xxDevice& TransferFixture::AddStockedDQ5790(const std::string& firmware) {
    auto& device = AddSim(devsim::Model::DQ5790, 3, firmware);
    device.Set("GAINI3", "-20");
    device.Set("LABELI3,", "Lectern");
    device.SetPreset(16, {"GAINI*" + std::string(12, 'x'), "MUTEI31", "GAINO1-6"});
    device.SetPreset(20, {"MUTEO21", "GAINI2-3"});
    device.SetMacro(0, {"PRESETX16", "MUTEI11"});
    device.SetMacro(1, {"MUTEI10"});
    device.SetMacro(7, {"GAINI1-10", "GAINI2-10", "GAINI3-10"});
    return device;
}

} // namespace mwtest
