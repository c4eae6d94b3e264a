// The two older models' simulators, lines in and exact lines out: the DQ310 at A08 and the DQ3612 at C09, on
// one chain with a DQ5790, and a scripted client of the DQ3612's transfer with its presets.

#include <gtest/gtest.h>

#include <map>

#include "SimFixture.h"
#include "tools/devsim/older/Dq310Device.h"
#include "tools/devsim/older/Dq3612Device.h"

using namespace devsim;
using mwtest::SimFixture;
using mwtest::Virtual;

namespace {

struct OlderExchange {
    const char* Send;
    std::vector<std::string> Expect;
};

class OlderDeviceTest : public SimFixture {
protected:
    void SetUp() override {
        Phone = &Chain.AddDevice(std::make_unique<Dq310Device>(8));
        Mixer = &Chain.AddDevice(std::make_unique<Dq3612Device>(9));
        Chain.Add(Model::DQ5790, 3);
    }
    void Run(const std::vector<OlderExchange>& script) {
        for (const auto& e : script) EXPECT_EQ(Ask(e.Send), e.Expect) << "sent " << e.Send;
    }

    Dq310Device* Phone = nullptr;
    Dq3612Device* Mixer = nullptr;
};

// The settings of the DQ3612 that a transfer writes, in the order of the document's table, by word form.
std::vector<std::string> MixerSettingForms() {
    std::vector<std::string> forms = {"SETUP", "SR", "SELECTI", "SELECTR", "GAINZA", "GAINZB", "GAINRA",
                                      "GAINRB", "GAINP", "GAINC", "LOCKFP"};
    for (int n = 1; n <= 8; ++n)
        for (const char* word : {"GAINI", "NC", "NCL", "MUTEI", "AEC", "REFASGN"})
            forms.push_back(word + std::to_string(n));
    forms.push_back("ACKMOD");
    forms.push_back("ERROR");
    return forms;
}

} // namespace

TEST_F(OlderDeviceTest, Dq310SetsEchoQueriesAnswerAndOperationsAnswerAsTheirModelSays) {
    Run({
        {"A08PRIVACY1", {"A08PRIVACY1"}},
        {"A08PRIVACY?", {"A08PRIVACY1"}},
        {"A08GAINA-6", {"A08GAINA-6"}},
        {"A08GAINA?", {"A08GAINA-6"}},
        {"A08NSL12", {"A08NSL12"}},
        {"A08PHONE1", {"A08PHONE1"}},
        {"A08CID?", {"A08CID0"}},
        {"A08DTMFC1", {"A08DTMFC1"}},
        {"A08DTMF?", {"A08DTMF0"}},
        {"A08SWVER?", {"A08SWVER1.02"}},
        {"A08PING", {"A08PONG"}},
        {"A08DIAL5551234", {"A08DIAL5551234"}},
        {"A08DIAL", {"A08DIAL"}},
        {"A08FLASH", {"A08FLASH"}},
    });
    EXPECT_EQ(Phone->Dialled(), (std::vector<std::string>{"5551234", ""}));
    EXPECT_EQ(Phone->Flashes(), 1);
    EXPECT_EQ(Phone->Get("NSL"), "12");

    // One stored set of settings: stored, changed, brought back.
    Run({{"A08SAVENV", {"A08SAVENV"}}, {"A08NSL3", {"A08NSL3"}}, {"A08RESTNV", {"A08RESTNV"}}, {"A08NSL?", {"A08NSL12"}}});
}

TEST_F(OlderDeviceTest, Dq3612ChannelsAllInputsAndFixedPlaceReplies) {
    Run({
        {"C09MUTEI31", {"C09MUTEI31"}},
        {"C09MUTEI3?", {"C09MUTEI31"}},
        {"C09GAINI7?", {"C09GAINI70"}},
        {"C09GAINI712", {"C09GAINI712"}},
        {"C09NCL3?", {"C09NCL310"}},
        {"C09NCL*4", {"C09NCL*4"}},
        {"C09NCL8?", {"C09NCL84"}},
        {"C09REFASGN5B", {"C09REFASGN5B"}},
        {"C09REFASGN5?", {"C09REFASGN5B"}},
        {"C09SELECTR?", {"C09SELECTRA"}},
        {"C09SELECTR*", {"C09SELECTR*"}},
        {"C09SELECTR?", {"C09SELECTR*"}},
        {"C09SELECTR0", {"C09SELECTR0"}},
        {"C09SR48", {"C09SR48"}},
        {"C09SETUP5", {"C09SETUP5"}},
        {"C09SWVER?", {"C09SWVER1.02"}},
    });
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Mixer->Get("NCL" + std::to_string(n)), "4");
}

