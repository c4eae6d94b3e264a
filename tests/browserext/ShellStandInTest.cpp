// The stand-in of the file browser's plug-in interfaces: identifiers, memory handed between modules,
// the dropped-file list, the registry with its registration scripts, and property-sheet pages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FileglanceFixture.h"
#include "platform/shell/DropFiles.h"
#include "platform/shell/DropFilesDataObject.h"
#include "platform/shell/OleVariant.h"
#include "platform/shell/PropertySheetPage.h"
#include "platform/shell/Registrar.h"
#include "platform/shell/Registry.h"
#include "platform/shell/ShellMalloc.h"
#include "platform/shell/WideText.h"

namespace {

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests fix the behaviour that the plug-in and its host rely on from the platform layer, one
// area at a time, by calling its functions directly with small inputs. Many follow a resource
// through its life: a block, string, list or page is created, used, and released by the call that
// owns that step, and the checks show what is left afterwards. The registry tests share one stored
// root and count on finding it empty, as one of them lists all its top-level keys.
TEST(ShellGuid, ParsesOnlyBracedIdentifiersOfEitherCase) {
    const auto id = ParseGuid("{2AA9D5AA-A825-4e62-AAC6-1BF2AE571696}");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->Data1, 0x2AA9D5AAu);
    EXPECT_EQ(id->Data2, 0xA825u);
    EXPECT_EQ(id->Data3, 0x4E62u);
    // Data4 holds the last two groups as bytes in reading order: AA begins AAC6, and 96 ends
    // 1BF2AE571696.
    EXPECT_EQ(id->Data4[0], 0xAA);
    EXPECT_EQ(id->Data4[7], 0x96);
    EXPECT_EQ(GuidText(*id), "{2AA9D5AA-A825-4E62-AAC6-1BF2AE571696}");
    // The text is written in capitals, so the round trip keeps the value but not the original
    // spelling.
    EXPECT_EQ(ParseGuid(GuidText(*id)), id);
    // In order: empty, without braces, one digit short, a G that is no hex digit, a missing hyphen
    // made up for by an extra digit so that the length is right, and a character after the closing
    // brace.
    for (const char* bad : {"", "2AA9D5AA-A825-4e62-AAC6-1BF2AE571696", "{2AA9D5AA-A825-4e62-AAC6-1BF2AE57169}",
                            "{2AA9D5AA-A825-4e62-AAC6-1BF2AE57169G}", "{2AA9D5AAA825-4e62-AAC6-1BF2AE5716967}",
                            "{2AA9D5AA-A825-4e62-AAC6-1BF2AE571696}x"})
        EXPECT_FALSE(ParseGuid(bad)) << bad;
}

