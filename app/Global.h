#pragma once
// The program's entry module: the one document/view factory of the process and the way every part of the
// program reaches the application document.

#include <memory>

class CApplication;
class CDocViewFactory;

// The root document of the factory as the application document; nothing before it exists (and nothing when
// the root is another kind of document). Takes no lock and creates nothing.
std::shared_ptr<CApplication> GetApplication();

// The factory start-up made; nothing before that. Tests install a fresh one per test and clear it after.
std::shared_ptr<CDocViewFactory> GlobalDocViewFactory();
void SetGlobalDocViewFactory(std::shared_ptr<CDocViewFactory> factory);
