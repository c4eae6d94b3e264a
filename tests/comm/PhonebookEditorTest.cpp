// The phone-book editor on the application document: its first start and a damaged file, the two modes, the
// edits that reach memory only through Save, the sort arrows, the console it opens, and its pictures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "CommFixtures.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CPhonebookEntry.h"
#include "comm/CTelnetTransport.h"
#include "comm/FPhonebook.h"
#include "comm/FTelnetConsole.h"
#include "comm/FTelnetPreferences.h"
#include "comm/RegisterCommClasses.h"
#include "framework/CDocViewFactory.h"
#include "platform/ui/ColumnHeader.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextBox.h"
#include "support/FileText.h"
#include "tests/support/ApplicationFixture.h"
#include "tests/support/OpenForms.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace mwtest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Drives the real phone-book form against an application document whose data folder is temporary.
// A typical test writes mwphonbk.xml, opens the form with Open, clicks its buttons, and then
// compares three copies of the entries: the rows on screen, app->Phonebook() in memory and the
// bytes on disk. Message boxes are answered by the scripted prompter, which has to be told of a
// box before the step that brings it up. A closed form may still wait for its posted deletion, so
// tests that open a second form deliver that event first.
class PhonebookEditor : public ApplicationFixture {
protected:
    void RegisterClasses() override {
        RegisterCommDocumentClasses(*factory);
        factory->AddDocumentTemplate("Data Comm", "CDataComm");
        factory->AddDocumentTemplate("Local Session", "CLocalSession");
        factory->AddDocumentTemplate("TelnetTransport", "CTelnetTransport");
        factory->AddViewTemplate("FTelnetConsole", "TelnetConsole", "CTelnetTransport", false)->SetDefaultView(true);
        factory->RegisterViewClass<FTelnetConsole>("FTelnetConsole");
        factory->AddViewTemplate("FPhonebook", "Application", "CApplication", false);
        factory->RegisterViewClass<FPhonebook>("FPhonebook");
        factory->AddViewTemplate("FTelnetPreferences", "Application", "CApplication", false);
        factory->RegisterViewClass<FTelnetPreferences>("FTelnetPreferences");
    }

    // Several tests end with a form open, so the forms go before the base fixture tears down what
    // they were opened on.
    void TearDown() override {
        UnloadOpenForms();
        ApplicationFixture::TearDown();
    }

    fs::path File() const { return Folders().AppData() / "mwphonbk.xml"; }

    // Binary mode keeps the \r\n as written, which the byte-for-byte comparisons with
    // ReadWholeFile need. The stream is a temporary, so the file is flushed and closed when the
    // statement ends and Open can read it at once.
    void WriteBook(const std::string& bytes) {
        fs::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << bytes;
    }

    static std::string Entry(const char* name, const char* host, const char* port, bool autoscan) {
        return std::string("\t<entry><name>") + name + "</name><hostname>" + host + "</hostname><port>" + port +
               "</port><autoscan>" + (autoscan ? "True" : "False") + "</autoscan></entry>\r\n";
    }

    // ShowView brings up the form and Update then sets its mode. The result is null if the view is
    // not an FPhonebook, so callers assert it before use.
    FPhonebook* Open(const char* mode = "ShowEdit") {
        auto document = std::dynamic_pointer_cast<IDocument>(app);
        auto* view = dynamic_cast<FPhonebook*>(factory->ShowView("FPhonebook", document, ""));
        if (view) view->Update(document, mode, vb::Variant());
        return view;
    }

    // Rows count from 1. Column 0 is the row's own text, the name; 1 and 2 are its sub-items,
    // hostname and port. Headers also count from 1, so header 3 stands over column 2 here.
    std::vector<std::string> Column(FPhonebook& book, int column) {
        std::vector<std::string> out;
        auto& rows = book.phonebookList->ListItems();
        for (int i = 1; i <= rows.Count(); ++i)
            out.push_back(column == 0 ? rows(i)->Text() : rows(i)->SubItems(column));
        return out;
    }

    void ClickHeader(FPhonebook& book, int index) { book.phonebookList->ColumnClick.Raise(book.phonebookList->ColumnHeaders()(index)); }

