#pragma once
// Closes what a test left open: every form still loaded among the top-level windows is unloaded, so that
// the next test starts without windows of the last one.

#include <QApplication>
#include <QWidget>

#include "platform/ui/Form.h"

namespace mwtest {

inline void UnloadOpenForms() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<platform::Form*>(w); form && form->Loaded()) platform::Unload(*form);
}

} // namespace mwtest
