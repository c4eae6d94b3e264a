#pragma once
// The small window that tells the user what a firmware update is doing, one status line at a time; a view
// of the serial transport (template "UpdateMicrocodeStatus"), made, found and destroyed through the factory
// by the firmware upload. The upload blocks the interface between its steps, so a new status repaints at once.
//
// Cancel asks the upload to stop at its next step, for as long as the upload allows it (it disables the
// button from the step that must be finished); a close from the title bar is the same request.

#include <memory>
#include <string>

#include "framework/ViewForm.h"

namespace platform {
class CommandButton;
class Label;
class TextBox;
} // namespace platform

class FUpdateMicrocodeStatus : public ViewForm {
    Q_OBJECT

public:
    explicit FUpdateMicrocodeStatus(QWidget* parent = nullptr);

    // Modeless, owned by the main window, on top.
    void Show(const std::string& index) override;
    // Nothing the transport tells its views concerns this window.
    void Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) override {}
    void SetChildStyle() override {}

    void SetStatus(const std::string& text);
    std::string Status() const;
    // The user pressed Cancel while it was enabled.
    bool CancelRequested() const { return mCancelRequested; }
    void SetCancelEnabled(bool enabled);

    platform::Label* Label1;
    platform::TextBox* tbStatus;
    platform::CommandButton* cmdCancel;

    static constexpr double kClientWidth = 4680, kClientHeight = 1470;

private:
    void cmdCancel_Click();
    void Form_KeyDown(int& keyCode, int shift);

    bool mCancelRequested = false;
};
