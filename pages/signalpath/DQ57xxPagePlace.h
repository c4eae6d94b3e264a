#pragma once
// Places a new control of a page in its container, in twips; a custom control first takes its own defaults,
// as one dropped on a form does.

#include <type_traits>

#include "platform/ui/UserControl.h"

class QWidget;

template <class T>
T* DQ57xxPagePlace(QWidget* parent, double left, double top, double width, double height) {
    auto* control = new T(parent);
    if constexpr (std::is_base_of_v<platform::UserControl, T>) control->InitProperties();
    control->Move(left, top, width, height);
    return control;
}
