// The settings walk and the settings text, on the model documents' settings tables.

#include <gtest/gtest.h>

#include "devicefamily/CDQ57xxSettingsTable.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "LogCapture.h"
#include "ModelClassDocuments.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {
namespace {

// Checks which commands UploadSettings gives when it walks a document's settings table, and that
// the text from SaveSettingsToString can be replayed into another document. With output diverted,
// one call runs through the whole table into the command string; online, each call sends one
// attribute's command and the test moves the step on. Expected lines come from Diverted, which
// gives a single key's command, and are looked up with Holds. The notes gather Autoscan
// notifications over a whole test, so a test clears them before the part it checks.
class SettingsWalk : public DQ57xxFixture {
protected:
    void SetUp() override {
        // The base goes first: the connection below needs line->factory, which this class does not
        // set up itself.
        DQ57xxFixture::SetUp();
        line->factory->DocumentNotify.Connect(
            [this](const DocumentRef&, const std::string& name, const vb::Variant& value) {
                // With position 0, rfind tries the start of the name alone, so this is a prefix
                // test that both AutoscanStatus and AutoscanEnding pass.
                if (name.rfind("Autoscan", 0) == 0) notes.push_back(name + "=" + vb::CStr(value));
            });
    }
    std::shared_ptr<TestModelDocument> Table(Model model, const std::string& address = {}) {
        return MakeDocument(model, address, [model](IAttributeStore& store, const CSignals& channels) {
            // HeadsetInterface is added after Build and so is the DQ5746e table's last attribute;
            // the online test relies on this when it expects HSIF1 at the very end.
            CDQ57xxSettingsTable(store, channels, model).Build();
            if (model == Model::DQ5746e) store.Add("HeadsetInterface", vb::Integer(0), 321, "");
        });
    }
    // One walk with output diverted: every command it gives, as the text holds them.
    template <class Doc>
    static std::string Capture(Doc& doc, std::int32_t flags) {
        // Starts from an empty text, so that a second capture on the same document, as with flags
        // 0 and then 64, holds its own commands alone.
        doc.SetCommandString("");
        doc.SetDivertOutboundToString(true);
        std::int32_t step = 1;
        // The two booleans are "cancelled" and "the queue is empty"; the online test tries their
        // other values. A diverted walk finishes within this one call and returns false, while
        // online true means that a command went out and the walk goes on.
        const bool result = doc.UploadSettings(doc.Address(), "", "", "", step, false, true, flags);
        doc.SetDivertOutboundToString(false);
        EXPECT_FALSE(result);
        return doc.CommandString();
    }
    // Puts a CR before both texts, so a match must begin at the start of a line, the first line
    // included: "MUTEI11\r" is found in "GAINI3-20\rMUTEI11\r", "UTEI11\r" is not. The end is
    // fixed only when the caller's text ends in CR; a bare word such as "NVPSWD" matches any line
    // that begins with it. Empty lines are never held, so a key without a command counts as left
    // out.
    static bool Holds(const std::string& text, const std::string& lines) {
        return !lines.empty() && ("\r" + text).find("\r" + lines) != std::string::npos;
    }
    Lines notes;
};

// A group goes as one starred command, and its members' own commands must then be absent. The
// DQ5705 shows the other case: its AGC settings go under the channel's own key, InputTAGC, and not
// as Input*AGC.
TEST_F(SettingsWalk, GroupedSettingsGoOnceAtTheGroupsFirstChannel) {
    struct Row {
        Model Of;
        std::vector<std::string> Sent;
        std::vector<std::string> LeftOut;
    };
    const Row rows[] = {
        {Model::DQ5790,
         {"Input*Gain", "Input*AGC", "Input*Mute", "Input3Filter2All", "Output*Gain", "Output2Filter1All",
          "Matrix*1Gain", "Matrix*1Mute", "Matrix1*Gate", "Matrix*PM0Gain", "GlobalMute"},
         {"Input2Gain", "Input2AGC", "Input3Filter2Freq", "Input3Filter2Gain", "Output2Gain", "Output2Filter1Freq",
          "Matrix21Gain", "Matrix12Gate", "MatrixPB1PM0Gain", "Input1Label", "Country", "LastPresetExecuted", "LogicInput1Activated"}},
        {Model::DQ5705,
         {"Input*Gain", "InputTAGC", "InputTAGCMax", "InputTAGCMin", "InputTAGCRate"},
         {"Input*AGC"}},
        {Model::DQ5746e, {"HeadsetInterface"}, {}},
    };
    // On the test document with the model's table, and on the model's class where it has one.
    auto check = [&](const Row& row, auto& doc) {
        Store(doc, "Input3Filter2Gain", vb::Integer(3));
        // A filled text, because the walk passes over empty ones: the label's absence then shows
        // that the key itself is left out.
        Store(doc, "Input1Label", std::string("Lectern"));
        Store(doc, "LogicInput1Activated", std::string("MACROX1"));
        Store(doc, "HeadsetInterface", vb::Integer(1));
        // The capture is a copy taken before the Diverted calls below, so their output cannot get
        // into it.
        const std::string text = Capture(doc, 0);
        for (const std::string& key : row.Sent) {
            const std::string lines = Diverted(doc, key);
            ASSERT_FALSE(lines.empty()) << key;
            EXPECT_TRUE(Holds(text, lines)) << key << " as " << lines;
        }
        for (const std::string& key : row.LeftOut) {
            const std::string lines = Diverted(doc, key);
            EXPECT_FALSE(Holds(text, lines)) << key << " as " << lines;
        }
        doc.Destroy();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(FixtureOf(row.Of).FriendlyName);
        // The temporary shared pointer lives until the whole call has returned, so the reference
        // that check works on stays valid.
        check(row, *Table(row.Of));
        ForEachModelClass(row.Of, [&](auto type) {
            SCOPED_TRACE(FixtureOf(row.Of).ClassName);
            check(row, *MakeClassDocument<typename decltype(type)::type>(*line, {}));
        });
    }
}

TEST_F(SettingsWalk, FlagsLeaveOutWhatPresetsLeaveOutAndEmptyTextsArePassedOver) {
    auto doc = Table(Model::DQ5790);
    Store(*doc, "PresetPowerUp", vb::Integer(20));
    Store(*doc, "Preset20Contents", std::string("MUTEI11\r"));
    const std::string all = Capture(*doc, 0);
    // Flag 64 makes the walk skip the attributes that carry this bit; the loop at the end of the
    // test checks this against each attribute's own flags.
    const std::string preset = Capture(*doc, 64);
    EXPECT_TRUE(Holds(all, Diverted(*doc, "PresetPowerUp")));
    EXPECT_FALSE(Holds(preset, Diverted(*doc, "PresetPowerUp")));
    // Empty passwords and empty preset contents give no command; filled ones do.
    EXPECT_FALSE(Holds(all, "NVPSWD")) << all.substr(0, 200);
    EXPECT_FALSE(Holds(all, "FPPSWD"));
    EXPECT_FALSE(Holds(all, "PRESET21"));
    Store(*doc, "NVPassword", std::string("1234"));
    Store(*doc, "FrontPassword", std::string("77"));
    // Captured again because the first text was taken while both passwords were still empty.
    const std::string filled = Capture(*doc, 0);
    EXPECT_TRUE(Holds(filled, Diverted(*doc, "NVPassword")));
    EXPECT_TRUE(Holds(filled, Diverted(*doc, "FrontPassword")));
    for (const auto& attribute : doc->Store()->Attributes())
        if (attribute->Flags() & 64) {
            const std::string lines = Diverted(*doc, attribute->Name());
            // GlobalMute is exempt: this loop makes no claim about whether the flagged walk sends
            // it.
            if (attribute->Name() != "GlobalMute") {
                EXPECT_FALSE(Holds(preset, lines)) << attribute->Name();
            }
        }
}

TEST_F(SettingsWalk, OnlineOneCommandACallAndTheCountryInsteadOfTheMute) {
    // Every command of a walk with the output going to the device, one call after the other.
    auto walk = [](TestModelDocument& doc, std::int32_t& step) {
        // Drops earlier sends, so that the text holds this walk's commands alone.
        doc.TakeSends();
        std::string text;
        int calls = 0;
        // The step is passed by reference: the call itself moves it past attributes that give no
        // command and leaves it at the one it sent. That is why each true result must come with at
        // least one send.
        while (doc.UploadSettings(doc.Address(), "", "", "", step, false, true, 0)) {
            const auto made = doc.TakeSends();
            EXPECT_FALSE(made.empty()) << step;
            for (const auto& call : made) text += call.Command + call.Parameter + "\r";
            ++step;
            // Ends the loop if UploadSettings never returns false; otherwise the test would hang.
            if (++calls > 5000) break;
        }
        return text;
    };
    auto dialer = Table(Model::DQ5746);
    Store(*dialer, "Country", vb::Integer(2));
    std::int32_t step = 1;
    const std::string text = walk(*dialer, step);
    // Steps count from 1, one for each attribute, so a finished walk stands one past the last.
    EXPECT_EQ(step, dialer->Store()->Count() + 1);
    EXPECT_TRUE(Holds(text, "COUNTRY2\r"));
    EXPECT_FALSE(Holds(text, Diverted(*dialer, "GlobalMute")));

    auto headset = Table(Model::DQ5746e);
    Store(*headset, "HeadsetInterface", vb::Integer(1));
    notes.clear();
    // The step still stands past the end of the dialer's table and would end this walk at once.
    step = 1;
    const std::string last = walk(*headset, step);
    // Guards the subtraction below: with fewer than six characters, size() - 6 would wrap round
    // and substr would throw.
    ASSERT_GT(last.size(), 6u);
    EXPECT_EQ(last.substr(last.size() - 6), "HSIF1\r") << "the last attribute goes too";
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "AutoscanStatus=Uploading DQ5746e at " + headset->Address() + " on Comm #1");

