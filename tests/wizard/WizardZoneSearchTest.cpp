// The device search with zones: each candidate is mapped, the first that maps wins, and every way out
// without a selection gives the user's devices back unmapped.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/system/Folders.h"
#include "support/TempFolders.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"
#include "wizard/DeviceComboRecord.h"

namespace mwtest {
namespace {

using ZoneDeviceList = CProjectWizard::List<CDeviceSpec>;

class ZoneSearchDesign {
public:
    CProjectWizard W;
    ZoneSearchDesign() {
        W.InitAddInputList();
        W.InitAddOutputList();
        W.InitAddDeviceList();
        W.SetMappingType(1);
    }
    std::shared_ptr<CInputSpec> Mic(std::int32_t sig = 2000) {
        std::shared_ptr<CInputSpec> s;
        W.AddMonoInput(sig, "Mic", " " + std::to_string(++mCount), s);
        return s;
    }
    std::shared_ptr<COutputSpec> Amp(std::int32_t sig = 10) {
        std::shared_ptr<COutputSpec> l, r;
        if (sig & 0x40000000)
            W.AddStereoOutput(sig, "Amp", " " + std::to_string(++mCount), l, r);
        else
            W.AddMonoOutput(sig, "Amp", " " + std::to_string(++mCount), l);
        return l;
    }
    void Phone() {
        std::shared_ptr<CInputSpec> in;
        std::shared_ptr<COutputSpec> out;
        W.AddMonoInput(1, "Phone", " " + std::to_string(++mCount), in);
        W.AddMonoOutputAsComplement(1, "Phone", in, " " + std::to_string(mCount), out);
    }
    void Program(std::int32_t sig) {
        std::shared_ptr<CInputSpec> l, r;
        if (sig & 0x40000000)
            W.AddStereoInput(sig, "Program", " " + std::to_string(++mCount), l, r);
        else
            W.AddMonoInput(sig, "Program", " " + std::to_string(++mCount), l);
    }
    // A zone of n new wired microphones and, unless amp is false, a new mono external amplifier.
    std::shared_ptr<CZoneSpec> Zone(int mics, bool amp = true) {
        const auto zone = W.AddZone("Zone " + std::to_string(W.UserZoneList.Count() + 1));
        for (int i = 0; i < mics; ++i) zone->AddMicrophone(Mic());
        if (amp) zone->AddAmplifier(Amp());
        W.ZoneUpdated(zone);
        return zone;
    }
    // The user's own devices before the search.
    std::vector<std::shared_ptr<CDeviceSpec>> UsersDevices() {
        for (const int position : {4, 2}) {
            auto d = W.AddDeviceList.Item(position)->Copy();
            W.UserDeviceList.Add(d, d->Key());
        }
        return W.UserDeviceList.Items();
    }

private:
    int mCount = 0;
};

struct ZoneResult {
    bool found;
    std::int32_t code;
    std::int16_t mic, line, out, phone;
};

ZoneResult Search(CProjectWizard& w, ZoneDeviceList& selected, std::int32_t searchType = 0) {
    ZoneResult r{false, -7, 99, 99, 99, 99};
    w.SearchType = searchType;
    r.found = w.AutoSelectDevices(selected, r.mic, r.line, r.out, r.phone, r.code);
    return r;
}

void ExpectTheSameObjects(CProjectWizard& w, ZoneDeviceList& selected) {
    ASSERT_EQ(selected.Count(), w.UserDeviceList.Count());
    for (int i = 1; i <= selected.Count(); ++i) {
        EXPECT_EQ(selected.Item(i), w.UserDeviceList.Item(i));
        EXPECT_EQ(w.UserDeviceList.KeyAt(i), selected.Item(i)->Key());
    }
}

// The user's devices are back, unmapped, and nothing is selected.
void ExpectUsersDevicesBack(CProjectWizard& w, ZoneDeviceList& selected,
                            const std::vector<std::shared_ptr<CDeviceSpec>>& users) {
    EXPECT_EQ(selected.Count(), 0);
    EXPECT_EQ(w.UserDeviceList.Items(), users);
    for (const auto& d : users) {
        EXPECT_EQ(d->NumFreeMicInputs(), d->MaxMicInputs());
        EXPECT_EQ(d->NumFreeLineOutputs(), d->MaxLineOutputs());
    }
    for (const auto& s : w.UserInputList.Items()) EXPECT_EQ(s->MappedSignalName, "");
    for (const auto& s : w.UserOutputList.Items()) EXPECT_EQ(s->MappedSignalName, "");
}

std::shared_ptr<CDeviceSpec> CatalogueCopy(CProjectWizard& w, int position) {
    return w.AddDeviceList.Item(position)->Copy();
}

TEST(WizardZoneSearch, TwoSmallZonesOnTheGeneratedTable) {
    ZoneSearchDesign d;
    ASSERT_TRUE(d.W.ReadDeviceCombos());
    d.Zone(2);
    d.Zone(2);
    d.UsersDevices();
    ZoneDeviceList selected;
    const auto r = Search(d.W, selected);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(d.W.UnmappedSignalsExist());
    ExpectTheSameObjects(d.W, selected);

    int price = 0;
    for (const auto& device : selected.Items())
        price += device->Name == "DQ5712" ? 1300 : device->Name == "DQ5746" ? 3400 : device->Name == "DQ5713" ? 1600
                 : device->Name == "DQ5790"                                         ? 3900
                                                                                    : 900;
    // No cheaper combination with room for the zones maps this design.
    const int positions[] = {5, 4, 3, 2, 1};  // DQ5705, DQ5712, DQ5713, DQ5746, DQ5790 in the catalogue
    int tried = 0;
    for (const auto& combo : d.W.DeviceCombos) {
        if (combo.Price >= price) continue;
        ZoneSearchDesign fresh;
        fresh.Zone(2);
        fresh.Zone(2);
        const int counts[] = {combo.Num5705, combo.Num5712, combo.Num5713, combo.Num5746, combo.Num5790};
        for (int m = 0; m < 5; ++m)
            for (int k = 0; k < counts[m]; ++k) {
                auto device = CatalogueCopy(fresh.W, positions[m]);
                fresh.W.UserDeviceList.Add(device, device->Key());
            }
        std::int32_t code = 0;
        EXPECT_FALSE(fresh.W.AutoMapSignals(code)) << "a cheaper combination of price " << combo.Price;
        ++tried;
    }
    EXPECT_GT(tried, 0) << "chosen price " << price;
}

TEST(WizardZoneSearch, TheLargestZoneDesign) {
    ZoneSearchDesign d;
    ASSERT_TRUE(d.W.ReadDeviceCombos());
    for (int z = 0; z < 16; ++z) d.Zone(4);
    for (int i = 0; i < 8; ++i) d.Phone();
    ZoneDeviceList selected;
    const auto r = Search(d.W, selected);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(d.W.UnmappedSignalsExist());
    ExpectTheSameObjects(d.W, selected);
    EXPECT_EQ(r.mic, 0);
    EXPECT_EQ(r.phone, 0);
}

// Two mono amplifier zones, a stereo amplifier and mono and stereo programs: on one device the programs
// cannot be routed apart, so the rack-space search meets code 3 on its first candidate.
void MonoAndStereoDesign(ZoneSearchDesign& d) {
    d.Zone(1);
    d.Zone(1);
    d.Amp(0x4000000A);
    d.Program(0x40000002);
    d.Program(2);
}

TEST(WizardZoneSearch, MonoAndStereoAmplifiers) {
    struct Case {
        std::int32_t options;
        bool found;
        std::int32_t code, style;
    };
    const Case cases[] = {{0, false, 3, -1}, {1, true, 0, 1}, {2, true, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("ZoneMappingOptions " + std::to_string(c.options));
        ZoneSearchDesign d;
        ASSERT_TRUE(d.W.ReadDeviceCombos());
        MonoAndStereoDesign(d);
        const auto users = d.UsersDevices();
        d.W.ZoneMappingOptions = c.options;
        ZoneDeviceList selected;
        const auto r = Search(d.W, selected, 1);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(r.code, c.code);
        if (c.found) {
            EXPECT_EQ(d.W.RoutingStyleCode, c.style);
            EXPECT_FALSE(d.W.UnmappedSignalsExist());
            ExpectTheSameObjects(d.W, selected);
        } else {
            ExpectUsersDevicesBack(d.W, selected, users);
            EXPECT_EQ(r.mic, 99);  // free counts untouched
        }
    }
}

class ZoneComboTable {
public:
    ZoneComboTable() {
        mFolder = Folders().Root() / "zonecombos";
        std::filesystem::create_directories(mFolder);
        platform::SetProgramFolder(mFolder);
    }
    ~ZoneComboTable() { platform::SetProgramFolder({}); }
    void Write(const std::vector<CDeviceCombo>& combos) {
        std::ofstream file(mFolder / "mwprjwiz.dat", std::ios::binary | std::ios::trunc);
        for (const auto& c : combos) {
            const auto r = WriteDeviceComboRecord(c);
            file.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
        }
    }

private:
    std::filesystem::path mFolder;
};

// Counts from the record's fields; the devices it makes are the real models.
CDeviceCombo ZoneCombo(int n5712, int n5746, int n5790, int lineOuts, int price) {
    CDeviceCombo c;
    c.Num5712 = static_cast<std::uint8_t>(n5712);
    c.Num5746 = static_cast<std::uint8_t>(n5746);
    c.Num5790 = static_cast<std::uint8_t>(n5790);
    c.NumMicIns = c.NumLineIns = 16;
    c.NumAmpOuts = 4;
    c.NumLineOuts = static_cast<std::uint8_t>(lineOuts);
    c.NumMicZones = c.NumSpeakerZones = 16;
    c.Price = price;
    c.NumDevices = static_cast<std::uint8_t>(n5712 + n5746 + n5790);
    return c;
}

TEST(WizardZoneSearch, WaysOutWithoutASelection) {
    {
        SCOPED_TRACE("no record covers the design");
        ZoneSearchDesign d;
        ASSERT_TRUE(d.W.ReadDeviceCombos());
        for (int z = 0; z < 16; ++z) d.Zone(4);
        d.Amp(2);  // an internal amplifier: no combination with 64 microphones has one
        const auto users = d.UsersDevices();
        ZoneDeviceList selected;
        const auto r = Search(d.W, selected);
        EXPECT_FALSE(r.found);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(std::make_tuple(r.mic, r.line, r.out, r.phone), std::make_tuple(99, 99, 99, 99));
        ExpectUsersDevicesBack(d.W, selected, users);
    }
    {
        SCOPED_TRACE("candidates that do not map");
        ZoneComboTable table;
        table.Write({ZoneCombo(1, 0, 0, 16, 100), ZoneCombo(2, 0, 0, 16, 200)});
        ZoneSearchDesign d;
        ASSERT_TRUE(d.W.ReadDeviceCombos());
        d.Zone(3);
        d.Zone(3);
        const auto users = d.UsersDevices();
        ZoneDeviceList selected;
        const auto r = Search(d.W, selected);
        EXPECT_FALSE(r.found);
        EXPECT_EQ(r.code, 2);  // the last mapping's code: one DQ5712 per zone is not enough
        EXPECT_EQ(d.W.LastCandidatesTried, 2);
        EXPECT_EQ(r.mic, 99);
        ExpectUsersDevicesBack(d.W, selected, users);
    }
    {
        SCOPED_TRACE("zones of microphones only");
        ZoneSearchDesign d;
        ASSERT_TRUE(d.W.ReadDeviceCombos());
        d.Zone(2, false);
        d.Amp();
        const auto users = d.UsersDevices();
        ZoneDeviceList selected;
        const auto r = Search(d.W, selected);
        EXPECT_FALSE(r.found);
        EXPECT_EQ(r.code, -7);  // untouched
        EXPECT_EQ(d.W.LastCandidatesTried, 0);
        EXPECT_EQ(d.W.UserDeviceList.Items(), users);
    }
}

TEST(WizardZoneSearch, TheRaisedLineOutputNeedEnds) {
    // Internal amplifiers beyond the one per DQ5746 run on line outputs. The cheapest record maps but its
    // line outputs leave no room for them (7 + 2 > 8); the next pass needs 9 and takes the record of 10,
    // which has room for the same surplus: the search stops there and does not grow to the record of 20.
    ZoneComboTable table;
    table.Write({ZoneCombo(2, 1, 1, 8, 100), ZoneCombo(2, 1, 1, 10, 200), ZoneCombo(3, 1, 1, 20, 300)});
    ZoneSearchDesign d;
    ASSERT_TRUE(d.W.ReadDeviceCombos());
    d.Zone(1);
    d.Zone(1);
    for (int i = 0; i < 5; ++i) d.Amp();
    for (int i = 0; i < 3; ++i) d.Amp(2);
    ZoneDeviceList selected;
    const auto r = Search(d.W, selected);
    ASSERT_TRUE(r.found) << r.code << " after " << d.W.LastCandidatesTried;
    EXPECT_EQ(d.W.NumLineOutputs, 9);
    EXPECT_EQ(r.out, 1);
    EXPECT_EQ(d.W.LastCandidatesTried, 2);
    ASSERT_EQ(selected.Count(), 4);  // the record of 10: two DQ5712, a DQ5746, a DQ5790
    EXPECT_EQ(selected.Item(3)->Name, "DQ5746");
    EXPECT_EQ(selected.Item(4)->Name, "DQ5790");
    EXPECT_FALSE(d.W.UnmappedSignalsExist());
}

}  // namespace
}  // namespace mwtest

namespace mwtest {
namespace {

TEST(WizardZoneSearch, TheCriterionOrdersTheCandidates) {
    struct Case {
        std::int32_t searchType;
        const char* device;
    };
    // File order: a dear DQ5746 first, then a cheap DQ5790 of two devices' rack space.
    const Case cases[] = {{0, "DQ5790"}, {1, "DQ5746"}, {5, "DQ5746"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.searchType);
        ZoneComboTable table;
        auto dear = ZoneCombo(0, 1, 0, 16, 900);
        auto cheap = ZoneCombo(0, 0, 1, 16, 100);
        cheap.NumDevices = 2;
        table.Write({dear, cheap});
        ZoneSearchDesign d;
        ASSERT_TRUE(d.W.ReadDeviceCombos());
        d.Zone(1);
        d.Zone(1);
        ZoneDeviceList selected;
        const auto r = Search(d.W, selected, c.searchType);
        ASSERT_TRUE(r.found);
        ASSERT_EQ(selected.Count(), 1);
        EXPECT_EQ(selected.Item(1)->Name, c.device);
        EXPECT_EQ(d.W.LastCandidatesTried, 1);
    }
}

}  // namespace
}  // namespace mwtest
