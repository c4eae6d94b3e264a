// Zones of the wizard model: the crosspoint table kept in step by hand-made changes, and the automatic
// zones with their limits, names, microphone shares and the cells they keep.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

const std::string kAmpLimitText =
    "No more than 16 amplifier zones may exist in a system.  Since you currently have more than 16 amplifier "
    "channels defined,\r\nonly 16 amplifier zones were created.\r\n\r\nTo change amplifier assignments in zones, "
    "select Manually Define Sound Reinforcement Zones.";
const std::string kNoAmpText =
    "Only external mono amplifiers can be used for sound reinforcement.\r\nNo external mono amplifiers were "
    "selected, so no zones were created.\r\n\r\nYou can either add external mono amplifiers to have zones "
    "automatically\r\ndefined, or manually define the zones yourself.";
const std::string kMicZoneLimitText = "No more than 16 zones in a project may contain microphones.";

class ZonesTestDesign {
public:
    CProjectWizard W;
    ZonesTestDesign() {
        W.InitAddInputList();
        W.InitAddOutputList();
    }
    std::vector<std::shared_ptr<CInputSpec>> Mics(std::int32_t sig, int n, const std::string& name = "Mic") {
        std::vector<std::shared_ptr<CInputSpec>> added;
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<CInputSpec> s;
            W.AddMonoInput(sig, name, " " + std::to_string(i + 1), s);
            added.push_back(s);
        }
        return added;
    }
    std::vector<std::shared_ptr<COutputSpec>> Amps(int n, std::int32_t sig = 10) {
        std::vector<std::shared_ptr<COutputSpec>> added;
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<COutputSpec> s;
            W.AddMonoOutput(sig, "Amplifier", " " + std::to_string(i + 1), s);
            added.push_back(s);
        }
        return added;
    }
    // "name:mics" per zone, in list order.
    std::string Zones() {
        std::string text;
        for (const auto& z : W.UserZoneList.Items())
            text += (text.empty() ? "" : " ") + z->Name + ":" + std::to_string(z->Microphones().Count());
        return text;
    }
};

