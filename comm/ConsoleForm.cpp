/*
 * Builds the console window and moves text both ways between it and a transport. Notifications
 * arrive in Update, which queues them as coloured lines, and the timer writes the queue to the log
 * pane; typed lines go through LineToSend into the history and on to the transport. Create makes
 * the bindings, then runs the derived console's hooks, then sends itself a "Nothing" update that
 * loads the window. mTermSize accompanies the pane's text through loading, appending and clearing,
 * so code that replaces the text must set it too.
 */
#include "comm/ConsoleForm.h"

#include <algorithm>

#include "comm/AppendToTerminal.h"
#include "comm/ITransport.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVLED.h"
#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/system/Timer.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace {

const char* const kConsoleTitle = "MixWeaver";
const char* const kBlurb =
    "This dialog facilitates interaction with the low-level communications \r\n"
    "port.\r\n"
    "\r\n"
    "Select the Console tab to view the send and receive data, or select \r\n"
    "the properties tab to change settings.";

platform::Label* FrameLabel(QWidget* parent, const char* name, const char* caption, double left, double top) {
    auto* l = new platform::Label(parent);
    l->SetName(name);
    l->SetCaption(caption);
    // As wide as its caption in our face ("Device Type" is wider than designed), up to the box beside it.
    l->Move(left, top, std::max(1000.0, l->CaptionWidth()), 255);
    return l;
}

// Locked because its text comes from the document, through the bindings made in Create.
platform::TextBox* FrameBox(QWidget* parent, const char* name, double left, double top, double width) {
    auto* t = new platform::TextBox(parent);
    t->SetName(name);
    t->SetLocked(true);
    t->Move(left, top, width, 315);
    return t;
}

} // namespace

