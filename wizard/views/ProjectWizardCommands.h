#pragma once
// The main window's way into the project wizard: the Project menu's "Plansmith..." command (also Ctrl+I and
// the start-up dialog) and the opening of a wizard template, both connected to every main window the factory
// makes.

#include <string>

class CDocViewFactory;
class QWidget;

void RegisterProjectWizardCommands(CDocViewFactory& factory);

// Runs the wizard modally over the window, on the template at path when there is one; when the user
// finishes, the new project's page is shown.
void RunProjectWizard(QWidget& frame, const std::string& templatePath);
