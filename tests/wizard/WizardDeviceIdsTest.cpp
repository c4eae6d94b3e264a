// Device IDs of the wizard's design: the next free address per model and the check of a whole design,
// each with the message box it shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ScriptedPrompter.h"
#include "wizard/CDeviceSpec.h"
#include "wizard/CProjectWizard.h"

namespace mwtest {
namespace {

// Checks how addresses are handed out and judged from a design given as nothing but a list of
// addresses. DesignOf fills a fresh model with bare devices in the order listed, and that order
// matters to validation. Each case then makes one call, UniqueID or ValidateHalvinAddresses, and
// compares its result and the prompter's history, which must grow by one message box or not at
// all. Range and Join write out the long address lists.
void DesignOf(CProjectWizard& w, const std::vector<std::string>& addresses) {
    for (const auto& a : addresses) {
        auto d = std::make_shared<CDeviceSpec>();
        d->SetAddress(a);
        w.UserDeviceList.Add(d, d->Key());
    }
}

// Both ends are included and numbers below 10 get a leading zero: Range('A', 8, 12) gives A08,
// A09, A10, A11, A12.
std::vector<std::string> Range(char letter, int from, int to) {
    std::vector<std::string> out;
    // The std::string around the zero is needed: a char plus a string literal would be pointer
    // arithmetic, not joining.
    for (int i = from; i <= to; ++i) out.push_back(letter + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return out;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kLimitHead = "Device not created.\r\n\r\nOnly 8 Halvin devices allowed to transmit simultaneously\r\n";

TEST(WizardDeviceIds, NextFreeAddress) {
    struct Case {
        std::vector<std::string> design;
        const char* model;
        const char* address;
        const char* title;  // nullptr: no message
        std::string text;
    };
    // Numbers are shared by bus, not by letter. With F00 and T00 present, a DQ5746 needs a number
    // free on both parts and gets B01. T00 to T07 fill the P bus, yet a DQ5790 still gets F00, as
    // it uses only the other busses. DQ310 and DQ3612 count from 08. An empty address has two
    // meanings: with a box the numbers are used up, without one the model name is unknown, and
    // "dq5790" shows that case matters.
    const Case cases[] = {
        {{}, "DQ5790", "F00", nullptr, ""},
        {{}, "DQ310", "A08", nullptr, ""},
        {{}, "DQ3612", "C08", nullptr, ""},
        {{"F00", "T00"}, "DQ5746", "B01", nullptr, ""},
        {Range('T', 0, 7), "DQ5705", "", "Device Creation Error", kLimitHead + "on the P bus."},
        {Range('T', 0, 7), "DQ5790", "F00", nullptr, ""},
        {Range('T', 0, 7), "DQ5746", "", "Device Creation Error", kLimitHead + "on the P bus."},
        {Range('F', 0, 7), "DQ5713", "", "Device Creation Error", kLimitHead + "on the W, X, Y, and Z busses."},
        {Join(Range('B', 0, 7), {}), "DQ5713", "", "Device Creation Error",
         kLimitHead + "on the P bus or the W, X, Y, and Z busses."},
        // IDs free on each part, none on both: told as the chain tells it.
        {Join(Range('T', 0, 3), Range('F', 4, 7)), "DQ5713", "", "Device Creation Error",
         kLimitHead + "on the P bus or the W, X, Y, and Z busses."},
        {Join(Range('T', 0, 3), Range('F', 4, 7)), "DQ5712", "Q00", nullptr, ""},
        {Join(Range('T', 0, 3), Range('F', 4, 7)), "DQ5705", "T04", nullptr, ""},
        {Range('A', 8, 31), "DQ310", "", "Device Creation Error",
         "New device not created.\r\nOnly 32 DQ310 devices allowed."},
        {Range('C', 8, 15), "DQ3612", "", "Device Creation Error",
         "New device not created.\r\nOnly 16 DQ3612 devices allowed."},
        {Range('A', 8, 12), "DQ310", "A13", nullptr, ""},
        {{"F00", "F01"}, "F", "F02", nullptr, ""},
        {{"F00", "F01"}, "F03", "F02", nullptr, ""},
        {{}, "DQ5799", "", nullptr, ""},
        {{}, "dq5790", "", nullptr, ""},
        {{}, "DQ5746e", "H00", nullptr, ""},
        {{"F09", "Q00"}, "DQ5790", "F01", nullptr, ""},  // an ID past 7 counts but takes no ID
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " after " + std::to_string(c.design.size()) + " devices");
        // No box is scripted here, so an unexpected one must be answered by default for the test
        // to go on and read it from the history.
        Prompter().SetAnswerUnexpectedWithDefault(true);
        // The history may already hold boxes from earlier cases, so only the growth since this
        // point counts.
        const auto before = Prompter().History().size();
        CProjectWizard w;
        DesignOf(w, c.design);
        EXPECT_EQ(w.UniqueID(c.model), c.address);
        const auto& history = Prompter().History();
        if (!c.title) {
            EXPECT_EQ(history.size(), before);
        } else {
            // This must stop the test on failure, because back() on an empty history is undefined.
            ASSERT_EQ(history.size(), before + 1);
            EXPECT_EQ(history.back().Title, c.title);
            EXPECT_EQ(history.back().Text, c.text);
        }
        // UniqueID only proposes an address; the design must not gain a device from the question.
        EXPECT_EQ(w.UserDeviceList.Count(), static_cast<int>(c.design.size()));
    }
}

TEST(WizardDeviceIds, ValidatingADesign) {
    const std::string unique = "\r\n\r\nHalvin devices using the ";
    struct Case {
        std::vector<std::string> design;
        bool valid;
        std::string text;
    };
    // The message names the busses of the device at which the clash is found, the later one in the
    // list. B00 then F00 names W, X, Y, and Z, while F00 then B00 names both parts, since a B
    // device uses both. T05 and F05 may share number 5 because their busses differ. F09 fails with
    // no partner at all, as its number is past 7. The number is shown without its leading zero.
    const Case cases[] = {
        {{}, true, ""},
        {{"A08", "A09", "C08", "C08"}, true, ""},  // the older models have no bus rule
        {{"F00", "T00", "Q01", "B02", "S03", "H04"}, true, ""},
        {{"B00", "F00"}, false,
         "Conflicting device ID:\r\n0" + unique + "W, X, Y, and Z busses\r\nmust have unique IDs."},
        {{"F00", "B00"}, false,
         "Conflicting device ID:\r\n0" + unique + "P bus or the W, X, Y, and Z busses\r\nmust have unique IDs."},
        {{"T01", "S01"}, false,
         "Conflicting device ID:\r\n1" + unique + "P bus or the W, X, Y, and Z busses\r\nmust have unique IDs."},
        {{"S01", "T01"}, false, "Conflicting device ID:\r\n1" + unique + "P bus must have unique IDs."},
        {{"F09"}, false, "Conflicting device ID:\r\n9" + unique + "W, X, Y, and Z busses\r\nmust have unique IDs."},
        {{"T05", "F05", "Q06", "T06"}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.design.size()) + " devices");
        Prompter().SetAnswerUnexpectedWithDefault(true);
        const auto before = Prompter().History().size();
        CProjectWizard w;
        DesignOf(w, c.design);
        EXPECT_EQ(w.ValidateHalvinAddresses(), c.valid);
        const auto& history = Prompter().History();
        // A valid design must pass silently, so a box alone would fail the case even if the result
        // were right.
        if (c.valid) {
            EXPECT_EQ(history.size(), before);
        } else {
            ASSERT_EQ(history.size(), before + 1);
            EXPECT_EQ(history.back().Title, "Device ID Error");
            EXPECT_EQ(history.back().Text, c.text);
        }
    }
}

}  // namespace
}  // namespace mwtest
