// The main window on the program's own documents: the workspace, projects, device chains and DQ5790 devices
// of the program, not stand-ins. Closing with one device setting changed asks first; a project file that
// cannot be read whole is refused through the open command with its reason, and the tree, the transports and
// the file stay as they were, also for project and workspace files made by the mutations of FileFuzz.h; a
// workspace save goes on past a project it cannot write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <algorithm>
#include <filesystem>
#include <random>

#include "MainWindowFixture.h"
#include "app/FExitWarning.h"
#include "comm/CLocalSession.h"
#include "comm/CTelnetTransport.h"
#include "framework/CDocViewFactory.h"
#include "framework/CRecordFile.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "support/FileFuzz.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string RealTreeRead(const fs::path& path) {
    std::string text;
    platform::ReadFile(path, text);
    return text;
}

void RealTreeWrite(const fs::path& path, const std::string& text) {
    ASSERT_TRUE(platform::AtomicWriteFile(path, text)) << path;
}

// The first occurrence of from replaced; the test fails when there is none.
std::string RealTreeReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The first occurrence of from after the anchor replaced.
std::string RealTreeReplaceAfter(std::string text, const std::string& anchor, const std::string& from,
                                 const std::string& to) {
    const auto base = text.find(anchor);
    const auto at = base == std::string::npos ? base : text.find(from, base);
    EXPECT_NE(at, std::string::npos) << anchor << " ... " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The main window and the application on the program's whole catalogue of templates and classes, with the
// communications root and its local session as the program makes them.
class RealTreeFilesTest : public MainWindowFixture {
protected:
    bool CreateOnSetUp() override { return false; }

    void SetUp() override {
        MainWindowFixture::SetUp();
        StartOnTheProgramsTemplates();
        app->CreateDataComm();
        local = std::dynamic_pointer_cast<CLocalSession>(
            factory->CreateDocument("Local", "CLocalSession", app->DataComm()));
        ASSERT_TRUE(local);
        app->CreateWorkspace();
        folder = Folders().Root() / "rooms";
        fs::create_directories(folder);
    }

    void TearDown() override {
        local.reset();
        MainWindowFixture::TearDown();
    }

    std::shared_ptr<CWorkspace> RealWorkspace() const {
        return std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    }

    std::shared_ptr<CDeviceChain> TcpChain(const std::shared_ptr<CProject>& project,
                                           const std::string& host) {
        const std::string name = "TCP/IP:" + host + ":10001";
        auto chain = project->CreateDeviceChain("Local", name);
        chain->SetControlValue("TCPIPHost", host);
        chain->SetControlValue("TCPIPPort", "10001");
        return chain;
    }

    DocumentRef Dq5790(const std::shared_ptr<CDeviceChain>& chain, std::string address) {
        std::string name;
        auto device = chain->CreateDevice(address, name);
        EXPECT_TRUE(device) << address;
        return device;
    }

    // A project with a serial chain of one DQ5790 and a TCP/IP chain of two, saved under its name in the
    // folder, so that nothing in it is unsaved.
    std::shared_ptr<CProject> SavedProject(const std::string& name, const std::string& host) {
        auto project = RealWorkspace()->CreateProject(name);
        auto serial = project->CreateDeviceChain("Local", "Comm #1");
        Dq5790(serial, "F00");
        auto tcp = TcpChain(project, host);
        Dq5790(tcp, "F01");
        Dq5790(tcp, "F02");
        std::string path = (folder / (name + ".mwp")).string();
        project->SetFileName(path);
        project->SetFileNameSelected(true);
        EXPECT_TRUE(factory->SaveDocumentToFile(project, path));
        EXPECT_FALSE(project->Dirty());
        return project;
    }

    // Every document of the factory with its key, class and parent: the whole tree, the communications side
    // (sessions and transports) included.
    std::vector<std::string> Tree() const {
        std::vector<std::string> out;
        for (const auto& d : factory->Documents().Items()) {
            const auto parent = d->Parent();
            out.push_back(d->Key() + " " + d->InstanceName() + " (" + d->Template()->ClassName() +
                          ") under " + (parent ? parent->Key() : std::string("-")));
        }
        return out;
    }

    std::vector<std::string> TelnetNames() const {
        std::vector<std::string> out;
        for (const auto& child : local->Children())
            if (std::dynamic_pointer_cast<CTelnetTransport>(child)) out.push_back(child->InstanceName());
        return out;
    }

    std::shared_ptr<CLocalSession> local;
    fs::path folder;
};

// The workspace asks its projects through their stores, and a project its chains, and a chain its devices:
// one changed setting of a device is an unsaved change of the workspace, and closing asks about it.
TEST_F(RealTreeFilesTest, ClosingWithOneChangedDeviceSettingAsksFirst) {
    auto project = SavedProject("Hall", "10.0.0.5");
    auto device = project->DeviceChain(1)->Devices().front();
    ASSERT_EQ(device->Template()->ClassName(), "CDQ5790");
    ASSERT_FALSE(RealWorkspace()->AttributeStore()->Dirty());
    device->AttributeStore()->SetControlValue("Input3Gain", vb::Integer(-6));

    IAttributeStore* workspaceStore = RealWorkspace()->AttributeStore();
    EXPECT_TRUE(workspaceStore->Dirty()) << "asked through the store, as the main window asks";
    EXPECT_TRUE(project->AttributeStore()->Dirty());

    std::vector<std::string> seen;
    platform::ScopedModalHook hook([&](platform::Form& form) {
        auto* warning = dynamic_cast<FExitWarning*>(&form);
        ASSERT_TRUE(warning);
        seen.push_back(warning->Caption());
        const QPixmap picture = warning->grab();
        const QString shots = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(shots);
        EXPECT_TRUE(picture.save(shots + "/exit-warning-changed-device.png"));
        warning->cmdWait->Click();
    });
    EXPECT_FALSE(Close());
    EXPECT_EQ(seen, std::vector<std::string>{"Exit Warning!"});
    ASSERT_TRUE(app->Created());

    // Saved, the same tree closes without a question (an unexpected modal would fail here).
    std::string name;
    ASSERT_TRUE(factory->SaveDocumentToFile(project, name));
    EXPECT_FALSE(workspaceStore->Dirty());
    seen.clear();
    EXPECT_TRUE(Close());
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(app->Created());
}

// Files that cannot be read whole, opened through the program's own open command: each is refused with its
// reason after the path, and the tree (documents, sessions, transports) and the file on disk are exactly as
// before. The TCP/IP chain of the file comes before most of the faults, so its transport is made on the way
// and must go again; a TCP/IP transport that was there before and is used by no chain stays.
TEST_F(RealTreeFilesTest, HostileFilesAreRefusedWithTheirReasonAndLeaveEverythingAsItWas) {
    auto hall = SavedProject("Hall", "10.0.0.6");
    const std::string good = RealTreeRead(folder / "Hall.mwp");
    ASSERT_TRUE(RealWorkspace()->DestroyProject(hall));
    hall.reset();
    local->DestroyUnusedTelnetTransports();
    ASSERT_TRUE(TelnetNames().empty());
    ASSERT_TRUE(local->CreateTelnetTransport("10.0.0.7", "10001")) << "as a phone-book entry makes it";
    RealWorkspace()->CreateProject("Room");

    std::string deep = "\"DOCUMENT\",\"Deep\",\"CProject\",\"K0\",\"\",\"1.0\",\"Deep.mwp\"\r\n"
                       "\"ATTRIBUTE_STORE\",\"1.0\",0\r\n";
    for (int level = 1; level <= 5000; ++level) {
        deep += "\"DOCUMENT\",\"C" + std::to_string(level) + "\",\"CDeviceChain\",\"K" +
                std::to_string(level) + "\",\"K" + std::to_string(level - 1) +
                "\",\"1.0\",\"\"\r\n\"ATTRIBUTE_STORE\",\"1.0\",0\r\n"
                "\"DEVICECHAIN\",\"1.0\",\"Local\",\"Comm #1\"\r\n";
    }
    std::string noise(4096, '\0');
    std::mt19937 random(20261217);
    for (char& c : noise)
        c = static_cast<char>(random() & 0xff);
    const std::string longLine(2 * 1024 * 1024, 'x');

    struct Case {
        const char* What;
        std::string Text;
        std::string Reason; // a part of the reason the box must show
    };
    const Case cases[] = {
        {"a device class the program cannot make in the middle",
         RealTreeReplaceOnce(good, "\"DQ5790:01\",\"CDQ5790\"", "\"DQ5790:01\",\"CDQ9999\""),
         "\"DQ5790:01\" of class \"CDQ9999\" is not a document this program can make"},
        {"a negative store count",
         RealTreeReplaceAfter(good, "\"DQ5790:01\",\"CDQ5790\"", "\"ATTRIBUTE_STORE\",\"1.0\",",
                              "\"ATTRIBUTE_STORE\",\"1.0\",-"),
         "attributes, in \"DQ5790:01\" of class \"CDQ5790\""},
        {"an unterminated quote",
         RealTreeReplaceOnce(good, "\"Local\",\"TCP/IP\"\r\n", "\"Local\",\"TCP/IP\r\n"), ", line "},
        {"a 2 MiB line", RealTreeReplaceOnce(good, "\"DEVICECHAIN\"", longLine + "\r\n\"DEVICECHAIN\""),
         "is longer than 1048576 bytes"},
        {"a class outside the program's own",
         RealTreeReplaceOnce(good, "\"DQ5790:02\",\"CDQ5790\"", "\"DQ5790:02\",\"CTelnetTransport\""),
         "\"DQ5790:02\" of class \"CTelnetTransport\" cannot stand under"},
        {"5,000 levels of nesting", deep, "\"C2\" of class \"CDeviceChain\" cannot stand under \"C1\""},
        {"an empty file", "", "Hostile.mwp: the file holds no document"},
        {"random bytes", noise, "Hostile.mwp"},
    };
    const fs::path path = folder / "Hostile.mwp";
    for (const auto& c : cases) {
        RealTreeWrite(path, c.Text);
        const auto before = Tree();
        const auto projects = RealWorkspace()->ProjectCount();
        Prompter().ExpectMsgBox("There was a problem opening the project: \r" + path.string() + "\r\r",
                                platform::vbOK);
        EXPECT_FALSE(frame->OpenFile(path.string())) << c.What;
        ASSERT_FALSE(Prompter().History().empty()) << c.What;
        const auto box = Prompter().History().back();
        Prompter().VerifyAndReset();
        EXPECT_EQ(box.Title, "Project Open Error");
        EXPECT_EQ(box.Style, platform::vbExclamation | platform::vbOKOnly);
        EXPECT_THAT(box.Text, HasSubstr(c.Reason)) << c.What;
        EXPECT_THAT(box.Text, HasSubstr("\r\rHostile.mwp")) << c.What;
        EXPECT_EQ(Tree(), before) << c.What;
        EXPECT_EQ(RealWorkspace()->ProjectCount(), projects) << c.What;
        EXPECT_EQ(TelnetNames(), std::vector<std::string>{"TCP/IP:10.0.0.7:10001"}) << c.What;
        EXPECT_EQ(RealTreeRead(path), c.Text) << c.What << ": the file on disk is unchanged";
    }

    // Without a workspace a refused file leaves none behind either.
    app->DestroyWorkspace();
    const auto before = Tree();
    Prompter().ExpectMsgBox("There was a problem opening the project: \r" + path.string(), platform::vbOK);
    EXPECT_FALSE(frame->OpenFile(path.string()));
    Prompter().VerifyAndReset();
    EXPECT_FALSE(app->Workspace());
    EXPECT_EQ(Tree(), before);

    // The whole file opens, with its transport.
    RealTreeWrite(path, good);
    ASSERT_TRUE(frame->OpenFile(path.string()));
    ASSERT_TRUE(RealWorkspace());
    ASSERT_EQ(RealWorkspace()->ProjectCount(), 1);
    EXPECT_EQ(RealWorkspace()->Project(1)->DeviceChainCount(), 2);
    EXPECT_EQ(TelnetNames(), (std::vector<std::string>{"TCP/IP:10.0.0.7:10001", "TCP/IP:10.0.0.6:10001"}));
}

// A workspace save lists every project whose file exists, goes on past one it cannot write and one whose
// name the user does not give, and says which they were.
TEST_F(RealTreeFilesTest, AWorkspaceSaveGoesOnPastAProjectItCannotWrite) {
    // Hall's file lies in a folder that cannot be written; the workspace lists it by a link beside itself.
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
    auto hall = SavedProject("Hall", "10.0.0.5");
    fs::rename(folder / "Hall.mwp", locked / "Hall.mwp");
    fs::create_symlink(locked / "Hall.mwp", folder / "Hall.mwp");
    const std::string oldHall = RealTreeRead(locked / "Hall.mwp");
    hall->DeviceChain(1)->Devices().front()->AttributeStore()->SetControlValue("Input3Gain", vb::Integer(-9));
    auto annex = RealWorkspace()->CreateProject("Annex");
    auto foyer = RealWorkspace()->CreateProject("Foyer");
    Dq5790(foyer->CreateDeviceChain("Local", "Comm #2"), "F00");
    auto workspace = RealWorkspace();
    workspace->SetFileName((folder / "Site.mww").string());
    workspace->SetFileNameSelected(true);

    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    std::string name;
    bool saved = true;
    {
        WithoutPermissionOverride asUser;
        if (!asUser.Ok()) {
            ::chmod(locked.c_str(), 0755);
            GTEST_SKIP() << "cannot give up the permission override of root here";
        }
        Prompter().ExpectMsgBox("Please select another file.", platform::vbOK);
        Prompter().ExpectSave(""); // Hall: no other file either
        Prompter().ExpectSave(""); // Annex: never saved, and no name now
        Prompter().ExpectSave((folder / "Foyer.mwp").string());
        saved = app->SaveWorkspace(name);
    }
    ::chmod(locked.c_str(), 0755);
    Prompter().VerifyAndReset();

    EXPECT_FALSE(saved) << "two projects were not written";
    EXPECT_THAT(factory->SaveFailures(), ElementsAre(DocumentRef(hall), DocumentRef(annex)));
    EXPECT_EQ(RealTreeRead(locked / "Hall.mwp"), oldHall);
    EXPECT_TRUE(hall->Dirty()) << "the change that was not written is still unsaved";
    EXPECT_TRUE(platform::FileExists(folder / "Foyer.mwp"));
    EXPECT_THAT(
        RealTreeRead(folder / "Site.mww"),
        HasSubstr(
            "\"CHILDREN\",\"1.0\",2\r\n\"FILE\",\"1.0\",\"Hall.mwp\"\r\n\"FILE\",\"1.0\",\"Foyer.mwp\"\r\n"));

    // The workspace reads back with both listed projects.
    ASSERT_TRUE(app->LoadWorkspace((folder / "Site.mww").string()));
    auto loaded = RealWorkspace();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->ProjectCount(), 2);
    EXPECT_EQ(loaded->Project(1)->InstanceName(), "Hall");
    EXPECT_EQ(loaded->Project(2)->InstanceName(), "Foyer");
    EXPECT_EQ(loaded->Project(2)->DeviceChain(1)->RealDeviceCount(), 1);
}

