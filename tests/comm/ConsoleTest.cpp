// The serial console on a simulated chain behind a pty: opening from the transport, the traffic in the log
// pane on the window's own tick, typed lines with their history and escapes, the Online lamp, the
// Properties tab's Apply and Open Port, the layout, the help key and the pictures of both tabs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SerialFixtures.h"
#include "comm/FDataConsole.h"
#include "comm/UploaderLibrary.h"
#include "controls/ControlSupport.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVLED.h"
#include "framework/CDocViewFactory.h"
#include "framework/MHTMLHelp.h"
#include "framework/UserFileFolder.h"
#include "platform/instruments/iSwitchLedX.h"
#include "platform/io/SerialPortControl.h"
#include "platform/system/Folders.h"
#include "platform/system/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/device/TestDevice.h"
#include "support/device/TestProject.h"
#include "tests/support/FirmwareFixtures.h"
#include "tests/support/ProcessRunner.h"

namespace mwtest {
namespace {

using ::testing::ElementsAre;

void SaveScreenshot(QWidget& window, const std::string& name) {
    // mkpath creates the folder when it is absent and does nothing when it exists; save would fail
    // without it. MW_BUILD_DIR has to be a string literal, as it is joined to the text behind it
    // at compile time.
    QDir().mkpath(QStringLiteral(MW_BUILD_DIR "/screenshots"));
    EXPECT_TRUE(window.grab().save(QString::fromStdString(std::string(MW_BUILD_DIR "/screenshots/") + name + ".png")));
}

// Returns the first entry whose whole text is equal. The -1 for a missing text is also what
// SetListIndex takes as no selection, so an unknown text selects nothing.
int IndexOf(const platform::ComboBox& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text) return i;
    return -1;
}

// The console is driven as a user drives it, with keys and clicks on its real widgets, while the
// transport talks over a pty to the simulated devices. Time is virtual: a test has to advance the
// clock before an answer or a pane update can show.
class SerialConsole : public SerialTransportFixture {
protected:
    void RegisterClasses() override {
        SerialTransportFixture::RegisterClasses();
        // ShowProperties, which Open uses, opens the default view, hence the console is registered
        // as the transport's default.
        factory->AddViewTemplate("FDataConsole", "DataConsole", "CRS232Transport", false)->SetDefaultView(true);
        factory->RegisterViewClass<FDataConsole>("FDataConsole");
    }

    void TearDown() override {
        // The console is a view on the base's transport, so it goes before the base tears down. A
        // test that never opened one leaves the pointer null.
        if (console) platform::Unload(*console);
        SerialTransportFixture::TearDown();
    }

    FDataConsole* Open() {
        transport->ShowProperties();
        // The cast gives null when the transport has no such view, so tests assert the result
        // before they use console.
        console = dynamic_cast<FDataConsole*>(transport->View("FDataConsole"));
        return console;
    }

    // Types the text into the entry line and presses Enter, as a user does.
    void Type(const std::string& text) {
        // The key events are sent to the editor widget inside the text box, because QTest delivers
        // them straight to the widget named.
        QWidget& editor = console->txtEntry->Editor();
        editor.setFocus();
        QTest::keyClicks(&editor, QString::fromStdString(text));
        QTest::keyClick(&editor, Qt::Key_Return);
    }

    void ClickLamp() {
        const QPoint centre = console->abOnline->rect().center();
        // QTest delivers a click to exactly the widget it is given, so the child that lies under
        // the lamp's centre is looked up and the point is translated into that child's
        // coordinates.
        QWidget* lamp = console->abOnline->childAt(centre);
        ASSERT_NE(lamp, nullptr);
        QTest::mouseClick(lamp, Qt::LeftButton, {}, lamp->mapFrom(console->abOnline, centre));
        QApplication::processEvents();
    }

    // One step of the virtual clock by the console's own interval; no real time passes.
    void Tick() { Virtual().Advance(ConsoleForm::kUpdateInterval); }

    // The pane's text from `from`, and the colour of its character there.
    std::uint32_t ColorAt(int position) {
        // The pane gives the colour of its selection, so one character is selected to ask for it.
        // This moves the pane's selection and leaves it there.
        console->txtTerm->SetSelStart(position);
        console->txtTerm->SetSelLength(1);
        return console->txtTerm->SelColor();
    }

