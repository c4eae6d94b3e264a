// Times the full report of a project of four chains of eight DQ5790 (F00 to F07 on each), every device with
// the settings profile of its simulated device and one user preset: the run with the presets' contents and
// its PDF export, then the same without presets. Prints on one line each the time against its goal (at most
// 5 s to the PDF with presets, on a busy machine), the page count, the peak memory and the load average.
// Runs offscreen, with its settings in a temporary folder. With a folder as its argument it keeps both PDFs
// there (with-presets.pdf, without-presets.pdf), so that a change can be compared page by page; the report
// date is fixed for that.

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "app/CApplication.h"
#include "app/Global.h"
#include "app/startup/RegisterTemplates.h"
#include "comm/IDevice.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Folders.h"
#include "platform/ui/PaintThreads.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "reports/RProjectMain.h"
#include "tools/devsim/Dq57xxDevice.h"
#include "tools/devsim/SettingsProfile.h"
#include "tools/devsim/SimChain.h"

namespace fs = std::filesystem;

namespace {

using BenchClock = std::chrono::steady_clock;

double Seconds(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// The goal for the report with presets, from its start to its PDF file written.
constexpr double kGoalSeconds = 5.0;

// The machine's load average over 1, 5 and 15 minutes, as the kernel gives it.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(in >> one >> five >> fifteen)) return "unknown";
    return one + " " + five + " " + fifteen;
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The simulated device's own lines through the document's reply handling, as a download stores them, with
// exactly one user preset kept.
void LoadProfile(const DocumentRef& doc, int number) {
    auto& device = dynamic_cast<IDevice&>(*doc);
    devsim::SimChain sim;
    auto& simulated = sim.Add(devsim::Model::DQ5790, number);
    devsim::LoadSettingsProfile(simulated, false);
    std::string text = "SWVER" + simulated.Firmware() + "\r";
    for (const auto& line : simulated.SettingsLines()) text += line + "\r";
    for (const auto& line : simulated.LabelLines()) text += line + "\r";
    device.RestoreSettingsFromString(text);
    auto& store = *doc->AttributeStore();
    bool kept = false;
    for (int n = 16; n <= 47; ++n) {
        std::string preset;
        for (const auto& line : simulated.Preset(n)) preset += line + "\r";
        if (kept) preset.clear();
        kept = kept || !preset.empty();
        store.SetDeviceValue("Preset" + std::to_string(n) + "Contents", vb::Variant(preset));
    }
    // A profile without a user preset gets one: the present settings as preset 16.
    if (!kept) store.SetDeviceValue("Preset16Contents", vb::Variant(device.SaveSettingsToString()));
}

bool Measure(const DocumentRef& project, bool presets, const fs::path& pdf) {
    const auto start = BenchClock::now();
    reports::RProjectMain report;
    report.SetDocument(project);
    report.ReportPresetContents = presets;
    report.ReportTime = [] { return vb::DateTime{2004, 12, 3, 14, 5, 9, 0}; };
    report.Run();
    const double run = Seconds(start);
    if (!report.ExportPDF(pdf.string())) return false;
    const double total = Seconds(start);
    char goal[64] = "";
    if (presets)
        std::snprintf(goal, sizeof goal, " (goal at most %.0f s: %s)", kGoalSeconds,
                      total <= kGoalSeconds ? "met" : "MISSED");
    std::printf("%s presets: %d pages, run %.2f s, with the PDF export %.2f s%s (%.1f MB), peak memory %ld MB, "
                "load average %s\n",
                presets ? "with" : "without", report.Pages().Count(), run, total, goal,
                static_cast<double>(fs::file_size(pdf)) / 1e6, PeakMegabytes(), LoadAverage().c_str());
    return true;
}

} // namespace

const char* const kBenchUsage =
    "usage: report_bench [FOLDER]\n"
    "Times the report of four chains of eight DQ5790 and its PDF (FOLDER keeps the PDFs).\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("report_bench", argc, argv, kBenchUsage)) return *answered;
    const fs::path scratch = fs::temp_directory_path() / ("report_bench-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "config");
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    // As the program paints.
    platform::LimitPaintThreads();
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    auto factory = std::make_shared<CDocViewFactory>();
    RegisterTemplates(*factory);
    factory->CreateDocument("Application", "CApplication");
    auto app = ApplicationDocument();
    app->Create();
    app->CreateWorkspace();
    auto workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    auto project = workspace->CreateProject("Bench");
    const auto made = BenchClock::now();
    for (int c = 1; c <= 4; ++c) {
        auto chain = project->CreateDeviceChain("Local", "Comm #" + std::to_string(c));
        for (int d = 0; d < 8; ++d) {
            const std::string address = "F0" + std::to_string(d);
            DocumentRef device = factory->CreateDocument(address, "CDQ5790", chain);
            if (!device) {
                std::fprintf(stderr, "could not create a DQ5790\n");
                return 1;
            }
            dynamic_cast<IDevice&>(*device).SetAddress(address);
            LoadProfile(device, d);
        }
    }
    std::printf("a project of 4 chains of 8 DQ5790 made in %.2f s\n", Seconds(made));
    const fs::path kept = argc > 1 ? fs::path(argv[1]) : scratch;
    fs::create_directories(kept);
    const bool ok = Measure(project, true, kept / "with-presets.pdf") &&
                    Measure(project, false, kept / "without-presets.pdf");
    app->DestroyApplication();
    factory->Clean();
    fs::remove_all(scratch);
    return ok ? 0 : 1;
}
