#pragma once
// Texts sized for the original platform's faces are often wider than a box in ours. A box that must show
// its text whole, however long the user made it, shows it in a narrow face and, if need be, smaller.

#include <QFont>
#include <QStringList>

class QWidget;

namespace platform {

// The face in which every text fits the room, in pixels: the design face when they fit in it, else the
// narrow face at the design size and then smaller, down to 7 pixels (the smallest even when it fails).
QFont NarrowedToFit(const QFont& design, const QStringList& texts, int room);

// Gives the widget the face in which every text fits the room, starting from the design widget's font; a
// widget already in that face is left alone, so that a fit that changes nothing repaints nothing.
void UseNarrowedToFit(QWidget& widget, const QWidget& design, const QStringList& texts, int room);

} // namespace platform