// The controls are made with plain new and belong to their Qt parents, which delete them; only the
// timer and the history are held by smart pointers here.
ConsoleForm::ConsoleForm(QWidget* parent) : ViewForm(parent) {
    // Lets the form see keys before the focused control does, so F1 also works from the entry
    // line.
    SetKeyPreview(true);
    mHistory = std::make_shared<cHistory>();

    tbBlurb = new platform::TextBox(this, true);
    tbBlurb->SetName("tbBlurb");
    tbBlurb->SetText(kBlurb);
    tbBlurb->SetLocked(true);
    tbBlurb->setStyleSheet("background-color: palette(button);");
    tbBlurb->setFocusPolicy(Qt::NoFocus);
    tbBlurb->SetScrollBars(false);
    tbBlurb->Move(30, 30, 7260, 1380);

    ssTabs = new platform::SSTab(this);
    ssTabs->SetName("ssTabs");
    ssTabs->SetTabs(2);
    ssTabs->SetTabCaption(0, "Console");
    ssTabs->SetTabCaption(1, "Properties");

    QWidget* console = ssTabs->Container(0);
    txtTerm = new platform::RichTextBox(console);
    txtTerm->SetName("txtTerm");
    txtTerm->SetLocked(true);
    txtEntry = new platform::TextBox(console);
    txtEntry->SetName("txtEntry");
    txtEntry->Move(30, 0, 6000, 315);
    abOnline = new KIRVButton(console);
    // Placed anew, the lamps take their defaults first: without them they light black.
    abOnline->InitProperties();
    abOnline->setObjectName("abOnline");
    abOnline->SetCaption("Online");
    // Only the size given here lasts; LayoutConsoleTab works out the position of this button and
    // of the two below from these widths.
    abOnline->Move(0, 0, 1215, 495);
    cmdClear = new platform::CommandButton(console);
    cmdClear->SetName("cmdClear");
    cmdClear->SetCaption("Clear");
    cmdClear->Move(0, 0, 1215, 375);
    cmdPing = new platform::CommandButton(console);
    cmdPing->SetName("cmdPing");
    cmdPing->SetCaption("Ping All");
    cmdPing->Move(0, 0, 1215, 375);

    QWidget* properties = PropertiesPage();
    Label1 = new platform::Label(properties);
    Label1->SetName("Label1");
    Label1->SetCaption("Port:");
    Label1->Move(240, 540, 600, 255);
    cboPort = new platform::ComboBox(properties, platform::vbComboDropdownList);
    cboPort->SetName("cboPort");
    cboPort->Move(900, 480, 1335, 315);
    Frame2 = new platform::Frame(properties);
    Frame2->SetName("Frame2");
    Frame2->SetCaption("Attached Device");
    Frame2->Move(4320, 480, 2760, 2340);
    lbType = FrameLabel(Frame2, "lbType", "Device Type", 180, 390);
    tbType = FrameBox(Frame2, "tbType", 1260, 360, 1320);
    lbID = FrameLabel(Frame2, "lbID", "ID", 180, 810);
    tbID = FrameBox(Frame2, "tbID", 1260, 780, 600);
    DeviceFound = new KIRVLED(Frame2);
    DeviceFound->InitProperties();
    DeviceFound->setObjectName("DeviceFound");
    DeviceFound->SetAlignment(KIRVLED::CaptionRight);
    DeviceFound->SetCaption("Quorvix Device Found");
    DeviceFound->Move(180, 1230, 2400, 315);
    cmdUpdate = new platform::CommandButton(Frame2);
    cmdUpdate->SetName("cmdUpdate");
    cmdUpdate->SetCaption("Update Firmware");
    cmdUpdate->SetEnabled(false);
    cmdUpdate->Move(180, 1770, 1695, 375);
    cbApply = new platform::CommandButton(properties);
    cbApply->SetName("cbApply");
    cbApply->SetCaption("Apply");
    cbApply->Move(4320, 3000, 1215, 375);
    cbOpen = new platform::CommandButton(properties);
    cbOpen->SetName("cbOpen");
    cbOpen->SetCaption("Open Port");
    cbOpen->Move(5865, 3000, 1215, 375);

    sbrStatus = new platform::StatusBar(this);
    sbrStatus->SetName("sbrStatus");
    sbrStatus->AddPanel("Status", "", "Communications Port Status");
    sbrStatus->AddPanel("Settings", "Settings:", "Communications Port Settings");

    // Form_Load enables the timer once the log copy is done, and Unload disables it.
    ConsoleUpdateTimer = std::make_unique<platform::Timer>("ConsoleUpdateTimer");
    ConsoleUpdateTimer->SetInterval(kUpdateInterval);
    ConsoleUpdateTimer->Tick.Connect([this] { ConsoleUpdateTimer_Timer(); });

    Move(Left(), Top(), 7500, 7200);

    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Form_Resize(); });
    Unload.Connect([this](bool&) { ConsoleUpdateTimer->SetEnabled(false); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    txtEntry->KeyDown.Connect([this](int& keyCode, int shift) { txtEntry_KeyDown(keyCode, shift); });
    txtTerm->Click.Connect([this] { txtTerm_Click(); });
    abOnline->Click.Connect([this] { abOnline_Click(); });
    cmdClear->Click.Connect([this] { cmdClear_Click(); });
    cmdPing->Click.Connect([this] { cmdPing_Click(); });
    // The handlers run after construction, so the virtual ones such as this reach the derived
    // console's override.
    cbOpen->Click.Connect([this] { cbOpen_Click(); });
    cbApply->Click.Connect([this] { cbApply_Click(); });
    ssTabs->Click.Connect([this](int previous) { ssTabs_Click(previous); });
}

// Defined here and not in the header, where platform::Timer is only declared: unique_ptr needs the
// complete type to delete it.
ConsoleForm::~ConsoleForm() = default;

QWidget* ConsoleForm::PropertiesPage() const { return ssTabs->Container(1); }

void ConsoleForm::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                         const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    ViewForm::Create(document, viewTemplate, factory, implementer);
    if (auto bindings = BindingCollection()) {
        struct Bound {
            QObject* Control;
            const char* Property;
            const char* Attribute;
        };
        // Several controls share one attribute: DeviceFound lights the lamp and also shows or
        // hides the ID and type boxes with their labels, and Online drives both the button's lamp
        // and whether Ping All is enabled.
        const Bound table[] = {
            {abOnline, "Value", "Online"},          {cmdPing, "Enabled", "Online"},
            {DeviceFound, "Value", "DeviceFound"},  {tbID, "Visible", "DeviceFound"},
            {tbID, "Text", "AttachedDeviceID"},     {lbID, "Visible", "DeviceFound"},
            {tbType, "Visible", "DeviceFound"},     {tbType, "Text", "AttachedDeviceType"},
            {lbType, "Visible", "DeviceFound"},
        };
        for (const Bound& b : table) {
            // Caught row by row, so one binding that fails is logged and the rest are still made.
            try {
                bindings->Add(b.Control, b.Property, b.Attribute, "", "", "Value");
            } catch (const std::exception& e) {
                LogError(Name(), "IView_Create", 0, e.what());
            }
        }
    }
    BindOwn();
    AfterCreate();
    // Loads the window if it is not loaded yet, sets the title and calls RefreshOwn; the value is
    // not used for this name.
    Update(Document(), "Nothing", vb::Variant());
}

