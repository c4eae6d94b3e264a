#pragma once
// An image list: pictures of one size under a position (from 1) and an optional unique key, for the icons of
// tree views and the header pictures of list views. Pictures come from files (SVG drawn at the list's size,
// or any image format Qt reads, scaled to it) or from pixmaps. The size is fixed once the list holds a
// picture. It is no widget: a form owns it as a Qt child and the controls that show its pictures refer to it.

#include <QObject>
#include <QPixmap>
#include <deque>
#include <filesystem>
#include <string>

#include "platform/runtime/Event.h"

namespace platform {

class ImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ImageWidth READ ImageWidth WRITE SetImageWidth)
    Q_PROPERTY(int ImageHeight READ ImageHeight WRITE SetImageHeight)

public:
    struct ListImage {
        std::string Key;
        QPixmap Picture;
    };

    class ListImageCollection {
    public:
        // Appends a picture; a key already used raises 35602. A file that does not exist raises 53, one that
        // holds no picture 481.
        const ListImage& Add(const std::string& key, const std::filesystem::path& file);
        const ListImage& Add(const std::string& key, const QPixmap& picture);
        int Count() const { return static_cast<int>(mList.mImages.size()); }
        // A position outside 1 to Count raises 35600, an unknown key 35601.
        const ListImage& operator()(int index) const;
        const ListImage& operator()(const std::string& key) const;
        // Null when no picture has that key.
        const ListImage* Find(const std::string& key) const;
        void Clear();

    private:
        friend class ImageList;
        explicit ListImageCollection(ImageList& list) : mList(list) {}
        ImageList& mList;
    };

    explicit ImageList(QObject* parent = nullptr);

    std::string Name() const;
    void SetName(const std::string& name);

    // In pixels; 16 by 16 until set. Changing the size of a list that holds pictures raises 35611.
    int ImageWidth() const { return mWidth; }
    void SetImageWidth(int width);
    int ImageHeight() const { return mHeight; }
    void SetImageHeight(int height);

    ListImageCollection& ListImages() { return mCollection; }
    const ListImageCollection& ListImages() const { return mCollection; }

    // The picture under a key, or a null pixmap when the list has none.
    QPixmap Picture(const std::string& key) const;

    // Raised after pictures are added or cleared, so that the controls showing them draw them again.
    vb::Event<> Changed;

private:
    const ListImage& Append(const std::string& key, QPixmap picture);
    void SetSize(int& field, int value);

    std::deque<ListImage> mImages; // a deque keeps the references handed out valid while it grows
    ListImageCollection mCollection{*this};
    int mWidth = 16;
    int mHeight = 16;
};

} // namespace platform
