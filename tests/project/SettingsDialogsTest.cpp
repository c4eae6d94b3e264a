// The preferences, the serial port settings and the TCP/IP settings, offscreen with real key and mouse events
// on the real application document, with the settings file in the test's configuration folder. The device's
// rate change runs against the simulator on a pty (the program's own serial transport), the TCP/IP settings
// against the test transports and against the simulator's TCP front end.

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QAbstractButton>
#include <QToolButton>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <sstream>

#include "ProjectFixture.h"
#include "app/CApplication.h"
#include "app/dialogs/FPreferences.h"
#include "comm/CDataComm.h"
#include "comm/CRS232Transport.h"
#include "comm/CTelnetTransport.h"
#include "comm/FRS232Preferences.h"
#include "comm/FRS232TransportProperties.h"
#include "comm/FTelnetPreferences.h"
#include "comm/StatusDialog.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVComboBox.h"
#include "controls/KIRVKnob.h"
#include "framework/CViewTemplate.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/io/SerialPortControl.h"
#include "platform/system/Settings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "project/views/FDeviceChainPropertyPage.h"
#include "support/FileText.h"
#include "support/PortMapping.h"
#include "support/ProcessRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "tests/support/OpenForms.h"
#include "tools/devsim/PtyServer.h"
#include "tools/devsim/SimChain.h"
#include "tools/devsim/SimLink.h"
#include "tools/devsim/TcpServer.h"

namespace mwtest {
namespace settingsdialogs {

using ::testing::HasSubstr;

// Saves every tab of a dialog with a tab control under build/screenshots, named after the class and the tab.
void SaveTabs(platform::Form& form, platform::SSTab& tabs, const std::string& className) {
    // The path is fixed at build time by MW_BUILD_DIR, so the pictures land in the same folder
    // whatever the working directory. mkpath creates the missing parents and is content when the
    // folder already exists.
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    // The tab shown on entry is put back at the end, because callers go on with the same dialog
    // afterwards: one test presses Cancel on it, others set a tab or press OK.
    const int kept = tabs.Tab();
    for (int i = 0; i < tabs.Tabs(); ++i) {
        tabs.SetTab(i);
        // Switching the tab only schedules layout and painting. The events have to run before
        // grab, or the picture could show the tab before this one.
        QApplication::processEvents();
        std::string tab = tabs.TabCaption(i);
        // A slash in a caption would make save look for a subfolder that does not exist. The
        // caption "A/B c", for example, becomes "A_B_c" in the file name. A failed save is an
        // EXPECT, so the remaining tabs are still written and the kept tab still comes back.
        for (char& c : tab)
            if (c == ' ' || c == '/') c = '_';
        const QString file = folder + "/" + QString::fromStdString(className + "-" + tab) + ".png";
        EXPECT_TRUE(form.grab().save(file)) << file.toStdString();
    }
    tabs.SetTab(kept);
}

// Sends a real press and release to the middle of the widget, then runs the event queue so that
// posted work is finished before the caller checks anything. The widget is not touched after the
// click, since a click on OK or Cancel can close the form it sits on.
void ClickWidget(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
    QApplication::processEvents();
}

// A check box or an option button is clicked on its box, at its left end.
void ClickBox(QWidget& widget) {
    QWidget* target = &widget;
    // The control may be a Qt button itself or a widget with a button inside. In the second case
    // the inner button has to get the click; if there is none, the click goes to the widget as it
    // is.
    if (!qobject_cast<QAbstractButton*>(target)) {
        if (auto* inner = widget.findChild<QAbstractButton*>()) target = inner;
    }
    // Six pixels from the left and half way down hits the box itself. The centre of a wide control
    // may lie beyond its caption, where a click need not count.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
    QApplication::processEvents();
}

// Opens the settings dialogs through the document factory, as the program does, and finds them
// again by the document's key. The Open helpers return null when the view is missing or of another
// class, so callers assert the pointer first. The finders return null once a dialog is closed,
// which is how the tests prove that it closed.
class SettingsDialogs : public ProjectDialogFixture {
protected:
    void RegisterClasses() override {
        ProjectDialogFixture::RegisterClasses();
        factory->AddViewTemplate("FPreferences", "Application", "CApplication", false);
        factory->AddViewTemplate("FRS232Preferences", "Application", "CApplication", false);
        factory->AddViewTemplate("FTelnetPreferences", "Application", "CApplication", false);
        // The TCP/IP dialog belongs to two document classes: opened on a chain it chooses the
        // chain's transport, opened on the application it stores just the time-out. Both templates
        // lead to the one view class registered below.
        factory->AddViewTemplate("FTelnetPreferences", "DeviceChain", "CDeviceChain", false);
        factory->RegisterViewClass<FPreferences>("FPreferences");
        factory->RegisterViewClass<FRS232Preferences>("FRS232Preferences");
        factory->RegisterViewClass<FTelnetPreferences>("FTelnetPreferences");
    }
    void SetUp() override {
        ProjectDialogFixture::SetUp();
        // No port number reaches a device of this machine unless a test maps it.
        MapComPortsNowhere();
    }
    void TearDown() override {
        // The forms go first, while the documents they show are still there. The events left over
        // from unloading run before the base fixture starts its own clean-up.
        UnloadOpenForms();
        QApplication::processEvents();
        ProjectDialogFixture::TearDown();
    }

