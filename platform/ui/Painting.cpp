/*
 * Gives painters smooth edges, makes blank pictures to draw on, and saves a window's picture to a
 * file.
 */
#include "platform/ui/Painting.h"

#include <QString>
#include <QWidget>

namespace platform {

Painter::Painter(QPaintDevice* device) : QPainter(device) { setRenderHint(QPainter::Antialiasing, true); }

QPixmap TransparentPicture(int width, int height) {
    QPixmap picture(width, height);
    // A new QPixmap holds undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    return picture;
}

bool SaveWindowPicture(QWidget& window, const std::string& path) {
    const QPixmap picture = window.grab();
    return !picture.isNull() && picture.save(QString::fromStdString(path));
}

} // namespace platform