// The texts of the document files worth putting in.
const std::vector<std::string> kRecordTokens = {
    "\"DOCUMENT\",", "\"ATTRIBUTE_STORE\",\"1.0\",", "\"ATTRIBUTE\",", "\"DEVICECHAIN\",\"1.0\",",
    "\"CDQ5790\"", "\"CDeviceChain\"", "\"CProject\"", "\"CWorkspace\"", "\"CHILDREN\",\"1.0\",",
    "\"FILE\",\"1.0\",", "\"TCP/IP\"", "\"Comm #1\"", "\"Hall.mwp\"", "\"..\"", "\"/\"", ",\"\"", "\"\r\n"};

// The boxes of a load: the attribute readers show one for each record of a version they do not know and read
// on (their owner's load then fails); every box but the open command's own is one of these.
bool OnlyBadVersionBoxes(const std::vector<PromptRecord>& boxes) {
    return std::all_of(boxes.begin(), boxes.end(), [](const PromptRecord& box) {
        return box.Kind == "MsgBox" && box.Text.rfind("Bad attribute version number at line #", 0) == 0;
    });
}

// Project files made from a good one, opened through the open command: each opens as one more project, or is
// refused with the box of the open command, and a refused file leaves the tree, its sessions and transports as
// they were.
TEST_F(RealTreeFilesTest, MutatedProjectFilesOpenOrAreRefusedAndLeaveTheTreeAsItWas) {
    auto hall = SavedProject("Hall", "10.0.0.6");
    const std::string good = RealTreeRead(folder / "Hall.mwp");
    ASSERT_TRUE(RealWorkspace()->DestroyProject(hall));
    hall.reset();
    local->DestroyUnusedTelnetTransports();
    RealWorkspace()->CreateProject("Room");

    FileMutator mutator(3151, kRecordTokens);
    const fs::path path = folder / "Mutated.mwp";
    int opened = 0;
    RunFileFuzz(mutator.MakeMany({good}, 200), path, [&](const FuzzFile& file) {
        const auto before = Tree();
        const auto projects = RealWorkspace()->ProjectCount();
        Prompter().SetAnswerUnexpectedWithDefault(true);
        bool open = false;
        EXPECT_NO_THROW(open = frame->OpenFile(path.string())) << file.How;
        auto boxes = Prompter().History();
        Prompter().VerifyAndReset();
        if (open) {
            ++opened;
            ASSERT_EQ(RealWorkspace()->ProjectCount(), projects + 1) << file.How;
            ASSERT_TRUE(RealWorkspace()->DestroyProject(RealWorkspace()->Project(projects + 1))) << file.How;
            local->DestroyUnusedTelnetTransports();
        } else {
            ASSERT_FALSE(boxes.empty()) << file.How;
            EXPECT_EQ(boxes.back().Title, "Project Open Error") << file.How;
            boxes.pop_back();
        }
        EXPECT_TRUE(OnlyBadVersionBoxes(boxes)) << file.How;
        EXPECT_EQ(Tree(), before) << file.How;
    });
    RecordProperty("projects_opened", opened);
}

