// Times the wizard model's design operations on the largest design its limits allow, without zones and
// with its sixteen zones: AutoSelectZones, AutoSelectDevices on the generated combination table, and
// AutoMapSignals on the selected devices after RemoveAllMappings. Every run uses a fresh model; only the
// call is timed. Prints the median and slowest run, the results, and the candidates the zone search tried.
//
// Then the dialog on the same design, devices chosen and connected automatically: entering Select Devices
// (the search and the device tree) and then Connect (the connections and the three trees), each page
// change timed with its painting, on a fresh dialog every run (offscreen, real clock, every box answered
// with its default button and counted); and the zone pages: entering Create Zones and Set Zone Gains.

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WizardLargestDesign.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TreeView.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"

namespace {

constexpr int kRuns = 50;
using Clock = std::chrono::steady_clock;

// prepare builds the model up to the call; call runs the timed operation and returns its outcome.
void Time(const char* what, bool zones, const std::function<void(CProjectWizard&)>& prepare,
          const std::function<std::string(CProjectWizard&)>& call) {
    std::vector<double> millis;
    std::string outcome;
    for (int run = 0; run < kRuns; ++run) {
        CProjectWizard w;
        if (!w.ReadDeviceCombos()) {
            std::printf("%s: the combination table beside the program cannot be read\n", what);
            return;
        }
        mwtest::BuildLargestWizardDesign(w, zones);
        prepare(w);
        const auto start = Clock::now();
        outcome = call(w);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(millis.begin(), millis.end());
    std::printf("%s: median %.2f ms, slowest %.2f ms over %d runs; %s\n", what,
                (millis[kRuns / 2 - 1] + millis[kRuns / 2]) / 2, millis.back(), kRuns, outcome.c_str());
}

std::string Select(CProjectWizard& w) {
    CProjectWizard::List<CDeviceSpec> selected;
    std::int16_t mic = 0, line = 0, out = 0, phone = 0;
    std::int32_t code = 0;
    const bool found = w.AutoSelectDevices(selected, mic, line, out, phone, code);
    if (w.MappingType() == 0)
        for (const auto& d : selected.Items()) w.UserDeviceList.Add(d, d->Key());
    return std::string(found ? "True" : "False") + ", ErrorCode " + std::to_string(code) + ", " +
           std::to_string(selected.Count()) + " devices, " + std::to_string(w.LastCandidatesTried) +
           " candidates mapped";
}

void Selected(CProjectWizard& w) {
    Select(w);
    w.RemoveAllMappings();
}

std::string Map(CProjectWizard& w) {
    std::int32_t code = -1;
    const bool mapped = w.AutoMapSignals(code);
    return std::string(mapped ? "True" : "False") + ", ErrorCode " + std::to_string(code);
}

std::string Zones(CProjectWizard& w) {
    std::string message;
    const bool made = w.AutoSelectZones(message);
    return std::string(made ? "True" : "False") + ", " + std::to_string(w.UserZoneList.Count()) + " zones";
}

// Answers every box with its default button, as Enter would, and counts them.
class DefaultAnswers : public platform::Prompter {
public:
    int MsgBox(const std::string&, int style, const std::string&) override {
        ++Boxes;
        return platform::DefaultButtonResult(style);
    }
    bool InputBox(const std::string&, const std::string&, const std::string&, std::string& text) override {
        ++Boxes;
        text.clear();
        return false;
    }
    bool ShowOpen(platform::FileDialog&) override { return false; }
    bool ShowSave(platform::FileDialog&) override { return false; }
    int Boxes = 0;
};

double Median(std::vector<double> millis) {
    std::sort(millis.begin(), millis.end());
    const std::size_t n = millis.size();
    return n % 2 ? millis[n / 2] : (millis[n / 2 - 1] + millis[n / 2]) / 2;
}

double TimedPageChange(FProjectWizard& d, std::int16_t tab) {
    const auto start = Clock::now();
    d.GoToPage(tab);
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void TimeDialogPages() {
    constexpr int kDialogRuns = 20;
    auto prompter = std::make_shared<DefaultAnswers>();
    const auto previous = platform::SetPrompter(prompter);
    std::vector<double> devices, connect;
    std::string outcome;
    for (int run = 0; run < kDialogRuns; ++run) {
        // Unloading deletes the dialog later; the guard tells whether it is gone.
        QPointer<FProjectWizard> d = new FProjectWizard();
        if (!d->LoadConfiguration()) {
            std::printf("dialog: the combination table beside the program cannot be read\n");
            delete d.data();
            break;
        }
        d->obSelectDevices(0).SetValue(true);
        d->obMapping(0).SetValue(true);
        mwtest::BuildLargestWizardDesign(d->Wizard(), false);
        d->Show();
        QApplication::processEvents();
        devices.push_back(TimedPageChange(*d, FProjectWizard::TabDevices));
        connect.push_back(TimedPageChange(*d, FProjectWizard::TabConnect));
        outcome = std::to_string(d->Wizard().UserDeviceList.Count()) + " devices, " +
                  std::to_string(d->tvMapDevices->Nodes().Count()) + " device tree nodes, " +
                  (d->Wizard().UnmappedSignalsExist() ? "some signals unconnected" : "every signal connected");
        platform::Unload(*d);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete d.data();
    }
    platform::SetPrompter(previous);
    if (devices.empty()) return;
    std::printf("entering Select Devices, automatic: median %.2f ms, slowest %.2f ms over %zu runs\n",
                Median(devices), *std::max_element(devices.begin(), devices.end()), devices.size());
    std::printf("entering Connect, automatic: median %.2f ms, slowest %.2f ms over %zu runs; %s; %d boxes\n",
                Median(connect), *std::max_element(connect.begin(), connect.end()), connect.size(),
                outcome.c_str(), prompter->Boxes);
}

// The zone pages on the design with its sixteen zones: entering Create Zones with the zones kept as made
// (the zone, amplifier and microphone trees), then Set Zone Gains (the matrix and its captions); and
// entering Create Zones with automatic zones on the design without zones (the zones made, then the trees).
void TimeZonePages() {
    constexpr int kDialogRuns = 20;
    auto prompter = std::make_shared<DefaultAnswers>();
    const auto previous = platform::SetPrompter(prompter);
    std::vector<double> manual, gains, automatic;
    std::string outcome, automaticOutcome;
    for (int run = 0; run < 2 * kDialogRuns; ++run) {
        const bool byHand = run % 2 == 0;
        QPointer<FProjectWizard> d = new FProjectWizard();
        if (!d->LoadConfiguration()) {
            std::printf("zone pages: the combination table beside the program cannot be read\n");
            delete d.data();
            break;
        }
        mwtest::BuildLargestWizardDesign(d->Wizard(), byHand);
        d->Show();
        QApplication::processEvents();
        // The zone sequence, chosen as its option does once the dialog is up.
        d->obUseZones->SetValue(true);
        d->obDefineZones(byHand ? 1 : 0).SetValue(true);
        (byHand ? manual : automatic).push_back(TimedPageChange(*d, FProjectWizard::TabSetZones));
        if (byHand) {
            gains.push_back(TimedPageChange(*d, FProjectWizard::TabZoneGains));
            outcome = std::to_string(d->Wizard().UserZoneList.Count()) + " zones, " +
                      std::to_string(d->tvZones->Nodes().Count()) + " zone tree nodes, " +
                      std::to_string(d->tvMics->Nodes().Count() + d->tvAmps->Nodes().Count()) +
                      " nodes of free microphones and amplifiers";
        } else {
            automaticOutcome = std::to_string(d->Wizard().UserZoneList.Count()) + " zones, " +
                               std::to_string(d->tvZones->Nodes().Count()) + " zone tree nodes";
        }
        platform::Unload(*d);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete d.data();
    }
    platform::SetPrompter(previous);
    if (manual.empty()) return;
    std::printf("entering Create Zones, zones by hand: median %.2f ms, slowest %.2f ms over %zu runs; %s\n",
                Median(manual), *std::max_element(manual.begin(), manual.end()), manual.size(),
                outcome.c_str());
    std::printf("entering Set Zone Gains: median %.2f ms, slowest %.2f ms over %zu runs\n", Median(gains),
                *std::max_element(gains.begin(), gains.end()), gains.size());
    std::printf("entering Create Zones, automatic zones: median %.2f ms, slowest %.2f ms over %zu runs; %s; "
                "%d boxes\n",
                Median(automatic), *std::max_element(automatic.begin(), automatic.end()), automatic.size(),
                automaticOutcome.c_str(), prompter->Boxes);
}

}  // namespace

const char* const kBenchUsage =
    "usage: wizard_design_bench\n"
    "Times the wizard's design operations on its largest design.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("wizard_design_bench", argc, argv, kBenchUsage)) return *answered;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // The offscreen platform says on every Show that it cannot raise a window; the figures are what counts.
    static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.contains(QLatin1String("does not support raise"))) standard(type, context, text);
    });
    platform::SetClockBackend(std::make_shared<platform::QtClock>());
    const auto nothing = [](CProjectWizard&) {};
    Time("AutoSelectZones", false, nothing, Zones);
    Time("AutoSelectDevices without zones", false, nothing, Select);
    Time("AutoMapSignals without zones", false, Selected, Map);
    Time("AutoSelectDevices with 16 zones", true, nothing, Select);
    Time("AutoMapSignals with 16 zones", true, Selected, Map);
    TimeDialogPages();
    TimeZonePages();
    return 0;
}
