// The two older models' documents: their attribute tables and defaults, and the frame they share (addresses,
// online, notifications, destruction, files, copy), one table over both models where the frame is the same.

#include <gtest/gtest.h>

#include "OlderModelFixture.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CRecordFile.h"
#include "platform/runtime/Strings.h"

namespace mwtest {
namespace {

// Holds the expected attribute tables of the DQ310 and the DQ3612 and runs both models through the
// same checks. The row builders put the shared frame first and add each model's own attributes,
// and the table test compares the result with the store position by position. The other tests
// mostly loop over kOlderModels, taking class name, instance name prefix and address letter from
// there, and branch on the letter where the models differ. Chain and bridge belong to the fixture
// and outlive a pass of the loop, so a pass has to reset what it leaves on them.
struct OlderRow {
    std::string Key;
    std::string Default;  // CStr of the default
    std::string Type;     // TypeName of the default
    std::int32_t Flags;
    std::string Tag;
};

// Ten rows that open both tables. The parameters are the places where the two models differ: the
// default address, the tag shared by Address and NumericalAddress, and the flags of Online. The
// order of the rows is part of the expectation.
std::vector<OlderRow> OlderFrameRows(const std::string& address, const std::string& tag, std::int32_t onlineFlags) {
    return {{"Name", "My Name", "String", 0x4, ""},
            {"Version", "<unknown>", "String", 0x9, ""},
            {"Address", address, "String", 0x2C, tag},
            {"NumericalAddress", "0", "String", 0x28, tag},
            {"Online", "False", "Boolean", onlineFlags, ""},
            {"Offline", "True", "Boolean", 0x8, ""},
            {"Synchronize", "False", "Boolean", 0x8, ""},
            {"SynchronizeDirection", "Download", "String", 0x8, ""},
            {"ForceOnline", "False", "Boolean", 0x8, ""},
            {"StatusText", "", "String", 0x2000008, ""}};
}

// The frame's 10 rows and 28 of the model's own give 38. A new attribute has to be entered at its
// position in the store, as inserting it elsewhere shifts every comparison after it.
std::vector<OlderRow> Dq310Rows() {
    auto rows = OlderFrameRows("A00", "Address", 0x108);
    const std::vector<OlderRow> model = {
        {"Privacy", "False", "Boolean", 0x200005, ""},       {"Remote", "False", "Boolean", 0x200005, ""},
        {"OffHook", "False", "Boolean", 0x200005, ""},       {"AutoAnswer", "False", "Boolean", 0x105, ""},
        {"AutoHangup", "False", "Boolean", 0x105, ""},       {"AGC", "False", "Boolean", 0x105, ""},
        {"FrontLock", "False", "Boolean", 0x105, ""},        {"CallerID", "False", "Boolean", 0x200005, ""},
        {"GenerateRingTone", "False", "Boolean", 0x105, ""}, {"GenerateEntryTone", "False", "Boolean", 0x105, ""},
        {"LineEchoCancel", "True", "Boolean", 0x105, ""},    {"MuteRemoteOut", "False", "Boolean", 0x105, ""},
        {"MutePhoneOut", "False", "Boolean", 0x105, ""},     {"NoiseSuppression", "False", "Boolean", 0x105, ""},
        {"NoiseSuppressionLevel", "10", "Integer", 0x105, ""}, {"PhoneInputGain", "0", "Integer", 0x105, ""},
        {"PhoneOutputGain", "0", "Integer", 0x105, ""},      {"DTMFDetect", "False", "Boolean", 0x105, ""},
        {"DTMFClamping", "False", "Boolean", 0x105, ""},     {"DTMFCommands", "False", "Boolean", 0x105, ""},
        {"Passcode", "False", "Boolean", 0x105, ""},         {"Hold", "False", "Boolean", 0x105, ""},
        {"PhoneNonProcess", "True", "Boolean", 0x105, ""},   {"PhoneOnHook", "True", "Boolean", 0x105, ""},
        {"ErrorReporting", "True", "Boolean", 0x105, ""},    {"Ring", "True", "Boolean", 0x105, ""},
        {"CallProgress", "True", "Boolean", 0x200005, ""},   {"ACKMode", "True", "Boolean", 0x9, ""}};
    rows.insert(rows.end(), model.begin(), model.end());
    return rows;
}

// The frame's 10 rows, 11 in the head, 8 inputs of 7 rows each and 10 in the tail give 87. The
// per-input rows are grouped by input, so all seven of Input1 come before the first of Input2.
std::vector<OlderRow> Dq3612Rows() {
    auto rows = OlderFrameRows("C00", "", 0x8);
    const std::vector<OlderRow> head = {
        {"Setup", "0", "Integer", 0x400009, ""},          {"OperatingMode", "16", "Integer", 0x105, ""},
        {"InputSignalMeter", "1", "String", 0x105, ""},    {"RemoteSignalMeter", "A", "String", 0x105, ""},
        {"ZoneAVol", "0", "Integer", 0x105, ""},           {"ZoneBVol", "0", "Integer", 0x105, ""},
        {"RefernceAVol", "0", "Integer", 0x105, ""},       {"RefernceBVol", "0", "Integer", 0x105, ""},
        {"PlaybackVol", "0", "Integer", 0x105, ""},        {"CodecVol", "0", "Integer", 0x105, ""},
        {"FrontLock", "False", "Boolean", 0x105, ""}};
    rows.insert(rows.end(), head.begin(), head.end());
    for (int n = 1; n <= 8; ++n) {
        const std::string input = "Input" + std::to_string(n);
        const std::vector<OlderRow> seven = {
            {input + "Gain", "0", "Integer", 0x105, ""},      {input + "Noise", "False", "Boolean", 0x105, ""},
            {input + "NoiseCancelLevel", "10", "Integer", 0x105, ""}, {input + "Mute", "False", "Boolean", 0x105, ""},
            {input + "AEC", "False", "Boolean", 0x105, ""},   {input + "RefInputGain", "0", "Integer", 0x105, ""},
            {input + "RefAssign", "A", "String", 0x105, ""}};
        rows.insert(rows.end(), seven.begin(), seven.end());
    }
    const std::vector<OlderRow> tail = {
        {"CurrentSetupPage", "0", "Integer", 0x400000, ""}, {"PinkNoiseSource", "0", "Integer", 0x400000, ""},
        {"WhiteNoiseSource", "0", "Integer", 0x400000, ""}, {"RefInputGain", "0", "Integer", 0x105, ""},
        {"ACKMode", "True", "Boolean", 0x1, ""},            {"ErrorReporting", "True", "Boolean", 0x1, ""},
        {"Preset0Contents", "", "String", 0x40005, ""},     {"Preset1Contents", "", "String", 0x40005, ""},
        {"Preset2Contents", "", "String", 0x40005, ""},     {"Preset3Contents", "", "String", 0x40005, ""}};
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
}

// Splits at the carriage return and drops line feeds, so "a\r\n\r\nb" becomes "a", "" and "b".
// Empty lines inside the text are kept, which the dump test relies on for its first line. A
// closing line end adds no empty entry, so back() is the last real line.
std::vector<std::string> OlderTextLines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\n') continue;
        if (c == '\r') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

struct OlderModelCase {
    std::string ClassName;
    std::string Model;
    char Letter;
};
// The copy test picks the other model by index, so the DQ310 has to stay at 0 and the DQ3612 at 1.
const std::vector<OlderModelCase> kOlderModels = {{"CDQ310", "DQ310", 'A'}, {"CDQ3612", "DQ3612", 'C'}};

using OlderDocumentTest = OlderModelFixture;

TEST_F(OlderDocumentTest, AttributeTablesInOrderWithDefaultsTypesFlagsAndTags) {
    for (const auto& [className, rows] :
         {std::pair{std::string("CDQ310"), Dq310Rows()}, std::pair{std::string("CDQ3612"), Dq3612Rows()}}) {
        SCOPED_TRACE(className);
        auto doc = Make(className);
        const auto attributes = Store(doc).Store()->Attributes();
        // The sizes must agree before the loop indexes both lists with the same i.
        ASSERT_EQ(attributes.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& a = *attributes[i];
            const OlderRow& row = rows[i];
            EXPECT_EQ(a.Name(), row.Key) << i + 1;
            // CStr hides the type: the String default of NumericalAddress and the Integer default
            // of ZoneAVol both read "0". That is why the type name is compared on its own.
            EXPECT_EQ(vb::CStr(a.DefaultValue()), row.Default) << row.Key;
            EXPECT_EQ(vb::TypeName(a.Value()), row.Type) << row.Key;
            EXPECT_EQ(vb::CStr(a.Value()), row.Default) << row.Key;
            EXPECT_EQ(a.Flags(), row.Flags) << row.Key;
            EXPECT_EQ(a.Tag(), row.Tag) << row.Key;
        }
    }
    // Guards the expected tables themselves against a row lost or added in the builders.
    EXPECT_EQ(Dq310Rows().size(), 38u);
    EXPECT_EQ(Dq3612Rows().size(), 87u);
}

TEST_F(OlderDocumentTest, AResetOfAnOnlineDeviceSendsNothingAndRestoresTheDefaults) {
    auto phone = Attach<CDQ310>("CDQ310", "A08");
    auto mixer = Attach<CDQ3612>("CDQ3612", "C09");
    // Both values are moved away from their default of 10 first; otherwise the reset would have
    // nothing to restore and the test would pass without it.
    phone->SetDeviceValue("NoiseSuppressionLevel", vb::Integer(3));
    mixer->SetDeviceValue("Input3NoiseCancelLevel", vb::Integer(4));
    phone->ResetAttributes();
    mixer->ResetAttributes();
    // Settling before TakeSent gives commands that are still waiting the chance to show up, so an
    // empty list covers the device values as well as the reset.
    Settle();
    EXPECT_EQ(bridge->TakeSent(), std::vector<std::string>{});
    EXPECT_EQ(Text(phone, "NoiseSuppressionLevel"), "10");
    EXPECT_EQ(Text(mixer, "Input3NoiseCancelLevel"), "10");
}

TEST_F(OlderDocumentTest, NumericalAddressAndAddressFollowEachOther) {
    for (const auto& m : kOlderModels) {
        SCOPED_TRACE(m.ClassName);
        auto doc = Make(m.ClassName);
        const std::string letter(1, m.Letter);
        // The number is padded to two digits, so 7 gives A07 or C07. In the other direction the
        // address 12 gives "12" and renames the document, and a one-digit address such as A7 is
        // itself rewritten as A07.
        Store(doc).SetControlValue("NumericalAddress", vb::Integer(7));
        EXPECT_EQ(Text(doc, "Address"), letter + "07");
        Store(doc).SetControlValue("Address", vb::Variant(letter + "12"));
        EXPECT_EQ(Text(doc, "NumericalAddress"), "12");
        EXPECT_EQ(doc->InstanceName(), m.Model + ":12");
        Store(doc).SetControlValue("Address", vb::Variant(letter + "7"));
        EXPECT_EQ(Text(doc, "Address"), letter + "07");
        EXPECT_EQ(doc->InstanceName(), m.Model + ":07");
        // Neither takes a value that makes no identifier of two digits.
        for (const vb::Variant& bad : {vb::Variant(7.5), vb::Variant(vb::Integer(100)), vb::Variant(vb::Integer(-1)),
                                       vb::Variant("x")}) {
            Store(doc).SetControlValue("NumericalAddress", bad);
            EXPECT_EQ(Text(doc, "Address"), letter + "07") << vb::CStr(bad);
        }
        // Puts a known 7 back after the refused values, so the last check does not depend on what
        // they left in NumericalAddress. An address ending in "x4" must then leave that 7 alone.
        Store(doc).SetControlValue("NumericalAddress", vb::Integer(7));
        Store(doc).SetControlValue("Address", vb::Variant(letter + "x4"));
        EXPECT_EQ(Text(doc, "NumericalAddress"), "7");
    }
}

TEST_F(OlderDocumentTest, AnAddressIsReleasedBeforeTheNewOneIsAnnounced) {
    for (const auto& m : kOlderModels) {
        SCOPED_TRACE(m.ClassName);
        auto doc = Make(m.ClassName);
        const std::string letter(1, m.Letter);
        // Gives the document an address to release. Listening starts and the heard list is emptied
        // only afterwards, so this first change does not appear in the expected pair.
        Store(doc).SetControlValue("Address", vb::Variant(letter + "05"));
        chain->listen = {"AddressReleased", "Address"};
        chain->heard.clear();
        Store(doc).SetControlValue("Address", vb::Variant(letter + "06"));
        // The vector fixes the order as well as the content: the old address, ending in 05, is
        // released before the new one, ending in 06, is announced.
        EXPECT_EQ(chain->heard, (std::vector<std::string>{"AddressReleased=" + letter + "05", "Address=" + letter + "06"}));
    }
}

TEST_F(OlderDocumentTest, GoingOnlineByTheChainsStateAndTheRequests) {
    for (const auto& m : kOlderModels) {
        SCOPED_TRACE(m.ClassName);
        auto doc = Make(m.ClassName);
        Device(doc).SetAddress(std::string(1, m.Letter) + (m.Letter == 'A' ? "08" : "09"));
        bridge->Attach(doc);
        chain->listen = {"Online"};

        // The chain offline: refused, nothing starts, still offline.
        chain->SetControlValue("Online", vb::Variant(false));
        // Synchronize is requested before going online, so a refusal that came too late would show
        // up as a running command sequence.
        Store(doc).SetControlValue("Synchronize", vb::Variant(true));
        Store(doc).SetControlValue("Online", vb::Variant(true));
        EXPECT_EQ(Text(doc, "Online"), "False");
        EXPECT_EQ(Text(doc, "Offline"), "True");
        EXPECT_FALSE(Device(doc).CommandSequenceRunning());

        // Forced: online without a transfer, and the request is used up.
        chain->SetControlValue("Online", vb::Variant(true));
        Store(doc).SetControlValue("ForceOnline", vb::Variant(true));
        // Drops what the refused attempt and the chain's own change may have left, so that the
        // single Online=True below belongs to the device.
        chain->heard.clear();
        Store(doc).SetControlValue("Online", vb::Variant(true));
        EXPECT_EQ(Text(doc, "Online"), "True");
        EXPECT_EQ(Text(doc, "Offline"), "False");
        EXPECT_EQ(Text(doc, "ForceOnline"), "False");
        EXPECT_FALSE(Device(doc).CommandSequenceRunning());
        EXPECT_EQ(chain->heard, std::vector<std::string>{"Online=True"});

        // The chain's True changes nothing; its False takes the device offline and it says so.
        chain->heard.clear();
        chain->SendNotify(chain, "Online", vb::Variant(true));
        EXPECT_EQ(Text(doc, "Online"), "True");
        chain->SendNotify(chain, "Online", vb::Variant(false));
        EXPECT_EQ(Text(doc, "Online"), "False");
        EXPECT_EQ(Text(doc, "Synchronize"), "False");
        // Two entries are the messages the test sends through the chain. The additional
        // Online=False is the device's own announcement; the chain's True brings no such answer
        // from it.
        EXPECT_EQ(chain->heard, (std::vector<std::string>{"Online=True", "Online=False", "Online=False"}));

        // "Compare": a download runs with the compare flag up.
        if (m.Letter == 'C') Prompter().ExpectMsgBox("Download DQ3612 presets?", platform::vbNo);
        // Direction and Synchronize are in place before Online, because going online is the step
        // that reads them and starts the transfer.
        Store(doc).SetControlValue("SynchronizeDirection", vb::Variant("Compare"));
        Store(doc).SetControlValue("Synchronize", vb::Variant(true));
        Store(doc).SetControlValue("Online", vb::Variant(true));
        EXPECT_TRUE(Device(doc).CommandSequenceRunning());
        EXPECT_EQ(Device(doc).CommandSequenceName(), "DownloadAttributes");
        EXPECT_TRUE(Store(doc).Store()->CompareFlag());
        // Takes the device offline in the middle of the download and lets the work settle, so the
        // next model does not begin with this one's sequence still active on the shared chain.
        Store(doc).SetControlValue("Online", vb::Variant(false));
        Settle();
        chain->listen.clear();
    }
}

TEST_F(OlderDocumentTest, RepliesOfAnotherAddressAreRefusedAndDestructionClearsTheFoundFlag) {
    for (const auto& m : kOlderModels) {
        SCOPED_TRACE(m.ClassName);
        auto doc = Make(m.ClassName);
        const std::string address = std::string(1, m.Letter) + "03";
        Device(doc).SetAddress(address);
        const std::string other = std::string(1, m.Letter) + "04";
        // The reply for the other address is tried first, while ErrorReporting still has its
        // default True. Had it been accepted, the value would already be False at the next line.
        EXPECT_FALSE(Device(doc).Receive(other, "ERROR0", ""));
        EXPECT_EQ(Text(doc, "ErrorReporting"), "True");
        EXPECT_TRUE(Device(doc).Receive(address, "ERROR0", ""));
        EXPECT_EQ(Text(doc, "ErrorReporting"), "False");

        // The chain keeps this flag under a name built from the address, such as DeviceA03Found.
        // It is set and checked before the document is destroyed, so the False afterwards has to
        // come from the destruction.
        const std::string flag = "Device" + address + "Found";
        chain->SetControlValue(flag, vb::Variant(true));
        ASSERT_EQ(vb::CStr(chain->GetValue(flag)), "True");
        factory->DestroyDocument(doc);
        EXPECT_EQ(vb::CStr(chain->GetValue(flag)), "False");
    }
}

TEST_F(OlderDocumentTest, DumpsSavesLoadsComparesAndCopies) {
    for (const auto& m : kOlderModels) {
        SCOPED_TRACE(m.ClassName);
        const std::string address = std::string(1, m.Letter) + "05";
        auto doc = Make(m.ClassName);
        Device(doc).SetAddress(address);
        const std::string setting = m.Letter == 'A' ? "NoiseSuppressionLevel" : "Input3Gain";
        // 12 differs from the defaults of both settings, 10 and 0, so a loaded document that
        // merely kept its defaults would fail the check further down.
        Store(doc).SetDeviceValue(setting, vb::Integer(12));

        CRecordFile dump(CRecordFile::Mode::Output);
        ASSERT_TRUE(factory->DumpDocument(doc, dump));
        const auto dumped = OlderTextLines(dump.Text());
        ASSERT_GE(dumped.size(), 3u);
        EXPECT_EQ(dumped[0], "");
        EXPECT_EQ(dumped[1], m.Model + " v(1.0)");
        EXPECT_EQ(dumped[2], "DOCUMENT v(1.0)");
        // The models differ here: the dump of the DQ3612 ends with a device record and its
        // address, while that of the DQ310 has none. The saved file carries a DEVICE line for
        // both.
        const bool deviceRecord = dump.Text().find("DEVICE v(1.0)") != std::string::npos;
        EXPECT_EQ(deviceRecord, m.Letter == 'C');
        if (m.Letter == 'C') {
            EXPECT_EQ(dumped.back(), "   Address: " + address);
        }

        CRecordFile saved(CRecordFile::Mode::Output);
        ASSERT_TRUE(factory->SaveDocument(doc, saved));
        const auto lines = OlderTextLines(saved.Text());
        int savedCount = 0;
        for (const auto& attribute : Store(doc).Store()->Attributes()) savedCount += attribute->Saved();
        // One line for each attribute that reports itself as saved, plus three: the document's
        // head, the head of the attribute store and the device line.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(savedCount) + 3);
        EXPECT_EQ(lines.front(), "\"DOCUMENT\",\"" + doc->InstanceName() + "\",\"" + m.ClassName + "\",\"" + doc->Key() +
                                     "\",\"" + chain->Key() + "\",\"1.0\",\"" + doc->FileName() + "\"");
        EXPECT_EQ(lines[1], "\"ATTRIBUTE_STORE\",\"1.0\"," + std::to_string(savedCount));
        // Searching with the quotes included keeps a longer attribute name that contains this one
        // from counting as a match.
        EXPECT_NE(saved.Text().find("\"" + setting + "\""), std::string::npos);
        EXPECT_EQ(lines.back(), "\"DEVICE\",\"1.0\",\"" + address + "\"");

        CRecordFile input(CRecordFile::Mode::Input, saved.Text());
        DocumentRef parent = chain;
        auto loaded = factory->LoadDocument(input, "", parent);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ClassName(), m.ClassName);
        EXPECT_EQ(Device(loaded).Address(), address);
        EXPECT_EQ(Text(loaded, setting), "12");
        // As the factory compares: the record's head is read, the document compares the rest.
        CRecordFile again(CRecordFile::Mode::Input, saved.Text());
        // The five fields skipped are the word DOCUMENT, the instance name, the class name and the
        // keys of document and chain. The version and the file name stay in the record for Compare
        // to read.
        for (int field = 0; field < 5; ++field) again.InputText();
        // The document now holds 3 while the saved text still says 12. Compare returns True all
        // the same, so its result does not mean that the two are equal; the difference is found on
        // the attribute, with 12 as its compare value.
        Store(doc).SetDeviceValue(setting, vb::Integer(3));
        EXPECT_TRUE(doc->Compare(again));
        EXPECT_EQ(vb::CStr(Store(doc).Store()->GetAttribute(setting)->CompareValue()), "12");
        EXPECT_TRUE(Store(doc).Store()->GetAttribute(setting)->CompareDifferent());

        auto copy = Make(m.ClassName);
        EXPECT_TRUE(copy->Copy(doc, 0));
        // The 3 also shows that the comparison left the document's own value in place and did not
        // load the 12 over it.
        EXPECT_EQ(Text(copy, setting), "3");
        // Flag 0x8 is not copied: the copy keeps its own address.
        EXPECT_EQ(Text(copy, "Address"), std::string(1, m.Letter) + "00");
        // A document of the other model must be refused as a source, whichever of the two is the
        // target.
        const auto& other = kOlderModels[m.Letter == 'A' ? 1 : 0];
        EXPECT_FALSE(copy->Copy(Make(other.ClassName), 0));
    }
}

} // namespace
} // namespace mwtest
