// Project creation from the wizard model: which back end the design goes to and with which routing choice,
// and a design chosen, addressed, mapped and summarised through the model's own operations becoming a
// workspace project.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GenerationFixture.h"
#include "comm/IDevice.h"
#include "platform/runtime/Variant.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "support/wizard/XlsCells.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CStdProjectWizardBackend.h"
#include "wizard/CZoneProjectWizardBackend.h"
#include "wizard/CZoneSpec.h"

namespace mwtest {
namespace {

namespace createcodes {
constexpr std::int32_t kTable = 2000, kStereoProgram = 0x40000002, kPhone = 1, kExternal = 10,
                       kStereoExternal = 0x4000000A;
}

class WizardCreateProject : public GenerationFixture {
protected:
    void SetUp() override {
        GenerationFixture::SetUp();
        Catalogues(W);
    }
    void In(std::int32_t sig, int n) {
        for (int i = 0; i < n; ++i) {
            const std::string suffix = " " + std::to_string(++mCount);
            std::shared_ptr<CInputSpec> l, r;
            if (sig & 0x40000000)
                W.AddStereoInput(sig, "In", suffix, l, r);
            else
                W.AddMonoInput(sig, "In", suffix, l);
            // A codec or telephone brings its return, as the input page adds it.
            if (W.FindInput(sig)->HasComplement) {
                std::shared_ptr<COutputSpec> o, orr;
                if (sig & 0x40000000)
                    W.AddStereoOutputAsComplement(sig, "In", l, r, suffix, o, orr);
                else
                    W.AddMonoOutputAsComplement(sig, "In", l, suffix, o);
            }
        }
    }
    void Out(std::int32_t sig, int n) {
        for (int i = 0; i < n; ++i) {
            const std::string suffix = " " + std::to_string(++mCount);
            std::shared_ptr<COutputSpec> l, r;
            if (sig & 0x40000000)
                W.AddStereoOutput(sig, "Out", suffix, l, r);
            else
                W.AddMonoOutput(sig, "Out", suffix, l);
        }
    }
    // What the device and connection pages do: the chosen devices each get the next free ID as they join the
    // design, the signals are mapped afresh and the summary is written.
    // The catalogues a wizard run starts with.
    static void Catalogues(CProjectWizard& w) {
        w.InitAddInputList();
        w.InitAddOutputList();
        w.InitAddDeviceList();
    }
    void SelectAddressMapAndSummarise() {
        ASSERT_TRUE(W.ReadDeviceCombos());
        CProjectWizard::List<CDeviceSpec> selected;
        std::int16_t mic = 0, line = 0, out = 0, phone = 0;
        std::int32_t code = -1;
        ASSERT_TRUE(W.AutoSelectDevices(selected, mic, line, out, phone, code));
        W.UserDeviceList.Clear();
        for (const auto& d : selected.Items()) {
            d->SetAddress(W.UniqueID(d->Name));
            W.UserDeviceList.Add(d, d->Key());
        }
        W.RemoveAllMappings();
        ASSERT_TRUE(W.AutoMapSignals(code)) << code;
        ASSERT_TRUE(W.BuildSummary());
    }

    CProjectWizard W;

private:
    int mCount = 0;
};

using WizardCreateProjectWithZones = WizardCreateProject;

TEST_F(WizardCreateProject, WithoutAnApplicationNothingIsMade) {
    EXPECT_EQ(W.CreateProject(false, "", false, ""), nullptr);
    EXPECT_EQ(W.Backend, nullptr);
}

TEST_F(WizardCreateProject, TheMappingTypeChoosesTheBackEndAndItsRouting) {
    using namespace createcodes;
    struct Case {
        const char* what;
        std::int32_t mappingType, routingStyle;
        bool stereoAmp, monoAmp;
        bool zoneBackend, routeApart;
    };
    const Case cases[] = {
        {"zones, routing style 1", 1, 1, false, true, true, true},
        {"zones, routing style 2", 1, 2, true, true, true, false},
        {"no zones, stereo and mono amplifiers", 0, 0, true, true, false, true},
        {"no zones, mono amplifiers only", 0, 1, false, true, false, false},
        {"no zones, stereo amplifiers only", 0, 1, true, false, false, false},
        {"mapping type 2 is standard", 2, 1, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProjectWizard w;
        Catalogues(w);
        // One device, so that each back end has something to build.
        auto device = w.AddDeviceList.Item(1)->Copy();
        device->SetAddress(w.UniqueID(device->Name));
        w.UserDeviceList.Add(device, device->Key());
        std::shared_ptr<COutputSpec> l, r, m;
        if (c.stereoAmp) w.AddStereoOutput(kStereoExternal, "Stereo", "", l, r);
        if (c.monoAmp) w.AddMonoOutput(kExternal, "Mono", "", m);
        w.SetMappingType(c.mappingType);
        w.RoutingStyleCode = c.routingStyle;
        w.SetApplication(app);
        // The design has no zones: the zone back end says so and stops, which is all this table needs of it.
        if (c.zoneBackend) Prompter().ExpectMsgBox("The design has no sound-reinforcement zones.", platform::vbOK);
        w.CreateProject(true, "gains.xls", true, "routing.xls");
        ASSERT_NE(w.Backend, nullptr);
        const auto zones = std::dynamic_pointer_cast<CZoneProjectWizardBackend>(w.Backend);
        EXPECT_EQ(zones != nullptr, c.zoneBackend);
        EXPECT_EQ(std::dynamic_pointer_cast<CStdProjectWizardBackend>(w.Backend) != nullptr, !c.zoneBackend);
        EXPECT_EQ(w.Backend->RouteStereoSeparately(), c.routeApart);
        EXPECT_EQ(w.Backend->Application(), app);
        EXPECT_EQ(w.Backend->DeviceCollection().get(), &w.UserDeviceList) << "the model's own devices";
        if (zones) {
            EXPECT_EQ(zones->ZoneCollection().get(), &w.UserZoneList);
            EXPECT_EQ(zones->ZoneCrosspoints().get(), &w.ZoneCrosspoints());
            EXPECT_TRUE(zones->CreateZonesReport);
            EXPECT_EQ(zones->ZoneTableFileName, "gains.xls");
            EXPECT_TRUE(zones->CreateRoutingReport);
            EXPECT_EQ(zones->ZoneRoutingFileName, "routing.xls");
        }
    }
}

TEST_F(WizardCreateProject, TheFirstTableDesignBecomesAProjectWithTheSummaryAsDescription) {
    using namespace createcodes;
    In(kTable, 4);
    In(kStereoProgram, 1);
    In(kPhone, 1);
    Out(kExternal, 2);
    SelectAddressMapAndSummarise();
    ASSERT_EQ(W.UserDeviceList.Count(), 1);
    EXPECT_EQ(W.UserDeviceList.Item(1)->Address(), "B00");
    W.SetApplication(app);

    const auto project = W.CreateProject(false, "", false, "");
    ASSERT_TRUE(project);
    EXPECT_EQ(vb::CStr(project->GetValue("Description")), W.SummaryText);
    const auto chain = project->DeviceChain(1);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->InstanceName(), "Comm #1");
    EXPECT_EQ(chain->Session(), "Local");
    // The chain also holds its bus auto-mixer; the devices are the documents that speak for a unit.
    int devices = 0;
    for (const auto& doc : chain->Devices()) devices += dynamic_cast<IDevice*>(doc.get()) != nullptr;
    EXPECT_EQ(devices, 1);
    const auto device = DocumentAt(chain, "B00");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->InstanceName(), "DQ5746:00");

