#pragma once
// Sets a control's "code is changing me" flag for a scope and puts back what it was, so that the Qt signals
// the change causes are not taken for the user's doing and raise no event of the program.

namespace platform {

class QuietScope {
public:
    explicit QuietScope(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~QuietScope() { mFlag = mWas; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& mFlag;
    bool mWas;
};

} // namespace platform
