// The single-purpose operations of the engine on the model's own table: clearing the matrix online, offline
// and when the device drops part-way, dialling and hook flash, the non-volatile reset's question, the
// queries, and the bus reference of a chain whose devices come and go.

#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Each test builds a document over a model's own table, calls one operation and compares what that
// left behind: the send calls the document recorded, the lines on the wire, the prompts shown or
// the stored attribute values. Most checks compare whole lists, so the records have to be empty
// before the operation under test and are taken again between two operations in one test.
class DeviceOperations : public DQ57xxFixture {
protected:
    // Drops whatever building the document put into the send record and onto the wire. Without
    // both steps the exact list comparisons would also see the set-up traffic.
    std::shared_ptr<TestModelDocument> Document(Model model, const std::string& address = {}) {
        auto doc = MakeDocument(model, address, TestModelDocument::ModelSettingsTable);
        doc->sends.clear();
        chain->TakeWire();
        return doc;
    }
    // A row is kept only when it has every bit of the mask, and the rows keep the table's order.
    // The tests rely on that order when they speak of the first output or the second input.
    static std::vector<SignalRow> Rows(Model model, std::int32_t mask) {
        std::vector<SignalRow> rows;
        for (const SignalRow& row : FixtureOf(model).Signals)
            if ((row.Kind & mask) == mask) rows.push_back(row);
        return rows;
    }
    // Joins command and parameter, so a test that cares how the two are split has to look at the
    // send call itself. Bytes outside plain text appear as escapes: a gain byte of 132 reads \x84.
    static Lines Commands(const std::vector<TestModelDocument::SendCall>& sends) {
        Lines out;
        for (const auto& s : sends) out.push_back(Printable(s.Command + s.Parameter));
        return out;
    }
};

TEST_F(DeviceOperations, ClearMatrixOnlineSendsTheEchoSwitchAndOneListPerInputAndProperty) {
    // The literals below hold eight gain bytes and eight digits per list, so they are only right
    // for a model with eight outputs.
    ASSERT_EQ(Rows(Model::DQ5712, 0x200).size(), 8u);
    auto doc = Document(Model::DQ5712);
    doc->ClearMatrix();
    const auto sends = doc->TakeSends();
    // The echo switch, then per input its gains (each 132) and mutes for the eight outputs; of the inputs only
    // input 1 has gates.
    const std::string gains = "\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84";
    // Four commands here and two for each of the seventeen inputs in the loop make 38. The vectors
    // are compared element by element, so the order of the inputs counts as well.
    Lines expected{"AEC*0", "MGAIN1,*," + gains, "MMUTE1,*,11111111", "MGATE1,*,00000000"};
    for (const char* in : {"A", "B", "PM0", "PM1", "WM0", "WM1", "WM2", "XM0", "XM1", "XM2", "YM0", "YM1", "YM2",
                           "ZM0", "ZM1", "ZM2", "SG"}) {
        expected.push_back(std::string("MGAIN") + in + ",*," + gains);
        expected.push_back(std::string("MMUTE") + in + ",*,11111111");
    }
    EXPECT_EQ(Commands(sends), expected);
    for (const auto& s : sends) {
        // The whole list travels in Command. The comparison above joins both fields and would not
        // notice a list moved into Parameter.
        EXPECT_TRUE(s.Parameter.empty()) << s.Command;
        EXPECT_TRUE(!s.KeepQueued && s.WaitForAck) << s.Command;
    }
    EXPECT_EQ(Commands(sends)[1], "MGAIN1,*,\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84");
}

