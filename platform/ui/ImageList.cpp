#include "platform/ui/ImageList.h"

#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/system/QtText.h"
#include "platform/ui/UiErrors.h"

namespace platform {

namespace {

QString PathText(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// A drawing is rendered at the list's size rather than scaled from whatever size its file names.
QPixmap LoadPicture(const std::filesystem::path& file, QSize size) {
    if (file.extension() == ".svg") {
        QSvgRenderer renderer(PathText(file));
        if (!renderer.isValid()) return {};
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        return picture;
    }
    QImageReader reader(PathText(file));
    const QImage image = reader.read();
    if (image.isNull()) return {};
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

const ImageList::ListImage& ImageList::ListImageCollection::Add(const std::string& key,
                                                                const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) vb::Raise(vb::errFileNotFound, mList.Name());
    QPixmap picture = LoadPicture(file, QSize(mList.mWidth, mList.mHeight));
    if (picture.isNull()) RaiseUiError(errInvalidPicture, mList.Name());
    return mList.Append(key, std::move(picture));
}

const ImageList::ListImage& ImageList::ListImageCollection::Add(const std::string& key,
                                                                const QPixmap& picture) {
    if (picture.isNull()) RaiseUiError(errInvalidPicture, mList.Name());
    const QSize size(mList.mWidth, mList.mHeight);
    return mList.Append(key, picture.size() == size
                                 ? picture
                                 : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

const ImageList::ListImage& ImageList::ListImageCollection::operator()(int index) const {
    if (index < 1 || index > Count()) RaiseUiError(errIndexOutOfBounds, mList.Name());
    return mList.mImages[static_cast<size_t>(index - 1)];
}

const ImageList::ListImage& ImageList::ListImageCollection::operator()(const std::string& key) const {
    const ListImage* image = Find(key);
    if (!image) RaiseUiError(errElementNotFound, mList.Name());
    return *image;
}

const ImageList::ListImage* ImageList::ListImageCollection::Find(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const ListImage& image : mList.mImages) {
        if (image.Key == key) return &image;
    }
    return nullptr;
}

void ImageList::ListImageCollection::Clear() {
    mList.mImages.clear();
    mList.Changed.Raise();
}

ImageList::ImageList(QObject* parent) : QObject(parent) {}

std::string ImageList::Name() const {
    return FromQString(objectName());
}

void ImageList::SetName(const std::string& name) {
    setObjectName(ToQString(name));
}

void ImageList::SetSize(int& field, int value) {
    if (value == field) return;
    if (!mImages.empty()) RaiseUiError(errImageListNotEmpty, Name());
    if (value < 1) RaiseUiError(errInvalidPropertyValue, Name());
    field = value;
}

void ImageList::SetImageWidth(int width) {
    SetSize(mWidth, width);
}

void ImageList::SetImageHeight(int height) {
    SetSize(mHeight, height);
}

QPixmap ImageList::Picture(const std::string& key) const {
    const ListImage* image = mCollection.Find(key);
    return image ? image->Picture : QPixmap();
}

const ImageList::ListImage& ImageList::Append(const std::string& key, QPixmap picture) {
    if (mCollection.Find(key)) RaiseUiError(errKeyNotUnique, Name());
    mImages.push_back({key, std::move(picture)});
    const size_t at = mImages.size() - 1;
    Changed.Raise();
    return mImages[at];
}

} // namespace platform
