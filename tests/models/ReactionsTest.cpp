// The attribute-change reactions, each case on both routes: changed as a control (what it sends reaches the
// chain) and reported by the device (nothing is sent, the derived attributes follow all the same).

#include <algorithm>
#include <optional>

#include "ModelDocumentFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/CDQ5790.h"

namespace mwtest {
namespace {

class ReactionsTest : public ModelDocumentFixture {
protected:
    // The wire lines the keys' commands give, in that order, from the document's values as they now stand.
    static Lines CommandsOf(const DocumentRef& doc, const std::vector<std::string>& keys) {
        Lines out;
        for (const std::string& key : keys) {
            std::string command, parameter;
            Device(doc).GenerateCommandAndParameter(key, command, parameter);
            EXPECT_FALSE(command.empty()) << key;
            out.push_back(Device(doc).Address() + command + parameter);
        }
        return out;
    }
    Lines Wire() {
        Lines out;
        for (const auto& line : chain->sent) out.push_back(line.Wire());
        chain->sent.clear();
        return out;
    }
};

using Values = std::vector<std::pair<std::string, vb::Variant>>;
using Texts = std::vector<std::pair<std::string, std::string>>;

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

struct Reaction {
    std::string Case;
    std::vector<std::string> Models;  // empty: all three
    Values Given;                     // reported by the device first
    std::string Key;
    vb::Variant Value;
    Texts Expect;
    std::vector<std::string> Sent;    // keys whose commands go out when the change came from a control
};

TEST_F(ReactionsTest, EachReactionOnBothRoutes) {
    Texts pinsOfOne = {{"LogicInput1Polarity", "True"}};
    for (int i = 2; i <= 24; ++i) pinsOfOne.push_back({"LogicInput" + std::to_string(i) + "Polarity", "False"});
    Texts outputPinsOfOne = {{"LogicOutput1Polarity", "False"}};
    for (int i = 2; i <= 20; ++i) outputPinsOfOne.push_back({"LogicOutput" + std::to_string(i) + "Polarity", "True"});
    // The DQ5746e's settings table has no telephone state.
    const std::vector<std::string> phoneModels = {"CDQ5746"};

    const std::vector<Reaction> table = {
        {"level equal to the threshold", {}, {{"ActivityThreshold", vb::Integer(-30)}, {"Input2Activity", vb::Variant(true)}},
         "Input2Level", vb::Integer(-30), {{"Input2Activity", "False"}}, {}},
        {"level one above the threshold", {}, {{"ActivityThreshold", vb::Integer(-30)}},
         "Output1Level", vb::Integer(-29), {{"Output1Activity", "True"}}, {}},
        {"echo canceller both ways", {}, {}, "Input1AECState", vb::Integer(3),
         {{"Input1AECTransmit", "1"}, {"Input1AECReceive", "2"}}, {}},
        {"echo canceller receive only", {}, {{"Input1AECTransmit", vb::Integer(1)}}, "Input1AECState", vb::Integer(2),
         {{"Input1AECTransmit", "0"}, {"Input1AECReceive", "2"}}, {}},
        {"echo canceller off", {}, {{"Input1AECState", vb::Integer(3)}}, "Input1AECState", vb::Integer(0),
         {{"Input1AECTransmit", "0"}, {"Input1AECReceive", "0"}}, {}},
        {"filters bypassed", {}, {{"Input3FiltersEnable", vb::Variant(true)}}, "Input3FiltersBypass", vb::Variant(true),
         {{"Input3FiltersEnable", "False"}, {"Input3FiltersBypass", "True"}}, {"Input3FiltersEnable"}},
        {"filters enabled", {}, {{"Output2FiltersEnable", vb::Variant(false)}}, "Output2FiltersEnable", vb::Variant(true),
         {{"Output2FiltersBypass", "False"}}, {"Output2FiltersEnable"}},
        {"numerical address on the DQ5790", {"CDQ5790"}, {}, "NumericalAddress", vb::Integer(7), {{"Address", "F07"}}, {}},
        {"numerical address on the DQ5746e", {"CDQ5746e"}, {}, "NumericalAddress", vb::Integer(7), {{"Address", "H07"}}, {}},
        {"numerical address on the DQ5746", {"CDQ5746"}, {}, "NumericalAddress", vb::Integer(7), {{"Address", "B07"}}, {}},
        {"input polarity string", {}, {}, "LogicInputPolarity", vb::Variant("1" + Repeat('0', 23)), pinsOfOne,
         {"LogicInputPolarity"}},
        {"output polarity string", {}, {}, "LogicOutputPolarity", vb::Variant("1" + Repeat('0', 19)), outputPinsOfOne,
         {"LogicOutputPolarity"}},
        {"short polarity string", {}, {{"LogicInput1Polarity", vb::Variant(true)}}, "LogicInputPolarity",
         vb::Variant(std::string("0101")), {{"LogicInput1Polarity", "True"}, {"LogicInput2Polarity", "False"}},
         {"LogicInputPolarity"}},
        {"one input pin", {}, {{"LogicInputPolarity", vb::Variant(Repeat('0', 24))}}, "LogicInput5Polarity",
         vb::Variant(true), {{"LogicInputPolarity", "00001" + Repeat('0', 19)}}, {"LogicInputPolarity"}},
        {"one output pin", {}, {{"LogicOutputPolarity", vb::Variant(Repeat('1', 20))}}, "LogicOutput5Polarity",
         vb::Variant(true), {{"LogicOutputPolarity", "11110" + Repeat('1', 15)}}, {"LogicOutputPolarity"}},
        {"last preset", {}, {}, "LastPresetExecuted", vb::Integer(3), {{"StatusText", "Last Preset 3"}}, {}},
        {"bus automixer off", {}, {{"AutoMixer2Bus", vb::Integer(1)}}, "AutoMixer2Bus", vb::Integer(0),
         {{"AutoMixer2BusEnable", "False"}}, {"AutoMixer2Bus"}},
        {"bus automixer on", {}, {}, "AutoMixer2Bus", vb::Integer(1), {{"AutoMixer2BusEnable", "True"}}, {"AutoMixer2Bus"}},
        {"output label of a channel that feeds no bus", {}, {}, "Output1Label", vb::Variant("Foyer"), {}, {"Output1Label"}},
        {"input label", {}, {}, "InputALabel", vb::Variant("Lectern"), {}, {"InputALabel"}},
        {"name", {}, {}, "Name", vb::Variant("Main room"), {{"Name", "Main room"}}, {}},
        {"bus reference", {}, {}, "DQBusRef", vb::Integer(1), {{"DQBusRefEnable", "True"}}, {"DQBusRef"}},
        {"telephone hung up", phoneModels, {{"PhoneOnHook", vb::Variant(true)}, {"Phone", vb::Variant(false)}},
         "PhoneOnHook", vb::Variant(false), {{"Phone", "True"}}, {"Phone"}},
        {"telephone reported", phoneModels, {{"Phone", vb::Variant(true)}, {"PhoneOnHook", vb::Variant(false)}}, "Phone",
         vb::Variant(false), {{"PhoneOnHook", "True"}}, {}},
    };

    for (const ModelCase& m : ModelCases()) {
        for (const Reaction& row : table) {
            if (!row.Models.empty() && std::find(row.Models.begin(), row.Models.end(), m.ClassName) == row.Models.end())
                continue;
            for (const bool fromControl : {true, false}) {
                SCOPED_TRACE(m.ClassName + ": " + row.Case + (fromControl ? " (control)" : " (device)"));
                auto doc = Make(m.ClassName, std::string(1, m.Letter) + "01");
                for (const auto& [key, value] : row.Given) {
                    ASSERT_TRUE(Store(doc).Store()->GetAttribute(key)) << key;
                    Store(doc).SetDeviceValue(key, value);
                }
                Pump();
                chain->sent.clear();
                ASSERT_TRUE(Store(doc).Store()->GetAttribute(row.Key)) << row.Key;
                if (fromControl)
                    Store(doc).SetControlValue(row.Key, row.Value);
                else
                    Store(doc).SetDeviceValue(row.Key, row.Value);
                Pump();
                for (const auto& [key, text] : row.Expect) EXPECT_EQ(Text(doc, key), text) << key;
                EXPECT_EQ(Wire(), fromControl ? CommandsOf(doc, row.Sent) : Lines{});
                factory->DestroyDocument(doc);
            }
        }
    }
}

TEST_F(ReactionsTest, AddressLeavesTheDevicesOwnBusCrosspointsOutOfComparisons) {
    auto doc = Make("CDQ5746e", "H01");
    const auto store = Store(doc).Store();
    // A crosspoint left out by the earlier address comes back into comparisons.
    ASSERT_TRUE(store->GetFlag("MatrixWB1WM0Gain") & CAttribute::kNotCompared);
    chain->listen = {"Address"};
    std::vector<std::string> order;
    auto watch = Store(doc).DataChanged.Connect(
        [&](const std::string& name, const vb::Variant&, const IAttributeStore::AttributeRef&) {
            if (name == "NumericalAddress") order.push_back("NumericalAddress after " + std::to_string(chain->heard.size()));
        });
    Store(doc).SetControlValue("Address", vb::Variant("H05"));
    Store(doc).DataChanged.Disconnect(watch);
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Address=H05"}));
    EXPECT_EQ(order, (std::vector<std::string>{"NumericalAddress after 1"}));
    EXPECT_EQ(Text(doc, "NumericalAddress"), "5");

    int excluded = 0;
    for (const char bus : {'P', 'W', 'X', 'Y', 'Z'})
        for (int mix = 0; mix <= (bus == 'P' ? 1 : 2); ++mix)
            for (int input = 0; input <= 7; ++input)
                for (const char* property : {"Gain", "Mute"}) {
                    const std::string key = std::string("Matrix") + bus + "B" + std::to_string(input) + bus + "M" +
                                            std::to_string(mix) + property;
                    ASSERT_TRUE(store->GetAttribute(key)) << key;
                    const bool out = store->GetFlag(key) & CAttribute::kNotCompared;
                    EXPECT_EQ(out, input == 5) << key;
                    excluded += out;
                }
    EXPECT_EQ(excluded, 2 * (2 + 4 * 3));
    Pump();
    EXPECT_TRUE(chain->sent.empty());

    // The DQ5790 leaves the P bus alone.
    auto dq5790 = Make("CDQ5790", "F01");
    const auto p = Store(dq5790).Store()->GetAttribute("MatrixPB1PM0Gain");
    ASSERT_TRUE(p);
    p->SetFlags(p->Flags() | CAttribute::kNotCompared);
    const std::int32_t before = p->Flags();
    Store(dq5790).SetControlValue("Address", vb::Variant("F04"));
    EXPECT_EQ(p->Flags(), before);
    EXPECT_TRUE(Store(dq5790).Store()->GetFlag("MatrixWB4WM2Mute") & CAttribute::kNotCompared);
    EXPECT_FALSE(Store(dq5790).Store()->GetFlag("MatrixWB1WM2Mute") & CAttribute::kNotCompared);
}

TEST_F(ReactionsTest, BusMixLabelsReachEveryFamilyDeviceOfTheChain) {
    auto doc = Make("CDQ5790", "F03");
    auto peer = Make("CDQ5746", "B01");
    auto stranger = Make("CDQ5746e", "H02", AddChain("Comm #2"));
    ASSERT_EQ(Text(doc, "NumericalAddress"), "3");
    Store(doc).SetControlValue("OutputWLabel", vb::Variant("Hall W"));
    Pump();
    EXPECT_EQ(Text(doc, "DQBusWB3Label"), "Hall W");
    EXPECT_EQ(Text(peer, "DQBusWB3Label"), "Hall W");
    EXPECT_NE(Text(stranger, "DQBusWB3Label"), "Hall W");
    EXPECT_EQ(Wire(), CommandsOf(doc, {"OutputWLabel"}));
}

TEST_F(ReactionsTest, ABusReferenceIsToldToTheTree) {
    auto doc = Make("CDQ5746", "B01");
    chain->listen = {"DQBusRef"};
    Store(doc).SetControlValue("DQBusRef1", vb::Integer(1));
    Pump();
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"DQBusRef=1"}));
    EXPECT_EQ(Text(doc, "DQBusRefDevice"), doc->InstanceName());
}

