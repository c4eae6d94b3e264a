// The workspace, project and chain files: golden ".mww" and ".mwp" files, loading back with fresh keys,
// the dump, comparing, and loads that fail.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProjectFixture.h"
#include "support/FileText.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "framework/CDocViewFactory.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Builds a small workspace in a temporary folder, saves it and checks the files against golden
// copies, then loads, dumps and compares them and tries cut copies. Keys differ from run to run,
// so documents get a label when they are made, and the golden comparison puts labels in place of
// keys. Trees are compared by an outline of names, classes and saved values. The tests that work
// on the two projects call Build and then SaveAll before they read a file.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Goes on after the inserted text, so a replacement that contains the searched text is not
// replaced again: a to aa turns aa into aaaa. The searched text must not be empty, or the loop
// never ends.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class DocumentFiles : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        folder = Folders().Root() / "site";
        fs::create_directories(folder);
        app->DestroyWorkspace();
        workspace = std::dynamic_pointer_cast<CWorkspace>(factory->CreateDocument("Site", "CWorkspace", app));
        ASSERT_TRUE(workspace);
        // Must stay the first label: a later test takes the old workspace key from labels[0].
        Label(workspace, "KW");
        Label(app, "KAPP");
    }

    std::shared_ptr<CProject> MakeProject(const std::string& name, const std::string& key) {
        auto project = std::dynamic_pointer_cast<CProject>(factory->CreateDocument(name, "CProject", workspace));
        Label(project, key);
        // A project takes its name from its file, so the file name is built from the same name and
        // leaves it unchanged.
        project->SetFileName((folder / (name + ".mwp")).string());
        project->SetFileNameSelected(true);
        return project;
    }

    std::shared_ptr<CDeviceChain> MakeChain(const std::shared_ptr<CProject>& project, const std::string& transport,
                                            const std::string& key) {
        auto chain = std::dynamic_pointer_cast<CDeviceChain>(factory->CreateDocument(transport, "CDeviceChain", project));
        Label(chain, key);
        if (transport.rfind("TCP/IP", 0) == 0) {
            chain->SetControlValue("TCPIPHost", "10.0.0.5");
            chain->SetControlValue("TCPIPPort", "10001");
        }
        chain->SetSession("Local");
        chain->SetTransport(transport);
        return chain;
    }

    // Two projects, each with a serial and a TCP/IP chain of older models (whose chains keep no accessory).
    void Build() {
        workspace->SetControlValue("Description", "Two rooms");
        workspace->SetFileName((folder / "Site.mww").string());
        workspace->SetFileNameSelected(true);
        hall = MakeProject("Hall", "KP1");
        // The quotes inside the name test that the file format can carry its own delimiter.
        hall->SetControlValue("CompanyName", "Acme \"Sound\"");
        hall->SetControlValue("ContactInfo1", "Front desk");
        auto serial = MakeChain(hall, "Comm #2", "KC11");
        serial->SetControlValue("Description", "Rack 1");
        Device(serial, "A08", "KD111")->SetControlValue("Gain", vb::Integer(5));
        Device(serial, "C09", "KD112");
        auto tcp = MakeChain(hall, "TCP/IP:10.0.0.5:10001", "KC12");
        Device(tcp, "C08", "KD121")->SetControlValue("Gain", vb::Integer(-3));
        annex = MakeProject("Annex", "KP2");
        auto high = MakeChain(annex, "Comm #7", "KC21");
        Device(high, "A10", "KD211");
        // A chain without devices, on the same host and port as the second chain of Hall, so two
        // chains share one address.
        MakeChain(annex, "TCP/IP:10.0.0.5:10001", "KC22");
    }

    std::shared_ptr<ModelStandIn> Device(const std::shared_ptr<CDeviceChain>& chain, const std::string& address,
                                         const std::string& label) {
        auto device = AddDevice(chain, address);
        Label(device, label);
        return device;
    }
    // Keys are made afresh in every run: the files are compared with each document's key in a fixed form.
    void Label(const DocumentRef& document, const std::string& label) { labels.emplace_back(document->Key(), label); }

    // Saves the projects' files along with the workspace: the tests read Hall.mwp and Annex.mwp
    // after this one call.
    bool SaveAll() {
        std::string name;
        return factory->SaveDocumentToFile(workspace, name);
    }

    // Replaces a key only where it stands in quotes as a whole field, and works on a copy of the
    // text, so the file on disk keeps its real keys.
    std::string Stable(const fs::path& path) const {
        std::string text = mwtest::ReadWholeFile(path);
        for (const auto& [key, label] : labels) text = Replaced(text, "\"" + key + "\"", "\"" + label + "\"");
        return text;
    }

    // With MW_WRITE_GOLDEN set, even to nothing, the golden file is first written from the current
    // output, so the comparison that follows passes by itself. Only a run without it checks the
    // output against the stored file.
    void ExpectGolden(const std::string& file) {
        const fs::path golden = fs::path(MW_PROJECT_GOLDEN) / file;
        if (std::getenv("MW_WRITE_GOLDEN")) WriteText(golden, Stable(folder / file));
        EXPECT_EQ(Stable(folder / file), mwtest::ReadWholeFile(golden)) << file;
    }

    // What a tree holds, without keys: names, classes, saved values and device addresses, one line each.
    static std::string Outline(const DocumentRef& document, const std::string& indent = "") {
        std::string out = indent + document->InstanceName() + " (" + document->ClassName() + ")";
        if (auto* store = document->AttributeStore(); store && store->Store()) {
            for (const auto& attribute : store->Store()->Attributes()) {
                // Values that are not saved are left out, since a loaded tree cannot get them from
                // the file and could differ from the original.
                if (attribute->Saved()) out += " " + attribute->Name() + "=" + vb::CStr(attribute->Value());
            }
        }
        out += "\n";
        for (const auto& child : document->Children()) out += Outline(child, indent + "  ");
        return out;
    }

    std::vector<std::pair<std::string, std::string>> labels;
    fs::path folder;
    std::shared_ptr<CWorkspace> workspace;
    std::shared_ptr<CProject> hall, annex;
};