    FPreferences* OpenPreferences() {
        auto* view = dynamic_cast<FPreferences*>(factory->ShowView("FPreferences", app, ""));
        if (view) {
            // Qt gives a widget the keyboard focus only in an active window. Without this the
            // setFocus calls in the tests would have no effect, nor would what hangs on focus
            // moving from control to control.
            view->activateWindow();
            QApplication::processEvents();
        }
        return view;
    }
    FPreferences* Preferences() const {
        return dynamic_cast<FPreferences*>(factory->FindView("FPreferences", app->Key()));
    }
    FRS232Preferences* OpenSerial(std::int16_t port) {
        auto* view = dynamic_cast<FRS232Preferences*>(factory->ShowView("FRS232Preferences", app, ""));
        if (view) {
            // The view is opened on the application document, which says nothing about a port;
            // Create is what ties it to one. It may be called again on an open dialog to move it
            // to another port, as the modem test does with 3 and then 6.
            view->Create(port);
            view->activateWindow();
            QApplication::processEvents();
        }
        return view;
    }
    FRS232Preferences* SerialDialog() const {
        return dynamic_cast<FRS232Preferences*>(factory->FindView("FRS232Preferences", app->Key()));
    }
    std::string Text(const std::string& name) { return vb::CStr(app->GetValue(name)); }
    // The stored value in the settings file itself.
    static std::string Stored(const std::string& key) {
        // The default is a text no setting would hold, so a key that was never written shows up in
        // a failed comparison as missing and not as an empty value.
        return platform::GetSetting("MixWeaver", "Application", key, "<missing>");
    }
};

// --- Preferences ---

TEST_F(SettingsDialogs, PreferencesShowTheStoredValuesAndOkStoresWhatTheTabsShow) {
    // Flow and Speed are what is stored before the dialog opens, the Shown fields what its
    // controls must then display, and the Stored fields what must be left after OK. ShownOption is
    // an index into optFlow.
    struct Case {
        const char* What;
        const char* Flow;
        const char* Speed;
        int ShownOption;
        const char* ShownSpeed;
        const char* StoredFlow;
        const char* StoredSpeed;
    };
    // Two rules meet here. Without flow control the speed is held at 9600, so "0" with 38400 is
    // shown and stored as 9600. Options 1 and 3 are selected but hidden, and OK stores flow "0"
    // for them while the speed stays: "1" with 19200 ends as "0" with 19200.
    const Case cases[] = {
        {"no flow control limits the speed", "0", "38400", 0, "9600", "0", "9600"},
        {"RTS keeps the speed", "2", "38400", 2, "38400", "2", "38400"},
        {"xon/xoff is not shown and stores none", "1", "19200", 1, "19200", "0", "19200"},
        {"xon/RTS as well", "3", "38400", 3, "38400", "0", "38400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each round sets its values afresh, because OK in the round before has changed them.
        // CountryNag in particular is False after an OK, so it has to be True again for the check
        // below to prove anything.
        app->SetControlValue("SynchFlowControl", std::string(c.Flow));
        app->SetControlValue("MaxSynchSpeed", std::string(c.Speed));
        app->SetControlValue("Country", vb::Integer(9));
        app->SetControlValue("CountryNag", true);
        app->SetControlValue("PresetQNag", false);
        app->SetControlValue("ShowLinkedPresetsNag", true);
        app->SetControlValue("FirmwareUploadRate", vb::Long(38400));
        app->SetControlValue("AutoscanStartup", true);
        app->SetControlValue("CommNPort", vb::Integer(9));
        // This switch is written to the settings directly and read back the same way, not through
        // the application document as the values above are.
        platform::SaveSetting("MixWeaver", "Application", "StartupWizard", "False");

        auto* view = OpenPreferences();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Caption(), "Preferences");
        EXPECT_TRUE(view->optFlow(c.ShownOption).Value());
        // A selected option may be invisible: flow numbers 1 and 3 select their button, yet only 0
        // and 2 are offered to the user.
        EXPECT_EQ(view->optFlow(c.ShownOption).Visible(), c.ShownOption == 0 || c.ShownOption == 2);
        EXPECT_EQ(view->cbMaxSynchSpeed->Text(), c.ShownSpeed);
        EXPECT_EQ(view->cbCountry->Text(), "United Kingdom");
        EXPECT_FALSE(view->cbPresetQNag->Value());
        EXPECT_TRUE(view->cbShowLinkedPresetsNag->Value());
        EXPECT_FALSE(view->cbShowStartupWizard->Value());
        EXPECT_EQ(view->cbFirmwareUploadRate->Text(), "38400");
        EXPECT_TRUE(view->ckAutoscan->Value());
        EXPECT_EQ(view->commNTextBox->Text(), "9");
        EXPECT_EQ(view->commNUpDown->Value(), 9);

        // The user changes the wizard switch on the Options tab, then OK.
        view->SSTab1->SetTab(3);
        QApplication::processEvents();
        ClickBox(*view->cbShowStartupWizard);
        EXPECT_TRUE(view->cbShowStartupWizard->Value());
        ClickWidget(*view->cmdOk);
        // The check looks the view up by key and does not use the old pointer, which must not be
        // followed once OK has closed the dialog.
        EXPECT_EQ(Preferences(), nullptr) << "OK closes";
        EXPECT_EQ(Text("SynchFlowControl"), c.StoredFlow);
        EXPECT_EQ(Text("MaxSynchSpeed"), c.StoredSpeed);
        EXPECT_EQ(Text("CountryNag"), "False") << "the country question is not asked again";
        EXPECT_EQ(Text("Country"), "9");
        EXPECT_EQ(Text("FirmwareUploadRate"), "38400");
        EXPECT_EQ(Text("CommNPort"), "9");
        EXPECT_EQ(platform::GetSetting("MixWeaver", "Application", "StartupWizard", ""), "True");
        // In the settings file at once, not only when the program ends.
        EXPECT_EQ(Stored("MaxSynchSpeed"), c.StoredSpeed);
        EXPECT_EQ(Stored("CountryNag"), "False");
    }
}

// Starts from 9600 without flow control, the one speed that "None" allows, and from an upload rate
// that is not in the list. The first part shows that speed and flow correct each other in both
// directions, the second that OK does not overwrite a value the dialog could not show.
TEST_F(SettingsDialogs, PreferencesSpeedAndFlowRuleAndAnUploadRateNoEntryShows) {
    app->SetControlValue("SynchFlowControl", std::string("0"));
    app->SetControlValue("MaxSynchSpeed", std::string("9600"));
    app->SetControlValue("FirmwareUploadRate", vb::Long(57600));
    auto* view = OpenPreferences();
    ASSERT_NE(view, nullptr);
    SaveTabs(*view, *view->SSTab1, "FPreferences");
    view->SSTab1->SetTab(1);
    QApplication::processEvents();
    // Choosing a faster speed with the keyboard while "None" is selected selects "RTS".
    view->cbMaxSynchSpeed->setFocus();
    // One step down the list goes from 9600 to 19200. As "None" does not allow that speed, the
    // dialog moves the flow option to 2.
    QTest::keyClick(view->cbMaxSynchSpeed, Qt::Key_Down);
    EXPECT_EQ(view->cbMaxSynchSpeed->Text(), "19200");
    EXPECT_TRUE(view->optFlow(2).Value());
    // Back to "None" with the mouse: the speed falls to 9600.
    ClickBox(view->optFlow(0));
    EXPECT_TRUE(view->optFlow(0).Value());
    EXPECT_EQ(view->cbMaxSynchSpeed->Text(), "9600");
    // ListIndex -1 means that no entry is selected. If OK stored the list's text regardless, the
    // 57600 would be lost.
    EXPECT_EQ(view->cbFirmwareUploadRate->ListIndex(), -1);
    ClickWidget(*view->cmdOk);
    EXPECT_EQ(Text("FirmwareUploadRate"), "57600") << "a rate no entry shows stays as stored";
}

// The switches are counted from zero, so ckEnable(1) belongs to port 2 and its value is
// Comm2Enable. The value has to be True although the dialog was left with Cancel: Cancel does not
// take back a switch that has already been stored.
TEST_F(SettingsDialogs, PreferencesPortSwitchStoresOnValidationEvenWhenCancelled) {
    app->SetControlValue("Comm2Enable", false);
    auto* view = OpenPreferences();
    ASSERT_NE(view, nullptr);
    ClickBox(view->ckEnable(1));
    EXPECT_TRUE(view->ckEnable(1).Value());
    ClickWidget(*view->cmdCancel);
    EXPECT_EQ(Preferences(), nullptr);
    EXPECT_EQ(Text("Comm2Enable"), "True");

    // Escape closes as Cancel does.
    view = OpenPreferences();
    // Cancel closed the first dialog, so this is a new opening and the old pointer is replaced
    // before it is used again.
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Preferences(), nullptr);
}

// The clicks go past both ends on purpose. From 7, nine of the twelve Up keys reach 16 and the
// other three change nothing; from 16, eleven of the fifteen clicks reach 5 and four change
// nothing. Two clicks up then give 7, the port whose settings the last part expects to open.
TEST_F(SettingsDialogs, PreferencesFifthRowStepsFrom5To16AndOpensThatPortsSettings) {
    app->SetControlValue("CommNPort", vb::Integer(7));
    auto* view = OpenPreferences();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->commNTextBox->Text(), "7");
    view->commNTextBox->setFocus();
    for (int i = 0; i < 12; ++i) QTest::keyClick(&view->commNTextBox->Editor(), Qt::Key_Up);
    EXPECT_EQ(view->commNTextBox->Text(), "16");
    for (int i = 0; i < 15; ++i) ClickWidget(view->commNUpDown->DownButton());
    EXPECT_EQ(view->commNTextBox->Text(), "5");
    ClickWidget(view->commNUpDown->UpButton());
    ClickWidget(view->commNUpDown->UpButton());
    EXPECT_EQ(view->commNTextBox->Text(), "7");

    // The fifth row has no fixed port: its Settings button takes the number that stands in the
    // text box at that moment, hence the caption with 7.
    ClickWidget(view->cmdSettings(FPreferences::kCommNRow));
    auto* serial = SerialDialog();
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->Caption(), "Comm #7 Settings");
    EXPECT_EQ(serial->Port(), 7);
}

