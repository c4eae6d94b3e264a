// The windowed program. "--screenshot PATH" saves a picture of the main window once it is shown and ends
// the program; run.sh uses it on machines without a display.

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "app/CApplication.h"
#include "app/startup/Main.h"
#include "framework/IView.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtClock.h"
#include "platform/system/QtPrompter.h"
#include "platform/ui/Form.h"

int main(int argc, char** argv) {
    std::string screenshot;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
    }
    QApplication qapp(argc, argv);
    // The main window's unload ends the program; no window of ours ends it by being the last one closed.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    platform::SetClockBackend(std::make_shared<platform::QtClock>());
    platform::SetPrompter(std::make_shared<platform::QtPrompter>());

    std::shared_ptr<CApplication> app = Main();
    auto* window = app ? dynamic_cast<platform::Form*>(app->MainFrame()) : nullptr;
    if (!window) {
        std::cerr << "mixweaver: the main window could not be created\n";
        return 1;
    }
    QPointer<platform::Form> guard(window);
    QObject::connect(window, &QObject::destroyed, &qapp, [] { QCoreApplication::quit(); });

    int status = 0;
    if (!screenshot.empty()) {
        QTimer::singleShot(1500, window, [&status, guard, screenshot] {
            if (!guard) return;
            const QPixmap picture = guard->grab();
            if (picture.isNull() || !picture.save(QString::fromStdString(screenshot))) {
                std::cerr << "mixweaver: could not save " << screenshot << "\n";
                status = 1;
            } else {
                std::cout << "saved " << screenshot << "\n";
            }
            platform::Unload(*guard);
        });
    }
    const int result = qapp.exec();
    app.reset();
    return status ? status : result;
}