TEST_F(OlderDeviceTest, RefusalsOfBothModelsByErrorMode) {
    // Unknown words, malformed values, values out of range, channels 0 and 9, the speed and flow control.
    for (const char* line : {"A08WHAT1", "A08PRIVACY2", "A08NSL21", "A08GAINA", "A08BAUD38400", "A08FLOW1",
                             "A08SWVER9", "A08DIALx", "A08FLASH1", "C09MUTEI01", "C09MUTEI91", "C09GAINI332",
                             "C09SR17", "C09SELECTI9", "C09GAINP16", "C09GAINZA21", "C09SETUP6", "C09REFASGN1C",
                             "C09MUTEI*?", "C09SAVENV4", "C09RESTNV", "C09BAUD9600"})
        EXPECT_EQ(AskOne(line), std::string(line).substr(0, 3) + "ERROR#002") << line;
    EXPECT_EQ(Chain.LineBaud(), 9600);

    Phone->Options().ErrorThreeDigits = false;
    EXPECT_EQ(AskOne("A08NSL99"), "A08ERROR#2");

    // Error reporting off: a refused set answers with the value it left; a refused operation goes unanswered.
    Run({{"C09ERROR0", {"C09ERROR0"}}, {"C09GAINI340", {"C09GAINI30"}}, {"C09SAVENV7", {}}, {"C09ERROR1", {"C09ERROR1"}}});
    // Without acknowledgements sets are silent; queries and errors still answer, and the mode's own word
    // follows the mode it sets.
    Run({{"C09ACKMOD0", {}}, {"C09MUTEI11", {}}, {"C09MUTEI1?", {"C09MUTEI11"}}, {"C09MUTEI1x", {"C09ERROR#002"}},
         {"C09ACKMOD1", {"C09ACKMOD1"}}});
}

TEST_F(OlderDeviceTest, Dq3612PresetsHoldEverythingButTheProtocolModesAndTheSetUpStep) {
    Run({{"C09GAINI35", {"C09GAINI35"}}, {"C09SAVENV2", {"C09SAVENV2"}}});
    EXPECT_EQ(Mixer->Preset(2).at("GAINI3"), "5");
    EXPECT_EQ(Mixer->Preset(2).count("ACKMOD") + Mixer->Preset(2).count("ERROR") + Mixer->Preset(2).count("SETUP"), 0u);
    Run({{"C09GAINI39", {"C09GAINI39"}}, {"C09SETUP3", {"C09SETUP3"}}, {"C09RESTNV2", {"C09RESTNV2"}}});
    EXPECT_EQ(Mixer->Get("GAINI3"), "5");
    EXPECT_EQ(Mixer->Get("SETUP"), "3");
    EXPECT_EQ(Mixer->Recalled(), std::vector<int>{2});
    Run({{"C09RESETF", {"C09RESETF"}}, {"C09GAINI3?", {"C09GAINI30"}}});
    EXPECT_EQ(Mixer->Preset(2).at("GAINI3"), "5");
}

