// Every window of the communication side checked by the one layout rule (support/WindowLayoutCheck.h): the
// serial console offline and with a simulated device found on its port, the TCP/IP console, the phone book
// in its modes with the TCP/IP settings it opens, the progress window and the firmware update's windows.
// Each window leaves its picture in build/screenshots/windows/.

#include <gtest/gtest.h>

#include <QApplication>

#include "LocalCommFixture.h"
#include "SerialFixtures.h"
#include "comm/FDataConsole.h"
#include "comm/FPhonebook.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextBox.h"
#include "comm/FProgress.h"
#include "comm/FTelnetConsole.h"
#include "comm/FTelnetPreferences.h"
#include "comm/FUpdateMicrocodeStatus.h"
#include "comm/FUpdateSelect.h"
#include "support/WindowFrameCheck.h"
#include "support/WindowLayoutCheck.h"
#include "tests/support/OpenForms.h"
#include "tools/devsim/TcpServer.h"

namespace mwtest {
namespace {

// Opens windows in several states, gathers the layout problems of each into one list and asserts
// on that list only at the end, so a problem in one window does not keep the later ones from being
// checked. The two fixtures register the views their tests show and unload leftover windows before
// the base class tears down. A window that cannot be obtained still ends its test at once through
// ASSERT_TRUE.
void AddLayoutProblems(std::vector<std::string>& problems, std::vector<std::string> more) {
    for (std::string& p : more) problems.push_back(std::move(p));
}

class EveryWindowLayoutSerialConsole : public SerialTransportFixture {
protected:
    void RegisterClasses() override {
        SerialTransportFixture::RegisterClasses();
        factory->AddViewTemplate("FDataConsole", "DataConsole", "CRS232Transport", false)->SetDefaultView(true);
        factory->RegisterViewClass<FDataConsole>("FDataConsole");
    }
    // The console is looked up through the transport, so this has to come before the base class's
    // TearDown(). The cast gives null when the console is not there, and then nothing is unloaded.
    void TearDown() override {
        if (auto* console = dynamic_cast<FDataConsole*>(transport->View("FDataConsole"))) platform::Unload(*console);
        SerialTransportFixture::TearDown();
    }
};

TEST_F(EveryWindowLayoutSerialConsole, TheSerialConsoleOfflineAndWithItsDeviceFound) {
    std::vector<std::string> problems;
    transport->ShowProperties();
    auto* console = dynamic_cast<FDataConsole*>(transport->View("FDataConsole"));
    ASSERT_TRUE(console);
    AddLayoutProblems(problems, CheckWindowLayoutEveryTab(*console, "FDataConsole-closed"));
    transport->SetPortOpen(true);
    std::string ping = "***PING";
    transport->Send(ping);
    // No real time passes here: the virtual clock is moved on by hand so that the simulated device
    // can answer the ping. The assertion after it keeps the second picture from being one more of
    // the offline state.
    Virtual().Advance(300);
    ASSERT_TRUE(transport->DeviceFound());
    // One further update interval gives the console its turn to take up the found device before it
    // is measured.
    Virtual().Advance(ConsoleForm::kUpdateInterval);
    AddLayoutProblems(problems, CheckWindowLayoutEveryTab(*console, "FDataConsole-found"));
    ExpectNoLayoutProblems(problems);
}

class EveryWindowLayoutTelnetConsole : public LocalCommFixture {
protected:
    // The console is a view of the transport and its default one, while the phone book and the
    // settings are views of the application. That is why the test opens those two on the
    // application's document and not on the transport.
    void RegisterClasses() override {
        LocalCommFixture::RegisterClasses();
        factory->AddViewTemplate("FTelnetConsole", "TelnetConsole", "CTelnetTransport", false)->SetDefaultView(true);
        factory->RegisterViewClass<FTelnetConsole>("FTelnetConsole");
        factory->AddViewTemplate("FPhonebook", "Application", "CApplication", false);
        factory->RegisterViewClass<FPhonebook>("FPhonebook");
        factory->AddViewTemplate("FTelnetPreferences", "Application", "CApplication", false);
        factory->RegisterViewClass<FTelnetPreferences>("FTelnetPreferences");
    }
    // Forms still open after an assertion ended the test early are unloaded here, while the
    // fixture's documents still exist.
    void TearDown() override {
        UnloadOpenForms();
        LocalCommFixture::TearDown();
    }
};

TEST_F(EveryWindowLayoutTelnetConsole, TheTcpIpConsoleThePhoneBookAndItsSettings) {
    std::vector<std::string> problems;
    devsim::SimChain chain;
    chain.Add(devsim::Model::DQ5790, 3);
    // Port 0 lets the system choose a free port, so parallel runs do not collide; the transport is
    // then given the port really taken, from server.Port().
    devsim::TcpServer server(chain, 0, devsim::TcpMode::Serve);
    auto transport = MakeTelnet(server.Port());
    ASSERT_TRUE(transport);
    transport->ShowProperties();
    auto* console = dynamic_cast<FTelnetConsole*>(transport->View("FTelnetConsole"));
    ASSERT_TRUE(console);
    AddLayoutProblems(problems, CheckWindowLayoutEveryTab(*console, "FTelnetConsole"));
    platform::Unload(*console);

    auto document = std::dynamic_pointer_cast<IDocument>(app);
    // Each mode gets a freshly shown book, so no state carries over from the mode before. The mode
    // string is both the argument to Update() and the end of the picture's name, as in
    // FPhonebook-ShowInsert.
    for (const char* mode : {"ShowEdit", "ShowInsert", "ShowConsole"}) {
        auto* book = dynamic_cast<FPhonebook*>(factory->ShowView("FPhonebook", document, ""));
        ASSERT_TRUE(book);
        book->Update(document, mode, vb::Variant());
        AddLayoutProblems(problems, CheckWindowLayout(*book, std::string("FPhonebook-") + mode));
        platform::Unload(*book);
    }
    {
        // Filled with the longest entries, and with the name editor open in the list: pictures only. The
        // window's layout is fixed, narrower than such names: its boxes scroll their text and its cells end
        // in an ellipsis, which the pictures show as the user reads them.
        auto* book = dynamic_cast<FPhonebook*>(factory->ShowView("FPhonebook", document, ""));
        ASSERT_TRUE(book);
        book->Update(document, "ShowEdit", vb::Variant());
        for (const LongNameForm& form : LongNameForms()) {
            // Raising Click runs the button's handlers as a user's click would; each pass adds one
            // entry and then fills its boxes. 65535 is the highest TCP port and so also one of the
            // longest, at five digits.
            book->cmdAdd->Click.Raise();
            book->textName->SetText(LongestName(32, form.Form));
            book->textHostname->SetText(LongestName(39, form.Form));
            book->textPort->SetText("65535");
        }
        // Qt lays out and paints through its event queue, so pending events must run before a
        // picture shows the new texts.
        QApplication::processEvents();
        WaitUntilFramed(*book);
        SaveFramedPicture(*book, "FPhonebook-longest");
        SaveWindowPicture(*book, "FPhonebook-longest");
        auto& list = *book->phonebookList;
        list.setFocus();
        // The first item is made current before its name cell is opened for editing, and the
        // events are processed again so that the editor is on screen when the picture is taken.
        list.setCurrentItem(list.topLevelItem(0));
        list.editItem(list.topLevelItem(0), 0);
        QApplication::processEvents();
        SaveFramedPicture(*book, "FPhonebook-name-editor");
        SaveWindowPicture(*book, "FPhonebook-name-editor");
        list.closePersistentEditor(list.topLevelItem(0), 0);
        platform::Unload(*book);
    }
    auto* settings = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", document, ""));
    ASSERT_TRUE(settings);
    AddLayoutProblems(problems, CheckWindowLayoutEveryTab(*settings, "FTelnetPreferences"));
    platform::Unload(*settings);
    transport.reset();
    ExpectNoLayoutProblems(problems);
}

TEST(EveryWindowLayoutComm, TheProgressWindowAndTheFirmwareUpdatesWindows) {
    std::vector<std::string> problems;
    {
        auto* window = new FProgress();
        platform::Load(*window);
        // The qualified name calls the base form's Show() directly, whatever Show() the window's
        // own class may have.
        window->platform::Form::Show();
        AddLayoutProblems(problems, CheckWindowLayout(*window, "FProgress"));
        platform::Unload(*window);
    }
    for (const bool recommend : {false, true}) {
        for (const bool hide : {false, true}) {
            auto* dialog = new FUpdateSelect;
            dialog->SetRecommendThorough(recommend);
            dialog->SetHideThorough(hide);
            // A modal Show() returns only once the dialog has closed, so the checker has to exist
            // before it and live through it. The label tells the four combinations apart, for
            // example recommend1-hide0.
            ModalFormsChecked shown(problems, std::string("recommend") + (recommend ? "1" : "0") + "-hide" + (hide ? "1" : "0"));
            dialog->Show(platform::vbModal);
            // The dialog may already have been unloaded when it closed; only one that is still
            // loaded is unloaded here.
            if (dialog->Loaded()) platform::Unload(*dialog);
        }
    }
    {
        auto* window = new FUpdateMicrocodeStatus;
        platform::Load(*window);
        window->platform::Form::Show();
        // A status text is set first so that the window is measured with its label filled.
        window->SetStatus("Taking device chain offline...");
        AddLayoutProblems(problems, CheckWindowLayout(*window, "FUpdateMicrocodeStatus"));
        platform::Unload(*window);
    }
    ExpectNoLayoutProblems(problems);
}

} // namespace
} // namespace mwtest
