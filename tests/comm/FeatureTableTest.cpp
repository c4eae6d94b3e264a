// The firmware feature table: bounds, the model's baseline while the device's version is not known, and the
// table's own rules.

#include <gtest/gtest.h>

#include "comm/CFeatureHistory.h"
#include "support/VBErrors.h"
#include "platform/runtime/VBError.h"
#include "support/device/DeviceFixture.h"

namespace mwtest {
namespace {

// Checks the feature table on its own and then through a device that owns one. A feature counts as
// present when the version lies within its bounds; the device passes its reported version, or the
// baseline of its model while that version is empty or "Unknown". The table tests need no fixture,
// while the device tests create their devices through the factory, add features and then ask for
// them by name.
TEST(FeatureHistoryTest, VersionBoundsAreInclusiveAndEmptyBoundsOpen) {
    CFeatureHistory table;
    table.AddFeature("Segmented", "2.0.0.0", "");
    table.AddFeature("OldDump", "", "1.9.9.9");
    table.AddFeature("Window", "2.1", "2.3.0.0");
    struct Case {
        const char* Feature;
        const char* Version;
        bool Expected;
    };
    const Case cases[] = {
        {"Segmented", "2.0.0.0", true},  {"Segmented", "1.99.0.21", false}, {"Segmented", "10.0", true},
        {"segmented", "2.4.0", true},    {"OldDump", "1.9.9.9", true},      {"OldDump", "2.0", false},
        {"Window", "2.1.0.0", true},     {"Window", "2.3.0.0", true},       {"Window", "2.3.0.1", false},
        {"Window", "2.0.9", false},      {"Never", "2.0.0.0", false},       {"Segmented", "", false},
        {"Segmented", "Unknown", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.FeatureImplemented(c.Feature, c.Version), c.Expected) << c.Feature << " at " << c.Version;
    }
}

TEST(FeatureHistoryTest, NewestFirstAndNamesUniqueWithoutRegardToCase) {
    CFeatureHistory table;
    table.AddFeature("First", "1.0", "");
    table.AddFeature("Second", "", "2.0");
    EXPECT_EQ(table.Count(), 2);
    // Positions start at 1 and the newest entry comes first, so adding a feature moves the older
    // ones up by one.
    EXPECT_EQ(table.GetFeature(1)->Feature, "Second");
    EXPECT_EQ(table.GetFeature(2)->Feature, "First");
    EXPECT_EQ(table.GetFeature("FIRST")->MinVersion, "1.0");

    EXPECT_EQ(mwtest::ErrorNumber([&] { table.AddFeature("SECOND", "3.0", ""); }), vb::errDuplicateKey);
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.GetFeature("Second")->MaxVersion, "2.0") << "the failed add changed nothing";
    // With two entries, 3 is the first position past the end. Only the fact of an error is checked
    // here, not its number.
    EXPECT_NE(mwtest::ErrorNumber([&] { table.GetFeature(3); }), 0);
    EXPECT_NE(mwtest::ErrorNumber([&] { table.GetFeature("Third"); }), 0);
}

// Features need no application.
class DeviceFeatureTest : public DeviceFixture {
protected:
    bool CreateOnSetUp() override { return false; }
};

TEST_F(DeviceFeatureTest, BaselineOfTheModelStandsInWhileTheVersionIsNotKnown) {
    struct Case {
        const char* Model;
        const char* Version;
        const char* MinVersion;
        bool Expected;
    };
    const Case cases[] = {
        {"CDQ5790", "", "2.0.0.0", true},         // baseline 2.0.0.0
        {"CDQ5705", "Unknown", "2.2.0.0", true},  // baseline 2.2.0.0
        {"CDQ5705", "Unknown", "2.3.0.0", false},
        {"CDQ5746e", "", "2.5.0.0", true},
        {"CDQ310", "", "1.0.0.4", false},         // baseline 1.0.0.3
        {"CDQ3612", "", "1.0.0.1", true},
        {"CDQ5712", "", "2.3.0.0", true},
        {"CDQ5713", "", "2.3.0.1", false},
        {"CDQ5746", "", "2.0.0.0", true},
        {"TestDevice", "", "0.0.0.1", false},     // no baseline: the empty version is below every bound
        {"CDQ5790", "1.5.0.0", "2.0.0.0", false},  // a known version is used, not the baseline
    };
    int n = 0;
    for (const auto& c : cases) {
        // The addresses run from T00 to T07 and then start again, so the ninth of the eleven cases
        // gets T00 a second time. This works because each device is destroyed at the end of its
        // pass.
        auto owner = AddDevice("T0" + std::to_string(n++ % 8), c.Model);
        owner->SetVersion(c.Version);
        owner->AddFeature("Feature", c.MinVersion, "");
        EXPECT_EQ(owner->FeatureImplemented("Feature"), c.Expected) << c.Model << " version '" << c.Version << "'";
        EXPECT_EQ(owner->Version(), c.Version) << "the baseline does not become the version";
        EXPECT_FALSE(owner->FeatureImplemented("NeverAdded"));
        factory->DestroyDocument(owner);
    }
}

TEST_F(DeviceFeatureTest, ReportedVersionReplacesTheBaseline) {
    auto owner = AddDevice("F01", "CDQ5790");
    owner->AddFeature("Segmented", "2.0.0.0", "");
    EXPECT_TRUE(owner->FeatureImplemented("Segmented"));
    owner->SetDeviceValue("Version", vb::Variant("1.9.0.0"));
    EXPECT_EQ(owner->Version(), "1.9.0.0");
    EXPECT_FALSE(owner->FeatureImplemented("Segmented"));
    owner->SetDeviceValue("Version", vb::Variant("2.4.0.0"));
    EXPECT_TRUE(owner->FeatureImplemented("Segmented"));
}

TEST_F(DeviceFeatureTest, ModelFillsItsTableWhenCreatedAndADuplicateFails) {
    factory->AddDocumentTemplate("Featured", "FeaturedDevice");
    factory->RegisterDocumentClass("FeaturedDevice", [] {
        auto made = std::make_shared<TestDevice>(TestDevice::DefaultSettings(), "CDQ5790");
        // The hook receives the device as an argument instead of capturing the shared pointer; a
        // device holding a function that holds the device would never be freed. It is set before
        // the factory gets the object, so the table is already full when CreateDocument() returns.
        made->onInitFeatures = [](TestDevice& self) {
            self.AddFeature("Segmented", "2.0.0.0", "");
            self.AddFeature("Presets", "2.1.0.0", "");
        };
        return DocumentRef(made);
    });
    auto owner = std::dynamic_pointer_cast<TestDevice>(factory->CreateDocument("Featured", "FeaturedDevice", chain));
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->FeatureImplemented("segmented"));
    EXPECT_FALSE(owner->FeatureImplemented("Presets"));
    // The name alone decides about a duplicate, again without regard to case; the empty bounds do
    // not make it another feature.
    EXPECT_EQ(mwtest::ErrorNumber([&] { owner->AddFeature("PRESETS", "", ""); }), vb::errDuplicateKey);
}

} // namespace
} // namespace mwtest