TEST(ShellMemory, GlobalBlocksLockUntilFreedOrDiscarded) {
    HGLOBAL block = GlobalAlloc(8);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 8u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes[7], 0) << "zero-filled";
    // A second lock returns the same address and raises the count to two, so two unlocks must
    // follow.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_EQ(GlobalUnlock(block), TRUE) << "one lock left";
    // FALSE means here that the count has reached zero, not that the call failed.
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    // Discarding gives up the memory but keeps the handle. It can no longer be locked and has size
    // 0, yet it must still be freed, and a null result from GlobalFree means success.
    EXPECT_EQ(GlobalDiscard(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

TEST(ShellMemory, StringsAndTheShellAllocatorUseTheCHeapWithTheirOwnHeaders) {
    BSTR text = SysAllocString(u"tip");
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(std::u16string(text), u"tip");
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = text;
    // Clearing the variant frees the string it holds, so text must not be used or freed after
    // this.
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(value.bstrVal, nullptr);

    IMalloc* allocator = nullptr;
    ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
    void* block = allocator->Alloc(10);
    EXPECT_EQ(allocator->DidAlloc(block), 1);
    EXPECT_EQ(allocator->GetSize(block), 10u);
    // The block may move when it grows, so the old pointer is replaced by the result.
    block = allocator->Realloc(block, 100);
    EXPECT_EQ(allocator->GetSize(block), 100u);
    // The block came from the allocator's own Alloc and Realloc, so this works only because
    // CoTaskMemFree uses the same heap and header.
    CoTaskMemFree(block);
    // Gives back the reference that SHGetMalloc handed out.
    allocator->Release();
}

TEST(ShellWideText, ConvertsPathsAsUtf8AndFirmwareTextsAs1252) {
    // The three characters take two, three and four bytes in UTF-8. The last lies beyond U+FFFF
    // and becomes a surrogate pair in wide text.
    EXPECT_EQ(WideFromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5"), u"caf\u00E9 \u20AC \U0001F3B5");
    EXPECT_EQ(Utf8FromWide(u"caf\u00E9 \u20AC \U0001F3B5"), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5");
    // A byte that can never occur and a sequence cut off at the end each become one U+FFFD. The
    // literal is split because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(WideFromUtf8("a\xFF" "b\xC3"), u"a\uFFFDb\uFFFD");
    // Half a surrogate pair has no UTF-8 form, so the three bytes of U+FFFD stand in for it.
    EXPECT_EQ(Utf8FromWide(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(WideFrom1252("\xE9\x80"), u"\u00E9\u20AC");
    // The last character does not exist in code page 1252 and turns into a question mark.
    EXPECT_EQ(Cp1252FromWide(u"\u00E9\u20AC\u4E00"), "\xE9\x80?");

    const WCHAR unterminated[3] = {u'a', u'b', u'c'};
    std::u16string out;
    // The terminator must lie within the given count. Three letters without one are refused, while
    // "ab" with its NUL just fits in three.
    EXPECT_FALSE(WideFromBuffer(unterminated, 3, out));
    EXPECT_TRUE(WideFromBuffer(u"ab", 3, out));
    EXPECT_EQ(out, u"ab");
    WCHAR buffer[4];
    EXPECT_TRUE(CopyWide(buffer, 4, u"abc"));
    // Four characters and a NUL need five places. The copy fails and leaves an empty string rather
    // than a shortened one.
    EXPECT_FALSE(CopyWide(buffer, 4, u"abcd"));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_TRUE(WideEqualsAsciiNoCase(u".DqB", u".dqb"));
    EXPECT_FALSE(WideEqualsAsciiNoCase(u".dqbx", u".dqb"));
}

TEST(ShellDropFiles, DataObjectHandsAFreshListThatTheReceiverReleases) {
    // Attach takes over the reference that Create returns, without adding another.
    auto data = ComPtr<IDataObject>::Attach(DropFilesDataObject::Create({"/tmp/a folder", "/tmp/caf\xC3\xA9.dqb"}));
    FORMATETC format;
    format.cfFormat = CF_HDROP;
    format.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium;
    ASSERT_EQ(data->GetData(&format, &medium), S_OK);
    auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    ASSERT_TRUE(drop);
    EXPECT_EQ(DragQueryFile(drop, kDragQueryCount, nullptr, 0), 2u);
    // Lengths are in bytes without the NUL: 5 for /tmp/, 3 for caf, 2 for the accented letter and
    // 4 for .dqb make 14.
    EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 14u);
    char buffer[32];
    EXPECT_EQ(DragQueryFile(drop, 1, buffer, sizeof buffer), 14u);
    EXPECT_STREQ(buffer, "/tmp/caf\xC3\xA9.dqb");
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, 5), 4u) << "cut to the buffer, with a NUL";
    EXPECT_STREQ(buffer, "/tmp");
    // Indexes 0 and 1 are in use, so 2 is past the end and yields 0.
    EXPECT_EQ(DragQueryFile(drop, 2, buffer, sizeof buffer), 0u);
    GlobalUnlock(medium.hGlobal);
    // The receiver owns the medium after GetData, so it unlocks the block first and then releases
    // it.
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.hGlobal, nullptr);

    format.cfFormat = CF_HDROP + 1;
    EXPECT_EQ(data->GetData(&format, &medium), DV_E_FORMATETC);
}

class ShellRegistry : public ::testing::Test {
protected:
    static constexpr RegistryRoot kRoot = RegistryRoot::ClassesRoot;
};

TEST_F(ShellRegistry, KeysHaveParentsValuesAndCaseFreeNames) {
    EXPECT_TRUE(RegistrySetValue(kRoot, "A\\B\\C", {}, "c default"));
    EXPECT_TRUE(RegistrySetValue(kRoot, "a\\b", "Named", "n"));
    EXPECT_TRUE(RegistryKeyExists(kRoot, "A"));
    // Neither case nor a closing backslash changes which key is meant.
    EXPECT_TRUE(RegistryKeyExists(kRoot, "a\\B\\"));
    EXPECT_EQ(RegistryGetValue(kRoot, "A\\B\\C"), "c default");
    EXPECT_EQ(RegistryGetValue(kRoot, "A\\B"), "") << "a key's default value exists with it";
    EXPECT_EQ(RegistryGetValue(kRoot, "A\\B", "named"), "n");
    // A missing value and, in the next line, a missing key give the same nullopt; only
    // RegistryKeyExists tells them apart.
    EXPECT_EQ(RegistryGetValue(kRoot, "A\\B", "other"), std::nullopt);
    EXPECT_EQ(RegistryGetValue(kRoot, "A\\X"), std::nullopt);
    EXPECT_THAT(RegistrySubKeys(kRoot, "A"), ElementsAre("B"));
    // An empty path lists the root itself. B and C do not appear because only direct children
    // count.
    EXPECT_THAT(RegistrySubKeys(kRoot, ""), ElementsAre("A"));
    EXPECT_FALSE(RegistryCreateKey(kRoot, "bad|name"));
    EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, "A")) << "roots are apart";

    EXPECT_TRUE(RegistryDeleteValue(kRoot, "A\\B", "Named"));
    // Deleting what is already gone reports false, for values here and for trees at the end of the
    // test.
    EXPECT_FALSE(RegistryDeleteValue(kRoot, "A\\B", "Named"));
    EXPECT_TRUE(RegistryDeleteTree(kRoot, "a\\b"));
    EXPECT_FALSE(RegistryKeyExists(kRoot, "A\\B\\C"));
    EXPECT_TRUE(RegistryKeyExists(kRoot, "A"));
    EXPECT_FALSE(RegistryDeleteTree(kRoot, "A\\B"));
}

