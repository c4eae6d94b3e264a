// The notification reactions of a model document and the routing of its changed attributes.

#include "ModelDocumentFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"

namespace mwtest {
namespace {

// Checks how model documents react to notifications and where their changed attributes go. Some
// tests call Notify on a document directly, with a chosen source, and read back its attributes;
// others change an attribute through the store, or send through the chain, and then look at what
// the chain heard or sent. The fixture's chain is shared by the devices of a test, so the empty or
// one-entry chain->sent checks cover them together. Pump comes before those checks so that waiting
// work has run.
class NotificationsTest : public ModelDocumentFixture {};

// The expected name is the class name without its leading C, a colon and the address without its
// letter: CDQ5790 with F07 gives DQ5790:07. The same address told by another document leaves the
// name at "Before".
TEST_F(NotificationsTest, AddressRenamesTheDocumentOnlyWhenItSendsItItself) {
    struct Row {
        std::string ClassName;
        std::string Address;
        bool FromItself;
        std::string Name;
    };
    for (const Row& row : {Row{"CDQ5790", "F07", true, "DQ5790:07"}, Row{"CDQ5746e", "H12", true, "DQ5746e:12"},
                           Row{"CDQ5746", "B03", true, "DQ5746:03"}, Row{"CDQ5790", "F07", false, "Before"},
                           Row{"CDQ5713", "S07", true, "DQ5713:07"}, Row{"CDQ5712", "Q04", true, "DQ5712:04"},
                           Row{"CDQ5705", "T11", true, "DQ5705:11"}, Row{"CDQ5713", "S07", false, "Before"}}) {
        SCOPED_TRACE(row.ClassName + " " + row.Address);
        auto doc = Make(row.ClassName);
        auto other = Make("CDQ5746");
        doc->SetInstanceName("Before");
        doc->Notify(row.FromItself ? doc : other, "Address", vb::Variant(row.Address));
        EXPECT_EQ(doc->InstanceName(), row.Name);
    }
}

TEST_F(NotificationsTest, OnlineFalseFromItsOwnChainTakesTheDeviceOffline) {
    auto other = AddChain("Comm #2");
    struct Row {
        std::string Case;
        std::string Name;
        vb::Variant Value;
        DocumentRef Source;
        bool StaysOnline;
    };
    auto doc = Make("CDQ5790", "F01");
    // The rows share one document, so their order matters. The first five expect it to stay online
    // and the last takes it offline; a row after that would start from an offline device. Null
    // must not count as False here, and the attribute name is matched with its case.
    const std::vector<Row> rows = {
        {"True from the chain", "Online", vb::Variant(true), chain, true},
        {"Null from the chain", "Online", vb::Null, chain, true},
        {"False from another chain", "Online", vb::Variant(false), other, true},
        {"False from the device", "Online", vb::Variant(false), doc, true},
        {"lower case", "online", vb::Variant(false), chain, true},
        {"False from the chain", "Online", vb::Variant(false), chain, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        doc->Notify(row.Source, row.Name, row.Value);
        EXPECT_EQ(vb::CBool(Value(doc, "Online")), row.StaysOnline);
        EXPECT_EQ(vb::CBool(Value(doc, "Offline")), !row.StaysOnline);
    }
}

TEST_F(NotificationsTest, TheChainGoingOfflineTakesEveryDeviceOfflineAndGoingOnlineNone) {
    std::vector<DocumentRef> devices;
    for (const ModelCase& m : ModelCases()) devices.push_back(Make(m.ClassName, std::string(1, m.Letter) + "02"));
    // The devices are taken offline first, so that a chain going online has something it could
    // wrongly change.
    for (const DocumentRef& doc : devices) Store(doc).SetControlValue("Online", vb::Variant(false));
    chain->SetControlValue("Online", vb::Variant(true));
    chain->SendNotify(chain, "Online", vb::Variant(true));
    for (const DocumentRef& doc : devices) EXPECT_FALSE(vb::CBool(Value(doc, "Online"))) << doc->ClassName();

    for (const DocumentRef& doc : devices) {
        // ForceOnline is set before Online because it has to be in place when the device goes
        // online. The assertion then makes sure that the offline check further down starts from
        // devices that really are online.
        Store(doc).SetControlValue("ForceOnline", vb::Variant(true));
        Store(doc).SetControlValue("Online", vb::Variant(true));
        ASSERT_TRUE(vb::CBool(Value(doc, "Online"))) << doc->ClassName();
    }
    chain->SetControlValue("Online", vb::Variant(false));
    chain->SendNotify(chain, "Online", vb::Variant(false));
    for (const DocumentRef& doc : devices) {
        EXPECT_FALSE(vb::CBool(Value(doc, "Online"))) << doc->ClassName();
        EXPECT_TRUE(vb::CBool(Value(doc, "Offline"))) << doc->ClassName();
    }
    // Losing the chain is handled inside the documents: even after the pump no command may have
    // gone out for any of the devices.
    Pump();
    EXPECT_TRUE(chain->sent.empty());
}

// The chain hands a device's bus reference to each of its other devices; the DQ5705, which has no reference
// switch, keeps out of the bookkeeping.
TEST_F(NotificationsTest, BusReferenceAmongTheLastThreeModels) {
    auto dq5713 = Make("CDQ5713", "S01");
    auto dq5712 = Make("CDQ5712", "Q02");
    auto dq5705 = Make("CDQ5705", "T03");
    dq5713->SetInstanceName("DQ5713:01");
    dq5712->SetInstanceName("DQ5712:02");
    // Plays the chain's part by handing one notification to all three documents, the source
    // included, so the holder's own reaction is tested along with that of its peers.
    const auto tellAll = [&](const DocumentRef& source, const vb::Variant& value) {
        for (const DocumentRef& doc : {dq5713, dq5712, dq5705}) doc->Notify(source, "DQBusRef", value);
    };
    ASSERT_FALSE(Store(dq5705).Store()->GetAttribute("DQBusRefDevice"));
    // The DQ5705 has no such attribute in its store, so the test keeps whatever reading the
    // missing names gives and later expects the same two texts, instead of fixing a value for
    // them.
    const std::vector<std::string> before = {Text(dq5705, "DQBusRefDevice"), Text(dq5705, "DQBusRefEnable")};

    // A value other than 0 makes the source the holder. Both models with the switch then name
    // DQ5713:01, but the enable stays True on the holder alone, since its peer may not take a
    // reference that is in use.
    tellAll(dq5713, vb::Integer(2));
    EXPECT_EQ(Text(dq5713, "DQBusRefDevice"), "DQ5713:01");
    EXPECT_TRUE(vb::CBool(Value(dq5713, "DQBusRefEnable")));
    EXPECT_EQ(Text(dq5712, "DQBusRefDevice"), "DQ5713:01");
    EXPECT_FALSE(vb::CBool(Value(dq5712, "DQBusRefEnable")));
    EXPECT_EQ((std::vector<std::string>{Text(dq5705, "DQBusRefDevice"), Text(dq5705, "DQBusRefEnable")}), before);

    tellAll(dq5713, vb::Integer(0));
    for (const DocumentRef& doc : {dq5713, dq5712}) {
        EXPECT_EQ(Text(doc, "DQBusRefDevice"), "<none>") << doc->ClassName();
        EXPECT_TRUE(vb::CBool(Value(doc, "DQBusRefEnable"))) << doc->ClassName();
    }
    // Nor does the DQ5705 take the reference when a device of its own chain tells it.
    tellAll(dq5712, vb::Integer(1));
    EXPECT_EQ(Text(dq5713, "DQBusRefDevice"), "DQ5712:02");
    EXPECT_EQ((std::vector<std::string>{Text(dq5705, "DQBusRefDevice"), Text(dq5705, "DQBusRefEnable")}), before);
    Pump();
    EXPECT_TRUE(chain->sent.empty());
}

// The three sources are a device of another chain, the project and the document's own chain. None
// is the document itself, and each value is still copied, unlike Address and Online, which depend
// on who sends them.
TEST_F(NotificationsTest, SynchronisationChoicesAreCopiedWhateverTheirSource) {
    auto doc = Make("CDQ5746e", "H01");
    auto stranger = Make("CDQ5790", "F01", AddChain("Comm #2"));
    doc->Notify(stranger, "Synchronize", vb::Variant(true));
    doc->Notify(project, "SynchronizeDirection", vb::Variant("Upload"));
    doc->Notify(chain, "ForceOnline", vb::Variant(true));
    EXPECT_TRUE(vb::CBool(Value(doc, "Synchronize")));
    EXPECT_EQ(Text(doc, "SynchronizeDirection"), "Upload");
    EXPECT_TRUE(vb::CBool(Value(doc, "ForceOnline")));
}

TEST_F(NotificationsTest, BusReferenceNamesItsHolderWithinTheChain) {
    auto doc = Make("CDQ5790", "F01");
    auto peer = Make("CDQ5746", "B02");
    auto stranger = Make("CDQ5746e", "H01", AddChain("Comm #2"));
    doc->SetInstanceName("DQ5790:01");
    peer->SetInstanceName("DQ5746:02");
    struct Row {
        std::string Case;
        DocumentRef Source;
        vb::Variant Value;
        std::string Device;
        bool Enabled;
    };
    const std::vector<Row> rows = {
        {"another device takes it", peer, vb::Integer(1), "DQ5746:02", false},
        {"another chain", stranger, vb::Integer(2), "DQ5746:02", false},
        {"given back", peer, vb::Integer(0), "<none>", true},
        {"the device itself takes it", doc, vb::Integer(2), "DQ5790:01", true},
        {"False counts as 0", peer, vb::Variant(false), "<none>", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        doc->Notify(row.Source, "DQBusRef", row.Value);
        EXPECT_EQ(Text(doc, "DQBusRefDevice"), row.Device);
        EXPECT_EQ(vb::CBool(Value(doc, "DQBusRefEnable")), row.Enabled);
    }
}

TEST_F(NotificationsTest, DSPLoadBecomesANotificationAndGateLevelsPassBy) {
    auto doc = Make("CDQ5790", "F01");
    // The chain has to listen before the value changes, or the notification would be missed.
    chain->listen = {"DSPLoad"};
    Store(doc).SetControlValue("DSPLoad", vb::Integer(42));
    Pump();
    EXPECT_EQ(chain->heard, (std::vector<std::string>{"DSPLoad=42"}));
    EXPECT_TRUE(chain->sent.empty());

    // The settings table gives the gate levels the flag that keeps them from the reactions.
    const auto gate = Store(doc).Store()->GetAttribute("Input1AutoMixerGateLevel");
    ASSERT_TRUE(gate);
    // A precondition for the checks below: without this flag the gate level would take the same
    // path as the gain.
    ASSERT_TRUE(gate->Flags() & CAttribute::kNotSent);
    // The delay flag serves as a probe. The reactions clear it, as the gain shows below, so
    // finding it still set after the pump means that they did not run for the gate level.
    gate->SetDelayControlUpdate(true);
    Store(doc).SetControlValue("Input1AutoMixerGateLevel", vb::Integer(5));
    Pump();
    EXPECT_TRUE(chain->sent.empty());
    EXPECT_TRUE(gate->DelayControlUpdate());

    // Anything else runs the reactions once and is shown at once.
    const auto gain = Store(doc).Store()->GetAttribute("Input1Gain");
    gain->SetDelayControlUpdate(true);
    Store(doc).SetControlValue("Input1Gain", vb::Integer(-6));
    Pump();
    // Stops the test before sent[0] is read if nothing was sent. The command joins the address
    // F01, GAIN, the input I1 and the value -6.
    ASSERT_EQ(chain->sent.size(), 1u);
    EXPECT_EQ(chain->sent[0].Wire(), "F01GAINI1-6");
    EXPECT_FALSE(gain->DelayControlUpdate());
}

} // namespace
} // namespace mwtest