// The values the DQ3612's command words take: the gains and volumes with their sign (the protocol's own
// examples are negative) down to the mirror of their faders' tops, the remote meter's A, B, "*" and 0, and
// nothing beyond.
TEST_F(OlderDeviceTest, Dq3612TakesTheValuesItsCommandsAllowAndNoOther) {
    for (const char* line : {"C09GAINI3-5", "C09GAINI7-12", "C09GAINI8-31", "C09GAINI131", "C09GAINZA-10",
                             "C09GAINZB-20", "C09GAINRA20", "C09GAINRB-1", "C09GAINP-15", "C09GAINP15", "C09GAINC-20",
                             "C09NCL212", "C09NCL36", "C09NCL*10", "C09SELECTR0", "C09SELECTR*", "C09SELECTRB",
                             "C09SELECTRA", "C09SELECTI8", "C09SR48", "C09REFASGN5B"})
        EXPECT_EQ(AskOne(line), line) << "taken and echoed as sent";
    EXPECT_EQ(AskOne("C09GAINI3?"), "C09GAINI3-5");
    EXPECT_EQ(AskOne("C09GAINZA?"), "C09GAINZA-10");
    for (const char* line : {"C09GAINI3-32", "C09GAINI332", "C09GAINZA-21", "C09GAINZA21", "C09GAINP-16",
                             "C09GAINP16", "C09GAINC--1", "C09SELECTR3", "C09SELECTR8", "C09SELECTR1",
                             "C09NCL221", "C09NCL2-1", "C09SELECTI0"})
        EXPECT_EQ(AskOne(line), "C09ERROR#002") << line;
}

// A profile gives the DQ3612 only values its pages and reports show: gains and volumes from 0 up, the
// noise-cancel level "Cons" or "Normal", the remote meter A or B; in the live settings and in every preset.
TEST_F(OlderDeviceTest, Dq3612ProfileHoldsOnlyValuesThePagesShow) {
    Mixer->LoadProfile();
    std::vector<std::map<std::string, std::string>> states;
    std::map<std::string, std::string> live;
    for (const auto& form : MixerSettingForms()) live[form] = Mixer->Get(form);
    states.push_back(live);
    for (int p = 0; p < Dq3612Device::kPresets; ++p) states.push_back(Mixer->Preset(p));
    for (const auto& state : states) {
        for (const auto& [key, value] : state) {
            if (key.rfind("NCL", 0) == 0) {
                EXPECT_TRUE(value == "6" || value == "10") << key << " " << value;
            } else if (key == "SELECTR") {
                EXPECT_TRUE(value == "A" || value == "B") << value;
            } else if (key.rfind("GAIN", 0) == 0) {
                const int top = key == "GAINP" ? 15 : key.rfind("GAINI", 0) == 0 ? 31 : 20;
                EXPECT_GE(std::stoi(value), 0) << key;
                EXPECT_LE(std::stoi(value), top) << key;
            }
        }
    }
}

TEST_F(OlderDeviceTest, Dq310PlaysTheLineOnOrder) {
    Phone->Ring(3000, 2);
    Virtual().Advance(3000);
    EXPECT_EQ(Client.TakeLines(), std::vector<std::string>{"A08RING!"});
    Virtual().Advance(6000);
    EXPECT_EQ(Client.TakeLines(), std::vector<std::string>{"A08RING!"});
    Phone->CallerId("1015", "SMITH J", "5551234");
    Phone->CallerIdWithheld();
    Phone->Dtmf('7');
    Phone->Dtmf('*');
    Phone->Dtmf('#');
    Phone->CallProgress(3);
    Phone->Set("PHONE", "1");
    Phone->FarEndHangUp();
    Virtual().Advance(5);
    EXPECT_EQ(Client.TakeLines(), (std::vector<std::string>{"A08CIDT1015", "A08CIDNSMITH J", "A08CID#5551234",
                                                            "A08CIDX", "A08DTMF#7", "A08DTMF#*", "A08DTMF##",
                                                            "A08CALLP#3", "A08PHONE0"}));
    EXPECT_EQ(Phone->Get("PHONE"), "0");
}

