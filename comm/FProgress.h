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
class PictureBox;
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

    // The bar's range and value: the value is the percentage.
    int BarMin() const { return 0; }
    int BarMax() const { return kBarMax; }
    int BarValue() const { return mBarValue; }

    // Raised by cbCancel.
    vb::Event<> Cancel;

    platform::Label* lblStatus = nullptr;
    platform::Label* lblProgress = nullptr;
    platform::CommandButton* cbCancel = nullptr;

private:
    static constexpr int kBarMax = 100;

    void Form_Load();
    void Form_KeyDown(int& keyCode, int shift);
    void UpdateBar();
    void SetBarValue(int value);
    void RefreshProgressText();

    std::int32_t mTotal = 0;
    std::int32_t mValue = 0;
    int mBarValue = 0;
    // The bar is drawn as a bordered box with a filled box inside that grows with the value.
    platform::PictureBox* mBarFrame = nullptr;
    platform::PictureBox* mBarFill = nullptr;
};
