#pragma once
// The hooks through which classes report their creation and destruction. They cost one pointer test while
// no watcher is installed, which is always the case outside diagnostics and tests.
//
// A class reports from its constructor and destructor with its own class name, so a document counts once as
// IDocument (its base) and once as its own class, as a document and its base object always did.

#include <memory>
#include <string_view>

class ObjectWatcher;

void ObjectWatchInit(std::string_view className);
void ObjectWatchTerm(std::string_view className);
// Drops the installed watcher (the main window does this when it unloads).
void ObjectWatchRelease();

// Installs a watcher and returns the previous one. Not part of the program's normal run.
std::shared_ptr<ObjectWatcher> SetObjectWatcher(std::shared_ptr<ObjectWatcher> watcher);
