// startup_bench [rounds]: the program's start on a real X server, from the first line of main to the main
// window on the screen, with the start-up dialogs switched off ("StartupWizard" False, no country question).
// Run it on an X server of its own, with and without a window manager:
//
//     tests/wm/run_with_wm.py -- build/bin/startup_bench 9
//     tests/wm/run_with_wm.py --no-wm -- build/bin/startup_bench 9
//
// Each round is a process of its own (the bench runs itself again with --round and fresh settings folders),
// so that every round pays what a user's start pays: the toolkit, its fonts, the templates and the windows.
// The start includes the splash screen's fixed 250 ms after "Done.".

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchMachine.h"
#include "app/CApplication.h"
#include "app/startup/Main.h"
#include "framework/CDocViewFactory.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/Settings.h"
#include "platform/ui/Application.h"
#include "framework/IView.h"
#include "platform/ui/Form.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Nobody answers in a bench: every box takes its default button.
class DefaultAnswers : public platform::Prompter {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        std::fprintf(stderr, "startup_bench: box %s: %s\n", title.c_str(), prompt.c_str());
        return platform::DefaultButtonResult(style);
    }
    bool InputBox(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    bool ShowOpen(platform::FileDialog&) override { return false; }
    bool ShowSave(platform::FileDialog&) override { return false; }
};

// One start, in this process: prints "round <main returned> <main window exposed>" in milliseconds.
int Round(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    platform::Application application(argc, argv);
    application.KeepRunningWithoutWindows();
    platform::SetProgramFolder(application.ExecutableFolder());
    platform::SetClockBackend(std::make_shared<platform::QtClock>());
    platform::SetPrompter(std::make_shared<DefaultAnswers>());
    platform::SaveSetting("MixWeaver", "Application", "StartupWizard", "False");
    platform::SaveSetting("MixWeaver", "Application", "CountryNag", "False");
    const auto factory = std::make_shared<CDocViewFactory>();
    std::shared_ptr<CApplication> app = Main(factory);
    const double returned = MsSince(start);
    auto* window = app ? dynamic_cast<platform::Form*>(app->MainFrame()) : nullptr;
    if (!window) {
        std::fprintf(stderr, "startup_bench: no main window\n");
        return 1;
    }
    QElapsedTimer limit;
    limit.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && !limit.hasExpired(30000))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    const double exposed = MsSince(start);
    std::printf("round %.1f %.1f\n", returned, exposed);
    std::fflush(stdout);
    platform::Unload(*window);
    app.reset();
    return 0;
}

struct Figures {
    double Returned = 0;
    double Exposed = 0;
};

// Runs one round in a child process with settings folders of its own.
bool RunChild(const char* self, Figures& figures) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mw-startup-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    for (const char* sub : {"config", "data", "state", "cache", "documents"})
        std::filesystem::create_directories(folder / sub);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (folder / "documents").c_str(), 1);
        execl(self, self, "--round", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(folder);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(output.c_str(), "round %lf %lf", &figures.Returned, &figures.Exposed) == 2;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

const char* const kBenchUsage =
    "usage: startup_bench [ROUNDS]\n"
    "Times the program's start on a real X server (run it under tests/wm/run_with_wm.py).\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("startup_bench", argc, argv, kBenchUsage,
                                                    [](const std::string& argument) { return argument == "--round"; }))
        return *answered;
    if (argc > 1 && std::string(argv[1]) == "--round") return Round(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const char* wm = std::getenv("MW_LAYOUT_WM_TITLE_FONT");
    std::printf("start-up on %s, %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(no display)",
                wm ? "with the window manager" : "without a window manager");
    std::vector<double> returned, exposed;
    for (int i = 0; i < rounds; ++i) {
        Figures f;
        if (!RunChild("/proc/self/exe", f)) {
            std::fprintf(stderr, "startup_bench: round %d failed\n", i + 1);
            return 1;
        }
        std::printf("  round %d: main returned after %.1f ms, main window exposed after %.1f ms (%s)\n", i + 1,
                    f.Returned, f.Exposed, bench::MachineLoad().c_str());
        returned.push_back(f.Returned);
        exposed.push_back(f.Exposed);
    }
    std::printf("median of %d: main returned after %.1f ms, main window exposed after %.1f ms\n", rounds,
                Median(returned), Median(exposed));
    bench::PrintFigure("start-up, median", Median(exposed), "ms", "at most 400 ms at a load below the core count");
    return 0;
}
