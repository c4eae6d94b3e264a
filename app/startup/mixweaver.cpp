// The windowed program. "--screenshot PATH" is for machines without a display (run.sh uses it): the splash
// screen and the start-up dialogs are saved beside PATH ("-splash", "-country" and "-startup" before the
// extension) and answered with Cancel, message boxes answered without a display (ScreenshotPrompter), then
// the document tree is printed ("tree: " and the node's text, two blanks a level) and a picture of the main
// window is saved to PATH once it is shown, and the program ends.
//
// So that the README's walks can be checked as a user takes them, a screenshot run can also make the user's
// choices: "--choose CAPTION" picks that option of the "New Project" dialog and presses OK, and
// "--yes TEXT" (repeatable) answers Yes to every Yes/No box whose text holds TEXT. So that a bench can time
// the transfers a user starts, "--online CAPTION" (repeatable) then takes the project offline and online again
// through Project > Online, the "Transfer Settings" dialog answered with the button of that caption, once for
// each in order; "online: CAPTION" and "online: done" go to the output around each, before the picture.

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CApplication.h"
#include "app/FAbout.h"
#include "app/startup/Main.h"
#include "framework/CDocViewFactory.h"
#include "framework/IView.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/runtime/Strings.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/QtPrompter.h"
#include "platform/system/QtThreads.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Node.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PaintThreads.h"
#include "platform/ui/Painting.h"
#include "platform/ui/TreeView.h"

namespace {

// PATH with the suffix before its extension.
std::string PictureBeside(const std::string& path, const std::string& suffix) {
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + suffix + p.extension().string())).string();
}

bool SavePicture(QWidget& window, const std::string& path) {
    if (!platform::SaveWindowPicture(window, path)) {
        std::cerr << "mixweaver: could not save " << path << "\n";
        return false;
    }
    std::cout << "saved " << path << "\n";
    return true;
}

// What a screenshot run does in the user's place.
struct ScreenshotChoices {
    std::string Path;
    std::string StartupOption;   // caption of the "New Project" option to take; empty: Cancel
    std::vector<std::string> Yes; // texts of the Yes/No boxes answered Yes
    std::vector<std::string> Online; // captions of the transfers chosen going online again, in order
    std::string Transfer;            // the one the "Transfer Settings" dialog now answers
};

// The message boxes of a screenshot run, where nobody is there to answer: written to standard error and
// answered No where the box has that button (nothing is saved on the way out, no transfer is repeated)
// unless the run was told to answer it Yes, otherwise with its Cancel or default button; no file is chosen
// and no text typed.
class ScreenshotPrompter : public platform::Prompter {
public:
    explicit ScreenshotPrompter(std::vector<std::string> yes) : mYes(std::move(yes)) {}

    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        std::cerr << "mixweaver: " << (title.empty() ? "" : title + ": ") << platform::PromptForTerminal(prompt) << "\n";
        const int buttons = style & platform::kMsgBoxButtonsMask;
        if (buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel) {
            for (const std::string& text : mYes)
                if (prompt.find(text) != std::string::npos) return platform::vbYes;
            return platform::vbNo;
        }
        const int cancel = platform::CancelButtonResult(style);
        return cancel ? cancel : platform::DefaultButtonResult(style);
    }
    bool InputBox(const std::string&, const std::string&, const std::string&, std::string& text) override {
        text.clear();
        return false;
    }
    bool ShowOpen(platform::FileDialog&) override { return false; }
    bool ShowSave(platform::FileDialog&) override { return false; }

private:
    std::vector<std::string> mYes;
};

// Takes the start-up dialog's option with that caption and presses OK; false when it has no such option.
bool ChooseStartupOption(platform::Form& form, const std::string& caption) {
    for (auto* option : form.findChildren<platform::OptionButton*>()) {
        if (option->Caption() != caption || !option->isEnabled()) continue;
        option->click();
        if (platform::ClickButtonNamed(form, "bnOK")) return true;
    }
    std::cerr << "mixweaver: the start-up dialog has no option \"" << caption << "\"\n";
    return false;
}

// The dialogs of a screenshot run: the start-up ones saved, then cancelled (the "New Project" dialog takes the
// option the run was told to choose); the exit warning answered "Exit", since nobody is there to save.
void SaveAndCancel(platform::Form& form, const ScreenshotChoices& run, int& status) {
    platform::ProcessEvents();
    const std::string name = form.Name();
    const std::string suffix = name == "FSetCountryDialog" ? "-country"
                               : name == "FStartupWizard"  ? "-startup"
                                                           : "";
    if (!suffix.empty() && !SavePicture(form, PictureBeside(run.Path, suffix))) status = 1;
    if (name == "FStartupWizard" && !run.StartupOption.empty()) {
        if (ChooseStartupOption(form, run.StartupOption)) return;
        status = 1;
    }
    if (name == "FSynchronizeDialog" && !run.Transfer.empty()) {
        for (auto* button : form.findChildren<platform::CommandButton*>()) {
            if (button->Caption() != run.Transfer) continue;
            button->click();
            return;
        }
        std::cerr << "mixweaver: the transfer dialog has no button \"" << run.Transfer << "\"\n";
        status = 1;
    }
    for (const char* cancel : {"CancelButton", "bnCancel", "cmdExit"}) {
        if (platform::ClickButtonNamed(form, cancel)) return;
    }
    platform::Unload(form);
}

