// The global helpers: version comparison, string and byte helpers, the standard lists and device rules.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tests/support/TempFolders.h"
#include "framework/CDeviceRule.h"
#include "framework/Global.h"
#include "platform/runtime/Paths.h"

namespace mwtest {
namespace {

using ::testing::ElementsAre;

// Checks the free helper functions one at a time, mostly by running tables of inputs with expected
// results through a loop that prints the failing input. The tests share no state. Some helpers
// change the caller's variable, so those checks look at the variable after the call, while the
// standard lists are read through their entries and their optional preselected value.
struct VersionCase {
    const char* a;
    const char* b;
    bool atLeast;
};

// The result is true when the first version is equal or higher. A missing part ranks below a
// present zero, so "2.4" fails against "2.4.0" while the reverse passes. A leading minus on either
// side gives false, even for "-" against "-", but a minus further on only cuts off the rest:
// "2.4.0-7" equals "2.4.0". A zero-led second part splits, so "2.04" reads as 2.0.4 and is lower
// than "2.4".
TEST(GlobalHelpers, VersionAtLeastComparesDottedNumbers) {
    const VersionCase cases[] = {
        {"2.4.0", "2.4.0", true},
        {"2.10", "2.9", true},  // numbers, not text
        {"2.9", "2.10", false},
        {"2.4", "2.4.0", false},
        {"2.4.0", "2.4", true},
        {"2.4.0.1", "2.4.0", true},
        {"-2.4.0", "2.4.0", false},
        {"2.4.0", "-2.4.0", false},
        {"-", "-", false},
        {"2.4.0-7", "2.4.0", true},
        {"2.4.0", "2.4.0-7", true},
        {"2.3.9-7", "2.4.0", false},
        {"2.04", "2.0.4", true},  // the old two-part form of a third part
        {"2.0.4", "2.04", true},
        {"2.04", "2.0.5", false},
        {"2.04.1.7", "2.0.04", true},
        {"2.4", "2.04", true},
        {"", "", true},
        {"", "1.0", false},
        {"1.0", "", true},
        {"1.x", "1.0", true},  // an unreadable part counts as 0
        {"1.0", "1.x", true},
        {"1.99999", "1.2", false},  // too big for 16 bits: counts as 0
        {"3.0", "2.9", true},
        {"1.99.0.21", "1.99.0.20", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionAtLeast(c.a, c.b), c.atLeast) << c.a << " against " << c.b;
    }
}

struct RangeCase {
    const char* version;
    const char* lowest;
    const char* highest;
    bool inRange;
};

// Both bounds are inclusive: "2.9" is still in range with "2.9" as the highest. An empty version
// passes when both bounds are empty.
TEST(GlobalHelpers, VersionInRangeTreatsEmptyBoundsAsOpen) {
    const RangeCase cases[] = {
        {"1.99.0.21", "1.99.0.21", "", true},
        {"1.99.0.20", "1.99.0.21", "", false},
        {"3.0", "", "2.9", false},
        {"2.9", "", "2.9", true},
        {"2.5", "2.4", "2.9", true},
        {"7.1", "", "", true},
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionInRange(c.version, c.lowest, c.highest), c.inRange)
            << c.version << " in [" << c.lowest << ", " << c.highest << "]";
    }
}

// Digits, commas, # and * stay; everything else goes, including the plus sign. Letters are dropped
// and not turned into keypad digits, so "+1 800 FLOWERS" gives "1800".
TEST(GlobalHelpers, CleanDialStringKeepsDialCharactersInOrder) {
    const std::pair<std::string, std::string> cases[] = {
        {"(555) 123-4567", "5551234567"},
        {"9,,1#*0", "9,,1#*0"},
        {"ext. abc", ""},
        {"", ""},
        {"+1 800 FLOWERS", "1800"},
    };
    for (const auto& [input, cleaned] : cases) {
        // The function edits its argument as well as returning the result, so it gets a copy of
        // the constant table entry.
        std::string number = input;
        EXPECT_EQ(CleanDialString(number), cleaned) << input;
        EXPECT_EQ(number, cleaned);
    }
}

// Trailing blanks are ignored first, which is why "Comm Port 7 " gives "7" and not an empty
// string.
TEST(GlobalHelpers, LastWordIsThePartAfterTheLastBlank) {
    EXPECT_EQ(LastWord("Comm Port 7 "), "7");
    EXPECT_EQ(LastWord("  single  "), "single");
    EXPECT_EQ(LastWord(""), "");
    EXPECT_EQ(LastWord("   "), "");
}

TEST(GlobalHelpers, BytesAndStringsMapOneToOne) {
    std::vector<std::uint8_t> buffer;
    // The explicit length keeps the zero byte in the middle; a plain literal would end there. The
    // value 0xE9 stays one byte, with no character set conversion.
    StringToBytes(std::string("A\0\xE9", 3), buffer);
    EXPECT_THAT(buffer, ElementsAre(0x41, 0x00, 0xE9));
    // The buffer is replaced and not appended to, so an empty string leaves it empty.
    StringToBytes("", buffer);
    EXPECT_TRUE(buffer.empty());

    const std::vector<std::uint8_t> bytes = {'C', 'O', 0, 'M'};
    EXPECT_EQ(BytesToString(bytes, 0), "");
    EXPECT_EQ(BytesToString(bytes, 2), "CO");
    // A count of -1 takes all the bytes, zeros included. Asking for 5 of the 4 bytes is an error
    // and not a shorter string.
    EXPECT_EQ(BytesToString(bytes, -1), std::string("CO\0M", 4));
    EXPECT_THROW(BytesToString(bytes, 5), vb::VBError);
    EXPECT_EQ(ByteToChar(0xE9), "\xE9");
    EXPECT_EQ(ByteToChar(0), std::string(1, '\0'));
}

// Only zeros at the end are removed: the 8 characters of port shrink to 4, while a zero between
// two letters stays. A string of nothing but zeros becomes empty.
TEST(GlobalHelpers, StripTrailingNulsLeavesTheTextBeforeThem) {
    std::string port("COM7\0\0\0\0", 8);
    StripTrailingNuls(port);
    EXPECT_EQ(port, "COM7");
    std::string inner("A\0B", 3);
    StripTrailingNuls(inner);
    EXPECT_EQ(inner, std::string("A\0B", 3));
    std::string only(3, '\0');
    StripTrailingNuls(only);
    EXPECT_EQ(only, "");
}

TEST(GlobalHelpers, OnOffText) {
    EXPECT_EQ(OnOffText(true), "On");
    EXPECT_EQ(OnOffText(false), "Off");
}

// The known codes run from 0 to 16. The values just outside, -1 and 17, give a text and not an
// error.
TEST(GlobalHelpers, CountryNamesByCode) {
    EXPECT_EQ(CountryName(0), "Undefined");
    EXPECT_EQ(CountryName(1), "USA/North America");
    EXPECT_EQ(CountryName(9), "United Kingdom");
    EXPECT_EQ(CountryName(16), "India");
    EXPECT_EQ(CountryName(17), "Unknown Code");
    EXPECT_EQ(CountryName(-1), "Unknown Code");
}

TEST(GlobalHelpers, TheCountryListIsUndefinedFirstThenByNameAndSelectsUndefined) {
    const auto& list = CountryList();
    std::vector<std::string> texts;
    std::set<std::int32_t> codes;
    for (const auto& entry : list.Entries) {
        texts.push_back(entry.Text);
        codes.insert(entry.ItemData);
        EXPECT_EQ(entry.Text, CountryName(static_cast<std::int16_t>(entry.ItemData)));
    }
    // The order ignores case: "United Kingdom" stands before "USA/North America", which a plain
    // byte comparison would reverse.
    EXPECT_THAT(texts, ElementsAre("Undefined", "Australia", "China", "France", "Hong Kong", "India", "Israel",
                                   "Japan", "Korea", "Malaysia", "Mexico", "New Zealand", "Other Europe",
                                   "Singapore", "South Africa", "United Kingdom", "USA/North America"));
    // As many different codes as entries, so no code appears twice.
    EXPECT_EQ(codes.size(), 17u);
    EXPECT_EQ(list.Select, 0);
}

TEST(GlobalHelpers, IPPhoneAndBaudRateLists) {
    const auto& phones = IPPhoneTypeList();
    ASSERT_EQ(phones.Entries.size(), 4u);
    EXPECT_EQ(phones.Entries[0].Text, "Disabled");
    EXPECT_EQ(phones.Entries[1].Text, "Cisco 7900 series");
    EXPECT_EQ(phones.Entries[3].Text, "Quorvix Handtone IP 220");
    EXPECT_EQ(phones.Entries[3].ItemData, 3);
    EXPECT_EQ(phones.Select, 0);

    const auto& bauds = BaudRateList();
    std::vector<std::int32_t> rates;
    for (const auto& entry : bauds.Entries) {
        rates.push_back(entry.ItemData);
        // The item data is the rate itself and the text is its digits, so the two cannot disagree.
        EXPECT_EQ(entry.Text, std::to_string(entry.ItemData));
    }
    EXPECT_THAT(rates, ElementsAre(115200, 38400, 19200, 9600));
    // Unlike the lists above, this one preselects nothing, and Select must be tested before it is
    // read.
    EXPECT_FALSE(bauds.Select.has_value());
}

// Each model transmits only on the buses of the sides it has; the chain's allocator and the wizard's
// address checks both read these rules, so a model given both buses here would lose identifiers it may share.
TEST(GlobalHelpers, DeviceTypeLettersGiveEachModelOfTheLineItsOwnBuses) {
    struct RuleCase {
        const char* letter;
        bool pBus;
        bool wxyzBuses;
    };
    const RuleCase expected[] = {
        {"B", true, true},   // DQ5746
        {"F", false, true},  // DQ5790: no telephone side
        {"T", true, false},  // DQ5705: no microphone side
        {"Q", false, true},  // DQ5712
        {"S", true, true},   // DQ5713
        {"H", true, true},   // DQ5746e
    };
    vb::Collection<std::shared_ptr<CDeviceRule>> rules;
    // A leftover rule, added to show that the call empties the collection before filling it.
    rules.Add(std::make_shared<CDeviceRule>(), "A");
    DeviceTypeLetters(&rules);
    // The loop below reads the rules by position, so a wrong count has to stop the test here.
    ASSERT_EQ(rules.Count(), static_cast<int>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const RuleCase& want = expected[i];
        SCOPED_TRACE(want.letter);
        // The collection counts from 1 and the array from 0. The same rule object must be found by
        // position and by letter.
        const auto& inOrder = rules.Item(static_cast<int>(i) + 1);
        EXPECT_EQ(inOrder->TypeLetter, want.letter);
        ASSERT_TRUE(rules.Contains(want.letter));
        EXPECT_EQ(rules.Item(want.letter), inOrder);
        EXPECT_EQ(inOrder->UsesPBus, want.pBus);
        EXPECT_EQ(inOrder->UsesWXYZBuses, want.wxyzBuses);
    }
    // The older models have no rule, and what was in the collection before is gone.
    for (const char* letter : {"A", "C", "L"}) EXPECT_FALSE(rules.Contains(letter)) << letter;
    // A null collection is accepted and does nothing.
    DeviceTypeLetters(nullptr);
}

TEST(GlobalHelpers, NewKeysAreFreshUpperCaseHexadecimal) {
    std::string a = NewKey();
    std::string b = NewKey();
    EXPECT_NE(a, b);
    for (const auto& key : {a, b}) {
        ASSERT_EQ(key.size(), 34u);
        EXPECT_EQ(key.substr(0, 2), "ID");
        EXPECT_EQ(key.find_first_not_of("0123456789ABCDEF", 2), std::string::npos) << key;
    }
}

TEST(GlobalHelpers, GetFolderNameGivesTheAbsoluteFolderOfAnExistingFile) {
    auto folder = Folders().Root() / "projects";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // lookup. The missing file below gives an empty result although its folder exists.
    std::ofstream(folder / "a.mwp") << "x";
    EXPECT_EQ(GetFolderName(vb::FromPath(folder / "a.mwp")), vb::FromPath(folder) + "/");
    EXPECT_EQ(GetFolderName(vb::FromPath(folder / "missing.mwp")), "");
    EXPECT_EQ(GetFolderName(""), "");

    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // A bare name is resolved against the current folder. The expected value is read back from
    // current_path because the system may report the folder with links resolved, which could
    // differ in spelling from folder.
    EXPECT_EQ(GetFolderName("a.mwp"), vb::FromPath(std::filesystem::current_path()) + "/");
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(previous);
}

} // namespace
} // namespace mwtest
