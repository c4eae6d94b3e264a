// A project the wizard generated, put online against the in-process simulator and synchronised with
// "Upload": the simulated devices then hold every generated value they keep, the bus crosspoints, macros and
// preset 16 included. Both designs of the generators' tests, placed on channels by hand as the mappers place
// them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ModelDocumentFixture.h"
#include "ProjectFixture.h"
#include "comm/IDevice.h"
#include "devicefamily/IDQ57xx.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "models/RegisterModelClasses.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "support/wizard/GenerationDesigns.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CStdProjectWizardBackend.h"
#include "wizard/CZoneProjectWizardBackend.h"

namespace mwtest {
namespace {

using Lines = std::vector<std::string>;

devsim::Model SimModelOf(const std::string& address) {
    switch (address.front()) {
    case 'F': return devsim::Model::DQ5790;
    case 'B': return devsim::Model::DQ5746;
    case 'H': return devsim::Model::DQ5746e;
    case 'S': return devsim::Model::DQ5713;
    case 'Q': return devsim::Model::DQ5712;
    default: return devsim::Model::DQ5705;
    }
}

class GeneratedProjectUploadTest : public ProjectFixture {
protected:
    bool RealModels() const override { return true; }
    void RegisterClasses() override {
        ProjectFixture::RegisterClasses();
        RegisterModelDocumentClasses(*factory);
    }

    // The simulated devices of the design behind "Comm #1", the upload, and what each device then holds
    // that its document does not.
    void UploadAndCompare(IProjectWizardBackend& backend, const DesignDevices& devices) {
        UploadAndCompare(
            [&] {
                backend.SetApplication(app);
                return backend.GenerateDevicesAndAttributes("Generated.");
            },
            devices);
    }
    void UploadAndCompare(const std::function<std::shared_ptr<CProject>()>& generate, const DesignDevices& devices) {
        for (const auto& spec : devices.Items())
            sim.Add(SimModelOf(spec->Address()), spec->NumericalAddress(), "2.5.0");
        auto comm1 = Serial(1);
        comm1->Wire(link);
        const auto project = generate();
        ASSERT_TRUE(project);
        Workspace()->SetActiveProject(project);
        EXPECT_EQ(project->Synchronize(nullptr, "Upload"), "Upload");
        const auto chain = project->DeviceChain(1);
        ASSERT_TRUE(chain);
        for (const auto& spec : devices.Items()) {
            SCOPED_TRACE(spec->Address());
            DocumentRef doc;
            for (const auto& candidate : chain->Devices())
                if (auto* device = dynamic_cast<IDevice*>(candidate.get()); device && device->Address() == spec->Address())
                    doc = candidate;
            ASSERT_TRUE(doc);
            auto* simulated = sim.Find(spec->Address());
            ASSERT_TRUE(simulated);
            // Left out: values that read the same as text on both sides (a number of another width), the
            // device label, which the simulator keeps as its own, and preset 16, which the device lists in
            // an order of its own and is compared below by what it sets.
            Lines differences;
            for (const auto& line : DifferencesFromSim(doc, *simulated)) {
                const auto colon = line.find(": "), against = line.find(" against ");
                const std::string name = line.substr(0, colon);
                if (name == "DeviceLabel" || name == "Preset16Contents") continue;
                if (against != std::string::npos &&
                    line.substr(colon + 2, against - colon - 2) == line.substr(against + 9))
                    continue;
                differences.push_back(line);
            }
            EXPECT_EQ(differences, Lines{});
            std::string preset;
            for (const auto& presetLine : simulated->Preset(16)) preset += presetLine + "\r";
            EXPECT_EQ(PresetDifferences(*project, doc, preset), Lines{});
        }
    }

    // What preset 16 of the document sets that the simulator's preset 16 does not, each read into a new
    // document of the model in a chain of its own.
    Lines PresetDifferences(CProject& project, const DocumentRef& doc, const std::string& simulated) {
        const std::string address = dynamic_cast<IDevice&>(*doc).Address();
        auto read = [&](const std::string& chainName, const std::string& text) {
            auto scratch = project.CreateDeviceChain("Local", chainName);
            std::string given = address, name;
            auto reference = scratch->CreateDevice(given, name);
            dynamic_cast<IDQ57xx&>(*reference).RestoreSettingsFromString(text);
            return reference;
        };
        const auto ours = read("Comm #8", vb::CStr(doc->AttributeStore()->GetValue("Preset16Contents")));
        const auto theirs = read("Comm #9", simulated);
        Lines out;
        for (const auto& attribute : ours->AttributeStore()->Store()->Attributes()) {
            const std::string& name = attribute->Name();
            if (name.rfind("Preset", 0) == 0 || name.rfind("Macro", 0) == 0) continue;
            const std::string mine = vb::CStr(attribute->Value());
            const std::string held = vb::CStr(theirs->AttributeStore()->GetValue(name));
            if (mine != held) out.push_back(name + ": " + mine + " against " + held);
        }
        return out;
    }

