// The standard signal mapper: designs without zones, mapped first fit in the mapper's fixed order of passes,
// and the shared placement routines on their own where a whole mapping would hide what they did.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MappingDesign.h"
#include "wizard/CStdSignalMapper.h"

namespace mwtest {
namespace {

using M = DQ57xxModel;

using namespace mappingcodes;

// The table drives one test: each row builds a design, which is sorted and mapped as a whole, and
// the row then says where its signals must be, what Map returns and which error code it sets. A
// place reads as device, slot list and channel, such as "F00 mic 1", and "-" stands for a signal
// left unplaced. The tests after the table call single passes and routines through MapperProbe and
// look at the design in the same way. In both cases the design must be sorted after its last
// signal or device is added and before the mapper sees it.
struct StdMapRow {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; a row gets all it
    // needs from the design it is handed.
    void (*build)(MappingDesign&);
    // Only the signals named here have their place compared, so a row may leave out those that do
    // not matter to it.
    std::vector<std::pair<std::string, std::string>> where;
    // False as soon as one signal stays unplaced, even if the others found their places; the rows
    // pair it with error 1, and true with error 0.
    bool result;
    std::int32_t error;
};

// Eleven microphones (the lectern, the wireless and nine on the table) meet twelve microphone
// inputs, eight on F00 and four on B01, so exactly one input stays free. The next row but one
// relies on that.
void TableMicsOnF00AndB01(MappingDesign& d) {
    d.AddDevice(M::DQ5790, "F00");
    d.AddDevice(M::DQ5746, "B01");
    d.StereoIn("Music", kStereo | kProgram, 4);
    d.In("Lectern", kLecternMic, 1);
    d.In("Wireless", kWirelessMic, 2);
    d.Mics("Table", 9);
    d.InWithReturn("Codec", kGazeport, 3);
    d.InWithReturn("ORB", kORB, 9);
    d.In("Laptop", kProgram, 4);
    d.InWithReturn("Phone", kPhone, 5);
    d.StereoOut("Amp", kStereo | kExternalAmp, 7);
    d.Out("Zone Amp", kExternalAmp, 7);
    d.Out("Recorder", kRecording, 4);
    d.Out("Speaker", kInternalAmp, 8);
}

// The conference phone holds line A with output A, so the stereo source takes the next pair, C and
// D, and the codec fills B with output B. That uses up F00's line inputs and sends Laptop to B01.
// The recorder gets output C because the returns sit on A and B. The speaker passes F00 by for
// B01's speaker output.
std::vector<std::pair<std::string, std::string>> TableMicsOnF00AndB01Result() {
    std::vector<std::pair<std::string, std::string>> where = {
        {"Speaker", "B01 spkr L"}, {"Amp L", "F00 out 1"}, {"Amp R", "F00 out 2"}, {"Zone Amp", "F00 out 3"},
        {"Lectern", "F00 mic 1"}, {"Wireless", "F00 mic 2"}, {"ORB", "F00 line A"}, {"ORB return", "F00 out A"},
        {"Phone", "B01 tel T"}, {"Phone return", "B01 telout T"}, {"Music L", "F00 line C"},
        {"Music R", "F00 line D"}, {"Codec", "F00 line B"}, {"Codec return", "F00 out B"},
        {"Laptop", "B01 line A"}, {"Recorder", "F00 out C"},
    };
    // Lectern and wireless already hold inputs 1 and 2 of F00, so Table 1 lands on 3 and Table 6
    // on 8.
    for (int i = 1; i <= 6; ++i) where.emplace_back("Table " + std::to_string(i), "F00 mic " + std::to_string(i + 2));
    // With F00 full, the count starts again on B01: Table 7 is on input 1 and Table 9 on input 3.
    for (int i = 7; i <= 9; ++i) where.emplace_back("Table " + std::to_string(i), "B01 mic " + std::to_string(i - 6));
    return where;
}

// Both lists come by value, so the base a row extends is a copy. Entries are appended and not
// merged: a name in both lists would be checked against both places.
std::vector<std::pair<std::string, std::string>> With(std::vector<std::pair<std::string, std::string>> base,
                                                      std::vector<std::pair<std::string, std::string>> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const StdMapRow kStdMapRows[] = {
    {"a whole room over a DQ5790 and a DQ5746", TableMicsOnF00AndB01, TableMicsOnF00AndB01Result(), true, 0},
    {"two microphones more than the mic inputs",
     [](MappingDesign& d) {
         // Table 10 takes the twelfth and last microphone input, B01 mic 4. Table 11 stays out,
         // and that alone turns the result to false while the rest of the room keeps its places.
         TableMicsOnF00AndB01(d);
         d.In("Table 10", kTableMic, 1);
         d.In("Table 11", kTableMic, 1);
     },
     With(TableMicsOnF00AndB01Result(), {{"Table 10", "B01 mic 4"}, {"Table 11", "-"}}), false, 1},
    {"nothing to map", [](MappingDesign& d) { d.AddDevice(M::DQ5790, "F00"); }, {}, true, 0},
    {"signals but no devices", [](MappingDesign& d) { d.In("Lectern", kLecternMic, 1); }, {{"Lectern", "-"}},
     false, 1},

    // Internal amplifiers.
    {"an internal amplifier passes a DQ5790 by for line output 1 of a DQ5712",
     [](MappingDesign& d) {
         // F00 comes first and all its outputs are free, yet it is no candidate for an internal
         // amplifier.
         d.AddDevice(M::DQ5790, "F00");
         d.AddDevice(M::DQ5712, "Q01");
         d.Out("Speaker", kInternalAmp, 8);
     },
     {{"Speaker", "Q01 out 1"}}, true, 0},
    {"an internal amplifier finds no place on a DQ5790 and a DQ5705",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         d.AddDevice(M::DQ5705, "T01");
         d.Out("Speaker", kInternalAmp, 8);
     },
     {{"Speaker", "-"}}, false, 1},
    {"two internal amplifiers: the speaker output of a DQ5746e, then line output 1 of a DQ5713",
     [](MappingDesign& d) {
         // The speaker output comes before line output 1, so the first signal goes to H00 and the
         // second has to move on to S01.
         d.AddDevice(M::DQ5746e, "H00");
         d.AddDevice(M::DQ5713, "S01");
         d.Out("Speaker 1", kInternalAmp, 8);
         d.Out("Speaker 2", kInternalAmp, 8);
     },
     {{"Speaker 1", "H00 spkr L"}, {"Speaker 2", "S01 out 1"}}, true, 0},
    {"the second internal amplifier finds line output 1 taken",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5746e, "H00");
         // Take marks the slot as occupied, which leaves the second amplifier without the place it
         // had in the row above.
         d.Take(d.AddDevice(M::DQ5713, "S01"), "out", "1");
         d.Out("Speaker 1", kInternalAmp, 8);
         d.Out("Speaker 2", kInternalAmp, 8);
     },
     {{"Speaker 1", "H00 spkr L"}, {"Speaker 2", "-"}}, false, 1},

