// mkexamples FOLDER: writes the example projects of the Project menu under FOLDER (the program's folder),
// each through the program's own classes and the factory's save, so the files are what the program writes.
// Every project is named after its file, describes its room, and holds one chain on "Local" / "Comm #1"
// with as many devices as its microphones need; the microphone inputs are labelled "Mic 1" on, the numbered
// outputs "Zone n" or "Loudspeaker n", and a conference phone's line input "ORB 3300". A DQ5713 or DQ5712
// room is that one device, with the microphones behind an external automixer on its line input A; a DQ5705
// room has the DQ5790s its microphones need and the DQ5705 for the telephone. They are starting points for
// a room, not finished designs: levels, matrix and automixer stay at the model's defaults.
//
// It runs at build time, after the model defaults files exist beside the program, with a configuration of
// its own in a temporary folder, on the offscreen platform; any question the program would ask fails it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CApplication.h"
#include "app/Global.h"
#include "app/startup/RegisterTemplates.h"
#include "framework/CDocViewFactory.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/ui/Application.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "tools/mkexamples/ExampleRows.h"

namespace {

// No one is there to answer: a question means the example is not what it should be.
class RefusingPrompter : public platform::Prompter {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        Refuse(title + ": " + prompt);
        return platform::DefaultButtonResult(style);
    }
    bool InputBox(const std::string& prompt, const std::string& title, const std::string&,
                  std::string& text) override {
        Refuse(title + ": " + prompt);
        text.clear();
        return false;
    }
    bool ShowOpen(platform::FileDialog& dialog) override {
        Refuse(dialog.DialogTitle);
        return false;
    }
    bool ShowSave(platform::FileDialog& dialog) override {
        Refuse(dialog.DialogTitle);
        return false;
    }
    bool asked = false;

private:
    void Refuse(const std::string& what) {
        asked = true;
        std::fprintf(stderr, "mkexamples: the program asked: %s\n", what.c_str());
    }
};

std::string Description(const ExampleRow& row) {
    std::string text = std::string(row.Room) + " with " + std::to_string(row.Microphones) + " microphones";
    if (ExampleExternalAutomixer(row)) text += " on an external automixer";
    if (row.Orb) text += " and a Deskvoice ORB 3300 conference phone";
    if (ExampleTelephoneOnly(row)) text += ", a telephone line";
    if (row.OutputKind == "Zone")
        text += ", sound reinforcement in " + std::to_string(row.Outputs) + " zones";
    else if (row.OutputKind == "Loudspeaker")
        text += ", " + std::to_string(row.Outputs) + " loudspeakers";
    else
        text += ", no sound reinforcement";
    return text + ". A starting point: levels, matrix and automixer are the model's defaults.";
}

void SetText(const DocumentRef& document, const std::string& name, const std::string& value) {
    IAttributeStore* store = document ? document->AttributeStore() : nullptr;
    if (!store) throw vb::VBError(vb::errInvalidCall, "no attributes", name);
    store->SetControlValue(name, vb::Variant(value));
}

bool WriteExample(CApplication& app, const ExampleRow& row, const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / std::string(row.Path);
    std::filesystem::create_directories(path.parent_path());
    app.CreateWorkspace();
    auto workspace = std::dynamic_pointer_cast<CWorkspace>(app.Workspace());
    if (!workspace) return false;
    const std::string name = path.stem().string();
    auto project = workspace->CreateProject(name);
    if (!project) return false;
    SetText(project, "Name", name);
    SetText(project, "Description", Description(row));
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    if (!chain) return false;

    for (const ExampleDevice& planned : ExampleDevices(row)) {
        // By its letter, as the program's New entries make it: the chain hands out the identifier its bus
        // rule allows, which must be the planned one.
        std::string address = planned.Address.substr(0, 1);
        std::string instanceName;
        DocumentRef device = chain->CreateDevice(address, instanceName);
        if (!device || address != planned.Address) {
            std::fprintf(stderr, "mkexamples: %s got %s for %s\n", std::string(row.Entry).c_str(), address.c_str(),
                         planned.Address.c_str());
            return false;
        }
        for (const auto& [key, label] : planned.Labels) SetText(device, key, label);
    }

    project->SetFileName(std::filesystem::absolute(path).string());
    project->SetFileNameSelected(true);
    std::string saved;
    const bool ok = app.DocViewFactory()->SaveDocumentToFile(project, saved) && std::filesystem::exists(path);
    app.DestroyWorkspace();
    if (!ok) std::fprintf(stderr, "mkexamples: could not write %s\n", path.c_str());
    return ok;
}

} // namespace

const char* const kUsage =
    "usage: mkexamples FOLDER\n"
    "Writes the example projects of Project > Examples under FOLDER/examples, from the models' defaults\n"
    "files in FOLDER/defaults (the program's folder); the build runs it.\n";

int main(int argc, char** argv) {
    if (const auto answered = platform::AnswerUsage("mkexamples", argc, argv, kUsage)) return *answered;
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return platform::kUsageRefused;
    }
    // A configuration of its own: the build never reads or writes the user's settings.
    platform::TemporaryFolder home;
    if (!home.IsValid()) return 1;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        setenv(variable, (home.Path() / variable).c_str(), 1);
    // The windowing system wants a private runtime folder; the temporary one is private.
    setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::Application application(argc, argv);

    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    platform::SetProgramFolder(folder);
    platform::SetClockBackend(std::make_shared<platform::QtClock>());
    auto prompter = std::make_shared<RefusingPrompter>();
    platform::SetPrompter(prompter);

    int status = 0;
    try {
        auto factory = std::make_shared<CDocViewFactory>();
        RegisterTemplates(*factory);
        factory->CreateDocument("Application", "CApplication", {}, "");
        auto app = ApplicationDocument();
        if (!app) return 1;
        app->Create();
        if (!app->Created()) return 1;
        for (const ExampleRow& row : kExampleRows) {
            if (!WriteExample(*app, row, folder)) status = 1;
        }
        app->DestroyApplication();
        factory->Clean();
    } catch (const vb::VBError& e) {
        std::fprintf(stderr, "mkexamples: error %d - %s\n", e.Number, e.Description.c_str());
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkexamples: %s\n", e.what());
        status = 1;
    }
    return prompter->asked ? 1 : status;
}