TEST_F(OlderDeviceTest, ProfileMovesEveryTransferredSettingAndGivesFourDistinctPresets) {
    Mixer->LoadProfile();
    Phone->MoveOffDefaults(8);
    const Dq3612Device freshMixer(9);
    const Dq310Device freshPhone(8);
    for (const auto& form : MixerSettingForms()) {
        if (form == "SETUP" || form == "ACKMOD" || form == "ERROR") {
            EXPECT_EQ(Mixer->Get(form), freshMixer.Get(form)) << form;
        } else {
            EXPECT_NE(Mixer->Get(form), freshMixer.Get(form)) << form;
        }
    }
    for (const auto& key : Phone->Keys())
        if (key != "SWVER" && key != "ACKMOD" && key != "ERROR") {
            EXPECT_NE(Phone->Get(key), freshPhone.Get(key)) << key;
        }
    std::map<std::string, std::string> live;
    for (const auto& [key, value] : Mixer->Preset(0)) live[key] = Mixer->Get(key);
    for (int p = 0; p < 4; ++p) {
        EXPECT_NE(Mixer->Preset(p), live) << p;
        for (int q = p + 1; q < 4; ++q) EXPECT_NE(Mixer->Preset(p), Mixer->Preset(q)) << p << q;
    }
}

// A client of the DQ3612's transfer as the device must serve it: one command at a time, each waiting for the
// reply that begins with its word and channel.
TEST_F(OlderDeviceTest, ScriptedTransferLeavesLiveSettingsAndPresetsAsTheyShouldBe) {
    Mixer->LoadProfile();
    const auto send = [&](const std::string& command) {
        const auto lines = Ask("C09" + command);
        EXPECT_EQ(lines.size(), 1u) << command;
        return lines.empty() ? std::string() : lines.front().substr(3);
    };
    const auto forms = MixerSettingForms();
    const auto readAll = [&] {
        std::map<std::string, std::string> read;
        EXPECT_EQ(send("SWVER?"), "SWVER1.02");
        for (const auto& form : forms) {
            const std::string answer = send(form + "?");
            EXPECT_EQ(answer.substr(0, form.size()), form);
            read[form] = answer.substr(form.size());
        }
        return read;
    };

    // Download with presets: live settings, each preset recalled and read, the live settings written back.
    const auto live = readAll();
    std::array<std::map<std::string, std::string>, 4> presets;
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(send("RESTNV" + std::to_string(p)), "RESTNV" + std::to_string(p));
        presets[static_cast<std::size_t>(p)] = readAll();
    }
    for (const auto& form : forms) EXPECT_EQ(send(form + live.at(form)), form + live.at(form));
    for (const auto& form : forms) EXPECT_EQ(Mixer->Get(form), live.at(form)) << form;
    for (int p = 0; p < 4; ++p)
        for (const auto& [key, value] : Mixer->Preset(p)) EXPECT_EQ(presets[static_cast<std::size_t>(p)].at(key), value) << p << key;
    EXPECT_EQ(Mixer->Recalled(), (std::vector<int>{0, 1, 2, 3}));

    // Upload: each preset written and stored, then the live settings; what was sent is what the device holds.
    const auto sent = [](const std::string& form, int p) {
        if (form == "SETUP" || form == "ACKMOD" || form == "ERROR") return std::string(form == "SETUP" ? "0" : "1");
        if (form.rfind("MUTEI", 0) == 0 || form.rfind("AEC", 0) == 0 || (form.rfind("NC", 0) == 0 && form.size() == 3))
            return std::string(p % 2 ? "1" : "0");
        if (form.rfind("REFASGN", 0) == 0) return std::string(p % 2 ? "B" : "A");
        if (form == "SR") return std::string(p % 2 ? "48" : "16");
        if (form == "SELECTR") return std::string(p == 1 ? "*" : p == 2 ? "B" : "0");
        if (form == "SELECTI") return std::to_string(p + 2);
        if (form == "LOCKFP") return std::string(p % 2 ? "1" : "0");
        return std::to_string(p + 1);
    };
    for (int p = 0; p < 5; ++p) {
        for (const auto& form : forms) EXPECT_EQ(send(form + sent(form, p)), form + sent(form, p));
        if (p < 4) {
            EXPECT_EQ(send("SAVENV" + std::to_string(p)), "SAVENV" + std::to_string(p));
        }
    }
    for (const auto& form : forms) EXPECT_EQ(Mixer->Get(form), sent(form, 4)) << form;
    for (int p = 0; p < 4; ++p)
        for (const auto& [key, value] : Mixer->Preset(p)) EXPECT_EQ(value, sent(key, p)) << p << key;
}
