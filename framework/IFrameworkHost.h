#pragma once
// What the framework asks of the application document, which is the root of the document tree: the file
// dialogs of the document files, the record-line counter of the file readers, the main window that owns the
// framework's modal dialogs, the help, and the dialog in which the user fills in a macro's parameters. The
// factory finds it as its Root; without one (a tree whose root is no application) the file dialogs choose
// nothing, lines are not counted, dialogs have no owner and macro parameters cannot be filled in.
//
// Every member carries a default, so the application overrides what it offers.

#include <string>

class QWidget;

namespace platform {
class XmlNode;
}

class IFrameworkHost {
public:
    virtual ~IFrameworkHost() = default;

    // The host of a tree without application: every member keeps its default.
    static IFrameworkHost& None();

    // The open dialog: the name it holds when it closes (a cancelled dialog gives back the initial name).
    virtual std::string SelectOpenFile(const std::string& title, const std::string& fileName,
                                       const std::string& filter);
    // The save dialog: the chosen name, "" when cancelled.
    virtual std::string SelectSaveFile(const std::string& title, const std::string& fileName,
                                       const std::string& filter);
    // One more record line read from a document file.
    virtual void IncrementLineCount() {}

    // The owner of modal dialogs; none by default.
    virtual QWidget* DialogOwner() { return nullptr; }
    // Opens the help at a topic ("finder" is its contents); never fails visibly.
    virtual void ShowHelp(const std::string&) {}
    // Lets the user fill in the parameter values of a "macro" element in place, modal over the main window.
    // The default has no dialog to show and raises 5 rather than apply values the user never saw.
    virtual void EditMacroParameters(const platform::XmlNode& macro);
};
