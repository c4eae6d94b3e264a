// The settings table built on a bare store: what each stage adds on every model, the order of the data
// source, the defaults with their types, and spot rows that show the table's rules. Then the same table in a
// model's document, where the engine builds it.

#include <gtest/gtest.h>

#include "TableStore.h"
#include "framework/CRecordFile.h"
#include "platform/runtime/Strings.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {
namespace {

using Stage = void (CDQ57xxSettingsTable::*)();

// How many attributes the stages add when run in order from where the store stands.
int Added(TableStore& t, std::initializer_list<Stage> stages) {
    // The count is taken as a difference, so a call measures only its own stages however full the
    // store already is. Successive calls on one store therefore have to follow the table's stage
    // order.
    const int before = t.Count();
    // Each stage is a pointer to a member function taking no arguments, called on the table that
    // belongs to this store. An exception from a stage passes straight through to the test.
    for (Stage stage : stages)
        (t.Table.*stage)();
    return t.Count() - before;
}

// All stages of a model run on one store, group after group, and the last check compares the
// running total. For the DQ5790 that is 43 + 1199 + 1436 + 147 + 103 + 136 + 98 + 512 = 3674.
TEST(SettingsTable, EachGroupOfStagesAddsItsCountOnEveryModel) {
    using T = CDQ57xxSettingsTable;
    struct Case {
        DQ57xxModel Model;
        // Some columns overlap: Device includes the identity attributes, and MatrixToAutomixers
        // already contains Crosspoints and Bus. Adding up every column would count those twice;
        // only Device, Channels and MatrixToAutomixers go into All, together with the fixed counts
        // checked further down.
        int Device, Channels, Crosspoints, Bus, MatrixToAutomixers, All;
    };
    const Case cases[] = {
        {DQ57xxModel::DQ5790, 43, 1199, 1116, 278, 1436, 3674},
        {DQ57xxModel::DQ5746e, 46, 902, 884, 278, 1205, 3149},
        {DQ57xxModel::DQ5746, 60, 902, 884, 278, 1205, 3163},
        {DQ57xxModel::DQ5713, 60, 370, 390, 278, 696, 2122},
        {DQ57xxModel::DQ5712, 43, 284, 296, 278, 601, 1924},
        {DQ57xxModel::DQ5705, 58, 90, 64, 278, 343, 1487},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DQ57xxModelName(c.Model));
        // A new store for each model, so that nothing from the previous case is counted or
        // collides with a repeated key.
        TableStore t(c.Model);
        EXPECT_EQ(Added(t, {&T::AddIdentity}), 15);
        // The 15 identity attributes were added by the call before, so they are put back in to
        // match Device. On the DQ5790 these two stages bring 28, and 28 + 15 gives 43.
        EXPECT_EQ(Added(t, {&T::AddTelephone, &T::AddDeviceSettings}) + 15, c.Device);
        EXPECT_EQ(Added(t, {&T::AddInputs, &T::AddLineAgcLinks, &T::AddSignalGenerator, &T::AddOutputs}),
                  c.Channels);
        // Kept in a variable because the number is needed twice: here on its own and later as part
        // of the sum up to the automixers. Running the stage a second time to get it would repeat
        // its keys.
        const int crosspoints = Added(t, {&T::AddMatrix});
        EXPECT_EQ(crosspoints, c.Crosspoints);
        // This count has no column of its own and is only checked through the sum below. It is a
        // separate statement because these stages must run before the expansion bus, and C++ does
        // not fix the order in which the operands of a sum are evaluated.
        const int labelsAndReferences = Added(t, {&T::AddSubMixLabels, &T::AddReferences});
        EXPECT_EQ(Added(t, {&T::AddExpansionBus}), c.Bus);
        // Only one call stands inside this sum, so its evaluation order does not matter. On the
        // DQ5790 the crosspoints and the bus make 1116 + 278 = 1394, which leaves 42 for the
        // labels, references, bus reference and automixers together.
        EXPECT_EQ(crosspoints + labelsAndReferences + c.Bus +
                      Added(t, {&T::AddBusReference, &T::AddAutoMixers}),
                  c.MatrixToAutomixers);
        // From here on the expected counts are plain numbers, not columns: the logic, preset and
        // macro stages add the same amount on each of the six models.
        EXPECT_EQ(Added(t, {&T::AddLogicInputs}), 147);
        EXPECT_EQ(Added(t, {&T::AddLogicOutputs}), 103);
        // Four groups of 34 attributes: a label, a selection and 32 value commands each, 4 * 34 =
        // 136.
        EXPECT_EQ(Added(t, {&T::AddLogicGroups}), 136);
        // Presets 0 to 47 have a label and contents each, which is 96; PresetPowerUp and
        // LastPresetExecuted make it 98.
        EXPECT_EQ(Added(t, {&T::AddPresets}), 98);
        // Macros 0 to 255 have a label and contents each, 2 * 256 = 512.
        EXPECT_EQ(Added(t, {&T::AddMacros}), 512);
        EXPECT_EQ(t.Count(), c.All);

        // Build runs the same stages in the same order.
        TableStore whole(c.Model);
        whole.Table.Build();
        // Fatal on a mismatch, because the loop below reads this list at the positions of the
        // other one.
        ASSERT_EQ(whole.Count(), c.All);
        // Both lists come in the order in which the attributes were added, so comparing them index
        // by index checks the sequence of the stages and not just that the same keys exist.
        const auto a = t.Store.Store()->Attributes();
        const auto b = whole.Store.Store()->Attributes();
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i]->Name(), b[i]->Name()) << i;
    }
}