// --- Going online and offline ---

// A model whose synchronisation question the user cancels.
template <class Model>
class CancellingModel : public Model {
public:
    vb::Variant Synchronize(const vb::Variant& direction) override {
        asked.push_back(vb::CStr(direction));
        return vb::Variant("Cancel");
    }
    std::vector<std::string> asked;
};

class OnlineTest : public ReactionsTest {
protected:
    void RegisterClasses() override {
        ReactionsTest::RegisterClasses();
        factory->AddDocumentTemplate("DQ5790", "Cancelling5790");
        factory->RegisterDocumentClass<CancellingModel<CDQ57xxDocument<DQ5790Traits>>>("Cancelling5790");
    }
    // A document at the address, offline, in a chain that is online.
    DocumentRef Offline(const std::string& className, const std::string& address) {
        auto doc = Make(className);
        Device(doc).SetAddress(address);
        chain->SetControlValue("Online", vb::Variant(true));
        Pump();
        chain->sent.clear();
        chain->heard.clear();
        chain->listen = {"Online"};
        return doc;
    }
};

TEST_F(OnlineTest, GoingOnlineWhileTheChainIsOfflineFallsBack) {
    auto doc = Offline("CDQ5790", "F01");
    Store(doc).SetDeviceValue("Synchronize", vb::Variant(true));
    chain->SetControlValue("Online", vb::Variant(false));
    Store(doc).SetControlValue("Online", vb::Variant(true));
    Pump();
    EXPECT_FALSE(vb::CBool(Value(doc, "Online")));
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=False"}));
    EXPECT_FALSE(vb::CBool(Value(doc, "Synchronize")));
    EXPECT_TRUE(vb::CBool(Value(doc, "Offline")));
    EXPECT_TRUE(chain->sent.empty());
}