    // External amplifiers and the microphones that follow them.
    {"the lectern microphone goes to the device of the external amplifier",
     [](MappingDesign& d) {
         // Output 4 of B01 is the one numbered output left. The lectern then lands on B01 although
         // F00 stands first with all its microphone inputs free, which shows that the amplifier's
         // device was remembered.
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "1 2 3 4 5 6 7 8");
         d.TakeAll(d.AddDevice(M::DQ5746, "B01"), "out", "1 2 3");
         d.Out("Amp 1", kExternalAmp, 7);
         d.In("Lectern", kLecternMic, 1);
     },
     {{"Amp 1", "B01 out 4"}, {"Lectern", "B01 mic 1"}}, true, 0},
    {"an amplifier that finds no numbered output makes the mapper forget the device",
     [](MappingDesign& d) {
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "1 2 3 4 5 6 7 8");
         d.TakeAll(d.AddDevice(M::DQ5746, "B01"), "out", "1 2 3");
         d.Out("Amp 1", kExternalAmp, 7);
         // Amp 1 uses up the last numbered output, so Amp 2 fails in that pass and clears the
         // remembered device. A later pass puts Amp 2 on lettered output A, and the lectern falls
         // back to the first device with a free input, F00.
         d.Out("Amp 2", kExternalAmp, 7);
         d.In("Lectern", kLecternMic, 1);
     },
     {{"Amp 1", "B01 out 4"}, {"Amp 2", "F00 out A"}, {"Lectern", "F00 mic 1"}}, true, 0},
    {"lectern and wireless microphones follow the amplifier, a ceiling microphone does not",
     [](MappingDesign& d) {
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "1 2 3 4 5 6 7 8");
         // Two inputs stay free on B01, just enough for lectern and wireless. The ceiling
         // microphone is added between them but is placed in a later pass, from the first device
         // on.
         d.TakeAll(d.AddDevice(M::DQ5746, "B01"), "mic", "1 2");
         d.Out("Amp", kExternalAmp, 7);
         d.In("Lectern", kLecternMic, 1);
         d.In("Ceiling", kCeilingMic, 1);
         d.In("Wireless", kWirelessMic, 2);
     },
     {{"Amp", "B01 out 1"}, {"Lectern", "B01 mic 3"}, {"Wireless", "B01 mic 4"}, {"Ceiling", "F00 mic 1"}}, true,
     0},
    {"one free mic input beside the amplifier: the lectern takes it, the wireless waits for the later passes",
     [](MappingDesign& d) {
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "1 2 3 4 5 6 7 8");
         // Only input 4 is free on B01. The wireless comes to F00 in a later pass but still before
         // the ceiling microphone, hence inputs 1 and 2 in that order.
         d.TakeAll(d.AddDevice(M::DQ5746, "B01"), "mic", "1 2 3");
         d.Out("Amp", kExternalAmp, 7);
         d.In("Lectern", kLecternMic, 1);
         d.In("Ceiling", kCeilingMic, 1);
         d.In("Wireless", kWirelessMic, 2);
     },
     {{"Amp", "B01 out 1"}, {"Lectern", "B01 mic 4"}, {"Wireless", "F00 mic 1"}, {"Ceiling", "F00 mic 2"}}, true,
     0},
    {"a stereo amplifier whose halves both carry channel 1 is placed by no pass",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         d.StereoOut("Amp", kStereo | kExternalAmp, 7);
         // A pair needs halves on channels 1 and 2. With both on 1 there is no pair to place, and
         // the stereo bit keeps each half out of the mono passes, so both stay behind though all
         // outputs are free.
         d.OutputNamed("Amp R")->Channel = 1;
     },
     {{"Amp L", "-"}, {"Amp R", "-"}}, false, 1},

    // Conference phones, stereo and mono sources, codecs.
    {"a conference phone beside a taken line output A",
     [](MappingDesign& d) {
         // Line input A is free, but the return needs the output of the same letter, so both move
         // to B.
         d.Take(d.AddDevice(M::DQ5790, "F00"), "out", "A");
         d.InWithReturn("ORB", kORB, 9);
     },
     {{"ORB", "F00 line B"}, {"ORB return", "F00 out B"}}, true, 0},
    {"a conference phone whose return is not waiting",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         // The key names an output that is not in the list. A signal with a complement is placed
         // together with it or not at all, so the free line inputs do not help.
         d.In("ORB", kORB, 9)->complementKey = "IDNOSUCHRETURN";
     },
     {{"ORB", "-"}}, false, 1},
    {"a conference phone without a free line input tries no mic input",
     [](MappingDesign& d) {
         // The microphone inputs are all free here, and a mono source would have used them.
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "line", "A B C D");
         d.InWithReturn("ORB", kORB, 9);
     },
     {{"ORB", "-"}, {"ORB return", "-"}}, false, 1},
    {"a stereo source beside a taken line input A takes C and D",
     [](MappingDesign& d) {
         // Stereo pairs on line inputs start at A or C, so with A gone B is skipped as well.
         d.Take(d.AddDevice(M::DQ5790, "F00"), "line", "A");
         d.StereoIn("Music", kStereo | kProgram, 4);
     },
     {{"Music L", "F00 line C"}, {"Music R", "F00 line D"}}, true, 0},
    {"with A and C taken a stereo source goes to two mic inputs, never to B and D",
     [](MappingDesign& d) {
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "line", "A C");
         d.StereoIn("Music", kStereo | kProgram, 4);
     },
     {{"Music L", "F00 mic 1"}, {"Music R", "F00 mic 2"}}, true, 0},
    {"a stereo source on the next two free mic inputs",
     [](MappingDesign& d) {
         auto f00 = d.AddDevice(M::DQ5790, "F00");
         d.TakeAll(f00, "line", "A B C D");
         // On microphone inputs a pair may start at any number that has a free neighbour after it,
         // here 2 and 3.
         d.Take(f00, "mic", "1");
         d.StereoIn("Music", kStereo | kProgram, 4);
     },
     {{"Music L", "F00 mic 2"}, {"Music R", "F00 mic 3"}}, true, 0},
    {"no pair anywhere: the first half on the last mic input, the other on a line input",
     [](MappingDesign& d) {
         auto f00 = d.AddDevice(M::DQ5790, "F00");
         d.TakeAll(f00, "line", "A C");
         // Input 8 is free but has no neighbour after it, and lines B and D form no pair. The
         // halves are then placed singly, the first on the microphone input and the second on line
         // B.
         d.TakeAll(f00, "mic", "1 2 3 4 5 6 7");
         d.StereoIn("Music", kStereo | kProgram, 4);
     },
     {{"Music L", "F00 mic 8"}, {"Music R", "F00 line B"}}, true, 0},
    {"stereo halves that both carry channel 1 are placed one by one",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         d.StereoIn("Music", kStereo | kProgram, 4);
         // Unlike the amplifier halves above, inputs that form no pair still find places one at a
         // time, and on microphone inputs although the line inputs are free.
         d.InputNamed("Music R")->Channel = 1;
     },
     {{"Music L", "F00 mic 1"}, {"Music R", "F00 mic 2"}}, true, 0},
    {"a mono source when every line input is taken",
     [](MappingDesign& d) {
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "line", "A B C D");
         d.In("Laptop", kProgram, 4);
     },
     {{"Laptop", "F00 mic 1"}}, true, 0},
    {"a mono codec whose namesake line outputs are taken goes to a mic input with its return",
     [](MappingDesign& d) {
         // The rule of matching outputs holds on microphone inputs too: input 1 takes the codec
         // because output 1 is free for its return.
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "A B C D");
         d.InWithReturn("Codec", kCodec, 3);
     },
     {{"Codec", "F00 mic 1"}, {"Codec return", "F00 out 1"}}, true, 0},
    {"a ninth microphone on one DQ5790 stays unplaced though line inputs are free",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         d.Mics("Table", 9);
     },
     {{"Table 8", "F00 mic 8"}, {"Table 9", "-"}}, false, 1},

    // Outputs.
    {"five line-level outputs: the lettered outputs, then a numbered one",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         for (int i = 1; i <= 5; ++i) d.Out("Rec " + std::to_string(i), kRecording, 4);
     },
     {{"Rec 1", "F00 out A"}, {"Rec 2", "F00 out B"}, {"Rec 3", "F00 out C"}, {"Rec 4", "F00 out D"},
      {"Rec 5", "F00 out 1"}},
     true, 0},
    {"a stereo recorder beside a taken A takes C and D",
     [](MappingDesign& d) {
         // Lettered outputs pair like the line inputs, A with B or C with D, so B stays free.
         d.Take(d.AddDevice(M::DQ5790, "F00"), "out", "A");
         d.StereoOut("Rec", kStereo | kRecording, 4);
     },
     {{"Rec L", "F00 out C"}, {"Rec R", "F00 out D"}}, true, 0},
    {"with A and C taken a stereo recorder spills onto 1 and 2",
     [](MappingDesign& d) {
         // B and D are free but belong to broken pairs, so the recorder moves to the numbered
         // outputs.
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "A C");
         d.StereoOut("Rec", kStereo | kRecording, 4);
     },
     {{"Rec L", "F00 out 1"}, {"Rec R", "F00 out 2"}}, true, 0},
    {"a stereo amplifier beside a taken output 1",
     [](MappingDesign& d) {
         // Numbered outputs pair with the next number whatever the first one is, so 2 and 3 will
         // do.
         d.Take(d.AddDevice(M::DQ5790, "F00"), "out", "1");
         d.StereoOut("Amp", kStereo | kExternalAmp, 7);
     },
     {{"Amp L", "F00 out 2"}, {"Amp R", "F00 out 3"}}, true, 0},
    {"with 1 to 7 taken a stereo amplifier straddles 8 and A",
     [](MappingDesign& d) {
         // Output 8 and output A are neighbours in the slot list, and once the numbered outputs
         // hold no pair this is enough.
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "1 2 3 4 5 6 7");
         d.StereoOut("Amp", kStereo | kExternalAmp, 7);
     },
     {{"Amp L", "F00 out 8"}, {"Amp R", "F00 out A"}}, true, 0},
    {"every numbered output taken: an amplifier on the first free lettered one",
     [](MappingDesign& d) {
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "1 2 3 4 5 6 7 8");
         // B01 is filled too, so that no numbered output remains on either device and the
         // amplifier has to fall back to the letters.
         d.TakeAll(d.AddDevice(M::DQ5746, "B01"), "out", "1 2 3 4");
         d.Out("Amp", kExternalAmp, 7);
     },
     {{"Amp", "F00 out A"}}, true, 0},
    {"the last slot starts no pair",
     [](MappingDesign& d) {
         // One output is left, and a pair also needs the slot after it. The halves are not tried
         // singly, so both stay unplaced.
         d.TakeAll(d.AddDevice(M::DQ5712, "Q00"), "out", "1 A");
         d.StereoOut("Rec", kStereo | kRecording, 4);
     },
     {{"Rec L", "-"}, {"Rec R", "-"}}, false, 1},
    {"a full first device: the outputs take the second in the same order",
     [](MappingDesign& d) {
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "1 2 3 4 5 6 7 8 A B C D");
         d.AddDevice(M::DQ5746, "B01");
         d.Out("Amp", kExternalAmp, 7);
         d.Out("Rec 1", kRecording, 4);
         d.Out("Rec 2", kRecording, 4);
         // The stereo feed is added last yet gets A and B, because pairs are placed before the
         // mono recorders, which then follow on C and D.
         d.StereoOut("Feed", kStereo | 3, 4);
     },
     {{"Amp", "B01 out 1"}, {"Feed L", "B01 out A"}, {"Feed R", "B01 out B"}, {"Rec 1", "B01 out C"},
      {"Rec 2", "B01 out D"}},
     true, 0},
};