TEST_F(DeviceOperations, ClearMatrixOfflineSetsTheDocumentAndTurnsOfflinePartWay) {
    // Offline from the start, on a model without mic inputs: the crosspoints only, nothing sent.
    auto phone = Document(Model::DQ5705);
    phone->SetOnline(false);
    // Emptied after the switch to offline, so the check for no sends covers ClearMatrix alone.
    phone->sends.clear();
    int crosspoints = 0;
    for (const auto& in : Rows(Model::DQ5705, 0x100))
        for (const auto& out : Rows(Model::DQ5705, 0x200)) {
            const std::string key = "Matrix" + in.Title + out.Title;
            // Not every pair of input and output has a crosspoint; a pair without a Mute attribute
            // is left out here and in the check below.
            if (!phone->Store()->GetAttribute(key + "Mute")) continue;
            // Unmuted and -5 are both different from the cleared state of muted and 0, so a
            // ClearMatrix that did nothing would fail.
            Store(*phone, key + "Mute", vb::Variant(false));
            Store(*phone, key + "Gain", vb::Integer(-5));
            ++crosspoints;
        }
    // With no crosspoint found, the checking loop would pass without having compared anything.
    ASSERT_GT(crosspoints, 0);
    // Whatever echo-canceller attributes the model holds, they keep their values.
    std::vector<std::pair<std::string, std::string>> echo;
    for (const auto& attribute : phone->Store()->Attributes())
        if (attribute->Name().find("AEC") != std::string::npos)
            echo.emplace_back(attribute->Name(), vb::CStr(attribute->Value()));
    phone->ClearMatrix();
    EXPECT_TRUE(phone->TakeSends().empty());
    for (const auto& in : Rows(Model::DQ5705, 0x100))
        for (const auto& out : Rows(Model::DQ5705, 0x200)) {
            const std::string key = "Matrix" + in.Title + out.Title;
            if (!phone->Store()->GetAttribute(key + "Mute")) continue;
            EXPECT_EQ(vb::CStr(phone->GetValue(key + "Gain")), "0") << key;
            EXPECT_TRUE(vb::CBool(phone->GetValue(key + "Mute"))) << key;
        }
    for (const auto& [key, value] : echo) EXPECT_EQ(vb::CStr(phone->GetValue(key)), value) << key;

    // Online, dropping off once the first input's commands wait in the queue.
    auto doc = Document(Model::DQ5790);
    const auto sources = Rows(Model::DQ5790, 0x100);
    ASSERT_GE(sources.size(), 2u);
    // The first input is cleared by commands before the drop, so the second is the one that shows
    // what happens to the inputs after it.
    const std::string second = sources[1].Title;
    const std::string firstOutput = Rows(Model::DQ5790, 0x200).front().Title;
    Store(*doc, "Matrix" + second + firstOutput + "Gain", vb::Integer(-10));
    Store(*doc, "Matrix" + second + firstOutput + "Gate", vb::Variant(true));
    Store(*doc, "Input" + second + "AEC", vb::Variant(true));
    // The handler runs inside ClearMatrix, as the queue count reaches 3, and so takes the device
    // offline in the middle of the call. It captures locals by reference and is disconnected as
    // soon as the call returns.
    auto drop = line->factory->DocumentNotify.Connect(
        [&](const DocumentRef&, const std::string& name, const vb::Variant& value) {
            if (name == "SendQueueCount" && vb::CInt(value) == 3) Store(*doc, "Online", vb::Variant(false));
        });
    doc->ClearMatrix();
    line->factory->DocumentNotify.Disconnect(drop);
    const std::string gains18 = "\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84\\x84";
    EXPECT_EQ(Commands(doc->TakeSends()), (Lines{"AEC*0", "MGAIN1,*," + gains18, "MMUTE1,*,111111111111111111",
                                                 "MGATE1,*,000000000000000000"}))
        << "the first input's lists go out whole before the device drops";
    const std::string key = "Matrix" + second + firstOutput;
    EXPECT_EQ(vb::CStr(doc->GetValue(key + "Gain")), "0");
    EXPECT_TRUE(vb::CBool(doc->GetValue(key + "Mute")));
    EXPECT_FALSE(vb::CBool(doc->GetValue(key + "Gate")));
    // Here the echo canceller of a remaining input is switched off in the document, whereas the
    // model without mic inputs above keeps its values.
    EXPECT_FALSE(vb::CBool(doc->GetValue("Input" + second + "AEC")));
}

