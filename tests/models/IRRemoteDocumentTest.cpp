// The IR-remote receiver document and the frame both accessories share, on real device documents of a real
// chain: files, dump and compare, the chain's devices bound at creation, the sixteen slots, the macro links
// both ways, the notifications passed to the views, and the linking routine's cases.

#include <gmock/gmock.h>

#include <QApplication>
#include <algorithm>
#include <fstream>

#include "AccessoryFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "framework/IView.h"
#include "support/FileText.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::HasSubstr;
using ::testing::Not;

// Records what the document tells its views.
class RecordingView : public IView {
public:
    // Keeps the order of arrival as well as the content, since the tests compare the whole list.
    // Names other than the two are dropped, so "Online" and the many attribute changes do not show
    // up in the expected lists.
    void Update(const DocumentRef& source, const std::string& name, const vb::Variant& value) override {
        if (name != "MacroUpdated" && name != "Refresh") return;
        // The sender is told apart by pointer identity, so both fields have to be set before the
        // view is added. With them unset, a message from the remote would be recorded as "other".
        const std::string from = source == document ? "remote" : source == chain ? "chain" : "other";
        // An object value is written as "Nothing" without a look at what it holds, because a
        // Refresh carries no text to convert. Such a message reads "remote:Refresh=Nothing".
        heard.push_back(from + ":" + name + "=" + (value.IsObject() ? std::string("Nothing") : vb::CStr(value)));
    }
    DocumentRef document, chain;
    Lines heard;
};

// The linking routine in reach of the test.
class LinkProbe : public CDQ57xxQuiblet {
public:
    using CAccessoryDocument::LinkAttribute;
};

// Names the holder of a slot by its position in docs, which lets a test state the expected binding
// as "d0" or "d16" instead of a generated key.
class IRRemoteDocument : public AccessoryFixture {
protected:
    // Gives "-" for a slot that is not enabled, "d" and the index for a document in docs, and "?"
    // for a key that no listed document has. Comparing keys rather than addresses matters where
    // several devices have the same address.
    std::string SlotKeyHolder(const std::shared_ptr<CDQ57xxQuiblet>& remote, int slot) const {
        if (!vb::CBool(remote->GetValue(CDQ57xxQuiblet::SlotKey(slot, "Enabled")))) return "-";
        const std::string key = Text(remote, CDQ57xxQuiblet::SlotKey(slot, "Key"));
        // Entries that a test has reset are skipped, so a destroyed document is never asked for
        // its key.
        for (std::size_t i = 0; i < docs.size(); ++i)
            if (docs[i] && docs[i]->Key() == key) return "d" + std::to_string(i);
        return "?";
    }
    // A destroyed document's entry is reset and not erased: erasing it would shift the later ones
    // and change what "d16" means.
    std::vector<DocumentRef> docs;
};

TEST_F(IRRemoteDocument, BindsTheChainsDQ57xxDocumentsOnly) {
    docs = {Make("CDQ5790", "F00"), Make("CDQ5746", "B01"), Make("CDQ5705", "T02"), Make("CDQ3612", "C09"),
            Make("CDQ5790", "F03", OtherChain())};
    auto remote = AddRemote();
    ASSERT_TRUE(remote);
    // Five attributes come first, then 16 slots of 156: four of the slot's own and a label and
    // contents for each of the 76 macros 180 to 255. 5 + 16 * 156 = 2501, so slot 00 starts at
    // index 5, its macros at 9, and the last index is 2500.
    EXPECT_EQ(remote->Store()->Count(), 2501);
    EXPECT_EQ(remote->Store()->Attributes().at(5)->Name(), "Device00Enabled");
    EXPECT_EQ(remote->Store()->Attributes().at(9)->Name(), "Device00Macro180Label");
    EXPECT_EQ(remote->Store()->Attributes().at(2500)->Name(), "Device15Macro255Contents");
    EXPECT_EQ((Lines{SlotKeyHolder(remote, 0), SlotKeyHolder(remote, 1), SlotKeyHolder(remote, 2),
                     SlotKeyHolder(remote, 3)}),
              (Lines{"d0", "d1", "d2", "-"}))
        << "the DQ3612 and the other chain's device have no slot";
    // Only the number of the address is kept: "B01" gives "1".
    EXPECT_EQ(Text(remote, "Device01Address"), "1");
    EXPECT_EQ(Text(remote, "Device02Name"), Text(docs[2], "DeviceLabel"));
    EXPECT_EQ(Text(remote, "Device00Macro181Label"), Text(docs[0], "Macro181Label"));
    // A slot that was never bound shows its defaults, and its macro label is the generic "Macro
    // 200".
    EXPECT_EQ(Text(remote, "Device03Name"), "<not attached>");
    EXPECT_EQ(Text(remote, "Device03Address"), "-1");
    EXPECT_EQ(Text(remote, "Device03Macro200Label"), "Macro 200");
}

