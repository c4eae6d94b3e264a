/*
 * Edits a private copy of the phonebook in a list with three text boxes below it, and in insert
 * mode hands the selected host and port to a target document instead. List rows and mEntries are
 * tied by the entry's key, and EntryOf goes from one to the other. A change in a box or label is
 * written to both the row and its entry at once, while mFilling marks changes made by the code
 * itself. The application's phonebook is replaced only on Save, after the checked entries have
 * passed their test, so closing the window drops the edits. Create must run before the form is
 * shown, as it loads the entries, fills the list and sorts it.
 */
#include "comm/FPhonebook.h"

#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CPhonebookEntry.h"
#include "comm/CTelnetTransport.h"
#include "comm/CheckTcpIpFields.h"
#include "comm/DeviceApplication.h"
#include "comm/IPhonebook.h"
#include "comm/ListViewIcons.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/MHTMLHelp.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/ui/ColumnHeader.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextBox.h"

namespace {

const char* const kLoadErrorTitle = "Error Loading Phonebook";
const char* const kSaveErrorTitle = "Error Saving Phonebook";
// The starting size only; Form_Resize derives the layout from the window's current size.
constexpr double kWindowWidth = 6600, kWindowHeight = 6000;

platform::CommandButton* Button(QWidget* parent, const char* name, const char* caption, double left, double top,
                                double width = 1080) {
    auto* b = new platform::CommandButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    b->Move(left, top, width, 375);
    return b;
}

// A port text read as a number; false for one that is none.
bool PortNumber(const std::string& text, long& number) {
    // IsNumeric turns away plain words, but a number can still be too large for CLng, which then
    // throws. In both cases `number` keeps its former value.
    try {
        if (!vb::IsNumeric(vb::Variant(text))) return false;
        number = vb::CLng(vb::Variant(text));
        return true;
    } catch (const vb::VBError&) {
        return false;
    }
}

} // namespace

