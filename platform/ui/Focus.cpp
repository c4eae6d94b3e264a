#include "platform/ui/Focus.h"

#include <QApplication>

namespace platform {

QWidget* FocusWidget() { return QApplication::focusWidget(); }

} // namespace platform