TEST_F(DocumentFiles, AWorkspaceSavesToGoldenFilesAndLoadsBackWithFreshKeys) {
    Build();
    ASSERT_TRUE(SaveAll());
    ExpectGolden("Site.mww");
    ExpectGolden("Hall.mwp");
    ExpectGolden("Annex.mwp");
    // The project file holds no online state, no active flag and no synchronise choice.
    const std::string hallFile = mwtest::ReadWholeFile(folder / "Hall.mwp");
    EXPECT_THAT(hallFile, HasSubstr("\"ATTRIBUTE_STORE\",\"1.0\",7\r\n"));
    EXPECT_THAT(hallFile, Not(HasSubstr("\"Active\"")));
    // A chain on port 7 names "Comm #1" in its record and keeps its full name in its attribute.
    const std::string annexFile = mwtest::ReadWholeFile(folder / "Annex.mwp");
    EXPECT_THAT(annexFile, HasSubstr("\"DEVICECHAIN\",\"1.0\",\"Local\",\"Comm #1\"\r\n"));
    EXPECT_THAT(annexFile, HasSubstr("\"Comm #7\""));

    const std::string before = Outline(workspace);
    workspace->SetActiveProject(hall);
    // Cleared so that the 7 checked near the end can come only from the load.
    app->SetControlValue("CommNPort", vb::Integer(0));
    ASSERT_TRUE(app->LoadWorkspace((folder / "Site.mww").string()));
    auto loaded = Workspace();
    ASSERT_TRUE(loaded);
    // The TCP/IP chains' transport is made again from their host and port; names follow the files.
    EXPECT_EQ(Outline(loaded), before);
    // The fixture's labels and pointers outlive the old workspace, so the old keys are still there
    // to compare with.
    EXPECT_NE(loaded->Key(), labels[0].first);
    ASSERT_EQ(loaded->ProjectCount(), 2);
    auto project = loaded->Project(1);
    EXPECT_NE(project->Key(), hall->Key());
    EXPECT_FALSE(loaded->ActiveProject()) << "the active project is not kept in the file";
    EXPECT_EQ(vb::CStr(project->GetValue("SynchronizeDirection")), "Download");
    EXPECT_TRUE(vb::CBool(project->GetValue("ShowSynchronizeDialog")));
    auto chain = project->DeviceChain(2);
    EXPECT_EQ(chain->Transport(), "TCP/IP:10.0.0.5:10001");
    EXPECT_TRUE(std::dynamic_pointer_cast<TcpTransport>(chain->TransportObject())) << "made by the local session";
    EXPECT_FALSE(chain->Online());
    EXPECT_TRUE(vb::CBool(chain->GetValue("Offline")));
    EXPECT_EQ(FoundFlags(*project->DeviceChain(1)), (std::vector<std::string>{"DeviceA08Found", "DeviceC09Found"}));
    EXPECT_EQ(vb::CInt(app->GetValue("CommNPort")), 7) << "the chain on port 7 sets the extra port";
    // The load sets values, yet it must not leave the workspace marked as changed.
    EXPECT_FALSE(loaded->Dirty());
}