TEST(StdSignalMapper, MapsDesignsFirstFit) {
    for (const StdMapRow& row : kStdMapRows) {
        SCOPED_TRACE(row.name);
        MappingDesign d;
        row.build(d);
        d.Sort();
        CStdSignalMapper mapper;
        // Both variables start with values that no row expects, so a Map that left one of them
        // unset would fail the checks below.
        std::int32_t error = -1;
        std::int32_t style = 1;
        const bool placed = mapper.Map(d.Inputs, d.Outputs, d.Devices, d.Zones, error, style);
        EXPECT_EQ(placed, row.result);
        // Checks the design as a whole, beyond the places listed in the row; an empty text means
        // that nothing was found amiss.
        EXPECT_EQ(d.Unsound(placed), "");
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(style, 0);
        for (const auto& [name, where] : row.where) EXPECT_EQ(d.Where(name), where) << name;
    }
}

// The routines on their own, where a whole mapping's later passes would cover what they left.
class MapperProbe : public CStdSignalMapper {
public:
    using ISignalMapper::MapMonoAmpOutput;
    using ISignalMapper::MapStereoAmpOutput;
};

TEST(StdSignalMapper, WithoutAnExternalAmplifierNoMicrophoneFollowsOne) {
    MappingDesign d;
    d.AddDevice(M::DQ5790, "F00");
    d.In("Lectern", kLecternMic, 1);
    d.In("Wireless", kWirelessMic, 2);
    d.Out("Recorder", kRecording, 4);
    d.Sort();
    MapperProbe mapper;
    // The pass is called on its own, since a full mapping would later place both microphones by
    // first fit and hide whether this pass had touched them.
    mapper.AutoMapSpecialInputs(d.Inputs, d.Outputs, d.Devices);
    EXPECT_EQ(d.Where("Lectern"), "-");
    EXPECT_EQ(d.Where("Wireless"), "-");
    EXPECT_EQ(d.Where("Recorder"), "-");
}

