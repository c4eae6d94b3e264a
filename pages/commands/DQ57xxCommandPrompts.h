#pragma once
// The prompts that the command editors (macros, logic pins) open around a chosen catalogue entry.

#include <string>

class CatalogueList;
class QWidget;

// The value prompt with that caption and prompt, modal over the owner; "" when it was not confirmed.
std::string AskCommandValue(QWidget* owner, const std::string& caption, const std::string& prompt);

// Turns the catalogue's prompt entries into commands: "Dial Telephone..." asks for the number ("DIAL" and
// the number's dial characters, "" when cancelled), "Broadcast..." for the command ("BROADA:" and the text
// as typed); any other value comes back unchanged.
std::string ResolveCommandPrompt(QWidget* owner, const std::string& value);

// Shows the PRESETQ warning, modal over the owner, when the value is a PRESETQ command and the application
// still asks for it. The caller goes on with the command whatever the answer.
void WarnBeforePresetQ(QWidget* owner, const std::string& value);

// A catalogue (the matrix's or the presets' entries) as a menu of its own at the pointer; the chosen value, ""
// when the menu was left without a choice.
std::string PopupCatalogue(const CatalogueList& list);