// These defaults are checked apart from the spot rows because they are either worked out per model
// or, like LastPresetExecuted, expected to be the same on all six.
TEST(SettingsTable, ModelDependentDefaults) {
    struct Case {
        DQ57xxModel Model;
        // The expected length of the default text, not a value: the default is that many "0"
        // characters, so 2 for the DQ5705 stands for "00".
        int LevelSelect;
        const char* Meter;
    };
    const Case cases[] = {
        {DQ57xxModel::DQ5790, 50, "I1"}, {DQ57xxModel::DQ5746e, 33, "I1"}, {DQ57xxModel::DQ5746, 33, "I1"},
        {DQ57xxModel::DQ5713, 12, "I1"}, {DQ57xxModel::DQ5712, 10, "I1"},  {DQ57xxModel::DQ5705, 2, "IT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DQ57xxModelName(c.Model));
        TableStore t(c.Model);
        t.Table.Build();
        EXPECT_TRUE(t.Attribute("LevelSelect")
                        ->DefaultValue()
                        .Identical(vb::Variant(std::string(c.LevelSelect, '0'))));
        EXPECT_TRUE(t.Attribute("Meter")->DefaultValue().Identical(vb::Variant(c.Meter)));
        // The presets in the table end at 47, so this default is one past the highest preset
        // number. It is the same on every model, hence no column for it.
        EXPECT_TRUE(t.Attribute("LastPresetExecuted")->DefaultValue().Identical(vb::Integer(48)));
        // A fresh attribute holds its default.
        EXPECT_TRUE(t.Attribute("Meter")->Value().Identical(vb::Variant(c.Meter)));
    }
}

// One row of the table as the store holds it; Flags -1 means the key must not exist on that model.
struct Row {
    DQ57xxModel Model;
    const char* Key;
    // Not looked at in rows for a key that must be absent; those carry an empty variant here only
    // to fill the place.
    vb::Variant Default;
    // Compared as a whole number and not bit by bit, so a flag gained by an attribute fails its
    // row just as a lost one does.
    std::int32_t Flags;
    const char* Tag;
};

// Rows come in any model order. The table of a model is built when its first row turns up and then
// serves all its later rows, which only read from it.
TEST(SettingsTable, SpotRowsShowTheRules) {
    using M = DQ57xxModel;
    // As a 32-bit number this has every bit set, so it cannot be confused with any of the flag
    // values expected in the rows.
    constexpr std::int32_t absent = -1;
    const vb::Variant none;
    // Many rows work in pairs that mark the edge of a rule: on the DQ5712
    // LogicGroup3Value31Command exists and LogicGroup3Value32Command does not. When a rule
    // changes, both sides of its edge need a look.
    const Row rows[] = {
        // identity: types as given, passwords hidden in compare results
        {M::DQ5790, "NumericalAddress", vb::Variant("0"), 0x2000149, ""},
        {M::DQ5790, "DSPLoadEnable", vb::Integer(0), 0x2000049, ""},
        {M::DQ5790, "RS232Password", vb::Variant(""), 0x4000145, ""},
        {M::DQ5790, "FrontPassword", vb::Variant(""), 0x4000145, ""},
        {M::DQ5790, "NVPassword", vb::Variant(""), 0x4000145, "NV Memory Password"},
        {M::DQ5790, "ScreenSaver0Text1", vb::Variant(""), 0x145, "Screen Saver Page 1 Line 2"},
        {M::DQ5790, "ScreenSaver3Text0", vb::Variant(""), 0x145, "Screen Saver Page 4 Line 1"},
        {M::DQ5790, "ActivityThreshold", vb::Integer(-20), 0x2000104, ""},
        // telephone: the dialer everywhere but the DQ5746e, the fan with every telephone input
        {M::DQ5746, "AutoAnswer", vb::Variant(false), 0x105, ""},
        {M::DQ5746e, "AutoAnswer", none, absent, ""},
        {M::DQ5746e, "Fan", vb::Variant(true), 0x2000109, ""},
        {M::DQ5790, "Fan", none, absent, ""},
        {M::DQ5705, "Gates", none, absent, ""},
        {M::DQ5712, "CameraGates", vb::Variant(false), 0x2000009, ""},
        // inputs
        {M::DQ5790, "Input1Gain", vb::Integer(0), 0x2205, "Input 1 Gain"},
        {M::DQ5790, "InputALabel", vb::Variant("Input A"), 0x245, "Input A Label"},
        {M::DQ5746, "Input1NoiseLevel", vb::Integer(10), 0x205, "Input 1 Noise Cancellation Level"},
        {M::DQ5746, "InputTNoiseLevel", vb::Integer(5), 0x205, "Input T Noise Cancellation Level"},
        {M::DQ5746, "InputTAEC", none, absent, ""},
        {M::DQ5746, "InputALAGC", vb::Variant(false), 0x5, "Input A LAGC Enabled"},
        {M::DQ5746, "InputAORBMode", vb::Variant(false), 0x5, "Input A ORB Mode"},
        {M::DQ5790, "Input8AutoMixerGateLevel", vb::Variant(false), 0x1000800,
         "Input 8 Automixer Gate Level"},
        {M::DQ5790, "Input1Filter1Freq", vb::Integer(1000), 0x405, "Input 1 Filter 1 Frequency"},
        {M::DQ5790, "InputDFilter5Slope", vb::Integer(1), 0x405, "Input D Filter 5 Slope"},
        {M::DQ5790, "Input1FiltersBypass", vb::Variant(true), 0x2000400, ""},
        // line-input AGC links by the number of line and telephone inputs
        {M::DQ5790, "LinkABLAGC", vb::Variant(false), 0x5, "Link AB LAGC Enabled"},
        {M::DQ5790, "LinkCDLAGC", vb::Variant(false), 0x5, "Link CD LAGC Enabled"},
        {M::DQ5746, "LinkCDLAGC", vb::Variant(false), 0x5, "Link CD LAGC Enabled"},
        {M::DQ5713, "LinkABLAGC", vb::Variant(false), 0x5, "Link AB LAGC Enabled"},
        {M::DQ5713, "LinkCDLAGC", none, absent, ""},
        {M::DQ5712, "LinkABLAGC", vb::Variant(false), 0x5, "Link AB LAGC Enabled"},
        {M::DQ5712, "LinkCDLAGC", none, absent, ""},
        {M::DQ5705, "LinkABLAGC", none, absent, ""},
        {M::DQ5790, "SignalGeneratorLabel", vb::Variant("Signal Generator"), 0x245, "Signal Generator Label"},
        // outputs
        {M::DQ5790, "Output1Label", vb::Variant("Output 1"), 0x4045, "Output 1 Label"},
        {M::DQ5790, "Output1Activity", vb::Variant(false), 0, ""},
        {M::DQ5746, "OutputAORBMode", vb::Variant(false), 0x4005, "Output A ORB Mode"},
        {M::DQ5746, "OutputTORBMode", none, absent, ""},
        {M::DQ5746, "OutputLORBMode", none, absent, ""},
        {M::DQ5746, "OutputLNOMAttenuation", vb::Variant(false), 0x6005, "Output L NOM Attenuation"},
        {M::DQ5705, "OutputTNOMAttenuation", none, absent, ""},
        {M::DQ5705, "OutputTFilter5Gain", vb::Integer(0), 0x405, "Output T Filter 5 Gain"},
        // matrix and bus crosspoints share "Matrix" in their keys
        {M::DQ5790, "Matrix1R2Gain", vb::Integer(0), 0x2005, "Matrix (1, R2) Gain"},
        {M::DQ5790, "Matrix1R2Gate", vb::Variant(false), 0x2005, "Matrix (1, R2) Gate"},
        {M::DQ5790, "MatrixA1Gate", none, absent, ""},
        {M::DQ5790, "MatrixSGZMute", vb::Variant(true), 0x2005, "Matrix (SG, Z) Mute"},
        {M::DQ5790, "MatrixPM01Gain", vb::Integer(0), 0x2005, "Matrix (PM0, 1) Gain"},
        {M::DQ5790, "MatrixPB0PM0Gain", vb::Integer(0), 0x1005, "DQBus (PB0, PM0) Gain"},
        {M::DQ5790, "MatrixZB7ZM2Mute", vb::Variant(true), 0x1005, "DQBus (ZB7, ZM2) Mute"},
        {M::DQ5790, "OutputWLabel", vb::Variant("Output W"), 0x2045, "Output W Label"},
        {M::DQ5746, "OutputPLabel", vb::Variant("Output P"), 0x2045, "Output P Label"},
        {M::DQ5790, "DQBusPB3Label", vb::Variant("DQBus PB3"), 0x1045, "DQBus PB3 Label"},
        {M::DQ5790, "SubMixPM1Label", vb::Variant("SubMix PM1"), 0x3045, "SubMix PM1 Label"},
        {M::DQ5790, "SubMixPM2Label", none, absent, ""},
        // references, bus reference, automixers
        {M::DQ5790, "Reference2Label", vb::Variant("Reference 2"), 0x2045, "Reference 2 Label"},
        {M::DQ5790, "Reference1Level", vb::Integer(-20), 0x2002000, ""},
        {M::DQ5705, "Reference1Label", none, absent, ""},
        {M::DQ5713, "DQBusRefDevice", vb::Variant("<none>"), 0x1008, ""},
        {M::DQ5705, "DQBusRef", none, absent, ""},
        {M::DQ5790, "AutoMixer1Chairman", vb::Variant(false), 0x805, "AutoMixer 1 Chariman Enabled"},
        {M::DQ5790, "AutoMixer2ReferenceBias", vb::Integer(0), 0x805, "AutoMixer 2 Reference Bias"},
        {M::DQ5746e, "AutoMixer2NOM", vb::Integer(1), 0x805, "AutoMixer 2 NOM"},
        {M::DQ5713, "AutoMixer1BusEnable", vb::Variant(true), 0x2000800, ""},
        {M::DQ5713, "AutoMixer2NOM", none, absent, ""},
        {M::DQ5712, "AutoMixer2NOM", none, absent, ""},
        {M::DQ5712, "AutoMixerDecay", vb::Integer(1000), 0x805, "AutoMixer Decay"},
        {M::DQ5705, "AutoMixer1NOM", none, absent, ""},
        {M::DQ5705, "AutoMixerHold", none, absent, ""},
        // logic, presets, macros
        {M::DQ5712, "LogicInputState", vb::Variant(std::string(24, '0')), 0x2010000, ""},
        {M::DQ5712, "LogicInputState24", vb::Variant(false), 0x2010040, ""},
        {M::DQ5712, "LogicInput24Label", vb::Variant("Logic Input 24"), 0x10045, "Logic Input 24 Label"},
        {M::DQ5712, "LogicInput1Polarity", vb::Variant(false), 0, "Logic Input 1 Polarity"},
        {M::DQ5712, "LogicOutputPolarity", vb::Variant(std::string(20, '0')), 0x20045,
         "Logic Output Polarity"},
        {M::DQ5712, "LogicOutput20Deactivated", vb::Variant(""), 0x20045, "Logic Output 20 Deactivated"},
        {M::DQ5712, "LogicOutput21Label", none, absent, ""},
        {M::DQ5712, "LogicGroup0Label", vb::Variant("Logic Group 0"), 0x10045, "Logic Group 0 Label"},
        {M::DQ5712, "LogicGroup3Select", vb::Variant(std::string(24, '0')), 0x10045, "Logic Group 3 Select"},
        {M::DQ5712, "LogicGroup3Value31Command", vb::Variant(""), 0x10045, ""},
        {M::DQ5712, "LogicGroup3Value32Command", none, absent, ""},
        {M::DQ5790, "Preset15Label", vb::Variant("Preset 15"), 0x41, "Preset 15 Label"},
        {M::DQ5790, "Preset15Contents", vb::Variant(""), 0x2000041, ""},
        {M::DQ5790, "Preset16Label", vb::Variant("Preset 16"), 0x40045, "Preset 16 Label"},
        {M::DQ5790, "Preset16Contents", vb::Variant(""), 0x4040045, "Preset 16 Contents"},
        {M::DQ5790, "Preset48Label", none, absent, ""},
        {M::DQ5790, "PresetPowerUp", vb::Integer(0), 0x40045, "Power Up Preset"},
        {M::DQ5790, "Macro0Label", vb::Variant("Macro 0"), 0x80045, "Macro 0 Label"},
        {M::DQ5790, "Macro255Contents", vb::Variant(""), 0x80045, "Macro 255 Contents"},
        // added by the DQ5746e document after the table, not by the table
        {M::DQ5746e, "HeadsetInterface", none, absent, ""},
    };
    // One slot per model, indexed by the enumerator's number, so those numbers have to stay within
    // 0 to 5. A further model in the rows needs a larger array. The pointers only borrow; the
    // vector below owns the stores.
    TableStore* built[6] = {};
    // Holding the stores through unique_ptr keeps each one at a fixed address while the vector
    // grows. With the stores themselves in the vector, a reallocation would leave the pointers in
    // the array dangling.
    std::vector<std::unique_ptr<TableStore>> stores;
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << DQ57xxModelName(r.Model) << " " << r.Key);
        // A reference to the slot, not a copy of the pointer: the assignment below fills the
        // array, and the next row of the same model finds its table there.
        auto& t = built[static_cast<int>(r.Model)];
        if (!t) {
            stores.push_back(std::make_unique<TableStore>(r.Model));
            t = stores.back().get();
            t->Table.Build();
        }
        auto attribute = t->Attribute(r.Key);
        // Handled before anything else, since for an absent key there is no attribute whose
        // default, flags or tag could be read.
        if (r.Flags == absent) {
            EXPECT_FALSE(attribute);
            continue;
        }
        // Fatal, because the checks below dereference the attribute. A missing key therefore ends
        // the test, and the rows after it are not checked in that run.
        ASSERT_TRUE(attribute);
        // Looks at the name the attribute itself carries, so the exact spelling is checked and not
        // merely that the lookup found something.
        EXPECT_EQ(attribute->Name(), r.Key);
        EXPECT_TRUE(attribute->DefaultValue().Identical(r.Default)) << vb::CStr(attribute->DefaultValue());
        EXPECT_EQ(attribute->Flags(), r.Flags);
        EXPECT_EQ(attribute->Tag(), r.Tag);
    }
}

