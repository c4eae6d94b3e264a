/*
 * Turns a help command into a page file under the program's help folder and has it shown by a
 * replaceable opener. ShowHelp and ShowWizardHelp get the page from HelpPage or WizardHelpPage and
 * pass it to Open, which logs a failure and tells the user. Only a successful Open sets a flag
 * that HelpWindowsOpen reads.
 */
#include "framework/MHTMLHelp.h"

#include <stdexcept>
#include <vector>

#include "framework/MDebug.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Prompts.h"
#include "platform/system/QtDesktop.h"

namespace {

const char* const kHelpClass = "MHTMLHelp";
const char* const kMainHelp = "MWHelp";
const char* const kWizardHelp = "Plansmith_Help";

// The wizard's pages by the context ids its page table and its zones link use.
struct ContextTopic {
    std::int16_t Id;
    const char* Page;
};
// WizardHelpContextIds lists the ids in this order. They need not be consecutive, as the lookup
// compares them one by one.
const ContextTopic kWizardTopics[] = {
    {1, "introduction.html"},   {2, "inputs.html"},          {3, "outputs.html"},
    {4, "usezones.html"},       {5, "setzones.html"},        {6, "devices.html"},
    {7, "connect.html"},        {8, "zonegains.html"},       {9, "finish.html"},
    {10, "devices-zones.html"}, {11, "connect-zones.html"}, {12, "reports.html"},
    {13, "finish-zones.html"},  {50, "about-zones.html"},
};

// These flags record that a page was handed over since the last CloseHelpWindows, not that a
// window is still open.
bool gMainOpen = false;
bool gWizardOpen = false;

bool OpenWithDesktop(const std::filesystem::path& page) {
    std::string reason;
    // Throwing carries the reason to Open, whose handler puts it into the message; a plain false
    // would lose it.
    if (!platform::OpenInDesktop(page, reason)) throw std::runtime_error(reason);
    return true;
}

HelpOpener& Opener() {
    // Built on first use and returned by reference, so that SetHelpOpener can replace it.
    static HelpOpener opener = OpenWithDesktop;
    return opener;
}

std::filesystem::path HelpFolder(const char* helpFile) {
    return platform::ProgramFolder() / "help" / helpFile;
}

// The three pages every help set has; anything else is its contents.
const char* StandardPage(const std::string& command) {
    if (command == "index") return "index.html";
    if (command == "search") return "search.html";
    return "contents.html";
}

// A user who pressed F1 and saw nothing would not know whether to wait, so a failure says why and where the
// page is, which can then be opened by hand.
void TellNotShown(const std::filesystem::path& page, const std::string& reason) {
    platform::MsgBox("The help could not be opened: " + reason + ".\n\nThe help page is " + page.string(),
                     platform::vbOKOnly | platform::vbExclamation, "MixWeaver Help");
}

bool Open(const std::filesystem::path& page, const char* procedure) {
    if (!platform::FileExists(page)) {
        WriteLog(LogApplication, kHelpClass, procedure, "Help page not found: " + page.string());
        TellNotShown(page, "the page is not there");
        return false;
    }
    // This text stays when the opener is empty, returns false or throws something that is no
    // std::exception.
    std::string reason = "no browser could be started";
    try {
        if (Opener() && Opener()(page)) return true;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    WriteLog(LogApplication, kHelpClass, procedure, "Help page not shown (" + reason + "): " + page.string());
    TellNotShown(page, reason);
    return false;
}

} // namespace

std::filesystem::path HelpPage(const std::string& command) {
    return HelpFolder(kMainHelp) / StandardPage(command);
}

std::filesystem::path WizardHelpPage(const std::string& command, std::int16_t contextId) {
    if (command == "context") {
        // Context 5 gives setzones.html; an id that is not in the table, such as 20, falls through
        // to contents.html.
        for (const ContextTopic& topic : kWizardTopics)
            if (topic.Id == contextId) return HelpFolder(kWizardHelp) / topic.Page;
    }
    return HelpFolder(kWizardHelp) / StandardPage(command);
}

const std::vector<std::int16_t>& WizardHelpContextIds() {
    static const std::vector<std::int16_t> ids = [] {
        std::vector<std::int16_t> out;
        for (const ContextTopic& topic : kWizardTopics) out.push_back(topic.Id);
        return out;
    }();
    return ids;
}

void ShowHelp(const std::string& command) {
    if (Open(HelpPage(command), "ShowHelp")) gMainOpen = true;
}

void ShowWizardHelp(const std::string& command, std::int16_t contextId) {
    if (Open(WizardHelpPage(command, contextId), "ShowWizardHelp")) gWizardOpen = true;
}

void CloseHelpWindows() {
    // No window is closed here; only the two flags are cleared.
    gMainOpen = false;
    gWizardOpen = false;
}

bool HelpWindowsOpen() {
    return gMainOpen || gWizardOpen;
}

HelpOpener SetHelpOpener(HelpOpener opener) {
    // The old opener is handed back, so a caller can restore it later. After an empty one is set,
    // opening a page that exists ends in the failure message.
    HelpOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}
