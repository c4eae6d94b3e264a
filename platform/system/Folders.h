#pragma once
// The folders the program uses. Each can be overridden (tests point them at temporary folders).

#include <filesystem>

namespace platform {

// The executable's folder; data files (defaults, templates, schemas, help) lie beside it.
std::filesystem::path ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

// $XDG_CONFIG_HOME/MixWeaver (default ~/.config/MixWeaver): the settings files and the key file.
std::filesystem::path ConfigFolder();
// $XDG_DATA_HOME/MixWeaver (default ~/.local/share/MixWeaver): the user's application data.
std::filesystem::path AppDataFolder();
// $XDG_STATE_HOME/MixWeaver (default ~/.local/state/MixWeaver): the log file.
std::filesystem::path StateFolder();
// The temporary folder.
std::filesystem::path TempFolder();
// The user's documents folder, as `xdg-user-dir DOCUMENTS` names it: XDG_DOCUMENTS_DIR of
// user-dirs.dirs in the configuration home, else of the environment, else the home folder. A folder
// that is not there gives the home folder too: it is where the user's files go, not a folder to make.
std::filesystem::path DocumentsFolder();

// Folders are read from the environment at each call; these override that until cleared with an empty path.
void SetConfigFolder(const std::filesystem::path& folder);
void SetAppDataFolder(const std::filesystem::path& folder);
void SetStateFolder(const std::filesystem::path& folder);

} // namespace platform