TEST_F(DocumentFiles, TheDumpAndTheCompareReadTheRecordsOfEachDocument) {
    Build();
    ASSERT_TRUE(SaveAll());
    const auto dump = folder / "hall.txt";
    ASSERT_TRUE(hall->DumpToFile(dump.string()));
    const std::string text = mwtest::ReadWholeFile(dump);
    EXPECT_THAT(text, HasSubstr("\r\nPROJECT v(1.0)\r\n"));
    EXPECT_THAT(text, HasSubstr("\r\nDEVICECHAIN v(1.0)\r\n   Session: Local\r\n   Transport: TCP/IP:10.0.0.5:10001\r\n"));
    const auto wsDump = folder / "site.txt";
    ASSERT_TRUE(factory->DumpDocumentToFile(workspace, wsDump.string()));
    EXPECT_EQ(mwtest::ReadWholeFile(wsDump).rfind("\r\nWORKSPACE v(1.0)\r\n", 0), 0u);

    // The saved values come back as compare values; the chain's found flags follow the file's devices.
    hall->SetControlValue("CompanyName", "Other");
    auto serial = hall->DeviceChain(1);
    // Both edits come after the save, so the file still says Rack 1, and the live value and the
    // compare value can be told apart.
    serial->SetControlValue("Description", "Rack 2");
    std::string name = (folder / "Hall.mwp").string();
    EXPECT_FALSE(factory->CompareDocumentFromFile(name, false, "", hall).empty());
    EXPECT_EQ(vb::CStr(hall->Store()->GetAttribute("CompanyName")->CompareValue()), "Acme \"Sound\"");
    EXPECT_EQ(vb::CStr(serial->Store()->GetAttribute("Description")->CompareValue()), "Rack 1");
    EXPECT_TRUE(vb::CBool(serial->Store()->GetAttribute("DeviceA08Found")->CompareValue()));
    // The file has C09 but no A09: a flag goes by the full address, not by the number alone.
    EXPECT_FALSE(vb::CBool(serial->Store()->GetAttribute("DeviceA09Found")->CompareValue()));
    EXPECT_TRUE(hall->Dirty());
}

TEST_F(DocumentFiles, ALoadThatFailsLeavesTheTreeAsItWas) {
    Build();
    ASSERT_TRUE(SaveAll());
    const std::string whole = mwtest::ReadWholeFile(folder / "Hall.mwp");
    struct Case {
        const char* What;
        std::string Text;
    };
    // The first cut keeps five characters of the last device's tag, so the text ends inside an
    // open quote, after the project and the serial chain. The closing quote in the search keeps it
    // from matching DEVICECHAIN. The second cut ends just before the first chain, the third in the
    // middle of the project's attributes.
    const Case cases[] = {
        {"cut inside a device record", whole.substr(0, whole.rfind("\"DEVICE\"") + 5)},
        {"cut before a chain's record", whole.substr(0, whole.find("\"DEVICECHAIN\""))},
        {"cut inside the project's attributes", whole.substr(0, whole.find("\"ContactInfo2\""))},
    };
    // The TCP/IP chain's load makes its transport in the local session: it is there already.
    ASSERT_TRUE(TcpIp("10.0.0.5", 10001));
    for (const auto& c : cases) {
        WriteText(folder / "Cut.mwp", c.Text);
        // Counted anew for every case, so a project, chain or device left over from a failed load
        // would show in the count afterwards.
        const int documents = factory->Documents().Count();
        std::string problem;
        EXPECT_FALSE(workspace->AddProject((folder / "Cut.mwp").string(), problem)) << c.What;
        EXPECT_THAT(problem, StartsWith("Cut.mwp, line ")) << c.What << ": the file and the line are named";
        EXPECT_EQ(workspace->ProjectCount(), 2) << c.What;
        EXPECT_EQ(factory->Documents().Count(), documents) << c.What;
    }
    // The whole file loads.
    auto again = workspace->AddProject((folder / "Hall.mwp").string());
    // Loading works although Hall is still open in the workspace, which shows that the failures
    // above came from the cuts.
    ASSERT_TRUE(again);
    EXPECT_EQ(again->InstanceName(), "Hall");
    EXPECT_EQ(again->DeviceChainCount(), 2);
}

TEST_F(DocumentFiles, AWorkspaceWithoutProjectsListsNone) {
    workspace->SetFileName((folder / "Empty.mww").string());
    workspace->SetFileNameSelected(true);
    ASSERT_TRUE(SaveAll());
    EXPECT_THAT(mwtest::ReadWholeFile(folder / "Empty.mww"),
                HasSubstr("\"WORKSPACE\",\"1.0\"\r\n\"CHILDREN\",\"1.0\",0\r\n"));
    EXPECT_THAT(mwtest::ReadWholeFile(folder / "Empty.mww"), Not(HasSubstr("\"FILE\"")));
}

TEST_F(DocumentFiles, ProjectsAreNamedAfterTheirFilesAndDirtyFollowsChains) {
    auto project = workspace->CreateProject("");
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->InstanceName().empty());
    // Nothing here makes the folder sub; the name comes from the path text alone, without folder
    // or extension.
    project->SetFileName((folder / "sub" / "Big Room.mwp").string());
    EXPECT_EQ(project->InstanceName(), "Big Room");
    EXPECT_FALSE(workspace->Dirty());
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    EXPECT_EQ(chain->InstanceName(), "Comm #1");
    // Only the chain is changed, so the two checks below prove that the change is passed up
    // through both levels.
    chain->SetControlValue("Description", "changed");
    EXPECT_TRUE(project->Dirty()) << "a chain's change makes its project dirty";
    EXPECT_TRUE(workspace->Dirty());
    EXPECT_EQ(chain->Store()->Count(), 125) << "13 attributes and 112 device-found flags";
}

} // namespace
} // namespace mwtest
