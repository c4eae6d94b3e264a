// mixweaver-devsim's command line as a newcomer meets it: help for the program and for each mode, and
// refusals that name what was refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ProcessRunner.h"

namespace {

// One run of the program. The texts in Says are looked for anywhere in the output and in no order,
// so a row fixes the wording and leaves the layout free.
struct DevsimCommandCase {
    std::vector<std::string> Args;
    // In the table 0 goes with help, 1 with a file that cannot be written and 2 with a command
    // line that is refused, the empty one included.
    int ExitStatus;
    std::vector<std::string> Says;
};

TEST(DevsimCommandLine, HelpListsModesAndOptionsAndRefusalsNameTheirOption) {
    const DevsimCommandCase cases[] = {
        {{"--help"}, 0, {"usage: mixweaver-devsim MODE", "pty", "tcp", "--bootloader", "MODE --help"}},
        {{"-h"}, 0, {"usage: mixweaver-devsim MODE"}},
        {{"pty", "--help"}, 0, {"usage: mixweaver-devsim pty", "--link PATH", "--device F03"}},
        {{"tcp", "--help"}, 0, {"usage: mixweaver-devsim tcp", "--port N", "--seed N"}},
        {{"--bootloader", "--help"}, 0, {"usage: mixweaver-devsim --bootloader", "--pty", "--fault NAME"}},
        {{"--bootloader", "--pty", "--help"}, 0, {"--image-out FILE", "--link PATH", "--sample-firmware FILE"}},
        {{"--bootloader", "--sample-firmware", "/nonexistent/folder/x.dqb"}, 1, {"cannot write /nonexistent/folder/x.dqb"}},
        {{"pty", "--frobnicate"}, 2, {"unknown option --frobnicate", "usage: mixweaver-devsim pty"}},
        {{"tcp", "--frobnicate", "1"}, 2, {"unknown option --frobnicate"}},
        {{"--bootloader", "--pty", "--frobnicate"}, 2, {"unknown option --frobnicate", "--fault NAME"}},
        {{"--bootloader", "--pty", "--address"}, 2, {"missing value after --address"}},
        {{"--bootloader", "--pty", "--address", "B1"}, 2, {"bad value for --address: B1"}},
        {{"pty", "--device", "A32"}, 2, {"a DQ310 has the addresses A00 to A31"}},
        {{"pty", "--device", "C16"}, 2, {"a DQ3612 has the addresses C00 to C15"}},
        {{"pty", "--device", "Cx1"}, 2, {"no device has the address Cx1"}},
        {{"pty", "--device", "A08", "--baud", "38400"}, 2, {"the older models keep 9600"}},
        {{"pty", "--device", "Z01"}, 2, {"no model has the address Z01"}},
        {{"serial"}, 2, {"unknown mode serial", "usage: mixweaver-devsim MODE"}},
        {{}, 2, {"usage: mixweaver-devsim MODE"}},
    };
    for (const auto& c : cases) {
        // The rows carry no name, so a failure is traced by its argument list.
        SCOPED_TRACE(testing::PrintToString(c.Args));
        // Each row starts a process of its own, so nothing held in memory passes from one row to
        // the next.
        const auto run = mwtest::RunProcess(mwtest::BinPath("mixweaver-devsim"), c.Args, mwtest::kProcessLimitMs);
        // The output goes into the message because a wrong status alone does not show which
        // refusal was given.
        EXPECT_EQ(run.ExitStatus, c.ExitStatus) << run.Output;
        for (const auto& text : c.Says) EXPECT_THAT(run.Output, testing::HasSubstr(text));
    }
}

} // namespace
