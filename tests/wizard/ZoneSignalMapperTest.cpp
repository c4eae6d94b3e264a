// The zone signal mapper: each zone's microphones together on one device and split over the next one when
// it is full, the zone bookkeeping on zones and devices, the routing style, and the remaining inputs with
// stereo and mono line sources routed together or apart.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LargestDesign.h"
#include "MappingDesign.h"
#include "wizard/CStdSignalMapper.h"
#include "wizard/CZoneSignalMapper.h"

namespace mwtest {
namespace {

using M = DQ57xxModel;
using Where = std::vector<std::pair<std::string, std::string>>;

using namespace mappingcodes;

// Both ends are included, so Names("Desk", 1, 3) gives "Desk 1", "Desk 2", "Desk 3"; a `first`
// above `last` gives an empty list.
std::vector<std::string> Names(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(prefix + " " + std::to_string(i));
    return names;
}

// Commas without spaces, because the zone texts are compared character by character:
// Joined("Desk", 1, 2) gives "Desk 1,Desk 2". The comma goes in only once `text` holds something,
// so none leads or trails.
std::string Joined(const std::string& prefix, int first, int last) {
    std::string text;
    for (const auto& name : Names(prefix, first, last)) text += (text.empty() ? "" : ",") + name;
    return text;
}

// "<prefix> i" on "<device> mic <first + i - from>" for i from..to.
Where MicsOn(const std::string& prefix, int from, int to, const std::string& device, int firstChannel) {
    Where where;
    // The channel number restarts at `firstChannel` for the first signal of the call:
    // MicsOn("Stage", 9, 10, "F01", 1) puts "Stage 9" on "F01 mic 1" and "Stage 10" on "F01 mic
    // 2".
    for (int i = from; i <= to; ++i)
        where.emplace_back(prefix + " " + std::to_string(i), device + " mic " + std::to_string(firstChannel + i - from));
    return where;
}

// `base` is taken by value and extended, so calls can be nested to append several expectations to
// one list.
Where Plus(Where base, const Where& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// The rows fill this struct by position and may stop after `error`; the defaults then stand for
// the rest. A new field belongs at the end with a default, or the values of the existing rows
// shift to other fields.
struct ZoneMapRow {
    const char* name;
    // A plain function pointer, so the lambdas in the rows cannot capture anything; a design is
    // described entirely by its builder.
    void (*build)(MappingDesign&);
    // Only the signals listed here are looked up, and "-" stands for a signal without a channel.
    Where where;
    bool result;
    // In the rows 0 goes with success, 2 with a zone that could not be placed, 3 with line sources
    // that style 1 could not route apart, and 1 with a signal left over although neither of those
    // steps failed.
    std::int32_t error;
    // Map takes the style by reference: this is the value handed in, and `styleOut` is what the
    // same variable must hold afterwards.
    std::int32_t styleIn = 0;
    std::int32_t styleOut = 0;
    std::string deviceOrder = {};   // SortedDevices afterwards; empty: not checked
    // The first two slots are for microphone zones and the last two for amplifier zones. A zone
    // with both kinds takes one of each, as in "F00 Stage/-/Stage/-".
    std::string zoneSlots = {};     // the devices' four zone slots; empty: not checked
    // The text is the zone's microphones, " | " and its devices. A zone without microphones starts
    // with " |", and one that reached no device ends with "|".
    Where zones = {};               // zone name -> its microphones and devices
    // One number per device: 2 where stereo sources were routed, 1 for mono sources and 0 for
    // neither, as in "B00 2, B01 1". Empty means not checked.
    std::string lineInputTypes = {};
    bool unsorted = false;          // the lists as built, not in the wizard's order
};

// Ten microphones exceed the eight mic inputs of a DQ5790, so F00 takes eight and the amplifier,
// and F01 the other two. The devices are then ordered by free mic inputs: F01 with 6, B02 with 4,
// F00 with 0.
void TenMicrophoneZone(MappingDesign& d) {
    d.AddDevice(M::DQ5790, "F00");
    d.AddDevice(M::DQ5790, "F01");
    d.AddDevice(M::DQ5746, "B02");
    d.Mics("Stage", 10);
    d.Out("Stage Amp", kExternalAmp, 7);
    d.AddZone("Stage", Names("Stage", 1, 10), "Stage Amp");
}

// The bare run of values after the placements is result, error, style in, style out: "false, 3, 1,
// 1" expects failure with error 3 and a style of 1 that stays 1.
const ZoneMapRow kZoneMapRows[] = {
    {"ten microphones and an amplifier over two DQ5790 and a DQ5746", TenMicrophoneZone,
     Plus(Plus(MicsOn("Stage", 1, 8, "F00", 1), MicsOn("Stage", 9, 10, "F01", 1)), {{"Stage Amp", "F00 out 1"}}), true,
     0, 0, 0, "F01 B02 F00", "F00 Stage/-/Stage/-, F01 Stage/-/-/-, B02 -/-/-/-",
     {{"Stage", Joined("Stage", 1, 10) + " | F00 F01"}}},
    {"a zone of five over a DQ5713 and a DQ5712: the pass fails and places nothing else",
     [](MappingDesign& d) {
         // Each device can take one microphone here, so S00 gets "Desk 1" with the amplifier, Q01
         // gets "Desk 2", and three microphones remain. What was placed before the failure stays
         // placed.
         d.AddDevice(M::DQ5713, "S00");
         d.AddDevice(M::DQ5712, "Q01");
         d.Mics("Desk", 5);
         d.Out("Desk Amp", kExternalAmp, 7);
         d.AddZone("Desk", Names("Desk", 1, 5), "Desk Amp");
         // A source outside the zone, to show that the failed zone pass ends the mapping: it stays
         // at "-" instead of going on to a later pass.
         d.In("Laptop", kProgram, 4);
     },
     {{"Desk 1", "S00 mic 1"}, {"Desk Amp", "S00 out 1"}, {"Desk 2", "Q01 mic 1"}, {"Desk 3", "-"}, {"Desk 4", "-"},
      {"Desk 5", "-"}, {"Laptop", "-"}},
     false, 2, 0, 0, "", "S00 Desk/-/Desk/-, Q01 Desk/-/-/-", {{"Desk", Joined("Desk", 1, 5) + " | S00 Q01"}}},
    {"zones over telephone hybrids only",
     [](MappingDesign& d) {
         // These devices offer the zone no mic input, so the zone must end with no device
         // recorded, which is the bare "|" in the expected text.
         d.AddDevice(M::DQ5705, "T00");
         d.AddDevice(M::DQ5705, "T01");
         d.Mics("Desk", 2);
         d.AddZone("Desk", Names("Desk", 1, 2));
     },
     {{"Desk 1", "-"}, {"Desk 2", "-"}}, false, 2, 0, 0, "", "", {{"Desk", Joined("Desk", 1, 2) + " |"}}},
    {"zones and no devices",
     [](MappingDesign& d) {
         d.Mics("Desk", 1);
         d.AddZone("Desk", Names("Desk", 1, 1));
     },
     {{"Desk 1", "-"}}, false, 2},
    {"no zone with signals: the zone pass clears the slots and the mapping goes on",
     [](MappingDesign& d) {
         // The slot is filled beforehand with a zone that is not part of the design. The expected
         // "F00 -/-/-/-" can only come about if the pass clears the slots even when it has nothing
         // to place.
         d.AddDevice(M::DQ5790, "F00")->MicZoneAlpha = std::make_shared<CZoneSpec>();
         d.Mics("Table", 1);
         // A zone without signals is no failure: the error stays 0, the zone gets no device, and
         // "Table 1" is placed outside the zones.
         d.AddZone("Empty", {});
     },
     {{"Table 1", "F00 mic 1"}}, true, 0, 0, 0, "F00", "F00 -/-/-/-", {{"Empty", " |"}}},
    {"a device without a free mic input is passed over without a fragment",
     [](MappingDesign& d) {
         // With no mic input free, a split at F00 would give it an empty share of the zone. F00
         // must therefore appear neither in the zone's devices nor with a filled slot.
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "mic", "1 2 3 4 5 6 7 8");
         d.AddDevice(M::DQ5790, "F01");
         d.Mics("Desk", 3);
         d.AddZone("Desk", Names("Desk", 1, 3));
     },
     MicsOn("Desk", 1, 3, "F01", 1), true, 0, 0, 0, "F01 F00", "F00 -/-/-/-, F01 Desk/-/-/-",
     {{"Desk", Joined("Desk", 1, 3) + " | F01"}}},
    {"a single-channel device serves one microphone zone only",
     [](MappingDesign& d) {
         // The first zone's microphone is placed already, so the DQ5713 keeps its mic input free.
         d.AddDevice(M::DQ5713, "S00");
         // Q01 has no mic input left, so only S00 could take "Second". S00 has its mic input free
         // and its second microphone-zone slot empty, yet must refuse, because "First" already
         // occupies it.
         d.Take(d.AddDevice(M::DQ5712, "Q01"), "mic", "1");
         d.In("Held", kTableMic, 1);
         d.Hold("Held");
         d.In("Second", kTableMic, 1);
         d.AddZone("First", {"Held"});
         d.AddZone("Second", {"Second"});
     },
     {{"Second", "-"}}, false, 2, 0, 0, "", "S00 First/-/-/-, Q01 -/-/-/-"},
    {"two microphone zones fill a DQ5746's zone slots, a third finds none",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5746, "B00");
         // Each zone and its one microphone share a name. B00 has four mic inputs and only two are
         // used, so "C" fails for want of a zone slot and not of a channel.
         for (const char* zone : {"A", "B", "C"}) {
             d.In(zone, kTableMic, 1);
             d.AddZone(zone, {zone});
         }
     },
     {{"A", "B00 mic 1"}, {"B", "B00 mic 2"}, {"C", "-"}}, false, 2, 0, 0, "", "B00 A/B/-/-"},
    {"a zone with an amplifier skips a device whose amplifier-zone slots are taken",
     [](MappingDesign& d) {
         // The row sets `unsorted`, so A1 and A2 arrive first and take both amplifier-zone slots
         // of F00. Zone C would fit F00's eight free mic inputs, but its amplifier needs a slot
         // too, so the whole zone moves to B01.
         d.AddDevice(M::DQ5790, "F00");
         d.AddDevice(M::DQ5746, "B01");
         for (const char* amp : {"Amp 1", "Amp 2", "Amp 3"}) d.Out(amp, kExternalAmp, 7);
         d.AddZone("A1", {}, "Amp 1");
         d.AddZone("A2", {}, "Amp 2");
         d.Mics("Desk", 2);
         d.AddZone("C", Names("Desk", 1, 2), "Amp 3");
     },
     {{"Amp 1", "F00 out 1"}, {"Amp 2", "F00 out 2"}, {"Desk 1", "B01 mic 1"}, {"Desk 2", "B01 mic 2"},
      {"Amp 3", "B01 out 1"}},
     true, 0, 0, 0, "F00 B01", "F00 -/-/A1/A2, B01 C/-/C/-", {}, "", true},
    {"an amplifier-only zone goes whole to a device with a free line output",
     [](MappingDesign& d) {
         // Taking 1 to 8 and A to D leaves F00 without an output for the amplifier. The zone must
         // not leave a trace in F00's slots when it goes to B01.
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "out", "1 2 3 4 5 6 7 8 A B C D");
         d.AddDevice(M::DQ5746, "B01");
         d.Out("Amp", kExternalAmp, 7);
         d.AddZone("Amps", {}, "Amp");
     },
     {{"Amp", "B01 out 1"}}, true, 0, 0, 0, "F00 B01", "F00 -/-/-/-, B01 -/-/Amps/-", {{"Amps", " | B01"}}},
    {"microphone-zone and amplifier-zone slots fill apart",
     [](MappingDesign& d) {
         // "Stage" is the second microphone zone but the first amplifier zone, so it stands in
         // slots two and three: "Floor/Stage/Stage/-". One index shared by both kinds would leave
         // slot three empty.
         d.AddDevice(M::DQ5790, "F00");
         d.Mics("Floor", 3);
         d.AddZone("Floor", Names("Floor", 1, 3));
         d.Mics("Stage", 2);
         d.Out("Stage Amp", kExternalAmp, 7);
         d.AddZone("Stage", Names("Stage", 1, 2), "Stage Amp");
     },
     Plus(Plus(MicsOn("Floor", 1, 3, "F00", 1), MicsOn("Stage", 1, 2, "F00", 4)), {{"Stage Amp", "F00 out 1"}}), true,
     0, 0, 0, "F00", "F00 Floor/Stage/Stage/-"},
    {"zones with equal microphone counts are placed in their order of arrival",
     [](MappingDesign& d) {
         // After "West" B00 has 2 free mic inputs and falls behind B01 with 4, so "East" goes to
         // B01 although B00 could hold it. Both then have 2, and B01 queues behind B00, which
         // gives "B00 B01".
         d.AddDevice(M::DQ5746, "B00");
         d.AddDevice(M::DQ5746, "B01");
         d.Mics("West", 2);
         d.Mics("East", 2);
         d.AddZone("West", Names("West", 1, 2));
         d.AddZone("East", Names("East", 1, 2));
     },
     Plus(MicsOn("West", 1, 2, "B00", 1), MicsOn("East", 1, 2, "B01", 1)), true, 0, 0, 0, "B00 B01",
     "B00 West/-/-/-, B01 East/-/-/-"},
    {"a fragment of a fragment goes back into its zone",
     [](MappingDesign& d) {
         // Ten microphones split into 8, 1 and 1. The last one belongs to a piece cut from another
         // piece, yet the zone "Hall" itself must list all three devices and all ten microphones
         // afterwards.
         d.AddDevice(M::DQ5790, "F00");
         d.AddDevice(M::DQ5713, "S01");
         d.AddDevice(M::DQ5712, "Q02");
         d.Mics("Hall", 10);
         d.AddZone("Hall", Names("Hall", 1, 10));
     },
     Plus(MicsOn("Hall", 1, 8, "F00", 1), {{"Hall 9", "S01 mic 1"}, {"Hall 10", "Q02 mic 1"}}), true, 0, 0, 0,
     "F00 S01 Q02", "F00 Hall/-/-/-, S01 Hall/-/-/-, Q02 Hall/-/-/-",
     {{"Hall", Joined("Hall", 1, 10) + " | F00 S01 Q02"}}},
    {"a microphone and an amplifier in two zones keep the channels of their first zone",
     [](MappingDesign& d) {
         // "X" places "Mic 1", "Mic 2" and the amplifier on B00, so "Y" needs a channel only for
         // "Mic 3". It goes to B01, and "Y" still lists "Mic 2" and fills an amplifier slot there.
         d.AddDevice(M::DQ5746, "B00");
         d.AddDevice(M::DQ5746, "B01");
         d.Mics("Mic", 3);
         d.Out("Amp", kExternalAmp, 7);
         d.AddZone("X", {"Mic 1", "Mic 2"}, "Amp");
         d.AddZone("Y", {"Mic 2", "Mic 3"}, "Amp");
     },
     {{"Mic 1", "B00 mic 1"}, {"Mic 2", "B00 mic 2"}, {"Mic 3", "B01 mic 1"}, {"Amp", "B00 out 1"}}, true, 0, 0, 0,
     "B01 B00", "B00 X/-/X/-, B01 Y/-/Y/-", {{"X", "Mic 1,Mic 2 | B00"}, {"Y", "Mic 2,Mic 3 | B01"}}},

    // The routing style.
    {"mono and stereo external amplifiers make the style 1",
     [](MappingDesign& d) {
         // The stereo pair gets outputs 1 and 2 and the mono amplifier output 3, although the mono
         // one is added first here.
         d.AddDevice(M::DQ5790, "F00");
         d.Out("Amp", kExternalAmp, 7);
         d.StereoOut("Main", kStereo | kExternalAmp, 7);
     },
     {{"Main L", "F00 out 1"}, {"Main R", "F00 out 2"}, {"Amp", "F00 out 3"}}, true, 0, 0, 1},
    {"an internal amplifier counts as a mono amplifier",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5746, "B00");
         d.Out("Speaker", kInternalAmp, 8);
         d.StereoOut("Main", kStereo | kExternalAmp, 7);
     },
     {{"Speaker", "B00 spkr L"}, {"Main L", "B00 out 1"}}, true, 0, 0, 1},
    {"stereo amplifiers only: the style stays 0",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         d.StereoOut("Main", kStereo | kExternalAmp, 7);
     },
     {{"Main L", "F00 out 1"}}, true, 0, 0, 0},
    {"a line-level output is no amplifier",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         d.Out("Rec", kRecording, 4);
         d.StereoOut("Main", kStereo | kExternalAmp, 7);
     },
     {{"Rec", "F00 out A"}}, true, 0, 0, 0},
    {"style 2 stays 2 with mono and stereo amplifiers",
     [](MappingDesign& d) {
         // The same signals turn a style of 0 into 1 in an earlier row; here a style of 2 that was
         // handed in must not be overwritten.
         d.AddDevice(M::DQ5790, "F00");
         d.Out("Amp", kExternalAmp, 7);
         d.StereoOut("Main", kStereo | kExternalAmp, 7);
     },
     {{"Amp", "F00 out 3"}}, true, 0, 2, 2},
    {"style 1 stays 1 with mono amplifiers only",
     [](MappingDesign& d) {
         // The other direction: without a stereo amplifier nothing calls for style 1, but a 1 that
         // was handed in is not lowered to 0.
         d.AddDevice(M::DQ5790, "F00");
         d.Out("Amp", kExternalAmp, 7);
     },
     {{"Amp", "F00 out 1"}}, true, 0, 1, 1},

    // The remaining line and codec inputs.
    {"style 0: a stereo pair without a line pair goes to two mic inputs",
     [](MappingDesign& d) {
         // B and D remain free, which is two line inputs but not a pair, since pairs are A with B
         // and C with D. The source therefore goes to mic inputs 1 and 2.
         d.TakeAll(d.AddDevice(M::DQ5790, "F00"), "line", "A C");
         d.StereoIn("Music", kStereo | kProgram, 4);
     },
     {{"Music L", "F00 mic 1"}, {"Music R", "F00 mic 2"}}, true, 0},
    {"style 0: without a mic pair either the halves go one by one",
     [](MappingDesign& d) {
         auto f00 = d.AddDevice(M::DQ5790, "F00");
         d.TakeAll(f00, "line", "A C");
         // Only mic 8 and the line inputs B and D remain, so no two neighbours are free. The
         // halves are then placed singly and may land on different kinds of input.
         d.TakeAll(f00, "mic", "1 2 3 4 5 6 7");
         d.StereoIn("Music", kStereo | kProgram, 4);
     },
     {{"Music L", "F00 mic 8"}, {"Music R", "F00 line B"}}, true, 0},
    {"style 1 over two DQ5746: the pair on one device, the mono source on the other",
     [](MappingDesign& d) {
         // Style 1 keeps stereo and mono line sources on different devices, so "Laptop" goes to
         // B01 although C and D are still free on B00.
         d.AddDevice(M::DQ5746, "B00");
         d.AddDevice(M::DQ5746, "B01");
         d.StereoIn("Music", kStereo | kProgram, 4);
         d.In("Laptop", kProgram, 4);
     },
     {{"Music L", "B00 line A"}, {"Music R", "B00 line B"}, {"Laptop", "B01 line A"}}, true, 0, 1, 1, "", "", {},
     "B00 2, B01 1"},
    {"style 1 over one device: nothing can be routed apart, and nothing stays on a channel",
     [](MappingDesign& d) {
         // The four line inputs would hold these three signals, but a single device cannot serve
         // stereo and mono apart. The line-input use must also be back at 0 after the failure.
         d.AddDevice(M::DQ5746, "B00");
         d.StereoIn("Music", kStereo | kProgram, 4);
         d.In("Laptop", kProgram, 4);
     },
     {{"Music L", "-"}, {"Music R", "-"}, {"Laptop", "-"}}, false, 3, 1, 1, "", "", {}, "B00 0"},
    {"style 1: what the second attempt put on mic inputs is taken back, the zone's microphone stays",
     [](MappingDesign& d) {
         // Without line inputs only mic inputs can serve. "Desk 1" leaves three of them, enough
         // for the pair, but "Laptop" may not join it on the same device. The undo must clear the
         // pair and leave mic 1 alone.
         d.TakeAll(d.AddDevice(M::DQ5746, "B00"), "line", "A B C D");
         d.Mics("Desk", 1);
         d.AddZone("Desk", Names("Desk", 1, 1));
         d.StereoIn("Music", kStereo | kProgram, 4);
         d.In("Laptop", kProgram, 4);
     },
     {{"Desk 1", "B00 mic 1"}, {"Music L", "-"}, {"Music R", "-"}, {"Laptop", "-"}}, false, 3, 1, 1, "", "", {},
     "B00 0"},
    {"style 1 without line inputs only resets the line-input use",
     [](MappingDesign& d) {
         // The 7 differs from the expected 0, so the row fails if the use is not reset when there
         // is no line source to route.
         d.AddDevice(M::DQ5790, "F00")->LineInputType = 7;
         d.Mics("Table", 1);
     },
     {{"Table 1", "F00 mic 1"}}, true, 0, 1, 1, "", "", {}, "F00 0"},
    {"style 1: a mono codec goes to a mic input whose namesake output is free",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         // The four phones fill line inputs A to D together with outputs A to D. "Codec" is left
         // with mic 1, and its return must get the output of the same number, out 1.
         for (int i = 1; i <= 4; ++i) d.InWithReturn("ORB " + std::to_string(i), kORB, 9);
         d.InWithReturn("Codec", kCodec, 3);
     },
     {{"ORB 1", "F00 line A"}, {"ORB 4", "F00 line D"}, {"ORB 4 return", "F00 out D"}, {"Codec", "F00 mic 1"},
      {"Codec return", "F00 out 1"}},
     true, 0, 1, 1, "", "", {}, "F00 1"},
    // The separate routing gives back what a failed attempt filled, and only that: the zones' signals and
    // the earlier passes' placements may be line and codec signals on the same channels.
    {"style 1: the first attempt fails after placing codecs and line sources, the second succeeds; the zone's "
     "line-level output keeps its line output",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         // Only line input A stays free on B01. The two stereo sources fill A to D on F00 and
         // "Cam" takes A on B01, so "Laptop" finds no line input. The second attempt, which may
         // use mic inputs, puts it on mic 1.
         d.TakeAll(d.AddDevice(M::DQ5746, "B01"), "line", "B C D");
         d.Mics("Desk", 2);
         d.Out("Rec", kRecording, 4);
         // "Rec" is placed with its zone before the separate routing starts. Undoing the first
         // attempt by kind of signal instead of by slots filled would take its output away.
         d.AddZone("Desk", Names("Desk", 1, 2), "Rec");
         d.StereoInWithReturns("Codec", kStereo | kCodec, 3);
         d.StereoIn("Music", kStereo | kProgram, 4);
         d.InWithReturn("Cam", kCodec, 3);
         d.In("Laptop", kProgram, 4);
     },
     Plus(MicsOn("Desk", 1, 2, "F00", 1),
          {{"Rec", "F00 out 1"}, {"Codec L", "F00 line A"}, {"Codec return L", "F00 out A"}, {"Codec R", "F00 line B"},
           {"Codec return R", "F00 out B"}, {"Music L", "F00 line C"}, {"Music R", "F00 line D"},
           {"Cam", "B01 line A"}, {"Cam return", "B01 out A"}, {"Laptop", "B01 mic 1"}}),
     true, 0, 1, 1, "", "", {}, "F00 2, B01 1"},
    {"style 1: both attempts fail; the zone's line input and line-level output and the conference phone stay",
     [](MappingDesign& d) {
         // On one device the routing has to fail. "Feed" is a program source like "Music", but its
         // zone placed it, and the phone was placed by an earlier pass too, so both must survive
         // the undo.
         d.AddDevice(M::DQ5746, "B00");
         d.In("Feed", kProgram, 4);
         d.Out("Rec", kRecording, 4);
         d.AddZone("Stage", {"Feed"}, "Rec");
         d.InWithReturn("ORB", kORB, 9);
         d.StereoIn("Music", kStereo | kProgram, 4);
         d.In("Laptop", 3, 4);
     },
     {{"Feed", "B00 mic 1"}, {"Rec", "B00 out 1"}, {"ORB", "B00 line A"}, {"ORB return", "B00 out A"},
      {"Music L", "-"}, {"Music R", "-"}, {"Laptop", "-"}},
     false, 3, 1, 1, "", "", {}, "B00 0"},
    {"style 1: a line input whose complement is an amplifier (as a template may have it) takes one output",
     [](MappingDesign& d) {
         d.AddDevice(M::DQ5790, "F00");
         d.TakeAll(d.AddDevice(M::DQ5746, "B01"), "line", "C D");
         d.StereoIn("Music", kStereo | kProgram, 4);
         d.InWithReturn("Cam", kCodec, 3);
         auto laptop = d.In("Laptop", 3, 4);
         auto amp = d.Out("Laptop amp", kExternalAmp, 7);
         // The keys are set in both directions to make the amplifier the partner of "Laptop". It
         // then goes to out B beside line B. "Tuner" finds no line input, so the first attempt is
         // undone and the amplifier must be freed with it, or it would end up on two outputs.
         laptop->complementKey = amp->Key();
         amp->complementKey = laptop->Key();
         d.In("Tuner", kProgram, 4);
     },
     {{"Music L", "F00 line A"}, {"Music R", "F00 line B"}, {"Cam", "B01 line A"}, {"Cam return", "B01 out A"},
      {"Laptop", "B01 line B"}, {"Laptop amp", "B01 out B"}, {"Tuner", "B01 mic 1"}},
     true, 0, 1, 1, "", "", {}, "F00 2, B01 1"},
    {"style 1: a pair handed to a device with only B free stays unplaced",
     [](MappingDesign& d) {
         // B alone cannot hold a pair. B00 keeps its stereo mark 2, and the error is 1 and not the
         // 3 of a failed separate routing.
         d.TakeAll(d.AddDevice(M::DQ5746, "B00"), "line", "A C D");
         d.StereoIn("Music", kStereo | kProgram, 4);
     },
     {{"Music L", "-"}, {"Music R", "-"}}, false, 1, 1, 1, "", "", {}, "B00 2"},
};

