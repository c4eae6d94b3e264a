// Comparing a live project with a saved project file: records matched to the project, to the chain with the
// same session and transport and to the device with the same address, the device-presence marks of a chain,
// for files with CR LF and with LF alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DocumentFileFixtures.h"
#include "framework/IFrameworkDevice.h"
#include "framework/IFrameworkDeviceChain.h"

namespace mwtest {
namespace {

// The letters and identifiers of the chain's device-presence marks.
const std::pair<char, int> kMarks[] = {{'A', 32}, {'C', 32}, {'F', 8}, {'B', 8}, {'T', 8}, {'Q', 8}, {'S', 8}, {'H', 8}};

// Pads the number to two digits: ('F', 0) gives DeviceF00Found and ('A', 31) gives DeviceA31Found.
// The highest count in kMarks is 32, so two digits are enough.
std::string MarkName(char letter, int n) {
    return std::string("Device") + letter + (n < 10 ? "0" : "") + std::to_string(n) + "Found";
}

class CompareProject : public RecordDocument {
public:
    CompareProject() : RecordDocument("PROJECT") {}
    void CreateAttributes() override { Add("Name", vb::Variant(""), CAttribute::kSaved, ""); }
};

// Session and transport are both written to the record and offered through the interface, so a
// chain in a file can be matched to a live one. The session keeps its default here, so the chains
// of these tests differ by transport alone.
class CompareChain : public RecordDocument, public IFrameworkDeviceChain {
public:
    CompareChain() : RecordDocument("DEVICECHAIN") {}
    void CreateAttributes() override {
        Add("Label", vb::Variant(""), CAttribute::kSaved, "");
        // Adds 112 marks, 32 each for A and C and 8 each for the six other letters. They start as
        // False and, unlike Label, do not carry kSaved.
        for (const auto& [letter, count] : kMarks)
            for (int n = 0; n < count; ++n) Add(MarkName(letter, n), vb::Variant(false), 0, "");
    }
    std::string Session() const override { return session; }
    std::string Transport() const override { return transport; }
    std::string session = "Local";
    std::string transport;

protected:
    std::vector<std::string> RecordFields() const override { return {session, transport}; }
    // Takes the fields in the order RecordFields gives them, and expects both to be there. Change
    // the two methods together.
    void TakeRecordFields(const std::vector<std::string>& fields) override {
        session = fields[0];
        transport = fields[1];
    }
};

// One class stands for both device types, CDQ5790 and CDQ3612; only the name it is registered
// under differs.
class CompareDevice : public RecordDocument, public IFrameworkDevice {
public:
    CompareDevice() : RecordDocument("DEVICE") {}
    void CreateAttributes() override { Add("Gain", vb::Integer(0), CAttribute::kSaved, ""); }
    std::string Address() const override { return address; }
    // Only fulfils the interface: the text is ignored and success reported.
    bool RestoreSettingsFromString(const std::string&) override { return true; }
    std::string address;

protected:
    std::vector<std::string> RecordFields() const override { return {address}; }
    void TakeRecordFields(const std::vector<std::string>& fields) override { address = fields[0]; }
};

class ProjectCompare : public DocumentFilesFixture {
protected:
    // The base SetUp comes first because the lines after it already use the factory. Templates and
    // document classes are registered under the same class names, which is how a record or a Make
    // call finds its C++ class.
    void SetUp() override {
        DocumentFilesFixture::SetUp();
        factory->AddDocumentTemplate("Project", "CProject")->SetFileNameExt("mwp");
        factory->AddDocumentTemplate("Device Chain", "CDeviceChain");
        factory->AddDocumentTemplate("DQ5790", "CDQ5790");
        factory->AddDocumentTemplate("DQ3612", "CDQ3612");
        factory->RegisterDocumentClass<CompareProject>("CProject");
        factory->RegisterDocumentClass<CompareChain>("CDeviceChain");
        factory->RegisterDocumentClass<CompareDevice>("CDQ5790");
        factory->RegisterDocumentClass<CompareDevice>("CDQ3612");
    }
    std::shared_ptr<CompareProject> MakeProject(const std::string& name) {
        auto project = Make<CompareProject>("Project", "CProject", app);
        project->SetControlValue("Name", vb::Variant(name));
        return project;
    }
    // The transport also serves as the document's name, so the chains of one project need
    // different transports.
    std::shared_ptr<CompareChain> MakeChain(const DocumentRef& project, const std::string& transport) {
        auto chain = Make<CompareChain>(transport, "CDeviceChain", project);
        chain->transport = transport;
        return chain;
    }
    // The address is both the document's name and its record field. The same address may appear
    // again under another chain, as F00 does in BuildLive.
    std::shared_ptr<CompareDevice> MakeDevice(const DocumentRef& chain, const std::string& cls,
                                              const std::string& address, int gain) {
        auto device = Make<CompareDevice>(address, cls, chain);
        device->address = address;
        // vb::Integer holds 16 bits, so gain must lie between -32768 and 32767; the cast does not
        // check it.
        device->SetControlValue("Gain", vb::Integer(static_cast<std::int16_t>(gain)));
        return device;
    }
    // The saved project: chain "Comm #1" with F00, F02 and C01, and chain "Comm #3", which the live project
    // does not have, with F05.
    std::string SavedProjectText() {
        // Builds the project with the real factory and saves it to memory, so the text has the
        // format the program writes. The gains differ from those of the live project, which makes
        // it visible where a compare value came from.
        auto project = MakeProject("Saved");
        auto one = MakeChain(project, "Comm #1");
        one->SetControlValue("Label", vb::Variant("file label"));
        MakeDevice(one, "CDQ5790", "F00", 7);
        MakeDevice(one, "CDQ5790", "F02", 1);
        MakeDevice(one, "CDQ3612", "C01", 2);
        auto three = MakeChain(project, "Comm #3");
        MakeDevice(three, "CDQ5790", "F05", 3);
        CRecordFile out;
        EXPECT_TRUE(factory->SaveDocument(project, out));
        // The saved project must be gone before a test builds the live one, or both would exist in
        // the factory together.
        factory->DestroyDocument(project);
        return out.Text();
    }
    // The live project: chain "Comm #1" with F00, F01 and C01, chain "Comm #2" with F00.
    void BuildLive() {
        // Assigns all the members anew, so it can be called again once the previous live project
        // has been destroyed.
        live = MakeProject("Live");
        chain1 = MakeChain(live, "Comm #1");
        chain1->SetControlValue("Label", vb::Variant("live label"));
        f00 = MakeDevice(chain1, "CDQ5790", "F00", 5);
        f01 = MakeDevice(chain1, "CDQ5790", "F01", 0);
        c01 = MakeDevice(chain1, "CDQ3612", "C01", 0);
        chain2 = MakeChain(live, "Comm #2");
        // Has the address of f00 but sits in another chain: a match by address alone would give it
        // the file's gain of 7.
        other = MakeDevice(chain2, "CDQ5790", "F00", 4);
    }
    // Returns the names of the marks that are set, not bare addresses, in the order of kMarks and
    // not of the file. C stands before F there, so DeviceC01Found precedes DeviceF00Found.
    std::vector<std::string> MarkedAddresses(const std::shared_ptr<CompareChain>& chain) {
        std::vector<std::string> out;
        for (const auto& [letter, count] : kMarks)
            for (int n = 0; n < count; ++n) {
                vb::Variant v = chain->CompareValue(MarkName(letter, n));
                // The type is checked first, so a compare value that is not Boolean counts as not
                // marked.
                if (v.IsBoolean() && v.GetBoolean()) out.push_back(MarkName(letter, n));
            }
        return out;
    }

