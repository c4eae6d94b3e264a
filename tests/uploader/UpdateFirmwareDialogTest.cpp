#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "tests/support/DialogDriver.h"
#include "tests/support/FirmwareFixtures.h"
#include "UploadSimFixture.h"
#include "uploader/DQProg.h"
#include "uploader/FUpdateFirmware.h"

namespace {

using devsim::UploadFault;
using mwtest::DialogDriver;
using ::testing::HasSubstr;

// The log box's editor: the dialog's only one.
std::string BoxText(QDialog& d) { return d.findChild<QPlainTextEdit*>()->toPlainText().toStdString(); }

// The bar's share of its range, in percent.
int ProgressShown(QDialog& d) {
    const auto* bar = d.findChild<QProgressBar*>("Progress");
    return 100 * (bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
}

class UpdateFirmwareDialogTest : public mwtest::UploadSimTest {};

TEST_F(UpdateFirmwareDialogTest, TheLogBoxEmptiesItselfBeforeItWouldPass1023Characters) {
    FUpdateFirmware::Arguments args;
    args.AutoStart = true;  // starts with an empty box
    FUpdateFirmware dialog(args, nullptr);
    const std::string line(20, 'x');
    for (int i = 0; i < 46; ++i) dialog.AppendLog(line);
    EXPECT_EQ(dialog.LogText().size(), 1012u);
    dialog.AppendLog(line);
    EXPECT_EQ(dialog.LogText(), line + "\r\n");
}

TEST_F(UpdateFirmwareDialogTest, LogLinesShowAsTheirLineFeedsSay) {
    FUpdateFirmware::Arguments args;
    args.AutoStart = true;
    FUpdateFirmware dialog(args, nullptr);
    dialog.AppendLog(ConvertLineEnds("Querying devices...\n"));
    dialog.AppendLog(ConvertLineEnds("1 device detected.\n\n"));
    dialog.AppendLog(ConvertLineEnds("DQ Device Found\n"));
    EXPECT_EQ(BoxText(dialog), "Querying devices...\n1 device detected.\n\nDQ Device Found\n");
}

TEST_F(UpdateFirmwareDialogTest, AutoStartUploadWithDefaultsEndsWithZero) {
    // Port 0 is COM1, rate 0 connects at 9600 and transfers at 115200.
    StartDevice(mwtest::DeviceAt("B00"), 1);
    const std::size_t words = 16384 + 20;
    auto file = mwtest::MakeFirmware("b.dqb", 'B', words);
    std::string shown;
    int progress = -1;
    DialogDriver driver;
    // OK is offered before the automatic start too, with an empty box; wait for the end of the upload.
    driver.Then([](QDialog& d) { return DialogDriver::Offered(d, "OK") && !BoxText(d).empty(); },
                [&](QDialog& d) {
                    shown = BoxText(d);
                    progress = ProgressShown(d);
                    EXPECT_FALSE(DialogDriver::Button(d, "Start")->isVisible());
                    EXPECT_FALSE(DialogDriver::Button(d, "Cancel")->isVisible());
                    DialogDriver::Button(d, "OK")->click();
                });
    const int result = DQProgram(file.c_str(), 0, 0, 0, 0, 1, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Device().TransferRate(), 115200);
    EXPECT_EQ(Device().ProgrammedImage(), mwtest::WordBytes(mwtest::CountingWords(words)));
    EXPECT_THAT(shown, HasSubstr("New Software Version:  2.2.0"));
    EXPECT_GE(progress, 99);
}

TEST_F(UpdateFirmwareDialogTest, StartThenAMissingGoAheadReturnsTwo) {
    auto config = mwtest::DeviceAt("B00");
    config.Fault = UploadFault::ShortGoAhead;
    StartDevice(config);
    auto file = mwtest::MakeFirmware("b.dqb", 'B', 16384 + 20);
    std::string before, after;
    DialogDriver driver;
    driver
        .Click("Start",
               [&](QDialog& d) {
                   before = BoxText(d);
                   EXPECT_FALSE(DialogDriver::Button(d, "OK")->isVisible());
               })
        .Click("OK", [&](QDialog& d) { after = BoxText(d); });
    EXPECT_EQ(DQProgram(file.c_str(), kPort, 9600, 38400, 0, 0, nullptr), DQ_RESULT_NO_GO_AHEAD);
    EXPECT_EQ(before, "Make sure device is connected and powered, then select Start.\n");
    EXPECT_THAT(after, HasSubstr("2 bytes received.\n"));
}

TEST_F(UpdateFirmwareDialogTest, FailuresWithoutACodeOfTheirOwnDoNotReadAsSuccess) {
    auto config = mwtest::DeviceAt("B00");
    config.Fault = UploadFault::NoDownloadAck;
    StartDevice(config);
    auto file = mwtest::MakeFirmware("b.dqb", 'B', 10);
    std::string after;
    DialogDriver driver;
    driver.Click("Start").Click("OK", [&](QDialog& d) { after = BoxText(d); });
    EXPECT_EQ(DQProgram(file.c_str(), kPort, 9600, 115200, 0, 0, nullptr), DQ_RESULT_UPLOAD_FAILED);
    EXPECT_THAT(after, HasSubstr("Error:  Did not get acknowledgement for download command."));
}

TEST_F(UpdateFirmwareDialogTest, AFileThatDoesNotOpenOffersOkAndReturnsMinusOne) {
    std::string after;
    DialogDriver driver;
    driver.Click("Start").Click("OK", [&](QDialog& d) {
        after = BoxText(d);
        EXPECT_FALSE(DialogDriver::Button(d, "Cancel")->isVisible());
    });
    EXPECT_EQ(DQProgram("/nonexistent/fw.dqb", kPort, 0, 0, 0, 0, nullptr), DQ_RESULT_ERROR);
    EXPECT_EQ(after, "Unable to open binary file.\n");
}

TEST_F(UpdateFirmwareDialogTest, CancelAndEscapeBeforeTheStartReturnZero) {
    DialogDriver cancel;
    cancel.Click("Cancel");
    EXPECT_EQ(DQProgram("/nonexistent/fw.dqb", kPort, 0, 0, 0, 0, nullptr), 0);

    DialogDriver escape;
    escape.Then([](QDialog& d) { return DialogDriver::Offered(d, "Cancel"); },
                [](QDialog& d) {
                    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(&d, &key);
                });
    EXPECT_EQ(DQProgram("/nonexistent/fw.dqb", kPort, 0, 0, 0, 0, nullptr), 0);
}

TEST_F(UpdateFirmwareDialogTest, EscapeDoesNotCloseTheDialogWhenCancelIsNotOffered) {
    bool stillOpen = false;
    DialogDriver driver;
    driver.Click("Start")
        .Then([](QDialog& d) { return DialogDriver::Offered(d, "OK"); },
              [&](QDialog& d) {
                  QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QApplication::sendEvent(&d, &key);
                  stillOpen = d.isVisible();
              })
        .Click("OK");
    EXPECT_EQ(DQProgram("/nonexistent/fw.dqb", kPort, 0, 0, 0, 0, nullptr), DQ_RESULT_ERROR);
    EXPECT_TRUE(stillOpen);
}

TEST_F(UpdateFirmwareDialogTest, OkBeforeTheAutomaticStartEndsWithMinusOne) {
    FUpdateFirmware::Arguments args;
    args.AutoStart = true;
    FUpdateFirmware dialog(args, nullptr);  // never shown, so never painted and never started
    auto* ok = dialog.findChild<QPushButton*>("OK");
    ASSERT_TRUE(ok && ok->isEnabled());
    ok->click();
    EXPECT_EQ(dialog.result(), -1);
    EXPECT_EQ(dialog.Result(), -1);
}

TEST_F(UpdateFirmwareDialogTest, TheDialogIsCentredOverItsOwner) {
    QWidget owner;
    owner.setGeometry(100, 80, 800, 600);
    FUpdateFirmware::Arguments args;
    FUpdateFirmware dialog(args, &owner);
    const QRect o = owner.frameGeometry();
    EXPECT_EQ(dialog.pos().x(), o.left() + o.width() / 2 - dialog.width() / 2);
    EXPECT_EQ(dialog.pos().y(), o.top() + o.height() / 2 - dialog.height() / 2);

    owner.setGeometry(100, 80, 200, 150);  // smaller than the dialog: the offsets stay at 0
    FUpdateFirmware small(args, &owner);
    EXPECT_EQ(small.pos(), owner.frameGeometry().topLeft());
}

} // namespace