TEST_F(SettingsDialogs, PreferencesRefuseAPortNumberOutside5To16) {
    app->SetControlValue("CommNPort", vb::Integer(6));
    app->SetControlValue("Country", vb::Integer(0));
    auto* view = OpenPreferences();
    ASSERT_NE(view, nullptr);
    // One text that is no number, the first values outside the range on either side, and an empty
    // box.
    for (const char* typed : {"abc", "17", "4", ""}) {
        SCOPED_TRACE(typed);
        view->commNTextBox->SetText(typed);
        // The answer has to be queued before the click, because the message box comes up while the
        // click is still being handled. OK and Settings each check the number themselves, so each
        // needs its own expectation.
        Prompter().ExpectMsgBox("The port number must be a whole number from 5 to 16.", platform::vbOK);
        ClickWidget(*view->cmdOk);
        // An ASSERT, since the next steps use the view again; had the dialog closed, the pointer
        // would no longer be valid.
        ASSERT_EQ(Preferences(), view) << "the dialog stays";
        Prompter().ExpectMsgBox("The port number must be a whole number from 5 to 16.", platform::vbOK);
        ClickWidget(view->cmdSettings(FPreferences::kCommNRow));
        EXPECT_EQ(SerialDialog(), nullptr);
        ASSERT_FALSE(Prompter().History().empty());
        EXPECT_EQ(Prompter().History().back().Title, "Preferences");
        // Fails the test if an expected box never came, and clears the record so that the next
        // typed value starts from nothing. The title has to be read before this.
        Prompter().VerifyAndReset();
    }
    // An accepted OK sets CountryNag to False, as the first test shows. That it is still True
    // proves that the refusal comes before anything is stored, the valid fields included.
    EXPECT_EQ(Text("CommNPort"), "6");
    EXPECT_EQ(Text("CountryNag"), "True") << "nothing stored";
}

TEST_F(SettingsDialogs, PreferencesConsoleButtonsFollowTheTransportsAndTheirCreation) {
    // The console buttons depend on a default view being registered for the serial transport, so
    // the template must be there before the dialog opens.
    factory->AddViewTemplate("FDataConsole", "Serial Console", "CRS232Transport", false)->SetDefaultView(true);
    app->SetControlValue("CommNPort", vb::Integer(8));
    // Port 1 is the one serial port made before the dialog opens, so row 0 starts enabled while
    // row 2 and the fifth row, set to port 8, start disabled.
    auto comm1 = Serial(1);
    auto* view = OpenPreferences();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->cmdConsole(0).Enabled());
    EXPECT_FALSE(view->cmdConsole(2).Enabled());
    EXPECT_FALSE(view->cmdConsole(FPreferences::kCommNRow).Enabled());
    EXPECT_FALSE(view->cmdIPPhonebook->Enabled()) << "no phone book view registered";

    auto comm3 = Serial(3);
    auto comm8 = Serial(8);
    EXPECT_FALSE(view->cmdConsole(2).Enabled()) << "until the creation is announced";
    // One announcement, naming port 3, enables the buttons of both port 3 and port 8. The dialog
    // looks at its rows again on the message and does not just switch the row of the transport
    // named.
    app->UpdateAllViews(comm3, "TransportCreated", vb::Variant());
    EXPECT_TRUE(view->cmdConsole(2).Enabled());
    EXPECT_TRUE(view->cmdConsole(FPreferences::kCommNRow).Enabled());
    ClickWidget(view->cmdConsole(0));
    EXPECT_EQ(comm1->consolesShown, 1);
}

// Carries the two preferences from the dialog to the wire: they are chosen and stored, then a
// chain is put online and the lines its device hears are searched for both. The chain is created
// after the dialog has closed, so the values reach it from the store.
TEST_F(SettingsDialogs, TheTransferSpeedAndFlowOfThePreferencesReachTheNextSynchronise) {
    // A cable with RTS/CTS (the test transport's), the simulator's device behind it.
    devsim::SimChain sim;
    sim.Add(devsim::Model::DQ5790, 3, "2.4.0");
    devsim::SimLink link{sim};
    auto serial = Serial(1);
    serial->Wire(link);
    app->SetControlValue("MaxSynchSpeed", std::string("9600"));
    app->SetControlValue("SynchFlowControl", std::string("0"));
    auto* view = OpenPreferences();
    ASSERT_NE(view, nullptr);
    view->SSTab1->SetTab(1);
    QApplication::processEvents();
    view->cbMaxSynchSpeed->setFocus();
    QTest::keyClick(view->cbMaxSynchSpeed, Qt::Key_Down);  // 19200, which selects RTS
    ClickWidget(*view->cmdOk);
    EXPECT_EQ(Text("MaxSynchSpeed"), "19200");
    EXPECT_EQ(Text("SynchFlowControl"), "2");

    auto chain = project->CreateDeviceChain("Local", serial->Name());
    AddDevice(chain, "F03");
    // This is a static flag and so outlives the test. It is on just while the project goes online
    // and is switched off straight after, or later tests would inherit devices that finish on
    // their own.
    ModelStandIn::sFinishByThemselves = true;
    // Without the dialog the transfer starts by itself in the direction set here, and no user
    // input is needed between going online and the checks.
    project->SetDeviceValue("ShowSynchronizeDialog", false);
    project->SetDeviceValue("SynchronizeDirection", std::string("Download"));
    project->SetOnline(true);
    ModelStandIn::sFinishByThemselves = false;
    std::vector<std::string> sent;
    for (const auto& t : link.Counters().Traffic())
        if (t.Received) sent.push_back(t.Line);
    // Other lines and another order are allowed; just these two must be present. Address 3 gives
    // the prefix F03, the speed 19200 is sent as it stands, and the stored flow "2" reaches the
    // device as FLOW1.
    EXPECT_THAT(sent, ::testing::IsSupersetOf({"F03BAUD19200", "F03FLOW1"}));
}

// --- Serial port settings ---

TEST_F(SettingsDialogs, SerialSettingsSplitAndRebuildTheSettingsText) {
    // Stored is the text before the dialog opens, the middle fields are what the four lists must
    // show, and AfterOk is the text put together again from the lists when OK is pressed without a
    // change.
    struct Case {
        const char* Stored;
        const char* Speed;
        const char* Parity;
        const char* DataBits;
        const char* StopBits;
        const char* AfterOk;
    };
    // The parity letter is matched without regard to case and written back as a capital:
    // "38400,e,8,2" shows Even and is stored as "38400,E,8,2". Stop bits may have a fraction, so
    // the last field can be longer than one character.
    const Case cases[] = {
        {"9600,N,8,1", "9600", "None", "8", "1", "9600,N,8,1"},
        {"19200,O,7,1.5", "19200", "Odd", "7", "1.5", "19200,O,7,1.5"},
        {"38400,e,8,2", "38400", "Even", "8", "2", "38400,E,8,2"},
        // Too short for its layout, or fields that are no entries: the fields of 9600,N,8,1.
        {"9600", "9600", "None", "8", "1", "9600,N,8,1"},
        {"", "9600", "None", "8", "1", "9600,N,8,1"},
        {"57600,X,9,3", "9600", "None", "8", "1", "9600,N,8,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        // The text must be in place before the dialog is opened, as the lists are filled from it
        // at that point.
        app->SetControlValue("Comm2Settings", std::string(c.Stored));
        auto comm2 = Serial(2);
        auto* view = OpenSerial(2);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Caption(), "Comm #2 Settings");
        EXPECT_EQ(view->cboSpeed->Text(), c.Speed);
        EXPECT_EQ(view->cboParity->Text(), c.Parity);
        EXPECT_EQ(view->cboDataBits->Text(), c.DataBits);
        EXPECT_EQ(view->cboStopBits->Text(), c.StopBits);
        EXPECT_FALSE(view->frConnection->Visible());
        ClickWidget(*view->cmdOK);
        EXPECT_EQ(SerialDialog(), nullptr);
        EXPECT_EQ(Text("Comm2Settings"), c.AfterOk);
        EXPECT_EQ(Stored("Comm2Settings"), c.AfterOk);
        // The next round makes a transport for Comm #2 again, so this one has to leave the factory
        // first.
        factory->DestroyDocument(comm2);
    }
}

TEST_F(SettingsDialogs, SerialSettingsFlowNumbersAndThePortsOwnSettingsSet) {
    struct Case {
        int Port;
        const char* Prefix;
        int Flow;
        bool Shown;
    };
    // Ports 1 to 4 have settings of their own, and the higher ports share the set CommN: port 4
    // reads Comm4Handshaking, while 5 and 12 both read CommNHandshaking. Flow numbers 1 and 3 are
    // selected but hidden here too.
    const Case cases[] = {{1, "Comm1", 1, false}, {4, "Comm4", 3, false}, {5, "CommN", 2, true}, {12, "CommN", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Port);
        const std::string prefix = c.Prefix;
        app->SetControlValue(prefix + "Handshaking", vb::Long(c.Flow));
        app->SetControlValue(prefix + "Settings", std::string("19200,N,8,1"));
        auto transport = Serial(c.Port);
        auto* view = OpenSerial(static_cast<std::int16_t>(c.Port));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->optFlow(c.Flow).Value());
        EXPECT_EQ(view->optFlow(c.Flow).Visible(), c.Shown);
        EXPECT_EQ(view->cboSpeed->Text(), "19200");
        ClickWidget(*view->cmdOK);
        // Unlike the preferences, which turn 1 and 3 into 0 on OK, this dialog hands a hidden flow
        // number back as it was.
        EXPECT_EQ(Text(prefix + "Handshaking"), std::to_string(c.Flow)) << "passes unchanged";
        factory->DestroyDocument(transport);
    }
}

