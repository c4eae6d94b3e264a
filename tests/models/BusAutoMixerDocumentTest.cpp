// The chain-wide bus automixer on real device documents of a real chain, online against the simulator: which
// device takes which slot as devices come, move and go, the links both ways, and the chain-wide gate display
// and safety mute.

#include <gmock/gmock.h>

#include "AccessoryFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::Contains;
using ::testing::Not;

class BusAutoMixerDocument : public AccessoryFixture {
protected:
    // Three DQ5790 documents at F00, F02 and F05, a DQ5705 (no microphones) at T03 and a DQ3612 at C09 in the
    // chain, and a DQ5790 in the other chain; the chain made its bus automixer with the first of them.
    void Build() {
        f00 = Make("CDQ5790", "F00");
        f02 = Make("CDQ5790", "F02");
        f05 = Make("CDQ5790", "F05");
        t03 = Make("CDQ5705", "T03");
        c09 = Make("CDQ3612", "C09");
        elsewhere = Make("CDQ5790", "F01", OtherChain());
        Store(f00).SetControlValue("DeviceLabel", vb::Variant("Front"));
        Store(f02).SetControlValue("DeviceLabel", vb::Variant("Middle"));
        Store(f05).SetControlValue("DeviceLabel", vb::Variant("Back"));
        mixer = BusAutoMixer();
        ASSERT_TRUE(mixer);
    }

    // The slot as "Enabled Key Name Address".
    std::string Slot(int slot) const {
        const auto key = vb::CStr(mixer->GetValue(CDQ57xxBusAutoMixer::SlotKey(slot, "Key")));
        std::string holder = key.empty() ? "-" : "?";
        for (const auto& doc : {f00, f02, f05, t03, c09, elsewhere, extra})
            if (doc && doc->Key() == key) holder = doc->InstanceName();
        return std::string(AsFlag(mixer->GetValue(CDQ57xxBusAutoMixer::SlotKey(slot, "Enabled"))) ? "on " : "off ") +
               holder + " " + Text(mixer, CDQ57xxBusAutoMixer::SlotKey(slot, "Name")) + " " +
               Text(mixer, CDQ57xxBusAutoMixer::SlotKey(slot, "Address"));
    }
    static bool AsFlag(const vb::Variant& v) { return !v.IsEmpty() && vb::CBool(v); }
    std::string Input(int slot, int input, const std::string& suffix) const {
        return Text(mixer, CDQ57xxBusAutoMixer::InputKey(slot, input, suffix));
    }

    DocumentRef f00, f02, f05, t03, c09, elsewhere, extra;
    std::shared_ptr<CDQ57xxBusAutoMixer> mixer;
};

TEST_F(BusAutoMixerDocument, TheTableAndTheSlotsOfTheChainsDevices) {
    Build();
    EXPECT_EQ(mixer->Store()->Count(), 647);
    EXPECT_EQ(mixer->Store()->Attributes().at(0)->Name(), "Name");
    EXPECT_EQ(mixer->Store()->Attributes().at(7)->Name(), "Device0Enabled");
    EXPECT_EQ(mixer->Store()->Attributes().at(15)->Name(), "Device0Input1Label");
    EXPECT_EQ(mixer->Store()->Attributes().at(646)->Name(), "Device7Input8AutoMixerPriority");
    EXPECT_TRUE(mixer->Store()->GetAttribute("Device3Input5AutoMixerPriority")->GetFlag(CAttribute::kLinkable));
    EXPECT_FALSE(mixer->Store()->GetAttribute("Device3Key")->GetFlag(CAttribute::kLinkable));

    EXPECT_EQ(Slot(0), "on DQ5790:00 Front 0");
    EXPECT_EQ(Slot(1), "off - <not attached> 1");
    EXPECT_EQ(Slot(2), "on DQ5790:02 Middle 2");
    EXPECT_EQ(Slot(3), "off - <not attached> 3") << "the DQ5705 has no microphones";
    EXPECT_EQ(Slot(5), "on DQ5790:05 Back 5");
    EXPECT_EQ(Slot(1), "off - <not attached> 1") << "the other chain's device at 1 is not ours";
    EXPECT_EQ(Input(2, 3, "Label"), Text(f02, "Input3Label"));

    // A device made later at an address already seated stays out, and the slot keeps its device.
    extra = Make("CDQ5790", "F02");
    EXPECT_EQ(Slot(2), "on DQ5790:02 Middle 2");
    EXPECT_EQ(Slot(0), "on DQ5790:00 Front 0") << "the newcomer's first address was taken too";
}

