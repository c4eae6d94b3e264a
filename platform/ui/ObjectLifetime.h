#pragma once
// Which of our objects are toolkit objects (widgets, forms), and their deletion once the event loop comes
// round, for an object that must not go while its own code still runs.

#include <QObject>

namespace platform {

// The toolkit object the value is, or null when it is none (or null itself).
template <class T>
QObject* ToolkitObjectOf(T* value) {
    return dynamic_cast<QObject*>(value);
}

// Deletes the object once the event loop comes round to it; nothing for null.
inline void DeleteLater(QObject* object) {
    if (object) object->deleteLater();
}

} // namespace platform