TEST_F(SettingsDialogs, SerialSettingsModemFieldsAreBoundAndTheInitLabelIsStripped) {
    // Both switches start as False: port 3's so that the click below turns it on, and CommN's so
    // that the dialog for port 6 can be told apart from port 3's, which is True by then.
    app->SetControlValue("Comm3Modem", false);
    app->SetControlValue("CommNModem", false);
    auto* view = OpenSerial(3);
    ASSERT_NE(view, nullptr);
    view->SSTab1->SetTab(1);
    QApplication::processEvents();
    EXPECT_FALSE(view->tbInit->Enabled());
    EXPECT_FALSE(view->tbTelephoneNumber->Enabled());
    EXPECT_FALSE(view->tbRS232Password->Enabled());
    // The modem fields are bound to the application's values, so the click stores the switch
    // before OK and enables the three fields. Enabled does not mean visible: telephone number and
    // password stay hidden.
    ClickBox(*view->ckUseModem);
    EXPECT_EQ(Text("Comm3Modem"), "True") << "at once";
    EXPECT_TRUE(view->tbInit->Enabled());
    EXPECT_TRUE(view->tbTelephoneNumber->Enabled());
    EXPECT_TRUE(view->tbRS232Password->Enabled());
    EXPECT_FALSE(view->tbTelephoneNumber->Visible());
    EXPECT_FALSE(view->tbRS232Password->Visible());

    // Choosing the list's entry leaves the command string alone.
    view->tbInit->setFocus();
    QApplication::processEvents();
    // An entry is a label in parentheses followed by a command. Selecting it leaves just the
    // command in the box and in the stored value, which is what would go to a modem.
    view->tbInit->SetListIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(view->tbInit->Text(), "AT F1 E0 Q0 V0 &K3 &D0");
    EXPECT_EQ(Text("Comm3Init"), "AT F1 E0 Q0 V0 &K3 &D0");
    // Typed: "(x)" alone stays; "(x) Y" becomes "Y" as soon as the Y follows.
    QTest::keyClick(view->tbInit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(view->tbInit, "(x)");
    EXPECT_EQ(view->tbInit->Text(), "(x)");
    QTest::keyClicks(view->tbInit, " Y");
    EXPECT_EQ(view->tbInit->Text(), "Y");
    EXPECT_EQ(Text("Comm3Init"), "Y");
    // The same rule called directly: a label with text after it is cut together with the space, a
    // label alone is kept, and a parenthesis that is never closed does not count as a label.
    EXPECT_EQ(FRS232Preferences::StripInitLabel("(Supra FaxModem) AT F1 E0 Q0 V0 &K3 &D0"), "AT F1 E0 Q0 V0 &K3 &D0");
    EXPECT_EQ(FRS232Preferences::StripInitLabel("(x)"), "(x)");
    EXPECT_EQ(FRS232Preferences::StripInitLabel("(x"), "(x");
    SaveTabs(*view, *view->SSTab1, "FRS232Preferences");

    ClickWidget(*view->cmdCancel);
    EXPECT_EQ(Text("Comm3Modem"), "True") << "the modem settings stay after Cancel";
    EXPECT_EQ(Text("Comm3Init"), "Y");

    // The dialog asked for another port drops the first port's bindings.
    view = OpenSerial(3);
    // Port 3's dialog has not been closed when port 6 is asked for. Were the bindings of port 3
    // still there, a change on either side would cross over, which the next checks look for.
    view = OpenSerial(6);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Caption(), "Comm #6 Settings");
    EXPECT_FALSE(view->ckUseModem->Value()) << "CommNModem";
    // Both directions are tested. A new Comm3Init must not appear in the box, which now belongs to
    // CommN, and the click afterwards must write CommNModem while Comm3Init keeps its "ATZ".
    app->SetControlValue("Comm3Init", std::string("ATZ"));
    EXPECT_NE(view->tbInit->Text(), "ATZ");
    ClickBox(*view->ckUseModem);
    EXPECT_EQ(Text("CommNModem"), "True");
    EXPECT_EQ(Text("Comm3Init"), "ATZ");
}

TEST_F(SettingsDialogs, StatusDialogScreenshot) {
    // A local object, not a view of the factory. It is painted by running the events and hidden
    // again before it goes out of scope.
    StatusDialog status;
    status.SetCaption("Update Settings");
    status.Text->SetCaption("Updating settings...");
    status.Show();
    QApplication::processEvents();
    const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(status.grab().save(folder + "/StatusDialog.png"));
    status.hide();
}

// --- TCP/IP settings ---

TEST_F(SettingsDialogs, TelnetSettingsCheckTheFields) {
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    struct Case {
        const char* Host;
        const char* Port;
        const char* Refusal;  // empty: taken
    };
    // Both ends of the range are taken, 0 and 65535, and their neighbours -1 and 65536 are
    // refused. Blanks count as empty, and an empty port has its own message, while a text that is
    // no number gets the range message.
    const Case cases[] = {
        {"   ", "10001", "Hostname cannot be empty."},
        {"10.0.0.5", "  ", "Port cannot be empty."},
        {"10.0.0.5", "-1", "Port must be in the range [0-65535]."},
        {"10.0.0.5", "65536", "Port must be in the range [0-65535]."},
        {"10.0.0.5", "abc", "Port must be in the range [0-65535]."},
        {"10.0.0.5", "0", ""},
        {"10.0.0.6", "65535", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Host) + "|" + c.Port);
        auto* view = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", chain, ""));
        ASSERT_NE(view, nullptr);
        // Create fills the fields, so it has to come before SetText; the other way round the texts
        // typed here would be replaced.
        view->Create();
        view->tbHost->SetText(c.Host);
        view->tbPort->SetText(c.Port);
        if (*c.Refusal) Prompter().ExpectMsgBox(c.Refusal, platform::vbOK);
        ClickWidget(*view->cmdOk);
        if (*c.Refusal) {
            ASSERT_FALSE(Prompter().History().empty());
            EXPECT_EQ(Prompter().History().back().Title, "TCP/IP Settings Error");
            EXPECT_EQ(factory->FindView("FTelnetPreferences", chain->Key()), view) << "stays open";
            // A refused dialog stays open, so it is unloaded by hand. The next round then starts
            // with a dialog of its own.
            platform::Unload(*view);
        } else {
            EXPECT_EQ(factory->FindView("FTelnetPreferences", chain->Key()), nullptr);
            EXPECT_EQ(vb::CStr(chain->GetValue("TCPIPHost")), c.Host);
            EXPECT_EQ(vb::CStr(chain->GetValue("TCPIPPort")), c.Port);
        }
        Prompter().VerifyAndReset();
        QApplication::processEvents();
    }
}

