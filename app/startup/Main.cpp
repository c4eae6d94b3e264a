#include "app/startup/Main.h"

#include "app/CApplication.h"
#include "app/Global.h"
#include "app/startup/RegisterTemplates.h"
#include "framework/CDocViewFactory.h"
#include "framework/ErrorBox.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variant.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Settings.h"

namespace {

const char* const kProgram = "MixWeaver";
const char* const kClass = "Global";

} // namespace

std::shared_ptr<CApplication> Main() {
    std::int32_t level = 0;
    try {
        const std::string text = platform::GetSetting(kProgram, "Application", "LogLevel", "");
        if (!text.empty()) level = vb::CLng(vb::Variant(text));
    } catch (const vb::VBError&) {
        level = 0;
    }
    SetLogLevel(level);
    const std::string logFile = vb::Trim(platform::GetSetting(kProgram, "Application", "LogFile", ""));
    OpenLogFile(logFile);
    WriteLog(LogApplication, "", "", "");
    WriteLog(LogApplication, kClass, "Main()", "***** Application starting... *****");

    auto factory = std::make_shared<CDocViewFactory>();
    SetGlobalDocViewFactory(factory);
    RegisterTemplates(*factory);
    factory->CreateDocument("Application", "CApplication", {}, "");
    auto app = GetApplication();
    if (!CheckObject(app)) return nullptr;
    app->Create();
    return app->Created() ? app : nullptr;
}
