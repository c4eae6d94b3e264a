#pragma once
// Painting of our own: for the controls that draw themselves in their paint handler, and for pictures drawn
// in code (a pointer's image). The toolkit's painter, pens, brushes and pictures are used as they stand;
// this header is where the system's code gets them.

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <string>

class QWidget;

namespace platform {

// A painter with smooth edges on a widget (inside its paint handler) or a picture.
class Painter : public QPainter {
public:
    explicit Painter(QPaintDevice* device);
};

// A picture of that size in pixels, transparent until painted on.
QPixmap TransparentPicture(int width, int height);

// Saves what the window shows now as a picture file, its type taken from the path's extension; false
// when the window could not be taken or the file not written.
bool SaveWindowPicture(QWidget& window, const std::string& path);

} // namespace platform
