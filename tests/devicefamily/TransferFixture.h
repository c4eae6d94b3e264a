#pragma once
// The chain fixture of the six-model line with a running application (so the device base has its handshake
// timer on the virtual clock), documents on the model's real settings table, and a simulated device behind
// the test chain: every line the chain is asked to send goes to the simulator's in-process link, and every
// line the simulator sends comes back through the document's receive path (the device base's step first,
// then the reply parser). The feed can drop chosen lines of the device, and stall the link when a chosen
// line goes by.
//
//     TEST_F(TransferFixture, ...) {
//         auto& sim = AddSim(devsim::Model::DQ5790, 3, "2.4.0");
//         auto doc = MakeTableDocument(Model::DQ5790);   // "F03", online
//         doc->SetSupportsSegmentedDownload(true);
//         EXPECT_FALSE(RunDownload(*doc));
//     }

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ErrorFixture.h"
#include "support/dq57xx/DQ57xxFixture.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {

class TransferFixture : public DQ57xxFixture {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override;
    void TearDown() override;

    // A document of the model on its settings table (with the DQ5746e's "HeadsetInterface" last), in the
    // chain, online.
    std::shared_ptr<TestModelDocument> MakeTableDocument(Model model, const std::string& address = {});
    // A fresh simulated chain and link behind the test chain, in place of the old ones.
    void NewSim();
    // A simulated device behind the chain.
    devsim::Dq57xxDevice& AddSim(devsim::Model model, int number, const std::string& firmware = {});
    // A DQ5790 at F03 holding presets 16 and 20 and macros 0, 1 and 7.
    devsim::Dq57xxDevice& AddStockedDQ5790(const std::string& firmware = "2.4.0");
    // What a segmented download of that device asks, in order, when every answer came whole.
    static Lines SegmentedDumpRequests() {
        return {"DUMPN*?", "DUMPS", "DUMPL", "PRESETI0", "PRESETI1", "PRESETI2",
                "MACROI0", "MACROI1", "MACROI2", "MACROI3"};
    }

    // Starts the download on the document and runs the clock until its sequence ends (or limitMs passed).
    // `done` records what the chain was told at each end.
    void RunDownload(TestModelDocument& doc, platform::Milliseconds limitMs = 600000);
    // Runs the clock until nothing waits on the link or the document.
    void Settle(TestModelDocument& doc, platform::Milliseconds limitMs = 60000);

    // The device's line (without address) is dropped on its next `times` passes.
    void DropLine(const std::string& line, int times = 1) { mDrops[line] += times; }
    // The device's line is dropped on its pass-th pass from now on only (1 is the next): a repeat's count line.
    void DropPass(const std::string& line, int pass) { mDropPasses[line].insert(mPasses[line] + pass); }
    // The device's line arrives as `other` on its pass-th pass from now (a line spoilt on the way, or one sent
    // unasked in place of one lost).
    void ReplaceLine(const std::string& line, const std::string& other, int pass = 1) {
        mReplacements[line] = {mPasses[line] + pass, other};
    }
    // The link stalls for ms when the device's line (without address) passes the first time.
    void StallAt(const std::string& line, platform::Milliseconds ms) { mStalls[line] = ms; }
    // Every n-th line of the device is dropped, from a seed (same seed, same lines).
    void LoseEvery(int n, unsigned seed);

    // Requests the chain sent (wire form without the address) whose word is one of the download's.
    Lines TakeRequests();
    // Notifications of the document, as "Name=value"; positions are left out (see lastPosition).
    Lines TakeNotes();
    // The message boxes shown since the last call, as "title|text".
    Lines TakeBoxes();

    // Preset and macro contents as the document stores the simulator's lines.
    static std::string PresetText(const std::vector<std::string>& lines);
    static std::string MacroText(const std::vector<std::string>& lines);
    // Differences between the document and what the simulator holds: settings and labels through a second
    // document that reads the device's own segment lines, presets 16 to 47 and macros 0 to 255 directly.
    Lines DifferencesFromSim(TestModelDocument& doc, devsim::Dq57xxDevice& sim, Model model);

    RunningApplication application;
    std::unique_ptr<devsim::SimChain> sim;
    std::unique_ptr<devsim::SimLink> link;
    Lines requests;
    Lines notes;
    // Every line (without address) handed to a document, as it arrived.
    Lines received;
    std::string lastPosition;
    std::vector<bool> done;

private:
    void FromDevice(const std::string& bytes);

    std::string mBuffer;
    std::map<std::string, int> mDrops;
    std::map<std::string, std::set<int>> mDropPasses;
    std::map<std::string, int> mPasses;
    std::map<std::string, platform::Milliseconds> mStalls;
    std::map<std::string, std::pair<int, std::string>> mReplacements;
    int mLoseEvery = 0;
    unsigned mLoseState = 0;
    std::size_t mBoxesSeen = 0;
    vb::Event<const std::string&>::Scoped mReceived;
};

} // namespace mwtest