TEST(WizardZones, AutomaticZones) {
    struct Case {
        const char* what;
        int amps, wired, lectern, wireless;
        bool result;
        const char* zones;
        const std::string* message;  // nullptr: empty
        int micZones, ampZones;
    };
    const Case cases[] = {
        {"three amplifiers, two lectern and seven wired mics", 3, 7, 2, 0, true,
         "Zone 1:3 Zone 2:2 Zone 3:2 Presenter:2", nullptr, 4, 3},
        {"fewer wired mics than zones", 4, 2, 0, 0, true, "Zone 1:1 Zone 2:1 Zone 3:0 Zone 4:0", nullptr, 2, 4},
        {"18 amplifiers", 18, 0, 0, 0, false,
         "Zone 1:0 Zone 2:0 Zone 3:0 Zone 4:0 Zone 5:0 Zone 6:0 Zone 7:0 Zone 8:0 Zone 9:0 Zone 10:0 Zone 11:0 "
         "Zone 12:0 Zone 13:0 Zone 14:0 Zone 15:0 Zone 16:0",
         &kAmpLimitText, 0, 16},
        {"no amplifier", 0, 3, 0, 0, false, "", &kNoAmpText, 0, 0},
        {"no amplifier and no wired mic", 0, 0, 0, 0, false, "", &kNoAmpText, 0, 0},
        {"no amplifier, a presenter", 0, 0, 1, 0, false, "Presenter:1", &kNoAmpText, 1, 0},
        // Sixteen wired zones and a presenter zone would be 17 microphone zones.
        {"16 amplifiers, 16 wired and a wireless mic", 16, 16, 0, 1, false,
         "Zone 1:2 Zone 2:1 Zone 3:1 Zone 4:1 Zone 5:1 Zone 6:1 Zone 7:1 Zone 8:1 Zone 9:1 Zone 10:1 Zone 11:1 "
         "Zone 12:1 Zone 13:1 Zone 14:1 Zone 15:1 Zone 16:0 Presenter:1",
         &kMicZoneLimitText, 16, 16},
        {"16 amplifiers, 15 wired and a wireless mic", 16, 15, 0, 1, true,
         "Zone 1:1 Zone 2:1 Zone 3:1 Zone 4:1 Zone 5:1 Zone 6:1 Zone 7:1 Zone 8:1 Zone 9:1 Zone 10:1 Zone 11:1 "
         "Zone 12:1 Zone 13:1 Zone 14:1 Zone 15:1 Zone 16:0 Presenter:1",
         nullptr, 16, 16},
        {"16 amplifiers and 20 wired mics", 16, 20, 0, 0, true,
         "Zone 1:2 Zone 2:2 Zone 3:2 Zone 4:2 Zone 5:1 Zone 6:1 Zone 7:1 Zone 8:1 Zone 9:1 Zone 10:1 Zone 11:1 "
         "Zone 12:1 Zone 13:1 Zone 14:1 Zone 15:1 Zone 16:1",
         nullptr, 16, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZonesTestDesign d;
        d.Amps(c.amps);
        d.Mics(2001, c.wired);
        d.Mics(2004, c.lectern, "Lectern");
        d.Mics(2003, c.wireless, "Wireless");
        std::string message = "old";
        EXPECT_EQ(d.W.AutoSelectZones(message), c.result);
        EXPECT_EQ(d.Zones(), c.zones);
        EXPECT_EQ(message, c.message ? *c.message : std::string());
        EXPECT_EQ(d.W.MicZoneCount, c.micZones);
        EXPECT_EQ(d.W.AmpZoneCount, c.ampZones);
        EXPECT_GE(d.W.FreeMicZones(), 0);
        EXPECT_EQ(d.W.ZoneCrosspoints().Count(), d.W.UserZoneList.Count());
    }
}

TEST(WizardZones, WiredMicsGoInTypeThenNaturalNameOrder) {
    ZonesTestDesign d;
    d.Amps(3);
    std::shared_ptr<CInputSpec> s;
    d.W.AddMonoInput(2000, "Table 10", "", s);
    d.W.AddMonoInput(2001, "Ceiling", "", s);
    d.W.AddMonoInput(2000, "table 2", "", s);
    d.W.AddMonoInput(4, "Codec", "", s);  // no microphone: left alone
    std::string message;
    ASSERT_TRUE(d.W.AutoSelectZones(message));
    std::vector<std::string> names;
    for (const auto& z : d.W.UserZoneList.Items())
        for (const auto& m : z->Microphones().Items()) names.push_back(z->Name + "/" + m->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zone 1/Ceiling", "Zone 2/table 2", "Zone 3/Table 10"}));
}

TEST(WizardZones, NamesSkipThoseInUse) {
    ZonesTestDesign d;
    const auto amps = d.Amps(2);
    const auto mine = d.W.AddZone("Zone 1");
    mine->AddAmplifier(amps[0]);
    d.W.ZoneUpdated(mine);
    std::string message;
    ASSERT_TRUE(d.W.AutoSelectZones(message) || message == kNoAmpText);
    EXPECT_EQ(d.Zones(), "Zone 1:0 Zone 2:0");
    EXPECT_EQ(d.W.UserZoneList.Item(2)->Amplifiers().Item(1), amps[1]);
}

TEST(WizardZones, CellsFollowTheZones) {
    ZonesTestDesign d;
    auto& w = d.W;
    const auto amps = d.Amps(3);
    const auto mics = d.Mics(2001, 3);
    const auto a = w.AddZone("A");
    const auto b = w.AddZone("B");
    a->AddAmplifier(amps[0]);
    w.ZoneUpdated(a);
    b->AddAmplifier(amps[1]);
    w.ZoneUpdated(b);
    const auto m = w.AddZone("M");
    m->AddMicrophone(mics[0]);
    w.ZoneUpdated(m);
    // Cells for both amplifier zones, enabled at -30 dB and unmuted.
    EXPECT_EQ(w.ZoneCrosspoints().Item(m->Key())->Collection().Count(), 2);
    EXPECT_EQ(w.zoneGain(m->Key(), a->Key()), -30);
    EXPECT_FALSE(w.zoneMute(m->Key(), b->Key()));
    EXPECT_TRUE(w.zoneEnabled(m->Key(), b->Key()));
    // An amplifier zone's own microphones: its own cell is made disabled, -100 dB and muted.
    a->AddMicrophone(mics[1]);
    w.ZoneUpdated(a);
    EXPECT_EQ(w.zoneGain(a->Key(), a->Key()), -100);
    EXPECT_TRUE(w.zoneMute(a->Key(), a->Key()));
    EXPECT_FALSE(w.zoneEnabled(a->Key(), a->Key()));
    EXPECT_EQ(w.zoneGain(a->Key(), b->Key()), -30);

    // The user's values survive updates; a new amplifier zone adds its cell to each microphone row.
    w.SetZoneGain(m->Key(), a->Key(), -12);
    w.SetZoneMute(m->Key(), b->Key(), true);
    const auto c = w.AddZone("C");
    c->AddAmplifier(amps[2]);
    w.ZoneUpdated(c);
    m->AddMicrophone(mics[2]);
    w.ZoneUpdated(m);
    EXPECT_EQ(w.zoneGain(m->Key(), a->Key()), -12);
    EXPECT_TRUE(w.zoneMute(m->Key(), b->Key()));
    EXPECT_EQ(w.zoneGain(m->Key(), c->Key()), -30);
    EXPECT_EQ(w.ZoneCrosspoints().Item(m->Key())->Collection().Count(), 3);

    // No cell: reads 0 and false, lets change nothing.
    EXPECT_EQ(w.zoneGain(b->Key(), a->Key()), 0);  // B has no microphones
    EXPECT_FALSE(w.zoneEnabled("none", a->Key()));
    w.SetZoneGain(b->Key(), a->Key(), 5);
    w.SetZoneEnabled("none", "none", true);
    EXPECT_EQ(w.zoneGain(b->Key(), a->Key()), 0);
    EXPECT_EQ(w.ZoneCrosspoints().Item(b->Key())->Collection().Count(), 0);

    // An amplifier zone losing its amplifier: no row keeps a cell for it.
    b->Amplifiers().Clear();
    w.ZoneUpdated(b);
    for (const auto& row : w.ZoneCrosspoints().Items()) EXPECT_FALSE(row->Collection().Contains(b->Key()));
    // A zone losing its microphones: its row empties.
    m->Microphones().Clear();
    w.ZoneUpdated(m);
    EXPECT_EQ(w.ZoneCrosspoints().Item(m->Key())->Collection().Count(), 0);

    w.UpdateZoneCounts();
    EXPECT_EQ(w.MicZoneCount, 1);
    EXPECT_EQ(w.AmpZoneCount, 2);
    w.RemoveOutputFromAllZones(amps[2]->Key());
    w.RemoveInputFromAllZones(mics[1]->Key());
    EXPECT_EQ(c->Amplifiers().Count(), 0);
    EXPECT_EQ(a->Microphones().Count(), 0);
    EXPECT_EQ(w.MicZoneCount, 1);  // not recounted here
}

TEST(WizardZones, DeletedAndStaleCellsAndCellsThatSurvive) {
    ZonesTestDesign d;
    auto& w = d.W;
    const auto amps = d.Amps(3);
    d.Mics(2001, 3);
    std::string message;
    ASSERT_TRUE(w.AutoSelectZones(message));
    const auto z1 = w.UserZoneList.Item(1);
    const auto z2 = w.UserZoneList.Item(2);
    const auto z3 = w.UserZoneList.Item(3);
    w.SetZoneGain(z1->Key(), z2->Key(), -7);

    // Deleting an amplifier zone leaves its cells in the other rows ...
    w.DeleteZone(z3->Key());
    EXPECT_EQ(w.UserZoneList.Count(), 2);
    EXPECT_FALSE(w.ZoneCrosspoints().Contains(z3->Key()));
    EXPECT_TRUE(w.ZoneCrosspoints().Item(z1->Key())->Collection().Contains(z3->Key()));
    w.DeleteZone("no such zone");
    EXPECT_EQ(w.AmpZoneCount, 2);

    // ... until the next automatic pass, which makes a new zone for the amplifier and keeps the edited cell.
    ASSERT_TRUE(w.AutoSelectZones(message));
    EXPECT_FALSE(w.ZoneCrosspoints().Item(z1->Key())->Collection().Contains(z3->Key()));
    EXPECT_EQ(w.zoneGain(z1->Key(), z2->Key()), -7);
    EXPECT_EQ(d.Zones(), "Zone 1:1 Zone 2:1 Zone 3:1");
    const auto fresh = w.UserZoneList.Item(3);
    EXPECT_NE(fresh->Key(), z3->Key());
    // The new zone was made while the old zones still held their microphones, so every row has its cell.
    EXPECT_EQ(w.zoneGain(z1->Key(), fresh->Key()), -30);
    EXPECT_EQ(w.ZoneCrosspoints().Item(fresh->Key())->Collection().Count(), 3);

    // An amplifier that left the design makes its cells stale: the edited cell goes, and the zone, which
    // still names the amplifier, gets a fresh one when it takes microphones again.
    w.UserOutputList.Remove(amps[1]->Key());
    ASSERT_TRUE(w.AutoSelectZones(message));
    EXPECT_EQ(w.zoneGain(z1->Key(), z2->Key()), -30);

    // Three microphones for four amplifier zones: the last zone gets none, and its row stays empty.
    const auto lonely = w.AddZone("Lonely");
    const auto amp4 = d.Amps(1)[0];
    lonely->AddAmplifier(amp4);
    w.ZoneUpdated(lonely);
    ASSERT_TRUE(w.AutoSelectZones(message));
    EXPECT_EQ(w.ZoneCrosspoints().Item(lonely->Key())->Collection().Count(), 0);  // no microphone got there

    w.ClearAllZones();
    EXPECT_EQ(w.UserZoneList.Count() + w.ZoneCrosspoints().Count(), 0);
}

}  // namespace
}  // namespace mwtest