    void SaveScreenshot(QWidget& window, const std::string& name) {
        QDir().mkpath(QStringLiteral(MW_BUILD_DIR "/screenshots"));
        EXPECT_TRUE(window.grab().save(QString::fromStdString(std::string(MW_BUILD_DIR "/screenshots/") + name + ".png")));
    }
};

TEST_F(PhonebookEditor, FirstStartWritesTheFileSilentlyAndStartsEmpty) {
    ASSERT_FALSE(fs::exists(File()));
    FPhonebook* book = Open();
    ASSERT_TRUE(book);
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(book->phonebookList->ListItems().Count(), 0);
    EXPECT_FALSE(book->cmdDelete->Enabled());
    EXPECT_FALSE(book->cmdConsole->Enabled());
    for (auto* box : {book->textName, book->textHostname, book->textPort}) EXPECT_FALSE(box->Enabled());
    EXPECT_TRUE(Prompter().History().empty());
}

TEST_F(PhonebookEditor, ADamagedFileShowsItsReasonAndIsLeftAsItWas) {
    struct Case {
        const char* What;
        std::string Bytes;
    };
    // The first case keeps 30 characters of the entry, which ends it inside the opening hostname
    // tag, so the XML is not well formed. The second is well formed but has hosts as its root.
    const Case cases[] = {
        {"cut short", "<phonebook>\r\n" + Entry("A", "10.0.0.1", "23", true).substr(0, 30)},
        {"another root", "<hosts>" + Entry("A", "10.0.0.1", "23", true) + "</hosts>"},
    };
    for (const Case& c : cases) {
        WriteBook(c.Bytes);
        Prompter().ExpectMsgBox("", platform::vbOK);
        FPhonebook* book = Open();
        ASSERT_TRUE(book) << c.What;
        ASSERT_EQ(Prompter().History().size(), 1u) << c.What;
        EXPECT_EQ(Prompter().History()[0].Title, "Error Loading Phonebook") << c.What;
        EXPECT_NE(Prompter().History()[0].Text, "") << c.What;
        EXPECT_EQ(Prompter().History()[0].Style, platform::vbOKOnly) << c.What;
        EXPECT_EQ(ReadWholeFile(File()), c.Bytes) << c.What << ": the file is not replaced";
        platform::Unload(*book);
        // Delivering a posted deletion now keeps the old form out of the next round.
        // VerifyAndReset then empties the history, on which the size check of 1 depends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Prompter().VerifyAndReset();
    }
}

