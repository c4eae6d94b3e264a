// The settings cache of a device chain: one element per address and kind, states read and written by name.

#include <gtest/gtest.h>

#include "framework/CSettingsCache.h"

namespace mwtest {
namespace {

// Address and kind together form the key, so F00 can hold BAUD and FLOW, and BAUD can occur again
// under A01.
TEST(SettingsCacheTest, ElementsMoveThroughTheStatesOfASynchronise) {
    CSettingsCache cache;
    // The last argument is what IsDeviceOnRS232 returns later. It belongs to the element, not to
    // the address: F00 answers true for BAUD and false for FLOW.
    ASSERT_TRUE(cache.AddSetting("F00", "BAUD", "", "QUERYING", true));
    ASSERT_TRUE(cache.AddSetting("F00", "FLOW", "0", "NoRestore", false));
    ASSERT_TRUE(cache.AddSetting("A01", "BAUD", "9600", "DEFINED", false));

    std::string state;
    // The two arrays run in parallel. State names are accepted in any case and read back in
    // capitals, so "PreparingForSynch" returns as "PREPARINGFORSYNCH".
    const char* path[] = {"defined", "PreparingForSynch", "RESTORINGAFTERSYNCH", "Defined"};
    const char* read[] = {"DEFINED", "PREPARINGFORSYNCH", "RESTORINGAFTERSYNCH", "DEFINED"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(cache.SetSettingState("F00", "BAUD", path[i]));
        ASSERT_TRUE(cache.GetSettingState("F00", "BAUD", state));
        EXPECT_EQ(state, read[i]);
    }
    EXPECT_TRUE(cache.SetSettingState("F00", "BAUD", "WAITING")) << "the element exists";
    cache.GetSettingState("F00", "BAUD", state);
    EXPECT_EQ(state, "DEFINED") << "an unknown name leaves the state";

    ASSERT_TRUE(cache.GetSettingState("F00", "FLOW", state));
    EXPECT_EQ(state, "NORESTORE");
    EXPECT_TRUE(cache.IsDeviceOnRS232("F00", "BAUD"));
    EXPECT_FALSE(cache.IsDeviceOnRS232("F00", "FLOW"));

    // The collection keeps the order of adding. A01 comes last although it would sort before F00.
    std::vector<std::string> order;
    for (const auto& e : cache.Collection().Items()) order.push_back(e->Address() + e->Kind() + "=" + e->Value());
    EXPECT_EQ(order, (std::vector<std::string>{"F00BAUD=", "F00FLOW=0", "A01BAUD=9600"}));
}

TEST(SettingsCacheTest, DuplicatesAndUnknownKeysReportFalse) {
    CSettingsCache cache;
    ASSERT_TRUE(cache.AddSetting("F00", "SWVER", "", "QUERYING", false));
    // A second add under the same key is refused and changes nothing: the value stays empty and
    // the state QUERYING.
    EXPECT_FALSE(cache.AddSetting("F00", "SWVER", "2.4.0", "DEFINED", true));
    CSettingsCache::ElementRef element;
    ASSERT_TRUE(cache.GetSetting("F00", "SWVER", element));
    EXPECT_EQ(element->Value(), "");
    EXPECT_EQ(element->State(), "QUERYING");

    // The outputs are filled beforehand so that a write on failure would show. A missing key
    // leaves both the element and the state text as they were.
    CSettingsCache::ElementRef untouched = element;
    EXPECT_FALSE(cache.GetSetting("F01", "SWVER", untouched));
    EXPECT_EQ(untouched, element);
    std::string state = "kept";
    EXPECT_FALSE(cache.GetSettingState("F01", "BAUD", state));
    EXPECT_EQ(state, "kept");
    EXPECT_FALSE(cache.SetSettingState("F01", "BAUD", "DEFINED"));
    EXPECT_FALSE(cache.IsDeviceOnRS232("F01", "BAUD"));

    // When an element is created, an unknown state name gives UNDEFINED; when it is set later, the
    // same kind of name leaves the old state.
    ASSERT_TRUE(cache.AddSetting("H00", "BAUD", "9600", "bogus", false));
    ASSERT_TRUE(cache.GetSetting("H00", "BAUD", element));
    EXPECT_EQ(element->State(), "UNDEFINED");

    EXPECT_TRUE(cache.Clear());
    EXPECT_EQ(cache.Collection().Count(), 0);
    // Clearing an empty cache succeeds as well.
    EXPECT_TRUE(cache.Clear());
    EXPECT_TRUE(cache.AddSetting("F00", "SWVER", "2.4.0", "DEFINED", true)) << "the key is free again";
}

} // namespace
} // namespace mwtest
