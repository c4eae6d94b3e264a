/*
 * Sorts out the empty name, the missing file and the unreadable image in that order before it
 * makes a filled picture.
 */
#include "platform/ui/StdPicture.h"

#include "platform/runtime/VBError.h"
#include "platform/ui/UiErrors.h"

namespace platform {

std::shared_ptr<StdPicture> LoadPicture(const std::filesystem::path& file) {
    if (file.empty()) return std::make_shared<StdPicture>();
    std::error_code ec;
    // With ec passed, a failed lookup raises no filesystem exception but counts as file not found,
    // as a directory does.
    if (!std::filesystem::is_regular_file(file, ec))
        throw vb::VBError(vb::errFileNotFound, "File not found", file.string());
    QPixmap pixmap;
    if (!pixmap.load(QString::fromStdString(file.string())))
        throw vb::VBError(errInvalidPicture, "Invalid picture", file.string());
    return std::make_shared<StdPicture>(std::move(pixmap), file);
}

} // namespace platform
