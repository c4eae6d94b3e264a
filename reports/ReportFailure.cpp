/*
 * Logs a report's failure and then shows the reason in a message box.
 */
#include "reports/ReportFailure.h"

#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"

namespace reports {

void ShowReportFailure(const char* className, const char* procedure, const std::exception& error) {
    std::string reason = error.what();
    std::int32_t number = vb::errInvalidCall;
    // A VBError brings its own description and number; other exceptions keep what() and are logged
    // under errInvalidCall.
    if (const auto* vbError = dynamic_cast<const vb::VBError*>(&error)) {
        reason = vbError->Description;
        number = vbError->Number;
    }
    LogError(className, procedure, number, reason);
    platform::MsgBox("The report could not be created: " + reason, platform::vbOKOnly | platform::vbExclamation,
                     "Report");
}

} // namespace reports
