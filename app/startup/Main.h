#pragma once
// The program's start: the log, the one factory with every template registered, the application document
// and its main window. The program then runs on the event loop for as long as the main window is open;
// closing it shuts the application down.

#include <memory>

class CApplication;

// The application, created and shown; nothing when it could not be made (already reported).
std::shared_ptr<CApplication> Main();
