#include "app/startup/Main.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/CApplication.h"
#include "app/FAbout.h"
#include "app/FMainFrame2.h"
#include "app/FSetCountryDialog.h"
#include "app/FStartupWizard.h"
#include "app/Global.h"
#include "app/startup/RegisterTemplates.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CTelnetTransport.h"
#include "framework/CDocViewFactory.h"
#include "framework/ErrorBox.h"
#include "framework/MDebug.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/runtime/Variant.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"

namespace {

const char* const kMainProgram = "MixWeaver";
const char* const kMainClass = "Global";
const char* const kMainProc = "Main()";

std::shared_ptr<CLocalSession> StartupLocalSession(CApplication& app) {
    auto dataComm = std::dynamic_pointer_cast<CDataComm>(app.DataComm());
    return dataComm ? std::dynamic_pointer_cast<CLocalSession>(dataComm->FindSession("Local")) : nullptr;
}

void DropUnusedStartupTransports(CApplication& app) {
    if (auto local = StartupLocalSession(app)) local->DestroyUnusedTelnetTransports();
}

bool StartupFileType(const std::string& argument, const std::string& type) {
    auto endsWith = [&argument](const std::string& tail) {
        return argument.size() >= tail.size() &&
               argument.compare(argument.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith(type) || endsWith(type + "\"");
}

bool StartupAttributeTrue(CApplication& app, const char* name) {
    try {
        const vb::Variant value = app.GetValue(name);
        return !value.IsEmpty() && !value.IsNull() && vb::CBool(value);
    } catch (const vb::VBError&) {
        return false;
    }
}

void CloseStartupSplash(FAbout*& splash) {
    if (!splash || !FAbout::Exists()) {
        splash = nullptr;
        return;
    }
    platform::Unload(*splash);
    splash = nullptr;
}

// The "-IP" scan that found nothing: what failed, and what the user can check. The connection's own
// failure text says why it could not be made.
void ReportTcpIpStartFailure(CTelnetTransport* transport, const std::string& host, const std::string& port) {
    const std::string address = host + ":" + port;
    const std::string crLf = "\r\n";
    std::string text;
    if (!transport || !transport->PortOpen()) {
        const std::string why = transport ? transport->TakeLastError() : std::string();
        text = "Could not connect to " + address + "." + crLf + (why.empty() ? std::string() : why + crLf) + crLf +
               "Check that the device is switched on and on the network, and that the host and port after -IP "
               "are its address and its TCP/IP port.";
    } else {
        text = "No device answered at " + address + "." + crLf + crLf +
               "Check that the host and port after -IP are a device's address and its TCP/IP port, and that "
               "the device is switched on.";
    }
    WriteLog(LogApplication, kMainClass, kMainProc, "-IP " + address + ": " + text);
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, "Autoscan");
}

// What start-up marks as asked for on the command line.
struct StartupMarks {
    bool ProjectOpened = false;
    bool TemplateLoaded = false;
    bool TcpIpRequested = false;
    bool Any() const { return ProjectOpened || TemplateLoaded || TcpIpRequested; }
};

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine, int maxArgs) {
    maxArgs = std::max(0, maxArgs);
    std::vector<std::string> args(static_cast<std::size_t>(maxArgs) + 1);
    int count = 0;
    bool inArgument = false;
    bool inQuotes = false;
    for (const char c : commandLine) {
        if (c != ' ' && c != '\t') {
            if (c == '"') inQuotes = !inQuotes;
            if (!inArgument) {
                if (count == maxArgs) break;
                ++count;
                inArgument = true;
            }
            args[static_cast<std::size_t>(count)] += c;
        } else if (inQuotes) {
            args[static_cast<std::size_t>(count)] += c;
        } else {
            inArgument = false;
        }
    }
    args.resize(static_cast<std::size_t>(count) + 1);
    return args;
}

std::string StripQuotes(const std::string& text) {
    std::string out = text;
    if (out.empty() || out.front() != '"') return out;
    out.erase(0, 1);
    if (!out.empty() && out.back() == '"') out.pop_back();
    return out;
}

bool UsableTcpIpPort(const std::string& port) {
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    return std::stoi(port) <= 65535;
}

std::shared_ptr<CApplication> Main(const std::shared_ptr<CDocViewFactory>& factory, const StartupOptions& options) {
    std::int32_t level = 0;
    try {
        const std::string text = platform::GetSetting(kMainProgram, "Application", "LogLevel", "");
        if (!text.empty()) level = vb::CLng(vb::Variant(text));
    } catch (const vb::VBError&) {
        level = 0;
    }
    SetLogLevel(level);
    std::string logFile;
    try {
        logFile = vb::Trim(platform::GetSetting(kMainProgram, "Application", "LogFile", ""));
    } catch (const vb::VBError&) {
        logFile.clear();
    }

    FAbout* splash = nullptr;
    std::shared_ptr<CApplication> app;
    try {
        OpenLogFile(logFile);
        WriteLog(LogApplication, "", "", "");
        WriteLog(LogApplication, kMainClass, kMainProc, "***** Application starting... *****");

        splash = &FAbout::Instance();
        splash->SetShowAsSplash(true);
        splash->Show(platform::vbModeless);
        splash->Refresh();
        if (options.SplashShown) options.SplashShown(*splash);
        splash->SetStatus("Initializing settings...");
        splash->SetStatus("Creating application window...");

        RegisterTemplates(*factory);
        factory->CreateDocument("Application", "CApplication", {}, "");
        app = ApplicationDocument();
        if (!CheckObject(app)) {
            CloseStartupSplash(splash);
            return nullptr;
        }
        app->Create();
        if (!app->Created()) {
            CloseStartupSplash(splash);
            return nullptr;
        }
        auto* frame = dynamic_cast<FMainFrame2*>(app->MainFrame());

        platform::DoEvents();
        if (FAbout::Exists()) splash->Refresh();
        splash->SetStatus("Analyzing communications ports...");
        app->ScanCommPorts(true);
        DropUnusedStartupTransports(*app);
        splash->SetStatus("Done.");
        platform::Sleep(250);

        StartupMarks marks;
        const std::vector<std::string>& args = options.Arguments;
        if (!args.empty()) {
            const std::string& first = args.front();
            WriteLog(LogApplication, kMainClass, kMainProc, "Command line = [" + first + "]");
            const std::string fileName = StripQuotes(first);
            if (vb::UCase(first) == "-IP") {
                // A host:port whose port no connection can use is no usable host:port either.
                const std::vector<std::string> parts =
                    args.size() > 1 ? vb::Split(args[1], ":") : std::vector<std::string>{};
                if (parts.size() >= 2 && UsableTcpIpPort(parts[1])) {
                    marks.TcpIpRequested = true;
                    CloseStartupSplash(splash);
                    std::shared_ptr<CTelnetTransport> transport;
                    if (auto local = StartupLocalSession(*app))
                        local->CreateTelnetTransport(parts[0], parts[1], transport);
                    // Without its transport the scan would search every port, not the host asked for.
                    const bool scanned = transport && app->Autoscan(std::dynamic_pointer_cast<IDocument>(transport));
                    // A scan the user cancelled, or one that told why it ended, needs no further word; otherwise
                    // the start goes on as it does without "-IP".
                    if (!scanned && !app->AutoscanCancel()) {
                        ReportTcpIpStartFailure(transport.get(), parts[0], parts[1]);
                        marks.TcpIpRequested = false;
                    }
                    DropUnusedStartupTransports(*app);
                }
            } else if (StartupFileType(first, ".mwp")) {
                marks.ProjectOpened = true;
                if (splash) splash->SetStatus("Loading project file...");
                if (frame) frame->OpenFile(fileName);
                if (splash) splash->SetStatus("Done.");
            } else if (StartupFileType(first, ".pmt")) {
                marks.TemplateLoaded = true;
                CloseStartupSplash(splash);
                if (frame) frame->OpenTemplateFile(fileName);
            }
        }
        CloseStartupSplash(splash);

        if (StartupAttributeTrue(*app, "CountryNag")) {
            auto* country = new FSetCountryDialog();
            country->Show(platform::vbModal, frame);
            if (country->Loaded()) platform::Unload(*country);
        }

        if (!marks.Any()) {
            const std::string shown = platform::GetSetting(kMainProgram, "Application", "StartupWizard", "");
            if (shown != "False") {
                auto* wizard = new FStartupWizard();
                wizard->Show(platform::vbModal, frame);
                const std::int32_t choice = wizard->ReturnValue();
                if (wizard->Loaded()) platform::Unload(*wizard);
                if (frame) {
                    // The scan of the dialog is the menu's: same request, same answer when nothing is found.
                    if (choice == 0)
                        frame->mnuAutoscan_Click();
                    else if (choice == 1)
                        frame->mnuProjectWizard_Click();
                    else if (choice == 2)
                        frame->mnuFile_ProjectOpen_Click();
                }
            } else if (StartupAttributeTrue(*app, "AutoscanStartup")) {
                app->Autoscan();
            }
        }
    } catch (const vb::VBError& e) {
        CloseStartupSplash(splash);
        ShowErrorMessage(e.Number, e.Description);
    } catch (const std::exception& e) {
        CloseStartupSplash(splash);
        ShowErrorMessage(vb::errInvalidCall, e.what());
    }
    return app && app->Created() ? app : nullptr;
}
