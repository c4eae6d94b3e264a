// The compare results window: what a compare of two chains lists in the grid and in the saved text, the
// cache rows of speed and flow control, the headings, the layout, and a save that cannot be written.

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "framework/CAttribute.h"
#include "framework/CDocViewFactory.h"
#include "framework/CSettingsCache.h"
#include "framework/UserFileFolder.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/HierarchicalFlexGrid.h"
#include "platform/ui/Twips.h"
#include "project/RegisterProjectClasses.h"
#include "project/views/FCompareDialog.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

namespace mwtest {
namespace {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;
const std::string kLong34(34, 'P');

class CompareResults : public ProjectFixture {
protected:
    void RegisterClasses() override {
        ProjectFixture::RegisterClasses();
        factory->AddViewTemplate("FCompareDialog", "Compare Results", "CApplication", false);
        factory->RegisterViewClass<FCompareDialog>("FCompareDialog");
    }
    void SetUp() override {
        ProjectFixture::SetUp();
        project = Workspace()->CreateProject("Hall");
        project->SetFileName((Folders().Root() / "Hall.mwp").string());
        serial = Serial(1);
        tcp = KeyedTcpIp("10.0.0.9", 10001);
        first = project->CreateDeviceChain("Local", tcp->Name());
        last = project->CreateDeviceChain("Local", serial->Name());
        t01 = AddDevice(first, "T01");
        f00 = AddDevice(last, "F00");
    }
    static void Differ(IAttributeStore& store, const std::string& name, const vb::Variant& value,
                       const vb::Variant& compared, std::int32_t flags = CAttribute::kHardware | CAttribute::kSaved,
                       const std::string& tag = "") {
        if (name != "Gain") store.Add(name, vb::Variant(""), flags, tag);  // the stand-ins have Gain
        store.SetDeviceValue(name, value);
        store.SetCompareValue(name, compared);
    }
    // The edge cases: multi-line values, line feed and tab, hidden and uncompared values, a parameter of 34
    // characters, a device setting without the hardware flag, a project setting.
    void FillDifferences() {
        Differ(*project, "Contact", "Ann", "Bob", CAttribute::kSaved);
        Differ(*f00, "Gain", vb::Integer(3), vb::Integer(5));
        const std::int32_t kept = CAttribute::kHardware | CAttribute::kSaved;
        Differ(*f00, "Label", "one", "one\rtwo", kept, "Channel Label");
        Differ(*f00, "Password", "a", "b", kept | CAttribute::kHiddenValue);
        Differ(*f00, "Uncompared", "a", "b", kept | CAttribute::kNotCompared);
        // What the project's file does not keep, the project cannot hold once reopened: no difference.
        Differ(*f00, "Firmware", "Unknown", "2.5.0.0", CAttribute::kHardware);
        Differ(*f00, "Local", "a", "b", 0);
        Differ(*f00, "Text", "a\r\nb\tc", "x");
        Differ(*f00, kLong34, "v", "w");
        auto& settings = last->SettingsCache();
        settings.AddSetting("F00", "SWVER", "2.4.0", "DEFINED", true);
        settings.AddSetting("F00", "BAUD", "38400", "DEFINED", true);
        settings.AddSetting("F00", "FLOW", "0", "DEFINED", true);
        auto& compared = last->CompareCache();
        compared.AddSetting("F00", "BAUD", "9600", "UNDEFINED", false);
        compared.AddSetting("F00", "FLOW", "1", "UNDEFINED", false);
        // Each chain's caches hold its own devices.
        first->SettingsCache().AddSetting("T01", "BAUD", "9600", "DEFINED", true);
        first->SettingsCache().AddSetting("T01", "FLOW", "0", "DEFINED", true);
        first->CompareCache().AddSetting("T01", "BAUD", "9600", "UNDEFINED", false);
        first->CompareCache().AddSetting("T01", "FLOW", "2", "UNDEFINED", false);
    }
    // What the end of a compare over both chains does: only the last chain's report opens the window.
    FCompareDialog* CompareBothChains() {
        project->SetControlValue("SynchronizeDirection", "Compare");
        project->SetControlValue("Synchronize", true);
        project->DeviceChainCommandSequenceDone(first.get(), true);
        EXPECT_TRUE(Windows().empty()) << "a chain that is not the last opens nothing";
        last->SetLastDeviceChainToSynch(true);
        project->DeviceChainCommandSequenceDone(last.get(), true);
        auto windows = Windows();
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : windows.front();
    }
    static std::vector<FCompareDialog*> Windows() {
        std::vector<FCompareDialog*> out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<FCompareDialog*>(w);
            if (dialog && dialog->Loaded()) out.push_back(dialog);
        }
        return out;
    }
    static Rows Grid(const FCompareDialog& dialog) {
        Rows out;
        for (int row = 0; row < dialog.msfResults->Rows(); ++row) out.push_back(dialog.msfResults->RowTexts(row));
        return out;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::shared_ptr<CProject> project;
    std::shared_ptr<LinkTransport> serial;
    std::shared_ptr<TcpTransport> tcp;
    std::shared_ptr<CDeviceChain> first, last;
    std::shared_ptr<ModelStandIn> t01, f00;
};

TEST_F(CompareResults, TheGridListsEveryDifferenceOfTheProjectWithEachChainsCacheRows) {
    FillDifferences();
    FCompareDialog* dialog = CompareBothChains();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(project->Online()) << "a compare ends offline";
    EXPECT_TRUE(dialog->isVisible());
    // A TCP/IP chain reads as its host and port, not as the key it is routed by.
    const std::string c1 = last->Transport();
    const std::string c2 = "TCP/IP:10.0.0.9:10001";
    EXPECT_EQ(Grid(*dialog),
              (Rows{{"Device Chain", "Device", "Parameter", "Hall", "Attached Device"},
                    {"", "", "Contact", "Ann", "Bob"},
                    {c2, "DQ5705:01", "Flow Control", "2", "Off"},
                    {c1, "DQ5790:00", "Gain", "3", "5"},
                    {c1, "DQ5790:00", "Channel Label", "one", "one"},
                    {c1, "DQ5790:00", "Channel Label", "", "two"},
                    {c1, "DQ5790:00", "Password", "<hidden>", "<hidden>"},
                    {c1, "DQ5790:00", "Text", "a", "x"},
                    {c1, "DQ5790:00", "Text", "\\10b\\9c", ""},
                    {c1, "DQ5790:00", kLong34, "v", "w"},
                    {c1, "DQ5790:00", "Baud Rate", "9600", "38400"},
                    {c1, "DQ5790:00", "Flow Control", "On", "Off"}}));
    // A chain, device or parameter over consecutive rows shows once.
    EXPECT_EQ(dialog->msfResults->MergedRange(3, 0), (platform::FlexGrid::CellRange{3, 0, 11, 0}));
    EXPECT_EQ(dialog->msfResults->MergedRange(4, 2), (platform::FlexGrid::CellRange{4, 2, 5, 2}));
    EXPECT_EQ(dialog->msfResults->MergedRange(4, 3), (platform::FlexGrid::CellRange{4, 3, 4, 3}));

    const std::string heading = FCompareDialog::FormatResultLine("- Property -", "- Hall -", "- Attached Device -");
    const auto line = FCompareDialog::FormatResultLine;
    const std::string expected = "\r\n     " + project->FileName() + "\r\n" + heading + "\r\n" +
                                 line("Contact", "Ann", "Bob") + "\r\n" +
                                 "\r\n     " + first->InstanceName() + "\r\n" + heading + "\r\n" +
                                 "\r\n     DQ5705:01\r\n" + heading + "\r\n" + line("Flow Control", "2", "Off") + "\r\n" +
                                 "\r\n     " + last->InstanceName() + "\r\n" + heading + "\r\n" +
                                 "\r\n     DQ5790:00\r\n" + heading + "\r\n" + line("Gain", "3", "5") + "\r\n" +
                                 line("Channel Label", "one", "one") + "\r\n" + line("", "", "two") + "\r\n" +
                                 line("Password", "<hidden>", "<hidden>") + "\r\n" + line("Text", "a", "x") + "\r\n" +
                                 line("", "\\10b\\9c", "") + "\r\n" + line(kLong34, "v", "w") + "\r\n" +
                                 line("Baud Rate", "9600", "38400") + "\r\n" + line("Flow Control", "On", "Off") + "\r\n";
    const auto file = Folders().Root() / "results.txt";
    Prompter().ExpectSave(file.string());
    dialog->cmdSave->Click();
    EXPECT_EQ(Read(file), expected);
    EXPECT_NE(expected.find(kLong34 + " v "), std::string::npos) << "34 characters are followed by one space";
    dialog->Destroy();
    EXPECT_TRUE(Windows().empty());
}

// Two chains whose devices have the same address: each device shows the speed and flow of its own chain.
TEST_F(CompareResults, TheSpeedAndFlowRowsOfTwoChainsWithTheSameAddressStayApart) {
    auto twin = AddDevice(first, "F00");
    ASSERT_TRUE(twin);
    first->SettingsCache().AddSetting("F00", "BAUD", "19200", "DEFINED", false);
    first->CompareCache().AddSetting("F00", "BAUD", "9600", "UNDEFINED", false);
    last->SettingsCache().AddSetting("F00", "BAUD", "38400", "DEFINED", true);
    last->SettingsCache().AddSetting("F00", "FLOW", "0", "DEFINED", true);
    last->CompareCache().AddSetting("F00", "BAUD", "9600", "UNDEFINED", false);
    last->CompareCache().AddSetting("F00", "FLOW", "1", "UNDEFINED", false);
    FCompareDialog* dialog = CompareBothChains();
    ASSERT_TRUE(dialog);
    const std::string c1 = first->ReadableTransport();
    const std::string c2 = last->Transport();
    EXPECT_EQ(Grid(*dialog), (Rows{{"Device Chain", "Device", "Parameter", "Hall", "Attached Device"},
                                   {c1, twin->InstanceName(), "Baud Rate", "9600", "19200"},
                                   {c2, f00->InstanceName(), "Baud Rate", "9600", "38400"},
                                   {c2, f00->InstanceName(), "Flow Control", "On", "Off"}}));
    // The two devices of one name stay two cells, and so do their baud rates.
    EXPECT_EQ(dialog->msfResults->MergedRange(1, 1), (platform::FlexGrid::CellRange{1, 1, 1, 1}));
    EXPECT_EQ(dialog->msfResults->MergedRange(2, 1), (platform::FlexGrid::CellRange{2, 1, 3, 1}));
    EXPECT_EQ(dialog->msfResults->MergedRange(1, 2), (platform::FlexGrid::CellRange{1, 2, 1, 2}));
    const std::string text = dialog->ResultsText();
    const auto line = FCompareDialog::FormatResultLine;
    EXPECT_NE(text.find("\r\n     " + first->InstanceName() + "\r\n"), std::string::npos);
    const std::size_t firstChain = text.find(line("Baud Rate", "9600", "19200"));
    const std::size_t lastChain = text.find(line("Baud Rate", "9600", "38400"));
    ASSERT_NE(firstChain, std::string::npos) << text;
    ASSERT_NE(lastChain, std::string::npos) << text;
    EXPECT_LT(firstChain, text.find("     " + last->InstanceName())) << "under the first chain's device";
    EXPECT_GT(lastChain, text.find("     " + last->InstanceName())) << "under the last chain's device";
    EXPECT_EQ(text.find(line("Baud Rate", "9600", "19200"), firstChain + 1), std::string::npos) << "once only";
    dialog->Move(0, 0, 9000, 3600);
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(dialog->grab().save(folder + "/FCompareDialog-TwoChains.png"));
    dialog->Destroy();
}

// A compare in which a chain did not complete (a device cancelled or aborted) holds compare values of an
// earlier read, or none: no results open, and the project ends offline either way.
TEST_F(CompareResults, ATransferInWhichAChainDidNotCompleteOpensNoResultsAndEndsOffline) {
    struct Case {
        const char* Direction;
        bool FirstCompleted, LastCompleted;
    };
    for (const Case& c : {Case{"Compare", false, true}, Case{"Compare", true, false}, Case{"Download", false, true}}) {
        SCOPED_TRACE(std::string(c.Direction) + (c.FirstCompleted ? " last" : " first"));
        Differ(*f00, "Gain", vb::Integer(3), vb::Integer(5));
        OnlineWithoutTransfer(*project);
        project->SetControlValue("SynchronizeDirection", c.Direction);
        project->SetControlValue("Synchronize", true);
        project->DeviceChainCommandSequenceDone(first.get(), c.FirstCompleted);
        last->SetLastDeviceChainToSynch(true);
        project->DeviceChainCommandSequenceDone(last.get(), c.LastCompleted);
        EXPECT_TRUE(Windows().empty());
        EXPECT_FALSE(project->Online());
        EXPECT_FALSE(last->LastDeviceChainToSynch());
    }
    // The next transfer starts afresh: its chains all complete and the results open.
    FCompareDialog* dialog = CompareBothChains();
    ASSERT_TRUE(dialog);
    dialog->Destroy();
}

TEST_F(CompareResults, ResultLinesAndFlowTexts) {
    EXPECT_EQ(FCompareDialog::FormatResultLine("- Property -", "- Current -", "- Comparison -"),
              "- Property -" + std::string(23, ' ') + "- Current -" + std::string(9, ' ') + "- Comparison -" +
                  std::string(6, ' '));
    EXPECT_EQ(FCompareDialog::FormatResultLine(std::string(40, 'n'), std::string(25, 'c'), ""),
              std::string(40, 'n') + " " + std::string(25, 'c') + " " + std::string(20, ' '))
        << "long texts push the next column";
    for (auto [in, out] : {std::pair{"0", "Off"}, {"1", "On"}, {"2", "2"}, {"", ""}})
        EXPECT_EQ(FCompareDialog::FlowControlText(in), out);
}

TEST_F(CompareResults, WithoutDifferencesTheGridKeepsItsEmptyRowAndTheFileItsSections) {
    FCompareDialog* dialog = CompareBothChains();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Grid(*dialog), (Rows{{"Device Chain", "Device", "Parameter", "Hall", "Attached Device"},
                                   {"", "", "", "", ""}}));
    // A name set afterwards rewrites its heading, rows or not.
    dialog->SetRemoteName("Preset 3");
    EXPECT_EQ(dialog->msfResults->TextMatrix(0, 4), "Preset 3");
    const std::string text = dialog->ResultsText();
    int sections = 0;
    for (std::size_t at = 0; (at = text.find("- Property -", at)) != std::string::npos; ++at) ++sections;
    EXPECT_EQ(sections, 5) << "the project, two chains and two devices";
    dialog->Destroy();
}

TEST_F(CompareResults, TheFirstResultFillsTheEmptyRowAndTheNextIsAppended) {
    Differ(*f00, "Gain", vb::Integer(1), vb::Integer(2));
    auto* dialog = dynamic_cast<FCompareDialog*>(factory->CreateView("FCompareDialog", app));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->msfResults->TextMatrix(0, 3), "Current");
    EXPECT_EQ(dialog->msfResults->TextMatrix(0, 4), "Comparison");
    dialog->DisplayDocument(f00);
    EXPECT_EQ(dialog->msfResults->Rows(), 2);
    dialog->DisplayDocument(nullptr);
    EXPECT_EQ(dialog->msfResults->Rows(), 3) << "rows are added to what the grid holds";
    dialog->Destroy();
}

