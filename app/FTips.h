#pragma once
// A small modeless "Tips and Tricks" window made as a view, so that the factory could create and show it
// like any other; the program registers it nowhere. It shows a fixed label and an empty text box, and
// ignores every notification. Close (or the close box) unloads it, which ends the view.

#include "framework/ViewForm.h"

namespace platform {
class CommandButton;
class Label;
class TextBox;
} // namespace platform

class FTips : public ViewForm {
    Q_OBJECT

public:
    explicit FTips(QWidget* parent = nullptr);

    // Modeless over the main window (when there is one), in front and freshly drawn.
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                const vb::Variant& value) override;

    platform::Label* Label1;
    platform::TextBox* Text1;
    platform::CommandButton* cmdClose;
};