// Each row gets its own design and mapper, so no placement or slot carries over to the next row.
// Map works on the design's own lists, and the checks after it read the design.
TEST(ZoneSignalMapper, MapsDesignsZoneByZone) {
    for (const ZoneMapRow& row : kZoneMapRows) {
        SCOPED_TRACE(row.name);
        MappingDesign d;
        row.build(d);
        if (row.unsorted)
            d.Unsorted();
        else
            d.Sort();
        CZoneSignalMapper mapper;
        // No row expects -1, so the check on `error` fails if Map returns without setting it.
        std::int32_t error = -1;
        std::int32_t style = row.styleIn;
        const bool placed = mapper.Map(d.Inputs, d.Outputs, d.Devices, d.Zones, error, style);
        EXPECT_EQ(placed, row.result);
        // Runs for each row, also where `where` names only some of the signals; the empty text is
        // the pass.
        EXPECT_EQ(d.Unsound(placed), "");
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(style, row.styleOut);
        for (const auto& [name, where] : row.where) EXPECT_EQ(d.Where(name), where) << name;
        if (!row.deviceOrder.empty()) {
            EXPECT_EQ(d.DescribeDeviceOrder(), row.deviceOrder);
        }
        if (!row.zoneSlots.empty()) {
            EXPECT_EQ(d.DescribeZoneSlots(), row.zoneSlots);
        }
        for (const auto& [zone, text] : row.zones) EXPECT_EQ(d.DescribeZone(zone), text) << zone;
        if (!row.lineInputTypes.empty()) {
            EXPECT_EQ(d.DescribeLineInputTypes(), row.lineInputTypes);
        }
    }
}

