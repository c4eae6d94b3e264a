/*
 * Fills the serial port's setting controls, shows the port's present state in them and carries the
 * user's choices back to the CRS232Transport that is the form's document. State flows in through
 * RefreshOwn and UpdateOwn, which read the transport again and select the matching entries. It
 * flows out through Apply, which runs the port number, handshaking, RTS and settings text in that
 * order and stops at the first failure. The lists must be filled by LoadOwn before an entry can be
 * selected. The transport is looked up anew on each use, so the handlers here cope with a form
 * that has no serial document.
 */
#include "comm/FDataConsole.h"

#include "comm/CRS232Transport.h"
#include "comm/IDevice.h"
#include "comm/PortSettingsText.h"
#include "framework/BindingCollection.h"
#include "framework/MDebug.h"
#include "framework/RecordValues.h"
#include "platform/io/SerialPortControl.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/StatusBar.h"

namespace {

// These texts are both what the user sees and what Apply passes to BuildPortSettings, and EntryOf
// looks them up when the port's settings are shown. A changed spelling therefore changes the
// settings text as well.
const char* const kSpeeds[] = {"110",   "300",   "600",   "1200",  "2400",  "4800",   "9600",   "14400",
                               "19200", "28800", "38400", "56000", "57600", "115200", "128000", "256000"};
const char* const kDataBits[] = {"4", "5", "6", "7", "8"};
// SelectSettingsEntries recognises a parity by its first letter alone, so the first letters here
// have to stay different from each other.
const char* const kParities[] = {"Even", "Odd", "None", "Mark", "Space"};
const char* const kStopBits[] = {"1", "1.5", "2"};
// Bounds both the filling of cboPort and the check in SelectPortEntry; the two must agree for
// index and port number to match.
constexpr int kListedPorts = 16;

// Drop-down list style limits the user to the listed entries, so that Apply can work from
// ListIndex and Text without checking typed input.
platform::ComboBox* SettingList(QWidget* parent, const char* name, double left, double top, double width) {
    auto* c = new platform::ComboBox(parent, platform::vbComboDropdownList);
    c->SetName(name);
    c->Move(left, top, width, 315);
    return c;
}

platform::Label* SettingLabel(QWidget* parent, const char* name, const char* caption, double left, double top,
                              double width) {
    auto* l = new platform::Label(parent);
    l->SetName(name);
    l->SetCaption(caption);
    l->Move(left, top, width, 255);
    return l;
}

// The entry whose text is `text` (compared in capitals), or -1.
int EntryOf(const platform::ComboBox& list, const std::string& text) {
    // The first match wins, and -1 can go straight into SetListIndex, where it means that no entry
    // is selected.
    for (int i = 0; i < list.ListCount(); ++i)
        if (vb::UCase(list.List(i)) == vb::UCase(vb::Trim(text))) return i;
    return -1;
}

} // namespace