TEST_F(IRRemoteDocument, SixteenSlotsFirstFreeAndMovesOnAddress) {
    // One device more than there are slots. The addresses repeat after eight, so d0, d8 and d16
    // all start at F00 and the key alone tells them apart.
    for (int i = 0; i < 17; ++i) docs.push_back(Make("CDQ5790", "F0" + std::to_string(i % 8)));
    auto remote = AddRemote();
    for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(SlotKeyHolder(remote, slot), "d" + std::to_string(slot));

    // A freed slot does not take the 17th by itself; its next "Address" does.
    factory->DestroyDocument(docs[5]);
    docs[5].reset();
    EXPECT_EQ(SlotKeyHolder(remote, 5), "-");
    EXPECT_EQ(Text(remote, "Device05Address"), "-1");
    EXPECT_EQ(Text(remote, "Device05Name"), "<not attached>");
    EXPECT_EQ(Text(remote, "Device05Key"), "");
    // A slot that was bound and then freed has an empty label, unlike the never-bound Device03
    // above, which shows "Macro 200".
    EXPECT_EQ(Text(remote, "Device05Macro180Label"), "");
    EXPECT_EQ(Text(remote, "Device05Macro255Contents"), "");
    dynamic_cast<IDevice&>(*docs[16]).SetAddress("F01");
    EXPECT_EQ(SlotKeyHolder(remote, 5), "d16");

    // 00 destroyed, then the device of 02 re-addressed: it moves down to 00 and 02 is free.
    factory->DestroyDocument(docs[0]);
    docs[0].reset();
    // The lowest free slot wins even for a device that already has one: d2 leaves 02 for 00, and
    // the remote's own address then reads 6 as well.
    dynamic_cast<IDevice&>(*docs[2]).SetAddress("F06");
    EXPECT_EQ(SlotKeyHolder(remote, 0), "d2");
    EXPECT_EQ(SlotKeyHolder(remote, 2), "-");
    EXPECT_EQ(remote->Address(), 6);
    EXPECT_EQ(Text(remote, "Device00Address"), "6");
}

TEST_F(IRRemoteDocument, MacrosFollowBothWaysAndReachTheSimulator) {
    docs = {Make("CDQ5790", "F00"), Make("CDQ5790", "F01")};
    auto remote = AddRemote();
    GoOnline();
    remote->SetControlValue("Device01Macro181Contents", vb::Variant("GMUTEO1"));
    EXPECT_EQ(Text(docs[1], "Macro181Contents"), "GMUTEO1");
    EXPECT_EQ(Text(docs[0], "Macro181Contents"), "");
    Run();
    // Written() hands over the lines sent since the last call, which is why the later call can
    // expect an empty list although this one does not.
    const Lines written = Written();
    ASSERT_FALSE(written.empty());
    for (const auto& line : written) EXPECT_EQ(line.substr(0, 3), "F01") << line;

    // Stored as a value that came from the device, in contrast to SetControlValue above, which
    // stands for a user's change and is sent.
    Store(docs[1]).SetDeviceValue("Macro181Label", vb::Variant("Mute"));
    EXPECT_EQ(Text(remote, "Device01Macro181Label"), "Mute");
    Run();
    EXPECT_EQ(Written(), Lines{}) << "a device's value is not sent back";
}