TEST_F(SettingsDialogs, TelnetSettingsGiveTheChainTheTransportOfTheHostAndPort) {
    auto serialChain = project->CreateDeviceChain("Local", "Comm #1");
    std::vector<std::string> created;
    factory->DocumentNotify.Connect([&](const DocumentRef& source, const std::string& name, const vb::Variant&) {
        if (name == "TransportCreated" && source) created.push_back(source->InstanceName());
    });
    std::vector<std::string> viewsHeard;
    app->SetControlValue("TCPIPTimeout", vb::Integer(10));
    // Goes through the dialog once as a user would: open it on the chain, fill in host, port and
    // time-out, press OK. An expected question has to be queued before the call, since it comes up
    // inside the click.
    const auto ok = [&](const DocumentRef& chain, const std::string& host, const std::string& port, int timeout) {
        auto* view = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", chain, ""));
        EXPECT_NE(view, nullptr);
        if (!view) return;
        view->Create();
        view->tbHost->SetText(host);
        view->tbPort->SetText(port);
        view->Timeout->SetValue(timeout);
        ClickWidget(*view->cmdOk);
    };
    // A chain on a serial port gets a new TCP/IP transport.
    auto mainFrameUpdates = mainFrame->updates.size();
    ok(serialChain, "10.0.0.9", "10001", 12);
    auto transport = serialChain->TransportObject();
    ASSERT_TRUE(transport);
    EXPECT_EQ(std::dynamic_pointer_cast<IDocument>(transport)->InstanceName(), "TCP/IP:10.0.0.9:10001");
    // The chain refers to its transport by Name, while the text with host and port is the
    // InstanceName, which the chain takes over from its transport.
    EXPECT_EQ(serialChain->Transport(), transport->Name());
    EXPECT_EQ(serialChain->InstanceName(), "TCP/IP:10.0.0.9:10001");
    bool announced = false;
    for (size_t i = mainFrameUpdates; i < mainFrame->updates.size(); ++i)
        if (mainFrame->updates[i].Name == "TransportCreated") announced = true;
    EXPECT_TRUE(announced);
    EXPECT_EQ(Text("TCPIPTimeout"), "12");
    EXPECT_EQ(Stored("TCPIPTimeout"), "12");

    // A second chain shares the transport; the first then moves to another host and the second stays.
    auto second = project->CreateDeviceChain("Local", transport->Name());
    second->SetControlValue("TCPIPHost", std::string("10.0.0.9"));
    second->SetControlValue("TCPIPPort", std::string("10001"));
    auto tcp = std::dynamic_pointer_cast<TcpTransport>(transport);
    ASSERT_TRUE(tcp);
    // The question whether to go on comes up for an open connection, so the test transport is
    // marked open first.
    tcp->SetOpen(true);
    Prompter().ExpectMsgBox("The TCP/IP connection to 10.0.0.9:10001 is currently online.", platform::vbNo);
    ok(serialChain, "10.0.0.7", "10002", 12);
    Prompter().VerifyAndReset();
    EXPECT_EQ(serialChain->TransportObject(), transport) << "No stores nothing";
    EXPECT_EQ(vb::CStr(serialChain->GetValue("TCPIPHost")), "10.0.0.9");

    // Yes with the same host and port keeps the open connection.
    Prompter().ExpectMsgBox("is currently online.", platform::vbYes);
    ok(serialChain, "10.0.0.9", "10001", 12);
    Prompter().VerifyAndReset();
    EXPECT_EQ(serialChain->TransportObject(), transport);
    EXPECT_TRUE(tcp->open);

    // The counter shows whether the transport was altered at any time from here on. Comparing host
    // and port alone would miss a change that was later undone.
    const int changesBefore = tcp->changes;
    // Yes with another host: the chain leaves for a new, closed transport; the shared one stays with the
    // other chain, unchanged.
    Prompter().ExpectMsgBox("is currently online.", platform::vbYes);
    ok(serialChain, "10.0.0.7", "10002", 12);
    Prompter().VerifyAndReset();
    auto moved = serialChain->TransportObject();
    ASSERT_TRUE(moved);
    // Altering the host of the shared transport would carry the second chain along without its
    // user having asked for it. The moving chain therefore has to end on another object, and the
    // old one must be untouched and still open.
    EXPECT_NE(moved, transport);
    EXPECT_EQ(std::dynamic_pointer_cast<IDocument>(moved)->InstanceName(), "TCP/IP:10.0.0.7:10002");
    EXPECT_FALSE(moved->Online());
    EXPECT_EQ(tcp->host, "10.0.0.9");
    EXPECT_EQ(tcp->port, 10001);
    EXPECT_EQ(tcp->changes, changesBefore) << "the shared transport was never moved";
    EXPECT_EQ(second->TransportObject(), transport);
    EXPECT_TRUE(tcp->open);
    EXPECT_EQ(serialChain->InstanceName(), "TCP/IP:10.0.0.7:10002");
    EXPECT_EQ(vb::CStr(serialChain->GetValue("TCPIPHost")), "10.0.0.7");

    // The application document's own dialog stores nothing but the time-out.
    auto* appView = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", app, ""));
    ASSERT_NE(appView, nullptr);
    appView->Create();
    // Read before the typing and compared after OK: the address typed into the application's
    // dialog must not reach the stored host.
    const std::string appHost = Text("TCPIPHost");
    appView->tbHost->SetText("192.168.9.9");
    SaveTabs(*appView, *appView->SSTab1, "FTelnetPreferences");
    ClickWidget(*appView->cmdOk);
    EXPECT_EQ(Text("TCPIPHost"), appHost);
}

TEST_F(SettingsDialogs, TelnetSettingsPhonebookInsertFillsTheFieldsOnly) {
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    auto* view = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", chain, ""));
    ASSERT_NE(view, nullptr);
    view->Create();
    EXPECT_FALSE(view->cmdPhonebook->Enabled()) << "no phone book view registered";
    // What the phone book sends its target when the user inserts an entry.
    chain->UpdateAllViews(chain, "TCPIPHost", std::string("10.1.1.1"));
    chain->UpdateAllViews(chain, "TCPIPPort", std::string("4001"));
    EXPECT_EQ(view->tbHost->Text(), "10.1.1.1");
    EXPECT_EQ(view->tbPort->Text(), "4001");
    // The message has changed the text boxes but not the chain: it still has the host it started
    // with and is still on its serial port.
    EXPECT_EQ(vb::CStr(chain->GetValue("TCPIPHost")), "127.0.0.1") << "nothing stored until OK";
    EXPECT_EQ(chain->Transport(), "Comm #1");
}

// --- Against the simulator on a pty ---

class SerialSettingsOnThePty : public SettingsDialogs {
protected:
    // Makes the fixture use the program's own transports in place of the test ones, so the tests
    // below go through real ports and sockets.
    bool RealTransports() const override { return true; }
    void TearDown() override {
        // The base goes first, while the other end of the line is still there. The server was
        // built on a reference to the simulator, so it has to be gone before the simulator is; the
        // order of the member declarations gives the same result on destruction.
        SettingsDialogs::TearDown();
        server.reset();
        sim.reset();
    }
    // A device at F00 on a pty mapped as port 1, at 9600 without flow control, and a chain of the project on
    // it, online.
    void PlugOnline() {
        sim = std::make_unique<devsim::SimChain>();
        sim->SetReportInterval(0);
        sim->Add(devsim::Model::DQ5790, 0, "2.4.0");
        sim->Device(0).Set("BAUD", "9600");
        server = std::make_unique<devsim::PtyServer>(*sim);
        // The mapping must stand before the transports are created, because the number 1 is turned
        // into this pty's path from it. SetUp has pointed the port numbers nowhere until then.
        MapComPort(1, server->Path());
        app->SetControlValue("Comm1Enable", true);
        app->SetControlValue("Comm1Settings", std::string("9600,N,8,1"));
        app->SetControlValue("Comm1Handshaking", vb::Long(0));
        ASSERT_TRUE(std::dynamic_pointer_cast<CDataComm>(dataComm)->CreateTransports(true));
        chain = project->CreateDeviceChain("Local", "Comm #1");
        AddDevice(chain, "F00");
        // The chain alone, so that no transfer runs.
        chain->SetOnline(true);
        transport = std::dynamic_pointer_cast<CRS232Transport>(
            std::dynamic_pointer_cast<CDataComm>(dataComm)->FindTransport("Local", "Comm #1"));
        ASSERT_TRUE(transport);
        ASSERT_TRUE(transport->Online());
        // Proves that the device was really found, and not just that the port was opened. Without
        // an attached device the dialog would not ask its question, and the tests that use this
        // helper wait for it.
        ASSERT_THAT(vb::CStr(transport->GetValue("AttachedDevice")), ::testing::StartsWith("F00"));
    }
    // 19,200 with RTS chosen in the dialog of port 1, then OK.
    void ChooseAndOk(FRS232Preferences& view) {
        // Entry 1 of the speed list is 19200 and option 2 is RTS. Any question must be queued
        // before the call, as it is asked during the click on OK.
        view.cboSpeed->SetListIndex(1);
        ClickBox(view.optFlow(2));
        ClickWidget(*view.cmdOK);
    }
    // The speed stty reads on the pty; the termios of the pty when stty cannot open it.
    std::string PortSpeed() {
        // Asks the system from outside the program, so the answer does not depend on what the
        // transport believes it has set. The first line of the output is the speed.
        const ProcessResult r = RunProcess("stty", {"-F", server->Path(), "speed"}, mwtest::kProcessLimitMs);
        if (r.ExitStatus == 0) return vb::Trim(r.Output.substr(0, r.Output.find('\n')));
        return std::to_string(server->Pty().SlaveBaudRate());
    }
    std::vector<std::string> Received() {
        std::vector<std::string> out;
        for (const auto& t : server->Link().Counters().Traffic())
            if (t.Received && (t.Line.find("BAUD") != std::string::npos || t.Line.find("FLOW") != std::string::npos))
                out.push_back(t.Line);
        return out;
    }