FDataConsole::FDataConsole(QWidget* parent) : ConsoleForm(parent) {
    SetName("FDataConsole");
    SetCaption("Serial Data Console");
    // Serial() is asked when the update runs, not now, because the form has no document yet during
    // construction. A null device, as handed over for the boot loader, stays null through the
    // cast.
    mFirmwareUpdate = [this](const std::string& path, const DocumentRef& device, QWidget* owner, bool recommend,
                             bool hide) {
        CRS232Transport* serial = Serial();
        return serial && serial->UpdateMicrocode(path, std::dynamic_pointer_cast<IDevice>(device), owner,
                                                 recommend, hide);
    };
    // ShowHandshakingPanel addresses this panel by the number 3, so it has to be added as the
    // third one.
    sbrStatus->AddPanel("Handshaking", "Handshaking");

    QWidget* page = PropertiesPage();
    fraConnection = new platform::Frame(page);
    fraConnection->SetName("fraConnection");
    fraConnection->SetCaption("Connection Preferences");
    fraConnection->Move(240, 960, 3900, 1530);
    Frame1 = new platform::Frame(fraConnection);
    Frame1->SetName("Frame1");
    Frame1->SetCaption("Maximum Speed");
    Frame1->Move(120, 270, 1560, 705);
    cboSpeed = SettingList(Frame1, "cboSpeed", 120, 270, 1320);
    Label3 = SettingLabel(fraConnection, "Label3", "Data Bits:", 2040, 480, 960);
    cboDataBits = SettingList(fraConnection, "cboDataBits", 3000, 420, 780);
    Label4 = SettingLabel(fraConnection, "Label4", "Parity:", 120, 1140, 780);
    cboParity = SettingList(fraConnection, "cboParity", 900, 1080, 1080);
    Label5 = SettingLabel(fraConnection, "Label5", "Stop Bits:", 2040, 1140, 960);
    cboStopBits = SettingList(fraConnection, "cboStopBits", 3000, 1080, 780);

    Frame5 = new platform::Frame(page);
    Frame5->SetName("Frame5");
    Frame5->SetCaption("&Flow Control");
    Frame5->Move(240, 2640, 3900, 1095);
    const char* captions[] = {"None", "Xon/Xoff", "RTS", "Xon/RTS"};
    // The index is also the handshaking number: it is stored in mFlowControl on a click and used
    // by SelectFlowOption to find the button. The four stand in two columns; index 2 goes to left
    // 180, top 660, and index 3 to left 1260, top 660.
    for (int i = 0; i < 4; ++i) {
        auto* b = new platform::OptionButton(Frame5);
        b->SetCaption(captions[i]);
        b->Move(i % 2 == 0 ? 180 : 1260, i < 2 ? 300 : 660, 1080, 315);
        // The user can choose only None (0) and RTS (2); the other two buttons are there to show a
        // value.
        b->SetEnabled(i == 0 || i == 2);
        optFlow.Add(i, b);
        b->Click.Connect([this, i] { mFlowControl = static_cast<std::int16_t>(i); });
    }
    ckRTSEnable = new platform::CheckBox(Frame5);
    ckRTSEnable->SetName("ckRTSEnable");
    ckRTSEnable->SetCaption("RTS Enable");
    // The user cannot change this box; ShowRTSEnable sets it from the port and Apply writes its
    // state back.
    ckRTSEnable->SetEnabled(false);
    ckRTSEnable->Move(2400, 300, 1440, 315);

    cmdUpdate->Click.Connect([this] { cmdUpdate_Click(); });
}

FDataConsole::~FDataConsole() = default;

// Gives nullptr both without a document and with a document of another type, which is why callers
// test the result.
CRS232Transport* FDataConsole::Serial() const { return dynamic_cast<CRS232Transport*>(Document().get()); }

// Methods that go through Control() start from here, so that they need no second check for the
// port object.
CRS232Transport* FDataConsole::SerialWithPort() const {
    CRS232Transport* serial = Serial();
    return serial && serial->Control() ? serial : nullptr;
}

ITransport* FDataConsole::OwnTransport() const { return Serial(); }
std::string FDataConsole::TransportRichText() const { return Serial() ? Serial()->RichText() : std::string(); }
std::int32_t FDataConsole::TransportTermSize() const { return Serial() ? Serial()->TermSize() : 0; }
void FDataConsole::ClearTransportBuffer() {
    if (auto* serial = Serial()) serial->ClearBuffer();
}

// When the decoding throws, `line` keeps its former content and the caller must go by the false
// result.
bool FDataConsole::LineToSend(const std::string& typed, std::string& line) {
    try {
        line = UnescapeString(typed);
        return true;
    } catch (const vb::VBError&) {
        // The device's escapes stand for codes 0 to 255 only; a line with another would go out changed.
        ShowFailure("Nothing was sent: an escape in the line gives a code outside 0 to 255.");
        return false;
    }
}

void FDataConsole::FillSettingsLists() {
    // Port n stands at index n - 1, a rule that SelectPortEntry and Apply both count on.
    for (int port = 1; port <= kListedPorts; ++port) cboPort->AddItem("Com" + std::to_string(port));
    for (const char* s : kSpeeds) cboSpeed->AddItem(s);
    for (const char* s : kDataBits) cboDataBits->AddItem(s);
    for (const char* s : kParities) cboParity->AddItem(s);
    for (const char* s : kStopBits) cboStopBits->AddItem(s);
}

void FDataConsole::LoadOwn() {
    // The lists are filled even without a serial document; only the status panels need one.
    FillSettingsLists();
    if (Serial()) {
        ShowSettingsPanel();
        ShowHandshakingPanel();
    }
}