TEST(StdSignalMapper, AmplifierRoutinesReturnTheDeviceThatTookTheSignal) {
    MappingDesign d;
    auto [left, right] = d.StereoOut("Amp", kStereo | kExternalAmp, 7);
    auto mono = d.Out("Zone Amp", kExternalAmp, 7);
    d.Sort();
    MapperProbe mapper;
    // With no devices both routines give null and leave the signals waiting, so the same signals
    // can be used again below.
    EXPECT_EQ(mapper.MapStereoAmpOutput(left, right, d.Outputs, d.Devices), nullptr);
    EXPECT_EQ(mapper.MapMonoAmpOutput(mono, d.Outputs, d.Devices), nullptr);

    // A device whose numbered outputs hold no two free neighbours takes no pair but one channel.
    auto f00 = d.AddDevice(M::DQ5790, "F00");
    // Outputs 2, 4, 6 and 8 stay free on F00. Output 8 and the lettered A are neighbours, but this
    // routine does not accept that pair, so the amplifier goes to outputs 3 and 4 of B01.
    d.TakeAll(f00, "out", "1 3 5 7");
    auto b01 = d.AddDevice(M::DQ5746, "B01");
    d.TakeAll(b01, "out", "1 2");
    d.Sort();
    EXPECT_EQ(mapper.MapStereoAmpOutput(left, right, d.Outputs, d.Devices), b01);
    EXPECT_EQ(d.Where("Amp L"), "B01 out 3");
    EXPECT_EQ(d.Where("Amp R"), "B01 out 4");
    // One channel is enough here, so the search finds F00's output 2 first, although the pair had
    // just gone to B01.
    EXPECT_EQ(mapper.MapMonoAmpOutput(mono, d.Outputs, d.Devices), f00);
    EXPECT_EQ(d.Where("Zone Amp"), "F00 out 2");

    auto [left2, right2] = d.StereoOut("Amp 2", kStereo | kExternalAmp, 7);
    d.Sort();
    // F00 still has 4, 6 and 8 free, but no two in a row, and the numbered outputs of B01 are
    // full, so the second pair fails and neither half is placed.
    EXPECT_EQ(mapper.MapStereoAmpOutput(left2, right2, d.Outputs, d.Devices), nullptr);
    EXPECT_EQ(d.Where("Amp 2 L"), "-");
    EXPECT_EQ(d.Where("Amp 2 R"), "-");
}