// A results file that cannot be written is said so, with its name, and no file or half file is left.
TEST_F(CompareResults, AFileThatCannotBeWrittenIsReportedAndLeftOut) {
    Differ(*f00, "Gain", vb::Integer(1), vb::Integer(2));
    auto* dialog = dynamic_cast<FCompareDialog*>(factory->CreateView("FCompareDialog", app));
    ASSERT_TRUE(dialog);
    dialog->DisplayDocument(project);
    const auto target = Folders().Root() / "missing" / "results.txt";
    Prompter().ExpectSave(target.string()).ExpectMsgBox(target.string(), platform::vbOK);
    dialog->cmdSave->Click();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(Prompter().PendingCount(), 0);

    // Cancelling the dialog writes nothing and says nothing.
    Prompter().ExpectSave("");
    dialog->cmdSave->Click();
    dialog->Destroy();
}

// "Save" opens where the user keeps files, never in the folder the program was started from: the folder last
// used while it exists (the folder of the results last written counts), else the documents folder.
TEST_F(CompareResults, SaveOpensInTheFolderLastUsedAndAWrittenFileMakesItsFolderTheLastOne) {
    Differ(*f00, "Gain", vb::Integer(1), vb::Integer(2));
    auto* dialog = dynamic_cast<FCompareDialog*>(factory->CreateView("FCompareDialog", app));
    ASSERT_TRUE(dialog);
    dialog->DisplayDocument(project);
    const std::string before = UserFileFolder();
    ASSERT_NE(before, std::filesystem::current_path().string());
    Prompter().ExpectSave("");
    dialog->cmdSave->Click();
    EXPECT_EQ(Prompter().LastFileDialogFolder(), before);

    const auto kept = Folders().Root() / "kept results";
    std::filesystem::create_directories(kept);
    Prompter().ExpectSave((kept / "results.txt").string());
    dialog->cmdSave->Click();
    Prompter().ExpectSave("");
    dialog->cmdSave->Click();
    EXPECT_EQ(Prompter().LastFileDialogFolder(), kept.string());

    // A file that could not be written leaves the last folder as it was.
    Prompter().ExpectSave((Folders().Root() / "missing" / "results.txt").string()).ExpectMsgBox("", platform::vbOK);
    dialog->cmdSave->Click();
    Prompter().ExpectSave("");
    dialog->cmdSave->Click();
    EXPECT_EQ(Prompter().LastFileDialogFolder(), kept.string());
    EXPECT_EQ(Prompter().PendingCount(), 0);
    dialog->Destroy();
}

