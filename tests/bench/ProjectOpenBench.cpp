// Times opening a project file through the main window's Open command (OpenFile): the largest example, a
// classroom of 64 microphones on eight DQ5790, read, its devices created with their settings tables and
// defaults, and shown in the document tree; 20 openings, the project closed between them. Runs offscreen,
// with its settings in a temporary folder; where the build has not written the example, the bench writes
// one of the same size itself.

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "app/commands/CMainWindowCommands.h"
#include "app/startup/RegisterTemplates.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/system/Folders.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOpenings = 20;
const char* const kLargestExample =
    "examples/DQ5790/Classroom/64_Mics,_11_Zones_Sound_Reinforcement/Classroom 64 Mics--11 Zones.mwp";

using BenchClock = std::chrono::steady_clock;

double Seconds(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// Eight DQ5790 on one chain, each with its eight inputs labelled, saved to the path.
bool WriteLargestExample(CDocViewFactory& factory, CApplication& app, const fs::path& path) {
    fs::create_directories(path.parent_path());
    app.CreateWorkspace();
    auto workspace = std::dynamic_pointer_cast<CWorkspace>(app.Workspace());
    auto project = workspace->CreateProject(path.stem().string());
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    int mic = 0;
    for (int d = 0; d < 8; ++d) {
        DocumentRef device = chain->CreateDQ5790();
        if (!device) return false;
        for (int input = 1; input <= 8; ++input)
            device->AttributeStore()->SetControlValue("Input" + std::to_string(input) + "Label",
                                                      vb::Variant("Mic " + std::to_string(++mic)));
    }
    project->SetFileName(path.string());
    project->SetFileNameSelected(true);
    std::string name;
    const bool saved = factory.SaveDocumentToFile(project, name);
    factory.DestroyDocument(project);
    return saved;
}

} // namespace

const char* const kBenchUsage =
    "usage: project_open_bench\n"
    "Times opening the largest example project.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("project_open_bench", argc, argv, kBenchUsage)) return *answered;
    const fs::path scratch = fs::temp_directory_path() / ("project_open_bench-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "config");
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    auto factory = std::make_shared<CDocViewFactory>();
    RegisterTemplates(*factory);
    factory->CreateDocument("Application", "CApplication");
    auto app = ApplicationDocument();
    app->Create();
    auto* frame = dynamic_cast<FMainFrame2*>(app->MainFrame());
    auto* commands = frame ? dynamic_cast<CMainWindowCommands*>(frame->CommandSet()) : nullptr;
    if (!commands) {
        std::fprintf(stderr, "the main window has no commands\n");
        return 1;
    }

    fs::path example = platform::ProgramFolder() / kLargestExample;
    // The build's example when it is the full one (a test may have left a smaller stand-in elsewhere).
    bool full = fs::exists(example) && commands->OpenFile(example.string());
    if (full) {
        auto project = std::dynamic_pointer_cast<CWorkspace>(app->Workspace())->Project(1);
        full = project->DeviceChainCount() >= 1 && project->DeviceChain(1)->RealDeviceCount() >= 8;
        app->DestroyWorkspace();
    }
    if (!full) {
        example = scratch / fs::path(kLargestExample).filename();
        if (!WriteLargestExample(*factory, *app, example)) {
            std::fprintf(stderr, "could not write the example\n");
            return 1;
        }
        std::printf("(the build has not written the example: a project of the same size is used)\n");
    }

    double total = 0;
    int devices = 0;
    for (int i = 0; i < kOpenings; ++i) {
        const auto start = BenchClock::now();
        if (!commands->OpenFile(example.string())) {
            std::fprintf(stderr, "opening failed\n");
            return 1;
        }
        total += Seconds(start);
        auto workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
        auto project = workspace->Project(1);
        devices = 0;
        for (const auto& chain : project->Children())
            devices += std::dynamic_pointer_cast<CDeviceChain>(chain)->RealDeviceCount();
        app->DestroyWorkspace();
        QApplication::processEvents();
    }
    const double perOpening = total / kOpenings;
    std::printf("%d openings of %s (%d devices): %.3f s an opening, %.1f ms a device\n", kOpenings,
                example.filename().string().c_str(), devices, perOpening, 1000.0 * perOpening / devices);
    app->DestroyApplication();
    factory->Clean();
    fs::remove_all(scratch);
    return 0;
}