// The first node of the level that holds the node.
platform::NodeRef FirstOfLevel(platform::NodeRef node) {
    while (node && node->Previous()) node = node->Previous();
    return node;
}

void PrintTreeLevel(platform::NodeRef node, int depth) {
    for (; node; node = node->Next()) {
        std::cout << "tree: " << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node->Text() << "\n";
        PrintTreeLevel(node->Child(), depth + 1);
    }
}

void PrintDocumentTree(QWidget& window) {
    auto* tree = window.findChild<platform::TreeView*>();
    if (!tree || tree->Nodes().Count() == 0) return;
    platform::NodeRef top = tree->Nodes()(1);
    while (top->Parent()) top = top->Parent();
    PrintTreeLevel(FirstOfLevel(top), 0);
    std::cout.flush();
}

const char* const kUsage =
    "usage: mixweaver [-IP HOST:PORT | PROJECT.mwp | TEMPLATE.pmt]\n"
    "Sets up a line of conference-room mixers: finds the devices, keeps their settings in a project,\n"
    "synchronises them and uploads firmware. Without an argument it starts with the \"New Project\" dialog.\n"
    "  -IP HOST:PORT   connect to the device at HOST:PORT over TCP/IP and build the project of what answers\n"
    "  PROJECT.mwp     open that project\n"
    "  TEMPLATE.pmt    open that template in the project wizard (Plansmith)\n"
    "  -h, --help      print this and end\n"
    "Only the first of these counts. For a machine without a display:\n"
    "  --screenshot PATH  save pictures of the start and of the main window to PATH, answering every dialog\n"
    "                     with Cancel, print the document tree, and end\n"
    "  --choose CAPTION   in such a run, take that option of the \"New Project\" dialog\n"
    "  --yes TEXT         in such a run, answer Yes to the Yes/No boxes whose text holds TEXT (repeatable)\n"
    "  --online CAPTION   in such a run, go offline and online again with that transfer (repeatable)\n";

bool IsProgramOption(const std::string& argument) { return vb::UCase(argument) == "-IP"; }

// Each transfer of the run: the project offline (it is online after an autoscan), then online again with the
// transfer chosen.
void RunTransfers(platform::Form& window, ScreenshotChoices& run) {
    auto* online = window.findChild<platform::Menu*>("mnuProject_Online");
    if (!online) return;
    for (const std::string& caption : run.Online) {
        std::cout << "online: " << caption << std::endl;
        run.Transfer = caption;
        if (online->Checked()) online->Action().trigger();
        online->Action().trigger();
        run.Transfer.clear();
        std::cout << "online: done" << std::endl;
    }
}

} // namespace

int main(int argc, char** argv) {
    ScreenshotChoices run;
    StartupOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            run.Path = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--choose") == 0 && i + 1 < argc) {
            run.StartupOption = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--yes") == 0 && i + 1 < argc) {
            run.Yes.emplace_back(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--online") == 0 && i + 1 < argc) {
            run.Online.emplace_back(argv[++i]);
            continue;
        }
        options.Arguments.emplace_back(argv[i]);
    }
    // Before anything starts: a question for the usage, or an option that is none, is answered alone.
    if (const auto answered = platform::AnswerUsage("mixweaver", options.Arguments, kUsage, IsProgramOption))
        return *answered;
    const std::string& screenshot = run.Path;
    platform::Application application(argc, argv);
    // The main window's unload ends the program; no window of ours ends it by being the last one closed.
    application.KeepRunningWithoutWindows();
    platform::LimitPaintThreads();
    platform::SetProgramFolder(application.ExecutableFolder());
    platform::SetClockBackend(std::make_shared<platform::QtClock>());
    if (screenshot.empty()) platform::SetPrompter(std::make_shared<platform::QtPrompter>());
    else platform::SetPrompter(std::make_shared<ScreenshotPrompter>(run.Yes));

    int status = 0;
    // The program's one factory: it holds the document tree for as long as the program runs.
    const auto factory = std::make_shared<CDocViewFactory>();
    std::shared_ptr<CApplication> app;
    // A screenshot run answers every modal dialog, up to the exit warning at its end.
    std::optional<platform::ScopedModalHook> hook;
    bool splashSaved = false;
    if (!screenshot.empty()) {
        hook.emplace([&](platform::Form& form) { SaveAndCancel(form, run, status); });
        options.SplashShown = [&](FAbout& splash) {
            splash.StatusShown.Connect(
                [&splash, &splashSaved, &screenshot, &status](const std::string& text) {
                    if (splashSaved || text != "Done.") return;
                    splashSaved = true;
                    if (!SavePicture(splash, PictureBeside(screenshot, "-splash"))) status = 1;
                });
        };
    }
    app = Main(factory, options);
    auto* window = app ? dynamic_cast<platform::Form*>(app->MainFrame()) : nullptr;
    if (!window) {
        std::cerr << "mixweaver: the main window could not be created\n";
        return 1;
    }
    platform::Guarded<platform::Form> guard(window);
    application.EndWhenDestroyed(*window);

    if (!screenshot.empty()) {
        platform::CallAfter(*window, 1500, [&status, &run, guard, screenshot] {
            if (!guard) return;
            RunTransfers(*guard, run);
            if (!guard) return;
            PrintDocumentTree(*guard);
            if (!SavePicture(*guard, screenshot)) status = 1;
            platform::Unload(*guard);
        });
    }
    const int result = application.Run();
    app.reset();
    return status ? status : result;
}
