// The "DEVICE" record of document files, the settings as command lines, and reply splitting.

#include <gtest/gtest.h>

#include "framework/CRecordFile.h"
#include "support/device/DeviceFixture.h"

namespace mwtest {
namespace {

// Records need no application.
class DeviceRecordTest : public DeviceFixture {
protected:
    bool CreateOnSetUp() override { return false; }
    CRecordFile Input(const std::string& text) { return CRecordFile(CRecordFile::Mode::Input, text); }
    // The document's Load, Save, Dump and Compare are the document's, the store's and the device's at once:
    // the record is the device's.
    static IDevice& Base(const std::shared_ptr<TestDevice>& d) { return *d; }
};

TEST_F(DeviceRecordTest, SaveAndDumpWriteTheGoldenLines) {
    device->SetAddress("F03");
    CRecordFile saved;
    ASSERT_TRUE(Base(device).Save(saved));
    EXPECT_EQ(saved.Text(), "\"DEVICE\",\"1.0\",\"F03\"\r\n");

    CRecordFile dumped;
    ASSERT_TRUE(Base(device).Dump(dumped));
    EXPECT_EQ(dumped.Text(), "DEVICE v(1.0)\r\n   Address: F03\r\n");

    CRecordFile readOnly = Input("");
    EXPECT_FALSE(Base(device).Save(readOnly)) << "a file error is a failed save, not an exception";
    EXPECT_FALSE(Base(device).Dump(readOnly));
}

TEST_F(DeviceRecordTest, LoadTakesTheAddressOfAVersionOneRecord) {
    CRecordFile file = Input("\"DEVICE\",\"1.0\",\"B05\"\r\n\"NEXT\"\r\n");
    ClearNotes();
    EXPECT_TRUE(Base(device).Load(file));
    EXPECT_EQ(device->Address(), "B05");
    EXPECT_EQ(Notes("Address"), (Lines{"Address=B05"}));
    EXPECT_EQ(file.InputText(), "NEXT") << "the record is read to its end";
}

TEST_F(DeviceRecordTest, LoadAndCompareTable) {
    struct Case {
        const char* What;
        const char* File;
        bool Loads;
        const char* AddressAfterLoad;
        bool Compares;
    };
    const Case cases[] = {
        {"version 1.0", "\"DEVICE\",\"1.0\",\"B05\"\r\n", true, "B05", true},
        {"another version keeps the address", "\"DEVICE\",\"2.0\",\"B05\"\r\n", true, "F00", true},
        {"empty fields before the tag: Load skips them, Compare does not", ",,\r\n\"DEVICE\",\"1.0\",\"B05\"\r\n",
         true, "B05", false},
        {"another record", "\"ATTRIBUTE\",\"1.0\",\"B05\"\r\n", false, "F00", false},
        {"the end of the file", "", false, "F00", false},
        {"a record cut short", "\"DEVICE\",\"1.0\"", false, "F00", false},
        {"only empty fields", ",,,", false, "F00", false},
    };
    for (const auto& c : cases) {
        device->SetAddress("F00");
        CRecordFile loading = Input(c.File);
        EXPECT_EQ(Base(device).Load(loading), c.Loads) << c.What;
        EXPECT_EQ(device->Address(), c.AddressAfterLoad) << c.What;
        device->SetAddress("F00");
        CRecordFile comparing = Input(c.File);
        EXPECT_EQ(Base(device).Compare(comparing), c.Compares) << c.What;
        EXPECT_EQ(device->Address(), "F00") << c.What << ": Compare reads the address without taking it";
    }
}

TEST_F(DeviceRecordTest, SavedRecordLoadsIntoAnotherDevice) {
    device->SetAddress("H07");
    CRecordFile saved;
    ASSERT_TRUE(Base(device).Save(saved));
    auto other = AddDevice("F01");
    CRecordFile file = Input(saved.Text());
    EXPECT_TRUE(Base(other).Load(file));
    EXPECT_EQ(other->Address(), "H07");
    CRecordFile again = Input(saved.Text());
    EXPECT_TRUE(Base(other).Compare(again));
}

TEST_F(DeviceRecordTest, SettingsRoundTripThroughTheirCommandLines) {
    device->SetControlValue("Gain", vb::Integer(12));
    device->SetControlValue("Mute", vb::Integer(1));
    device->SetControlValue("Level", vb::Integer(-20));
    device->SetControlValue("Bass", vb::Integer(3));
    device->noCommand = {"Address", "Online", "Treble"};
    chain->sent.clear();
    ClearNotes();

    const std::string settings = device->SaveSettingsToString();
    EXPECT_EQ(settings, "Gain12\rMute1\rLevel-20\rBass3\r") << "the last attribute of the store is included";
    EXPECT_TRUE(chain->sent.empty()) << "diverted, nothing went to the device";
    EXPECT_FALSE(device->DivertOutboundToString());
    EXPECT_FALSE(device->WaitingForAck());
    // A plain walk: a transfer that saves the settings in its midst shows no second count or status.
    EXPECT_EQ(Notes("AutoscanDeviceCount"), Lines{});
    EXPECT_EQ(Notes("AutoscanStatus"), Lines{});
    EXPECT_EQ(Notes("AutoscanDevicePosition"), Lines{});

    auto other = AddDevice("F01");
    other->messages.clear();
    EXPECT_TRUE(other->RestoreSettingsFromString(settings));
    EXPECT_EQ(other->messages, (Lines{"Gain12", "Mute1", "Level-20", "Bass3", ""}))
        << "the text ends with a carriage return, so the last piece is empty";
    for (const char* name : {"Gain", "Mute", "Level", "Treble", "Bass"}) {
        EXPECT_TRUE(vb::VarEquals(other->GetValue(name), device->GetValue(name))) << name;
    }
    EXPECT_TRUE(other->RestoreSettingsFromString(""));
    EXPECT_EQ(other->messages.size(), 5u) << "an empty text gives no pieces";
}

TEST_F(DeviceRecordTest, GenerateCommandAndParameterDivertsOneAttribute) {
    device->SetControlValue("Level", vb::Integer(-7));
    chain->sent.clear();
    std::string command = "x";
    std::string parameter = "x";
    device->GenerateCommandAndParameter("Level", command, parameter);
    EXPECT_EQ(command, "Level");
    EXPECT_EQ(parameter, "-7");
    EXPECT_EQ(device->CommandString(), "Level-7\r");
    device->noCommand = {"Bass"};
    device->GenerateCommandAndParameter("Bass", command, parameter);
    EXPECT_EQ(command, "");
    EXPECT_EQ(parameter, "");
    EXPECT_TRUE(chain->sent.empty());
    EXPECT_FALSE(device->DivertOutboundToString());
}

class DeviceRecordLineCountTest : public DeviceFixture {};

TEST_F(DeviceRecordLineCountTest, LoadCountsItsLineOnTheApplication) {
    IDevice& base = *device;
    const std::int32_t before = app->LineCount();
    CRecordFile good(CRecordFile::Mode::Input, "\"DEVICE\",\"1.0\",\"B05\"\r\n");
    EXPECT_TRUE(base.Load(good));
    CRecordFile other(CRecordFile::Mode::Input, "\"OTHER\"\r\n");
    EXPECT_FALSE(base.Load(other));
    EXPECT_EQ(app->LineCount(), before + 2) << "a record that is no \"DEVICE\" record is a line read too";
    CRecordFile empty(CRecordFile::Mode::Input, "");
    EXPECT_FALSE(base.Load(empty));
    CRecordFile compared(CRecordFile::Mode::Input, "\"DEVICE\",\"1.0\",\"B05\"\r\n");
    EXPECT_TRUE(base.Compare(compared));
    EXPECT_EQ(app->LineCount(), before + 2) << "a failed read and a comparison count nothing";
}

TEST(SplitStringTest, WordNumberAndRest) {
    struct Case {
        const char* Reply;
        const char* Word;
        std::int16_t Number;
        const char* Rest;
    };
    const Case cases[] = {
        {"GAINI12,text", "GAINI", 12, "text"},
        {"GAINI-5", "GAINI", -5, ""},
        {"GAINI+5", "GAINI", 5, ""},
        {"GAINI-+5", "GAINI", 5, ""},                // the last sign counts
        {"GAINI1234567", "GAINI", 0, "1234567"},    // seven digits are no number
        {"GAINI99999", "GAINI", 9999, ""},          // 9999 reached the cap: the fifth digit is skipped
        {"GAINI32767", "GAINI", 3276, ""},          // 3276 reached: the 7 is skipped
        {"GAINI32759", "GAINI", 32759, ""},         // below the cap each digit counts
        {"GAINI123456", "GAINI", 12345, ""},        // six digits at the end, capped
        {"GAINI123456,more", "GAINI", 0, "123456,more"},
        {"GAINI12345,more", "GAINI", 12345, "more"},
        {",LABELD,3", "LABELD", 0, "3"},           // a leading comma is passed over
        {"DUMP*", "DUMP", 0, "*"},
        {"SWVER2.4", "SWVER", 2, ".4"},
        {"PONG", "PONG", 0, ""},
        {"", "", 0, ""},
        {"12", "", 12, ""},
        {"MUTE-", "MUTE", 0, ""},
        {"A-12345X", "A", 0, "-12345X"},           // the seventh character, whatever it is, ends the number
    };
    for (const auto& c : cases) {
        std::string word = "x";
        std::int16_t number = 99;
        std::string rest = "x";
        IDevice::SplitString(c.Reply, word, number, rest);
        EXPECT_EQ(word, c.Word) << c.Reply;
        EXPECT_EQ(number, c.Number) << c.Reply;
        EXPECT_EQ(rest, c.Rest) << c.Reply;
    }
}

} // namespace
} // namespace mwtest