    std::unique_ptr<devsim::SimChain> sim;
    std::unique_ptr<devsim::PtyServer> server;
    std::shared_ptr<CDeviceChain> chain;
    std::shared_ptr<CRS232Transport> transport;
};

// Three answers follow on one another with the same device. Cancel leaves both sides at 9600, Yes
// moves both to 19200, and No moves the port back alone, so that at the end the port is at 9600
// and the device at 19200.
TEST_F(SerialSettingsOnThePty, TheDeviceQuestionNamesPortAndAddressAndEachAnswerDoesItsShare) {
    PlugOnline();
    // Cancel: nothing changes.
    auto* view = OpenSerial(1);
    ASSERT_NE(view, nullptr);
    Prompter().ExpectMsgBox("Comm #1 is connected to an online device at address F00.", platform::vbCancel);
    ChooseAndOk(*view);
    ASSERT_FALSE(Prompter().History().empty());
    EXPECT_EQ(Prompter().History().back().Title, "Change Device Baud Rate and Flow Control?");
    EXPECT_THAT(Prompter().History().back().Text, HasSubstr("(If you choose \"No\", you will not be able to "
                                                            "communicate with the device.)"));
    Prompter().VerifyAndReset();
    EXPECT_EQ(Text("Comm1Settings"), "9600,N,8,1");
    EXPECT_EQ(PortSpeed(), "9600");
    // Cancel must act before anything goes down the line: a device that had already received a new
    // speed could no longer be reached by the unchanged port.
    EXPECT_TRUE(Received().empty());

    // Yes: the device moves first, then the port; both at 19,200 with RTS/CTS, and stored.
    view = OpenSerial(1);
    Prompter().ExpectMsgBox("F00", platform::vbYes);
    ChooseAndOk(*view);
    Prompter().VerifyAndReset();
    // The speed has to be the last command. Once the device has changed it, a line sent at the old
    // speed would not be understood, so the flow control goes ahead of it.
    EXPECT_EQ(Received(), (std::vector<std::string>{"F00FLOW1", "F00BAUD19200"}));
    // The simulator's line speed is the device's side and PortSpeed the program's side. Both are
    // compared, because moving just one of them would cut the connection.
    EXPECT_EQ(server->Link().LineBaud(), 19200);
    EXPECT_EQ(PortSpeed(), "19200");
    EXPECT_EQ(transport->Handshaking(), 2);
    EXPECT_EQ(Text("Comm1Settings"), "19200,N,8,1");
    EXPECT_EQ(Text("Comm1Handshaking"), "2");
    EXPECT_EQ(Stored("Comm1Settings"), "19200,N,8,1");
    EXPECT_TRUE(server->Hears());

    // No: only the port moves (back to 9600 here), the device stays at 19,200.
    view = OpenSerial(1);
    view->cboSpeed->SetListIndex(0);
    ClickBox(view->optFlow(0));
    Prompter().ExpectMsgBox("F00", platform::vbNo);
    ClickWidget(*view->cmdOK);
    Prompter().VerifyAndReset();
    EXPECT_EQ(PortSpeed(), "9600");
    EXPECT_EQ(server->Link().LineBaud(), 19200);
    EXPECT_EQ(Text("Comm1Settings"), "9600,N,8,1");
}

// The way a user goes: the preferences, the port's "Settings", 19,200 with RTS, OK and Yes; nothing else is
// needed for the chain to reach its device again.
TEST_F(SerialSettingsOnThePty, FromThePreferencesThePortsSettingsMoveDeviceAndPortTogether) {
    PlugOnline();
    auto* preferences = OpenPreferences();
    ASSERT_NE(preferences, nullptr);
    // Row 0 is port 1. The port's dialog opens while the preferences are still open, and both are
    // used in turn below.
    ClickWidget(preferences->cmdSettings(0));
    auto* serial = SerialDialog();
    ASSERT_NE(serial, nullptr) << "the first row's Settings opens the port's dialog";
    EXPECT_EQ(serial->Caption(), "Comm #1 Settings");
    Prompter().ExpectMsgBox("F00", platform::vbYes);
    ChooseAndOk(*serial);
    Prompter().VerifyAndReset();
    // The preferences are confirmed after the port's own dialog. The stored values checked at the
    // end show that this later OK does not write older port settings over the new ones.
    ClickWidget(*preferences->cmdOk);

    EXPECT_EQ(server->Link().LineBaud(), 19200);
    EXPECT_EQ(PortSpeed(), "19200");
    // Going offline and online again opens the connection anew with the stored settings. The
    // device has to answer there, with no further step by the user.
    chain->SetOnline(false);
    chain->SetOnline(true);
    ASSERT_TRUE(transport->Online());
    EXPECT_THAT(vb::CStr(transport->GetValue("AttachedDevice")), ::testing::StartsWith("F00"))
        << "the device answers at the new speed";
    EXPECT_EQ(Stored("Comm1Settings"), "19200,N,8,1");
    EXPECT_EQ(Stored("Comm1Handshaking"), "2");
}

TEST_F(SerialSettingsOnThePty, ADeviceThatStopsAnsweringLeavesPortAndSettingsAsBefore) {
    PlugOnline();
    // Added only after the chain is online, since finding the device needs its answers. From here
    // on a PING gets none, so the change of speed is sent but cannot be confirmed.
    server->Link().Failures().Add(devsim::FailurePlan::ForWord("PING", devsim::Failure::NoAnswer));
    auto* view = OpenSerial(1);
    ASSERT_NE(view, nullptr);
    Prompter().ExpectMsgBox("F00", platform::vbYes);
    // Two boxes in this order: first the question whether to move the device, answered with Yes,
    // then the report that it did not answer at the new settings.
    Prompter().ExpectMsgBox("The device at F00 did not answer at the new settings.  The port keeps its previous "
                            "settings.",
                            platform::vbOK);
    ChooseAndOk(*view);
    ASSERT_EQ(Prompter().History().size(), 2u);
    EXPECT_EQ(Prompter().History()[1].Title, "Comm #1 Settings");
    EXPECT_EQ(Prompter().History()[1].Style, platform::vbOKOnly | platform::vbExclamation);
    Prompter().VerifyAndReset();
    // The line, the transport and the stored values are checked separately. A new speed left in
    // any one of them would make the next connection differ from the one the user had.
    EXPECT_EQ(PortSpeed(), "9600");
    EXPECT_EQ(transport->Handshaking(), 0);
    EXPECT_EQ(Text("Comm1Settings"), "9600,N,8,1");
    EXPECT_EQ(Text("Comm1Handshaking"), "0");
}

TEST_F(SerialSettingsOnThePty, WithoutADeviceTheSettingsApplyAtOnceAndAMissingPortStoresNothing) {
    // A simulator without devices: the pty opens, but nobody answers on it.
    sim = std::make_unique<devsim::SimChain>();
    server = std::make_unique<devsim::PtyServer>(*sim);
    MapComPort(2, server->Path());
    auto* view = OpenSerial(2);
    ASSERT_NE(view, nullptr);
    ChooseAndOk(*view);  // no question: the port opens no device
    EXPECT_EQ(Text("Comm2Settings"), "19200,N,8,1");
    EXPECT_EQ(Text("Comm2Handshaking"), "2");
    // Comm #2 was not created by the test, so finding it here shows that OK does so for a port
    // that is merely configured.
    auto made = std::dynamic_pointer_cast<CDataComm>(dataComm)->FindTransport("Local", "Comm #2");
    ASSERT_TRUE(made) << "OK made the port's transport";

    // Port 3 leads nowhere: the session's message, nothing stored.
    app->SetControlValue("Comm3Settings", std::string("9600,N,8,1"));
    view = OpenSerial(3);
    Prompter().ExpectMsgBox("Could not open Comm #3.", platform::vbOK);
    ChooseAndOk(*view);
    Prompter().VerifyAndReset();
    // The dialog had 19200 chosen. That 9600 is still stored shows that the port is opened first
    // and the settings are written only after that has worked.
    EXPECT_EQ(Text("Comm3Settings"), "9600,N,8,1");
}

