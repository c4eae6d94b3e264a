// The main of every test executable: offscreen Qt, one QApplication, and per test a fresh virtual clock,
// scripted prompter and temporary folders.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale>
#include <memory>
#include <string>

#include "ScriptedPrompter.h"
#include "TempFolders.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/VirtualClock.h"

namespace mwtest {
namespace {

std::shared_ptr<ScriptedPrompter> gPrompter;
std::unique_ptr<TempFolders> gFolders;

class PerTestEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        gFolders = std::make_unique<TempFolders>();
        auto clock = std::make_shared<platform::VirtualClock>();
        // Widgets still need Qt's own events (paint, deferred deletes) when a wait yields.
        clock->AddPump([] { QCoreApplication::processEvents(); });
        platform::SetClockBackend(clock);
        gPrompter = std::make_shared<ScriptedPrompter>();
        platform::SetPrompter(gPrompter);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        gPrompter->VerifyAndReset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetClockBackend(platform::CreatePlainRealClock());
        gFolders.reset();
    }
};

} // namespace

ScriptedPrompter& Prompter() { return *gPrompter; }
TempFolders& Folders() { return *gFolders; }

// The offscreen platform warns about window features it lacks on every dialog; that says nothing about a test.
QtMessageHandler gQtHandler = nullptr;

void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (message.contains(QLatin1String("does not support raise()"))) return;
    if (gQtHandler) gQtHandler(type, context, message);
}

} // namespace mwtest

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a private runtime folder; CI shells often have none.
    std::string runtimeDir;
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string pattern = (std::filesystem::temp_directory_path() / "mwtest-run-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            runtimeDir = pattern;
            setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        }
    }
    setenv("LC_ALL", "C", 1);
    std::locale::global(std::locale::classic());
    mwtest::gQtHandler = qInstallMessageHandler(mwtest::FilterQtMessages);
    QApplication app(argc, argv);
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new mwtest::PerTestEnvironment);
    const int result = RUN_ALL_TESTS();
    if (!runtimeDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(runtimeDir, ec);
    }
    return result;
}