    // Not owned here: the transport's views hand it out, and it stays null until Open succeeds.
    FDataConsole* console = nullptr;
};

TEST_F(SerialConsole, OpensOnceWithTheTransportsLogAndTitle) {
    // The traffic runs before the console exists, so its text can get into the pane just by being
    // copied from the transport's log at opening.
    transport->SetPortOpen(true);
    std::string ping = "***PING";
    transport->Send(ping);
    Virtual().Advance(300);
    ASSERT_GT(transport->TermSize(), 0) << "the ping and its answer are in the transport's log";

    ASSERT_TRUE(Open());
    EXPECT_EQ(console->Caption(), "Comm #2");
    EXPECT_EQ(console->TermSize(), transport->TermSize());
    EXPECT_EQ(console->txtTerm->Text(), transport->Log().LogControl()->Text());
    EXPECT_TRUE(console->abOnline->Value()) << "the lamp shows the open port";
    EXPECT_TRUE(console->DeviceFound->Value());
    EXPECT_EQ(console->abOnline->cmdButton()->ActiveColor(), controls::kDefaultLampColor) << "lit, not black";
    EXPECT_EQ(console->DeviceFound->Color(), controls::kDefaultLampColor);
    EXPECT_EQ(console->tbType->Text(), "DQ5790");
    EXPECT_EQ(console->tbID->Text(), "7");
    EXPECT_EQ(console->sbrStatus->Panels(2).Text(), transport->Settings());
    EXPECT_EQ(console->sbrStatus->Panels("Handshaking").Text(), transport->Handshaking() ? "RTS" : "None");
    // The list starts at 0 with port 1, so port 2 is index 1.
    EXPECT_EQ(console->cboPort->ListIndex(), 1);
    EXPECT_TRUE(console->cmdUpdate->Enabled()) << "a device answered: its firmware can be updated";

    FDataConsole* first = console;
    Open();
    EXPECT_EQ(console, first) << "the open console is shown again";
}

TEST_F(SerialConsole, NotificationsReachThePaneOnTheNextTickInTheirColours) {
    ASSERT_TRUE(Open());
    const std::string before = console->txtTerm->Text();
    ASSERT_EQ(before, "");
    struct Case {
        const char* Name;
        std::string Value;
        std::string Shown;
        std::uint32_t Color;
    };
    // A carriage return on its own becomes CR LF, a line end is added behind the packet, and a
    // character beyond the plain ones shows as its code in angle brackets: code 200 as "<200>".
    const Case cases[] = {
        {"ReceivePkt", "F07PONG", "F07PONG\r\n", 0x0000FF},
        {"SendPkt", "***PING", "***PING\r\n", 0xFF0000},
        {"ReceiveError", "noise", "noise\r\n", 0x000000},
        {"ReceivePkt", "a\rb", "a\r\nb\r\n", 0x0000FF},
        {"ReceivePkt", std::string("x") + char(200), "x<200>\r\n", 0x0000FF},
    };
    for (const Case& c : cases) console->Update(transport, c.Name, vb::Variant(c.Value));
    EXPECT_EQ(console->txtTerm->Text(), "") << "nothing before the tick";
    Tick();
    std::string expected;
    int position = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(ColorAt(position), c.Color) << c.Name << " " << c.Value;
        expected += c.Shown;
        // Each case starts where the one before ended: "F07PONG" with CR LF is 9 characters, so
        // the second case is read at position 9.
        position += static_cast<int>(c.Shown.size());
    }
    EXPECT_EQ(console->txtTerm->Text(), expected);
    EXPECT_EQ(console->TermSize(), static_cast<int>(expected.size()));

    // A leading backspace takes the pane's last character (the LF of the line before) instead.
    const int size = console->TermSize();
    console->Update(transport, "ReceiveError", vb::Variant(std::string("\bZ")));
    Tick();
    // "Z" with CR LF adds 3 and the backspace takes 1.
    EXPECT_EQ(console->TermSize(), size - 1 + 3) << "one lower than a plain append";
    // The last line shown, "x<200>" with CR LF, is 8 characters long, so it begins 8 before the
    // end of expected.
    EXPECT_EQ(console->txtTerm->Text().find("x<200>Z"), expected.size() - 8) << console->txtTerm->Text();

    // ClearBuffer acts at once, without waiting for the tick.
    console->Update(transport, "ClearBuffer", vb::Variant());
    EXPECT_EQ(console->txtTerm->Text(), "");
    EXPECT_EQ(console->TermSize(), 0);
    console->Update(transport, "Other", vb::Variant(std::string("x")));
    Tick();
    EXPECT_EQ(console->txtTerm->Text(), "") << "other names are ignored";
}