    std::shared_ptr<CompareProject> live;
    std::shared_ptr<CompareChain> chain1, chain2;
    std::shared_ptr<CompareDevice> f00, f01, c01, other;
};

TEST_F(ProjectCompare, RecordsReachTheirLiveDocumentsAndMarkTheDevicesOfTheFile) {
    const std::string crlf = SavedProjectText();
    std::string lf;
    // Dropping each CR leaves the same records ended by LF alone, so both cases must give the same
    // results.
    for (char c : crlf)
        if (c != '\r') lf += c;
    struct Case {
        const char* What;
        std::string Text;
    };
    const Case cases[] = {{"CR LF", crlf}, {"LF alone", lf}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets a fresh live project, destroyed at the end of the pass, so marks from the
        // first file cannot satisfy the second.
        BuildLive();
        // The value 99 occurs neither in the file nor in the live project. Ending at 4, the live
        // gain, proves that the reset reached this chain too.
        other->Store()->SetCompareValue("Gain", vb::Integer(99));  // stale, from an earlier comparison
        WriteText(folder / "saved.mwp", c.Text);
        std::string name = PathOf("saved.mwp");
        EXPECT_EQ(factory->CompareDocumentFromFile(name, false, "", live), PathOf("saved.mwp"));

        EXPECT_TRUE(live->CompareValue("Name").Identical(vb::Variant("Saved")));
        EXPECT_TRUE(chain1->CompareValue("Label").Identical(vb::Variant("file label")));
        // The live gain is 5 and the file's is 7, so 7 can only have come from the record.
        EXPECT_TRUE(f00->CompareValue("Gain").Identical(vb::Integer(7)));
        EXPECT_TRUE(c01->CompareValue("Gain").Identical(vb::Integer(2)));
        EXPECT_TRUE(f01->CompareValue("Gain").Identical(vb::Integer(0))) << "not in the file: as reset";
        EXPECT_TRUE(other->CompareValue("Gain").Identical(vb::Integer(4)))
            << "a chain the file does not have is reset and not compared";
        EXPECT_EQ(MarkedAddresses(chain1),
                  (std::vector<std::string>{"DeviceC01Found", "DeviceF00Found", "DeviceF02Found"}))
            << "F02 is marked though the live chain lacks it; F05 belongs to a chain that matched nothing";
        // F01 is in the live chain but not in the file: the marks tell what the file holds, not
        // what the project holds.
        EXPECT_TRUE(chain1->CompareValue("DeviceF01Found").Identical(vb::Variant(false)));
        EXPECT_TRUE(MarkedAddresses(chain2).empty());
        factory->DestroyDocument(live);
    }
}

TEST_F(ProjectCompare, AnEmptyLineBeforeADeviceRecordDoesNotHideIt) {
    std::string text = SavedProjectText();
    const std::string record = "\"DEVICE\",\"1.0\",\"F02\"";
    auto at = text.find(record);
    // Has to stop the test on failure, since inserting at npos would throw.
    ASSERT_NE(at, std::string::npos);
    // The line before already ends with its own line break, so this one makes an empty line
    // directly in front of the record.
    text.insert(at, "\r\n");
    BuildLive();
    WriteText(folder / "saved.mwp", text);
    std::string name = PathOf("saved.mwp");
    factory->CompareDocumentFromFile(name, false, "", live);
    // The live chain has no F02, so this mark is the only trace that its record was read.
    EXPECT_TRUE(chain1->CompareValue("DeviceF02Found").Identical(vb::Variant(true)));
}

TEST_F(ProjectCompare, NoFileChosenOrNoneThereComparesNothing) {
    WriteText(folder / "saved.mwp", SavedProjectText());
    BuildLive();
    // Differs from the live gain of 5 and the file's 7, so either a reset or a comparison would
    // show in the last check.
    f00->Store()->SetCompareValue("Gain", vb::Integer(42));

    app->answers = {""};
    std::string name;
    EXPECT_EQ(factory->CompareDocumentFromFile(name, true, "*.mwp", live), "");
    ASSERT_EQ(app->dialogs.size(), 1u);
    EXPECT_EQ(app->dialogs[0].Title, "Compare File...");
    EXPECT_EQ(app->dialogs[0].Filter, "*.mwp");

    // This time the name is given and no dialog is asked for; a missing file must end the call
    // without being created.
    name = PathOf("missing.mwp");
    EXPECT_EQ(factory->CompareDocumentFromFile(name, false, "", live), "");
    EXPECT_FALSE(platform::FileExists(folder / "missing.mwp"));
    EXPECT_TRUE(f00->CompareValue("Gain").Identical(vb::Integer(42))) << "the compare values were not reset";
}

} // namespace
} // namespace mwtest
