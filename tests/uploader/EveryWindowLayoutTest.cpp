// The uploader's one window checked by the one layout rule (support/WindowLayoutCheck.h): the "Update
// Firmware" dialog as it opens and with a log longer than its box. It leaves its pictures in
// build/screenshots/windows/.

#include <gtest/gtest.h>

#include <QApplication>

#include "support/WindowLayoutCheck.h"
#include "uploader/FUpdateFirmware.h"

namespace mwtest {
namespace {

TEST(EveryWindowLayoutUploader, TheDialogAsItOpensAndWithALongLog) {
    FUpdateFirmware::Arguments args;
    FUpdateFirmware dialog(args, nullptr);
    dialog.show();
    QApplication::processEvents();
    std::vector<std::string> problems = CheckWindowLayout(dialog, "FUpdateFirmware");
    for (int i = 1; i <= 40; ++i)
        dialog.AppendLog("Sending block " + std::to_string(i) + " of 40 to the device at 9600 baud");
    QApplication::processEvents();
    for (std::string& p : CheckWindowLayout(dialog, "FUpdateFirmware-long-log"))
        problems.push_back(std::move(p));
    dialog.hide();
    ExpectNoLayoutProblems(problems);
}

} // namespace
} // namespace mwtest