void ConsoleForm::Form_Load() {
    mHistory->SetMax(kHistoryMax);
    mHistoryIndex = 0;
    if (OwnTransport()) {
        // An exception from the copy is swallowed so that the window still opens.
        try {
            txtTerm->SetRichText(TransportRichText());
        } catch (const std::exception&) {
        }
        // The append in the timer is handed this count, so it has to start from the transport's
        // figure; without a transport it stays 0.
        mTermSize = TransportTermSize();
    }
    LoadOwn();
    // Enabled after the copy, because SetRichText would replace lines the timer had already
    // written.
    ConsoleUpdateTimer->SetEnabled(true);
    Form_Resize();
}

void ConsoleForm::Show(const std::string&) {
    try {
        // Aims past the last counted character to put the caret at the end of the log; a failure
        // here must not keep the window from showing.
        txtTerm->SetSelStart(mTermSize + 10);
    } catch (const std::exception&) {
    }
    auto app = GetApplication();
    platform::Form::Show(platform::vbModeless, app ? app->DialogOwner() : nullptr);
    // A console that is already open, perhaps behind other windows, is brought to the front as
    // well.
    raise();
    activateWindow();
}

void ConsoleForm::SetTitleFromDocument() {
    if (auto document = Document()) SetCaption(document->InstanceName());
}

void ConsoleForm::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    if (name == "Nothing") {
        // "Nothing" can come again later; the window is loaded only once, while the title and
        // RefreshOwn are renewed each time.
        if (!Loaded()) platform::Load(*this);
        SetTitleFromDocument();
        RefreshOwn();
    } else if (name == "ReceivePkt") {
        Queue(value, kReceiveColor);
    } else if (name == "SendPkt") {
        Queue(value, kSendColor);
    } else if (name == "ReceiveError") {
        Queue(value, kErrorColor);
    } else if (name == "ClearBuffer") {
        txtTerm->SetText("");
        mTermSize = 0;
    } else if (name == "Resize") {
        // Matches none of the window states, so a value that cannot be converted leaves the window
        // as it is.
        int state = -1;
        try {
            state = vb::CInt(value);
        } catch (const vb::VBError&) {
        }
        if (state == platform::vbMinimized) SetWindowState(platform::vbMinimized);
        else if (state == platform::vbNormal || state == platform::vbMaximized) SetWindowState(platform::vbNormal);
    } else {
        UpdateOwn(name, value);
    }
}

// Drops a value that has no text form. The line end is added here, so "OK" is queued as "OK" plus
// CR LF in the given colour.
void ConsoleForm::Queue(const vb::Variant& value, std::uint32_t color) {
    std::string text;
    try {
        text = vb::CStr(value);
    } catch (const vb::VBError&) {
        return;
    }
    mDisplayQueue.Add(CDisplayList{text + "\r\n", color});
}

void ConsoleForm::ConsoleUpdateTimer_Timer() {
    if (mDisplayQueue.Count() == 0) return;
    // One repaint per tick, not one per line: a busy port queues hundreds of lines between two ticks.
    txtTerm->setUpdatesEnabled(false);
    struct Repaint {
        QWidget* Pane;
        // A destructor turns painting back on even if the append throws; otherwise the pane would
        // stay frozen.
        ~Repaint() { Pane->setUpdatesEnabled(true); }
    } repaint{txtTerm};
    AppendQueueToTerminal(txtTerm, mTermSize, mDisplayQueue);
}

// --- The entry line ---

void ConsoleForm::txtEntry_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyReturn) {
        keyCode = 0;  // no beep, no default button
        if (OwnTransport()) SendTyped();
    } else if (keyCode == platform::vbKeyUp) {
        keyCode = 0;
        // Up shows the entry and then steps, Down steps and then shows. After a send the index is
        // 1, so two Ups show entries 1 and 2 and leave it at 3; a Down then goes to 2 and shows
        // that entry.
        ShowHistoryEntry();
        ++mHistoryIndex;
    } else if (keyCode == platform::vbKeyDown) {
        keyCode = 0;
        --mHistoryIndex;
        ShowHistoryEntry();
    }
}

// Selects the whole entry, so that the next typed character replaces it.
void ConsoleForm::ShowHistoryEntry() {
    txtEntry->SetText(mHistory->GetString(mHistoryIndex));
    txtEntry->SetSelStart(0);
    txtEntry->SetSelLength(static_cast<int>(txtEntry->Text().size()));
}

void ConsoleForm::SendTyped() {
    std::string line;
    if (!LineToSend(txtEntry->Text(), line)) return;
    // Removes at most two leading CR or LF characters: CR LF "AB" becomes "AB", while a second CR
    // LF pair in front would stay. A line that is empty afterwards is still recorded and sent.
    for (int i = 0; i < 2; ++i) {
        if (!line.empty() && (line[0] == '\r' || line[0] == '\n')) line.erase(0, 1);
    }
    mHistory->AddString(line);
    // Recall starts over at 1 after each send, wherever Up and Down had left the index.
    mHistoryIndex = 1;
    if (ITransport* transport = OwnTransport()) transport->Send(line);
    txtEntry->SetText("");
}

