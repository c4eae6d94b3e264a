#include "platform/system/QtDesktop.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace platform {

bool OpenInDesktop(const std::filesystem::path& file, std::string& reason) {
    // Without a screen nobody could read what a browser showed, and starting one would only leave it behind.
    if (!qGuiApp || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        reason = "there is no screen to show it on";
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())))) return true;
    reason = "no browser could be started";
    return false;
}

} // namespace platform