TEST_F(PhonebookEditor, EditsReachMemoryAndFileOnlyThroughSave) {
    WriteBook("<phonebook>\r\n" + Entry("Lab", "lab.example.com", "9000", true) +
              Entry("Board", "192.168.1.20", "10001", true) + "</phonebook>\r\n");
    FPhonebook* book = Open();
    ASSERT_TRUE(book);
    EXPECT_THAT(Column(*book, 0), ElementsAre("Board", "Lab")) << "sorted by name at the start";
    EXPECT_EQ(book->phonebookList->ColumnHeaders()(1)->HeaderImage(), 0);
    EXPECT_TRUE(book->textName->Enabled());

    // Cancel after an uncheck: memory and file as they were.
    const std::string file = ReadWholeFile(File());
    // The check box of a row stands for the entry's Autoscan. Clearing it here alters only the
    // form's working copy: after Cancel both entries in app->Phonebook() still have Autoscan set.
    QTest::mouseClick(book->cmdUncheckAll, Qt::LeftButton);
    for (int i = 1; i <= book->phonebookList->ListItems().Count(); ++i) EXPECT_FALSE(book->phonebookList->ListItems()(i)->Checked());
    QTest::mouseClick(book->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(ReadWholeFile(File()), file);
    for (const auto& e : app->Phonebook().Items()) EXPECT_TRUE(e->Autoscan) << e->Name;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    book = Open();
    ASSERT_TRUE(book);
    QTest::mouseClick(book->cmdAdd, Qt::LeftButton);
    // Two Adds make two entries with the same default values. The selected one becomes Rack below
    // while the other stays New, and both names are looked for in the saved file.
    QTest::mouseClick(book->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(book->textName->Text(), "New");
    EXPECT_EQ(book->textHostname->Text(), "127.0.0.1");
    EXPECT_EQ(book->textPort->Text(), "10001");
    book->textName->SetText("Rack");  // typing changes the row and the entry
    EXPECT_EQ(book->phonebookList->SelectedItem()->Text(), "Rack");
    book->textPort->SetText("abc");
    EXPECT_EQ(book->phonebookList->SelectedItem()->SubItems(2), "abc");
    // Two entries from the file plus two added ones. The keys of the added ones must differ, since
    // name, host and port started out equal and could not tell them apart.
    ASSERT_EQ(book->EditedEntries().Count(), 4);
    EXPECT_NE(book->EditedEntries().Item(3)->Key(), book->EditedEntries().Item(4)->Key());

    // Sorting: Name flips, Hostname starts ascending, the Port column sorts as text.
    ClickHeader(*book, 1);
    EXPECT_EQ(book->phonebookList->SortOrder(), 1);
    EXPECT_EQ(book->phonebookList->ColumnHeaders()(1)->HeaderImage(), 1);
    // Port is a new sort column, so the order starts again at ascending (0) although Name was just
    // left descending (1). The image of a header follows: 0 ascending, 1 descending, -1 for a
    // column that is not sorted by.
    ClickHeader(*book, 3);
    EXPECT_EQ(book->phonebookList->SortOrder(), 0);
    EXPECT_EQ(book->phonebookList->ColumnHeaders()(1)->HeaderImage(), -1);
    EXPECT_EQ(book->phonebookList->ColumnHeaders()(3)->HeaderImage(), 0);
    // As text 10001 comes before 9000, because 1 sorts before 9, and abc comes after the digits.
    EXPECT_THAT(Column(*book, 2), ElementsAre("10001", "10001", "9000", "abc"));

    // An unwritable file: the message, the window stays; a later Save writes.
    {
        WithoutPermissionOverride noOverride;
        // On a POSIX system this stops files from being created or replaced in the folder, but not
        // a rewrite of an existing writable file. The expected failure therefore rests on the save
        // needing the folder itself.
        fs::permissions(File().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        Prompter().ExpectMsgBox("", platform::vbOK);
        QTest::mouseClick(book->cmdOk, Qt::LeftButton);
        // Write access returns before the second Save, which has to succeed with the edits still
        // in the window.
        fs::permissions(File().parent_path(), fs::perms::owner_all);
    }
    ASSERT_EQ(Prompter().History().size(), 1u);
    EXPECT_EQ(Prompter().History()[0].Title, "Error Saving Phonebook");
    EXPECT_TRUE(book->Loaded());
    QTest::mouseClick(book->cmdOk, Qt::LeftButton);
    EXPECT_FALSE(book->Loaded());
    const std::string saved = ReadWholeFile(File());
    EXPECT_NE(saved.find("<name>New</name>"), std::string::npos);
    EXPECT_NE(saved.find("<name>Rack</name>"), std::string::npos);
    // A checked entry with such a port is refused, as a later test shows. Rack goes through with
    // abc although the test never unchecks it, so this relies on Add making unchecked rows.
    EXPECT_NE(saved.find("<port>abc</port>"), std::string::npos) << "the phone book checks nothing";
    EXPECT_EQ(app->Phonebook().Count(), 4);

    // Deleting every row disables the row buttons and the boxes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    book = Open();
    // Each delete has to leave another row selected, or the next click would find nothing to
    // delete and the count would not reach 0.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(book->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(book->phonebookList->ListItems().Count(), 0);
    EXPECT_FALSE(book->cmdDelete->Enabled());
    EXPECT_FALSE(book->cmdConsole->Enabled());
    EXPECT_FALSE(book->textName->Enabled());
    EXPECT_EQ(book->textName->Text(), "");
}

// The arrow says how the rows stand: a name changed in its box or in place moves its row to where the sort
// puts it, and the name editor in the list keeps to the name column.
TEST_F(PhonebookEditor, RowsStayInTheOrderTheArrowShowsAndTheNameEditorKeepsToItsColumn) {
    WriteBook("<phonebook>\r\n" + Entry("Sim 5601", "127.0.0.1", "5601", true) + "</phonebook>\r\n");
    FPhonebook* book = Open();
    ASSERT_TRUE(book);
    auto& list = *book->phonebookList;
    // Sim 5603 is added before Sim 5602, so the last rename has to move its row between 5601 and
    // 5603. Both rows are first added as New, which sorts before Sim.
    for (const char* name : {"Sim 5603", "Sim 5602"}) {
        QTest::mouseClick(book->cmdAdd, Qt::LeftButton);
        book->textName->SetText(name);
        EXPECT_EQ(list.SelectedItem()->Text(), name) << "the renamed row stays selected";
    }
    EXPECT_EQ(list.ColumnHeaders()(1)->HeaderImage(), 0) << "the upward arrow: ascending";
    EXPECT_THAT(Column(*book, 0), ElementsAre("Sim 5601", "Sim 5602", "Sim 5603"));
    ClickHeader(*book, 1);
    EXPECT_EQ(list.ColumnHeaders()(1)->HeaderImage(), 1);
    EXPECT_THAT(Column(*book, 0), ElementsAre("Sim 5603", "Sim 5602", "Sim 5601"));
    // This second click turns the sort back to ascending, on which the final expectation counts:
    // the long name starting with Z must end up last.
    ClickHeader(*book, 1);

    // In place: the editor stays left of the Hostname column however long the name grows.
    QTreeWidgetItem* first = list.topLevelItem(0);
    // An in-place editor commits and closes when it loses the focus, so the window and the list
    // take the focus before the editor opens.
    book->activateWindow();
    list.setFocus();
    QApplication::processEvents();
    list.setCurrentItem(first);
    list.editItem(first, 0);
    // The editor may be deleted before the key press below, if it commits early. QPointer then
    // becomes null, where a plain pointer would dangle.
    QPointer<QLineEdit> editor = list.viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // The toolkit's own editor grows as the text changes, at once.
    editor->setText("Zulu, the rack beside the stage at the back of the hall");
    // Both positions are relative to the viewport, the editor's parent, so they can be compared
    // directly. Section 1 is Hostname, as Qt counts sections from 0.
    const int hostnameLeft = list.header()->sectionViewportPosition(1);
    EXPECT_LE(editor->geometry().right(), hostnameLeft) << "the editor reaches into the Hostname column";
    SaveScreenshot(*book, "FPhonebook_NameEditor");
    // Return commits the name, unless the editor has committed it already on losing the focus.
    if (editor) QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_THAT(Column(*book, 0), ElementsAre("Sim 5602", "Sim 5603", "Zulu, the rack beside the stage at the back of the hall"));
}

TEST_F(PhonebookEditor, ModesAndPictures) {
    WriteBook("<phonebook>\r\n" + Entry("Board Room", "192.168.1.20", "10001", true) +
              Entry("Lab", "lab.example.com", "23", false) + "</phonebook>\r\n");
    FPhonebook* book = Open();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Caption(), "TCP/IP Phonebook");
    EXPECT_EQ(book->cmdOk->Caption(), "Save");
    EXPECT_TRUE(book->phonebookList->Checkboxes());
    EXPECT_TRUE(book->Frame2->Visible());
    EXPECT_TRUE(book->cmdAdd->Visible());
    // In edit mode the list starts 100 below Frame2. In insert mode the frame is hidden and the
    // list moves up to 100, so a change of mode has to lay the form out again.
    EXPECT_EQ(book->phonebookList->Top(), book->Frame2->Top() + book->Frame2->Height() + 100);
    SaveScreenshot(*book, "FPhonebook_Edit");

    // The open form is switched by Update alone. These calls pass no document, so the form must
    // not need one here.
    book->Update(nullptr, "ShowInsert", vb::Variant());
    EXPECT_EQ(book->Caption(), "Insert from TCP/IP Phonebook");
    EXPECT_EQ(book->cmdOk->Caption(), "Insert");
    EXPECT_TRUE(book->cmdOk->Enabled());
    EXPECT_FALSE(book->phonebookList->Checkboxes());
    EXPECT_FALSE(book->Frame2->Visible());
    EXPECT_FALSE(book->cmdAdd->Visible());
    EXPECT_FALSE(book->cmdDelete->Visible());
    EXPECT_FALSE(book->textName->Enabled());
    EXPECT_EQ(book->phonebookList->Top(), 100);
    SaveScreenshot(*book, "FPhonebook_Insert");

    book->Update(nullptr, "ShowEdit", vb::Variant());
    EXPECT_TRUE(book->cmdOk->Enabled());
    EXPECT_TRUE(book->textName->Enabled());
}

TEST_F(PhonebookEditor, InsertFillsTheTcpIpSettingsDialogAndStoresNothing) {
    WriteBook("<phonebook>\r\n" + Entry("Lab", "lab.example.com", "23", false) +
              Entry("Board", "192.168.1.20", "10001", true) + "</phonebook>\r\n");
    const std::string file = ReadWholeFile(File());
    auto document = std::dynamic_pointer_cast<IDocument>(app);
    auto* settings = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", document, ""));
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->cmdPhonebook->Enabled());
    QTest::mouseClick(settings->cmdPhonebook, Qt::LeftButton);
    auto* book = dynamic_cast<FPhonebook*>(document->View("FPhonebook"));
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->InsertMode());
    book->phonebookList->SetSelectedItem(book->phonebookList->ListItems()(2));  // "Lab", sorted by name
    // The selection is set in code, so the event that a user's click would raise is raised by hand
    // as well.
    book->phonebookList->ItemClick.Raise(book->phonebookList->SelectedItem());
    QTest::mouseClick(book->cmdOk, Qt::LeftButton);
    EXPECT_EQ(settings->tbHost->Text(), "lab.example.com");
    EXPECT_EQ(settings->tbPort->Text(), "23");
    EXPECT_FALSE(book->Loaded()) << "Insert closes the editor";
    EXPECT_EQ(ReadWholeFile(File()), file);
}

