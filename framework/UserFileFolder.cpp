#include "framework/UserFileFolder.h"

#include <filesystem>
#include <system_error>

#include "platform/runtime/VBError.h"
#include "platform/system/Folders.h"
#include "platform/system/Settings.h"

namespace {

// Kept where the wizard first kept its template folder, so that a folder stored before still counts.
const char* const kSettingsProgram = "MixWeaver";
const char* const kSection = "Plansmith";
const char* const kFolderKey = "TemplateFolder";

} // namespace

std::string UserFileFolder() {
    const std::string last = platform::GetSetting(kSettingsProgram, kSection, kFolderKey);
    std::error_code error;
    if (!last.empty() && std::filesystem::is_directory(last, error)) return last;
    return platform::DocumentsFolder().string();
}

bool RememberUserFileFolder(const std::string& filePath) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(filePath, error).parent_path();
    if (error || folder.empty()) return false;
    try {
        platform::SaveSetting(kSettingsProgram, kSection, kFolderKey, folder.string());
    } catch (const vb::VBError&) {
        return false;  // settings that cannot be written cost only this memory
    }
    return true;
}
