// The remote's picture against the editor's hot spots: rendered at its own size, every visible hot spot has
// a key at its centre, plain key along the key's edge and plain body one and two pixels outside it all round:
// each key lies inside its hot spot, no caption runs off its key, and the bevel the editor draws along a hot
// spot's edge lies on its key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdlib>

#include "models/views/FDQ57xxQuiblet.h"
#include "platform/shapes/ShapeControl.h"
#include "platform/system/Folders.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/StdPicture.h"

namespace mwtest {
namespace {

const QColor kRemoteBody(0x26, 0x28, 0x2d);
const QColor kRemoteKey(0xc8, 0xcc, 0xd2);

bool NearColour(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

TEST(IRRemotePicture, EveryKeyLiesInItsHotSpot) {
    std::shared_ptr<platform::StdPicture> picture;
    ASSERT_NO_THROW(picture = platform::LoadPicture(platform::ProgramFolder() / "pictures" / "ir-remote.svg"));
    ASSERT_FALSE(picture->IsEmpty());
    const QImage image = picture->Pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(300, 806)) << "the key table's 200 x 537 half as large again";
    {
        const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .save(folder + "/ir-remote-picture-x2.png"));
    }

    FDQ57xxQuiblet editor;
    ASSERT_EQ(editor.FXShape1.size(), static_cast<std::size_t>(FDQ57xxQuiblet::kHotSpots));
    EXPECT_TRUE(editor.pbRemote->Picture() && !editor.pbRemote->Picture()->IsEmpty()) << "the editor shows it";
    for (int i = 0; i < FDQ57xxQuiblet::kVisibleKeys; ++i) {
        SCOPED_TRACE("hot spot " + std::to_string(i));
        const QRect r = editor.FXShape1[static_cast<std::size_t>(i)]->geometry();
        const QColor centre = image.pixelColor(r.x() + r.width() / 2, r.y() + r.height() / 2);
        EXPECT_TRUE(NearColour(centre, kRemoteKey)) << centre.name().toStdString();
        // The rings one and two pixels outside the rectangle, every pixel of them: a caption that runs off
        // its key shows there too.
        std::vector<QPoint> ring;
        for (int d = 1; d <= 2; ++d) {
            for (int x = r.left() - d; x <= r.right() + d; ++x) {
                ring.emplace_back(x, r.top() - d);
                ring.emplace_back(x, r.bottom() + d);
            }
            for (int y = r.top() - d; y <= r.bottom() + d; ++y) {
                ring.emplace_back(r.left() - d, y);
                ring.emplace_back(r.right() + d, y);
            }
        }
        // The key's own edge, its rounded corners left out, is plain key: no caption reaches it.
        std::vector<QPoint> edge;
        for (int x = r.left() + 3; x <= r.right() - 3; ++x) {
            edge.emplace_back(x, r.top());
            edge.emplace_back(x, r.bottom());
        }
        for (int y = r.top() + 3; y <= r.bottom() - 3; ++y) {
            edge.emplace_back(r.left(), y);
            edge.emplace_back(r.right(), y);
        }
        int touched = 0;
        for (const QPoint& p : edge) touched += NearColour(image.pixelColor(p), kRemoteKey) ? 0 : 1;
        EXPECT_EQ(touched, 0) << "pixels of the key's edge that are not key";
        int off = 0;
        QPoint first;
        for (const QPoint& p : ring) {
            if (NearColour(image.pixelColor(p), kRemoteBody)) continue;
            if (off++ == 0) first = p;
        }
        EXPECT_EQ(off, 0) << "first at " << first.x() << "," << first.y() << ": "
                          << image.pixelColor(first).name().toStdString();
    }
}

} // namespace
} // namespace mwtest