TEST_F(SerialConsole, TypedLinesReachTheDeviceAndItsAnswersShow) {
    ASSERT_TRUE(Open());
    console->Show("");
    ClickLamp();
    // The device on the line has to answer before its type can show, so the clock moves first.
    Virtual().Advance(200);
    ASSERT_TRUE(transport->PortOpen()) << "the lamp opened the port";
    EXPECT_TRUE(console->cmdPing->Enabled());
    EXPECT_EQ(console->tbType->Text(), "DQ5790");
    // Drops the lines that opening the port sent, so that the checks below see just what is typed.
    TakeDeviceLines();
    console->Update(transport, "ClearBuffer", vb::Variant());

    Type("***PING");
    Virtual().Advance(200);
    Tick();
    EXPECT_THAT(TakeDeviceLines(), ElementsAre("***PING"));
    EXPECT_EQ(console->txtTerm->Text(), "***PING\r\nF07PONG\r\n");
    EXPECT_EQ(ColorAt(0), 0xFF0000u);
    // "***PING" with CR LF takes positions 0 to 8, so 9 is the first character of the answer.
    EXPECT_EQ(ColorAt(9), 0x0000FFu);
    EXPECT_EQ(console->txtEntry->Text(), "");

    // The escape sends the query character itself; two leading line ends go, a third stays.
    Type("F07SWVER\\063");
    Virtual().Advance(200);
    EXPECT_THAT(TakeDeviceLines(), ElementsAre("F07SWVER?"));
    // 013 and 010 are the codes of CR and LF, so the line the device gets starts at "F07".
    Type("\\013\\010F07GAINI1?");
    Virtual().Advance(200);
    EXPECT_THAT(TakeDeviceLines(), ElementsAre("F07GAINI1?"));

    QTest::mouseClick(console->cmdPing, Qt::LeftButton);
    Virtual().Advance(200);
    EXPECT_THAT(TakeDeviceLines(), ElementsAre("***PING"));

    // A code outside 0 to 255 sends nothing and keeps the line out of the history.
    Prompter().ExpectMsgBox("Nothing was sent: an escape in the line gives a code outside 0 to 255.", platform::vbOK);
    Type("F07\\999");
    Virtual().Advance(200);
    EXPECT_TRUE(TakeDeviceLines().empty());
    // The refused line stays in the entry, where it can be corrected, whereas a line that was sent
    // empties it.
    EXPECT_EQ(console->txtEntry->Text(), "F07\\999");
    EXPECT_EQ(Prompter().History().back().Style, platform::vbOKOnly | platform::vbExclamation);
    EXPECT_EQ(Prompter().History().back().Title, "MixWeaver");

    ClickLamp();
    EXPECT_FALSE(transport->PortOpen()) << "the lamp closed the port";
    EXPECT_FALSE(console->cmdPing->Enabled());
}

TEST_F(SerialConsole, HistoryWalksUpAndDownWithinItsTenLines) {
    ASSERT_TRUE(Open());
    console->Show("");
    const auto key = [this](Qt::Key k) {
        QTest::keyClick(&console->txtEntry->Editor(), k);
        return console->txtEntry->Text();
    };
    EXPECT_EQ(key(Qt::Key_Up), "") << "an empty history empties the entry";

    for (const char* line : {"a", "b", "c"}) Type(line);  // offline: each still enters the history
    EXPECT_TRUE(TakeDeviceLines().empty());
    std::vector<std::string> walked;
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                      Qt::Key_Down})
        walked.push_back(key(k));
    // Up walks c, b, a and then stays on a. The first Down shows a once more, then come b and c,
    // and the last Down stays on c.
    EXPECT_THAT(walked, ElementsAre("c", "b", "a", "a", "a", "b", "c", "c"));

    // With a, b and c that makes fourteen lines, of which the last ten stay: "line2" to "line11".
    // The tenth Up reaches "line2" and the eleventh stays there.
    for (int i = 1; i <= 11; ++i) Type("line" + std::to_string(i));
    walked.clear();
    for (int i = 0; i < 11; ++i) walked.push_back(key(Qt::Key_Up));
    EXPECT_EQ(walked.front(), "line11");
    EXPECT_EQ(walked[9], "line2");
    EXPECT_EQ(walked[10], "line2") << "the eleventh line back is gone";
}

