#pragma once
// Macro files (".mwm"): XML whose "macros" element holds named macros. A macro sets attributes of a device
// document by name and value and replays device command lines; its parameters, each a name and a default
// value, fill in placeholders (a parameter name between two "$") in the attributes' names and values and in
// the commands. All content is element text:
//
//   <macros><name>Room</name>
//     <macro><name>Quiet</name><description>All inputs down</description>
//       <parameter><name>level</name><value>-20</value></parameter>
//       <attribute><name>Label</name><value>Quiet at $level$</value></attribute>
//       <command>GAINI1$level$
//                GAINI2$level$</command>
//     </macro>
//   </macros>
//
// The program reads macro files; it never writes them. IAttributeStore::LoadMacroFromFile puts these pieces
// together with the dialogs in which the user chooses a macro and fills in its parameters.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class XmlNode;
}

class IAttributeStore;
class IFrameworkDevice;

// A larger file is refused as it is opened, as the wizard's files are: no macro comes near it.
inline constexpr std::uintmax_t kMacroFileSizeLimit = 16u * 1024u * 1024u;

// One row of the macro selection: a macro's name and its description ("" without one).
struct MacroChoice {
    std::string Name;
    std::string Description;
};

// The caption of the selection dialog: "Select Macro", followed by ": " and the set's name in double quotes
// when the set has a name.
std::string MacroSelectCaption(const platform::XmlNode& macros);
// The macros that have a name, in file order. Nothing (no file, no "macros" element) gives none.
std::vector<MacroChoice> MacroChoices(const platform::XmlNode& macros);
// The first macro with that name; Nothing when there is none.
platform::XmlNode FindMacro(const platform::XmlNode& macros, const std::string& name);

// Fills in the placeholders of the attributes' names and values, then of the commands, changing the element
// texts in place. A value that brings placeholders of its own is filled in too, but only up to a bound, so a
// value that holds its own placeholder cannot go on for ever: the text then stays as far as it got; the whole
// macro has such a bound too, past which its further texts stay as they are. The work grows with the length
// of the texts filled in, never with its square. A "$" pair that names no parameter stays as it stands. A
// parameter without value that a placeholder names raises 91.
void SubstituteMacroPlaceholders(const platform::XmlNode& macro);
// The lines of a command text: split at LF, every byte up to 32 (blanks, tabs, CR, other control bytes)
// trimmed from both ends; lines that are left empty (the layout of an indented file) are dropped.
std::vector<std::string> MacroCommandLines(const std::string& text);
// Sets every attribute through the store's SetControlValue, as texts, so each takes the normal change path
// and names the document does not have change nothing; then hands every command line to the device, when
// there is one. An attribute without its name or value raises 91; what was set before it stays.
void ApplyMacro(IAttributeStore& store, IFrameworkDevice* device, const platform::XmlNode& macro);
