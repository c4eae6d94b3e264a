#pragma once
// Reads and writes the user's own signal types. So far: the counter that hands out their type codes, so
// that no two user types, and no user type and built-in one, ever share a code.

#include <cstdint>

class CProjectWizard;

class CUserSignalsSerializer {
public:
    CUserSignalsSerializer() { InitNextUserSig(nullptr); }

    // Without a wizard: back to the start (0x20009C40). With one: raised above every user type code the
    // wizard holds, the stereo bit left out; never lowered.
    void InitNextUserSig(const CProjectWizard* projWiz);

protected:
    // The next code: bit 29 set, bit 30 never. Past 0x3FFFFFFF, the last such code, it raises overflow (6).
    std::int32_t NextUserSig();

private:
    std::int32_t mLastUserSig = 0x20009C40;
};