TEST_F(SerialConsole, ApplyAndOpenPortOnThePropertiesTab) {
    ASSERT_TRUE(Open());
    console->Show("");
    console->ssTabs->SetTab(1);
    // A descriptor taken before the port is opened exclusively lets stty read the line as its input.
    const int watcher = open(server->Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(watcher, 0);
    // Closes the descriptor at the end of the scope, also when a failed ASSERT leaves the test
    // early.
    struct Closer {
        int Fd;
        ~Closer() { close(Fd); }
    } closer{watcher};
    transport->SetPortOpen(true);
    Virtual().Advance(200);
    ASSERT_TRUE(transport->PortOpen());

    // Unchanged port: handshaking and RTS only, the port stays open.
    console->optFlow(2).SetValue(true);
    QTest::mouseClick(console->cbApply, Qt::LeftButton);
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_EQ(transport->Handshaking(), 2);
    EXPECT_EQ(console->sbrStatus->Panels(3).Text(), "RTS");
    console->optFlow(0).SetValue(true);
    QTest::mouseClick(console->cbApply, Qt::LeftButton);
    EXPECT_EQ(transport->Handshaking(), 0);
    EXPECT_EQ(console->sbrStatus->Panels(3).Text(), "None");

    // No entry selected: the port stays as it is (the user only changed the flow control).
    console->cboPort->SetListIndex(-1);
    console->optFlow(2).SetValue(true);
    QTest::mouseClick(console->cbApply, Qt::LeftButton);
    EXPECT_EQ(transport->port(), 2);
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_EQ(transport->Handshaking(), 2);

    // Another port that opens: closed here, opened there, the same device answering on the new line.
    {
        // other and otherServer live just within this block, so the transport goes back to port 2
        // before its end, and port 3 is then mapped to a name with no line behind it.
        devsim::SimChain other;
        other.SetReportInterval(0);
        other.Add(devsim::Model::DQ5790, 4);
        devsim::PtyServer otherServer(other);
        MapComPort(3, otherServer.Path());
        // Index 2 is port 3. The device there has address 4, so the ID tells the two lines apart:
        // 7 on port 2, 4 on port 3.
        console->cboPort->SetListIndex(2);
        QTest::mouseClick(console->cbApply, Qt::LeftButton);
        Virtual().Advance(200);
        EXPECT_EQ(transport->port(), 3);
        EXPECT_TRUE(transport->PortOpen());
        EXPECT_EQ(console->tbID->Text(), "4") << "the device on the new port";
        console->cboPort->SetListIndex(1);
        QTest::mouseClick(console->cbApply, Qt::LeftButton);
        Virtual().Advance(200);
        EXPECT_EQ(transport->port(), 2);
        EXPECT_TRUE(transport->PortOpen());
        MapComPort(3, (Folders().Root() / "no-port-3").string());
    }

    // A speed of the list reaches the line.
    console->cboSpeed->SetListIndex(IndexOf(*console->cboSpeed, "19200"));
    QTest::mouseClick(console->cbApply, Qt::LeftButton);
    EXPECT_EQ(transport->Settings().substr(0, 6), "19200,");
    // stty reports on its standard input, so the watcher is passed as that input. The settings are
    // thus read from the line itself and not from what the transport says of it.
    const ProcessResult stty = RunProcess("stty", {"-a"}, mwtest::kProcessLimitMs, watcher);
    ASSERT_EQ(stty.ExitStatus, 0) << stty.Output;
    EXPECT_NE(stty.Output.find("speed 19200 baud"), std::string::npos) << stty.Output;
    // Flow control 2 was applied further up and has to survive the change of speed.
    EXPECT_NE(stty.Output.find(" crtscts"), std::string::npos) << "handshaking RTS on the line: " << stty.Output;
    EXPECT_EQ(console->sbrStatus->Panels(2).Text(), transport->Settings());

    // Another port that cannot be opened: its reason, the old number back, the port closed.
    Prompter().ExpectMsgBox("", platform::vbOK);
    console->cboPort->SetListIndex(8);  // Com9: mapped nowhere in the test's folder
    QTest::mouseClick(console->cbApply, Qt::LeftButton);
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_NE(Prompter().History().back().Text, "");
    EXPECT_EQ(transport->port(), 2);
    EXPECT_EQ(console->cboPort->ListIndex(), 1);
    // The old port was open before this Apply. It is closed for the attempt on the new one and is
    // not opened again, although its number comes back.
    EXPECT_FALSE(transport->PortOpen());

    // Open Port opens and shows the settings; again it closes.
    QTest::mouseClick(console->cbOpen, Qt::LeftButton);
    Virtual().Advance(200);
    EXPECT_TRUE(transport->PortOpen());
    EXPECT_EQ(console->sbrStatus->Panels(2).Text(), transport->Control()->Settings());
    QTest::mouseClick(console->cbOpen, Qt::LeftButton);
    EXPECT_FALSE(transport->PortOpen());

    // The notification carries the port number: 3 selects "Com3", while the 40 below must not
    // leave that entry standing.
    console->Update(transport, "Port", vb::Variant(std::int16_t(3)));
    EXPECT_EQ(console->cboPort->Text(), "Com3");
    console->Update(transport, "Port", vb::Variant(std::int16_t(40)));
    EXPECT_EQ(console->cboPort->ListIndex(), -1) << "a port beyond the list shows no entry";
}

TEST_F(SerialConsole, LayoutSizesAndHelp) {
    ASSERT_TRUE(Open());
    console->Show("");
    console->Move(console->Left(), console->Top(), 2000, 2500);
    EXPECT_EQ(console->Width(), ConsoleForm::kMinWidth);
    EXPECT_EQ(console->Height(), ConsoleForm::kMinHeight);

    console->Move(console->Left(), console->Top(), 7500, 7200);
    const double termHeight = console->txtTerm->Height();
    // Worked from 7500: the tab is 7350 wide and the pane 7290.
    EXPECT_EQ(console->ssTabs->Width(), 7500 - 150);
    EXPECT_EQ(console->txtTerm->Width(), console->ssTabs->Width() - 60);
    EXPECT_EQ(console->txtEntry->Top(), console->txtTerm->Top() + termHeight + 30);
    EXPECT_EQ(console->cmdClear->Left(), console->abOnline->Left() + console->abOnline->Width() + 300);
    EXPECT_EQ(console->cmdPing->Left(), console->abOnline->Left() - console->cmdPing->Width() - 300);
    EXPECT_EQ(console->txtTerm->Top(), console->ssTabs->Strip().ClientTop() + 30);
    EXPECT_GT(console->txtTerm->Height(), 0);
    EXPECT_LE(console->abOnline->Top() + console->abOnline->Height(), console->ssTabs->Height()) << "the buttons fit the tab";
    SaveScreenshot(*console, "FDataConsole_Console");

    console->ssTabs->SetTab(1);
    SaveScreenshot(*console, "FDataConsole_Properties");
    // The form changes size while Properties is in front, and the Console tab takes the new width
    // when it is shown again: 8000 - 150 - 60 = 7790.
    console->Move(console->Left(), console->Top(), 8000, 7600);
    console->ssTabs->SetTab(0);
    EXPECT_EQ(console->txtTerm->Width(), 8000 - 150 - 60) << "back on Console the tab is laid out anew";

    // The value 1 minimises, 2 restores, and 3 leaves the window as it is.
    console->Update(transport, "Resize", vb::Variant(std::int16_t(1)));
    EXPECT_EQ(console->WindowState(), platform::vbMinimized);
    console->Update(transport, "Resize", vb::Variant(std::int16_t(3)));
    EXPECT_EQ(console->WindowState(), platform::vbMinimized);
    console->Update(transport, "Resize", vb::Variant(std::int16_t(2)));
    EXPECT_EQ(console->WindowState(), platform::vbNormal);

    std::vector<std::string> opened;
    // SetHelpOpener returns the opener it replaces. The lambda refers to the local list opened, so
    // the old opener is put back before the ASSERT below, which could leave the test.
    auto previous = SetHelpOpener([&](const std::filesystem::path& page) {
        opened.push_back(page.filename().string());
        return true;
    });
    QTest::keyClick(&console->txtEntry->Editor(), Qt::Key_F1);
    SetHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], HelpPage("finder").filename().string());
}

