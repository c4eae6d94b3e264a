#pragma once
// What the test main installs before the tests run.

#include <QtGlobal>
#include <gtest/gtest.h>

class QMessageLogContext;
class QString;

namespace mwtest {

// The listener that gives each test its clock, prompter and folders.
::testing::TestEventListener* NewPerTestEnvironment();
// Drops the offscreen platform's warnings about window features it lacks; passes everything else on.
void InstallQtMessageFilter();
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message);

} // namespace mwtest
