#include "wizard/CUserSignalsSerializer.h"

#include "platform/runtime/VBError.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"

void CUserSignalsSerializer::InitNextUserSig(const CProjectWizard* projWiz) {
    if (!projWiz) {
        mLastUserSig = 0x20009C40;
        return;
    }
    const auto raise = [this](std::int32_t sig) {
        const std::int32_t mono = sig & ~0x40000000;
        if (mono > mLastUserSig) mLastUserSig = mono;
    };
    for (const auto& input : projWiz->UserDefinedInputList.Items()) raise(input->sig);
    for (const auto& output : projWiz->UserDefinedOutputList.Items()) raise(output->sig);
}

std::int32_t CUserSignalsSerializer::NextUserSig() {
    // Past 0x3FFFFFFF the next number would carry the stereo bit and lose the user bit, and so pass for a
    // built-in stereo type: the user range is used up, which is an overflow as much as the 32-bit end.
    if (mLastUserSig >= 0x3FFFFFFF) vb::Raise(vb::errOverflow, "NextUserSig");
    return ++mLastUserSig;
}