    // A second run makes a second back end and a second project.
    const auto first = W.Backend;
    const auto again = W.CreateProject(false, "", false, "");
    ASSERT_TRUE(again);
    EXPECT_NE(again, project);
    EXPECT_NE(W.Backend, first);
}

TEST_F(WizardCreateProjectWithZones, AZoneDesignBecomesAProjectWithBothReportsAndItsTemplateMakesItAgain) {
    using namespace createcodes;
    // A user-defined line input, as the user's signal library brings it.
    auto feed = std::make_shared<CInputSpec>();
    feed->Name = "Lectern feed";
    feed->sig = 0x20009C41;
    feed->SignalClass = 4;
    feed->DefaultLabel = "Lectern";
    W.UserDefinedInputList.Add(feed, std::to_string(feed->sig));
    In(kTable, 4);
    In(feed->sig, 1);
    Out(kExternal, 2);
    W.SetMappingType(1);
    std::string message;
    ASSERT_TRUE(W.AutoSelectZones(message)) << message;
    ASSERT_EQ(W.UserZoneList.Count(), 2);
    ASSERT_TRUE(W.ReadDeviceCombos());
    CProjectWizard::List<CDeviceSpec> selected;
    std::int16_t mic = 0, line = 0, out = 0, phone = 0;
    std::int32_t code = -1;
    ASSERT_TRUE(W.AutoSelectDevices(selected, mic, line, out, phone, code)) << code;
    ASSERT_TRUE(W.ValidateHalvinAddresses());
    ASSERT_TRUE(W.BuildSummary());
    W.SetApplication(app);

    const std::string gains = (Folders().Root() / "gains.xls").string(),
                      routing = (Folders().Root() / "routing.xls").string();
    const auto project = W.CreateProject(true, gains, true, routing);
    ASSERT_TRUE(project);
    EXPECT_EQ(vb::CStr(project->GetValue("Description")), W.SummaryText);
    ASSERT_TRUE(project->DeviceChain(1));
    EXPECT_EQ(project->DeviceChain(1)->InstanceName(), "Comm #1");
    for (const auto& report : {gains, routing}) {
        const XlsSheet sheet = ReadXls(report);
        EXPECT_TRUE(sheet.Opened) << report << ": " << sheet.Error;
    }
    const auto made = Snapshot(project->DeviceChain(1));

    // The template, read into a fresh model, makes the same devices with the same settings.
    const std::string path = (Folders().Root() / "room.pmt").string();
    ASSERT_TRUE(W.SaveToFile(path));
    CProjectWizard again;
    Catalogues(again);
    ASSERT_TRUE(again.ReadFromFile(path, message)) << message;
    EXPECT_EQ(again.MappingType(), 1);
    EXPECT_EQ(again.UserZoneList.Count(), 2);
    // A template keeps each device's channels but not which zones it serves, nor a zone's devices: the zone
    // mapper works those out, and with zones the connect page always maps afresh on entry, as here.
    ASSERT_EQ(again.UserDeviceList.Count(), 1);
    EXPECT_FALSE(again.UserDeviceList.Item(1)->MicZoneAlpha);
    EXPECT_FALSE(again.UserDeviceList.Item(1)->AmpZoneAlpha);
    EXPECT_EQ(again.UserZoneList.Item(1)->Devices().Count(), 0);
    again.RemoveAllMappings();
    ASSERT_TRUE(again.AutoMapSignals(code)) << code;
    ASSERT_TRUE(again.BuildSummary());
    EXPECT_EQ(again.SummaryText, W.SummaryText);
    again.SetApplication(app);
    const auto remade = again.CreateProject(false, "", false, "");
    ASSERT_TRUE(remade);
    ASSERT_TRUE(remade->DeviceChain(1));
    EXPECT_EQ(Snapshot(remade->DeviceChain(1)), made);
}

}  // namespace
}  // namespace mwtest