// Gives the position counted from 1, leaving 0 free to mean that the key is not in the table.
// "Name", at index 0 of the list, has position 1. The search is linear and case-sensitive.
int Position(const TableStore& t, const std::string& key) {
    const auto attributes = t.Store.Store()->Attributes();
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i]->Name() == key) return static_cast<int>(i) + 1;
    return 0;
}

TEST(SettingsTable, OrderWithinStages) {
    TableStore t(DQ57xxModel::DQ5790);
    t.Table.Build();
    const auto attributes = t.Store.Store()->Attributes();
    // Indexes into the list count from 0 here, unlike the results of Position.
    const char* first[] = {"Name", "DeviceLabel", "Version", "Address", "NumericalAddress"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(attributes[i]->Name(), first[i]);

    // The 128 group value commands run without a gap from the first to the last, group after group.
    const int firstCommand = Position(t, "LogicGroup0Value0Command");
    EXPECT_EQ(Position(t, "LogicGroup0Value31Command"), firstCommand + 31);
    // The 32 commands take offsets 0 to 31, so offset 32 is the first attribute of the next group,
    // its label.
    EXPECT_EQ(Position(t, "LogicGroup1Label"), firstCommand + 32);
    // The distance from one group to the same place in the next is 34: 32 commands plus the label
    // and the selection. Three groups on and 31 commands further is 3 * 34 + 31 = 133.
    EXPECT_EQ(Position(t, "LogicGroup3Value31Command"), firstCommand + 3 * 34 + 31);

    // Screen-saver pages page by page; bus labels and their crosspoints side by side; presets label first.
    const std::vector<std::vector<std::string>> runs = {
        {"ScreenSaver0Text0", "ScreenSaver0Text1", "ScreenSaver1Text0"},
        {"DQBusPB0Label", "MatrixPB0PM0Gain", "MatrixPB0PM0Mute", "MatrixPB0PM1Gain", "MatrixPB0PM1Mute",
         "DQBusPB1Label"},
        {"DQBusPB7Label", "MatrixPB7PM0Gain", "MatrixPB7PM0Mute", "MatrixPB7PM1Gain", "MatrixPB7PM1Mute",
         "SubMixPM0Label", "SubMixPM1Label", "DQBusWB0Label"},
        {"Matrix1R2Gain", "Matrix1R2Mute", "Matrix1R2Gate", "Matrix21Gain"},
        {"Input1Filter1Slope", "Input1Filter2Enable"},
        {"Preset15Contents", "Preset16Label", "Preset16Contents"},
        {"Preset47Contents", "PresetPowerUp", "LastPresetExecuted", "Macro0Label"},
    };
    // Only the first key of a run is looked up freely; each later one must stand exactly its index
    // further on. With Matrix1R2Gain at position n, Matrix1R2Gate has to be at n + 2, so an
    // attribute slipped in between fails the run.
    for (const auto& run : runs) {
        const int start = Position(t, run.front());
        // Without this stop a missing first key would give a start of 0, and the rest of the run
        // would be compared with positions 1, 2 and so on, burying the real cause.
        ASSERT_GT(start, 0) << run.front();
        for (std::size_t i = 1; i < run.size(); ++i)
            EXPECT_EQ(Position(t, run[i]), start + int(i)) << run[i];
    }
    EXPECT_EQ(attributes.back()->Name(), "Macro255Contents");
}

// The expected names come from the flags in the store and the actual ones from the written text,
// so this checks both which attributes are saved and their order.
TEST(SettingsTable, SavedRecordsAreTheSavedAttributesInTableOrder) {
    TableStore t(DQ57xxModel::DQ5746);
    t.Table.Build();
    CRecordFile file;
    ASSERT_TRUE(t.Store.Save(file));

    std::vector<std::string> expected;
    // Tests the one bit, whatever other flags the attribute has. Walking the store's own list
    // gives the expected names in table order without a sort.
    for (const auto& attribute : t.Store.Store()->Attributes())
        if (attribute->Flags() & CAttribute::kSaved) expected.push_back(attribute->Name());

    // Reads back the text just written. The reader moves forward only with each Input call, so the
    // calls below must follow the layout exactly: tag, text, count, and then for each record a
    // tag, the name and two more fields.
    CRecordFile in(CRecordFile::Mode::Input, file.Text());
    EXPECT_EQ(in.InputTag(), "ATTRIBUTE_STORE");
    EXPECT_EQ(in.InputText(), "1.0");
    // The loop takes its length from the expected list, so the count in the file must agree first;
    // otherwise it would read beyond the last record or leave some unread.
    ASSERT_EQ(vb::CLng(in.InputField()), static_cast<std::int32_t>(expected.size()));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Fatal, because once a record does not begin with its tag, every later read would take
        // the wrong field.
        ASSERT_EQ(in.InputTag(), "ATTRIBUTE");
        names.push_back(in.InputText());
        // This result and the next are dropped, but both reads are needed to bring the reader to
        // the tag of the following record.
        in.InputText();  // version
        in.InputField(); // value
    }
    EXPECT_EQ(names, expected);
    // Needs at least four names in the list. Version, which stands between DeviceLabel and Address
    // at the head of the DQ5790 table, does not appear here, as it is not among the saved
    // attributes.
    const std::vector<std::string> firstFour(names.begin(), names.begin() + 4);
    EXPECT_EQ(firstFour, (std::vector<std::string>{"Name", "DeviceLabel", "Address", "GlobalMute"}));
}

