#pragma once
// Where the dialogs for the user's own files open (the wizard's templates, spreadsheets and summary, the
// exported reports): the folder last used for one of them while it exists, else the documents folder, else
// the home folder. Never the program's folder or the current one: neither is the user's to write in.

#include <string>

// The folder to open such a dialog in.
std::string UserFileFolder();

// Makes the folder of that file the last one used; false when the settings could not keep it.
bool RememberUserFileFolder(const std::string& filePath);