TEST(StdSignalMapper, StereoPairsAndTheirComplements) {
    // A stereo codec whose right return is not waiting: neither half and neither return is placed.
    {
        MappingDesign d;
        d.AddDevice(M::DQ5790, "F00");
        d.StereoInWithReturns("Codec", kStereo | kCodec, 3);
        d.Sort();
        // The return is removed after sorting, so the right half still carries a key to an output
        // that no longer waits.
        d.Outputs.Remove(d.OutputNamed("Codec return R")->Key());
        MapperProbe mapper;
        mapper.MapStereoLineInput(d.InputNamed("Codec L"), d.InputNamed("Codec R"), d.Inputs, d.Outputs, d.Devices);
        // The second routine gets the same pair, to show that the microphone inputs refuse it for
        // the same reason.
        mapper.MapStereoLineInputToMicInput(d.InputNamed("Codec L"), d.InputNamed("Codec R"), d.Inputs, d.Outputs,
                                            d.Devices);
        EXPECT_EQ(d.Where("Codec L"), "-");
        EXPECT_EQ(d.Where("Codec R"), "-");
        EXPECT_EQ(d.Where("Codec return L"), "-");
    }
    // The left half decides: without its complement the pair goes alone, the right return stays waiting.
    {
        MappingDesign d;
        d.Take(d.AddDevice(M::DQ5790, "F00"), "out", "A");
        d.StereoInWithReturns("Codec", kStereo | kCodec, 3);
        // Without the left key the routine does not look at the outputs, so the pair takes line A
        // although output A is occupied.
        d.InputNamed("Codec L")->complementKey.clear();
        d.Sort();
        MapperProbe mapper;
        mapper.MapStereoLineInput(d.InputNamed("Codec L"), d.InputNamed("Codec R"), d.Inputs, d.Outputs, d.Devices);
        EXPECT_EQ(d.Where("Codec L"), "F00 line A");
        EXPECT_EQ(d.Where("Codec R"), "F00 line B");
        EXPECT_EQ(d.Where("Codec return R"), "-");
    }
    // With both returns the pair needs its namesake line outputs free: B is taken, so C and D.
    {
        MappingDesign d;
        d.Take(d.AddDevice(M::DQ5790, "F00"), "out", "B");
        d.StereoInWithReturns("Codec", kStereo | kCodec, 3);
        d.Sort();
        MapperProbe mapper;
        mapper.MapStereoLineInput(d.InputNamed("Codec L"), d.InputNamed("Codec R"), d.Inputs, d.Outputs, d.Devices);
        EXPECT_EQ(d.Where("Codec L"), "F00 line C");
        EXPECT_EQ(d.Where("Codec return L"), "F00 out C");
        EXPECT_EQ(d.Where("Codec R"), "F00 line D");
        EXPECT_EQ(d.Where("Codec return R"), "F00 out D");
    }
    // Mic inputs 1 to 7 taken: the last one starts no pair.
    {
        MappingDesign d;
        d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "mic", "1 2 3 4 5 6 7");
        d.StereoIn("Music", kStereo | kProgram, 4);
        d.Sort();
        MapperProbe mapper;
        // Input 8 is free but is the last, and this routine places no single half. In a full
        // mapping a later pass would take it from there.
        mapper.MapStereoLineInputToMicInput(d.InputNamed("Music L"), d.InputNamed("Music R"), d.Inputs, d.Outputs,
                                            d.Devices);
        EXPECT_EQ(d.Where("Music L"), "-");
        EXPECT_EQ(d.Where("Music R"), "-");
    }
}

