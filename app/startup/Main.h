#pragma once
// The program's start: the log, the splash screen, the one factory with every template registered, the
// application document and its main window, the port scan, the first argument of the command line, the
// country question and the "New Project" dialog (or the autoscan at start-up). The program then runs on the
// event loop for as long as the main window is open; closing it shuts the application down.
//
// Arguments: the system hands the program its arguments already split and unquoted, so Main takes them as
// they come (without the program's own options); only the first is looked at, and for "-IP" the second
// is the host and port. SplitCommandLine and StripQuotes split and unquote a command line given as one
// text, for callers that have one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CApplication;
class CDocViewFactory;
class FAbout;

struct StartupOptions {
    // The first decides: "-IP" (any letter case) with "host:port" after it, a path ending ".mwp", or
    // anything else (nothing opened).
    std::vector<std::string> Arguments;
    // Called with the splash screen once it is shown, so that a caller can follow its status texts.
    std::function<void(FAbout&)> SplashShown;
};

// The application, created and shown on the factory the caller hands in (fresh, and kept for as long as the
// program runs); nothing when it could not be made (already reported). A failure after the log is open is
// shown with its error number; the program then goes on with what was made.
std::shared_ptr<CApplication> Main(const std::shared_ptr<CDocViewFactory>& factory, const StartupOptions& options = {});

// Splits a command line at blanks and tabs outside double quotes into at most maxArgs arguments. Index 0
// is always empty; the arguments start at 1 and keep their double quotes.
std::vector<std::string> SplitCommandLine(const std::string& commandLine, int maxArgs = 10);
// The text without one leading double quote and, only when that was there, without one trailing one.
std::string StripQuotes(const std::string& text);
// A port of a "-IP" argument the program can connect to: a whole number from 0 to 65535.
bool UsableTcpIpPort(const std::string& port);