TEST(SettingsTable, PasswordsNeverShowInTheReadableDump) {
    TableStore t(DQ57xxModel::DQ5790);
    t.Table.Build();
    for (const char* key : {"RS232Password", "FrontPassword", "NVPassword"}) {
        // The passwords are empty by default, so a value is set first; otherwise the dump would
        // have nothing to hide and the check would say little.
        t.Store.SetControlValue(key, vb::Variant("s3cret"));
        // A new file for each key, so its text is exactly the one line compared below.
        CRecordFile dump;
        ASSERT_TRUE(t.Attribute(key)->Dump(dump));
        EXPECT_EQ(dump.Text(), std::string("   ") + key + ": <hidden>\r\n");
    }
    // The counterpart: an ordinary attribute shows its value in the same line format, three
    // spaces, the name, a colon and the value. Nothing was set on it, so the value is the table's
    // default.
    CRecordFile dump;
    ASSERT_TRUE(t.Attribute("DeviceLabel")->Dump(dump));
    EXPECT_EQ(dump.Text(), "   DeviceLabel: Halvin\r\n");
}

// The engine builds the table in the document from the signals the model added: stage by stage the same
// keys as on the bare store, so the stage counts above hold for the document. The DQ5746e document adds its
// one attribute of its own after the table.
class DocumentTable : public DQ57xxFixture {};

