// The attribute-change reactions, each case on both routes: changed as a control (what it sends reaches the
// chain) and reported by the device (nothing is sent, the derived attributes follow all the same).

#include <algorithm>
#include <optional>

#include "ModelDocumentFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/CDQ5705.h"
#include "models/CDQ5713.h"
#include "models/CDQ5790.h"

namespace mwtest {
namespace {

// Changes one attribute of a model document and checks what follows from it: the derived
// attributes, the comparison flags, the notifications and the command lines that reach the chain.
// A change enters as a control value or as a device value, and Pump lets the queued work run
// before the results are read. The chain records its traffic in sent, which Wire hands over and
// empties, and it records in heard the changes whose names were put in listen. CommandsOf builds
// the expected lines from the document itself, so it has to be called after the change has
// settled. The later fixtures add model variants that record what is handed on for sending, or
// that cancel the synchronisation.
class ReactionsTest : public ModelDocumentFixture {
protected:
    // The wire lines the keys' commands give, in that order, from the document's values as they now stand.
    static Lines CommandsOf(const DocumentRef& doc, const std::vector<std::string>& keys) {
        Lines out;
        for (const std::string& key : keys) {
            std::string command, parameter;
            Device(doc).GenerateCommandAndParameter(key, command, parameter);
            // A key without a command would put a meaningless line into the expected list, so the
            // failure names the key here instead of leaving only a mismatch in the comparison that
            // follows.
            EXPECT_FALSE(command.empty()) << key;
            out.push_back(Device(doc).Address() + command + parameter);
        }
        return out;
    }
    // Hands over the lines sent since the record was last cleared and empties it, so a second call
    // sees newer traffic only.
    Lines Wire() {
        Lines out;
        for (const auto& line : chain->sent) out.push_back(line.Wire());
        chain->sent.clear();
        return out;
    }
};

using Values = std::vector<std::pair<std::string, vb::Variant>>;
using Texts = std::vector<std::pair<std::string, std::string>>;

// The count must not be negative, because the cast would turn it into a huge length. Repeat('0',
// 3) gives "000".
std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// In a row's keys and texts "%i" stands for the model's first own input channel and "%o" for its first own
// output ("1", or "T" on the DQ5705, whose only channels are the telephone's).
std::string OnChannels(std::string text, const std::string& className) {
    // "Input%iLevel" becomes "InputTLevel" on the DQ5705 and "Input1Level" on the other models.
    const std::string channel = className == "CDQ5705" ? "T" : "1";
    // Each search resumes where the last mark was replaced. The loop ends because the inserted
    // channel contains no mark itself.
    for (const char* mark : {"%i", "%o"})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, 2, channel);
    return text;
}

// One row of the table. Given is laid down first, then Key is set to Value, and Expect is compared
// once the reactions have run. Keys and expected texts may hold the channel marks.
struct Reaction {
    std::string Case;
    std::vector<std::string> Models;  // empty: all six
    Values Given;                     // reported by the device first
    std::string Key;
    vb::Variant Value;
    // The values are compared in their text form, so a flag reads "True" or "False" and a number
    // reads "2".
    Texts Expect;
    // These keys may differ from the changed one: setting Input3FiltersBypass sends the command of
    // Input3FiltersEnable, and setting PhoneOnHook sends that of Phone.
    std::vector<std::string> Sent;    // keys whose commands go out when the change came from a control
};

// Runs every row on each model it names, once per route, with a new document for each run.
TEST_F(ReactionsTest, EachReactionOnBothRoutes) {
    // What an input polarity string of "1" and 23 zeros must give: character n belongs to pin n
    // and '1' means True, so pin 1 is True and pins 2 to 24 are False.
    Texts pinsOfOne = {{"LogicInput1Polarity", "True"}};
    for (int i = 2; i <= 24; ++i) pinsOfOne.push_back({"LogicInput" + std::to_string(i) + "Polarity", "False"});
    // Output pins read the other way round: '1' means False and '0' means True. A string of "1"
    // and 19 zeros therefore gives False on pin 1 and True on pins 2 to 20.
    Texts outputPinsOfOne = {{"LogicOutput1Polarity", "False"}};
    for (int i = 2; i <= 20; ++i) outputPinsOfOne.push_back({"LogicOutput" + std::to_string(i) + "Polarity", "True"});
    // The DQ5746e's settings table has no telephone state, the DQ5712 has no telephone.
    const std::vector<std::string> phoneModels = {"CDQ5746", "CDQ5713", "CDQ5705"};
    // The DQ5705's "AECState" is a setting like any other: it splits into its halves everywhere else.
    const std::vector<std::string> echoSplitModels = {"CDQ5790", "CDQ5746e", "CDQ5746", "CDQ5713", "CDQ5712"};
    // The models with line inputs and a microphone automixer.
    const std::vector<std::string> lineInputModels = echoSplitModels;
    // Used for the rows that touch a second or third own channel or the second automixer, such as
    // Input2Level, Output2FiltersEnable and AutoMixer2Bus.
    const std::vector<std::string> twoAutomixerModels = {"CDQ5790", "CDQ5746e", "CDQ5746"};

    // Activity needs a level strictly above the threshold: with -30 as threshold, -30 is inactive
    // and -29 active. An echo canceller state is the sum of its halves, 1 for transmit and 2 for
    // receive, so 3 gives "1" and "2", and 2 gives "0" and "2". The four-character polarity string
    // is too short to be spread over the pins: pin 1 stays True although its character is '0', yet
    // the string is still sent. A single pin rewrites one character: input 5 set to True gives
    // "00001" and 19 zeros, output 5 gives "11110" and 15 ones.
    const std::vector<Reaction> table = {
        {"level equal to the threshold", twoAutomixerModels,
         {{"ActivityThreshold", vb::Integer(-30)}, {"Input2Activity", vb::Variant(true)}}, "Input2Level",
         vb::Integer(-30), {{"Input2Activity", "False"}}, {}},
        {"own input's level equal to the threshold", {},
         {{"ActivityThreshold", vb::Integer(-30)}, {"Input%iActivity", vb::Variant(true)}}, "Input%iLevel",
         vb::Integer(-30), {{"Input%iActivity", "False"}}, {}},
        {"own input's level one above the threshold", {}, {{"ActivityThreshold", vb::Integer(-30)}}, "Input%iLevel",
         vb::Integer(-29), {{"Input%iActivity", "True"}}, {}},
        {"level one above the threshold", {}, {{"ActivityThreshold", vb::Integer(-30)}},
         "Output%oLevel", vb::Integer(-29), {{"Output%oActivity", "True"}}, {}},
        {"echo canceller both ways", echoSplitModels, {}, "Input1AECState", vb::Integer(3),
         {{"Input1AECTransmit", "1"}, {"Input1AECReceive", "2"}}, {}},
        {"echo canceller receive only", echoSplitModels, {{"Input1AECTransmit", vb::Integer(1)}}, "Input1AECState",
         vb::Integer(2), {{"Input1AECTransmit", "0"}, {"Input1AECReceive", "2"}}, {}},
        {"echo canceller off", echoSplitModels, {{"Input1AECState", vb::Integer(3)}}, "Input1AECState",
         vb::Integer(0), {{"Input1AECTransmit", "0"}, {"Input1AECReceive", "0"}}, {}},
        {"filters bypassed", twoAutomixerModels, {{"Input3FiltersEnable", vb::Variant(true)}}, "Input3FiltersBypass",
         vb::Variant(true), {{"Input3FiltersEnable", "False"}, {"Input3FiltersBypass", "True"}},
         {"Input3FiltersEnable"}},
        {"own input's filters bypassed", {}, {{"Input%iFiltersEnable", vb::Variant(true)}}, "Input%iFiltersBypass",
         vb::Variant(true), {{"Input%iFiltersEnable", "False"}, {"Input%iFiltersBypass", "True"}},
         {"Input%iFiltersEnable"}},
        {"filters enabled", twoAutomixerModels, {{"Output2FiltersEnable", vb::Variant(false)}},
         "Output2FiltersEnable", vb::Variant(true), {{"Output2FiltersBypass", "False"}}, {"Output2FiltersEnable"}},
        {"own output's filters enabled", {}, {{"Output%oFiltersEnable", vb::Variant(false)}}, "Output%oFiltersEnable",
         vb::Variant(true), {{"Output%oFiltersBypass", "False"}}, {"Output%oFiltersEnable"}},
        {"numerical address on the DQ5790", {"CDQ5790"}, {}, "NumericalAddress", vb::Integer(7), {{"Address", "F07"}}, {}},
        {"numerical address on the DQ5746e", {"CDQ5746e"}, {}, "NumericalAddress", vb::Integer(7), {{"Address", "H07"}}, {}},
        {"numerical address on the DQ5746", {"CDQ5746"}, {}, "NumericalAddress", vb::Integer(7), {{"Address", "B07"}}, {}},
        {"numerical address on the DQ5713", {"CDQ5713"}, {}, "NumericalAddress", vb::Integer(5), {{"Address", "S05"}}, {}},
        {"numerical address on the DQ5712", {"CDQ5712"}, {}, "NumericalAddress", vb::Integer(5), {{"Address", "Q05"}}, {}},
        {"numerical address on the DQ5705", {"CDQ5705"}, {}, "NumericalAddress", vb::Integer(5), {{"Address", "T05"}}, {}},
        {"two-digit numerical address", {"CDQ5713"}, {}, "NumericalAddress", vb::Integer(12), {{"Address", "S12"}}, {}},
        {"address on the DQ5713", {"CDQ5713"}, {}, "Address", vb::Variant("S07"), {{"NumericalAddress", "7"}}, {}},
        {"address on the DQ5705", {"CDQ5705"}, {}, "Address", vb::Variant("T07"), {{"NumericalAddress", "7"}}, {}},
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
        {"another last preset", {}, {}, "LastPresetExecuted", vb::Integer(4), {{"StatusText", "Last Preset 4"}}, {}},
        {"bus automixer off", twoAutomixerModels, {{"AutoMixer2Bus", vb::Integer(1)}}, "AutoMixer2Bus", vb::Integer(0),
         {{"AutoMixer2BusEnable", "False"}}, {"AutoMixer2Bus"}},
        {"bus automixer on", twoAutomixerModels, {}, "AutoMixer2Bus", vb::Integer(1), {{"AutoMixer2BusEnable", "True"}},
         {"AutoMixer2Bus"}},
        {"first bus automixer off", lineInputModels, {{"AutoMixer1Bus", vb::Integer(1)}}, "AutoMixer1Bus",
         vb::Integer(0), {{"AutoMixer1BusEnable", "False"}}, {"AutoMixer1Bus"}},
        {"first bus automixer on bus 2", lineInputModels, {{"AutoMixer1BusEnable", vb::Variant(false)}},
         "AutoMixer1Bus", vb::Integer(2), {{"AutoMixer1BusEnable", "True"}}, {"AutoMixer1Bus"}},
        {"output label of a channel that feeds no bus", {}, {}, "Output%oLabel", vb::Variant("Foyer"), {},
         {"Output%oLabel"}},
        {"input label", lineInputModels, {}, "InputALabel", vb::Variant("Lectern"), {}, {"InputALabel"}},
        {"own input's label", {}, {}, "Input%iLabel", vb::Variant("Lectern"), {}, {"Input%iLabel"}},
        {"name", {}, {}, "Name", vb::Variant("Main room"), {{"Name", "Main room"}}, {}},
        {"bus reference", lineInputModels, {}, "DQBusRef", vb::Integer(1), {{"DQBusRefEnable", "True"}}, {"DQBusRef"}},
        {"telephone hung up", phoneModels, {{"PhoneOnHook", vb::Variant(true)}, {"Phone", vb::Variant(false)}},
         "PhoneOnHook", vb::Variant(false), {{"Phone", "True"}}, {"Phone"}},
        {"telephone reported", phoneModels, {{"Phone", vb::Variant(true)}, {"PhoneOnHook", vb::Variant(false)}}, "Phone",
         vb::Variant(false), {{"PhoneOnHook", "True"}}, {}},
    };

    for (const ModelCase& m : ModelCases()) {
        for (const Reaction& row : table) {
            // The empty list has to be tested first, since a search in it finds nothing and would
            // skip the row on every model.
            if (!row.Models.empty() && std::find(row.Models.begin(), row.Models.end(), m.ClassName) == row.Models.end())
                continue;
            // Each route gets a document of its own, so nothing the control route derived can make
            // the device route pass.
            for (const bool fromControl : {true, false}) {
                SCOPED_TRACE(m.ClassName + ": " + row.Case + (fromControl ? " (control)" : " (device)"));
                const auto on = [&](const std::string& text) { return OnChannels(text, m.ClassName); };
                auto doc = Make(m.ClassName, std::string(1, m.Letter) + "01");
                for (const auto& [key, value] : row.Given) {
                    // ASSERT leaves the whole test function, so a row that names an attribute its
                    // model does not have stops the remaining rows too, and the trace tells which
                    // row it was.
                    ASSERT_TRUE(Store(doc).Store()->GetAttribute(on(key))) << on(key);
                    Store(doc).SetDeviceValue(on(key), value);
                }
                // The given values may have queued work of their own. It has to run before the
                // record is cleared, or its lines would be counted as the row's.
                Pump();
                chain->sent.clear();
                const std::string changed = on(row.Key);
                // Without this check a mistyped key in a row that expects no change and no command
                // could pass unnoticed.
                ASSERT_TRUE(Store(doc).Store()->GetAttribute(changed)) << changed;
                if (fromControl)
                    Store(doc).SetControlValue(changed, row.Value);
                else
                    Store(doc).SetDeviceValue(changed, row.Value);
                Pump();
                for (const auto& [key, text] : row.Expect) EXPECT_EQ(Text(doc, on(key)), text) << on(key);
                std::vector<std::string> sent;
                for (const std::string& key : row.Sent) sent.push_back(on(key));
                // The expected lines are built from the values after the reactions. For
                // Input3FiltersBypass the line comes from Input3FiltersEnable, which is already
                // False by then. The device route must leave the chain silent whatever the row
                // lists.
                EXPECT_EQ(Wire(), fromControl ? CommandsOf(doc, sent) : Lines{});
                // The next run makes its document at the same address on the same chain, so this
                // one has to go first.
                factory->DestroyDocument(doc);
            }
        }
    }
}

// The device's number selects the crosspoints it leaves out: at H01 these are the ones named like
// MatrixWB1WM0Gain, at H05 the ones named like MatrixWB5WM0Gain. Moving the address must release
// the old ones, mark the new ones and send nothing.
TEST_F(ReactionsTest, AddressLeavesTheDevicesOwnBusCrosspointsOutOfComparisons) {
    auto doc = Make("CDQ5746e", "H01");
    const auto store = Store(doc).Store();
    // A crosspoint left out by the earlier address comes back into comparisons.
    ASSERT_TRUE(store->GetFlag("MatrixWB1WM0Gain") & CAttribute::kNotCompared);
    // Set only after the document exists, so that the address given on creation is not among the
    // notifications.
    chain->listen = {"Address"};
    std::vector<std::string> order;
    // Notes how many notifications the chain had heard when NumericalAddress changed. "after 1"
    // proves that the new address was announced before the number derived from it was stored.
    auto watch = Store(doc).DataChanged.Connect(
        [&](const std::string& name, const vb::Variant&, const IAttributeStore::AttributeRef&) {
            if (name == "NumericalAddress") order.push_back("NumericalAddress after " + std::to_string(chain->heard.size()));
        });
    Store(doc).SetControlValue("Address", vb::Variant("H05"));
    // The handler refers to local variables of this test, so it is disconnected as soon as the
    // change it watches is over.
    Store(doc).DataChanged.Disconnect(watch);
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Address=H05"}));
    EXPECT_EQ(order, (std::vector<std::string>{"NumericalAddress after 1"}));
    EXPECT_EQ(Text(doc, "NumericalAddress"), "5");

    int excluded = 0;
    // The P bus has mixes 0 and 1, the other four buses have mixes 0 to 2. With eight inputs and
    // two properties that makes 14 * 8 * 2 = 224 keys.
    for (const char bus : {'P', 'W', 'X', 'Y', 'Z'})
        for (int mix = 0; mix <= (bus == 'P' ? 1 : 2); ++mix)
            for (int input = 0; input <= 7; ++input)
                for (const char* property : {"Gain", "Mute"}) {
                    const std::string key = std::string("Matrix") + bus + "B" + std::to_string(input) + bus + "M" +
                                            std::to_string(mix) + property;
                    ASSERT_TRUE(store->GetAttribute(key)) << key;
                    // Stored as a bool, the masked flag becomes exactly 0 or 1, which lets it be
                    // added to the count below.
                    const bool out = store->GetFlag(key) & CAttribute::kNotCompared;
                    // Checked in both directions, so input 1, marked by the earlier address, must
                    // be clear again.
                    EXPECT_EQ(out, input == 5) << key;
                    excluded += out;
                }
    // One input in each of the 2 + 4 * 3 = 14 mixes, with a gain and a mute each, gives 28.
    EXPECT_EQ(excluded, 2 * (2 + 4 * 3));
    Pump();
    EXPECT_TRUE(chain->sent.empty());

    // The DQ5790 leaves the P bus alone.
    auto dq5790 = Make("CDQ5790", "F01");
    const auto p = Store(dq5790).Store()->GetAttribute("MatrixPB1PM0Gain");
    ASSERT_TRUE(p);
    // Input 1 belongs to the old address F01, so a reaction that handled this bus would clear the
    // mark on the way to F04. Setting it by hand makes that visible.
    p->SetFlags(p->Flags() | CAttribute::kNotCompared);
    const std::int32_t before = p->Flags();
    Store(dq5790).SetControlValue("Address", vb::Variant("F04"));
    EXPECT_EQ(p->Flags(), before);
    // The W bus does follow the address on this model: input 4 is now marked and input 1 is
    // released.
    EXPECT_TRUE(Store(dq5790).Store()->GetFlag("MatrixWB4WM2Mute") & CAttribute::kNotCompared);
    EXPECT_FALSE(Store(dq5790).Store()->GetFlag("MatrixWB1WM2Mute") & CAttribute::kNotCompared);
}

// The output's letter and the sender's number choose the label that is written: OutputWLabel at
// F03 goes to DQBusWB3Label. Documents on the same chain take it over, including the sender's own,
// while the document on the second chain does not.
TEST_F(ReactionsTest, BusMixLabelsReachEveryFamilyDeviceOfTheChain) {
    auto doc = Make("CDQ5790", "F03");
    auto peer = Make("CDQ5746", "B01");
    auto stranger = Make("CDQ5746e", "H02", AddChain("Comm #2"));
    // The number is part of the label's key, so the checks below would look at the wrong label if
    // it were not 3.
    ASSERT_EQ(Text(doc, "NumericalAddress"), "3");
    Store(doc).SetControlValue("OutputWLabel", vb::Variant("Hall W"));
    Pump();
    EXPECT_EQ(Text(doc, "DQBusWB3Label"), "Hall W");
    EXPECT_EQ(Text(peer, "DQBusWB3Label"), "Hall W");
    EXPECT_NE(Text(stranger, "DQBusWB3Label"), "Hall W");
    // Only the sender's own output label goes out. The copies in the other documents add no
    // commands.
    EXPECT_EQ(Wire(), CommandsOf(doc, {"OutputWLabel"}));
}

// On these models the P bus follows the address along with the others, which the DQ5790 does not
// do.
TEST_F(ReactionsTest, TheLastThreeModelsLeaveTheirOwnBusChannelOutOfComparisons) {
    for (const char* className : {"CDQ5713", "CDQ5712", "CDQ5705"}) {
        SCOPED_TRACE(className);
        auto doc = Make(className);
        const auto store = Store(doc).Store();
        // Taken from the address the document was created with, so that only the number changes
        // below.
        const std::string letter = Device(doc).Address().substr(0, 1);
        // Also checks that the attribute exists, so that a mistyped key cannot pass as "not
        // excluded".
        const auto excluded = [&](const std::string& key) {
            EXPECT_TRUE(store->GetAttribute(key)) << key;
            return (store->GetFlag(key) & CAttribute::kNotCompared) != 0;
        };
        Store(doc).SetControlValue("Address", vb::Variant(letter + "03"));
        EXPECT_EQ(Text(doc, "NumericalAddress"), "3");
        for (const char* key : {"MatrixPB3PM0Gain", "MatrixPB3PM0Mute", "MatrixPB3PM1Gain", "MatrixWB3WM2Mute",
                                "MatrixZB3ZM0Gain"})
            EXPECT_TRUE(excluded(key)) << key;
        for (const char* key : {"MatrixPB2PM0Gain", "MatrixWB0WM1Mute", "MatrixPB4PM0Gain"})
            EXPECT_FALSE(excluded(key)) << key;

        // A second move shows that the marks of number 3 are taken back, not merely joined by
        // those of number 4.
        Store(doc).SetControlValue("Address", vb::Variant(letter + "04"));
        EXPECT_FALSE(excluded("MatrixPB3PM0Gain"));
        EXPECT_FALSE(excluded("MatrixZB3ZM0Gain"));
        EXPECT_TRUE(excluded("MatrixPB4PM1Mute"));
        EXPECT_TRUE(excluded("MatrixYB4YM2Gain"));
        Pump();
        EXPECT_TRUE(chain->sent.empty());
    }
}

// Each of the three models sends in turn while the others listen. S02 with OutputWLabel writes
// DQBusWB2Label, Q01 with OutputXLabel writes DQBusXB1Label, and T02 with OutputPLabel writes
// DQBusPB2Label.
TEST_F(ReactionsTest, TheLastThreeModelsBusMixLabelsReachEveryFamilyDeviceOfTheChain) {
    auto dq5713 = Make("CDQ5713", "S02");
    auto dq5712 = Make("CDQ5712", "Q01");
    auto dq5705 = Make("CDQ5705", "T02");
    auto stranger = Make("CDQ5713", "S05", AddChain("Comm #2"));
    struct Row {
        DocumentRef Doc;
        std::string Key;    // a sub-mix output that feeds a bus
        std::string Label;  // what every device of the chain shows for this device's channel of that bus
    };
    for (const Row& row : {Row{dq5713, "OutputWLabel", "DQBusWB2Label"}, Row{dq5712, "OutputXLabel", "DQBusXB1Label"},
                           Row{dq5705, "OutputPLabel", "DQBusPB2Label"}}) {
        SCOPED_TRACE(row.Doc->ClassName());
        // The text contains the key, so each row has its own and a label left by an earlier row
        // cannot satisfy a later one.
        Store(row.Doc).SetControlValue(row.Key, vb::Variant("Hall " + row.Key));
        Pump();
        for (const DocumentRef& doc : {dq5713, dq5712, dq5705})
            EXPECT_EQ(Text(doc, row.Label), "Hall " + row.Key) << doc->ClassName();
        EXPECT_NE(Text(stranger, row.Label), "Hall " + row.Key);
        EXPECT_EQ(Wire(), CommandsOf(row.Doc, {row.Key}));
    }
    // An output of the device's own is only sent.
    const std::string before = Text(dq5712, "DQBusWB2Label");
    // The sender is number 2, so if this label were passed on to the W bus it would overwrite the
    // one the first row left in DQBusWB2Label.
    Store(dq5713).SetControlValue("Output1Label", vb::Variant("Foyer"));
    Pump();
    EXPECT_EQ(Text(dq5712, "DQBusWB2Label"), before);
    EXPECT_EQ(Wire(), CommandsOf(dq5713, {"Output1Label"}));
}

// The chain hears the reference under the common name DQBusRef although the changed key is
// DQBusRef1, and DQBusRefDevice takes the instance name of the document that holds the reference.
TEST_F(ReactionsTest, ABusReferenceIsToldToTheTree) {
    auto doc = Make("CDQ5746", "B01");
    chain->listen = {"DQBusRef"};
    Store(doc).SetControlValue("DQBusRef1", vb::Integer(1));
    Pump();
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"DQBusRef=1"}));
    EXPECT_EQ(Text(doc, "DQBusRefDevice"), doc->InstanceName());
}

