// What every key goes through on its way to the device base: the block while device values are stored,
// where a missing value comes from, keys without a command, divert mode, the queue, and values that do not
// convert.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "platform/runtime/VBError.h"

namespace mwtest {
namespace {

class SendFrame : public CommandFixture {};

TEST_F(SendFrame, AValueTheDeviceReportedIsNotSentBack) {
    auto doc = MakeDocument(Model::DQ5790);
    // The change handling of a stored device value runs while the store blocks device updates.
    std::vector<bool> resultsWhileBlocked;
    vb::Event<const std::string&, const vb::Variant&, const IAttributeStore::AttributeRef&>::Scoped probe(
        doc->DataChanged,
        [&](const std::string& name, const vb::Variant&, const IAttributeStore::AttributeRef&) {
            if (name == "Input3Gain")
                resultsWhileBlocked.push_back(doc->SendAttribute("Input3Gain", vb::Integer(5), false));
        });
    Store(*doc, "Input3Gain", vb::Integer(-20));
    EXPECT_EQ(resultsWhileBlocked, std::vector<bool>{false});
    EXPECT_TRUE(doc->sends.empty());
    EXPECT_TRUE(chain->sent.empty());

    // The same change made by the user goes out (and the probe's own command waits behind it).
    resultsWhileBlocked.clear();
    doc->SetControlValue("Input3Gain", vb::Integer(6));
    EXPECT_EQ(resultsWhileBlocked, std::vector<bool>{true});
    EXPECT_EQ(chain->TakeWire(), (Lines{"F03GAINI36"}));
}

TEST_F(SendFrame, WithoutAValueTheStoredOneIsSent) {
    auto doc = MakeDocument(Model::DQ5790);
    Store(*doc, "Input3Gain", vb::Integer(-20));
    const Outcome null = Send(*doc, "Input3Gain", vb::Null);
    EXPECT_TRUE(null.Result);
    EXPECT_EQ(null.Commands(), (std::vector<Command>{{"GAINI3", "-20"}}));
    EXPECT_EQ(null.Wire, (Lines{"F03GAINI3-20"}));

    // The device base asks for the command of an attribute with an empty value.
    std::string command;
    std::string parameter;
    doc->GenerateCommandAndParameter("Input3Gain", command, parameter);
    EXPECT_EQ(command, "GAINI3");
    EXPECT_EQ(parameter, "-20");
    EXPECT_EQ(Diverted(*doc, "Input3Gain"), "GAINI3-20\r");
}

TEST_F(SendFrame, KeysWithoutACommandSendNothing) {
    auto doc = MakeDocument(Model::DQ5790);
    for (const char* key : {"input3Gain", "Input3Volume", "Input3", "Input", "output3Gain", "Output3Volume",
                            "NumericalAddress", "", "inputAMute", "MATRIX3WGain", "Online", "Address"}) {
        const Outcome o = Send(*doc, key, vb::Integer(1));
        EXPECT_FALSE(o.Result) << key;
        EXPECT_TRUE(o.Sends.empty()) << key;
        EXPECT_TRUE(o.Wire.empty()) << key;
    }
}

TEST_F(SendFrame, DivertedOutputCollectsTheLineAndTransmitsNothing) {
    auto doc = MakeDocument(Model::DQ5790);
    doc->SetCommandString("");
    doc->SetDivertOutboundToString(true);
    EXPECT_FALSE(doc->SendAttribute("Input3Mute", vb::Variant(true), false));
    doc->SetDivertOutboundToString(false);
    EXPECT_EQ(doc->CommandString(), "MUTEI31\r");
    EXPECT_TRUE(chain->sent.empty());
    EXPECT_FALSE(doc->WaitingForAck());
}

TEST_F(SendFrame, OnlyTheNewestValueOfASettingWaitsInTheQueue) {
    auto doc = MakeDocument(Model::DQ5790);
    ASSERT_TRUE(doc->SendAttribute("Input1Mute", vb::Variant(true), false));
    ASSERT_TRUE(doc->WaitingForAck());
    EXPECT_TRUE(doc->SendAttribute("Input3Gain", vb::Integer(5), false));
    EXPECT_TRUE(doc->SendAttribute("Input3Gain", vb::Integer(6), false));
    ASSERT_EQ(doc->CommandQueue().Count(), 1);
    std::string command;
    std::string parameter;
    doc->CommandQueue().Peek(1, command, parameter);
    EXPECT_EQ(command + parameter, "GAINI36");

    chain->sent.clear();
    Acknowledge(*doc);
    EXPECT_EQ(chain->TakeWire(), (Lines{"F03GAINI36"}));
}

TEST_F(SendFrame, AnOfflineDeviceSendsNothingAndTheResultSaysSo) {
    auto doc = MakeDocument(Model::DQ5790);
    doc->SetOnline(false);
    const Outcome o = Send(*doc, "Input3Gain", vb::Integer(5));
    EXPECT_FALSE(o.Result);
    ASSERT_EQ(o.Sends.size(), 1u);
    EXPECT_FALSE(o.Sends[0].Result);
    EXPECT_TRUE(o.Wire.empty());
}

// A value that does not convert fails the call before anything is sent, and the error names the attribute.
TEST_F(SendFrame, AValueThatDoesNotConvertRaisesWithTheKey) {
    auto doc = MakeDocument(Model::DQ5790, {}, FixtureStoreWithNulls({"Input5Mute"}));
    Store(*doc, "Input2Gain", vb::Variant("loud"));
    Store(*doc, "Input4Gain", vb::Long(40000));
    struct Case {
        const char* key;
        vb::Variant value;
        int number;
        const char* named;
    };
    const Case cases[] = {
        {"Input3Mute", vb::Variant("maybe"), vb::errTypeMismatch, "Input3Mute"},
        {"Input5Mute", vb::Null, vb::errInvalidUseOfNull, "Input5Mute"},
        {"Input*Gain", vb::Null, vb::errTypeMismatch, "Input2Gain"},
        {"Output3Mute", vb::Variant("x"), vb::errTypeMismatch, "Output3Mute"},
        {"Matrix12Mute", vb::Variant("x"), vb::errTypeMismatch, "Matrix12Mute"},
        {"Gates", vb::Variant("x"), vb::errTypeMismatch, "Gates"},
    };
    for (const auto& c : cases) {
        doc->sends.clear();
        try {
            doc->SendAttribute(c.key, c.value, false);
            ADD_FAILURE() << c.key << " converted";
        } catch (const vb::VBError& e) {
            EXPECT_EQ(e.Number, c.number) << c.key;
            EXPECT_NE(e.Description.find(c.named), std::string::npos) << c.key << ": " << e.Description;
        }
        EXPECT_TRUE(doc->sends.empty()) << c.key;
    }
    // A gain beyond 16 bits in the list is an overflow.
    Store(*doc, "Input2Gain", vb::Integer(0));
    try {
        doc->SendAttribute("Input*Gain", vb::Null, false);
        ADD_FAILURE() << "40000 converted";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, vb::errOverflow);
        EXPECT_NE(e.Description.find("Input4Gain"), std::string::npos) << e.Description;
    }
    EXPECT_TRUE(chain->sent.empty());
}

} // namespace
} // namespace mwtest