TEST_F(SerialSettingsOnThePty, PreferencesTakeEffectAndStandInTheSettingsFile) {
    // A device on a pty mapped as port 3, which is not yet enabled.
    sim = std::make_unique<devsim::SimChain>();
    sim->SetReportInterval(0);
    sim->Add(devsim::Model::DQ5790, 3, "2.4.0");
    sim->Device(0).Set("BAUD", "9600");
    server = std::make_unique<devsim::PtyServer>(*sim);
    MapComPort(3, server->Path());
    app->SetControlValue("Comm3Enable", false);
    app->SetControlValue("Comm1Password", std::string("s3cret-pass"));
    auto* view = OpenPreferences();
    ASSERT_NE(view, nullptr);
    // Index 2 is port 3, the one mapped above. The transport is made by OK, and the scan below
    // then finds the device at address 3 through it.
    ClickBox(view->ckEnable(2));
    view->SSTab1->SetTab(1);
    QApplication::processEvents();
    view->cbMaxSynchSpeed->SetListIndex(1);
    ClickBox(view->optFlow(2));
    ClickWidget(*view->cmdOk);
    auto root = std::dynamic_pointer_cast<CDataComm>(dataComm);
    auto comm3 = std::dynamic_pointer_cast<CRS232Transport>(root->FindTransport("Local", "Comm #3"));
    ASSERT_TRUE(comm3) << "OK made the transport of the port ticked";
    EXPECT_EQ(comm3->Control()->DevicePath(), server->Path());
    ASSERT_TRUE(root->Autoscan());
    EXPECT_THAT(vb::CStr(comm3->GetValue("AttachedDevice")), ::testing::StartsWith("F03"));

    // Written at once: what a killed program leaves behind already holds it.
    const std::string ini = ReadWholeFile(Folders().Config() / "MixWeaver.ini");
    EXPECT_THAT(ini, HasSubstr("Comm3Enable=True"));
    EXPECT_THAT(ini, HasSubstr("MaxSynchSpeed=19200"));
    EXPECT_THAT(ini, HasSubstr("SynchFlowControl=2"));
    // The password is stored in a changed form with a prefix in front. The next check makes sure
    // the readable text is nowhere else in the file either.
    EXPECT_THAT(ini, HasSubstr("Comm1Password=enc:"));
    EXPECT_THAT(ini, ::testing::Not(HasSubstr("s3cret-pass")));

    // A port mapped anew while the program runs is the one the next transport opens.
    devsim::SimChain otherSim;
    devsim::PtyServer otherServer(otherSim);
    // The mapping is changed after the communications root and the other transports exist. It must
    // therefore be looked up when a transport is made, and not once at the start.
    MapComPort(4, otherServer.Path());
    auto* serial = OpenSerial(4);
    ASSERT_NE(serial, nullptr);
    ClickWidget(*serial->cmdOK);
    auto comm4 = std::dynamic_pointer_cast<CRS232Transport>(root->FindTransport("Local", "Comm #4"));
    ASSERT_TRUE(comm4);
    EXPECT_EQ(comm4->Control()->DevicePath(), otherServer.Path());

    // A normal end and a new start: the values stand.
    comm3.reset();
    comm4.reset();
    Restart();
    EXPECT_EQ(Text("Comm3Enable"), "True");
    EXPECT_EQ(Text("MaxSynchSpeed"), "19200");
    EXPECT_EQ(Text("SynchFlowControl"), "2");
    // After the restart the value comes from the file alone, so this shows that the stored form
    // can be turned back into the password.
    EXPECT_EQ(Text("Comm1Password"), "s3cret-pass");
    EXPECT_THAT(ReadWholeFile(Folders().Config() / "MixWeaver.ini"), ::testing::Not(HasSubstr("s3cret-pass")));
    // The trace log, wherever the test's folders put it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folders().Root())) {
        if (entry.is_regular_file() && entry.path().extension() == ".log") {
            EXPECT_THAT(ReadWholeFile(entry.path()), ::testing::Not(HasSubstr("s3cret-pass"))) << entry.path();
        }
    }
}

TEST_F(SerialSettingsOnThePty, TelnetSettingsConnectAChainToTheSimulatorsTcpFrontEnd) {
    // A simulator of its own, reached over TCP and not over the pty. The server is declared after
    // it and so is destroyed first, while the devices it refers to still exist.
    devsim::SimChain tcpSim;
    tcpSim.Add(devsim::Model::DQ5790, 0);
    devsim::TcpServer host(tcpSim);
    auto serialChain = project->CreateDeviceChain("Local", "Comm #1");
    auto* view = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", serialChain, ""));
    ASSERT_NE(view, nullptr);
    view->Create();
    view->tbHost->SetFocus();
    // The box already holds a default host. Selecting it all lets the typed text replace it;
    // otherwise the two would run together.
    QTest::keyClick(&view->tbHost->Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&view->tbHost->Editor(), "127.0.0.1");
    view->tbPort->SetFocus();
    QTest::keyClick(&view->tbPort->Editor(), Qt::Key_A, Qt::ControlModifier);
    // The port comes from the running server and is not a fixed number, so the test does not
    // depend on a particular port being free.
    QTest::keyClicks(&view->tbPort->Editor(), QString::number(host.Port()));
    view->Timeout->SetValue(7);
    ClickWidget(*view->cmdOk);
    auto transport = std::dynamic_pointer_cast<CTelnetTransport>(serialChain->TransportObject());
    ASSERT_TRUE(transport);
    EXPECT_EQ(transport->Host(), "127.0.0.1");
    EXPECT_EQ(transport->Port(), host.Port());
    EXPECT_FALSE(transport->Online()) << "a new transport starts closed";

    serialChain->SetOnline(true);
    EXPECT_TRUE(transport->Online());
    EXPECT_TRUE(host.Connected());
    EXPECT_TRUE(transport->DeviceFound()) << "the simulator's device answered";
    EXPECT_EQ(vb::CStr(transport->GetValue("AttachedDevice")), "F00PONG");
    EXPECT_EQ(Text("TCPIPTimeout"), "7");
    serialChain->SetOnline(false);

    // Saved and opened again, the project's chain goes to that host and finds the device there.
    const std::string file = (Folders().Root() / "OnTheHost.mwp").string();
    project->SetFileName(file);
    project->SetFileNameSelected(true);
    ASSERT_TRUE(project->Save());
    auto workspace = Workspace();
    ASSERT_TRUE(workspace->DestroyProject(project));
    // The pointers to the closed project, its chain and its transport are dropped, so that what is
    // checked next was built from the saved file and not kept alive by the test.
    project.reset();
    serialChain.reset();
    transport.reset();
    std::string problem;
    auto reopened = workspace->AddProject(file, problem);
    ASSERT_TRUE(reopened) << problem;
    // The fixture's member follows to the reopened project, as it was emptied above.
    project = reopened;
    ASSERT_EQ(reopened->DeviceChainCount(), 1);
    // Chains are counted from 1 here, so this is the one chain that the count has just confirmed.
    auto again = reopened->DeviceChain(1);
    const std::string name = "TCP/IP:127.0.0.1:" + std::to_string(host.Port());
    EXPECT_EQ(again->InstanceName(), name);
    auto reopenedTransport = std::dynamic_pointer_cast<CTelnetTransport>(again->TransportObject());
    ASSERT_TRUE(reopenedTransport);
    EXPECT_EQ(reopenedTransport->Host(), "127.0.0.1");
    EXPECT_EQ(reopenedTransport->Port(), host.Port());
    again->SetOnline(true);
    EXPECT_TRUE(reopenedTransport->Online());
    EXPECT_EQ(vb::CStr(reopenedTransport->GetValue("AttachedDevice")), "F00PONG");
    again->SetOnline(false);

    Restart();
    // The time-out belongs to the application and not to the project file, so it is checked after
    // a restart of the program and not after the project is reopened.
    EXPECT_EQ(Text("TCPIPTimeout"), "7");
}