TEST_F(ShellRegistry, DeletingAKeyLeavesKeysThatOnlyShareItsNamesBeginning) {
    RegistryCreateKey(kRoot, "Key\\Sub");
    RegistryCreateKey(kRoot, "KeyMore\\Sub");
    RegistrySetValue(kRoot, "KeyMore", "v", "1");
    // Key is also the beginning of KeyMore, so a deletion that compared plain prefixes would take
    // both.
    RegistryDeleteTree(kRoot, "Key");
    EXPECT_TRUE(RegistryKeyExists(kRoot, "KeyMore\\Sub"));
    EXPECT_EQ(RegistryGetValue(kRoot, "KeyMore", "v"), "1");
}

TEST_F(ShellRegistry, ScriptsFollowTheirRulesAndRegisterOnce) {
    // An entry gives the name, the rule, the default value, the named values and the subkeys.
    // Replaced has nullopt as its default, so the script sets none.
    RegistryScript script{kRoot,
                          {
                              {"Gone", RegistryRule::Remove, "g", {{"V", "%MODULE%"}}, {{"Sub", RegistryRule::Remove, "s", {}, {}}}},
                              {"Kept", RegistryRule::NoRemove, "k", {{"Mine", "m"}},
                               {{"Replaced", RegistryRule::ForceRemove, std::nullopt, {}, {{"New", RegistryRule::Remove, "n", {}, {}}}}}},
                          }};
    // Planted before registering, one under each rule: Old must go when Replaced is rebuilt,
    // Others must outlive everything, and Foreign goes only when Gone is removed.
    RegistrySetValue(kRoot, "Kept\\Replaced\\Old", {}, "stale");
    RegistrySetValue(kRoot, "Kept", "Others", "o");
    RegistrySetValue(kRoot, "Gone\\Foreign", {}, "f");
    Registrar registrar;
    registrar.AddReplacement("MODULE", "/lib/x.so");
    ASSERT_EQ(registrar.Register(script), S_OK);
    EXPECT_EQ(RegistryGetValue(kRoot, "Gone", "V"), "/lib/x.so");
    EXPECT_FALSE(RegistryKeyExists(kRoot, "Kept\\Replaced\\Old")) << "ForceRemove replaces the key whole";
    EXPECT_EQ(RegistryGetValue(kRoot, "Kept\\Replaced\\New"), "n");
    const auto once = mwtest::RegistrySnapshot(true);
    ASSERT_EQ(registrar.Register(script), S_OK);
    EXPECT_EQ(mwtest::RegistrySnapshot(true), once);

    ASSERT_EQ(registrar.Unregister(script), S_OK);
    EXPECT_FALSE(RegistryKeyExists(kRoot, "Gone")) << "with what others put below it";
    // NoRemove keeps the key and its default value, but Mine, the named value the script wrote, is
    // taken out again.
    EXPECT_EQ(RegistryGetValue(kRoot, "Kept"), "k");
    EXPECT_EQ(RegistryGetValue(kRoot, "Kept", "Mine"), std::nullopt);
    EXPECT_EQ(RegistryGetValue(kRoot, "Kept", "Others"), "o");
    EXPECT_FALSE(RegistryKeyExists(kRoot, "Kept\\Replaced"));
}