// A console's port is the console's alone, and another program's port is not taken: picocom as the other
// program, which takes the line's lock as the port layer does.
TEST_F(SerialConsole, APortHeldByOneIsRefusedToTheOther) {
    // GTEST_SKIP returns from the test, so without picocom none of the steps below run.
    if (access("/usr/bin/picocom", X_OK) != 0) GTEST_SKIP() << "picocom is not installed (scripts/install-deps.sh)";
    ASSERT_TRUE(Open());
    QTest::mouseClick(console->cbOpen, Qt::LeftButton);
    Virtual().Advance(200);
    ASSERT_TRUE(transport->PortOpen());
    // The console holds the port at this point, so picocom cannot take the lock and ends by itself
    // with an error.
    const ProcessResult refused = RunProcess("/usr/bin/picocom", {"-q", server->Path()}, mwtest::kProcessLimitMs);
    EXPECT_NE(refused.ExitStatus, 0);
    EXPECT_NE(refused.Output.find("cannot lock"), std::string::npos) << refused.Output;
    QTest::mouseClick(console->cbOpen, Qt::LeftButton);
    ASSERT_FALSE(transport->PortOpen());

    {
        // picocom stays only while its own terminal is a pty: script gives it one.
        BackgroundProcess holder("/usr/bin/script", {"-qfc", "/usr/bin/picocom -q " + server->Path(), "/dev/null"});
        bool held = false;
        // Only a safety limit: picocom starts within a second, later on a loaded machine.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!held && std::chrono::steady_clock::now() < giveUp) {
            const int fd = open(server->Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            if (fd >= 0) {
                // The probe tries for the lock without waiting: failing is read as another process
                // having it. When it succeeds, close gives the lock up at once, so the probe does
                // not keep picocom out.
                held = flock(fd, LOCK_EX | LOCK_NB) != 0;
                close(fd);
            }
            // Real time, not the virtual clock: picocom is a separate process.
            if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(held) << "picocom did not take the line";
        Prompter().ExpectMsgBox("is in use.", platform::vbOK);
        QTest::mouseClick(console->cbOpen, Qt::LeftButton);
        EXPECT_FALSE(transport->PortOpen());
        EXPECT_FALSE(console->abOnline->Value());
    }
}

// The click's checks are tested with a recording stand-in in place of the transport's own update.
class SerialConsoleFirmware : public SerialConsole {
protected:
    // One recorded call of the update, with the arguments the console passed. Owner is kept for
    // comparison only.
    struct Call {
        std::string Path;
        DocumentRef Device;
        QWidget* Owner;
        bool Recommend, Hide;
    };

    void RegisterClasses() override {
        // The serial classes first, then a project and a device document, so that tests can build
        // chains for the console to search.
        SerialConsole::RegisterClasses();
        factory->AddDocumentTemplate("Project", "TestProject");
        factory->RegisterDocumentClass<TestProject>("TestProject");
        factory->AddDocumentTemplate("TestDevice", "TestDevice");
        factory->RegisterDocumentClass<TestDevice>("TestDevice");
    }

    // The port is opened and the device given time to answer before the console opens, so the
    // tests begin with a device found and the update button enabled.
    void SetUp() override {
        SerialConsole::SetUp();
        transport->SetPortOpen(true);
        Virtual().Advance(200);
        ASSERT_TRUE(Open());
        ASSERT_TRUE(transport->DeviceFound());
        EXPECT_TRUE(console->cmdUpdate->Enabled()) << "the button follows DeviceFound";
        // Leaves the transport's own update connected. firmware is then not created either, so
        // such a test makes its own.
        if (!recordUpdates) return;
        console->ConnectFirmwareUpdate([this](const std::string& path, const DocumentRef& device, QWidget* owner,
                                              bool recommend, bool hide) {
            calls.push_back({path, device, owner, recommend, hide});
            return true;
        });
        EXPECT_TRUE(console->cmdUpdate->Enabled());
        firmware = MakeFirmware("update.dqb", 'F', 64, "DQ5790 firmware 2.1.0");
    }

    DocumentRef AddProject() {
        auto project = factory->CreateDocument("Project", "TestProject", app);
        // The newest project becomes the selected one, so a test that adds several and wants
        // another has to set selectedProject itself.
        if (mainFrame) mainFrame->selectedProject = project;
        return project;
    }
    // transportName ties the chain to a port by name; the default is the port the console shows.
    std::shared_ptr<TestChain> AddChain(const DocumentRef& project, const std::string& transportName = "Comm #2") {
        auto chain = std::dynamic_pointer_cast<TestChain>(factory->CreateDocument("Chain", "CDeviceChain", project));
        chain->transport = transportName;
        return chain;
    }
    std::shared_ptr<TestDevice> AddDevice(const DocumentRef& chain, const std::string& address, const std::string& version) {
        auto device = std::dynamic_pointer_cast<TestDevice>(factory->CreateDocument("Device " + address, "TestDevice", chain));
        device->SetAddress(address);
        device->SetDeviceValue("Version", vb::Variant(version));
        return device;
    }
    void ClickUpdate(const std::filesystem::path& file) {
        // The answer to the file dialog is scripted first because the click runs through the
        // dialog before it returns.
        Prompter().ExpectOpen(file.string());
        QTest::mouseClick(console->cmdUpdate, Qt::LeftButton);
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& r : Prompter().History())
            if (r.Kind == "MsgBox") out.push_back(r.Title + ": " + r.Text.substr(0, r.Text.find('\r')));
        return out;
    }

    // Read in SetUp, so a derived fixture has to change it in its constructor, not in the test
    // body.
    bool recordUpdates = true;
    std::vector<Call> calls;
    std::filesystem::path firmware;
};