    // Past the end, with the queue not empty, and cancelled.
    const std::int32_t count = headset->Store()->Count();
    std::int32_t past = count + 1;
    EXPECT_FALSE(headset->UploadSettings("", "", "", "", past, false, true, 0));
    std::int32_t waiting = 7;
    // With commands still queued the call sends nothing and steps back from 7 to 6, so a caller
    // that adds one after the call asks for step 7 again and no attribute is lost.
    EXPECT_FALSE(headset->UploadSettings("", "", "", "", waiting, false, false, 0));
    EXPECT_EQ(waiting, 6);
    // Covers both calls above: neither the step past the end nor the busy queue sent anything.
    EXPECT_EQ(headset->TakeSends().size(), 0u);
    notes.clear();
    std::int32_t cancelled = 7;
    // Cancelling in mid-table returns false like a finished walk, but sends one closing command
    // and notifies AutoscanEnding.
    EXPECT_FALSE(headset->UploadSettings("", "", "", "", cancelled, true, true, 0));
    const auto cancel = headset->TakeSends();
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel[0].Command, "NVAUTOW1");
    EXPECT_EQ(notes, Lines{"AutoscanEnding=True"});
}

TEST_F(SettingsWalk, AValueThatCannotBeSentCostsItsOwnCommandAlone) {
    auto doc = Table(Model::DQ5790);
    Store(*doc, "ScreenSaverEnable", std::string("soon"));
    Store(*doc, "SignalGeneratorMute", std::string("later"));
    Store(*doc, "Input3Gain", vb::Integer(-20));
    // Shows first that each of the two values throws when sent by itself; the save below must
    // survive the same errors.
    EXPECT_THROW(Diverted(*doc, "ScreenSaverEnable"), vb::VBError);
    EXPECT_THROW(Diverted(*doc, "SignalGeneratorMute"), vb::VBError);
    // Brings the diversion to a known state after the two throws, so that the check after the save
    // tells about the save alone.
    doc->SetDivertOutboundToString(false);
    LogCapture log;
    const std::string text = doc->SaveSettingsToString();
    const std::string written = log.Text();
    EXPECT_NE(written.find("Passed over ScreenSaverEnable: Error: 13"), std::string::npos) << written;
    EXPECT_NE(written.find("Passed over SignalGeneratorMute: Error: 13"), std::string::npos) << written;
    EXPECT_EQ(written.find("soon"), std::string::npos) << "no value in the log";
    EXPECT_FALSE(doc->DivertOutboundToString());
    EXPECT_TRUE(Holds(text, Diverted(*doc, "Input*Gain")));
    EXPECT_TRUE(Holds(text, Diverted(*doc, "GlobalMute")));
    // Every other command is there: the same as a capture without the two bad values, less their lines.
    auto clean = Table(Model::DQ5790, "F04");
    Store(*clean, "Input3Gain", vb::Integer(-20));
    std::string expected = clean->SaveSettingsToString();
    for (const std::string key : {"ScreenSaverEnable", "SignalGeneratorMute"}) {
        const std::string lines = Diverted(*clean, key);
        const std::size_t at = expected.find(lines);
        // Without this stop a missing line would pass npos to erase, which throws.
        ASSERT_NE(at, std::string::npos) << key;
        expected.erase(at, lines.size());
    }
    // The documents stand at different addresses, so equal texts also show that the text carries
    // no address.
    EXPECT_EQ(text, expected);
}

