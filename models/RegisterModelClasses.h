#pragma once
// Makes the model documents creatable by class name: "CDQ5790", "CDQ5746e", "CDQ5746", and the two older
// models "CDQ310" and "CDQ3612". Their templates are registered with the rest of the program's templates.
// Also installs the main window's commands, which need every class of the workspace side.

class CDocViewFactory;

void RegisterModelDocumentClasses(CDocViewFactory& factory);
