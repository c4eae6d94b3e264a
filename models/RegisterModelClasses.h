#pragma once
// Makes the model documents of the six models creatable by class name: "CDQ5790", "CDQ5746e", "CDQ5746",
// "CDQ5713", "CDQ5712" and "CDQ5705", and of the two older models, "CDQ310" and "CDQ3612". Their templates
// are registered with the rest of the program's templates.
// Also installs the main window's commands, which need every class of the workspace side.

class CDocViewFactory;

void RegisterModelDocumentClasses(CDocViewFactory& factory);
// The chain-level accessories of the expansion bus: "CDQ57xxBusAutoMixer" and "CDQ57xxQuiblet".
void RegisterAccessoryDocumentClasses(CDocViewFactory& factory);
