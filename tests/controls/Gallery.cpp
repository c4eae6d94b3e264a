/*
 * Builds the panel on which controls are laid out in twips, and renders it to a PNG. The
 * constructor swaps the application palette for a dark panel palette and the destructor puts the
 * old one back, so controls must be created, placed and saved while the sheet lives. Labels are
 * children of the sheet, which paints the background, screws and title beneath them.
 */
#include "Gallery.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPalette>
#include <cstdlib>

#include "platform/ui/Colors.h"
#include "platform/ui/Twips.h"

namespace mwtest {

namespace {

// The front panel: a dark anodised face, engraved light legends.
const QColor kPanel(52, 55, 60);
const QColor kLegend(214, 218, 224);

QPalette PanelPalette() {
    QPalette pal = QApplication::palette();
    // Active and inactive windows get the same colours, so a picture does not depend on whether
    // the sheet has the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, kPanel);
        pal.setColor(group, QPalette::Button, kPanel);
        pal.setColor(group, QPalette::WindowText, kLegend);
        pal.setColor(group, QPalette::ButtonText, kLegend);
        pal.setColor(group, QPalette::Text, kLegend);
    }
    pal.setColor(QPalette::Disabled, QPalette::Window, kPanel);
    pal.setColor(QPalette::Disabled, QPalette::Button, kPanel);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 124, 130));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 124, 130));
    return pal;
}

// There is one slot for all sheets, so they must live one after another: a second sheet built
// during the life of the first would store the panel palette here as the one to restore.
QPalette gSaved;

} // namespace

GallerySheet::GallerySheet(const std::string& title, double width, double height) : mTitle(title) {
    // Must come before setPalette, or the panel palette itself would be saved.
    gSaved = QApplication::palette();
    // System colours (button face, window text) resolve through the application palette.
    QApplication::setPalette(PanelPalette());
    setPalette(PanelPalette());
    resize(platform::TwipsToPixels(width), platform::TwipsToPixels(height));
    setProperty("BackColor", static_cast<qlonglong>(platform::vbButtonFace));
}

GallerySheet::~GallerySheet() { QApplication::setPalette(gSaved); }

void GallerySheet::Legend(double left, double top, double width, const std::string& text) {
    auto* label = new QLabel(QString::fromStdString(text), this);
    QFont f = label->font();
    f.setPixelSize(9);
    f.setCapitalization(QFont::AllUppercase);
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kLegend);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Narrow controls still get a label 90 pixels wide, centred under them. At 15 twips a pixel,
    // left 450 and width 600 give 30 + 20 - 45, so the label starts at x = 5.
    const int w = std::max(platform::TwipsToPixels(width), 90);
    label->setGeometry(platform::TwipsToPixels(left) + platform::TwipsToPixels(width) / 2 - w / 2,
                       platform::TwipsToPixels(top), w, 24);
    label->setWordWrap(true);
}

void GallerySheet::Heading(double left, double top, const std::string& text) {
    auto* label = new QLabel(QString::fromStdString(text), this);
    QFont f = label->font();
    f.setPixelSize(11);
    f.setBold(true);
    f.setCapitalization(QFont::AllUppercase);
    f.setLetterSpacing(QFont::PercentageSpacing, 115);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 178, 60));
    label->setPalette(pal);
    label->move(platform::TwipsToPixels(left), platform::TwipsToPixels(top));
    // No layout sizes this label, so it is fitted to its text, after the font is set because the
    // size depends on it.
    label->adjustSize();
}

void GallerySheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Flat, as the pages are: the controls paint their own background in the panel colour.
    p.fillRect(rect(), kPanel);
    // Rack ears with their screws.
    for (int x : {10, width() - 10})
        for (int y : {12, height() - 12}) {
            p.setPen(QPen(QColor(20, 20, 22), 1));
            p.setBrush(QColor(150, 152, 156));
            p.drawEllipse(QPointF(x, y), 4.5, 4.5);
            p.drawLine(QPointF(x - 3, y), QPointF(x + 3, y));
        }
    QFont f = font();
    f.setPixelSize(10);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 130);
    p.setFont(f);
    p.setPen(kLegend);
    p.drawText(QRect(24, 4, width() - 48, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(mTitle).toUpper());
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.drawLine(24, 21, width() - 24, 21);
}

std::string GallerySheet::Folder() {
    // An empty variable counts as unset. MW_BUILD_DIR has to be a string literal, as it is joined
    // to the next one at compile time.
    if (const char* env = std::getenv("MW_GALLERY_DIR"); env && *env) return env;
    return MW_BUILD_DIR "/screenshots";
}

std::string GallerySheet::Save(const std::string& name) {
    // Saving a pixmap does not create folders, so the path is made first.
    QDir().mkpath(QString::fromStdString(Folder()));
    show();
    QCoreApplication::processEvents();
    const std::string path = Folder() + "/" + name + ".png";
    // The result of save() is not passed on; the path is returned even if nothing was written, and
    // callers find out by loading the file.
    grab().save(QString::fromStdString(path));
    return path;
}

} // namespace mwtest
