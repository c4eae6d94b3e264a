// The standard design the generators' tests run on was placed on its channels by hand; the real mapper,
// given the same signals and devices through the wizard model, must place every one of them the same way,
// or the generators' golden files describe a project the wizard never makes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/Variant.h"
#include "support/wizard/GenerationDesigns.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/CMapping.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"

namespace mwtest {
namespace {

// Signal name -> device address, slot list and channel, for every occupied slot of the devices.
using Placement = std::map<std::string, std::string>;

Placement PlacementOf(const DesignDevices& devices) {
    Placement where;
    for (const auto& device : devices.Items()) {
        const std::pair<const char*, const CDeviceSpec::SlotList*> lists[] = {
            {"mic in", &device->MicInputs()},     {"line in", &device->LineInputs()},
            {"tel in", &device->TelInputs()},     {"IP tel in", &device->IPTelInputs()},
            {"line out", &device->LineOutputs()}, {"tel out", &device->TelOutputs()},
            {"IP tel out", &device->IPTelOutputs()}, {"speaker out", &device->SpkrOutputs()},
        };
        for (const auto& [kind, list] : lists) {
            for (const auto& slot : list->Items()) {
                if (slot->IsFree()) continue;
                std::string name;
                if (const auto input = slot->SecondObject.As<CInputSpec>()) name = "in " + input->Name;
                if (const auto output = slot->SecondObject.As<COutputSpec>()) name = "out " + output->Name;
                where[name] = device->Address() + " " + kind + " " + vb::CStr(slot->FirstObject);
            }
        }
    }
    return where;
}

TEST(StandardDesignMapping, TheStandardMapperPlacesTheSignalsWhereTheHandPlacementPutThem) {
    const StandardDesign design = MakeStandardDesign();
    const Placement byHand = PlacementOf(*design.Devices);
    ASSERT_FALSE(byHand.empty());

    // The design's signals are those the devices hold; the model gets them in the order the hand placement
    // took them, each once.
    CProjectWizard w;
    for (const auto& device : design.Devices->Items()) {
        w.UserDeviceList.Add(device, device->Key());
        for (const auto* list : {&device->MicInputs(), &device->LineInputs(), &device->TelInputs(),
                                 &device->IPTelInputs(), &device->LineOutputs(), &device->TelOutputs(),
                                 &device->IPTelOutputs(), &device->SpkrOutputs()}) {
            for (const auto& slot : list->Items()) {
                if (const auto input = slot->SecondObject.As<CInputSpec>();
                    input && !w.UserInputList.Contains(input->Key()))
                    w.UserInputList.Add(input, input->Key());
                if (const auto output = slot->SecondObject.As<COutputSpec>();
                    output && !w.UserOutputList.Contains(output->Key()))
                    w.UserOutputList.Add(output, output->Key());
            }
        }
    }
    w.RemoveAllMappings();
    ASSERT_TRUE(PlacementOf(*design.Devices).empty());
    std::int32_t code = -1;
    EXPECT_TRUE(w.AutoMapSignals(code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(PlacementOf(*design.Devices), byHand);
    for (const auto& input : w.UserInputList.Items()) EXPECT_FALSE(input->MappedSignalName.empty()) << input->Name;
    for (const auto& output : w.UserOutputList.Items())
        EXPECT_FALSE(output->MappedSignalName.empty()) << output->Name;
}

}  // namespace
}  // namespace mwtest
