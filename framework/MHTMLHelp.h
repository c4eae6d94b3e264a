#pragma once
// The program's help: two sets of HTML pages beside the program, "help/MWHelp" for the whole program and
// "help/Plansmith_Help" for the project wizard, each with a contents page, an index and a search page; the
// wizard's set also has one page per help context id of its pages. The desktop's browser shows them.
//
// Commands: "finder" (contents), "index", "search" and, for the wizard only, "context" (the page of a
// context id). The comparison is exact: any other text, "Index" included, opens the contents. A context id
// without a page of its own opens the wizard's contents.
//
// A missing page or a browser that does not start is logged and told in a message box with the reason and
// the page's path; nothing is raised to the caller.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

void ShowHelp(const std::string& command);
void ShowWizardHelp(const std::string& command, std::int16_t contextId);
// A browser's windows are not ours to close: this forgets the help that was opened, nothing more.
void CloseHelpWindows();

// The page a command opens, under the program's folder.
std::filesystem::path HelpPage(const std::string& command);
std::filesystem::path WizardHelpPage(const std::string& command, std::int16_t contextId);
// Every context id the wizard calls help with.
const std::vector<std::int16_t>& WizardHelpContextIds();

// True while help has been opened since the last CloseHelpWindows.
bool HelpWindowsOpen();

// What opens a page; true when it was handed to the browser, false or an exception whose text is the reason
// when not. Tests install their own; returns the previous. The default hands the page to the desktop, except
// on a platform without a screen (the tests' offscreen one), where there is nobody to read it.
using HelpOpener = std::function<bool(const std::filesystem::path& page)>;
HelpOpener SetHelpOpener(HelpOpener opener);
