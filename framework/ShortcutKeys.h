#pragma once
// The keys that the device pages, property pages and project and chain pages share, called from their key-down
// handlers with the main window: F1 opens the help, Ctrl with O, S, P, I or R runs the main window's open,
// save, print, wizard and report commands; the other keys do nothing.

#include <cstdint>

class IView;

void HandleShortcutKey(IView* mainWindow, std::int16_t keyCode, std::int16_t shift);