TEST_F(OnlineTest, ForceOnlineGoesOnlineOnceWithoutATransfer) {
    auto doc = Offline("CDQ5746e", "H01");
    Store(doc).SetDeviceValue("ForceOnline", vb::Variant(true));
    Store(doc).SetControlValue("Online", vb::Variant(true));
    Pump();
    EXPECT_TRUE(vb::CBool(Value(doc, "Online")));
    EXPECT_FALSE(vb::CBool(Value(doc, "ForceOnline")));
    EXPECT_FALSE(vb::CBool(Value(doc, "Offline")));
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=True"}));
    EXPECT_FALSE(Device(doc).CommandSequenceRunning());
    EXPECT_TRUE(chain->sent.empty());
}

TEST_F(OnlineTest, SynchroniseCompareStartsTheDownloadInCompareMode) {
    auto doc = Offline("CDQ5746", "B01");
    chain->ack = false;
    Store(doc).SetControlValue("SynchronizeDirection", vb::Variant("Compare"));
    Store(doc).SetControlValue("Synchronize", vb::Variant(true));
    EXPECT_TRUE(Store(doc).Store()->CompareFlag());
    Store(doc).SetControlValue("Online", vb::Variant(true));
    EXPECT_TRUE(Device(doc).CommandSequenceRunning());
    EXPECT_EQ(Device(doc).CommandSequenceName(), "DownloadAttributes");
    EXPECT_FALSE(chain->sent.empty());
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=True"}));
    // Another direction ends the compare mode.
    Store(doc).SetControlValue("SynchronizeDirection", vb::Variant("Download"));
    EXPECT_FALSE(Store(doc).Store()->CompareFlag());
}

TEST_F(OnlineTest, TheUserCancellingTheTransferLeavesTheDeviceOffline) {
    auto doc = Offline("Cancelling5790", "F01");
    Store(doc).SetControlValue("Online", vb::Variant(true));
    Pump();
    auto& cancelling = dynamic_cast<CancellingModel<CDQ57xxDocument<DQ5790Traits>>&>(*doc);
    EXPECT_EQ(cancelling.asked, (std::vector<std::string>{""}));
    EXPECT_FALSE(vb::CBool(Value(doc, "Online")));
    EXPECT_TRUE(vb::CBool(Value(doc, "Offline")));
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=False", "Online=False"}));
}

TEST_F(OnlineTest, OfflineIsTheNegationOfOnline) {
    auto doc = Make("CDQ5790", "F02");
    ASSERT_TRUE(vb::CBool(Value(doc, "Online")));
    chain->listen = {"Online"};
    Store(doc).SetDeviceValue("Offline", vb::Variant(true));
    EXPECT_FALSE(vb::CBool(Value(doc, "Online")));
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=False"}));
}

} // namespace
} // namespace mwtest