TEST_F(BusAutoMixerDocument, SeatingAsDevicesMoveAndGo) {
    Build();
    struct Step {
        const char* What;
        std::function<void()> Act;
        Lines Slots;  // slots 2, 4, 0
        int Address;  // the Address property afterwards
    };
    auto move = [&](const DocumentRef& doc, const char* to) { return [&, doc, to] { dynamic_cast<IDevice&>(*doc).SetAddress(to); }; };
    const Step steps[] = {
        {"2 -> 4 with slot 4 free", move(f02, "F04"),
         {"off DQ5790:04 <not attached> 2", "on DQ5790:04 Middle 4", "on DQ5790:00 Front 0"}, 4},
        {"back to 2: seated there again", move(f02, "F02"),
         {"on DQ5790:02 Middle 2", "off DQ5790:02 <not attached> 4", "on DQ5790:00 Front 0"}, 2},
        {"2 -> 0 with slot 0 taken: seated nowhere", move(f02, "F00"),
         {"off DQ5790:00 <not attached> 2", "off DQ5790:00 <not attached> 4", "on DQ5790:00 Front 0"}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Act();
        // The two DQ5790 documents at F00 share an instance name: the first is the seated one.
        EXPECT_EQ((Lines{Slot(2), Slot(4), Slot(0)}), step.Slots);
        EXPECT_EQ(mixer->Address(), step.Address);
    }
    EXPECT_EQ(Text(mixer, "Device0Key"), f00->Key());

    // The moved device back at 2; a second device at 2 is never seated, and its going frees nobody's slot.
    dynamic_cast<IDevice&>(*f02).SetAddress("F02");
    ASSERT_EQ(Text(mixer, "Device2Key"), f02->Key());
    extra = Make("CDQ5790", "F02");
    factory->DestroyDocument(extra);
    extra.reset();
    EXPECT_EQ(Slot(2), "on DQ5790:02 Middle 2");

    // Going frees the slot it holds and forgets the key a left slot kept; its own settings stay as they were.
    const std::string priority = Text(f02, "Input3AutoMixerPriority");
    const std::string key = f02->Key();
    factory->DestroyDocument(f02);
    f02.reset();
    EXPECT_EQ(Slot(2), "off - <not attached> 2");
    EXPECT_EQ(Slot(4), "off - <not attached> 4");
    EXPECT_EQ(Input(2, 3, "Label"), "");
    EXPECT_EQ(Input(2, 3, "AutoMixerPriority"), "0");
    EXPECT_EQ(Input(2, 3, "AutoMixerAssign"), "0");
    EXPECT_EQ(Input(2, 3, "AutoMixerAuto"), "False");
    EXPECT_EQ(priority, "1");
}

TEST_F(BusAutoMixerDocument, GatesAndGlobalMuteFanOutOnlyFromRealChanges) {
    Build();
    GoOnline();
    // Chain-wide on: every slot and every seated device, each device told once.
    mixer->SetControlValue("Gates", vb::Variant(true));
    for (const auto& doc : {f00, f02, f05}) EXPECT_EQ(Text(doc, "Gates"), "True") << doc->InstanceName();
    EXPECT_EQ(Text(mixer, "Device7Gates"), "True");
    EXPECT_EQ(Text(elsewhere, "Gates"), "False");
    Run();
    Lines written = Written();
    for (const char* line : {"F00GATEEN1", "F02GATEEN1", "F05GATEEN1"}) EXPECT_THAT(written, Contains(line));

    // One device switched off on its own page: the chain and the others follow.
    Store(f02).SetControlValue("Gates", vb::Variant(false));
    EXPECT_EQ(Text(mixer, "Gates"), "False");
    for (const auto& doc : {f00, f05}) EXPECT_EQ(Text(doc, "Gates"), "False") << doc->InstanceName();

    // Safety mute from the chain, then a device destroyed while it is on: nobody else is unmuted.
    Run();
    Written();
    mixer->SetControlValue("GlobalMute", vb::Variant(true));
    Run();
    written = Written();
    for (const char* line : {"F00GMUTEO1", "F02GMUTEO1", "F05GMUTEO1"}) EXPECT_THAT(written, Contains(line));
    factory->DestroyDocument(f05);
    f05.reset();
    Run();
    EXPECT_EQ(Text(mixer, "GlobalMute"), "True");
    for (const auto& doc : {f00, f02}) EXPECT_EQ(Text(doc, "GlobalMute"), "True") << doc->InstanceName();
    EXPECT_THAT(Written(), Not(Contains(::testing::HasSubstr("GMUTEO0"))));

    // A device added with its own gate display on brings no change to the others.
    // (Made where a seated device stands, so it has no slot until it moves.)
    auto late = factory->CreateDocument("DQ5790:07", "CDQ5790", chain);
    dynamic_cast<IDevice&>(*late).SetAddress("F00");
    ASSERT_EQ(Text(mixer, "Device0Key"), f00->Key());
    Store(late).SetDeviceValue("Gates", vb::Variant(true));
    dynamic_cast<IDevice&>(*late).SetAddress("F07");
    EXPECT_EQ(Text(mixer, "Device7Key"), late->Key());
    EXPECT_EQ(Text(mixer, "Device7Gates"), "True");
    EXPECT_EQ(Text(mixer, "Gates"), "False");
    for (const auto& doc : {f00, f02}) EXPECT_EQ(Text(doc, "Gates"), "False") << doc->InstanceName();
}

TEST_F(BusAutoMixerDocument, CreatingTheAutoMixerChangesNoDevice) {
    Build();
    factory->DestroyDocument(mixer);
    mixer.reset();
    Store(f02).SetControlValue("Gates", vb::Variant(true));
    Store(f05).SetControlValue("GlobalMute", vb::Variant(true));
    mixer = std::dynamic_pointer_cast<CDQ57xxBusAutoMixer>(
        factory->CreateDocument("Bus AutoMixer", "CDQ57xxBusAutoMixer", chain));
    ASSERT_TRUE(mixer);
    EXPECT_EQ(Text(f00, "Gates"), "False");
    EXPECT_EQ(Text(f05, "Gates"), "False");
    EXPECT_EQ(Text(f00, "GlobalMute"), "False");
    EXPECT_EQ(Text(f02, "GlobalMute"), "False");
    EXPECT_EQ(Text(mixer, "Device2Gates"), "True");
    EXPECT_EQ(Text(mixer, "Device5GlobalMute"), "True");
}

TEST_F(BusAutoMixerDocument, OnlineComesFromTheChainOnly) {
    Build();
    mixer->Notify(f00, "Online", vb::Variant(true));
    EXPECT_EQ(Text(mixer, "Online"), "False");
    chain->SetControlValue("Online", vb::Variant(true));
    EXPECT_EQ(Text(mixer, "Online"), "True");
}

TEST_F(BusAutoMixerDocument, AnInputChangeReachesTheSimulatorAndItsReplyComesBack) {
    Build();
    GoOnline();
    mixer->SetControlValue("Device2Input3AutoMixerPriority", vb::Integer(2));
    EXPECT_EQ(Text(f02, "Input3AutoMixerPriority"), "2");
    Run();
    EXPECT_EQ(Written(), Lines{"F02AMPRIOR32"});
    EXPECT_EQ(sim.Find("F02")->Get("AMPRIOR3"), "2");

    // The device's own reply updates the slot and sends nothing back.
    Store(f02).SetDeviceValue("Input3AutoMixerPriority", vb::Integer(4));
    EXPECT_EQ(Input(2, 3, "AutoMixerPriority"), "4");
    Run();
    EXPECT_EQ(Written(), Lines{});
}

} // namespace
} // namespace mwtest