// --- Buttons ---

void ConsoleForm::abOnline_Click() {
    // The lamp's new state goes to "Online" at once, which opens or closes the port.
    if (auto* own = platform::Control::Of(abOnline)) {
        // Validate needs a variable to write its answer to, but the answer is not read:
        // AfterOnlineClick runs whatever a handler puts there.
        bool cancel = false;
        own->Validate.Raise(cancel);
    }
    AfterOnlineClick();
}

void ConsoleForm::cmdClear_Click() {
    if (!OwnTransport()) return;
    // The pane's text is not touched here; Update empties it when "ClearBuffer" arrives.
    ClearTransportBuffer();
    mTermSize = 0;
}

void ConsoleForm::cmdPing_Click() {
    ITransport* transport = OwnTransport();
    // Tested here although the button is bound to Online, since Create carries on when a binding
    // fails.
    if (!transport || !transport->Online()) return;
    std::string ping = "***PING";
    transport->Send(ping);
}

void ConsoleForm::ShowFailure(const std::string& description) {
    platform::MsgBox(description, platform::vbOKOnly | platform::vbExclamation, kConsoleTitle);
}

// --- Layout ---

void ConsoleForm::Form_Resize() {
    // Setting the width or height below can raise Resize again; the flag turns that nested call
    // away, and its destructor clears it on the early return too.
    if (mLaying) return;
    struct Laying {
        bool& Flag;
        explicit Laying(bool& f) : Flag(f) { Flag = true; }
        ~Laying() { Flag = false; }
    } laying(mLaying);
    // The minimum size is enforced only in the normal state.
    if (WindowState() == platform::vbNormal) {
        if (Width() < kMinWidth) SetWidth(kMinWidth);
        if (Height() < kMinHeight) SetHeight(kMinHeight);
    }
    if (WindowState() == platform::vbMinimized || Width() <= 0 || Height() <= 0) return;
    sbrStatus->PlaceAtBottom(ScaleWidth(), ScaleHeight());
    tbBlurb->Move(30, 30);
    // What is left for the tabs. At a form height of 7200 with the blurb 1380 high, 7200 - 1380 -
    // 550 leaves 5270, less the status bar's height.
    const double tabHeight = Height() - (sbrStatus->Height() + tbBlurb->Height() + 150 + 400);
    // Clamped at zero, because a small window would otherwise give a negative size.
    ssTabs->Move(30, tbBlurb->Top() + tbBlurb->Height() + 30, std::max(0.0, Width() - 150), std::max(0.0, tabHeight));
    // The Console tab is laid out only while it is in front; ssTabs_Click catches up when the user
    // returns to it.
    if (ssTabs->Tab() == 0) LayoutConsoleTab();
}

void ConsoleForm::LayoutConsoleTab() {
    // The tab strip's own height: where the tabs' client area begins.
    const double strip = ssTabs->Strip().ClientTop();
    const double paneWidth = std::max(0.0, ssTabs->Width() - 60);
    // Reserves room below the pane for the entry line and the buttons: with heights of 315 and 375
    // that is 315 + 120 + 375 + 300 = 1110, besides the strip.
    const double paneHeight =
        std::max(0.0, ssTabs->Height() - (strip + txtEntry->Height() + 120 + cmdClear->Height() + 300));
    // A tab's container covers the whole control, strip included, so its twips count from the control's top.
    txtTerm->Move(30, strip + 30, paneWidth, paneHeight);
    txtEntry->Move(30, txtTerm->Top() + txtTerm->Height() + 30, paneWidth, txtEntry->Height());
    // Each control is placed from the one before, so the order matters. With a pane 7290 wide
    // starting at 30, Online is centred at about 3067, Clear follows at about 4582 and Ping All
    // stands at about 1552.
    abOnline->Move(txtTerm->Left() + txtTerm->Width() / 2 - abOnline->Width() / 2,
                   txtEntry->Top() + txtEntry->Height() + 150);
    cmdClear->Move(abOnline->Left() + abOnline->Width() + 300, abOnline->Top());
    cmdPing->Move(abOnline->Left() - cmdPing->Width() - 300, abOnline->Top());
}

void ConsoleForm::ssTabs_Click(int) {
    if (ssTabs->Tab() == 0) LayoutConsoleTab();
}

void ConsoleForm::Form_KeyDown(int& keyCode, int) {
    if (keyCode != platform::vbKeyF1) return;
    // Zeroed to mark the key as used, so the focused control does not act on it as well.
    keyCode = 0;
    ShowHelp("finder");
}
