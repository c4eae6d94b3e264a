#pragma once
// Lets the user fill in a macro's parameters while a macro file is loaded: one row per "parameter" of the
// macro element, its name and its value, the value edited in a text box that floats over the cell. The
// element is edited in place: leaving a value cell (and unloading the dialog) writes the cell's value into
// the "value" child of the first parameter of that name.

#include <cstdint>
#include <string>

#include "platform/ui/Form.h"
#include "platform/xml/XmlNode.h"

namespace platform {
class FlexGrid;
class TextBox;
} // namespace platform

class FMacroParameters : public platform::Form {
    Q_OBJECT

public:
    explicit FMacroParameters(QWidget* parent = nullptr);

    // The macro element to edit; set before the dialog is shown.
    void Setmacro(const platform::XmlNode& macro) { mMacro = macro; }
    // Opens the editor over the current cell; a key code above 32 (or negative) starts it with that
    // character, any other with the cell's text.
    void GridEdit(std::int16_t keyCode);
    void SetParameterValue(const std::string& name, const std::string& value);

    platform::FlexGrid* flxParameters;
    platform::TextBox* Text1;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Unload(bool& cancel);
    void Form_KeyDown(int& keyCode, int shift);
    void flxParameters_EnterCell();
    void flxParameters_LeaveCell();
    void Text1_KeyDown(int& keyCode, int shift);
    void Text1_KeyPress(int& keyAscii);
    void CommitEdit();

    platform::XmlNode mMacro;
    std::string mValue;
};
