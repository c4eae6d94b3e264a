// The codes handed out to the user's own signal types.

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/VBError.h"
#include "wizard/CInputSpec.h"
#include "wizard/COutputSpec.h"
#include "wizard/CProjectWizard.h"
#include "wizard/CUserSignalsSerializer.h"

namespace mwtest {
namespace {

class UserSignalCodeCounter : public CUserSignalsSerializer {
public:
    using CUserSignalsSerializer::NextUserSig;
};

template <typename Spec>
void AddUserSignalCode(CProjectWizard::List<Spec>& list, std::int32_t sig) {
    auto spec = std::make_shared<Spec>();
    spec->sig = sig;
    list.Add(spec, std::to_string(sig));
}

TEST(UserSignalCodes, ANewSerializerCountsFromItsStart) {
    UserSignalCodeCounter counter;
    EXPECT_EQ(counter.NextUserSig(), 0x20009C41);
    EXPECT_EQ(counter.NextUserSig(), 0x20009C42);
    counter.InitNextUserSig(nullptr);
    EXPECT_EQ(counter.NextUserSig(), 0x20009C41);
}

TEST(UserSignalCodes, TheWizardsCodesRaiseButNeverLowerTheCounter) {
    CProjectWizard wizard;
    UserSignalCodeCounter empty;
    empty.InitNextUserSig(&wizard);
    EXPECT_EQ(empty.NextUserSig(), 0x20009C41);

    AddUserSignalCode(wizard.UserDefinedInputList, 0x60009C50);   // stereo: counted without bit 30
    AddUserSignalCode(wizard.UserDefinedOutputList, 0x20009C45);  // smaller mono
    AddUserSignalCode(wizard.UserDefinedInputList, 8);            // a kept built-in code
    UserSignalCodeCounter counter;
    counter.InitNextUserSig(&wizard);
    EXPECT_EQ(counter.NextUserSig(), 0x20009C51);

    // A counter that has handed out codes above the wizard's keeps counting above them.
    UserSignalCodeCounter ahead;
    for (int i = 0; i < 0x20; ++i) ahead.NextUserSig();
    ahead.InitNextUserSig(&wizard);
    EXPECT_EQ(ahead.NextUserSig(), 0x20009C61);

    CProjectWizard low;
    AddUserSignalCode(low.UserDefinedInputList, 0x1FFFFFFF);
    AddUserSignalCode(low.UserDefinedOutputList, -1);
    UserSignalCodeCounter fresh;
    fresh.InitNextUserSig(&low);
    EXPECT_EQ(fresh.NextUserSig(), 0x20009C41);
}

// The codes must keep bit 29 and never gain bit 30, or a user type would pass for a built-in stereo one.
TEST(UserSignalCodes, CountingPastTheLastUserCodeIsAnOverflow) {
    CProjectWizard wizard;
    AddUserSignalCode(wizard.UserDefinedInputList, 0x7FFFFFFE);
    UserSignalCodeCounter counter;
    counter.InitNextUserSig(&wizard);
    // Bit 30 is cleared from the wizard's code, so the counter stands at 0x3FFFFFFE.
    EXPECT_EQ(counter.NextUserSig(), 0x3FFFFFFF);
    CProjectWizard top;
    AddUserSignalCode(top.UserDefinedInputList, 0x3FFFFFFF);
    UserSignalCodeCounter last;
    last.InitNextUserSig(&top);
    try {
        last.NextUserSig();
        ADD_FAILURE() << "counted past the user range";
    } catch (const vb::VBError& e) {
        EXPECT_EQ(e.Number, 6);
    }
}

}  // namespace
}  // namespace mwtest