    devsim::SimChain sim;
    devsim::SimLink link{sim};
};

TEST_F(GeneratedProjectUploadTest, TheStandardDesignReachesTheSimulatorWhole) {
    const StandardDesign design = MakeStandardDesign();
    CStdProjectWizardBackend backend;
    backend.SetRouteStereoSeparately(true);
    backend.SetDeviceCollection(design.Devices);
    UploadAndCompare(backend, *design.Devices);
}

TEST_F(GeneratedProjectUploadTest, TheZoneDesignReachesTheSimulatorWhole) {
    const ZoneDesign design = MakeZoneDesign();
    CZoneProjectWizardBackend backend;
    backend.SetDeviceCollection(design.Devices);
    backend.SetZoneCollection(design.Zones);
    backend.SetZoneCrosspoints(design.Table);
    UploadAndCompare(backend, *design.Devices);
}

// A design made the way the wizard's pages make it: signals added through the model, devices taken from its
// catalogue with the next free ID, the signals mapped by the model's mapper and the project made by the model.
class WizardDesign {
public:
    CProjectWizard W;
    WizardDesign() {
        W.InitAddInputList();
        W.InitAddOutputList();
        W.InitAddDeviceList();
    }
    void In(std::int32_t sig, int n) {
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<CInputSpec> l, r;
            const std::string suffix = " " + std::to_string(++mCount);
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
            std::shared_ptr<COutputSpec> l, r;
            const std::string suffix = " " + std::to_string(++mCount);
            if (sig & 0x40000000)
                W.AddStereoOutput(sig, "Out", suffix, l, r);
            else
                W.AddMonoOutput(sig, "Out", suffix, l);
        }
    }
    void Device(const std::string& model) {
        for (const auto& entry : W.AddDeviceList.Items()) {
            if (entry->Name != model) continue;
            auto device = entry->Copy();
            device->SetAddress(W.UniqueID(model));
            W.UserDeviceList.Add(device, device->Key());
            return;
        }
        FAIL() << "no catalogue model " << model;
    }

private:
    int mCount = 0;
};

TEST_F(GeneratedProjectUploadTest, AProjectTheWizardModelCreatesReachesTheSimulatorWhole) {
    WizardDesign d;
    d.In(2000, 4);        // table microphones
    d.In(0x40000002, 1);  // a stereo program
    d.In(1, 1);           // an analog telephone
    d.Out(10, 2);         // mono external amplifiers
    d.Device("DQ5746");
    std::int32_t code = -1;
    d.W.RemoveAllMappings();
    ASSERT_TRUE(d.W.AutoMapSignals(code)) << code;
    ASSERT_TRUE(d.W.BuildSummary());
    d.W.SetApplication(app);
    UploadAndCompare([&] { return d.W.CreateProject(false, "", false, ""); }, d.W.UserDeviceList);
    EXPECT_TRUE(std::dynamic_pointer_cast<CStdProjectWizardBackend>(d.W.Backend));
}

// One unit serves both zones: its microphones reach the other zone's amplifier through its matrix, and the
// zone it sends on its own bus slots comes back to it nowhere, as the device hears none of its own slot.
TEST_F(GeneratedProjectUploadTest, AZoneProjectTheWizardModelCreatesReachesTheSimulatorWhole) {
    WizardDesign d;
    d.In(2000, 4);  // wired microphones, two for each amplifier zone
    d.Out(10, 2);   // mono external amplifiers, a zone each
    d.W.SetMappingType(1);
    std::string message;
    ASSERT_TRUE(d.W.AutoSelectZones(message)) << message;
    d.Device("DQ5790");
    std::int32_t code = -1;
    d.W.RemoveAllMappings();
    ASSERT_TRUE(d.W.AutoMapSignals(code)) << code;
    ASSERT_TRUE(d.W.BuildSummary());
    d.W.SetApplication(app);
    UploadAndCompare([&] { return d.W.CreateProject(false, "", false, ""); }, d.W.UserDeviceList);
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoneProjectWizardBackend>(d.W.Backend));
}

}  // namespace
}  // namespace mwtest