TEST_F(DeviceOperations, DialAndFlashNeedATelephoneInputAndFlashDoesNotWait) {
    struct Case {
        Model Doc;
        bool Telephone;
    };
    for (const Case c : {Case{Model::DQ5790, false}, Case{Model::DQ5712, false}, Case{Model::DQ5746, true},
                         Case{Model::DQ5705, true}}) {
        auto doc = Document(c.Doc);
        EXPECT_EQ(doc->Flash(), c.Telephone) << doc->FriendlyName();
        // Nothing waits after the flash: the next command goes out at once.
        doc->SendLevelData();
        // The carriage return comes out as a space, giving DIAL555 ***NVINIT. Sent as it stands,
        // it would end the dial command early and leave the rest as a command of its own.
        EXPECT_EQ(doc->Dial("555\r***NVINIT"), c.Telephone) << doc->FriendlyName();
        const Lines wire = chain->TakeWire();
        const std::string at = doc->Address();
        if (c.Telephone) {
            // Two lines on the wire against three recorded sends: the dial command still waits
            // behind the query.
            EXPECT_EQ(wire, (Lines{at + "FLASH", at + "BLDATA?"})) << doc->FriendlyName();
            const auto sends = doc->TakeSends();
            ASSERT_EQ(sends.size(), 3u);
            EXPECT_FALSE(sends[0].WaitForAck);
            EXPECT_EQ(sends[2].Command + sends[2].Parameter, "DIAL555 ***NVINIT");
            EXPECT_TRUE(sends[2].WaitForAck);
        } else {
            EXPECT_EQ(wire, Lines{at + "BLDATA?"}) << doc->FriendlyName();
        }
        doc->SetOnline(false);
        // Offline, dialling is refused even on a model with a telephone input.
        EXPECT_FALSE(doc->Dial("5551234")) << doc->FriendlyName();
        doc->Destroy();
    }
}

TEST_F(DeviceOperations, TheQueriesAndTheNonVolatileResetOnlyAfterYes) {
    auto doc = Document(Model::DQ5790);
    doc->GetLogicInputState();
    doc->GetLogicOutputState();
    doc->SendLevelData();
    EXPECT_EQ(Commands(doc->TakeSends()), (Lines{"LI*?", "LO*?", "BLDATA?"}));

    // The answer has to be set up before the call, because InitNV asks and acts on it in one go.
    // Only the start of the text is given here; the history check below covers the rest.
    Prompter().ExpectMsgBox("You will lose all device settings!", platform::vbNo);
    doc->InitNV();
    EXPECT_TRUE(doc->TakeSends().empty());
    ASSERT_FALSE(Prompter().History().empty());
    const PromptRecord& asked = Prompter().History().back();
    EXPECT_EQ(asked.Title, "About to Initialize Non-Volatile Memory");
    EXPECT_EQ(asked.Text, "You will lose all device settings!\r\nAre you absolutely certain you want to do this?");
    // The second button of a Yes/No box is No, so pressing Enter without reading does not start
    // the reset.
    EXPECT_EQ(asked.Style, platform::vbYesNo | platform::vbDefaultButton2);
    Prompter().ExpectMsgBox("You will lose all device settings!", platform::vbYes);
    doc->InitNV();
    EXPECT_EQ(Commands(doc->TakeSends()), Lines{"NVINIT"});
}

TEST_F(DeviceOperations, ANewDeviceTogglesTheFirstOtherBusReferenceAndALeavingOneClearsItsOwn) {
    auto self = Document(Model::DQ5790, "F01");
    auto none = Document(Model::DQ5790, "F02");
    auto first = Document(Model::DQ5746, "B03");
    auto later = Document(Model::DQ5712, "Q04");
    auto busRefSends = [](TestModelDocument& doc) {
        Lines out;
        for (const auto& s : doc.TakeSends()) out.push_back(s.Command + s.Parameter);
        return out;
    };
    // No bus reference has been stored yet, so there is nothing to toggle and no device is sent
    // anything.
    self->UpdateDQBusRefNewDevice();
    for (auto* doc : {self.get(), none.get(), first.get(), later.get()}) EXPECT_TRUE(doc->TakeSends().empty());

    Store(*first, "DQBusRef", vb::Integer(2));
    Store(*later, "DQBusRef", vb::Integer(1));
    Store(*self, "DQBusRef", vb::Integer(1));  // its own reference is no other device's
    self->UpdateDQBusRefNewDevice();
    // Two commands go to the device at B03, and its reference still reads 2 afterwards. Q04 holds
    // a reference too but comes later, so it is left alone.
    EXPECT_EQ(busRefSends(*first).size(), 2u);
    EXPECT_EQ(vb::CInt(first->GetValue("DQBusRef")), 2);
    EXPECT_TRUE(later->TakeSends().empty());
    EXPECT_TRUE(none->TakeSends().empty());
    EXPECT_TRUE(self->TakeSends().empty());

    // A leaving device without a reference sends nothing; one that holds a reference sends a
    // single command and ends at 0.
    none->UpdateDQBusRefDeletedDevice();
    EXPECT_TRUE(none->TakeSends().empty());
    later->UpdateDQBusRefDeletedDevice();
    EXPECT_EQ(vb::CInt(later->GetValue("DQBusRef")), 0);
    EXPECT_EQ(busRefSends(*later).size(), 1u);
}

} // namespace
} // namespace mwtest
