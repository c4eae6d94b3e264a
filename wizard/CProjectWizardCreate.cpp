// Project creation: the finished design goes to the back end of its mapping type, which builds the workspace,
// the project and its devices.

#include <memory>
#include <string>

#include "project/CProject.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CStdProjectWizardBackend.h"
#include "wizard/CZoneProjectWizardBackend.h"

namespace {

// The back end must work on the model's own collections, not copies: what it changes the pages see. The
// model is not itself shared, so the pointer does not own; Backend lives in the model and ends with it.
template <typename T>
std::shared_ptr<T> CreateProjectOwnList(T& list) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &list);
}

}  // namespace

std::shared_ptr<CProject> CProjectWizard::CreateProject(bool CreateZonesReport, const std::string& ZoneTableFileName,
                                                        bool CreateRoutingReport,
                                                        const std::string& ZoneRoutingFileName) {
    if (!mApplication) return nullptr;
    if (mMappingType == 1) {
        auto zones = std::make_shared<CZoneProjectWizardBackend>();
        zones->SetZoneCollection(CreateProjectOwnList(UserZoneList));
        zones->SetZoneCrosspoints(CreateProjectOwnList(mZoneCrosspoints));
        zones->CreateZonesReport = CreateZonesReport;
        zones->ZoneTableFileName = ZoneTableFileName;
        zones->CreateRoutingReport = CreateRoutingReport;
        zones->ZoneRoutingFileName = ZoneRoutingFileName;
        Backend = zones;
        Backend->SetRouteStereoSeparately(RoutingStyleCode == 1);
    } else {
        Backend = std::make_shared<CStdProjectWizardBackend>();
        Backend->SetRouteStereoSeparately(StereoAndMonoAmpsExist());
    }
    Backend->SetDeviceCollection(CreateProjectOwnList(UserDeviceList));
    Backend->SetApplication(mApplication);
    return Backend->GenerateDevicesAndAttributes(SummaryText);
}
