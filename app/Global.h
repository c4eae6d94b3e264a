#pragma once
// The application document as the program's shell knows it. The floors below reach it as an IApplication
// (framework/IApplication.h); the shell, which made it, also reaches what only it needs.

#include <memory>

class CApplication;

// GetApplication's document, as the class that implements it; nothing before one exists.
std::shared_ptr<CApplication> ApplicationDocument();
