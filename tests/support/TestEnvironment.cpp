// The state every test starts from: a fresh virtual clock, scripted prompter and temporary folders, and the
// filter of the offscreen platform's noise. Apart from the test main, so that the benchmarks can use the
// fixtures that reach it.

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

#include "ScriptedPrompter.h"
#include "TempFolders.h"
#include "platform/system/Clock.h"
#include "platform/system/PlainRealClock.h"
#include "platform/system/Prompts.h"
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

::testing::TestEventListener* NewPerTestEnvironment() { return new PerTestEnvironment; }

ScriptedPrompter& Prompter() { return *gPrompter; }
TempFolders& Folders() { return *gFolders; }

// The offscreen platform warns about window features it lacks on every dialog; that says nothing about a test.
namespace {
QtMessageHandler gQtHandler = nullptr;
}

void InstallQtMessageFilter() { gQtHandler = qInstallMessageHandler(FilterQtMessages); }

void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (message.contains(QLatin1String("does not support raise()"))) return;
    if (gQtHandler) gQtHandler(type, context, message);
}

} // namespace mwtest
