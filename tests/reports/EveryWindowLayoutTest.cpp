// Every report window checked by the one layout rule (support/WindowLayoutCheck.h), as Print Preview opens
// it: the project's, the chain's and each model's. The pages' own text is checked elsewhere; this is the
// window round them. Each window leaves its picture in build/screenshots/windows/.

#include "ReportFixture.h"
#include "support/WindowLayoutCheck.h"

namespace mwtest {
namespace {

class EveryWindowLayoutReports : public ReportFixture {};

TEST_F(EveryWindowLayoutReports, TheProjectsTheChainsAndEachModelsWindow) {
    auto project = NewProject("P");
    auto chain = NewChain(project, "C1", "Comm #1");
    std::vector<std::string> problems;
    auto check = [&](reports::FReportWindow* window, const std::string& name) {
        ASSERT_TRUE(window) << name;
        for (std::string& p : CheckWindowLayout(*window, name))
            problems.push_back(std::move(p));
    };
    struct Model {
        const char* ClassName;
        const char* Address;
        const char* View;
    };
    for (const Model& m : {Model{"CDQ5790", "F00", "FDQ57xxReport"}, Model{"CDQ5746e", "H01", "FDQ57xxReport"},
                           Model{"CDQ5746", "B02", "FDQ57xxReport"}, Model{"CDQ5713", "S03", "FDQ57xxReport"},
                           Model{"CDQ5712", "Q04", "FDQ57xxReport"}, Model{"CDQ5705", "T05", "FDQ57xxReport"}}) {
        DocumentRef device = NewDevice(chain, m.ClassName, m.Address);
        check(Preview(device, m.View), std::string("FReportWindow-") + (m.ClassName + 1));
    }
    for (const Model& m : {Model{"CDQ3612", "C00", "FDQ3612Report"}, Model{"CDQ310", "A00", "FDQ310Report"}}) {
        DocumentRef device = NewDevice(chain, m.ClassName, m.Address);
        Select(device);
        Commands().mnuFile_PrintPreview_Click();
        QApplication::processEvents();
        check(Window(m.View, device), std::string("FReportWindow-") + (m.ClassName + 1));
    }
    check(Preview(chain, "FDeviceChainReport"), "FReportWindow-chain");
    check(Preview(project, "FProjectReport"), "FReportWindow-project");
    ExpectNoLayoutProblems(problems);
}

} // namespace
} // namespace mwtest