TEST_F(PhonebookEditor, InsertModeWithAnEmptyBookHasNothingToInsert) {
    // No file is written first, so the book starts empty. Insert needs a row to take and is
    // disabled; Save stays enabled for an empty book.
    FPhonebook* book = Open("ShowInsert");
    ASSERT_TRUE(book);
    EXPECT_FALSE(book->cmdOk->Enabled());
    book->Update(nullptr, "ShowEdit", vb::Variant());
    EXPECT_TRUE(book->cmdOk->Enabled());
}

TEST_F(PhonebookEditor, ConsoleFindsOrMakesTheTransportAndRefusesAnAddressThatCannotConnect) {
    app->CreateDataComm();
    auto local = factory->CreateDocument("Local", "CLocalSession", app->DataComm());
    ASSERT_TRUE(local);
    auto session = std::dynamic_pointer_cast<CLocalSession>(local);
    // The transport is made beforehand with the same host and port as the phone-book entry, so
    // that the first Console click has something to find.
    auto existing = session->CreateTelnetTransport("Host.example", "10001");
    ASSERT_TRUE(existing);
    WriteBook("<phonebook>\r\n" + Entry("A", "Host.example", "10001", true) + "</phonebook>\r\n");
    FPhonebook* book = Open();
    ASSERT_TRUE(book);
    const auto count = [&] { return session->Transports().size(); };
    const std::size_t before = count();

    QTest::mouseClick(book->cmdConsole, Qt::LeftButton);
    EXPECT_EQ(count(), before) << "the transport of host and port is found";
    EXPECT_TRUE(std::dynamic_pointer_cast<IDocument>(existing)->View("FTelnetConsole"));

    // Only the H changes to h. The host is compared with regard to case, so Host.example does not
    // match and a second transport is made.
    book->textHostname->SetText("host.example");
    QTest::mouseClick(book->cmdConsole, Qt::LeftButton);
    EXPECT_EQ(count(), before + 1) << "another letter case is another host";

    struct Case {
        const char* Host;
        const char* Port;
        const char* Message;
    };
    // Each case has one fault, so the message belongs to it alone. abc is no number and 70000 is
    // above 65535, yet both get the range message; an empty box has its own.
    const Case refused[] = {
        {"host.example", "abc", "Port must be in the range [0-65535]."},
        {"host.example", "70000", "Port must be in the range [0-65535]."},
        {"", "23", "Hostname cannot be empty."},
        {"host.example", "", "Port cannot be empty."},
    };
    for (const Case& c : refused) {
        book->textHostname->SetText(c.Host);
        book->textPort->SetText(c.Port);
        Prompter().ExpectMsgBox(c.Message, platform::vbOK);
        QTest::mouseClick(book->cmdConsole, Qt::LeftButton);
        EXPECT_EQ(Prompter().History().back().Title, "TCP/IP Settings Error");
        EXPECT_EQ(count(), before + 1) << c.Port << ": nothing is made";
        Prompter().VerifyAndReset();
    }
}