// The way a user connects a chain to a host: the chain page's transport "TCP/IP", its Settings, the host and
// port typed in, OK; the chain then goes online on the host and finds the device there.
TEST_F(SerialSettingsOnThePty, TheChainPagesTcpIpSettingsConnectTheChainToAHost) {
    // The chain page is registered here because the fixture knows just the three settings dialogs.
    factory->AddViewTemplate("FDeviceChainPropertyPage", "DeviceChain", "CDeviceChain", false);
    factory->RegisterViewClass<FDeviceChainPropertyPage>("FDeviceChainPropertyPage");
    devsim::SimChain tcpSim;
    tcpSim.Add(devsim::Model::DQ5790, 2);
    devsim::TcpServer host(tcpSim);
    auto chain = project->CreateDeviceChain("Local", "Comm #1");
    auto* page = dynamic_cast<FDeviceChainPropertyPage*>(factory->ShowView("FDeviceChainPropertyPage", chain, ""));
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();
    page->ssTabs->SetTab(0);
    page->cbTransport->setFocus();
    page->cbTransport->SetListIndex(5);
    QApplication::processEvents();
    // Entry 5 is taken by its position. The ASSERT on its text stops the test here if the list is
    // ever reordered, before Settings opens the dialog of another transport.
    ASSERT_EQ(page->cbTransport->Text(), "TCP/IP");
    ClickWidget(*page->cbSettings);
    // The Settings button has to open the dialog on this chain, hence the search by the chain's
    // key. A dialog opened on the application would not be found here, and its OK would not
    // connect the chain.
    auto* view = dynamic_cast<FTelnetPreferences*>(factory->FindView("FTelnetPreferences", chain->Key()));
    ASSERT_NE(view, nullptr);
    view->tbHost->SetFocus();
    QTest::keyClick(&view->tbHost->Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&view->tbHost->Editor(), "127.0.0.1");
    view->tbPort->SetFocus();
    QTest::keyClick(&view->tbPort->Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&view->tbPort->Editor(), QString::number(host.Port()));
    ClickWidget(*view->cmdOk);

    EXPECT_EQ(chain->InstanceName(), "TCP/IP:127.0.0.1:" + std::to_string(host.Port()));
    chain->SetOnline(true);
    auto transport = std::dynamic_pointer_cast<CTelnetTransport>(chain->TransportObject());
    ASSERT_TRUE(transport);
    EXPECT_TRUE(host.Connected());
    // The simulator's device was added at address 2, so its answer starts with F02.
    EXPECT_EQ(vb::CStr(transport->GetValue("AttachedDevice")), "F02PONG");
    chain->SetOnline(false);
}

// --- Serial transport properties, on two ptys ---

class TransportPropertiesOnPtys : public SerialSettingsOnThePty {
protected:
    void RegisterClasses() override {
        SerialSettingsOnThePty::RegisterClasses();
        factory->AddViewTemplate("FRS232TransportProperties", "Properties", "CRS232Transport", false);
        // The same view may also be opened on a chain, a document without a serial-port control.
        // The first test uses this to show what the dialog does when it has nothing to work on.
        factory->AddViewTemplate("FRS232TransportProperties", "Properties", "CDeviceChain", false);
        factory->RegisterViewClass<FRS232TransportProperties>("FRS232TransportProperties");
    }
    void TearDown() override {
        // -1 stands for "nothing held". An open descriptor is closed before the ptys go, and then
        // the second server before the simulator it was built on.
        if (held >= 0) ::close(held);
        SerialSettingsOnThePty::TearDown();
        secondServer.reset();
        secondSim.reset();
    }
    FRS232TransportProperties* OpenProperties(const DocumentRef& document) {
        auto* view = dynamic_cast<FRS232TransportProperties*>(
            factory->ShowView("FRS232TransportProperties", document, ""));
        QApplication::processEvents();
        return view;
    }
    void PlugSecond() {
        // The second line has no device, as these tests ask just whether the port is open and
        // which path it leads to.
        secondSim = std::make_unique<devsim::SimChain>();
        secondServer = std::make_unique<devsim::PtyServer>(*secondSim);
        MapComPort(2, secondServer->Path());
    }
    std::unique_ptr<devsim::SimChain> secondSim;
    std::unique_ptr<devsim::PtyServer> secondServer;
    int held = -1;
};

TEST_F(TransportPropertiesOnPtys, ShowsTheControlAndApplyTouchesOnlyWhatChanged) {
    PlugOnline();
    PlugSecond();
    // Without a serial-port control: empty lists, Apply does nothing.
    auto* empty = OpenProperties(chain);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->cboPort->ListCount(), 0);
    ClickWidget(*empty->cmdOK);
    platform::Unload(*empty);

    auto* view = OpenProperties(transport);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Caption(), "Comm #1 (Local)");
    EXPECT_EQ(view->cboPort->Text(), "Com1");
    EXPECT_EQ(view->cboParity->Text(), "None") << "the control reports n";
    EXPECT_EQ(view->cboSpeed->Text(), "9600");
    EXPECT_TRUE(view->optFlow(0).Value());
    // Setting the instance name sends an update to the open view. The caption must be built anew
    // from the name and the session, and not have the session added a second time.
    transport->SetInstanceName("Comm #1");
    EXPECT_EQ(view->Caption(), "Comm #1 (Local)");
    {
        const QString folder = QStringLiteral(MW_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(view->grab().save(folder + "/FRS232TransportProperties-Properties.png"));
    }

    // The same port: neither the number nor the open state is touched.
    ClickWidget(*view->cmdOK);
    EXPECT_TRUE(transport->Control()->PortOpen());
    EXPECT_EQ(transport->Control()->CommPort(), 1);

    // Com1 to Com2: closed, switched, opened.
    view->cboPort->SetListIndex(1);
    ClickWidget(*view->cmdOK);
    EXPECT_EQ(transport->Control()->CommPort(), 2);
    EXPECT_TRUE(transport->Control()->PortOpen());
    EXPECT_EQ(transport->Control()->DevicePath(), secondServer->Path());
}

TEST_F(TransportPropertiesOnPtys, APortHeldByAnotherProgramLeavesTheOldNumberClosedAndOffline) {
    PlugOnline();
    PlugSecond();
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_NONBLOCK keeps
    // open from waiting for a carrier.
    held = ::open(secondServer->Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(held, 0);
    // Held as another program holds it: exclusive and locked.
    ASSERT_EQ(::ioctl(held, TIOCEXCL), 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    auto* view = OpenProperties(transport);
    ASSERT_NE(view, nullptr);
    view->cboPort->SetListIndex(1);
    // The text comes from the control and depends on the error, so a handler checks that there is
    // one and which style the box has, where a fixed expectation would need the exact words.
    Prompter().OnMsgBox([](const PromptRecord& r) {
        EXPECT_FALSE(r.Text.empty()) << "the control's own error text";
        EXPECT_EQ(r.Style, platform::vbOKOnly | platform::vbExclamation);
        return platform::vbOK;
    });
    ClickWidget(*view->cmdOK);
    Prompter().VerifyAndReset();
    // The number falls back to 1, in the control and in the list, but the old port is not opened
    // again. The user is left with the previous choice and a closed port.
    EXPECT_EQ(transport->Control()->CommPort(), 1);
    EXPECT_FALSE(transport->Control()->PortOpen());
    EXPECT_EQ(view->cboPort->Text(), "Com1");
    // The transport, its stored value and the chain must agree on being offline. A chain that
    // still counted as online would go on sending to a closed port.
    EXPECT_FALSE(transport->Online());
    EXPECT_EQ(vb::CStr(transport->GetValue("Online")), "False");
    EXPECT_FALSE(chain->Online()) << "the chain hears its transport went offline";
}

} // namespace settingsdialogs
} // namespace mwtest