// What the editor's Restore Defaults sends, and what comes back: the device restores its factory macro, the
// document lists it again, and the IR remote shows the device's default.
TEST_F(IRRemoteDocument, RestoringAFactoryMacroOnTheDeviceComesBackToTheRemote) {
    docs = {Make("CDQ5790", "F00"), Make("CDQ5790", "F01")};
    auto remote = AddRemote();
    GoOnline();
    RecordingView view;
    view.document = remote;
    view.chain = chain;
    remote->AddView(&view);
    // Key 187 is first moved away from its factory macro; otherwise the restore would leave
    // nothing to see.
    remote->SetControlValue("Device01Macro187Contents", vb::Variant("GMUTEO1"));
    Run();
    // Discards the traffic of that edit, so that the reset is the first line found below.
    Written();
    ASSERT_EQ(sim.Find("F01")->Macro(187), std::vector<std::string>{"GMUTEO1"});

    // The reset counts keys from 180, so "7" means macro 187. The "*" used further down means all
    // of them.
    dynamic_cast<IDevice&>(*docs[1]).Send("IRREST", "7", false, true);
    Run(1000);
    const Lines written = Written();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), "F01IRREST7");
    EXPECT_EQ(sim.Find("F01")->Macro(187), std::vector<std::string>{"DIAL1"}) << "the device's factory macro";
    // (The document keeps a listed macro with each line ended by a carriage return.)
    EXPECT_EQ(Text(remote, "Device01Macro187Contents"), "DIAL1\r");
    EXPECT_EQ(Text(remote, "Device00Macro187Contents"), "") << "the other device is left alone";
    EXPECT_NE(std::find(view.heard.begin(), view.heard.end(), "remote:MacroUpdated=187"), view.heard.end())
        << ::testing::PrintToString(view.heard);

    // All of them on one device: a user key goes back to empty.
    remote->SetControlValue("Device01Macro210Contents", vb::Variant("GMUTEO0"));
    Run();
    dynamic_cast<IDevice&>(*docs[1]).Send("IRREST", "*", false, true);
    Run(20000);
    EXPECT_TRUE(sim.Find("F01")->Macro(210).empty());
    EXPECT_EQ(sim.Find("F01")->Macro(182), std::vector<std::string>{"GMUTEO1"});
    EXPECT_EQ(Text(remote, "Device01Macro210Contents"), "") << "listed again from empty, not appended to";
    EXPECT_EQ(Text(remote, "Device01Macro182Contents"), "GMUTEO1\r");
    EXPECT_EQ(Text(remote, "Device01Macro187Contents"), "DIAL1\r");
    // The view is a local object registered by its address, so it has to be taken off before it
    // goes out of scope.
    remote->RemoveView(0);
    remote->ForgetView(&view);
}

TEST_F(IRRemoteDocument, NotificationsFromTheChainReachTheViews) {
    docs = {Make("CDQ5790", "F00")};
    auto remote = AddRemote();
    RecordingView view;
    view.document = remote;
    view.chain = chain;
    remote->AddView(&view);
    chain->SendNotify(chain, "MacroUpdated", vb::Integer(187));
    // This one comes from a device and not from the chain. Its 190 is absent from the expected
    // list, so it must not be passed on to the views.
    remote->Notify(docs[0], "MacroUpdated", vb::Integer(190));
    chain->SetControlValue("Online", vb::Variant(true));
    EXPECT_EQ(Text(remote, "Online"), "True");
    EXPECT_EQ(Text(remote, "Offline"), "True");
    // (The chain's own notification reaches every view of its children as well.)
    EXPECT_EQ(view.heard, (Lines{"remote:MacroUpdated=187", "chain:MacroUpdated=187"}));

    // Binding changes caused by documents coming and going tell the views to refresh.
    view.heard.clear();
    docs.push_back(Make("CDQ5790", "F01"));
    factory->DestroyDocument(docs[1]);
    // One refresh for the device that was added and one for its removal.
    EXPECT_EQ(view.heard, (Lines{"remote:Refresh=Nothing", "remote:Refresh=Nothing"}));
    remote->RemoveView(0);
    remote->ForgetView(&view);
}