FPhonebook::FPhonebook(QWidget* parent) : ViewForm(parent) {
    SetName("FPhonebook");
    SetCaption("TCP/IP Phonebook");
    // Lets the form see F1 and Escape before the control that has the focus.
    SetKeyPreview(true);

    Frame2 = new platform::Frame(this);
    Frame2->SetName("Frame2");
    Frame2->Move(100, 100, kWindowWidth - 350, 735);
    cmdCheckAll = Button(Frame2, "cmdCheckAll", "Check All", 120, 240, 1215);
    cmdUncheckAll = Button(Frame2, "cmdUncheckAll", "Uncheck All", 1455, 240, 1215);
    lblNote = new platform::Label(Frame2);
    lblNote->SetName("lblNote");
    lblNote->SetCaption("* Checked entries are included in autoscan and settings transfer.");
    lblNote->Move(2835, 210, 3300, 435);

    phonebookList = new platform::ListView(this);
    phonebookList->SetName("phonebookList");
    phonebookList->SetCheckboxes(true);
    // The order of the columns is fixed by their use elsewhere: 0 is the row's own text, 1 and 2
    // are its sub-items, and EditBox_Change takes the same numbers.
    phonebookList->ColumnHeaders().Add(0, "", "Name", 2200);
    phonebookList->ColumnHeaders().Add(0, "", "Hostname", 2400);
    phonebookList->ColumnHeaders().Add(0, "", "Port", 1200);
    ColumnIconsList = new platform::ImageList(this);
    ColumnIconsList->setObjectName("ColumnIconsList");
    AddSortArrowPictures(*ColumnIconsList);

    Frame1 = new platform::Frame(this);
    Frame1->SetName("Frame1");
    Frame1->Move(150, 0, kWindowWidth - 350, 1635);
    const auto label = [this](const char* caption, double left) {
        auto* l = new platform::Label(Frame1);
        l->SetCaption(caption);
        l->Move(left, 240, 1200, 255);
    };
    const auto box = [this](const char* name, double left, double width) {
        auto* t = new platform::TextBox(Frame1);
        t->SetName(name);
        t->Move(left, 480, width, 315);
        // The boxes start disabled; EnableEditBoxes opens them once a row is selected outside
        // insert mode.
        t->SetEnabled(false);
        return t;
    };
    label("Name", 120);
    textName = box("textName", 120, 1920);
    label("Hostname", 2160);
    textHostname = box("textHostname", 2160, 2520);
    label("Port", 4800);
    textPort = box("textPort", 4800, 1200);
    cmdAdd = Button(Frame1, "cmdAdd", "Add", 120, 1080);
    cmdDelete = Button(Frame1, "cmdDelete", "Delete", 1320, 1080);
    cmdConsole = Button(Frame1, "cmdConsole", "Console", 2520, 1080);
    cmdOk = Button(Frame1, "cmdOk", "Save", 3840, 1080);
    cmdCancel = Button(Frame1, "cmdCancel", "Cancel", 5040, 1080);
    cmdDelete->SetEnabled(false);
    cmdConsole->SetEnabled(false);

    Move(Left(), Top(), kWindowWidth, kWindowHeight);

    // Connected after the first Move, so Create calls Form_Resize itself to lay out the window.
    Resize.Connect([this] { Form_Resize(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    phonebookList->ItemClick.Connect([this](const platform::ListItemRef& row) { SelectRow(row); });
    phonebookList->ColumnClick.Connect([this](const platform::ColumnHeaderRef& column) {
        if (column) phonebookList_ColumnClick(column->Index());
    });
    // Ticking a row changes the private copy only; autoscan sees it after a save.
    phonebookList->ItemCheck.Connect([this](const platform::ListItemRef& row) {
        if (auto entry = EntryOf(row)) entry->Autoscan = row->Checked();
    });
    // An edit of the label in the list is the second way to rename an entry. The name box is
    // brought up to date under mFilling, so that its Change event does not handle the same edit
    // again. The row gets its text before KeepSorted, because the sort goes by the row.
    phonebookList->AfterLabelEdit.Connect([this](bool& cancel, std::string& text) {
        auto row = phonebookList->SelectedItem();
        auto entry = EntryOf(row);
        if (cancel || !entry || text == row->Text()) return;
        entry->Name = text;
        mFilling = true;
        textName->SetText(text);
        mFilling = false;
        row->SetText(text);
        KeepSorted(0);
    });
    phonebookList->MouseUp.Connect([this](int, int, double, double) { FocusName(); });
    textName->Change.Connect([this] { EditBox_Change(0); });
    textHostname->Change.Connect([this] { EditBox_Change(1); });
    textPort->Change.Connect([this] { EditBox_Change(2); });
    // Entering a box selects its whole text, so that typing replaces it. The pointer is captured
    // by value, as the loop variable is gone by the time the event comes.
    for (platform::TextBox* t : {textName, textHostname, textPort}) {
        t->GotFocus.Connect([t] {
            t->SetSelStart(0);
            t->SetSelLength(static_cast<int>(t->Text().size()));
        });
    }
    cmdCheckAll->Click.Connect([this] { CheckAll(true); });
    cmdUncheckAll->Click.Connect([this] { CheckAll(false); });
    cmdAdd->Click.Connect([this] { cmdAdd_Click(); });
    cmdDelete->Click.Connect([this] { cmdDelete_Click(); });
    cmdConsole->Click.Connect([this] { cmdConsole_Click(); });
    cmdOk->Click.Connect([this] { cmdOk_Click(); });
    // Nothing has to be undone here, since the edits live only in mEntries.
    cmdCancel->Click.Connect([this] { platform::Unload(*this); });
}

FPhonebook::~FPhonebook() = default;

void FPhonebook::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                        const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    // The base class has to know the document and factory first. Entries are loaded before the
    // list is filled, and the list is filled before it is sorted.
    ViewForm::Create(document, viewTemplate, factory, implementer);
    platform::Load(*this);
    LoadEntries();
    phonebookList->SetColumnHeaderIcons(ColumnIconsList);
    FillList();
    // All orders start at 1, the descending order, so that the simulated click on column 1 toggles
    // it and opens the list sorted upwards by name.
    for (auto& order : mSortOrders) order = 1;
    phonebookList_ColumnClick(1);
    EnableEditBoxes();
    Form_Resize();
}

void FPhonebook::LoadEntries() {
    // Without a phonebook to ask, the list simply stays empty.
    IPhonebook* app = deviceapp::Phonebook();
    if (!app) return;
    std::string error;
    if (!app->LoadPhonebook(error)) {
        // Only a first start, without any file, gets the file written from memory; a damaged file keeps
        // what the user may still want from it.
        if (!app->PhonebookFileExists()) {
            std::string saveError;
            // The result is not tested, because the second load shows whether it worked. If that
            // fails too, the save's message is preferred, as it is nearer to the cause.
            app->SavePhonebook(saveError);
            error.clear();
            if (!app->LoadPhonebook(error))
                platform::MsgBox(saveError.empty() ? error : saveError, platform::vbOKOnly, kLoadErrorTitle);
        } else {
            platform::MsgBox(error, platform::vbOKOnly, kLoadErrorTitle);
        }
    }
    // Reached after a failed load as well; the window then shows whatever entries the application
    // holds in memory.
    mEntries.Clear();
    for (const auto& entry : app->Phonebook().Items()) {
        // Each entry is copied field by field. Sharing the application's objects would make edits
        // take effect without a save.
        auto copy = std::make_shared<CPhonebookEntry>();
        copy->Name = entry->Name;
        copy->Hostname = entry->Hostname;
        copy->port = entry->port;
        copy->Autoscan = entry->Autoscan;
        mEntries.Add(copy, copy->Key());
    }
}

std::shared_ptr<CPhonebookEntry> FPhonebook::EntryOf(const std::shared_ptr<platform::ListItem>& row) const {
    // Gives nullptr for no row and for a key that mEntries does not hold, so callers can pass the
    // selected item unchecked.
    if (!row || !mEntries.Contains(row->Key())) return nullptr;
    return mEntries.Item(row->Key());
}

void FPhonebook::FillList() {
    phonebookList->ListItems().Clear();
    for (const auto& entry : mEntries.Items()) {
        // The row takes the entry's key; without it EntryOf could not find the entry again.
        auto row = phonebookList->ListItems().Add(0, entry->Key(), entry->Name);
        row->SetSubItems(1, entry->Hostname);
        row->SetSubItems(2, entry->port);
        row->SetChecked(entry->Autoscan);
    }
    // Rows count from 1. With an empty list Delete and Console stay disabled, as the constructor
    // left them.
    if (phonebookList->ListItems().Count() > 0) {
        auto first = phonebookList->ListItems()(1);
        phonebookList->SetSelectedItem(first);
        cmdDelete->SetEnabled(true);
        cmdConsole->SetEnabled(true);
        ShowEntry(first);
    }
}

void FPhonebook::ShowEntry(const std::shared_ptr<platform::ListItem>& row) {
    auto entry = EntryOf(row);
    // Setting the texts raises Change events. Without the flag, EditBox_Change would take a
    // half-filled display for input by the user. A null row empties the boxes.
    mFilling = true;
    textName->SetText(entry ? entry->Name : std::string());
    textHostname->SetText(entry ? entry->Hostname : std::string());
    textPort->SetText(entry ? entry->port : std::string());
    mFilling = false;
}

void FPhonebook::EnableEditBoxes() {
    // In insert mode entries can be picked but not changed.
    const bool on = !mInsertMode && phonebookList->SelectedItem();
    for (platform::TextBox* t : {textName, textHostname, textPort}) t->SetEnabled(on);
}

// The common path after a change of selection, also with a null row: it then disables the buttons,
// empties the boxes and locks them.
void FPhonebook::SelectRow(const std::shared_ptr<platform::ListItem>& row) {
    cmdDelete->SetEnabled(static_cast<bool>(row));
    cmdConsole->SetEnabled(static_cast<bool>(row));
    ShowEntry(row);
    EnableEditBoxes();
}

void FPhonebook::FocusName() {
    // The box is disabled without a selection and in insert mode, and focus is moved only when it
    // can take it.
    if (textName->Enabled() && textName->Visible()) textName->SetFocus();
}

// Writes one box through to the selected row and its entry. `column` is 0 for name, 1 for hostname
// and 2 for port.
void FPhonebook::EditBox_Change(int column) {
    if (mFilling) return;
    auto row = phonebookList->SelectedItem();
    auto entry = EntryOf(row);
    if (!entry) return;
    platform::TextBox* boxes[] = {textName, textHostname, textPort};
    const std::string text = boxes[column]->Text();
    // The first column is not a sub-item, so its text is read and written in a different way from
    // the other two.
    const std::string cell = column == 0 ? row->Text() : row->SubItems(column);
    // An unchanged text ends here and spares the list a needless sort.
    if (text == cell) return;
    if (column == 0) {
        row->SetText(text);
        entry->Name = text;
    } else {
        row->SetSubItems(column, text);
        (column == 1 ? entry->Hostname : entry->port) = text;
    }
    KeepSorted(column);
}

// The rows stand as the arrow says: a text of the sorted column that changed puts its row in its place
// (the list itself sorts only when told; "...5603" stayed above "...5602" under the upward arrow).
void FPhonebook::KeepSorted(int column) {
    // A change in a column the list is not sorted by cannot move the row. With the list sorted by
    // hostname (key 1), editing the port (column 2) leaves the order alone.
    if (!phonebookList->Sorted() || phonebookList->SortKey() != column) return;
    // Sorted is already true at this point; setting it again is what makes the list sort. The
    // edited row may jump, so it is scrolled back into view.
    phonebookList->SetSorted(true);
    if (auto row = phonebookList->SelectedItem()) row->EnsureVisible();
}

// Other windows steer the form by these names: two choose the mode, and "DeviceChain" gives the
// document that Insert reports to. A value that is no object clears that target.
void FPhonebook::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    if (name == "ShowEdit") {
        SwitchMode(false);
    } else if (name == "ShowInsert") {
        SwitchMode(true);
    } else if (name == "DeviceChain") {
        mTarget = value.IsObject() ? std::dynamic_pointer_cast<IDocument>(value.GetObject()) : nullptr;
    }
}

// Switches the controls between the two modes. Form_Resize comes last, because the list takes over
// the space of Frame2 when that is hidden.
void FPhonebook::SwitchMode(bool insert) {
    mInsertMode = insert;
    SetCaption(insert ? "Insert from TCP/IP Phonebook" : "TCP/IP Phonebook");
    phonebookList->SetCheckboxes(!insert);
    cmdOk->SetCaption(insert ? "Insert" : "Save");
    // Insert needs a row to choose from, while Save stays possible with an empty list, so that a
    // user can delete the last entry.
    cmdOk->SetEnabled(!insert || phonebookList->ListItems().Count() > 0);
    cmdAdd->SetVisible(!insert);
    cmdDelete->SetVisible(!insert);
    Frame2->SetVisible(!insert);
    EnableEditBoxes();
    Form_Resize();
}

void FPhonebook::Show(const std::string&) {
    auto app = GetApplication();
    // Modeless, so the other windows stay usable. The calls after it bring a window that is
    // already open to the front.
    platform::Form::Show(platform::vbModeless, app ? app->DialogOwner() : nullptr);
    raise();
    activateWindow();
}

void FPhonebook::paintEvent(QPaintEvent* event) {
    ViewForm::paintEvent(event);
    // The focus is set at the first paint, when the box is visible. Later paints must leave it
    // alone, or the cursor would jump back to the name while the user types elsewhere.
    if (mPainted) return;
    mPainted = true;
    FocusName();
}

void FPhonebook::phonebookList_ColumnClick(int index) {
    // Column headers count from 1, whereas mSortOrders and SortKey count from 0: a click on
    // Hostname, index 2, uses slot 1 and key 1.
    if (index < 1 || index > 3) return;
    // The clicked column changes direction and the others go back to 1, so their next click starts
    // upwards again. After Name has been sorted and Port is clicked, Name forgets its direction.
    for (int i = 1; i <= 3; ++i)
        mSortOrders[i - 1] = i == index ? ToggleSortOrder(mSortOrders[i - 1]) : std::int16_t(1);
    // Order and key are set before Sorted, which does the sorting by them.
    phonebookList->SetSortOrder(mSortOrders[index - 1]);
    phonebookList->SetSortKey(index - 1);
    phonebookList->SetSorted(true);
    SetSortIcons(*phonebookList);
    if (auto row = phonebookList->SelectedItem()) row->EnsureVisible();
}

void FPhonebook::CheckAll(bool checked) {
    for (int i = 1; i <= phonebookList->ListItems().Count(); ++i) {
        auto row = phonebookList->ListItems()(i);
        row->SetChecked(checked);
        // The entry is set directly, so the result does not depend on whether a check set by code
        // raises ItemCheck.
        if (auto entry = EntryOf(row)) entry->Autoscan = checked;
    }
}

void FPhonebook::cmdAdd_Click() {
    auto entry = std::make_shared<CPhonebookEntry>();
    // Placeholder values that the user is expected to overwrite; the focus goes to the name box
    // for that.
    entry->Name = "New";
    entry->Hostname = "127.0.0.1";
    entry->port = "10001";
    // The entry goes in before its row is selected, because SelectRow fills the boxes through
    // EntryOf.
    mEntries.Add(entry, entry->Key());
    auto row = phonebookList->ListItems().Add(0, entry->Key(), entry->Name);
    row->SetSubItems(1, entry->Hostname);
    row->SetSubItems(2, entry->port);
    phonebookList->SetSelectedItem(row);
    SelectRow(row);
    FocusName();
}

void FPhonebook::cmdDelete_Click() {
    auto row = phonebookList->SelectedItem();
    if (!row) return;
    // The key is kept as a text of its own, as it is needed for two removals: the entry from
    // mEntries and the row from the list.
    const std::string key = row->Key();
    if (mEntries.Contains(key)) mEntries.Remove(key);
    phonebookList->ListItems().Remove(key);
    // The list decides which row is selected after the removal. It is null once the last row is
    // gone, and SelectRow then empties and locks the boxes.
    auto now = phonebookList->SelectedItem();
    if (now) phonebookList->SetSelectedItem(now);
    SelectRow(now);
    if (now) FocusName();
    if (phonebookList->ListItems().Count() == 0) {
        cmdDelete->SetEnabled(false);
        cmdConsole->SetEnabled(false);
    }
}

void FPhonebook::cmdOk_Click() {
    if (mInsertMode) {
        // Insert sends the host and the port as two separate notifications. Without a selected
        // entry or a target nothing is sent, but the window closes all the same.
        auto entry = EntryOf(phonebookList->SelectedItem());
        if (entry && mTarget) {
            auto source = std::dynamic_pointer_cast<IDocument>(GetApplication());
            mTarget->SendNotify(source, "TCPIPHost", vb::Variant(entry->Hostname));
            mTarget->SendNotify(source, "TCPIPPort", vb::Variant(entry->port));
        }
        platform::Unload(*this);
        return;
    }
    IPhonebook* app = deviceapp::Phonebook();
    if (!app) return;
    // Tested before the phonebook is cleared, so a refused save leaves the application's entries
    // as they were.
    if (!CheckedEntriesCanConnect()) return;
    auto& book = app->Phonebook();
    // The whole book is replaced rather than merged; this is how deleted entries disappear from
    // it.
    book.Clear();
    for (const auto& entry : mEntries.Items()) book.Add(entry, entry->Key());
    std::string error;
    if (app->SavePhonebook(error)) {
        platform::Unload(*this);
    } else {
        // The window stays open with its entries, so that the user can try to save again.
        platform::MsgBox(error, platform::vbOKOnly, kSaveErrorTitle);
    }
}

bool FPhonebook::CheckedEntriesCanConnect() {
    // Autoscan makes a transport for every checked entry: one that can never connect would cost every later
    // autoscan its whole time-out. The first such row is shown, with the box at fault.
    for (int i = 1; i <= phonebookList->ListItems().Count(); ++i) {
        auto row = phonebookList->ListItems()(i);
        auto entry = EntryOf(row);
        // Entries without a check are passed over and may be saved with incomplete fields.
        if (!entry || !entry->Autoscan) continue;
        const std::string problem = CheckTcpIpFields(entry->Hostname, entry->port);
        if (problem.empty()) continue;
        // The row is selected before the message, so the user sees the entry it speaks of and the
        // boxes below are filled and enabled for the focus.
        phonebookList->SetSelectedItem(row);
        row->EnsureVisible();
        SelectRow(row);
        platform::MsgBox(problem + "\r\n\r\nThe checked entry \"" + entry->Name +
                             "\" takes part in autoscan. Correct its hostname or port, or clear its check box, "
                             "then save again.",
                         platform::vbOKOnly | platform::vbExclamation, kTcpIpSettingsErrorTitle);
        // A hostname that is empty or only spaces gets the focus; for any other problem it goes to
        // the port.
        platform::TextBox* box = vb::Trim(entry->Hostname).empty() ? textHostname : textPort;
        if (box->Enabled() && box->Visible()) box->SetFocus();
        return false;
    }
    return true;
}

void FPhonebook::cmdConsole_Click() {
    // Taken from the boxes, so a console can be opened for an entry that has not been saved yet.
    const std::string host = textHostname->Text();
    const std::string port = textPort->Text();
    // A transport that can never connect would cost every later autoscan its whole time-out.
    if (const std::string problem = CheckTcpIpFields(host, port); !problem.empty()) {
        platform::MsgBox(problem, platform::vbOKOnly, kTcpIpSettingsErrorTitle);
        return;
    }
    auto app = GetApplication();
    auto* dataComm = app ? dynamic_cast<CDataComm*>(app->DataComm().get()) : nullptr;
    auto session = dataComm ? std::dynamic_pointer_cast<CLocalSession>(dataComm->FindSession("Local")) : nullptr;
    auto factory = DocViewFactory();
    // Each link from the application to the local session can be missing, and the click then does
    // nothing.
    if (!session || !factory) return;
    long number = 0;
    const bool numeric = PortNumber(port, number);
    // A transport that already serves this host and port is used again, so that one address does
    // not get two connections. Ports are compared as numbers, hosts as exact text, so a host
    // written in other capitals counts as a different one.
    std::shared_ptr<IDocument> found;
    for (const auto& transport : session->Transports()) {
        auto* telnet = dynamic_cast<CTelnetTransport*>(transport.get());
        if (telnet && numeric && telnet->Host() == host && telnet->port() == number) {
            found = transport;
            break;
        }
    }
    // Creation may give nothing, and then no console is shown.
    if (!found) found = std::dynamic_pointer_cast<IDocument>(session->CreateTelnetTransport(host, port));
    if (found) factory->ShowView("FTelnetConsole", found, "");
}

void FPhonebook::Form_Resize() {
    // A minimized window has no useful size to lay out.
    if (WindowState() == platform::vbMinimized) return;
    const bool frame2 = !mInsertMode;  // Frame2 is shown in edit mode only
    Frame2->Move(100, 100);
    const double listTop = frame2 ? Frame2->Top() + Frame2->Height() + 100 : 100;
    const double listWidth = Width() - 350;
    // At the starting height of 6000 this gives 6000 - 1635 - 850 = 3515. In edit mode Frame2
    // takes another 735, so the list is 2780 high with its top at 100 + 735 + 100 = 935.
    double listHeight = Height() - Frame1->Height() - 850;
    if (frame2) listHeight -= Frame2->Height();
    phonebookList->SetLeft(100);
    phonebookList->SetTop(listTop);
    // A window made very small gives negative sizes; the controls then keep their last valid ones.
    if (listWidth >= 0) {
        phonebookList->SetWidth(listWidth);
        Frame2->SetWidth(listWidth);
    }
    if (listHeight >= 0) phonebookList->SetHeight(listHeight);
    // Placed by the height the list really has, so the frame stays below it even when the new
    // height was not applied. With the numbers above its top is 935 + 2780 + 100 = 3815.
    Frame1->Move(150, phonebookList->Top() + phonebookList->Height() + 100);
}

void FPhonebook::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        // Setting the code to 0 marks the key as used, so that the focused control does not act on
        // it as well.
        keyCode = 0;
        ShowHelp("finder");
    } else if (keyCode == platform::vbKeyEscape) {
        keyCode = 0;
        // Escape closes the window just as Cancel does, without saving.
        platform::Unload(*this);
    }
}