// Records the keys the reactions hand to the engine to send, whether the engine has a command for them or not.
template <class Model>
class SendRecorder : public Model {
public:
    // Notes the key before passing the call on, and returns the model's own result, so the
    // document behaves as it would without the recorder.
    bool SendAttribute(const std::string& key, const vb::Variant& value, bool flag) override {
        handed.push_back(key);
        return Model::SendAttribute(key, value, flag);
    }
    // Grows from the document's creation on, so a test clears it before the change it wants to
    // observe.
    std::vector<std::string> handed;
};

// Adds recording variants of two models to the classes of the base fixture. The base registration
// runs first, and the name given to the template must match the registered class name, which is
// also what Make takes.
class HandedToTheEngineTest : public ReactionsTest {
protected:
    void RegisterClasses() override {
        ReactionsTest::RegisterClasses();
        factory->AddDocumentTemplate("DQ5713", "Recording5713");
        factory->AddDocumentTemplate("DQ5705", "Recording5705");
        factory->RegisterDocumentClass<SendRecorder<CDQ5713>>("Recording5713");
        factory->RegisterDocumentClass<SendRecorder<CDQ5705>>("Recording5705");
    }
};

// The DQ5705 has no microphone input and no reference output, so its settings table holds neither an echo
// canceller state nor a bus reference; names of that form that reach its reactions all the same are plain
// settings there: handed on to be sent, with nothing derived and no bus-reference notification.
TEST_F(HandedToTheEngineTest, TheDQ5705SendsEchoStateAndBusReferenceKeysLikeAnyOther) {
    struct Row {
        std::string ClassName;
        std::string Key;
        vb::Variant Value;
        // The first keys expected, in order. An empty list means that nothing at all may be handed
        // on.
        std::vector<std::string> Handed;
        // Read like Handed, for the notifications: an empty list allows none.
        std::vector<std::string> Heard;
    };
    // The same two names go to both models. The DQ5713 takes the echo state as something to split
    // and hands nothing on, and it announces the bus reference besides sending it. The DQ5705
    // hands on both and announces neither.
    const std::vector<Row> rows = {
        {"Recording5705", "InputTAECState", vb::Integer(3), {"InputTAECState"}, {}},
        {"Recording5705", "DQBusRef", vb::Integer(2), {"DQBusRef"}, {}},
        {"Recording5713", "InputTAECState", vb::Integer(3), {}, {}},
        {"Recording5713", "DQBusRef", vb::Integer(2), {"DQBusRef"}, {"DQBusRef=2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ClassName + " " + row.Key);
        auto doc = Make(row.ClassName, row.ClassName == "Recording5705" ? "T01" : "S01");
        // The two recorders are unrelated classes, each with its own list. A cast to a reference
        // throws if the factory made another class, so a wrong registration ends the test here.
        auto& recorder = row.ClassName == "Recording5705"
                             ? dynamic_cast<SendRecorder<CDQ5705>&>(*doc).handed
                             : dynamic_cast<SendRecorder<CDQ5713>&>(*doc).handed;
        // Creating the document may already have handed keys on or caused notifications, and these
        // must not count for the row.
        recorder.clear();
        chain->listen = {"DQBusRef"};
        chain->heard.clear();
        // Called directly because the DQ5705's settings table does not hold these names, so a
        // change through its store could not stand for them.
        Device(doc).HandleDataChange(row.Key, row.Value);
        Pump();
        // What the reaction itself hands on comes first; the holder's own bookkeeping may follow it, but
        // nothing follows where nothing was expected.
        const auto firstOf = [](std::vector<std::string> all, const std::vector<std::string>& wanted) {
            // With one key wanted, a list of three is cut to its first. With none wanted, the list
            // stays whole, so any entry fails the comparison. A list that is too short also stays
            // as it is and fails.
            if (!wanted.empty() && all.size() > wanted.size()) all.resize(wanted.size());
            return all;
        };
        EXPECT_EQ(firstOf(recorder, row.Handed), row.Handed);
        EXPECT_EQ(firstOf(chain->heard, row.Heard), row.Heard);
        factory->DestroyDocument(doc);
    }
    // On the DQ5713 the state splits into its halves where the attributes exist: on its microphone input.
    auto doc = Make("CDQ5713", "S02");
    // State 3 is 1 for transmit plus 2 for receive. It arrives as a device value, so nothing may
    // be sent for it.
    Store(doc).SetDeviceValue("Input1AECState", vb::Integer(3));
    EXPECT_EQ(Text(doc, "Input1AECTransmit"), "1");
    EXPECT_EQ(Text(doc, "Input1AECReceive"), "2");
    Pump();
    EXPECT_TRUE(chain->sent.empty());
}

// --- Going online and offline ---

// A model whose synchronisation question the user cancels.
template <class Model>
class CancellingModel : public Model {
public:
    // Takes the place of the question to the user: it notes the direction it was called with and
    // answers at once, so the test runs without a dialog.
    vb::Variant Synchronize(const vb::Variant& direction) override {
        asked.push_back(vb::CStr(direction));
        return vb::Variant("Cancel");
    }
    // One entry per question, so its length shows how often the user would have been asked.
    std::vector<std::string> asked;
};

// Adds the cancelling variants to the registered classes and prepares the starting point of these
// tests: a document that is offline although its chain is online.
class OnlineTest : public ReactionsTest {
protected:
    void RegisterClasses() override {
        ReactionsTest::RegisterClasses();
        factory->AddDocumentTemplate("DQ5790", "Cancelling5790");
        factory->RegisterDocumentClass<CancellingModel<CDQ5790>>("Cancelling5790");
        factory->AddDocumentTemplate("DQ5713", "Cancelling5713");
        factory->RegisterDocumentClass<CancellingModel<CDQ5713>>("Cancelling5713");
    }
    // A document at the address, offline, in a chain that is online.
    DocumentRef Offline(const std::string& className, const std::string& address) {
        auto doc = Make(className);
        // Make with an address gives a document that is already online, as the last test here
        // relies on, so the address is set separately.
        Device(doc).SetAddress(address);
        chain->SetControlValue("Online", vb::Variant(true));
        Pump();
        chain->sent.clear();
        chain->heard.clear();
        // Set last, after the record was cleared, so that heard holds only the Online changes the
        // test itself causes.
        chain->listen = {"Online"};
        return doc;
    }
};

// A device cannot be online on a chain that is not. The request is undone, Offline is True again,
// the pending synchronisation is dropped and nothing is sent.
TEST_F(OnlineTest, GoingOnlineWhileTheChainIsOfflineFallsBack) {
    for (const auto& [className, address] : {std::pair{"CDQ5790", "F01"}, std::pair{"CDQ5713", "S01"}}) {
        SCOPED_TRACE(className);
        auto doc = Offline(className, address);
        // Set beforehand so that the check below can see the fallback clear it.
        Store(doc).SetDeviceValue("Synchronize", vb::Variant(true));
        chain->SetControlValue("Online", vb::Variant(false));
        Store(doc).SetControlValue("Online", vb::Variant(true));
        Pump();
        EXPECT_FALSE(vb::CBool(Value(doc, "Online")));
        // Exactly one notification: the device is never announced as online in between.
        EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=False"}));
        EXPECT_FALSE(vb::CBool(Value(doc, "Synchronize")));
        EXPECT_TRUE(vb::CBool(Value(doc, "Offline")));
        EXPECT_TRUE(chain->sent.empty());
        factory->DestroyDocument(doc);
    }
}

// ForceOnline skips the synchronisation and serves for one time only: it is False again once the
// device is online.
TEST_F(OnlineTest, ForceOnlineGoesOnlineOnceWithoutATransfer) {
    for (const auto& [className, address] : {std::pair{"CDQ5746e", "H01"}, std::pair{"CDQ5713", "S01"}}) {
        SCOPED_TRACE(className);
        auto doc = Offline(className, address);
        Store(doc).SetDeviceValue("ForceOnline", vb::Variant(true));
        Store(doc).SetControlValue("Online", vb::Variant(true));
        Pump();
        EXPECT_TRUE(vb::CBool(Value(doc, "Online")));
        EXPECT_FALSE(vb::CBool(Value(doc, "ForceOnline")));
        EXPECT_FALSE(vb::CBool(Value(doc, "Offline")));
        EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=True"}));
        // Neither a running sequence nor a sent line, so no transfer was started at all.
        EXPECT_FALSE(Device(doc).CommandSequenceRunning());
        EXPECT_TRUE(chain->sent.empty());
        factory->DestroyDocument(doc);
    }
}

TEST_F(OnlineTest, SynchroniseCompareStartsTheDownloadInCompareMode) {
    auto doc = Offline("CDQ5746", "B01");
    // Acknowledgements are switched off before going online, so that the transfer is still under
    // way when its name is read.
    chain->ack = false;
    Store(doc).SetControlValue("SynchronizeDirection", vb::Variant("Compare"));
    Store(doc).SetControlValue("Synchronize", vb::Variant(true));
    // Compare mode is on before the device goes online, so it already applies when the download
    // starts.
    EXPECT_TRUE(Store(doc).Store()->CompareFlag());
    Store(doc).SetControlValue("Online", vb::Variant(true));
    EXPECT_TRUE(Device(doc).CommandSequenceRunning());
    // A comparison runs the same sequence as a download. Only the compare flag tells the two
    // apart.
    EXPECT_EQ(Device(doc).CommandSequenceName(), "DownloadAttributes");
    EXPECT_FALSE(chain->sent.empty());
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=True"}));
    // Another direction ends the compare mode.
    Store(doc).SetControlValue("SynchronizeDirection", vb::Variant("Download"));
    EXPECT_FALSE(Store(doc).Store()->CompareFlag());
}

// The order of the three control values matters: direction first, then the request to synchronise,
// then Online, which starts the transfer.
TEST_F(OnlineTest, SynchroniseOnTheDQ5713StartsTheTransferOfItsDirection) {
    struct Row {
        std::string Direction;
        std::string Sequence;
        bool CompareMode;
    };
    for (const Row& row : {Row{"Upload", "UploadAttributes", false}, Row{"Compare", "DownloadAttributes", true},
                           Row{"Download", "DownloadAttributes", false}}) {
        SCOPED_TRACE(row.Direction);
        auto doc = Offline("CDQ5713", "S01");
        chain->ack = false;
        Store(doc).SetControlValue("SynchronizeDirection", vb::Variant(row.Direction));
        Store(doc).SetControlValue("Synchronize", vb::Variant(true));
        EXPECT_EQ(Store(doc).Store()->CompareFlag(), row.CompareMode);
        Store(doc).SetControlValue("Online", vb::Variant(true));
        EXPECT_TRUE(Device(doc).CommandSequenceRunning());
        EXPECT_EQ(Device(doc).CommandSequenceName(), row.Sequence);
        EXPECT_FALSE(chain->sent.empty());
        EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=True"}));
        factory->DestroyDocument(doc);
        // The chain is shared by all rows, so the next one must find it acknowledging again while
        // its document is prepared.
        chain->ack = true;
    }
}

// Cancelling leaves the device offline, with Offline True and no moment at which Online was
// announced as True.
TEST_F(OnlineTest, TheUserCancellingTheTransferLeavesTheDeviceOffline) {
    for (const auto& [className, address] : {std::pair{"Cancelling5790", "F01"}, std::pair{"Cancelling5713", "S01"}}) {
        SCOPED_TRACE(className);
        auto doc = Offline(className, address);
        Store(doc).SetControlValue("Online", vb::Variant(true));
        Pump();
        const auto asked = std::string(className) == "Cancelling5790"
                               ? dynamic_cast<CancellingModel<CDQ5790>&>(*doc).asked
                               : dynamic_cast<CancellingModel<CDQ5713>&>(*doc).asked;
        // One entry: the user is asked a single time, and cancelling does not bring the question
        // back.
        EXPECT_EQ(asked, (std::vector<std::string>{""}));
        EXPECT_FALSE(vb::CBool(Value(doc, "Online")));
        EXPECT_TRUE(vb::CBool(Value(doc, "Offline")));
        // Two notifications here, both False, against a single one when the chain itself is
        // offline.
        EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=False", "Online=False"}));
        factory->DestroyDocument(doc);
    }
}

TEST_F(OnlineTest, OfflineIsTheNegationOfOnline) {
    auto doc = Make("CDQ5790", "F02");
    // Online has to be True first, otherwise the change to False below would prove nothing.
    ASSERT_TRUE(vb::CBool(Value(doc, "Online")));
    chain->listen = {"Online"};
    Store(doc).SetDeviceValue("Offline", vb::Variant(true));
    EXPECT_FALSE(vb::CBool(Value(doc, "Online")));
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=False"}));
}

} // namespace
} // namespace mwtest
