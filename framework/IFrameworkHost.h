#pragma once
// What the framework asks of the application document, which is the root of the document tree: the file
// dialogs of the document files, the record-line counter of the file readers and the dialogs that a macro
// file needs. The factory finds it as its Root; without one (a tree whose root is no application) the file
// dialogs choose nothing, lines are not counted and macro files cannot be applied.
//
// Every member carries a default, so the application overrides what it offers.

#include <string>

namespace platform {
class XmlNode;
}

class IFrameworkHost {
public:
    virtual ~IFrameworkHost() = default;

    // The open dialog: the name it holds when it closes (a cancelled dialog gives back the initial name).
    virtual std::string SelectOpenFile(const std::string& title, const std::string& fileName,
                                       const std::string& filter);
    // The save dialog: the chosen name, "" when cancelled.
    virtual std::string SelectSaveFile(const std::string& title, const std::string& fileName,
                                       const std::string& filter);
    // One more record line read from a document file.
    virtual void IncrementLineCount() {}

    // Lets the user pick one macro of a "macros" element (Nothing when the file held none), modal over the
    // main window; the chosen macro's name, "" when nothing was chosen. The default has no dialog to show
    // and raises 5 rather than pretend that the user chose nothing.
    virtual std::string SelectMacro(const platform::XmlNode& macros);
    // Lets the user fill in the parameter values of a "macro" element in place, modal over the main window.
    // The default raises 5, as SelectMacro does.
    virtual void EditMacroParameters(const platform::XmlNode& macro);
};