// Without a stand-in the click reaches the serial transport's own update, here stopped by a missing library.
class SerialConsoleOwnUpdate : public SerialConsoleFirmware {
protected:
    SerialConsoleOwnUpdate() { recordUpdates = false; }
};

TEST_F(SerialConsoleOwnUpdate, TheClickRunsTheTransportsUpdate) {
    firmware = MakeFirmware("update.dqb", 'F', 64, "DQ5790 firmware 2.1.0");
    AddDevice(AddChain(AddProject()), "F07", "1.9.2.0");
    // A set of functions with none filled in stands for the library that could not be loaded,
    // which ends the update before the port is given up.
    transport->SetUploader(UploaderFunctions{});
    Prompter().ExpectOpen(firmware.string());
    Prompter().ExpectMsgBox("The firmware-upload library could not be loaded.", platform::vbOK);
    QTest::mouseClick(console->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Firmware Upload: The firmware-upload library could not be loaded."});
    EXPECT_TRUE(transport->PortOpen()) << "nothing was released";
}

TEST_F(SerialConsoleFirmware, TheDeviceOfTheAttachedAddressAndTheRecommendation) {
    auto project = AddProject();
    AddChain(project, "Comm #5");  // another port first: passed over
    auto chain = AddChain(project);
    auto second = AddChain(project);  // the same port again: only the first is searched
    AddDevice(second, "F07", "1.0");
    AddDevice(chain, "C01", "1.0");
    auto device = AddDevice(chain, "F07", "1.9.2.0");
    AddDevice(chain, "F07", "1.0.0.0");  // the same address later in the chain: the first one counts

    ClickUpdate(firmware);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Prompter().History().front().Title, "Select Firmware File for DQ5790 at 7");
    EXPECT_EQ(Prompter().History().front().Text, "Firmware files (*.dqb, *.bin)|*.dqb;*.bin|All Files|*.*");
    EXPECT_EQ(calls[0].Path, firmware.string());
    EXPECT_EQ(calls[0].Device, std::dynamic_pointer_cast<IDocument>(device));
    EXPECT_EQ(calls[0].Owner, console);
    EXPECT_TRUE(calls[0].Recommend) << "1.x device, 2.x file";
    EXPECT_FALSE(calls[0].Hide);

    struct Case {
        const char* DeviceVersion;
        const char* Description;
        bool Recommend;
    };
    // The first number decides, read as a whole: "10.1" is version 10, not 1. A 1.x device with a
    // 2.x file gets the recommendation; a 1.5 file on a 1.9 device does not.
    const Case cases[] = {
        {"2.0.1.0", "DQ5790 firmware 2.1.0", false},
        {"10.1", "DQ5790 firmware 2.1.0", false},
        {"1.9.2.0", "DQ5790 firmware 2.1.0 ", true},  // the last word after trimming
        {"1.9.2.0", "DQ5790 firmware 1.5", false},
    };
    for (const Case& c : cases) {
        calls.clear();
        device->SetDeviceValue("Version", vb::Variant(std::string(c.DeviceVersion)));
        ClickUpdate(MakeFirmware("case.dqb", 'F', 64, c.Description));
        ASSERT_EQ(calls.size(), 1u) << c.DeviceVersion;
        EXPECT_EQ(calls[0].Recommend, c.Recommend) << c.DeviceVersion << " / " << c.Description;
    }

    // A plain image without a trailer goes on without a version.
    calls.clear();
    ClickUpdate(WriteFixture("plain.bin", WordBytes(CountingWords(16))));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].Recommend);
    EXPECT_TRUE(Boxes().empty());
}

