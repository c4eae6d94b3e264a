#pragma once
// The reminder to save before the program exits (WarnType other than 1) or before a project is closed
// (WarnType 1). The caller sets WarnType, shows it modally and reads Result: "Exit" when the user confirmed,
// "Wait" for the wait button, Escape, or any other way of closing it.

#include <cstdint>
#include <string>

#include "platform/ui/Form.h"

namespace platform {
class CommandButton;
class Label;
} // namespace platform

class FExitWarning : public platform::Form {
    Q_OBJECT

public:
    explicit FExitWarning(QWidget* parent = nullptr);

    std::int32_t WarnType() const { return mWarnType; }
    void SetWarnType(std::int32_t type) { mWarnType = type; }
    const std::string& Result() const { return mResult; }

    platform::Label* lblText;
    platform::Label* lblNumber1;
    platform::Label* lblHint1;
    platform::Label* lblNumber2;
    platform::Label* lblHint2;
    platform::CommandButton* cmdWait;
    platform::CommandButton* cmdExit;

private:
    void Form_Load();
    void Form_KeyDown(int& keyCode, int shift);

    std::int32_t mWarnType = 0;
    std::string mResult = "Wait";
};
