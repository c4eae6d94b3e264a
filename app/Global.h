#pragma once
// The program's entry module: the one document/view factory of the process and the way every part of the
// program reaches the application document.

#include <cstdint>
#include <memory>

class CApplication;
class CDocViewFactory;

// The root document of the factory as the application document; nothing before it exists (and nothing when
// the root is another kind of document). Takes no lock and creates nothing.
std::shared_ptr<CApplication> GetApplication();

// The factory start-up made; nothing before that. Tests install a fresh one per test and clear it after.
std::shared_ptr<CDocViewFactory> GlobalDocViewFactory();
void SetGlobalDocViewFactory(std::shared_ptr<CDocViewFactory> factory);

class IView;

// The keys that the device pages, property pages and project and chain pages share, called from their key-down
// handlers with the main window: F1 opens the help, Ctrl with O, S, P, I or R runs the main window's open,
// save, print, wizard and report commands; the other keys do nothing.
void HandleShortcutKey(IView* mainWindow, std::int16_t keyCode, std::int16_t shift);
