// Device creation in a chain: the model by address letter, the default name, the country, and the
// allocation of identifiers by model range and by the expansion-bus rule, with every limit message.

#include <gmock/gmock.h>

#include <sstream>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "platform/system/Prompts.h"
#include "support/ScriptedPrompter.h"

namespace mwtest {
namespace {

// Asks prepared device chains for new devices and checks the address picked, the name that comes
// with it and the boxes shown. A chain is first filled with given addresses, then asked by model
// letter or by full address. The call takes both strings by reference, so the results are read
// back from the same variables. Boxes are scripted before the call and verified after it. The
// three texts here are the endings that tell the bus limit messages apart.
const char* const kP = "on the P bus.";
const char* const kWXYZ = "on the W, X, Y, and Z busses.";
const char* const kBoth = "on the P bus or the W, X, Y, and Z busses.";

// Splits at whitespace, so an empty list gives no words and the leading space of a list built in a
// loop does no harm.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

class CreateDevice : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
    }
    std::shared_ptr<CDeviceChain> ChainWith(const std::string& addresses) {
        auto chain = project->CreateDeviceChain("Local", "Comm #1");
        for (const auto& address : Split(addresses)) AddDevice(chain, address);
        return chain;
    }
    std::shared_ptr<CProject> project;
};

TEST_F(CreateDevice, IdentifiersByModelRangeAndBusRule) {
    struct Case {
        const char* What;
        std::string Chain;      // addresses already in the chain
        const char* Requested;  // what the caller passes
        const char* Expected;   // the address used, "" when nothing is created
        const char* Message;    // the part of the limit message shown, "" for none
    };
    // The loops fill the ranges from 08 up, A08 to A31 and C08 to C15. Single digits are padded by
    // hand because an address has two digits: 8 gives A08, not A8.
    std::string all310, all3612;
    for (int id = 8; id <= 31; ++id) all310 += " A" + std::string(id < 10 ? "0" : "") + std::to_string(id);
    for (int id = 8; id <= 15; ++id) all3612 += " C" + std::string(id < 10 ? "0" : "") + std::to_string(id);
    // One bus has eight identifiers, 00 to 07. T devices take them on the P bus, F devices on the
    // W, X, Y and Z busses.
    const std::string eightT = "T00 T01 T02 T03 T04 T05 T06 T07";
    const std::string eightF = "F00 F01 F02 F03 F04 F05 F06 F07";
    // B needs an identifier that is free on both sides. With F00, T00 and T01 present, 00 and 01
    // are gone, so B gets 02, while Q uses only the F side and gets 01. F00 to F03 with T04 to T07
    // leave four free on either side but none in common, so B is refused. F12 with F00 to F06
    // makes eight devices, so Q is refused although 07 is free.
    const Case cases[] = {
        {"first DQ310", "", "A", "A08", ""},
        {"first DQ3612", "", "C", "C08", ""},
        {"first DQ5790", "", "F", "F00", ""},
        {"worked example: DQ5746 on both buses", "F00 T00 T01 A08", "B", "B02", ""},
        {"worked example: DQ5712 on W/X/Y/Z", "F00 T00 T01 A08", "Q", "Q01", ""},
        {"worked example: DQ310", "F00 T00 T01 A08", "A", "A09", ""},
        {"older models never block the line", "A08 C08 A09", "H", "H00", ""},
        {"the line never blocks older models", "F08 B00 T01", "C", "C08", ""},
        {"DQ310 range full", all310, "A", "", "Only 32 DQ310 devices allowed."},
        {"DQ3612 range full", all3612, "C", "", "Only 16 DQ3612 devices allowed."},
        {"P bus full for DQ5705", eightT, "T", "", kP},
        {"P bus full for DQ5746", eightT, "B", "", kP},
        {"P bus full for DQ5713", eightT, "S", "", kP},
        {"P bus full for DQ5746e", eightT, "H", "", kP},
        {"P bus full, DQ5790 still fits", eightT, "F", "F00", ""},
        {"P bus full, DQ5712 still fits", eightT, "Q", "Q00", ""},
        {"W/X/Y/Z full for DQ5712", eightF, "Q", "", kWXYZ},
        {"W/X/Y/Z full for DQ5746", eightF, "B", "", kWXYZ},
        {"W/X/Y/Z full, DQ5705 still fits", eightF, "T", "T00", ""},
        {"both full", eightF + " " + eightT, "S", "", kBoth},
        {"free on each bus, none on both", "F00 F01 F02 F03 T04 T05 T06 T07", "B", "", kBoth},
        {"F12 counts but blocks no identifier", "F12 F00 F01 F02 F03 F04 F05 F06", "Q", "", kWXYZ},
        {"F12 blocks no identifier", "F12", "Q", "Q00", ""},
        {"accessories never count", "F00", "F", "F01", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto chain = ChainWith(c.Chain);
        const int before = chain->DeviceCount();
        if (*c.Message) Prompter().ExpectMsgBox(c.Message, platform::vbOK);
        // Goes in as the bare letter and comes back as the address used, or empty when a limit was
        // reached.
        std::string address = c.Requested;
        std::string name;
        DocumentRef device = chain->CreateDevice(address, name);
        EXPECT_EQ(address, c.Expected);
        if (*c.Expected) {
            ASSERT_TRUE(device);
            EXPECT_EQ(std::dynamic_pointer_cast<IDevice>(device)->Address(), c.Expected);
            // Skips the model letter: A08 must give a name ending in :08. The name needs at least
            // three characters, or substr throws.
            EXPECT_EQ(name.substr(name.size() - 3), std::string(":") + (c.Expected + 1));
        } else {
            EXPECT_FALSE(device);
            EXPECT_EQ(chain->DeviceCount(), before) << "nothing is created";
        }
        // Settles this row's boxes before the next row scripts its own.
        Prompter().VerifyAndReset();
        project->DestroyDeviceChain(chain);
    }
}

TEST_F(CreateDevice, LimitMessagesHaveTheirTitleAndIcon) {
    auto chain = ChainWith("T00 T01 T02 T03 T04 T05 T06 T07");
    Prompter().ExpectMsgBox("New device not created.\r\n\r\nOnly 8 Halvin devices allowed to transmit with the "
                            "same address\r\non the P bus.",
                            platform::vbOK);
    EXPECT_FALSE(chain->CreateDQ5705());
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Device Creation Error");
    EXPECT_EQ(Prompter().History()[0].Style, platform::vbOKOnly | platform::vbExclamation);
    Prompter().VerifyAndReset();
}

TEST_F(CreateDevice, RequestedAddresses) {
    app->SetControlValue("Country", vb::Integer(3));
    auto chain = ChainWith("F03");
    // A full address in use: the conflict box, then a fresh identifier on the W/X/Y/Z buses.
    Prompter().ExpectMsgBox("ID already in use.  Creating new Device ID.", platform::vbOK);
    std::string address = "F03";
    // Left empty, so the call fills in the default name. A name that is set, such as Lobby below,
    // is kept.
    std::string name;
    auto device = chain->CreateDevice(address, name);
    ASSERT_TRUE(device);
    EXPECT_EQ(address, "F00");
    EXPECT_EQ(name, "DQ5790:00");
    EXPECT_EQ(Prompter().History().at(0).Title, "ID Conflict");
    Prompter().VerifyAndReset();

    // A free full address is used as it stands, outside every range, with the caller's name.
    address = "A40";
    name = "Lobby";
    device = chain->CreateDevice(address, name);
    ASSERT_TRUE(device);
    EXPECT_EQ(std::dynamic_pointer_cast<IDevice>(device)->Address(), "A40");
    EXPECT_EQ(device->InstanceName(), "Lobby");
    EXPECT_EQ(FoundFlags(*chain), (std::vector<std::string>{"DeviceF00Found", "DeviceF03Found"}))
        << "A40 has no flag";

    // No model: nothing, and no message.
    for (const char* none : {"", "X05", "L05", "f04"}) {
        // Address and name are set again for each try, since the call can write to both. F04 would
        // be free in this chain, so f04 fails for its lower-case letter alone.
        address = none;
        name.clear();
        EXPECT_FALSE(chain->CreateDevice(address, name)) << none;
    }

    // Four of the models take the application's country.
    auto b = std::dynamic_pointer_cast<ModelStandIn>(chain->CreateDQ5746());
    auto q = std::dynamic_pointer_cast<ModelStandIn>(chain->CreateDQ5712());
    ASSERT_TRUE(b && q);
    EXPECT_EQ(vb::CStr(b->GetValue("Country")), "3");
    EXPECT_EQ(vb::CStr(q->GetValue("Country")), "");
    EXPECT_TRUE(chain->AddressInUse(b->Address()));
    // F00 and F03 are taken, so the device above got B01, and b01 differs from it in case alone.
    EXPECT_FALSE(chain->AddressInUse("b01"));
    EXPECT_TRUE(chain->DestroyDQ5746(b));
    EXPECT_FALSE(chain->DestroyDQ5746(nullptr));
}

} // namespace
} // namespace mwtest
