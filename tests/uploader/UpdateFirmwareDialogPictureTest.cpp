// A picture of the "Update Firmware" dialog as it opens, kept for a look: the log box with its first line and
// its bar, the progress bar, and Start and Cancel side by side.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "uploader/FUpdateFirmware.h"

namespace {

TEST(UpdateFirmwareDialogPicture, TheDialogAsItOpens) {
    FUpdateFirmware::Arguments args;
    FUpdateFirmware dialog(args, nullptr);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>()->toPlainText().toStdString(),
              "Make sure device is connected and powered, then select Start.\n");
    for (const char* shown : {"Start", "Cancel"}) EXPECT_TRUE(dialog.findChild<QPushButton*>(shown)->isVisible());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("OK")->isVisible());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("Start")->isDefault());
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(dialog.grab().save(folder + "/update-firmware.png"));
    dialog.hide();
}

} // namespace
