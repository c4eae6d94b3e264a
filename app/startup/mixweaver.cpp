// The windowed program. "--screenshot PATH" is for machines without a display (run.sh uses it): the splash
// screen and the start-up dialogs are saved beside PATH ("-splash", "-country" and "-startup" before the
// extension) and answered with Cancel, then a picture of the main window is saved to PATH once it is shown,
// and the program ends.

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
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

// The start-up dialogs of a screenshot run: saved, then cancelled.
void SaveAndCancel(platform::Form& form, const std::string& screenshot, int& status) {
    QApplication::processEvents();
    const std::string name = form.Name();
    const std::string suffix = name == "FSetCountryDialog" ? "-country"
                               : name == "FStartupWizard"  ? "-startup"
                                                           : "";
    if (!suffix.empty() && !SavePicture(form, PictureBeside(screenshot, suffix))) status = 1;
    for (const char* cancel : {"CancelButton", "bnCancel"}) {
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
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    platform::SetClockBackend(std::make_shared<platform::QtClock>());
    platform::SetPrompter(std::make_shared<platform::QtPrompter>());

    int status = 0;
    std::shared_ptr<CApplication> app;
    if (screenshot.empty()) {
        app = Main(options);
    } else {
        bool splashSaved = false;
        options.SplashShown = [&](FAbout& splash) {
            splash.StatusShown.Connect(
                [&splash, &splashSaved, &screenshot, &status](const std::string& text) {
                    if (splashSaved || text != "Done.") return;
                    splashSaved = true;
                    if (!SavePicture(splash, PictureBeside(screenshot, "-splash"))) status = 1;
                });
        };
        platform::ScopedModalHook hook(
            [&](platform::Form& form) { SaveAndCancel(form, screenshot, status); });
        app = Main(options);
    }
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