// Opened at its first size the columns cut "Device Chain" and "Parameter": the window opens wide enough for
// the widest text of every column.
TEST_F(CompareResults, TheWindowOpensWideEnoughForEveryColumnsWidestText) {
    Differ(*f00, "Gain", vb::Integer(1), vb::Integer(2));
    auto* dialog = dynamic_cast<FCompareDialog*>(factory->CreateView("FCompareDialog", app));
    ASSERT_TRUE(dialog);
    dialog->DisplayDocument(project);
    dialog->Show("");
    const QFontMetrics metrics(dialog->msfResults->font());
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < dialog->msfResults->Rows(); ++row) {
            const std::string text = dialog->msfResults->TextMatrix(row, col);
            EXPECT_GE(platform::TwipsToPixels(dialog->msfResults->ColWidth(col)),
                      metrics.horizontalAdvance(QString::fromStdString(text)) + 4)
                << "column " << col << ": " << text;
        }
    dialog->Destroy();
}

TEST_F(CompareResults, TheLayoutFollowsTheWindow) {
    auto* dialog = dynamic_cast<FCompareDialog*>(factory->CreateView("FCompareDialog", app));
    ASSERT_TRUE(dialog);
    dialog->Move(0, 0, 6150, 4500);
    EXPECT_DOUBLE_EQ(dialog->msfResults->Width(), dialog->Width() - 150);
    EXPECT_NEAR(dialog->msfResults->Height(), dialog->Height() - 1095, 15);
    // The columns share the grid's inside, each at least as wide as its heading needs.
    double columns = 0;
    for (int col = 0; col < 5; ++col) {
        columns += dialog->msfResults->ColWidth(col);
        EXPECT_GE(platform::TwipsToPixels(dialog->msfResults->ColWidth(col)),
                  platform::TextPixels(*dialog->msfResults, dialog->msfResults->TextMatrix(0, col)))
            << col;
    }
    EXPECT_NEAR(columns, dialog->msfResults->Width() - 345, 5 * 15);
    EXPECT_NEAR(dialog->cmdClose->Left(), dialog->Width() / 2 + 100, 15);
    EXPECT_NEAR(dialog->cmdSave->Left(), dialog->Width() / 2 - 1195, 15);
    EXPECT_NEAR(dialog->cmdSave->Top(), dialog->msfResults->Height() + 150, 15);
    dialog->Move(0, 0, 100, 900);
    EXPECT_DOUBLE_EQ(dialog->msfResults->Height(), 0) << "too low for the buttons";
    EXPECT_DOUBLE_EQ(dialog->msfResults->ColWidth(0), 0);
    dialog->Destroy();
}

} // namespace
} // namespace mwtest