void FDataConsole::BindOwn() {
    // The button follows the attached device only once an update is connected to act on its click.
    if (mFirmwareUpdate) {
        if (auto bindings = BindingCollection()) bindings->Add(cmdUpdate, "Enabled", "DeviceFound", "", "", "Value");
    }
}

void FDataConsole::ConnectFirmwareUpdate(FirmwareUpdate update) {
    // Has to be read before the move below overwrites the member. Replacing one update by another
    // must not bind the button a second time, and without a document there is nothing to bind to
    // yet.
    const bool first = !mFirmwareUpdate;
    mFirmwareUpdate = std::move(update);
    if (first && mFirmwareUpdate && Document()) BindOwn();
}

void FDataConsole::AfterCreate() {
    if (auto* serial = Serial()) {
        try {
            // Publishes the port's actual state as the value "Online". A failure is logged and
            // swallowed, so that the window still opens.
            serial->SetControlValue("Online", serial->PortOpen());
        } catch (const std::exception& e) {
            LogError("FDataConsole", "IView_Create", 0, e.what());
        }
    }
}

void FDataConsole::ShowSettingsPanel() {
    // The settings text comes from the transport itself, so the panel can be filled before there
    // is a port object.
    if (auto* serial = Serial()) sbrStatus->Panels(2).SetText(serial->Settings());
}

void FDataConsole::ShowHandshakingPanel() {
    if (auto* serial = Serial()) sbrStatus->Panels(3).SetText(serial->Handshaking() != 0 ? "RTS" : "None");
}

// Port 3 selects index 2, "Com3"; port 16 is the last with an entry, and 0 or 17 clears the
// selection.
void FDataConsole::SelectPortEntry(int port) {
    // A number beyond the list (only a hand-edited setting gives one) shows no entry.
    cboPort->SetListIndex(port >= 1 && port <= kListedPorts ? port - 1 : -1);
}

void FDataConsole::SelectFlowOption() {
    auto* serial = SerialWithPort();
    if (!serial) return;
    const int handshaking = serial->Handshaking();
    // The number comes from the transport and indexes the control array, so one outside 0 to 3
    // leaves the buttons as they are.
    if (handshaking >= 0 && handshaking < optFlow.Count()) optFlow(handshaking).SetValue(true);
}

void FDataConsole::ShowRTSEnable() {
    if (auto* serial = SerialWithPort()) ckRTSEnable->SetValue(serial->Control()->RTSEnable() ? 1 : 0);
}

void FDataConsole::SelectSettingsEntries() {
    auto* serial = SerialWithPort();
    if (!serial) return;
    const PortSettingsFields fields = SplitPortSettings(serial->Settings());
    // A value that is not in its list gives -1 and leaves that list without a selection, and Apply
    // then does not touch the settings text.
    cboSpeed->SetListIndex(EntryOf(*cboSpeed, fields.Speed));
    cboDataBits->SetListIndex(EntryOf(*cboDataBits, fields.DataBits));
    cboStopBits->SetListIndex(EntryOf(*cboStopBits, fields.StopBits));
    // The parity arrives as a single character, zero when there is none. 'N' matches "None" and
    // selects index 2; without a match the list shows no entry.
    int parity = -1;
    for (int i = 0; i < cboParity->ListCount(); ++i)
        if (fields.Parity && vb::UCase(cboParity->List(i).substr(0, 1)) == vb::UCase(std::string(1, fields.Parity))) parity = i;
    cboParity->SetListIndex(parity);
}

void FDataConsole::RefreshOwn() {
    auto* serial = SerialWithPort();
    if (!serial) return;
    SelectPortEntry(serial->port());
    SelectFlowOption();
    ShowHandshakingPanel();
    ShowRTSEnable();
    SelectSettingsEntries();
}

void FDataConsole::UpdateOwn(const std::string& name, const vb::Variant& value) {
    // "Settings" and "Handshaking" are read again from the transport and ignore `value`, so
    // AfterOnlineClick may pass an empty one.
    if (name == "Settings") {
        ShowSettingsPanel();
        SelectSettingsEntries();
    } else if (name == "Port") {
        // CInt throws on a text that is no number and on one beyond 16 bits; the list then keeps
        // its selection.
        try {
            SelectPortEntry(vb::CInt(value));
        } catch (const vb::VBError&) {
        }
    } else if (name == "Handshaking") {
        SelectFlowOption();
        ShowRTSEnable();
        ShowHandshakingPanel();
    }
}

