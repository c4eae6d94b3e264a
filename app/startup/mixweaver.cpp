// The windowed program. "--screenshot PATH" is for machines without a display (run.sh uses it): the splash
// screen and the start-up dialogs are saved beside PATH ("-splash", "-country" and "-startup" before the
// extension) and answered with Cancel, message boxes answered without a display (ScreenshotPrompter), then a
// picture of the main window is saved to PATH once it is shown, and the program ends.

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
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
#include "framework/IView.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/QtPrompter.h"
#include "platform/ui/Form.h"
#include "platform/ui/PaintThreads.h"

namespace {

// PATH with the suffix before its extension.
std::string PictureBeside(const std::string& path, const std::string& suffix) {
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + suffix + p.extension().string())).string();
}

bool SavePicture(QWidget& window, const std::string& path) {
    const QPixmap picture = window.grab();
    if (picture.isNull() || !picture.save(QString::fromStdString(path))) {
        std::cerr << "mixweaver: could not save " << path << "\n";
        return false;
    }
    std::cout << "saved " << path << "\n";
    return true;
}

// The message boxes of a screenshot run, where nobody is there to answer: written to standard error and
// answered No where the box has that button (nothing is saved on the way out, no transfer is repeated),
// otherwise with its Cancel or default button; no file is chosen and no text typed.
class ScreenshotPrompter : public platform::Prompter {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        std::cerr << "mixweaver: " << (title.empty() ? "" : title + ": ") << prompt << "\n";
        const int buttons = style & platform::kMsgBoxButtonsMask;
        if (buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel) return platform::vbNo;
        const int cancel = platform::CancelButtonResult(style);
        return cancel ? cancel : platform::DefaultButtonResult(style);
    }
    bool InputBox(const std::string&, const std::string&, const std::string&, std::string& text) override {
        text.clear();
        return false;
    }
    bool ShowOpen(platform::FileDialog&) override { return false; }
    bool ShowSave(platform::FileDialog&) override { return false; }
};

// The dialogs of a screenshot run: the start-up ones saved, then cancelled; the exit warning answered "Exit",
// since nobody is there to save.
void SaveAndCancel(platform::Form& form, const std::string& screenshot, int& status) {
    QApplication::processEvents();
    const std::string name = form.Name();
    const std::string suffix = name == "FSetCountryDialog" ? "-country"
                               : name == "FStartupWizard"  ? "-startup"
                                                           : "";
    if (!suffix.empty() && !SavePicture(form, PictureBeside(screenshot, suffix))) status = 1;
    for (const char* cancel : {"CancelButton", "bnCancel", "cmdExit"}) {
        if (auto* button = form.findChild<QPushButton*>(cancel)) {
            button->click();
            return;
        }
    }
    platform::Unload(form);
}

} // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    StartupOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
            continue;
        }
        options.Arguments.emplace_back(argv[i]);
    }
    QApplication qapp(argc, argv);
    // The main window's unload ends the program; no window of ours ends it by being the last one closed.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::LimitPaintThreads();
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    platform::SetClockBackend(std::make_shared<platform::QtClock>());
    if (screenshot.empty()) platform::SetPrompter(std::make_shared<platform::QtPrompter>());
    else platform::SetPrompter(std::make_shared<ScreenshotPrompter>());

    int status = 0;
    std::shared_ptr<CApplication> app;
    // A screenshot run answers every modal dialog, up to the exit warning at its end.
    std::optional<platform::ScopedModalHook> hook;
    bool splashSaved = false;
    if (!screenshot.empty()) {
        hook.emplace([&](platform::Form& form) { SaveAndCancel(form, screenshot, status); });
        options.SplashShown = [&](FAbout& splash) {
            splash.StatusShown.Connect(
                [&splash, &splashSaved, &screenshot, &status](const std::string& text) {
                    if (splashSaved || text != "Done.") return;
                    splashSaved = true;
                    if (!SavePicture(splash, PictureBeside(screenshot, "-splash"))) status = 1;
                });
        };
    }
    app = Main(options);
    auto* window = app ? dynamic_cast<platform::Form*>(app->MainFrame()) : nullptr;
    if (!window) {
        std::cerr << "mixweaver: the main window could not be created\n";
        return 1;
    }
    QPointer<platform::Form> guard(window);
    QObject::connect(window, &QObject::destroyed, &qapp, [] { QCoreApplication::quit(); });

    if (!screenshot.empty()) {
        QTimer::singleShot(1500, window, [&status, guard, screenshot] {
            if (!guard) return;
            if (!SavePicture(*guard, screenshot)) status = 1;
            platform::Unload(*guard);
        });
    }
    const int result = qapp.exec();
    app.reset();
    return status ? status : result;
}