// A right click opens the chain's popup (and its console) without selecting the node: the chain counts as
// chosen when the selection names no project with a chain on this port, never over one that does.
TEST_F(SerialConsoleFirmware, ARightClickedChainOnThisPortCountsAsChosen) {
    auto selectedProject = AddProject();
    auto selected = AddChain(selectedProject);
    auto inSelection = AddDevice(selected, "F07", "1.0");
    auto clicked = AddChain(AddProject());
    auto rightClicked = AddDevice(clicked, "F07", "1.0");
    // Used through its parent below: a project whose one chain is on another port.
    auto elsewhere = AddChain(AddProject(), "Comm #5");

    struct Case {
        const char* What;
        DocumentRef Selected;
        DocumentRef Popup;
        DocumentRef Updated;
    };
    const Case cases[] = {
        {"nothing selected, the chain right-clicked", nullptr, clicked, rightClicked},
        {"a selection without a chain on this port", elsewhere->Parent(), clicked, rightClicked},
        {"the selection's chain wins", selectedProject, clicked, inSelection},
        {"the selection alone", selectedProject, nullptr, inSelection},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Set for each case, since AddProject above left the last project selected.
        mainFrame->selectedProject = c.Selected;
        mainFrame->popupChain = c.Popup;
        ClickUpdate(firmware);
        ASSERT_EQ(calls.size(), 1u) << c.What;
        EXPECT_EQ(calls[0].Device, c.Updated) << c.What;
        EXPECT_TRUE(Boxes().empty()) << c.What;
        // Empties the prompt history as well as checking it, so Boxes in the next case starts from
        // nothing.
        Prompter().VerifyAndReset();
    }
    mainFrame->popupChain.reset();
}

