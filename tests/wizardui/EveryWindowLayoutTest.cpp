// Every page of the project wizard checked by the one layout rule (support/WindowLayoutCheck.h): each page
// of the zone sequence as it opens, the second mode of each page that has two, and the zone pages with as
// few and as many zones as the matrix holds, their names as long as the user types them. Each page leaves
// its picture in build/screenshots/windows/.

#include "ZonePagesFixture.h"

#include "support/WindowLayoutCheck.h"

namespace mwtest {
namespace {

using FW = FProjectWizard;

class EveryWindowLayoutWizard : public ZonePagesTest {
protected:
    void Check(const std::string& state) {
        Settle();
        FProjectWizard& d = Dialog();
        LayoutAllowances rules;
        // The zone matrix's captions reach over the grid's edge and over each other, so that the first row
        // and column meet at the grid's corner.
        for (int i = 0; i < 16; ++i) {
            rules.Over.push_back(&d.lbZone(i));
            rules.Over.push_back(&d.lbZoneOut(i));
        }
        const std::string name = "FProjectWizard-" + d.CurrentPageKey() + (state.empty() ? "" : "-" + state);
        for (std::string& p : CheckWindowLayout(d, name, rules))
            problems.push_back(std::move(p));
    }
    std::vector<std::string> problems;
};

TEST_F(EveryWindowLayoutWizard, EveryPageInEveryMode) {
    Open();
    AddSmallDesign();
    AddDevicesForDesign();
    VisitEveryPageInEveryMode([this](const std::string& state) { Check(state); });
    ExpectNoLayoutProblems(problems);
}

TEST_F(EveryWindowLayoutWizard, TheZonePagesWithLongZoneNames) {
    for (int count : {3, 16}) {
        Open();
        const auto mics = AddMics(count, "Lectern Microphone");
        const auto amps = AddAmps(count, "Loudspeaker Amplifier");
        for (std::size_t i = 0; i < mics.size(); ++i)
            MakeZone("Balcony Seats " + std::to_string(i + 1), {mics[i]}, amps[i]);
        EnterManualZones();
        Check(std::to_string(count) + "-zones");
        Dialog().GoToPage(FW::TabZoneGains);
        Check(std::to_string(count) + "-zones");
    }
    ExpectNoLayoutProblems(problems);
}

} // namespace
} // namespace mwtest