TEST_F(DocumentTable, EachModelsDocumentHoldsItsTableInStageOrder) {
    using T = CDQ57xxSettingsTable;
    // The totals equal those of the bare store except for the DQ5746e, where the document's own
    // attribute makes 3149 into 3150.
    const std::pair<Model, int> cases[] = {
        {Model::DQ5790, 3674}, {Model::DQ5746e, 3150}, {Model::DQ5746, 3163},
        {Model::DQ5713, 2122}, {Model::DQ5712, 1924},  {Model::DQ5705, 1487},
    };
    // The order matters as much as the set, since the names are compared as sequences. A stage
    // added to Build has to be added here at the same place.
    const Stage stages[] = {
        &T::AddIdentity,   &T::AddTelephone,    &T::AddDeviceSettings, &T::AddInputs,      &T::AddLineAgcLinks,
        &T::AddSignalGenerator, &T::AddOutputs, &T::AddMatrix,         &T::AddSubMixLabels, &T::AddReferences,
        &T::AddExpansionBus, &T::AddBusReference, &T::AddAutoMixers,   &T::AddLogicInputs, &T::AddLogicOutputs,
        &T::AddLogicGroups, &T::AddPresets,     &T::AddMacros,
    };
    for (const auto& [model, count] : cases) {
        SCOPED_TRACE(DQ57xxModelName(model));
        auto doc = MakeDocument(model, {}, TestModelDocument::ModelSettingsTable);
        const auto attributes = doc->Store()->Attributes();
        ASSERT_EQ(static_cast<int>(attributes.size()), count);

        TableStore staged(model);
        for (Stage stage : stages)
            (staged.Table.*stage)();
        std::vector<std::string> expected, names;
        for (const auto& attribute : staged.Store.Store()->Attributes())
            expected.push_back(attribute->Name());
        // Appended last because the document adds it once the table is complete; at any other
        // place the comparison of the sequences would fail.
        if (model == Model::DQ5746e) expected.push_back("HeadsetInterface");
        for (const auto& attribute : attributes)
            names.push_back(attribute->Name());
        EXPECT_EQ(names, expected);

        if (model == Model::DQ5746e) {
            // Relies on that attribute being the last in the document, which the comparison above
            // checks.
            const auto& headset = attributes.back();
            EXPECT_TRUE(headset->DefaultValue().Identical(vb::Integer(0)));
            // Written in decimal, unlike the spot rows; in their notation it is 0x141.
            EXPECT_EQ(headset->Flags(), 321);
            EXPECT_EQ(headset->Tag(), "");
        }
        line->factory->DestroyDocument(doc);
    }
}

// The second run of the stage meets keys that are already there. The error must come through the
// stage to its caller, and the count must still be 15, so the failed run leaves no extra
// attributes behind.
TEST(SettingsTable, RepeatedKeyReachesTheCaller) {
    TableStore t(DQ57xxModel::DQ5712);
    t.Table.AddIdentity();
    EXPECT_THROW(t.Table.AddIdentity(), vb::VBError);
    EXPECT_EQ(t.Count(), 15);
}

} // namespace
} // namespace mwtest
