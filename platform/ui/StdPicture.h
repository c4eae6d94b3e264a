#pragma once
// A picture object as the program passes pictures around (a button's pictures, a picture property saved with
// a control). An empty picture is a picture object that holds no image.

#include <QPixmap>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/Variant.h"

namespace platform {

class StdPicture : public vb::CObject {
public:
    StdPicture() = default;
    explicit StdPicture(QPixmap pixmap, std::filesystem::path source = {})
        : mPixmap(std::move(pixmap)), mSource(std::move(source)) {}

    std::string ClassName() const override { return "StdPicture"; }
    bool IsEmpty() const { return mPixmap.isNull(); }
    const QPixmap& Pixmap() const { return mPixmap; }
    // The file the picture was read from, empty for one made in memory: a drawing's texts are read from it.
    const std::filesystem::path& Source() const { return mSource; }

private:
    QPixmap mPixmap;
    std::filesystem::path mSource;
};

// The picture in a file; an empty name gives an empty picture. A missing file raises 53, a file that holds
// no picture Qt can read raises 481.
std::shared_ptr<StdPicture> LoadPicture(const std::filesystem::path& file = {});

} // namespace platform