void FDataConsole::AfterOnlineClick() {
    UpdateOwn("Settings", vb::Variant());
    UpdateOwn("Handshaking", vb::Variant());
}

bool FDataConsole::Apply() {
    auto* serial = SerialWithPort();
    if (!serial) return false;
    const std::int16_t oldPort = serial->port();
    // Without a selected entry the port stays: the user may only have changed the flow control.
    const std::int16_t newPort =
        cboPort->ListIndex() >= 0 ? static_cast<std::int16_t>(cboPort->ListIndex() + 1) : oldPort;
    // The port number is touched only when it differs, so applying other settings does not
    // interrupt an open connection. An open port is closed first, renumbered, then opened again.
    if (newPort != oldPort) {
        std::string failure;
        const bool wasOpen = serial->PortOpen();
        if (wasOpen) {
            serial->SetPortOpen(false);
            if (serial->PortOpen()) failure = serial->TakeLastError();
        }
        if (failure.empty()) {
            serial->SetPort(newPort);
            failure = serial->TakeLastError();
        }
        // The failure text doubles as the progress flag: while it is empty the next step runs. A
        // port that was closed before the change stays closed.
        if (failure.empty() && wasOpen) {
            serial->SetPortOpen(true);
            if (!serial->PortOpen()) {
                failure = serial->TakeLastError();
                if (failure.empty()) failure = "Port " + std::to_string(newPort) + " could not be opened.";
            }
        }
        if (!failure.empty()) {
            ShowFailure(failure);
            // Puts the old number back, so that transport and connection agree again. The message
            // this may leave is taken and dropped, because the user has already been told the real
            // cause.
            serial->SetPort(oldPort);
            serial->TakeLastError();
            return false;
        }
    }
    // Sends the number stored by the option buttons' clicks, whether or not the port number
    // changed.
    serial->SetHandshaking(mFlowControl);
    if (std::string failure = serial->TakeLastError(); !failure.empty()) {
        ShowFailure(failure);
        return false;
    }
    // This call goes to the port object directly and reports failure by throwing, whereas the
    // transport's own setters leave a message for TakeLastError.
    try {
        serial->Control()->SetRTSEnable(ckRTSEnable->Value() == 1);
    } catch (const vb::VBError& e) {
        ShowFailure(e.Description);
        return false;
    }
    // The settings text needs all four parts. If one list has no selection, the port keeps its
    // present settings.
    if (cboSpeed->ListIndex() >= 0 && cboParity->ListIndex() >= 0 && cboDataBits->ListIndex() >= 0 &&
        cboStopBits->ListIndex() >= 0) {
        serial->SetSettings(BuildPortSettings(cboSpeed->Text(), cboParity->Text(), cboDataBits->Text(), cboStopBits->Text()));
        if (std::string failure = serial->TakeLastError(); !failure.empty()) {
            ShowFailure(failure);
            // The port refused the new text, so the lists go back to what it really uses.
            SelectSettingsEntries();
            return false;
        }
    }
    return true;
}

void FDataConsole::cbApply_Click() { Apply(); }

void FDataConsole::cbOpen_Click() {
    auto* serial = SerialWithPort();
    if (!serial) return;
    Apply();
    // Read after Apply, which may itself close and reopen the port; the toggle starts from the
    // state Apply left.
    const bool wanted = !serial->PortOpen();
    // Drops an older message, so that the one taken below belongs to this opening or closing.
    serial->TakeLastError();
    serial->SetPortOpen(wanted);
    const std::string failure = serial->TakeLastError();
    // Both the state and the message are tested, since a port can miss the wanted state without
    // giving a reason; the user then gets a general sentence.
    if (serial->PortOpen() != wanted || !failure.empty())
        ShowFailure(failure.empty() ? "The port could not be " + std::string(wanted ? "opened." : "closed.") : failure);
    sbrStatus->Panels(2).SetText(serial->Control()->Settings());
}
