#pragma once
// The small modeless window a device shows while it transfers settings: a status line, a progress bar, the
// percentage in figures and a Cancel button. The caller counts in its own units: it sets the Total that
// stands for 100 % and then the current Value.

#include <cstdint>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/Form.h"

namespace platform {
class CommandButton;
class Label;
class ProgressBar;
} // namespace platform

class FProgress : public platform::Form {
    Q_OBJECT

public:
    FProgress();
    ~FProgress() override;

    std::int32_t Total() const { return mTotal; }
    void SetTotal(std::int32_t total);
    std::int32_t Value() const { return mValue; }
    void SetValue(std::int32_t value);
    std::string Status() const;
    void SetStatus(const std::string& status);

    // Raised by cbCancel.
    vb::Event<> Cancel;

    platform::Label* lblStatus = nullptr;
    // From 0 to 100: its value is the percentage.
    platform::ProgressBar* ProgressBar1 = nullptr;
    platform::Label* lblProgress = nullptr;
    platform::CommandButton* cbCancel = nullptr;

private:
    void Form_Load();
    void Form_KeyDown(int& keyCode, int shift);
    void UpdateBar();
    void RefreshProgressText();

    std::int32_t mTotal = 0;
    std::int32_t mValue = 0;
};
