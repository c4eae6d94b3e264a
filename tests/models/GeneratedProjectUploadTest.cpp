// A project the wizard generated, put online against the in-process simulator and synchronised with
// "Upload": the simulated devices then hold every generated value they keep, the bus crosspoints, macros and
// preset 16 included. Both designs of the generators' tests, placed on channels by hand as the mappers place
// them.

#include <gtest/gtest.h>

#include "ModelDocumentFixture.h"
#include "ProjectFixture.h"
#include "comm/IDevice.h"
#include "models/RegisterModelClasses.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "support/wizard/GenerationDesigns.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"
#include "wizard/CDeviceSpec.h"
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
        for (const auto& spec : devices.Items())
            sim.Add(SimModelOf(spec->Address()), spec->NumericalAddress(), "2.5.0");
        auto comm1 = Serial(1);
        comm1->Wire(link);
        backend.SetApplication(app);
        const auto project = backend.GenerateDevicesAndAttributes("Generated.");
        ASSERT_TRUE(project);
        Workspace()->SetActiveProject(project);
        EXPECT_EQ(project->Synchronize(nullptr, "Upload"), "Upload");
        const auto chain = project->DeviceChain(1);
        ASSERT_TRUE(chain);
        for (const auto& spec : devices.Items()) {
            SCOPED_TRACE(spec->Address());
            DocumentRef doc;
            for (const auto& candidate : chain->Devices())
                if (dynamic_cast<IDevice&>(*candidate).Address() == spec->Address()) doc = candidate;
            ASSERT_TRUE(doc);
            auto* device = sim.Find(spec->Address());
            ASSERT_TRUE(device);
            EXPECT_EQ(DifferencesFromSim(doc, *device), Lines{});
        }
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

}  // namespace
}  // namespace mwtest