// The firmware file is the user's: the dialog opens where the user keeps files (the program's folder holds
// none), and the folder of the file taken is where it opens next time.
TEST_F(SerialConsoleFirmware, TheFileDialogOpensInTheFolderLastUsedAndRemembersTheFileTaken) {
    AddDevice(AddChain(AddProject()), "F07", "1.0");
    // Read before the click, which changes the folder to that of the file taken.
    const std::string before = UserFileFolder();
    ClickUpdate(firmware);
    EXPECT_EQ(Prompter().LastFileDialogFolder(), before);
    EXPECT_NE(before.find(platform::ProgramFolder().string()), 0u) << before;
    // Cancelled, so the dialog's folder can be looked at without a second update; calls stays at
    // one.
    Prompter().ExpectOpen("");
    QTest::mouseClick(console->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Prompter().LastFileDialogFolder(), firmware.parent_path().string());
    ASSERT_EQ(calls.size(), 1u);
    Prompter().VerifyAndReset();
}

TEST_F(SerialConsoleFirmware, WhatEndsAClickBeforeTheUpdate) {
    // Cancel: silent.
    AddDevice(AddChain(AddProject()), "F07", "1.0");
    Prompter().ExpectOpen("");
    QTest::mouseClick(console->cmdUpdate, Qt::LeftButton);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Boxes().empty());
    Prompter().VerifyAndReset();

    // A click that can update nothing says why before any file is asked for (an open dialog would be a
    // prompt the script does not expect).
    const std::string noChain = "Firmware Update Error: Make sure a project with a device chain is selected and that it is online.";
    const std::string noDevice = "Firmware Update Error: Could not find a matching device in the device chain.";
    struct Case {
        const char* What;
        std::function<void()> Arrange;
        std::string Box;  // empty: the update runs
    };
    const Case cases[] = {
        {"no project", [] {}, noChain},
        {"no chain on this port", [this] { AddChain(AddProject(), "Comm #5"); }, noChain},
        {"a right-clicked chain on another port",
         [this] {
             auto chain = AddChain(AddProject(), "Comm #5");
             AddDevice(chain, "F07", "1.0");
             // AddProject has selected the new project, so the selection is taken away and the
             // right-clicked chain is all that is left.
             mainFrame->selectedProject.reset();
             mainFrame->popupChain = chain;
         },
         noChain},
        {"devices but none at the address",
         [this] { AddDevice(AddChain(AddProject()), "F01", "1.0"); }, noDevice},
        {"boot loader under a chain with devices",
         [this] {
             AddDevice(AddChain(AddProject()), "F07", "1.0");
             transport->SetControlValue("AttachedDevice", std::string("L00"));
         },
         noDevice},
    };
    for (const Case& c : cases) {
        calls.clear();
        mainFrame->selectedProject.reset();
        mainFrame->popupChain.reset();
        // Set back before Arrange runs, because a case may put the boot loader in its place.
        // Projects of earlier cases may still exist but are no longer selected.
        transport->SetControlValue("AttachedDevice", std::string("F07PONG"));
        c.Arrange();
        Prompter().ExpectMsgBox("", platform::vbOK);
        QTest::mouseClick(console->cmdUpdate, Qt::LeftButton);
        EXPECT_TRUE(calls.empty()) << c.What;
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.Box}) << c.What;
        Prompter().VerifyAndReset();
    }
    mainFrame->popupChain.reset();

    // The boot loader under an empty chain: no document, the thorough update hidden.
    calls.clear();
    AddChain(AddProject());
    transport->SetControlValue("AttachedDevice", std::string("L00"));
    ClickUpdate(firmware);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].Device);
    EXPECT_FALSE(calls[0].Recommend);
    EXPECT_TRUE(calls[0].Hide);
    Prompter().VerifyAndReset();

    // A modem port: refused before the dialog. A setting that reads as no Boolean ends the click with its
    // reason rather than going on towards the upload.
    calls.clear();
    // The setting goes by port number, here 2, and is kept at the application.
    app->SetDeviceValue("Comm2Modem", true);
    Prompter().ExpectMsgBox("Can't upload firmware over modem connection", platform::vbOK);
    QTest::mouseClick(console->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Prompter().History().back().Style, platform::vbOKOnly | platform::vbExclamation);
    app->SetDeviceValue("Comm2Modem", std::string("maybe"));
    Prompter().ExpectMsgBox("", platform::vbOK);
    QTest::mouseClick(console->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Prompter().History().back().Title, "Firmware Update Error");
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace mwtest