// The page takes plain function pointers, so the count of releases has to be static and must be
// set to zero before use.
struct PageProbe {
    static inline int Releases = 0;
    static INT_PTR Proc(DialogWindow*, UINT, WPARAM, LPARAM) { return FALSE; }
    static UINT Callback(DialogWindow* window, UINT message, PROPSHEETPAGE* page) {
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(message, PSPCB_RELEASE);
        EXPECT_EQ(page->lParam, 42);
        ++Releases;
        return 1;
    }
};

TEST(ShellPropertySheetPage, KeepsItsOwnCopyAndCallsBackOnceWhenDestroyed) {
    // Static because the page keeps the address of the template and not a copy, as the pResource
    // check below shows.
    static constexpr DialogTemplate kDialog{7, "Caption", 10, 10, "Sans", 8, {}};
    char title[] = "Title";
    PROPSHEETPAGE page;
    page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_USECALLBACK;
    page.pResource = &kDialog;
    page.pszTitle = title;
    page.pfnDlgProc = &PageProbe::Proc;
    page.pfnCallback = &PageProbe::Callback;
    page.lParam = 42;
    HPROPSHEETPAGE handle = CreatePropertySheetPage(&page);
    ASSERT_TRUE(handle);
    // Changing the caller's buffer after creation shows that the title was copied.
    title[0] = 'X';
    EXPECT_EQ(PropertySheetPageTitle(handle), "Title");
    EXPECT_EQ(PropertySheetPageOf(handle)->pResource, &kDialog);
    PageProbe::Releases = 0;
    EXPECT_EQ(DestroyPropertySheetPage(handle), TRUE);
    EXPECT_EQ(PageProbe::Releases, 1);

    // The title pointer is still set, but without PSP_USETITLE it is ignored and the template's
    // caption is used.
    page.dwFlags = PSP_DLGINDIRECT;
    handle = CreatePropertySheetPage(&page);
    EXPECT_EQ(PropertySheetPageTitle(handle), "Caption") << "without a title of its own";
    DestroyPropertySheetPage(handle);
    // Without a template no page is created, so there is no handle to destroy.
    page.pResource = nullptr;
    EXPECT_EQ(CreatePropertySheetPage(&page), nullptr);
}

} // namespace
