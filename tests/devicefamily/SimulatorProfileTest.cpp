// The simulator's settings profile read by the client: downloaded into a document on the model's settings table,
// it leaves every attribute the device keeps a setting for away from the table's default, apart from the few the
// profile keeps so that the device stays reachable and takes uploads, and every attribute ends on the device's
// value.

#include <gtest/gtest.h>

#include <set>

#include "TransferFixture.h"
#include "devicefamily/DQQueryWords.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "tools/devsim/SettingsProfile.h"

namespace mwtest {
namespace {

class SimulatorProfile : public TransferFixture {};

TEST_F(SimulatorProfile, ADownloadLeavesNoSettingTheDeviceKeepsAtItsDefault) {
    // The protocol modes, the locks, the reporting switches, the status, the momentary words and the labels of
    // the read-only factory presets. The speed and flow control hold the device's values in another type than
    // the table's defaults, so they are not listed.
    std::set<std::string> kept = {"ACKMode", "ErrorReporting", "NVLock",  "FrontLock", "Levels",
                                  "LevelSelect", "Gates",  "CameraGates", "DSPLoadEnable", "DSPLoad",
                                  "LastPresetExecuted"};
    for (int n = 0; n < 16; ++n) kept.insert("Preset" + std::to_string(n) + "Label");
    for (Model model : {Model::DQ5790, Model::DQ5746e, Model::DQ5746}) {
        SCOPED_TRACE(FixtureOf(model).FriendlyName);
        NewSim();
        const devsim::Model simModel = model == Model::DQ5790    ? devsim::Model::DQ5790
                                       : model == Model::DQ5746e ? devsim::Model::DQ5746e
                                                                 : devsim::Model::DQ5746;
        auto& device = AddSim(simModel, 3);
        devsim::LoadSettingsProfile(device, true);
        const std::string letter(1, FixtureOf(model).AddressLetter);
        auto doc = MakeTableDocument(model, letter + "03");
        doc->SetSupportsSegmentedDownload(true);
        RunDownload(*doc);
        EXPECT_EQ(done.size(), 1u);
        done.clear();
        EXPECT_EQ(TakeBoxes(), Lines{});
        EXPECT_EQ(DifferencesFromSim(*doc, device, model), Lines{});

        auto fresh = MakeTableDocument(model, letter + "97");
        fresh->SetOnline(false);
        std::set<std::string> atDefault;
        for (const auto& attribute : doc->Store()->Attributes()) {
            DQQuery query;
            if (!(attribute->Flags() & 0x1) || !DQBuildQuery(attribute->Name(), query) || query.ListsMacro) continue;
            if (!device.Has(query.Command)) continue;
            if (DataSourceValuesEqual(attribute->Value(), fresh->GetValue(attribute->Name())))
                atDefault.insert(attribute->Name());
        }
        std::set<std::string> expected = kept;
        if (model == Model::DQ5746) expected.insert({"DialNumber", "Phone"});
        EXPECT_EQ(atDefault, expected);
        fresh->Destroy();
        doc->Destroy();
    }
}

} // namespace
} // namespace mwtest
