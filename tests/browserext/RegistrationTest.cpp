// DllRegisterServer and DllUnregisterServer of libfileglance.so against the registry in the settings store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FileglanceFixture.h"
#include "browserext/host/FileBrowser.h"
#include "platform/shell/Registry.h"

namespace {

using namespace platform;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The tests call the plug-in's registration entry points and then examine the registry, the state
// they share. Some read single keys, some compare snapshots taken before and after, and the last
// one asks FileBrowser which handlers it finds. Keys of other programs are planted first where a
// test must show that registration and removal touch only their own entries. A snapshot is taken
// with true for the classes root and false for the machine root.
constexpr RegistryRoot kClasses = RegistryRoot::ClassesRoot;
constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;
// The spelling matters where this text is expected as a value, since values are compared exactly:
// the small e in 4e62 must stay. As part of a key name its case makes no difference.
constexpr const char* kClass = "{2AA9D5AA-A825-4e62-AAC6-1BF2AE571696}";
constexpr const char* kClassKey = "CLSID\\{2AA9D5AA-A825-4e62-AAC6-1BF2AE571696}";
constexpr const char* kApproved = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

class Registration : public ::testing::Test {
protected:
    void SetUp() override {
        // The library is loaded anew for each test, and a failed load stops the test before
        // mServer is used.
        mServer = mwtest::LoadFileglance();
        ASSERT_TRUE(mServer);
    }
    // What others registered before us, which must survive us.
    static void RegisterNeighbours() {
        // Each neighbour sits beside something the plug-in writes: under CLSID, under
        // ColumnHandlers, among the approved extensions, and in the file type's own key but
        // outside ShellEx. Removing a parent instead of the plug-in's own entry would take one of
        // them along.
        RegistrySetValue(kClasses, "CLSID\\{11111111-2222-3333-4444-555555555555}", {}, "Other Class");
        RegistrySetValue(kClasses, "Folder\\ShellEx\\ColumnHandlers\\{11111111-2222-3333-4444-555555555555}", {}, "");
        RegistrySetValue(kMachine, kApproved, "{11111111-2222-3333-4444-555555555555}", "Other Extension");
        RegistrySetValue(kClasses, "MixWeaverApp.DQBFile\\DefaultIcon", {}, "icon");
    }
    std::unique_ptr<InprocServer> mServer;
};

TEST_F(Registration, WritesTheClassTheFileTypeHandlersAndTheApproval) {
    ASSERT_EQ(mServer->RegisterServer(), S_OK);
    // An empty Name stands for the key's default value.
    struct Entry {
        RegistryRoot Root;
        std::string Key, Name, Value;
    };
    const Entry expected[] = {
        {kClasses, "MixWeaveFileglance.MixWeaveFileglancer.1", "", "MixWeaveFileglancer Class"},
        {kClasses, "MixWeaveFileglance.MixWeaveFileglancer.1\\CLSID", "", kClass},
        {kClasses, "MixWeaveFileglance.MixWeaveFileglancer", "", "MixWeaveFileglancer Class"},
        {kClasses, "MixWeaveFileglance.MixWeaveFileglancer\\CLSID", "", kClass},
        {kClasses, "MixWeaveFileglance.MixWeaveFileglancer\\CurVer", "", "MixWeaveFileglance.MixWeaveFileglancer.1"},
        {kClasses, kClassKey, "", "MixWeaveFileglancer Class"},
        {kClasses, std::string(kClassKey) + "\\ProgID", "", "MixWeaveFileglance.MixWeaveFileglancer.1"},
        {kClasses, std::string(kClassKey) + "\\VersionIndependentProgID", "", "MixWeaveFileglance.MixWeaveFileglancer"},
        {kClasses, std::string(kClassKey) + "\\Programmable", "", ""},
        {kClasses, std::string(kClassKey) + "\\InprocServer32", "", mwtest::FileglanceLibrary()},
        {kClasses, std::string(kClassKey) + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {kClasses, std::string(kClassKey) + "\\TypeLib", "", "{17EDEAEE-576A-4cd1-89AC-9E182917DE4A}"},
        {kClasses, ".dqb", "", "MixWeaverApp.DQBFile"},
        {kClasses, "MixWeaverApp.DQBFile\\ShellEx\\{00021500-0000-0000-C000-000000000046}", "", kClass},
        {kClasses, std::string("MixWeaverApp.DQBFile\\ShellEx\\PropertySheetHandlers\\") + kClass, "", ""},
        {kClasses, std::string("Folder\\ShellEx\\ColumnHandlers\\") + kClass, "", ""},
        {kClasses, "TypeLib\\{17EDEAEE-576A-4cd1-89AC-9E182917DE4A}\\1.0", "", "MWFileglance 1.0 Type Library"},
        {kClasses, "Interface\\{2A8BA3BA-B265-47B7-BE3E-167368ED41B3}", "", "IMWFileglancer Interface"},
        {kMachine, kApproved, kClass, "DQB File Properties"},
    };
    // An expected empty value is still a real check: a missing key gives nullopt, which does not
    // equal an empty string. Programmable and the two handler keys named by the class depend on
    // this.
    for (const Entry& e : expected)
        EXPECT_EQ(RegistryGetValue(e.Root, e.Key, e.Name), e.Value) << e.Key << " " << e.Name;
}

TEST_F(Registration, RegisteringTwiceLeavesOneSetOfKeysAndReplacesTheClassAndShellExKeysWhole) {
    RegisterNeighbours();
    // These two leftovers lie inside keys that registration replaces whole, so they must vanish,
    // while DefaultIcon from RegisterNeighbours lies outside them and must stay.
    RegistrySetValue(kClasses, "MixWeaverApp.DQBFile\\ShellEx\\ContextMenuHandlers\\Stale", {}, "x");
    RegistrySetValue(kClasses, std::string(kClassKey) + "\\LocalServer32", {}, "stale");
    ASSERT_EQ(mServer->RegisterServer(), S_OK);
    EXPECT_FALSE(RegistryKeyExists(kClasses, "MixWeaverApp.DQBFile\\ShellEx\\ContextMenuHandlers"));
    EXPECT_FALSE(RegistryKeyExists(kClasses, std::string(kClassKey) + "\\LocalServer32"));
    EXPECT_EQ(RegistryGetValue(kClasses, "MixWeaverApp.DQBFile\\DefaultIcon"), "icon") << "outside ShellEx";

    // The snapshots are taken after the first registration, so the comparison shows that a second
    // one neither adds, drops nor changes an entry in either root.
    const auto classes = mwtest::RegistrySnapshot(true);
    const auto machine = mwtest::RegistrySnapshot(false);
    ASSERT_EQ(mServer->RegisterServer(), S_OK);
    EXPECT_EQ(mwtest::RegistrySnapshot(true), classes);
    EXPECT_EQ(mwtest::RegistrySnapshot(false), machine);
}

TEST_F(Registration, UnregisteringRemovesWhatItWroteAndKeepsTheFileTypeAndTheParents) {
    RegisterNeighbours();
    // Taken after the neighbours are planted and before the plug-in registers, so it holds just
    // what must survive.
    const auto before = mwtest::RegistrySnapshot(true);
    ASSERT_EQ(mServer->RegisterServer(), S_OK);
    ASSERT_EQ(mServer->UnregisterServer(), S_OK);

    // For ShellEx the whole key goes, but for ColumnHandlers, TypeLib and Interface only the
    // plug-in's own subkey is named, because other programs keep entries beside it.
    for (const char* gone : {"MixWeaveFileglance.MixWeaveFileglancer.1", "MixWeaveFileglance.MixWeaveFileglancer",
                             kClassKey, "MixWeaverApp.DQBFile\\ShellEx",
                             "Folder\\ShellEx\\ColumnHandlers\\{2AA9D5AA-A825-4e62-AAC6-1BF2AE571696}",
                             "TypeLib\\{17EDEAEE-576A-4cd1-89AC-9E182917DE4A}",
                             "Interface\\{2A8BA3BA-B265-47B7-BE3E-167368ED41B3}"})
        EXPECT_FALSE(RegistryKeyExists(kClasses, gone)) << gone;
    // Registration wrote this value itself and removal still leaves it, so .dqb files keep their
    // type.
    EXPECT_EQ(RegistryGetValue(kClasses, ".dqb"), "MixWeaverApp.DQBFile") << "the file type stays";
    EXPECT_TRUE(RegistryKeyExists(kClasses, "MixWeaverApp.DQBFile"));
    EXPECT_TRUE(RegistryKeyExists(kClasses, "CLSID"));
    EXPECT_TRUE(RegistryKeyExists(kClasses, "Folder\\ShellEx\\ColumnHandlers"));
    EXPECT_TRUE(RegistryKeyExists(kMachine, kApproved));
    // The exact list shows both halves at once: the neighbour's approval is still there and the
    // plug-in's value is gone, though the key that holds them remains.
    EXPECT_THAT(RegistryValues(kMachine, kApproved),
                ElementsAre(std::pair<std::string, std::string>{"{11111111-2222-3333-4444-555555555555}", "Other Extension"}));
    // Everything else is as it was, apart from the keys registration made that stay.
    auto after = mwtest::RegistrySnapshot(true);
    // The check goes one way only. Comparing the snapshots for equality would fail, since .dqb was
    // not there before and stays behind.
    for (const auto& line : before) EXPECT_THAT(after, Contains(line));
    EXPECT_EQ(mServer->UnregisterServer(), S_OK) << "nothing left to remove is no failure";
}

TEST_F(Registration, TheBrowserFindsTheHandlersOnlyWhileRegistered) {
    // The capitals in the extension are deliberate: registration writes .dqb, and the lookups
    // below must still match.
    const auto file = mwtest::MakeFirmware("fw.DQB", 'B', 16, "found");
    FileBrowser browser;
    // With no handler registered the answers are empty, not errors: no tip and an empty list of
    // columns.
    EXPECT_EQ(browser.InfoTip(file.string()), std::nullopt);
    EXPECT_THAT(browser.ColumnValues(file.string()), IsEmpty());

    // Here the browser registers the library by its path, so the test needs no direct call on
    // mServer.
    ASSERT_EQ(browser.RegisterServer(mwtest::FileglanceLibrary()), S_OK);
    EXPECT_EQ(browser.FileType(file.string()), "MixWeaverApp.DQBFile") << "extensions ignore case";
    EXPECT_THAT(browser.PropertySheetHandlers("MixWeaverApp.DQBFile"), ElementsAre(CLSID_MWFileglancer));
    EXPECT_EQ(browser.InfoTipHandler("MixWeaverApp.DQBFile"), CLSID_MWFileglancer);
    // Column handlers are registered under Folder and not under the file type, so this lookup
    // takes no type name.
    EXPECT_THAT(browser.ColumnHandlers(), ElementsAre(CLSID_MWFileglancer));
    FileBrowser fresh;  // a browser started after the registration
    // The tip is the title and the description joined by a carriage return and line feed; the
    // column below carries the same two texts as separate fields.
    EXPECT_EQ(fresh.InfoTip(file.string()), "Quorvix Halvin\r\nfound");
    const auto values = fresh.ColumnValues(file.string());
    // The size is asserted so that a missing column ends the test before values[0] is read.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].Title, "Quorvix Halvin");
    EXPECT_EQ(values[0].Value, "found");

    ASSERT_EQ(browser.UnregisterServer(mwtest::FileglanceLibrary()), S_OK);
    // Another new browser is used, so the result rests on the registry and not on handlers that
    // fresh has already used.
    FileBrowser later;
    EXPECT_EQ(later.InfoTip(file.string()), std::nullopt);
    EXPECT_THAT(later.ColumnValues(file.string()), IsEmpty());
}

} // namespace