// The design leaves no reserve: a single channel wasted by either mapper makes Map fail or leaves
// a device with a free channel.
TEST(ZoneSignalMapper, TheLargestDesignUsesEveryChannel) {
    struct Case {
        const char* name;
        bool zones, stereoAmp;
        std::int32_t style;
    };
    const Case cases[] = {{"standard mapper", false, false, 0},
                          {"zones, routing style 0", true, false, 0},
                          {"zones and a stereo amplifier, routing style 1", true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MappingDesign d;
        BuildLargestDesign(d, c.zones, c.stereoAmp);
        // Checked before the mapping, so that a design builder that yields fewer signals cannot
        // make the test pass: 104 inputs and 104 outputs.
        ASSERT_EQ(d.Inputs.Count(), 64 + 32 + 8);
        ASSERT_EQ(d.Outputs.Count(), 64 + 16 + 16 + 8);
        std::unique_ptr<ISignalMapper> mapper;
        if (c.zones)
            mapper = std::make_unique<CZoneSignalMapper>();
        else
            mapper = std::make_unique<CStdSignalMapper>();
        std::int32_t error = -1;
        // Each case starts at 0, so the 1 expected in the last case has to come from the stereo
        // amplifier beside the mono ones.
        std::int32_t style = 0;
        EXPECT_TRUE(mapper->Map(d.Inputs, d.Outputs, d.Devices, d.Zones, error, style));
        EXPECT_EQ(d.Unsound(true), "");
        EXPECT_EQ(error, 0);
        EXPECT_EQ(style, c.style);
        for (const auto& device : d.Devices.Items()) {
            EXPECT_EQ(device->NumFreeMicInputs() + device->NumFreeLineInputs() + device->NumFreeLineOutputs(), 0)
                << device->Address();
        }
        // Each zone whole on one device, its amplifier beside its microphones.
        for (int z = 1; c.zones && z <= 16; ++z) {
            const auto zone = d.ZoneNamed("Zone " + std::to_string(z));
            // An assertion, because the next line reads item 1 of the list, which counts from 1.
            ASSERT_EQ(zone->Devices().Count(), 1);
            const std::string address = zone->Devices().Item(1).lock()->Address();
            // An address has three characters and " mic" or " out" four, so the first seven
            // characters, such as "F00 mic", tell the device and the kind of channel without its
            // number.
            for (const auto& mic : zone->Microphones().Items())
                EXPECT_EQ(d.Where(mic->Name).substr(0, 7), address + " mic") << mic->Name;
            EXPECT_EQ(d.Where(zone->Amplifiers().Item(1)->Name).substr(0, 7), address + " out");
        }
    }
}

// The using-declarations republish inherited members as public, so the tests can call single
// passes without Map. AutoMapSpecialOutputs is called below without one, as it is already public.
class ZoneMapperProbe : public CZoneSignalMapper {
public:
    using CZoneSignalMapper::FreeFilledSlot;
    using CZoneSignalMapper::InsertDeviceByFreeMicInputs;
    using CZoneSignalMapper::InsertZoneByMicCount;
    using CZoneSignalMapper::MapLineInputsSeparately;
    using CZoneSignalMapper::MapZones;
    using CZoneSignalMapper::SeparateRoutingDeviceOrder;
    using ISignalMapper::MapInputsOnOwnChannels;
};

// Two zones whose signals are line signals, a conference phone, and the line and codec sources that the
// separate routing places: codecs and program sources, stereo and mono.
void ZonesAndLineSources(MappingDesign& d) {
    d.Mics("Desk", 2);
    d.Out("Rec", kRecording, 4);
    d.AddZone("Desk", Names("Desk", 1, 2), "Rec");
    d.In("Feed", kProgram, 4);
    d.Out("Monitor", kRecording, 4);
    // "Feed" stands in the zone's microphone list although it is a program source like "Laptop".
    // This gives the undo a line source that it did not place and must not free.
    d.AddZone("Stage", {"Feed"}, "Monitor");
    d.InWithReturn("ORB", kORB, 9);
    d.StereoInWithReturns("Codec", kStereo | kCodec, 3);
    d.StereoIn("Music", kStereo | kProgram, 4);
    d.InWithReturn("Cam", kCodec, 3);
    d.In("Laptop", kProgram, 4);
}

// The separate routing alone, on the mapping that the passes before it leave (as Map runs them): an answer
// of False gives back the mapping exactly as it found it, and True keeps every placement it found.
TEST(ZoneSignalMapper, TheSeparateRoutingGivesBackExactlyWhatItsAttemptsFilled) {
    struct Case {
        const char* name;
        void (*build)(MappingDesign&);
        bool routed;
    };
    const Case cases[] = {
        {"the second attempt succeeds on mic inputs",
         [](MappingDesign& d) {
             d.AddDevice(M::DQ5790, "F00");
             // Only A and B of B01's line inputs remain, while its mic inputs stay free for the
             // second attempt.
             d.TakeAll(d.AddDevice(M::DQ5746, "B01"), "line", "C D");
             ZonesAndLineSources(d);
         },
         true},
        {"both attempts fail after placing codecs and line sources",
         [](MappingDesign& d) {
             d.AddDevice(M::DQ5790, "F00");
             auto b01 = d.AddDevice(M::DQ5746, "B01");
             d.TakeAll(b01, "line", "C D");
             // The difference from the case above: with B01's mic inputs taken as well, the second
             // attempt has nowhere to go either.
             d.TakeAll(b01, "mic", "1 2 3 4");
             ZonesAndLineSources(d);
         },
         false},
        {"one device: both attempts fail",
         [](MappingDesign& d) {
             d.AddDevice(M::DQ5790, "F00");
             ZonesAndLineSources(d);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MappingDesign d;
        c.build(d);
        d.Sort();
        ZoneMapperProbe mapper;
        // These three passes run in this order to build the starting point. MapZones has to
        // succeed, or there is no valid mapping to compare with.
        mapper.AutoMapSpecialOutputs(d.Outputs, d.Devices);
        ASSERT_TRUE(mapper.MapZones(d.Inputs, d.Outputs, d.Devices, d.Zones));
        mapper.MapInputsOnOwnChannels(d.Inputs, d.Outputs, d.Devices);
        ASSERT_EQ(d.Where("Feed").substr(4, 3), "mic") << "a zone's line source on a mic input";
        ASSERT_NE(d.Where("ORB"), "-");
        // Taken after the earlier passes and before the separate routing, so any difference later
        // on comes from the routing alone.
        const std::string before = d.Placements();
        auto order = mapper.SeparateRoutingDeviceOrder(d.Devices);
        const bool routed = mapper.MapLineInputsSeparately(d.Inputs, d.Outputs, order);
        EXPECT_EQ(routed, c.routed);
        // Asked with false even after a successful routing, as the test stops here and does not
        // run the whole of Map.
        EXPECT_EQ(d.Unsound(false), "");
        const std::string after = d.Placements();
        if (!routed) {
            EXPECT_EQ(after, before);
            continue;
        }
        // Every channel that held a signal still holds it.
        std::size_t start = 0;
        // Goes through the earlier text line by line. Each line has to end in a newline, because
        // `start` is moved to just behind the one found.
        while (start < before.size()) {
            const std::size_t end = before.find('\n', start);
            const std::string line = before.substr(start, end - start);
            start = end + 1;
            // Leaves out free channels, which end in "-" and may be filled by now, and the " named
            // " lines, which are not compared here.
            if (line.find(" named ") != std::string::npos || line.back() == '-') continue;
            // The newline belongs to the search text; without it a line ending in "Desk 1" would
            // also be found inside one ending in "Desk 10".
            EXPECT_NE(after.find(line + "\n"), std::string::npos) << line;
        }
    }
}

TEST(ZoneSignalMapper, QueuesStayInFallingOrderWithTiesInArrivalOrder) {
    MappingDesign d;
    ZoneMapperProbe mapper;
    ISignalMapper::ZoneList queue;
    d.Mics("M", 6);
    // Zones draw on the same six microphones, counted from the first, because only their number
    // matters for the queue.
    const auto zone = [&](const std::string& name, int mics) {
        auto z = std::make_shared<CZoneSpec>();
        z->Name = name;
        for (int i = 1; i <= mics; ++i) z->AddMicrophone(d.InputNamed("M " + std::to_string(i)));
        return z;
    };
    // "three again" arrives after "three" with an equal count and must stay behind it, while "six"
    // arrives last and goes to the front.
    for (const auto& [name, mics] : std::vector<std::pair<std::string, int>>{
             {"three", 3}, {"five", 5}, {"one", 1}, {"three again", 3}, {"six", 6}})
        mapper.InsertZoneByMicCount(zone(name, mics), queue);
    std::string order;
    for (const auto& z : queue.Items()) order += z->Name + ";";
    EXPECT_EQ(order, "six;five;three;three again;one;");

    ISignalMapper::DeviceList devices;
    auto f00 = d.AddDevice(M::DQ5790, "F00");
    auto b01 = d.AddDevice(M::DQ5746, "B01");
    auto f02 = d.AddDevice(M::DQ5790, "F02");
    // Leaves F02 with 4 of 8 mic inputs, a tie with B01's 4. As B01 is inserted first, the order
    // is F00, B01, F02.
    d.TakeAll(f02, "mic", "1 2 3 4");
    for (const auto& device : {b01, f00, f02}) mapper.InsertDeviceByFreeMicInputs(device, devices);
    order.clear();
    for (const auto& device : devices.Items()) order += device->Address() + ";";
    EXPECT_EQ(order, "F00;B01;F02;");
}

TEST(ZoneSignalMapper, SeparateRoutingTriesDevicesWithMoreMicInputsThanFreeLineInputsFirst) {
    struct Case {
        DQ57xxModel second;
        const char* address;
        const char* order;
    };
    const Case cases[] = {
        {M::DQ5746, "B01", "B00 B01"},  // 4 mic inputs against 4 free line inputs: kept
        {M::DQ5713, "S01", "B00 S01"},  // 1 against 4: kept
        {M::DQ5790, "F01", "F01 B00"},  // 8 against 4: in front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        MappingDesign d;
        d.AddDevice(M::DQ5746, "B00");
        d.AddDevice(c.second, c.address);
        // Keeps B00 in front as built, so "F01 B00" in the third case can only be the work of
        // SeparateRoutingDeviceOrder.
        d.Unsorted();
        ZoneMapperProbe mapper;
        const auto order = mapper.SeparateRoutingDeviceOrder(d.Devices);
        std::string text;
        for (const auto& device : order.Items()) text += (text.empty() ? "" : " ") + device->Address();
        EXPECT_EQ(text, c.order);
    }
}

// Whatever an attempt filled goes, of any class: a line source may have been given an amplifier as its
// complement.
TEST(ZoneSignalMapper, FreeFilledSlotFreesTheSlotOfAnySignal) {
    MappingDesign d;
    auto mic = d.In("Mic", kTableMic, 1);
    auto amp = d.Out("Amp", kExternalAmp, 7);
    auto laptop = d.In("Laptop", kProgram, 4);
    auto codecBack = d.Out("Codec return", kCodec, 3);
    ZoneMapperProbe mapper;
    // Inputs and outputs are different types, so each signal is paired with a pointer to its own
    // MappedSignalName. The shared pointers above keep those strings alive during the loop.
    for (const auto& [signal, named] : std::vector<std::pair<vb::ObjectRef, std::string*>>{
             {mic, &mic->MappedSignalName}, {amp, &amp->MappedSignalName},
             {laptop, &laptop->MappedSignalName}, {codecBack, &codecBack->MappedSignalName}}) {
        // A placement is recorded on two sides, in the slot that holds the signal and in the
        // signal that names the channel. Both must be cleared, or the signal would still claim a
        // channel that is free.
        CMapping slot;
        slot.FirstObject = vb::Variant(std::string("1"));
        slot.SecondObject = vb::Variant(signal);
        *named = "1";
        mapper.FreeFilledSlot(slot);
        EXPECT_TRUE(slot.IsFree());
        EXPECT_EQ(*named, "");
    }
    // A slot that holds no signal is accepted as well and stays free.
    CMapping empty;
    mapper.FreeFilledSlot(empty);
    EXPECT_TRUE(empty.IsFree());
}

}  // namespace
}  // namespace mwtest
