// The wizard model's state: a new model, its plain properties and the catalogue look-ups by type code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/VBError.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CStdSignalMapper.h"
#include "wizard/CZoneSignalMapper.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

TEST(ProjectWizardState, ANewModelAndItsPlainProperties) {
    CProjectWizard wizard;
    // Counts cannot be negative, so a sum of 0 shows that all six collections are empty.
    EXPECT_EQ(wizard.AddInputList.Count() + wizard.UserInputList.Count() + wizard.UserDefinedOutputList.Count() +
                  wizard.SigRemapList.Count() + wizard.UserDeviceList.Count() + wizard.UserZoneList.Count(),
              0);
    EXPECT_EQ(wizard.MappingType(), 0);
    EXPECT_EQ(wizard.RoutingStyleCode, 0);
    EXPECT_EQ(wizard.SummaryText, "");
    EXPECT_EQ(wizard.FreeMicZones(), 16);
    EXPECT_EQ(wizard.FreeAmpZones(), 16);
    // The free zones are 16 less the zones counted: 16 - 3 = 13.
    wizard.MicZoneCount = 3;
    EXPECT_EQ(wizard.FreeMicZones(), 13);
    // ZoneCrosspoints hands out a reference to one collection, so a row added through one call is
    // counted through the next.
    EXPECT_EQ(&wizard.ZoneCrosspoints(), &wizard.ZoneCrosspoints());
    wizard.ZoneCrosspoints().Add(std::make_shared<CZoneRow>(), "IDZ");
    EXPECT_EQ(wizard.ZoneCrosspoints().Count(), 1);

    // Each type differs from the one before it, including the 0 at the start, so a setter that did
    // nothing would fail at each step.
    for (const std::int32_t type : {1, 2, 0}) {
        wizard.SetMappingType(type);
        EXPECT_EQ(wizard.MappingType(), type);
    }

    wizard.ZoneMappingOptions = 2;
    wizard.RoutingStyleCode = 1;
    // False goes first because it must leave both options alone; after the call with true they are
    // 0 and could no longer show that.
    wizard.SetHaveModifiedInputsOrOutputs(false);
    EXPECT_EQ(wizard.ZoneMappingOptions, 2);
    EXPECT_EQ(wizard.RoutingStyleCode, 1);
    wizard.SetHaveModifiedInputsOrOutputs(true);
    EXPECT_TRUE(wizard.HaveModifiedInputsOrOutputs());
    EXPECT_EQ(wizard.ZoneMappingOptions, 0);
    EXPECT_EQ(wizard.RoutingStyleCode, 0);
}

// One wizard takes the steps in order, because a type other than 0 and 1 keeps the mapper left by
// the step before: 2 after 1 has a zone mapper, 2 after 0 a standard one.
TEST(ProjectWizardState, TheMappingTypeChoosesTheSignalMapper) {
    CProjectWizard wizard;
    ASSERT_NE(dynamic_cast<CStdSignalMapper*>(wizard.SignalMapper().get()), nullptr);
    struct Step {
        std::int32_t type;
        bool zones;  // a zone mapper afterwards, else a standard one
        bool fresh;  // a new mapper object
    };
    // 0 and 1 make a fresh mapper even when the type does not change; other values keep the mapper.
    const Step steps[] = {{1, true, true}, {1, true, true}, {2, true, false}, {5, true, false},
                          {0, false, true}, {0, false, true}, {2, false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.type);
        // Holding the old mapper keeps it alive, so a new one cannot take the same address and
        // pass for it.
        const auto before = wizard.SignalMapper();
        wizard.SetMappingType(step.type);
        EXPECT_EQ(wizard.MappingType(), step.type);
        const auto after = wizard.SignalMapper();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(dynamic_cast<CZoneSignalMapper*>(after.get()) != nullptr, step.zones);
        EXPECT_EQ(dynamic_cast<CStdSignalMapper*>(after.get()) != nullptr, !step.zones);
        EXPECT_EQ(after != before, step.fresh);
    }
}

// The keys are the type codes in decimal: 0x40000002 is filed as 1073741826. Bit 0x20000000 sends
// a look-up to the user-defined list; 0x60009C41 has it, 0x40000002 does not.
TEST(ProjectWizardState, FindInputAndOutputChooseTheCatalogueByTheUserBit) {
    CProjectWizard wizard;
    auto builtIn = std::make_shared<CInputSpec>();
    builtIn->sig = 0x40000002;
    wizard.AddInputList.Add(builtIn, "1073741826");
    auto user = std::make_shared<CInputSpec>();
    user->sig = 0x60009C41;
    wizard.UserDefinedInputList.Add(user, "1610652737");
    auto userOut = std::make_shared<COutputSpec>();
    userOut->sig = 0x20009C42;
    wizard.UserDefinedOutputList.Add(userOut, "536910914");
    // The same code in the wrong catalogue must not be found.
    wizard.AddOutputList.Add(std::make_shared<COutputSpec>(), "1610652737");

    EXPECT_EQ(wizard.FindInput(0x40000002), builtIn);
    EXPECT_EQ(wizard.FindInput(0x60009C41), user);
    EXPECT_EQ(wizard.FindOutput(0x20009C42), userOut);
    // 2 lacks the user bit and is filed nowhere; 0x20009C42 has it but is filed among the outputs
    // only.
    for (const std::int32_t missing : {2, 0x20009C42}) {
        try {
            wizard.FindInput(missing);
            // Reached only when FindInput returns instead of throwing.
            ADD_FAILURE() << missing;
        } catch (const vb::VBError& e) {
            EXPECT_EQ(e.Number, 5) << missing;
        }
    }
    EXPECT_THROW(wizard.FindOutput(0x60009C41), vb::VBError);
}

}  // namespace
}  // namespace mwtest
