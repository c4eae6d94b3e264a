// Automatic device selection on the generated device-combination table and on small hand-made tables: the
// chosen devices and free counts for designs without and with zones, the ways out without a selection, the
// table reader, and the generated table itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/system/Folders.h"
#include "support/TempFolders.h"
#include "WizardLargestDesign.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "wizard/DeviceComboRecord.h"

namespace mwtest {
namespace {

using DeviceList = CProjectWizard::List<CDeviceSpec>;

// A design grown through the model's add operations, the way the pages add signals (complements included).
class SearchDesign {
public:
    // The test cases reach through this member for the table, the search type and the user's
    // lists, so a SearchDesign is a thin wrapper around one wizard model.
    CProjectWizard W;
    SearchDesign() {
        // The three catalogues of inputs, outputs and devices are filled before any signal is
        // added; In dereferences the result of FindInput, which must find the signal's code.
        W.InitAddInputList();
        W.InitAddOutputList();
        W.InitAddDeviceList();
    }
    // Adds n signals of one code. Bit 0x40000000 of the code picks the stereo path, and a
    // catalogue entry with HasComplement also gets its matching output, so one codec input uses up
    // a line output too.
    std::vector<std::shared_ptr<CInputSpec>> In(std::int32_t sig, int n, const std::string& name = "In") {
        std::vector<std::shared_ptr<CInputSpec>> added;
        for (int i = 0; i < n; ++i) {
            // In and Out share mCount, so numbers run on between them: two inputs followed by two
            // outputs end in 1, 2, 3 and 4, and no label repeats within a design.
            const std::string suffix = " " + std::to_string(++mCount);
            std::shared_ptr<CInputSpec> l, r;
            if (sig & 0x40000000) {
                W.AddStereoInput(sig, name, suffix, l, r);
                if (W.FindInput(sig)->HasComplement) {
                    std::shared_ptr<COutputSpec> ol, orr;
                    W.AddStereoOutputAsComplement(sig, name, l, r, suffix, ol, orr);
                }
            } else {
                W.AddMonoInput(sig, name, suffix, l);
                if (W.FindInput(sig)->HasComplement) {
                    std::shared_ptr<COutputSpec> o;
                    W.AddMonoOutputAsComplement(sig, name, l, suffix, o);
                }
            }
            // For a stereo signal just the left half is returned; the right half is reachable
            // through the model's list.
            added.push_back(l);
        }
        return added;
    }
    // The counterpart of In for outputs. The code is looked up among outputs here, so the same
    // number means something else than it does for In.
    std::vector<std::shared_ptr<COutputSpec>> Out(std::int32_t sig, int n, const std::string& name = "Out") {
        std::vector<std::shared_ptr<COutputSpec>> added;
        for (int i = 0; i < n; ++i) {
            const std::string suffix = " " + std::to_string(++mCount);
            std::shared_ptr<COutputSpec> l, r;
            if (sig & 0x40000000)
                W.AddStereoOutput(sig, name, suffix, l, r);
            else
                W.AddMonoOutput(sig, name, suffix, l);
            added.push_back(l);
        }
        return added;
    }
    std::shared_ptr<CZoneSpec> Zone(const std::vector<std::shared_ptr<CInputSpec>>& mics,
                                    const std::shared_ptr<COutputSpec>& amp) {
        const auto zone = W.AddZone("Zone " + std::to_string(W.UserZoneList.Count() + 1));
        for (const auto& m : mics) zone->AddMicrophone(m);
        if (amp) zone->AddAmplifier(amp);
        W.ZoneUpdated(zone);
        W.UpdateZoneCounts();
        return zone;
    }

private:
    int mCount = 0;
};

// Serves both as the expected and as the actual result. The tables fill it by position: found,
// devices, then free mic, line, output and phone counts. They leave out the code, which therefore
// stays 0.
struct Selection {
    bool found = false;
    std::string devices;  // model names, ", " apart
    std::int16_t mic = 0, line = 0, out = 0, phone = 0;
    std::int32_t code = 0;
};

// Turns a device list into one comparable text, grouped by name in the order of first appearance:
// DQ5705, DQ5790, DQ5705 becomes "2 DQ5705, DQ5790".
std::string DeviceNames(DeviceList& list) {
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    for (const auto& d : list.Items()) {
        // The map creates a missing count as 0, so the test holds just for the first device of a
        // name, and the increment counts the device either way.
        if (!counts[d->Name]++) order.push_back(d->Name);
    }
    std::string text;
    for (const auto& name : order)
        text += (text.empty() ? "" : ", ") + (counts[name] > 1 ? std::to_string(counts[name]) + " " : "") + name;
    return text;
}

// Runs one search and gathers its results. SearchType is a member of the model and has to be set
// before the call; 0 picks by cost and 1 by rack space.
Selection Select(CProjectWizard& w, DeviceList& selected, std::int32_t searchType) {
    Selection s;
    w.SearchType = searchType;
    // A start value that the search has to overwrite; the tests that expect 0 would otherwise pass
    // even if the code were left untouched.
    s.code = -7;
    s.found = w.AutoSelectDevices(selected, s.mic, s.line, s.out, s.phone, s.code);
    s.devices = DeviceNames(selected);
    return s;
}

namespace searchcodes {
// Input and output codes are separate number ranges: 2 is kMonoProgram when given to In and
// kInternal when given to Out. A stereo code is the mono one with bit 0x40000000 added, as in
// kExternal 10 and kStereoExternal 0x4000000A.
constexpr std::int32_t kTable = 2000, kCeiling = 2001, kLectern = 2004, kWireless = 2003, kStereoProgram = 0x40000002,
                       kMonoProgram = 2, kPhone = 1, kExternal = 10, kStereoExternal = 0x4000000A, kInternal = 2,
                       kMonoCodec = 4, kMonoALS = 3, kStereoRecorder = 0x40000009;
}

// Gives the two-argument builder the signature that the build column of the case table needs;
// false asks for the design without zones.
void LargestDesign(SearchDesign& d) { BuildLargestWizardDesign(d.W, false); }

TEST(WizardDeviceSearch, TheGeneratedTableWithoutZones) {
    using namespace searchcodes;
    struct Case {
        const char* what;
        std::function<void(SearchDesign&)> build;
        Selection cost, rack;
    };
    // Free microphone inputs are the device's inputs less the microphones. Free line inputs are
    // its line inputs plus those spare microphone inputs, less the line signals. The two figures
    // overlap and must not be added up. For two mics on a DQ5746 (4 mic, 4 line) that gives 2 and
    // 4 + 2 = 6.
    const Case cases[] = {
        {"table mics, stereo program, phone, two amplifiers",
         [](SearchDesign& d) {
             // On a DQ5746 with 4 mic, 4 line, 8 outputs and 1 phone interface, the stereo program
             // takes two line inputs and the amplifiers two outputs, which leaves 0, 2, 6 and 0.
             d.In(kTable, 4);
             d.In(kStereoProgram, 1);
             d.In(kPhone, 1);
             d.Out(kExternal, 2);
         },
         {true, "DQ5746", 0, 2, 6, 0}, {true, "DQ5746", 0, 2, 6, 0}},
        {"two mics, two mono programs",
         [](SearchDesign& d) {
             // The two goals part here: two DQ5712 cost 2600 against 3400 for a DQ5746, but the
             // DQ5746 is one device instead of two.
             d.In(kTable, 2);
             d.In(kMonoProgram, 2);
         },
         {true, "2 DQ5712", 0, 2, 6, 0}, {true, "DQ5746", 2, 4, 8, 1}},
        {"eight ceiling mics, a codec and an ALS",
         [](SearchDesign& d) {
             // The codec's complement shows in the outputs: a DQ5790 has 12, the codec and the ALS
             // take one each, and 10 remain.
             d.In(kCeiling, 8);
             d.In(kMonoCodec, 1);
             d.Out(kMonoALS, 1);
         },
         {true, "DQ5790", 0, 3, 10, 0}, {true, "DQ5790", 0, 3, 10, 0}},
        {"two mics, three internal amplifiers",
         [](SearchDesign& d) {
             d.In(kTable, 2);
             d.Out(kInternal, 3);
         },
         {true, "3 DQ5712", 1, 7, 9, 0}, {true, "3 DQ5712", 1, 7, 9, 0}},
        {"four mics, seven external and three internal amplifiers",
         [](SearchDesign& d) {
             // Four DQ5712 cost 5200 and win on price. Two DQ5712 with a DQ5746 cost 6000 but are
             // three devices instead of four.
             d.In(kTable, 4);
             d.Out(kExternal, 7);
             d.Out(kInternal, 3);
         },
         {true, "4 DQ5712", 0, 8, 5, 0}, {true, "2 DQ5712, DQ5746", 2, 10, 7, 1}},
        {"six mics, five programs, a phone, ten amplifiers",
         [](SearchDesign& d) {
             // Five programs exceed the four line inputs of the DQ5790, so one goes to a spare
             // microphone input: 4 + 2 - 5 leaves 1 free line, while the free microphone count
             // still reads 8 - 6 = 2.
             d.In(kTable, 6);
             d.In(kMonoProgram, 5);
             d.In(kPhone, 1);
             d.Out(kExternal, 10);
         },
         {true, "DQ5705, DQ5790", 2, 1, 2, 0}, {true, "DQ5705, DQ5790", 2, 1, 2, 0}},
        {"twelve mics, two phones, four amplifiers",
         [](SearchDesign& d) {
             d.In(kTable, 12);
             d.In(kPhone, 2);
             d.Out(kExternal, 4);
         },
         {true, "DQ5705, DQ5746, DQ5790", 0, 8, 16, 0}, {true, "DQ5705, DQ5746, DQ5790", 0, 8, 16, 0}},
        {"outputs only: two ALS", [](SearchDesign& d) { d.Out(kMonoALS, 2); }, {true, "DQ5712", 1, 3, 1, 0},
         {true, "DQ5712", 1, 3, 1, 0}},
        {"64 mics, 8 phones, 8 codecs, 16 amplifiers",
         [](SearchDesign& d) {
             d.In(kTable, 64);
             d.In(kPhone, 8);
             d.In(kMonoCodec, 8);
             d.Out(kExternal, 16);
         },
         {true, "8 DQ5705, 8 DQ5790", 0, 24, 72, 0}, {true, "8 DQ5705, 8 DQ5790", 0, 24, 72, 0}},
        {"the largest design", LargestDesign, {true, "8 DQ5705, 8 DQ5790", 0, 0, 0, 0},
         {true, "8 DQ5705, 8 DQ5790", 0, 0, 0, 0}},
        {"64 mics and an internal amplifier",
         [](SearchDesign& d) {
             // 64 microphones need eight DQ5790, the full number allowed, and that model has no
             // amplifier output. Swapping one for a DQ5746 gives 7 * 8 + 4 = 60 microphones, too
             // few.
             d.In(kTable, 64);
             d.Out(kInternal, 1);
         },
         {false, "", 0, 0, 0, 0}, {false, "", 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::int32_t type : {0, 1}) {
            // A search leaves its mark on the model, NumLineOutputs for one, so both search types
            // start from a fresh design.
            SearchDesign d;
            ASSERT_TRUE(d.W.ReadDeviceCombos());
            ASSERT_EQ(d.W.DeviceCombos.size(), 2870u);
            c.build(d);
            DeviceList selected;
            const auto s = Select(d.W, selected, type);
            const auto& want = type == 0 ? c.cost : c.rack;
            EXPECT_EQ(s.found, want.found) << "search type " << type;
            EXPECT_EQ(s.devices, want.devices) << "search type " << type;
            EXPECT_EQ(s.code, 0);
            if (want.found) {
                EXPECT_EQ(std::make_tuple(s.mic, s.line, s.out, s.phone),
                          std::make_tuple(want.mic, want.line, want.out, want.phone))
                    << "search type " << type;
                // The list counts from 1. The chosen devices are filed under their own keys and
                // carry no address yet.
                for (int i = 1; i <= selected.Count(); ++i) {
                    EXPECT_EQ(selected.KeyAt(i), selected.Item(i)->Key());
                    EXPECT_EQ(selected.Item(i)->NumericalAddress(), 0);
                }
            }
            EXPECT_EQ(d.W.UserDeviceList.Count(), 0);  // the caller installs the selection
        }
    }
}

// Hand-made tables in a program folder of their own.
class ComboTable {
public:
    // The folder must be in place before ReadDeviceCombos looks for the table, so the tests create
    // this object ahead of the read and keep it alive until after it.
    ComboTable() {
        mFolder = Folders().Root() / "combos";
        std::filesystem::create_directories(mFolder);
        platform::SetProgramFolder(mFolder);
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so the hand-made
    // folder does not stay set for later tests.
    ~ComboTable() { platform::SetProgramFolder({}); }
    // Writes the records back to back with no header and replaces an earlier table. extraBytes
    // appends a piece of a record, filled with 1, 2, 3 and so on.
    void Write(const std::vector<CDeviceCombo>& combos, std::size_t extraBytes = 0) {
        std::ofstream file(mFolder / "mwprjwiz.dat", std::ios::binary | std::ios::trunc);
        for (const auto& c : combos) {
            const auto r = WriteDeviceComboRecord(c);
            file.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
        }
        for (std::size_t i = 0; i < extraBytes; ++i) file.put(static_cast<char>(i + 1));
    }

private:
    std::filesystem::path mFolder;
};

// Counts of devices and of connections are independent here, so a record can claim eight
// microphone inputs with no named model. Counts are stored in one byte, so arguments must stay
// within 0 to 255.
CDeviceCombo Combo(int n5712, int n5746, int mic, int line, int out, int amp, int price, int devices,
                   int n5746e = 0) {
    CDeviceCombo c;
    c.Num5712 = static_cast<std::uint8_t>(n5712);
    c.Num5746 = static_cast<std::uint8_t>(n5746);
    c.Num5746e = static_cast<std::uint8_t>(n5746e);
    c.NumMicIns = static_cast<std::uint8_t>(mic);
    c.NumLineIns = static_cast<std::uint8_t>(line);
    c.NumLineOuts = static_cast<std::uint8_t>(out);
    c.NumAmpOuts = static_cast<std::uint8_t>(amp);
    // Sixteen zones of both kinds, the most that eight devices with two each reach in the
    // generated table, so that zones do not decide these cases.
    c.NumMicZones = c.NumSpeakerZones = 16;
    c.Price = price;
    c.NumDevices = static_cast<std::uint8_t>(devices);
    return c;
}

TEST(WizardDeviceSearch, HandMadeTables) {
    using namespace searchcodes;
    struct Case {
        const char* what;
        std::vector<CDeviceCombo> table;
        std::function<void(SearchDesign&)> build;
        std::int32_t searchType;
        Selection want;
        int lineOutputNeed;  // NumLineOutputs after the search
    };
    const auto twoMics = [](SearchDesign& d) { d.In(kTable, 2); };
    // These cases pin the tie and edge rules. On equal prices the earlier record stays, so table
    // order matters. A first match priced 0 gives way to one priced 900. A record with NumDevices
    // 0 is not a find even if its connections suffice. For rack space one device at 3400 beats two
    // at 500.
    const Case cases[] = {
        {"equal prices: the earlier record", {Combo(2, 0, 2, 4, 6, 2, 500, 2), Combo(0, 1, 4, 4, 8, 1, 500, 1)},
         twoMics, 0, {true, "2 DQ5712", 0, 4, 6, 0}, 0},
        {"price 0 is replaced by a dearer record", {Combo(0, 1, 4, 4, 8, 1, 0, 1), Combo(2, 0, 2, 4, 6, 2, 900, 2)},
         twoMics, 0, {true, "2 DQ5712", 0, 4, 6, 0}, 0},
        {"no devices: nothing found", {Combo(0, 0, 8, 8, 8, 8, 700, 0)}, twoMics, 0, {false, "", 0, 0, 0, 0}, 0},
        {"a DQ5746e record is never chosen",
         {Combo(0, 0, 8, 8, 8, 8, 100, 1, 1), Combo(0, 1, 4, 4, 8, 1, 3400, 1)}, twoMics, 0,
         {true, "DQ5746", 2, 6, 8, 0}, 0},
        {"spare mic inputs serve line inputs", {Combo(0, 0, 8, 0, 0, 0, 100, 1)},
         [](SearchDesign& d) {
             // Eight microphone inputs less six microphones leave 2 spare, which carry both
             // programs: 0 + 2 - 2 gives 0 free lines. The device text is empty because the record
             // names no model, yet NumDevices 1 makes it a find.
             d.In(kTable, 6);
             d.In(kMonoProgram, 2);
         },
         0, {true, "", 2, 0, 0, 0}, 0},
        {"internal amplifiers beyond the DQ5746 raise the line-output need from 7 to 9",
         {Combo(0, 1, 4, 4, 8, 3, 100, 1), Combo(1, 1, 5, 6, 10, 3, 200, 2)},
         [](SearchDesign& d) {
             // The need becomes 7 + (3 - 1) = 9 line outputs. The first record's 8 would cover 7
             // but not 9, so the dearer one with 10 is taken and 10 - 9 leaves 1.
             d.Out(kExternal, 7);
             d.Out(kInternal, 3);
         },
         0, {true, "DQ5712, DQ5746", 5, 11, 1, 0}, 9},
        {"search type 5 takes nothing", {Combo(0, 1, 4, 4, 8, 1, 100, 1)}, twoMics, 5, {false, "", 0, 0, 0, 0}, 0},
        {"rack space: fewer devices, even dearer",
         {Combo(2, 0, 2, 4, 6, 2, 500, 2), Combo(0, 1, 4, 4, 8, 1, 3400, 1)}, twoMics, 1,
         {true, "DQ5746", 2, 6, 8, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ComboTable table;
        table.Write(c.table);
        SearchDesign d;
        ASSERT_TRUE(d.W.ReadDeviceCombos());
        c.build(d);
        DeviceList selected;
        const auto s = Select(d.W, selected, c.searchType);
        EXPECT_EQ(s.found, c.want.found);
        EXPECT_EQ(s.devices, c.want.devices);
        if (c.want.found)
            EXPECT_EQ(std::make_tuple(s.mic, s.line, s.out, s.phone),
                      std::make_tuple(c.want.mic, c.want.line, c.want.out, c.want.phone));
        else
            EXPECT_EQ(std::make_tuple(s.mic, s.line, s.out, s.phone), std::make_tuple(0, 0, 0, 0));
        // A lineOutputNeed of 0 means not checked: the value is then compared with itself.
        EXPECT_EQ(d.W.NumLineOutputs, c.lineOutputNeed ? c.lineOutputNeed : d.W.NumLineOutputs);
    }
}

TEST(WizardDeviceSearch, ReadingTheTable) {
    struct Case {
        std::size_t records, extraBytes;
        bool read;
        std::size_t count;
    };
    // A trailing piece is never a record: read as one it would be a free, empty combination.
    const Case cases[] = {{3, 11, true, 3}, {3, 10, true, 3}, {3, 20, true, 3}, {0, 10, false, 0},
                          {0, 20, false, 0}, {1, 0, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records and " + std::to_string(c.extraBytes) + " bytes");
        ComboTable table;
        std::vector<CDeviceCombo> combos;
        // Rising prices mark the records, so after three of them the last price must be 1302; that
        // shows the trailing bytes neither replaced nor followed the last whole record.
        for (std::size_t i = 0; i < c.records; ++i) combos.push_back(Combo(1, 0, 1, 2, 3, 1, 1300 + int(i), 1));
        table.Write(combos, c.extraBytes);
        CProjectWizard w;
        // Seven blank entries stand for a table loaded earlier: a good read must replace them, not
        // append to them.
        w.DeviceCombos.assign(7, CDeviceCombo{});
        EXPECT_EQ(w.ReadDeviceCombos(), c.read);
        EXPECT_EQ(w.ComboFileNumber, 0);
        EXPECT_EQ(w.DeviceCombos.size(), c.read ? c.count : 7u);  // a failed read keeps the table
        if (c.read) {
            EXPECT_EQ(w.DeviceCombos.back().Price, 1300 + int(c.records) - 1);
        }
    }
    {
        ComboTable table;  // no file at all
        // The loop above wrote into this same folder and ComboTable does not delete its file, so
        // it has to be removed here.
        std::filesystem::remove(Folders().Root() / "combos" / "mwprjwiz.dat");
        CProjectWizard w;
        EXPECT_FALSE(w.ReadDeviceCombos());
    }
    // Every field round-trips through the record, the price little-endian at offset 16.
    CDeviceCombo c;
    // The sixteen byte fields get the distinct values 1 to 16, so two fields swapped in the record
    // would show.
    std::uint8_t v = 1;
    for (auto* f : {&c.Num5705, &c.Num5712, &c.Num5713, &c.Num5746, &c.Num5746e, &c.Num5790, &c.NumMicIns,
                    &c.NumLineIns, &c.NumPhoneIFs, &c.NumHeadsetIFs, &c.NumLineOuts, &c.NumAmpOuts, &c.NumTXOnWXYZ,
                    &c.NumTXOnP, &c.NumMicZones, &c.NumSpeakerZones})
        *f = v++;
    // -2 is FE FF FF FF in little-endian order, which checks both the byte order and the sign; 200
    // in NumDevices checks that a count above 127 survives.
    c.Price = -2;
    c.NumDevices = 200;
    const auto r = WriteDeviceComboRecord(c);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(r[15], 16);
    EXPECT_EQ(r[16], 0xFE);
    EXPECT_EQ(r[19], 0xFF);
    EXPECT_EQ(r[20], 200);
    EXPECT_EQ(WriteDeviceComboRecord(ReadDeviceComboRecord(r)), r);
}

// Counts for devices placed by hand must agree with the search: the same signals on a DQ5705 and a
// DQ5790 give the 2, 1, 2, 0 of the generated-table case.
TEST(WizardDeviceSearch, HandCountsAndCatalogueIndex) {
    SearchDesign d;
    auto& w = d.W;
    d.In(searchcodes::kTable, 6);
    d.In(searchcodes::kMonoProgram, 5);
    d.Out(searchcodes::kExternal, 10);
    std::shared_ptr<CInputSpec> phone;
    w.AddMonoInput(searchcodes::kPhone, "Phone", "", phone);
    // Model names are case-sensitive. Were "dq5790" taken for a DQ5790, eight more microphone
    // inputs would be free, 10 instead of 2.
    for (const auto& name : {"DQ5790", "DQ5705", "dq5790"}) {
        auto device = std::make_shared<CDeviceSpec>();
        device->Name = name;  // a name that is no model adds nothing
        w.UserDeviceList.Add(device, device->Key());
    }
    // The counts start at 9 to show that the call sets them rather than adding to them.
    std::int16_t mic = 9, line = 9, out = 9, phones = 9;
    w.UpdateInputOutputCounts(mic, line, out, phones);
    EXPECT_EQ(std::make_tuple(mic, line, out, phones), std::make_tuple(2, 1, 2, 0));

    // The index counts from 1 in the device catalogue, and 0 means that the name is no model.
    EXPECT_EQ(w.FindDeviceIndex(*w.UserDeviceList.Item(1)), 1);
    EXPECT_EQ(w.FindDeviceIndex(*w.UserDeviceList.Item(2)), 5);
    EXPECT_EQ(w.FindDeviceIndex(*w.UserDeviceList.Item(3)), 0);
    EXPECT_EQ(w.FindDeviceIndex(*w.CreateDQ5712()), 4);
}

TEST(WizardDeviceSearch, TheGeneratedTableFollowsItsRule) {
    CProjectWizard w;
    ASSERT_TRUE(w.ReadDeviceCombos());
    ASSERT_EQ(w.DeviceCombos.size(), 2870u);
    // What one device of a model adds to a record; p and wxyz say whether it adds to NumTXOnP and
    // NumTXOnWXYZ.
    struct Model {
        int mic, line, tel, out, amp, micZones, ampZones, price;
        bool p, wxyz;
    };
    // DQ5705, DQ5712, DQ5713, DQ5746, DQ5790
    const Model models[] = {{0, 0, 1, 0, 0, 0, 0, 900, true, false},   {1, 2, 0, 3, 1, 1, 2, 1300, false, true},
                            {1, 2, 1, 3, 1, 1, 2, 1600, true, true},   {4, 4, 1, 8, 1, 2, 2, 3400, true, true},
                            {8, 4, 0, 12, 0, 2, 2, 3900, false, true}};
    std::set<std::vector<int>> seen;
    for (std::size_t i = 0; i < w.DeviceCombos.size(); ++i) {
        const auto& r = w.DeviceCombos[i];
        const int n[] = {r.Num5705, r.Num5712, r.Num5713, r.Num5746, r.Num5790};
        ASSERT_EQ(r.Num5746e, 0);
        // Together the two limits allow at most eight devices on P (DQ5705, DQ5713, DQ5746) and
        // eight on WXYZ (DQ5712, DQ5713, DQ5746, DQ5790). A DQ5705 and a DQ5790 do not compete,
        // which is how a design reaches sixteen devices.
        ASSERT_LE(std::max(n[0], n[1]) + n[2] + n[3], 8);
        ASSERT_LE(n[1] + n[2] + n[3] + n[4], 8);
        int sum[10] = {};
        for (int m = 0; m < 5; ++m) {
            const auto& x = models[m];
            // The order of these ten values must match got below, and the order of n must match
            // models. One DQ5705 with one DQ5790 sums to 8 mic, 4 line, 1 phone, 12 outputs and a
            // price of 4800.
            const int v[] = {x.mic, x.line, x.tel, x.out, x.amp, x.micZones, x.ampZones, x.price, x.p, x.wxyz};
            for (int f = 0; f < 10; ++f) sum[f] += n[m] * v[f];
        }
        const int got[] = {r.NumMicIns, r.NumLineIns, r.NumPhoneIFs, r.NumLineOuts, r.NumAmpOuts, r.NumMicZones,
                           r.NumSpeakerZones, r.Price, r.NumTXOnP, r.NumTXOnWXYZ};
        for (int f = 0; f < 10; ++f) ASSERT_EQ(got[f], sum[f]) << "record " << i << " field " << f;
        ASSERT_EQ(r.NumHeadsetIFs, 0);
        ASSERT_EQ(r.NumDevices, n[0] + n[1] + n[2] + n[3] + n[4]);
        ASSERT_GT(r.NumDevices, 0);
        ASSERT_TRUE(seen.insert({n[0], n[1], n[2], n[3], n[4]}).second);
        if (i > 0) {
            const auto& p = w.DeviceCombos[i - 1];
            // Records rise strictly by number of devices, then price, then the model counts. As
            // the cost search keeps the earlier of two equal prices, this order makes it prefer
            // fewer devices on a tie.
            const auto key = [](const CDeviceCombo& c) {
                return std::make_tuple(c.NumDevices, c.Price, c.Num5705, c.Num5712, c.Num5713, c.Num5746, c.Num5790);
            };
            ASSERT_LT(key(p), key(r)) << "record " << i;
        }
    }
    // The devices of every record, made in the search's order, all get an address.
    const char* const names[] = {"DQ5705", "DQ5712", "DQ5713", "DQ5746", "DQ5790"};
    for (const auto& r : w.DeviceCombos) {
        CProjectWizard design;
        const int n[] = {r.Num5705, r.Num5712, r.Num5713, r.Num5746, r.Num5790};
        for (int m = 0; m < 5; ++m)
            for (int k = 0; k < n[m]; ++k) {
                // UniqueID depends on the devices already in the list, so each one is added before
                // the next address is asked for. An empty answer means that no address is left.
                const std::string address = design.UniqueID(names[m]);
                ASSERT_FALSE(address.empty()) << names[m] << " in " << int(r.NumDevices) << " devices";
                auto device = std::make_shared<CDeviceSpec>();
                device->SetAddress(address);
                design.UserDeviceList.Add(device, device->Key());
            }
        ASSERT_TRUE(design.ValidateHalvinAddresses());
    }
    // Every mix that meets the address rule is there.
    int expected = 0;
    // Eight is enough for each loop because either limit caps its model at eight; the empty mix is
    // left out. The records are distinct and within the limits, so an equal count of 2870 proves
    // that none is missing.
    for (int a = 0; a <= 8; ++a)
        for (int b = 0; b <= 8; ++b)
            for (int c = 0; c <= 8; ++c)
                for (int e = 0; e <= 8; ++e)
                    for (int f = 0; f <= 8; ++f)
                        if (a + b + c + e + f > 0 && std::max(a, b) + c + e <= 8 && b + c + e + f <= 8) ++expected;
    EXPECT_EQ(expected, 2870);
}

}  // namespace
}  // namespace mwtest
