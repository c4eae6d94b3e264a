// The client against the device simulator: the test model document and its real device base talk to a
// simulated DQ5790 (and a DQ5746e and a DQ5705, for the telephone channels and the few channels) over the
// in-process link, on the virtual clock. Every change of a key that gives a command reaches the device, its
// echo comes back and stores the value that was set; every query stores the value the device holds. The
// simulator was written from the device's side, so a key that does not come back is a disagreement between
// the two readings of the protocol: the test lists each one with what went out and what came back, and names
// the few where the protocol itself reads two ways.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "CommandTestSupport.h"
#include "ReplyFixture.h"
#include "devicefamily/CDQ57xxSettingsTable.h"
#include "devicefamily/DQMatrixWalk.h"
#include "devicefamily/DQQueryWords.h"
#include "framework/CDataSource.h"
#include "platform/runtime/Strings.h"
#include "support/ScriptedPrompter.h"
#include "support/dq57xx/FixtureStore.h"
#include "support/dq57xx/SimBridge.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"

namespace mwtest {
namespace {

// The keys that change how the device talks: they are set last, to values that keep the conversation going.
bool ChangesTheTalk(const std::string& key) {
    static const std::set<std::string> kKeys{"ACKMode", "ErrorReporting", "BaudSetting", "FlowSetting",
                                             "NVLock",  "NVPassword",     "FrontLock",   "FrontPassword"};
    return kKeys.contains(key);
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

bool IsMacroContents(const std::string& key) {
    return key.starts_with("Macro") && key.ends_with("Contents");
}

// The value the device holds for a query, as the document stores it: the setting of the query's command form
// (the word and its fields), a flag as "True" or "False", a macro as its lines each ended by CR.
std::optional<std::string> DeviceValue(devsim::Dq57xxDevice& device, const DQQuery& query, bool flag) {
    if (query.ListsMacro) {
        std::string text;
        for (const std::string& line : device.Macro(query.Macro))
            text += line + "\r";
        return text;
    }
    if (query.Command == "SWVER") return device.Firmware();
    std::string form = query.Command;
    if (!device.Has(form) && form.ends_with(",")) form.pop_back(); // "SGGAIN," asks for "SGGAIN"
    if (!device.Has(form) && form.ends_with("0")) form.pop_back(); // "LIP0," asks for "LIP"
    if (!device.Has(form)) return std::nullopt;
    const std::string& value = device.Get(form);
    if (flag && (value == "0" || value == "1")) return value == "1" ? "True" : "False";
    return value;
}

class SimCrossCheck : public ReplyFixture {
protected:
    void SetUp() override {
        ReplyFixture::SetUp();
        // A document that makes the command lines of a value without sending them, and a device that checks
        // them before the real one hears them; it hears every line the real one accepts, so the two keep the
        // same state.
        const Model model = Which();
        const std::string at = std::string(1, FixtureOf(model).AddressLetter) + "03";
        scratchDoc = MakeDocument(model, at);
        scratchChain = std::make_unique<devsim::SimChain>();
        scratch = &scratchChain->Add(SimModel(model), 3);
        Watch(model);
        sim = std::make_unique<devsim::SimChain>();
        device = &sim->Add(SimModel(model), 3, Firmware());
        link = std::make_unique<devsim::SimLink>(*sim);
        bridge = std::make_unique<SimBridge>(*chain, *link);
        bridge->Attach(doc);
        // The document learns the firmware, on which its matrix columns depend, as a model does.
        doc->QueryAttribute("Version", false);
        Settle();
        bridge->TakeSent();
        bridge->TakeReceived();
        doc->stored.clear();
        modelTable = MakeDocument(model, std::string(1, FixtureOf(model).AddressLetter) + "05",
                                  [model](IAttributeStore& store, const CSignals& channels) {
                                      CDQ57xxSettingsTable(store, channels, model).Build();
                                  });
        // The DQ5746e adds its headset interface after the family's table.
        if (model == Model::DQ5746e) modelTable->Add("HeadsetInterface", vb::Integer(0), 0, "");
    }

    virtual Model Which() const { return Model::DQ5790; }
    // The simulated device's firmware; empty for the model's default.
    virtual std::string Firmware() const { return {}; }

    void AllChannelListsGoBothWays();

    static devsim::Model SimModel(Model model) {
        switch (model) {
        case Model::DQ5790:
            return devsim::Model::DQ5790;
        case Model::DQ5746e:
            return devsim::Model::DQ5746e;
        case Model::DQ5746:
            return devsim::Model::DQ5746;
        case Model::DQ5713:
            return devsim::Model::DQ5713;
        case Model::DQ5712:
            return devsim::Model::DQ5712;
        case Model::DQ5705:
            return devsim::Model::DQ5705;
        }
        return devsim::Model::DQ5790;
    }

    // The device refuses a setting it does not have: the fixture store holds every key the command builder
    // makes, the model's own settings table only those of the model (no dialler settings on a DQ5790), and
    // neither knows the address or the firmware, so both hold the crosspoints of the device's own bus slot
    // ("WB3" at "F03"), which feeds no sub-mix input of its own device, and those of the "P" sub-mix inputs.
    bool DeviceLacks(const std::string& key) {
        if (!modelTable->Store()->GetAttribute(key)) return true;
        if (!key.starts_with("Matrix")) return false;
        std::string input, output, property;
        IDQ57xx::ParseMatrixFieldName(key, input, output, property);
        // The "P" sub-mix inputs are matrix sources only from the firmware that has the P bus.
        if (input.starts_with("PM") && !doc->FeatureImplemented(ModelFixture::kPBusFeature)) return true;
        return OwnSlot(*doc, input);
    }

    void TearDown() override {
        bridge.reset();
        link.reset();
        sim.reset();
        scratchDoc.reset();
        modelTable.reset();
        scratchChain.reset();
        ReplyFixture::TearDown();
    }

    // Lets the clock run until the link is idle and the document waits for nothing.
    void Settle() {
        for (int i = 0; i < 200; ++i) {
            Clock().Advance(5);
            if (link->Idle() && !doc->WaitingForAck() && doc->CommandQueue().Count() == 0) return;
        }
    }

    // True when the document still waits for an acknowledgement; it then gives the command up, so that the
    // next key finds the base idle.
    bool Unstick() {
        if (!doc->WaitingForAck() && doc->CommandQueue().Count() == 0) return false;
        const std::string pending = doc->PendingCommand().Command;
        doc->CommandQueue().Clear();
        doc->IDevice::Receive(doc->Address(), pending, "");
        return true;
    }

    // The command lines of a key at a value, as a document with that value sends them (without address).
    std::vector<std::string> LinesAt(const std::string& key, const vb::Variant& value) {
        Store(*scratchDoc, key, value);
        std::vector<std::string> lines;
        for (const std::string& line : vb::Split(Diverted(*scratchDoc, key), "\r"))
            if (!line.empty()) lines.push_back(line);
        return lines;
    }

    // The first answer line of the scratch device that refuses, or "".
    std::string Refusal(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const devsim::Answer answer = scratch->Handle(line);
            for (const std::string& reply : answer.Lines)
                if (reply.starts_with("ERROR#")) return line + " -> " + reply;
        }
        return {};
    }

    // Values of the key's type that a device may take, the most telling first.
    static std::vector<vb::Variant> Candidates(const std::string& key, const vb::Variant& neutral) {
        // A pin text carries one character per pin.
        if (key == "LogicInputPolarity" || (key.starts_with("LogicGroup") && key.ends_with("Select")))
            return {std::string("011000000000000000000001")};
        // One character per level slot; the DQ5705 has two.
        if (key == "LevelSelect") return {*DeviceDigitText(key), std::string("01")};
        if (key == "LogicOutputPolarity") return {std::string("01100000000000000001")};
        if (const std::string* digits = DeviceDigitText(key)) return {*digits};
        if (neutral.IsBoolean()) return {!neutral.GetBoolean()};
        if (neutral.IsString()) return {std::string("Desk 12"), std::string("12"), std::string("1")};
        std::vector<vb::Variant> out;
        for (int n : {-20, -5, 3, 1, 2, 5, 12, 100, 1000, 20000, 20, 30, 300})
            out.push_back(neutral.Type() == vb::VarType::Long ? vb::Variant(vb::Long(n))
                                                              : vb::Variant(vb::Integer(n)));
        return out;
    }

    // "key: what went wrong", or "" when the key came back.
    struct Outcome {
        std::string Failure; // a disagreement
        std::string Refused; // the device refused every candidate (with the first refusal)
        bool Checked = false;
        bool HasCommand = true;
    };

    // One change through the document's own path, with a value the device takes.
    Outcome Change(const std::string& key) {
        Outcome outcome;
        const vb::Variant current = doc->GetValue(key);
        std::string firstRefusal;
        for (const vb::Variant& value : Candidates(key, current)) {
            if (vb::CStr(value) == vb::CStr(current)) continue;
            const auto lines = LinesAt(key, value);
            if (lines.empty()) {
                outcome.HasCommand = false;
                return outcome;
            }
            const std::string refusal = Refusal(lines);
            if (!refusal.empty()) {
                if (firstRefusal.empty()) firstRefusal = refusal;
                continue;
            }
            outcome.Checked = true;
            outcome.Failure = Send(key, value);
            if (outcome.Failure.empty()) outcome.Failure = Holds(key, value);
            return outcome;
        }
        outcome.Refused = key + ": " + firstRefusal;
        return outcome;
    }

    // "" when the device holds the value under the setting that the key's query asks for (or when no query
    // names a setting of the device).
    std::string Holds(const std::string& key, const vb::Variant& value) {
        DQQuery query;
        if (!DQBuildQuery(key, query) || query.ListsMacro) return {};
        const auto held = DeviceValue(*device, query, value.IsBoolean());
        if (!held || *held == vb::CStr(value)) return {};
        return key + "=" + vb::CStr(value) + ": the device holds " + *held;
    }

    // Sets the key as a user would and lets the device answer: "" when the echo stored the value.
    std::string Send(const std::string& key, const vb::Variant& value) {
        doc->stored.clear();
        bridge->TakeSent();
        bridge->TakeReceived();
        doc->SetControlValue(key, value);
        Settle();
        const auto sent = bridge->TakeSent();
        const auto received = bridge->TakeReceived();
        auto show = [&](const std::string& what) {
            return key + "=" + vb::CStr(value) + ": " + what + "; sent " + testing::PrintToString(sent) +
                   ", received " + testing::PrintToString(received) + ", stored " +
                   testing::PrintToString(doc->stored);
        };
        if (Unstick()) return show("not acknowledged");
        for (const std::string& line : received)
            if (line.find("ERROR#") != std::string::npos) return show("refused");
        const std::string prefix = key + "=";
        for (auto it = doc->stored.rbegin(); it != doc->stored.rend(); ++it) {
            if (!it->starts_with(prefix)) continue;
            const std::string typed = it->substr(prefix.size());
            const std::string text = typed.substr(typed.find(':') + 1);
            if (text != vb::CStr(value)) return show("stored " + text);
            return {};
        }
        return show("the echo stored nothing under the key");
    }

    std::unique_ptr<devsim::SimChain> sim;
    devsim::Dq57xxDevice* device = nullptr;
    std::unique_ptr<devsim::SimLink> link;
    std::unique_ptr<SimBridge> bridge;
    std::unique_ptr<devsim::SimChain> scratchChain;
    devsim::Dq57xxDevice* scratch = nullptr;
    std::shared_ptr<TestModelDocument> scratchDoc;
    std::shared_ptr<TestModelDocument> modelTable;
};

TEST_F(SimCrossCheck, AChangeIsEchoedAndStored) {
    doc->SetControlValue("Input3Gain", vb::Integer(-20));
    EXPECT_EQ(bridge->received, Lines{}) << "no answer inside the sender's call";
    Settle();
    EXPECT_EQ(bridge->TakeSent(), (Lines{"F03GAINI3-20"}));
    EXPECT_EQ(bridge->TakeReceived(), (Lines{"F03GAINI3-20"}));
    EXPECT_EQ(device->Get("GAINI3"), "-20");
    EXPECT_EQ(TakeStored(), (Lines{"Input3Gain=Integer:-20"}));
    EXPECT_FALSE(doc->WaitingForAck());
}

// The status that only the device reports: the command table gives "DSPLoad" the set command "DSPLOAD" +
// value, while the device reports its DSP load and takes no value for it (error 2). Both are kept as they
// stand: the models never send it (their change handling passes a change of "DSPLoad" on as a notification,
// and the upload leaves it out); only the test document, which sends every change, reaches the device with
// it.
const std::set<std::string> kDeviceReportsOnly{"DSPLoad"};

class SimCrossCheckModels : public SimCrossCheck, public testing::WithParamInterface<Model> {
protected:
    Model Which() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Models, SimCrossCheckModels,
                         testing::Values(Model::DQ5790, Model::DQ5746e, Model::DQ5705),
                         [](const testing::TestParamInfo<Model>& model) {
                             return FixtureOf(model.param).FriendlyName;
                         });

TEST_P(SimCrossCheckModels, EveryKeyThatGivesACommandComesBack) {
    std::vector<std::string> failures, refused;
    std::set<std::string> lacked, expectedLacked, reportsOnly;
    std::size_t checked = 0;
    for (const std::string& key : FixtureStoreKeys(doc->SignalList())) {
        if (IsMacroContents(key) || ChangesTheTalk(key)) continue;
        const Outcome outcome = Change(key);
        if (outcome.Checked) ++checked;
        if (outcome.HasCommand && DeviceLacks(key) && !kDeviceReportsOnly.contains(key))
            expectedLacked.insert(key);
        if (!outcome.Failure.empty()) failures.push_back(outcome.Failure);
        if (outcome.Refused.empty()) continue;
        if (kDeviceReportsOnly.contains(key))
            reportsOnly.insert(key);
        else if (DeviceLacks(key))
            lacked.insert(key);
        else
            refused.push_back(outcome.Refused);
    }
    EXPECT_TRUE(failures.empty()) << Listed(failures);
    EXPECT_TRUE(refused.empty()) << Listed(refused);
    EXPECT_EQ(reportsOnly, kDeviceReportsOnly);
    EXPECT_EQ(lacked, expectedLacked);
    EXPECT_GT(checked, 500u);

    // The keys that change how the device talks, last, at values that keep the conversation going: the
    // device's own acknowledgement and error modes, speed and flow control; then the passwords, and both
    // locks on and off again, the unlock carrying the password.
    std::vector<std::string> talk;
    auto keep = [&](const std::string& key, const vb::Variant& value, const vb::Variant& other) {
        Store(*doc, key, other);
        std::string failure = Send(key, value);
        if (failure.empty()) failure = Holds(key, value);
        if (!failure.empty()) talk.push_back(failure);
    };
    keep("ACKMode", true, false);
    keep("ErrorReporting", true, false);
    keep("FlowSetting", vb::Integer(device->Flow() ? 1 : 0), vb::Integer(device->Flow() ? 0 : 1));
    keep("BaudSetting", vb::Integer(static_cast<std::int16_t>(device->Baud())), vb::Integer(0));
    keep("NVPassword", std::string("2468"), std::string());
    keep("FrontPassword", std::string("1357"), std::string());
    EXPECT_EQ(device->Get("NVPSWD"), "2468");
    EXPECT_EQ(device->Get("FPPSWD"), "1357");
    keep("NVLock", true, false);
    keep("FrontLock", true, false);
    EXPECT_TRUE(device->NvLocked());
    keep("NVLock", false, true);
    keep("FrontLock", false, true);
    EXPECT_FALSE(device->NvLocked());
    EXPECT_TRUE(talk.empty()) << Listed(talk);
    EXPECT_EQ(bridge->unclaimed, Lines{});
}

// The queries whose command text the reply does not begin with: the signal generator is asked with a comma
// ("SGGAIN,?") and answers without ("SGGAIN-7"); the input polarities are asked as "LIP0,?" and answered as
// "LIP" and the pins. The device base takes a reply as the acknowledgement only when it begins with the
// query's command, so these wait on; the value is stored all the same.
const std::set<std::string> kReplyIsNotTheQuery{"SignalGeneratorGain", "SignalGeneratorMute",
                                                "SignalGeneratorType", "LogicInputPolarity"};

TEST_P(SimCrossCheckModels, EveryQueryStoresTheDevicesValue) {
    device->Seed(57, 0, 10);
    std::vector<std::string> failures, refused, noValue;
    std::set<std::string> lacked, expectedLacked, unacknowledged;
    std::size_t asked = 0;
    for (const std::string& key : FixtureStoreKeys(doc->SignalList())) {
        DQQuery query;
        if (!DQBuildQuery(key, query)) continue;
        ++asked;
        // The device refuses a setting it lacks, and the refusal is shown as the error's box.
        if (DeviceLacks(key)) {
            expectedLacked.insert(key);
            Prompter().ExpectMsgBox("Command syntax error.", platform::vbOK);
        }
        doc->stored.clear();
        bridge->TakeSent();
        EXPECT_TRUE(doc->QueryAttribute(key, false)) << key;
        Settle();
        const auto sent = bridge->TakeSent();
        const auto received = bridge->TakeReceived();
        auto show = [&](const std::string& what) {
            return key + ": " + what + "; sent " + testing::PrintToString(sent) + ", received " +
                   testing::PrintToString(received) + ", stored " + testing::PrintToString(doc->stored);
        };
        if (Unstick()) {
            if (!kReplyIsNotTheQuery.contains(key)) {
                failures.push_back(show("not acknowledged"));
                continue;
            }
            unacknowledged.insert(key);
        }
        if (std::any_of(received.begin(), received.end(),
                        [](const std::string& line) { return line.find("ERROR#") != std::string::npos; })) {
            if (DeviceLacks(key))
                lacked.insert(key);
            else
                refused.push_back(show("refused"));
            continue;
        }
        const std::string prefix = key + "=";
        std::optional<std::string> text;
        bool flag = false;
        for (const std::string& entry : doc->stored) {
            if (!entry.starts_with(prefix)) continue;
            flag = entry.compare(prefix.size(), 8, "Boolean:") == 0;
            text = entry.substr(entry.find(':', prefix.size()) + 1);
        }
        const auto expected = DeviceValue(*device, query, flag);
        if (!expected) {
            noValue.push_back(show("no value on the device"));
            continue;
        }
        if (!text)
            failures.push_back(show("stored nothing, the device holds " + *expected));
        else if (*text != *expected)
            failures.push_back(show("stored " + *text + ", the device holds " + *expected));
    }
    EXPECT_TRUE(failures.empty()) << Listed(failures);
    EXPECT_TRUE(refused.empty()) << Listed(refused);
    EXPECT_TRUE(noValue.empty()) << Listed(noValue);
    EXPECT_EQ(lacked, expectedLacked);
    // Whether these are acknowledged depends on the value (the polarity's first pin); they are not pinned.
    for (const std::string& key : unacknowledged)
        EXPECT_TRUE(kReplyIsNotTheQuery.contains(key)) << key;
    EXPECT_GT(asked, 500u);
    EXPECT_EQ(bridge->unclaimed, Lines{});
}

// Each all-channel list both ways: a seeded device's lists, queried, store every channel's value; the
// document's lists, sent to a device seeded otherwise, set every channel to the document's value. The coded
// lists, the matrix columns with the "P" sub-mix inputs of this firmware and the bus columns without the own
// slot run through both readings of the codec.
void SimCrossCheck::AllChannelListsGoBothWays() {
    ASSERT_EQ(doc->Version(), device->Firmware());
    const auto lists = AllChannelLists(*doc, FixtureStoreKeys(doc->SignalList()));
    std::vector<std::string> failures;
    std::size_t compared = 0;
    auto differences = [&](const std::string& listKey, const std::vector<std::string>& keys,
                           const std::string& what) {
        const auto sent = bridge->TakeSent();
        const auto received = bridge->TakeReceived();
        auto show = [&](const std::string& problem) {
            failures.push_back(listKey + " " + what + ": " + problem + "; sent " +
                               testing::PrintToString(sent) + ", received " +
                               testing::PrintToString(received));
        };
        if (Unstick()) return show("not acknowledged");
        for (const std::string& line : received)
            if (line.find("ERROR#") != std::string::npos) return show("refused");
        for (const std::string& key : keys) {
            DQQuery query;
            const vb::Variant value = doc->GetValue(key);
            const auto held =
                DQBuildQuery(key, query) ? DeviceValue(*device, query, value.IsBoolean()) : std::nullopt;
            // A channel setting that the model lacks (the DQ5705's only output has no NOM attenuation, as it
            // has no automixer) is in the fixture store's list, but not on the device.
            if (DeviceLacks(key)) {
                if (held) show(key + " is on the device, though the model lacks it");
                continue;
            }
            if (!held) return show(key + " is no setting of the device");
            ++compared;
            if (*held != vb::CStr(value)) show(key + " holds " + vb::CStr(value) + ", the device " + *held);
        }
    };

    device->Seed(11);
    for (const auto& [listKey, keys] : lists) {
        bridge->TakeSent();
        bridge->TakeReceived();
        EXPECT_TRUE(doc->QueryAttribute(listKey, false)) << listKey;
        Settle();
        differences(listKey, keys, "queried");
    }
    device->Seed(12);
    for (const auto& [listKey, keys] : lists) {
        bridge->TakeSent();
        bridge->TakeReceived();
        EXPECT_TRUE(doc->SendAttribute(listKey, vb::Null, false)) << listKey;
        Settle();
        differences(listKey, keys, "sent");
    }
    EXPECT_TRUE(failures.empty()) << Listed(failures);
    EXPECT_GT(lists.size(), 20u);
    EXPECT_GT(compared, 4 * lists.size());
    EXPECT_EQ(bridge->unclaimed, Lines{});
}

TEST_P(SimCrossCheckModels, EveryAllChannelListGoesBothWays) {
    AllChannelListsGoBothWays();
}

// Gains at the low end of the code, every coded gain list: the values whose character would be NUL, LF or CR
// (-132 and below, -122, -119) go out as the next value up, so the device holds, and its echo leaves in the
// document, the nearest value it can hold; a blank (the code of -100) never stands in for them.
TEST_P(SimCrossCheckModels, LowGainsInEveryListGoOutAsTheNearestValueTheDeviceHolds) {
    static const int kCrossCheckLowGains[] = {-200, -133, -132, -131, -130, -123, -122, -121,
                                              -120, -119, -118, -117, -101, -100, -99};
    auto nearest = [](int value) {
        if (value <= -132) return -131;
        if (value == -122 || value == -119) return value + 1;
        return value;
    };
    std::vector<std::string> failures;
    std::size_t lists = 0, compared = 0, offset = 0;
    for (const auto& [listKey, keys] : AllChannelLists(*doc, FixtureStoreKeys(doc->SignalList()))) {
        if (!listKey.ends_with("Gain")) continue;
        ++lists;
        std::map<std::string, int> expected;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int value = kCrossCheckLowGains[(i + offset) % std::size(kCrossCheckLowGains)];
            Store(*doc, keys[i], vb::Integer(static_cast<std::int16_t>(value)));
            expected[keys[i]] = nearest(value);
        }
        ++offset;
        bridge->TakeSent();
        bridge->TakeReceived();
        EXPECT_TRUE(doc->SendAttribute(listKey, vb::Null, false)) << listKey;
        Settle();
        const auto received = bridge->TakeReceived();
        if (Unstick()) {
            failures.push_back(listKey + ": not acknowledged");
            continue;
        }
        for (const std::string& line : received)
            if (line.find("ERROR#") != std::string::npos) failures.push_back(listKey + ": refused");
        for (const std::string& key : keys) {
            if (DeviceLacks(key)) continue;
            DQQuery query;
            ASSERT_TRUE(DQBuildQuery(key, query)) << key;
            const auto held = DeviceValue(*device, query, false);
            const std::string want = std::to_string(expected[key]);
            if (held != want) failures.push_back(key + ": the device holds " + held.value_or("nothing") + ", not " + want);
            if (vb::CStr(doc->GetValue(key)) != want)
                failures.push_back(key + ": the document holds " + vb::CStr(doc->GetValue(key)) + ", not " + want);
            ++compared;
        }
    }
    EXPECT_TRUE(failures.empty()) << Listed(failures);
    EXPECT_GE(lists, 3u);
    EXPECT_GT(compared, 3 * lists);
    EXPECT_EQ(bridge->unclaimed, Lines{});
}

// A bus slot's row carries the sub-mix inputs of its bus both ways: the document's values reach the device
// in one row, and the device's row, asked for, comes back into the document. (The device's own slot has no
// row on the device, as it has no crosspoints there; slot 2 is no model's own at address 3.)
TEST_P(SimCrossCheckModels, ABusSlotsRowCarriesTheSubMixInputsOfItsBusBothWays) {
    for (const std::string row : {"MatrixWB2*Gain", "MatrixPB2*Mute", "MatrixZB5*Gain", "MatrixPB7*Gain"}) {
        const std::string slot = row.substr(6, 3);
        const bool gain = row.ends_with("Gain");
        const std::string property = gain ? "Gain" : "Mute";
        const std::string word = gain ? "MGAIN" : "MMUTE";
        const auto mixes = doc->SelectSignals(SignalSelection::SubMixInputs, slot.substr(0, 1));
        ASSERT_FALSE(mixes.empty()) << row;
        auto valueAt = [&](std::size_t n, int base) {
            return gain ? std::to_string(base - static_cast<int>(n)) : std::string(n % 2 == 0 ? "1" : "0");
        };

        for (std::size_t n = 0; n < mixes.size(); ++n) {
            const std::string key = "Matrix" + slot + mixes[n]->Title() + property;
            Store(*doc, key, gain ? vb::Variant(vb::Integer(static_cast<std::int16_t>(-3 - static_cast<int>(n))))
                                  : vb::Variant(n % 2 == 0));
        }
        bridge->TakeSent();
        bridge->TakeReceived();
        EXPECT_TRUE(doc->SendAttribute(row, vb::Null, false)) << row;
        Settle();
        auto answered = [&](const std::string& what) {
            const auto received = bridge->TakeReceived();
            EXPECT_FALSE(Unstick()) << row << " " << what << ": not acknowledged";
            for (const std::string& line : received)
                EXPECT_EQ(line.find("ERROR#"), std::string::npos) << row << " " << what << ": " << line;
        };
        answered("sent");
        for (std::size_t n = 0; n < mixes.size(); ++n)
            EXPECT_EQ(device->Get(word + slot + "," + mixes[n]->Title() + ","), valueAt(n, -3)) << row;

        for (std::size_t n = 0; n < mixes.size(); ++n)
            device->Set(word + slot + "," + mixes[n]->Title() + ",", valueAt(n + 1, -20));
        EXPECT_TRUE(doc->QueryAttribute(row, false)) << row;
        Settle();
        answered("asked");
        for (std::size_t n = 0; n < mixes.size(); ++n) {
            const vb::Variant value = doc->GetValue("Matrix" + slot + mixes[n]->Title() + property);
            const std::string text = gain ? vb::CStr(value) : std::string(vb::CBool(value) ? "1" : "0");
            EXPECT_EQ(text, valueAt(n + 1, -20)) << row << " " << mixes[n]->Title();
        }
    }
    EXPECT_EQ(bridge->unclaimed, Lines{});
}

// A listed preset holds the device's lines exactly, each ended by one CR: the line with the number alone
// that ends the listing adds nothing, and an empty preset, answered with that line only, stays empty and is
// acknowledged.
TEST_F(SimCrossCheck, AListedPresetHoldsExactlyTheDevicesLines) {
    device->Seed(41);
    doc->StorePreset(20);
    Settle();
    ASSERT_FALSE(device->Preset(20).empty());
    std::string expected;
    for (const std::string& line : device->Preset(20))
        expected += line + "\r";
    Store(*doc, "Preset20Contents", std::string("MUTEI11\r"));
    Store(*doc, "Preset21Contents", std::string("MUTEI11\r"));
    bridge->TakeSent();
    bridge->TakeReceived();

    doc->ListPreset(20);
    Settle();
    EXPECT_FALSE(Unstick());
    EXPECT_EQ(Printable(vb::CStr(doc->GetValue("Preset20Contents"))), Printable(expected));

    bridge->TakeReceived();
    doc->ListPreset(21);
    Settle();
    EXPECT_FALSE(Unstick());
    EXPECT_EQ(bridge->TakeReceived(), Lines{"F03PRESETL21"});
    EXPECT_EQ(vb::CStr(doc->GetValue("Preset21Contents")), "");
    EXPECT_EQ(bridge->unclaimed, Lines{});
}

// Clearing the matrix of every model, on firmware with and without the "P" sub-mix rows: every crosspoint of
// the matrix mixer on the device and in the document ends at gain 0, muted and not gated, the echo
// cancelling of the microphones off, and the device acknowledges every command it was sent, so none is sent
// again and no box asks the user (a model without microphones has no echo switch to send; a firmware without
// the "P" rows has them cleared in the document only).
class SimCrossCheckClear : public SimCrossCheck,
                           public testing::WithParamInterface<std::tuple<Model, std::string>> {
protected:
    Model Which() const override { return std::get<0>(GetParam()); }
    std::string Firmware() const override { return std::get<1>(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(
    ModelsAndFirmware, SimCrossCheckClear,
    testing::Combine(testing::Values(Model::DQ5790, Model::DQ5746e, Model::DQ5746, Model::DQ5713, Model::DQ5712,
                                     Model::DQ5705),
                     testing::Values(std::string(), std::string("1.99.0.20"))),
    [](const testing::TestParamInfo<std::tuple<Model, std::string>>& clearCase) {
        return FixtureOf(std::get<0>(clearCase.param)).FriendlyName +
               (std::get<1>(clearCase.param).empty() ? "" : "_WithoutPBusRows");
    });

TEST_P(SimCrossCheckClear, ClearingTheMatrixClearsTheDeviceAndTheDocument) {
    device->Seed(31);
    // The document holds a routed matrix too, so that what clears it shows.
    const auto sources = doc->Signals(0x100);
    const auto destinations = doc->Signals(0x200);
    std::vector<std::string> crosspoints;
    for (int i = 1; i <= sources->Count(); ++i)
        for (int o = 1; o <= destinations->Count(); ++o) {
            const std::string key = "Matrix" + sources->Item(i)->Title() + destinations->Item(o)->Title();
            if (!doc->Store()->GetAttribute(key + "Mute")) continue;
            crosspoints.push_back(key);
            Store(*doc, key + "Gain", vb::Integer(-9));
            Store(*doc, key + "Mute", false);
            if (doc->Store()->GetAttribute(key + "Gate")) Store(*doc, key + "Gate", true);
        }
    ASSERT_FALSE(crosspoints.empty());
    const auto mics = doc->SelectSignals(SignalSelection::MicInputs);
    for (const auto& mic : mics)
        Store(*doc, "Input" + mic->Title() + "AEC", true);
    bridge->TakeSent();
    bridge->TakeReceived();

    doc->ClearMatrix();
    // Past the handshake's re-sends and its box: a command the device did not acknowledge shows by then.
    for (int i = 0; i < 400; ++i)
        Clock().Advance(100);
    Settle();
    const auto sent = bridge->TakeSent();
    const auto received = bridge->TakeReceived();
    EXPECT_FALSE(Unstick());
    EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()).size(), sent.size())
        << "sent again: " << testing::PrintToString(sent);
    EXPECT_EQ(sent.size(), received.size());
    for (const std::string& line : received)
        EXPECT_EQ(line.find("ERROR#"), std::string::npos) << line;

    std::vector<std::string> notCleared;
    std::size_t onDevice = 0;
    for (const std::string& line : device->SortedLines()) {
        const bool mute = line.starts_with("MMUTE");
        if (!mute && !line.starts_with("MGAIN") && !line.starts_with("MGATE")) continue;
        const std::size_t first = line.find(',');
        const std::size_t second = line.find(',', first + 1);
        ASSERT_NE(second, std::string::npos) << line;
        // A bus slot feeds a sub-mix input, not the matrix mixer.
        if (DQIsBusSlot(std::string_view(line).substr(5, first - 5))) continue;
        ++onDevice;
        if (line.substr(second + 1) != (mute ? "1" : "0")) notCleared.push_back(line);
    }
    EXPECT_TRUE(notCleared.empty()) << Listed(notCleared);
    EXPECT_GT(onDevice, crosspoints.size());
    for (const auto& mic : mics)
        EXPECT_EQ(device->Get("AEC" + mic->Title()), "0") << mic->Title();

    for (const std::string& key : crosspoints) {
        EXPECT_EQ(vb::CStr(doc->GetValue(key + "Gain")), "0") << key;
        EXPECT_TRUE(vb::CBool(doc->GetValue(key + "Mute"))) << key;
        if (doc->Store()->GetAttribute(key + "Gate")) {
            EXPECT_FALSE(vb::CBool(doc->GetValue(key + "Gate"))) << key;
        }
    }
    for (const auto& mic : mics)
        EXPECT_FALSE(vb::CBool(doc->GetValue("Input" + mic->Title() + "AEC"))) << mic->Title();
    EXPECT_EQ(bridge->unclaimed, Lines{});
}

// Before the "P" sub-mix inputs became matrix sources: the columns have two characters fewer on both sides.
class SimCrossCheckEarlyFirmware : public SimCrossCheck {
protected:
    std::string Firmware() const override { return "1.99.0.20"; }
};

TEST_F(SimCrossCheckEarlyFirmware, EveryAllChannelListGoesBothWays) {
    AllChannelListsGoBothWays();
    doc->QueryAttribute("Matrix*3Gain", false);
    Settle();
    const auto received = bridge->TakeReceived();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size(), std::string("F03MGAIN*,3,").size() + 25);
}

} // namespace
} // namespace mwtest