// Workspace files made from a good one that lists two projects beside it: each loads or is refused, and
// nothing of a refused file stays.
TEST_F(RealTreeFilesTest, MutatedWorkspaceFilesLoadOrLeaveNoWorkspace) {
    SavedProject("Hall", "10.0.0.6");
    SavedProject("Foyer", "10.0.0.7");
    RealWorkspace()->SetFileName((folder / "Site.mww").string());
    RealWorkspace()->SetFileNameSelected(true);
    std::string name;
    ASSERT_TRUE(app->SaveWorkspace(name));
    const std::string good = RealTreeRead(folder / "Site.mww");
    app->DestroyWorkspace();
    local->DestroyUnusedTelnetTransports();
    const auto empty = Tree();

    FileMutator mutator(3152, kRecordTokens);
    const fs::path path = folder / "Mutated.mww";
    int loaded = 0;
    RunFileFuzz(mutator.MakeMany({good}, 200), path, [&](const FuzzFile& file) {
        Prompter().SetAnswerUnexpectedWithDefault(true);
        bool load = false;
        EXPECT_NO_THROW(load = app->LoadWorkspace(path.string())) << file.How;
        EXPECT_TRUE(OnlyBadVersionBoxes(Prompter().History())) << file.How;
        Prompter().VerifyAndReset();
        if (load) {
            ++loaded;
            ASSERT_TRUE(RealWorkspace()) << file.How;
        } else {
            EXPECT_FALSE(app->Workspace()) << file.How;
        }
        app->DestroyWorkspace();
        local->DestroyUnusedTelnetTransports();
        EXPECT_EQ(Tree(), empty) << file.How;
    });
    RecordProperty("workspaces_loaded", loaded);
}

} // namespace
} // namespace mwtest
