// fileglance-host: loads shell plug-ins the way the file browser does and shows what they give for a
// list of paths.
//
//   fileglance-host [--register] [--unregister] [--library FILE] [--print] [PATH...]
//
// --register and --unregister call the library's registration exports (the library is FILE, or
// libfileglance.so beside this program); registration comes first, unregistration last, so one run can
// register, show and unregister. The paths are one selection: its property sheet shows the pages of the
// handlers registered for the selected types, then every file (a folder stands for its entries) shows its
// info tip and its details-view columns. --print writes all that to standard output instead of showing
// windows, and needs no display; it fails, saying how to register, while the plug-in is not registered.

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "browserext/FileglanceIds.h"
#include "browserext/host/FileBrowser.h"
#include "browserext/host/HostOutput.h"
#include "platform/runtime/ProgramUsage.h"
#include "platform/shell/QtPropertySheet.h"
#include "platform/shell/Registry.h"
#include "platform/system/Folders.h"
#include "platform/ui/Application.h"

namespace {

struct Options {
    bool Print = false;
    bool Register = false;
    bool Unregister = false;
    std::string Library;
    std::vector<std::string> Paths;
};

constexpr const char* kUsage =
    "usage: fileglance-host [--register] [--unregister] [--library FILE] [--print] [PATH...]\n"
    "Loads the file browser's plug-in (FILE, else libfileglance.so beside this program) as a file browser\n"
    "would and shows what it gives for the PATHs: the property pages of the selection, then each file's\n"
    "info tip and details columns (a folder stands for its entries).\n"
    "  --register     register the plug-in first\n"
    "  --unregister   unregister it last\n"
    "  --library FILE the plug-in to load\n"
    "  --print        write what it shows to standard output instead of showing windows (no display needed)\n"
    "  --             every argument after it is a PATH\n"
    "  -h, --help     print this and end\n";

// The options, or the exit status to end with at once (the usage asked for, or an argument refused).
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    bool pathsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (pathsOnly || arg.empty() || arg[0] != '-') {
            options.Paths.push_back(arg);
        } else if (platform::AsksForUsage(arg)) {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--") {
            pathsOnly = true;
        } else if (arg == "--print") {
            options.Print = true;
        } else if (arg == "--register") {
            options.Register = true;
        } else if (arg == "--unregister") {
            options.Unregister = true;
        } else if (arg == "--library" && i + 1 < argc) {
            options.Library = argv[++i];
        } else if (arg == "--library") {
            std::cerr << "fileglance-host: --library needs a FILE\n" << kUsage;
            return platform::kUsageRefused;
        } else {
            return platform::RefuseOption("fileglance-host", arg, kUsage);
        }
    }
    return std::nullopt;
}

// Prints the export's answer; false when it failed.
bool Report(const char* call, platform::HRESULT hr, const std::string& error) {
    if (!error.empty()) std::cerr << "fileglance-host: " << error << "\n";
    std::cout << call << ": " << platform::HResultText(hr) << std::endl;
    return platform::Succeeded(hr);
}

// An unregistered plug-in gives no page, tip or column, and an empty listing would read as "nothing to show".
bool PluginRegistered() {
    const auto library = platform::RegistryGetValue(
        platform::RegistryRoot::ClassesRoot, std::string("CLSID\\") + kFileglancerClassText + "\\InprocServer32");
    return library && !library->empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto answered = ParseOptions(argc, argv, options)) return *answered;
    // Registration alone needs no windows, and printing no display.
    std::optional<platform::Application> app;
    if (!options.Paths.empty()) {
        if (options.Print && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app.emplace(argc, argv);
    }
    if (options.Library.empty()) options.Library = (platform::ProgramFolder() / "libfileglance.so").string();

    bool ok = true;
    int status = 0;
    {
        FileBrowser browser;
        if (options.Register) {
            std::string error;
            const auto hr = browser.RegisterServer(options.Library, &error);
            ok = Report("DllRegisterServer", hr, error) && ok;
        }
        if (!options.Paths.empty()) {
            platform::QtPropertySheet sheet(QStringLiteral("Properties"));
            browser.AddPropertyPages(options.Paths, sheet);
            std::vector<std::string> items;
            for (const auto& path : options.Paths)
                for (auto& item : ItemsOf(path)) items.push_back(std::move(item));
            if (options.Print && !PluginRegistered()) {
                std::cerr << "fileglance-host: the plug-in is not registered, so no file shows anything.\n"
                             "Register it with: fileglance-host --register [--library FILE]\n";
                ok = false;
            } else if (options.Print) {
                PrintPropertySheet(sheet, std::cout);
                for (const auto& item : items) PrintItem(browser, item, std::cout);
                std::cout.flush();
            } else {
                ShowDetailsView(browser, items);
                if (sheet.PageCount() > 0) sheet.show();
                status = app->Run();
            }
        }
        if (options.Unregister) {
            std::string error;
            const auto hr = browser.UnregisterServer(options.Library, &error);
            ok = Report("DllUnregisterServer", hr, error) && ok;
        }
    }
    if (!ok) return 1;
    return status;
}
