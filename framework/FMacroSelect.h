#pragma once
// The modal dialog in which the user picks one macro of a macro file: a list of the set's named macros with
// their descriptions, "Select" (Enter) and "Cancel" (Escape). Set macrosnode, show it modally, read Result:
// the chosen macro's name, "" when nothing was chosen (Cancel, or the window closed in any other way than
// by its two buttons).

#include <string>

#include "platform/ui/Form.h"
#include "platform/xml/XmlNode.h"

class IFrameworkHost;

namespace platform {
class CommandButton;
class ListView;
} // namespace platform

class FMacroSelect : public platform::Form {
    Q_OBJECT

public:
    explicit FMacroSelect(QWidget* parent = nullptr);

    const std::string& Result() const { return mResult; }
    // The "macros" element whose macros are offered; Nothing offers none.
    const platform::XmlNode& macrosnode() const { return mMacros; }
    void setmacrosnode(const platform::XmlNode& macros) { mMacros = macros; }
    // Where F1 opens the help; none without.
    void SetHost(IFrameworkHost* host) { mHost = host; }

    platform::ListView* lvMacros;
    platform::CommandButton* cmdSelect;
    platform::CommandButton* cmdCancel;

private:
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(bool& cancel, int unloadMode);
    void Form_KeyDown(int& keyCode, int shift);
    void cmdSelect_Click();
    void cmdCancel_Click();

    platform::XmlNode mMacros;
    std::string mResult;
    bool mClosedByButton = false;
    IFrameworkHost* mHost = nullptr;
};