// Save refuses a checked entry that could never connect, as the TCP/IP settings dialog refuses its fields:
// the row is shown with the reason, nothing reaches memory or the file, and once the entry is mended or
// unchecked the book saves. An unchecked entry is the user's note and is saved as it stands.
TEST_F(PhonebookEditor, SaveRefusesACheckedEntryThatCannotConnectUntilItIsMendedOrUnchecked) {
    struct Case {
        const char* Host;
        const char* Port;
        const char* Message;
        bool HostAtFault;
    };
    const Case cases[] = {
        {"", "10001", "Hostname cannot be empty.", true},
        {"lab.example.com", "", "Port cannot be empty.", false},
        {"lab.example.com", "telnet", "Port must be in the range [0-65535].", false},
        {"lab.example.com", "65536", "Port must be in the range [0-65535].", false},
        {"lab.example.com", "-1", "Port must be in the range [0-65535].", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Host) + ":" + c.Port);
        // Board is fit, Lab carries the fault and is checked, and Note is unfit but unchecked. The
        // refusal must name Lab, not Note.
        WriteBook("<phonebook>\r\n" + Entry("Board", "192.168.1.20", "10001", true) +
                  Entry("Lab", c.Host, c.Port, true) + Entry("Note", "", "later", false) + "</phonebook>\r\n");
        const std::string file = ReadWholeFile(File());
        FPhonebook* book = Open();
        ASSERT_TRUE(book);
        QApplication::setActiveWindow(book);
        QApplication::processEvents();  // the first paint, which gives the name box the focus
        QTest::mouseClick(book->cmdAdd, Qt::LeftButton);  // an unsaved edit, to see that nothing reaches memory
        Prompter().ExpectMsgBox(c.Message, platform::vbOK);
        QTest::mouseClick(book->cmdOk, Qt::LeftButton);
        ASSERT_FALSE(Prompter().History().empty());
        // Copied, because VerifyAndReset clears the history the box would otherwise be read from.
        const auto box = Prompter().History().back();
        Prompter().VerifyAndReset();
        EXPECT_EQ(box.Title, "TCP/IP Settings Error");
        EXPECT_THAT(box.Text, ::testing::HasSubstr("\"Lab\""));
        EXPECT_TRUE(book->Loaded()) << "the window stays for the mend";
        ASSERT_TRUE(book->phonebookList->SelectedItem());
        EXPECT_EQ(book->phonebookList->SelectedItem()->Text(), "Lab") << "the row at fault is shown";
        EXPECT_EQ(book->textHostname->Text(), c.Host);
        EXPECT_EQ(book->textPort->Text(), c.Port);
        QApplication::processEvents();
        // The two lines together demand that the focus is in the box at fault and not in the
        // other: the host box for the empty host, the port box for the remaining cases.
        EXPECT_EQ(QApplication::focusWidget() == &book->textHostname->Editor(), c.HostAtFault);
        EXPECT_EQ(QApplication::focusWidget() == &book->textPort->Editor(), !c.HostAtFault);
        // Comparing with a std::string compares the characters, where two plain pointers would
        // compare addresses. The picture is taken only in the case with the empty host.
        if (c.Host == std::string()) SaveScreenshot(*book, "phonebook-unfit-entry");
        EXPECT_EQ(ReadWholeFile(File()), file);
        // The window now has 4 entries and memory 3. This holds in later rounds too, where the
        // save before left 4, so Open has read the file again.
        EXPECT_EQ(app->Phonebook().Count(), 3) << "memory holds the file's entries";

        // Both ways out are covered: the empty host is filled in, while an entry with an unfit
        // port is unchecked and keeps it.
        if (c.HostAtFault) {
            book->textHostname->SetText("lab.example.com");
        } else {
            const auto row = book->phonebookList->SelectedItem();
            row->SetChecked(false);
            book->phonebookList->ItemCheck.Raise(row);
        }
        QTest::mouseClick(book->cmdOk, Qt::LeftButton);
        EXPECT_FALSE(book->Loaded()) << "mended or unchecked, the book saves";
        EXPECT_EQ(app->Phonebook().Count(), 4);
        const std::string saved = ReadWholeFile(File());
        EXPECT_NE(saved.find("<name>Note</name>"), std::string::npos) << saved;
        EXPECT_NE(saved.find("<port>later</port>"), std::string::npos) << saved;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace mwtest