TEST(StdSignalMapper, AMicInputWhoseNamesakeOutputIsTakenTakesNoCodec) {
    MappingDesign d;
    // All four microphone inputs of B00 are free. What bars the codec is that each one's matching
    // output is taken and its return would have no place.
    d.TakeAll(d.AddDevice(M::DQ5746, "B00"), "out", "1 2 3 4");
    auto [codec, back] = d.InWithReturn("Codec", kCodec, 3);
    d.Sort();
    MapperProbe mapper;
    mapper.MapMonoLineInputToMicInput(codec, d.Inputs, d.Outputs, d.Devices);
    EXPECT_EQ(d.Where("Codec"), "-");
    EXPECT_EQ(d.Where("Codec return"), "-");
}

TEST(StdSignalMapper, OutputMappingLeavesOtherClassesAndLoneHalvesAlone) {
    MappingDesign d;
    d.AddDevice(M::DQ5790, "F00");
    d.Out("Codec return", kCodec, 3);
    d.Out("Phone return", kPhone, 5);
    d.Out("Handset", 6, 6);
    d.Out("Speaker", kInternalAmp, 8);
    d.StereoOut("Rec", kStereo | kRecording, 4);
    d.Sort();
    // The left half now has no partner in the list, and its stereo bit keeps it from being treated
    // as a mono output.
    d.Outputs.Remove(d.OutputNamed("Rec R")->Key());  // placed earlier, say by the zone pass
    MapperProbe mapper;
    mapper.AutoMapOutputs(d.Outputs, d.Devices);
    for (const char* name : {"Codec return", "Phone return", "Handset", "Speaker", "Rec L"})
        EXPECT_EQ(d.Where(name), "-") << name;
    // Six outputs were added and one removed by hand, so a count of five shows that the pass took
    // none off the list.
    EXPECT_EQ(d.Outputs.Count(), 5);
}

}  // namespace
}  // namespace mwtest