TEST_F(IRRemoteDocument, LinkAttributeCases) {
    docs = {Make("CDQ5790", "F00")};
    auto probe = std::make_shared<LinkProbe>();
    probe->Create("Probe", factory->DocumentTemplates().Item("CDQ57xxQuiblet"), chain, factory);
    probe->SetControlValue("Device00Macro200Label", vb::Variant("Kept"));
    // A reference into the device document, to be used only until that document is destroyed near
    // the end.
    auto& device = Store(docs[0]);
    struct Case {
        const char* What;
        std::function<void()> Act;
        std::string Local;  // Device01Macro200Label afterwards
    };
    // The cases run in order and each starts from the state the one before left. The expected
    // texts are all built here, before the first act, so the device's label is read while it still
    // has its original value.
    const Case cases[] = {
        {"a never-linked attribute unlinked keeps its value",
         [&] { probe->SetControlValue("Device01Macro200Label", vb::Variant("Mine")); probe->LinkAttribute("Device01Macro200Label", "", nullptr); },
         "Mine"},
        {"linked: takes the device's value", [&] { probe->LinkAttribute("Device01Macro200Label", "Macro200Label", &device); },
         Text(docs[0], "Macro200Label")},
        {"a device change follows", [&] { device.SetControlValue("Macro200Label", vb::Variant("Dev")); }, "Dev"},
        {"unlinked: its default, the device keeps its value", [&] { probe->LinkAttribute("Device01Macro200Label", "", nullptr); },
         "Macro 200"},
        {"a remote name the device lacks unlinks",
         [&] { probe->LinkAttribute("Device01Macro200Label", "Macro200Label", &device);
               // The link made just before brings in "Dev", so a result of "Macro 200" shows that
               // the bad name ended a working link.
               probe->LinkAttribute("Device01Macro200Label", "NoSuchKey", &device); },
         "Macro 200"},
        {"a local name the table lacks changes nothing", [&] { probe->LinkAttribute("NoSuchKey", "Macro200Label", &device); },
         "Macro 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Act();
        EXPECT_EQ(Text(probe, "Device01Macro200Label"), c.Local);
    }
    // Taking the default on unlinking is local: it is not written through to the device.
    EXPECT_EQ(Text(docs[0], "Macro200Label"), "Dev");

    // The remote destroyed: the link ends and the local attribute takes its default.
    probe->LinkAttribute("Device01Macro200Label", "Macro200Label", &device);
    // Makes sure the link is live, so the default seen below can only come from the destruction.
    ASSERT_EQ(Text(probe, "Device01Macro200Label"), "Dev");
    factory->DestroyDocument(docs[0]);
    docs[0].reset();
    EXPECT_EQ(Text(probe, "Device01Macro200Label"), "Macro 200");
    // The test made this document itself and not through the factory, so it also ends it itself.
    probe->Destroy();
}

TEST_F(IRRemoteDocument, FilesKeepNeitherAccessoryAndTheDumpShowsTheHeaderOnly) {
    docs = {Make("CDQ5790", "F00")};
    auto remote = AddRemote();
    auto mixer = BusAutoMixer();
    ASSERT_TRUE(remote && mixer);
    {
        const auto path = Folders().Root() / "compared.txt";
        std::ofstream(path, std::ios::binary) << "\"DOCUMENT\",\"1.0\"\r\n";
        CRecordFile file = CRecordFile::OpenInput(path);
        EXPECT_FALSE(remote->Compare(file));
        EXPECT_FALSE(mixer->Compare(file));
        // The first field is still the next one to be read after both calls, so neither moved the
        // file on.
        EXPECT_EQ(file.InputText(), "DOCUMENT") << "nothing read";
    }

    for (const auto& [doc, tag] : {std::pair<DocumentRef, std::string>{remote, "DQ57XXIR"},
                                   std::pair<DocumentRef, std::string>{mixer, "DQ57XXBUSAUTOMIXER"}}) {
        const auto path = Folders().Root() / (tag + ".txt");
        ASSERT_TRUE(factory->DumpDocumentToFile(doc, path.string()));
        const std::string text = ReadWholeFile(path);
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // dump begins.
        EXPECT_EQ(text.rfind("\r\n" + tag + " v(1.0)\r\nDOCUMENT v(1.0)\r\n   Instance Name: " + doc->InstanceName(), 0), 0u)
            << text;
        EXPECT_THAT(text, Not(HasSubstr("Device0"))) << "no attribute lines";
    }

    std::string name = (Folders().Root() / "Hall.mwp").string();
    project->SetFileName(name);
    project->SetFileNameSelected(true);
    ASSERT_TRUE(factory->SaveDocumentToFile(project, name));
    ASSERT_FALSE(name.empty());
    const std::string saved = ReadWholeFile(name);
    // Shows that the chain's devices were written at all, without which the two absences below
    // would prove nothing.
    EXPECT_THAT(saved, HasSubstr("CDQ5790"));
    EXPECT_THAT(saved, Not(HasSubstr("CDQ57xxQuiblet")));
    EXPECT_THAT(saved, Not(HasSubstr("CDQ57xxBusAutoMixer")));

    // The test's own references go before the project is destroyed, so what is examined afterwards
    // comes from the loaded file.
    chain.reset();
    remote.reset();
    mixer.reset();
    docs.clear();
    factory->DestroyDocument(project);
    project.reset();
    DocumentRef workspace = Workspace();
    auto loaded = std::dynamic_pointer_cast<CProject>(factory->LoadDocumentFromFile(name, false, "", workspace));
    ASSERT_TRUE(loaded) << factory->LoadProblem();
    auto again = loaded->DeviceChain(1);
    ASSERT_TRUE(again);
    Lines classes;
    for (const auto& child : again->Children()) classes.push_back(child->ClassName());
    // The mixer is back although the saved file does not name it, so loading creates it anew with
    // the chain. The IR remote does not come back.
    EXPECT_EQ(classes, (Lines{"CDQ5790", "CDQ57xxBusAutoMixer"}));
    auto newMixer = BusAutoMixer(again);
    ASSERT_TRUE(newMixer);
    // Child counts from 1, so this is the DQ5790, the first entry of the list above.
    EXPECT_EQ(Text(newMixer, "Device0Key"), again->Child(1)->Key());
}

} // namespace
} // namespace mwtest