// On the test document with the model's table, and on the model's class.
TEST_F(SettingsWalk, TheSettingsTextHoldsWhatAPresetKeepsAndReplaysIntoAFreshDocument) {
    auto check = [&](auto& doc, auto& fresh) {
        // Mixes settings that must come back, such as gains, mutes and the filter frequency, with
        // ones the text must leave out, such as the label, macro, preset contents and password.
        const std::vector<std::pair<std::string, vb::Variant>> values = {
            {"GlobalMute", true},
            {"Input3Gain", vb::Integer(-20)},
            {"Input2Mute", true},
            {"Input1AGC", true},
            {"Input4Filter2Freq", vb::Integer(1500)},
            {"Output2Gain", vb::Integer(-6)},
            {"Matrix31Gain", vb::Integer(-12)},
            {"Input1Label", std::string("Lectern")},
            {"Macro3Contents", std::string("MUTEI11")},
            {"LogicInput1Activated", std::string("MACROX1")},
            {"Preset20Contents", std::string("MUTEI11\r")},
            {"LastPresetExecuted", vb::Integer(20)},
            {"NVPassword", std::string("1234")},
            {"Country", vb::Integer(2)},
        };
        for (const auto& [key, value] : values) Store(doc, key, value);
        notes.clear();
        const std::string online = doc.SaveSettingsToString();
        EXPECT_EQ(notes, Lines{"AutoscanStatus=Uploading DQ5790 at F03 on Comm #1"});
        doc.SetOnline(false);
        EXPECT_EQ(doc.SaveSettingsToString(), online);
        // Neither save, online or offline, put anything on the wire.
        EXPECT_EQ(chain->TakeWire(), Lines{});

        for (const std::string word : {"LABEL", "MACRO", "LIA", "LIN", "LOA", "PRESET", "NVPSWD", "FPPSWD"})
            EXPECT_FALSE(Holds(online, word)) << word;
        for (const std::string key : {"Country", "LastPresetExecuted", "Macro3Contents", "Preset20Contents"})
            EXPECT_FALSE(Holds(online, Diverted(doc, key))) << key;
        EXPECT_TRUE(Holds(online, Diverted(doc, "GlobalMute")));
        // Needed before back(), which is undefined on an empty string.
        ASSERT_FALSE(online.empty());
        EXPECT_EQ(online.back(), '\r');

        fresh.SetOnline(false);
        EXPECT_TRUE(fresh.RestoreSettingsFromString(online));
        // Saving the restored document must give the same text again, which covers settings that
        // the value checks below do not name.
        EXPECT_EQ(fresh.SaveSettingsToString(), online);
        for (const std::string key : {"GlobalMute", "Input3Gain", "Input2Mute", "Input1AGC", "Input4Filter2Freq",
                                      "Output2Gain", "Matrix31Gain"})
            EXPECT_EQ(vb::CStr(fresh.GetValue(key)), vb::CStr(doc.GetValue(key))) << key;
        EXPECT_EQ(vb::CStr(fresh.GetValue("Input1Label")), "Input 1") << "not in the text";
        fresh.Destroy();
        doc.Destroy();
    };
    check(*Table(Model::DQ5790), *Table(Model::DQ5790, "F05"));
    check(*MakeClassDocument<CDQ5790>(*line, "F03"), *MakeClassDocument<CDQ5790>(*line, "F05"));
}

} // namespace
} // namespace mwtest
