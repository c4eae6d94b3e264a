/*
 * Shows and edits one device chain on four tabs: its description and transport, its devices,
 * communication diagnostics, and a lamp for each device address. The constructor builds the
 * controls and connects their events; Create attaches the document and then loads the form, and
 * Form_Load binds controls to chain attributes by name. After that, bound values travel through
 * the bindings, while Update handles what has no binding: the caption, the device rows, the
 * acknowledge lamp, the send queue bar and the Comm #N entry. User edits reach the chain through
 * validation, which the transport box ignores until mPageLoaded is set. The Settings and Console
 * buttons first make sure that the chain has a transport object, creating the selected one if
 * needed.
 */
#include "project/views/FDeviceChainPropertyPage.h"

#include <cmath>

#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/FRS232Preferences.h"
#include "comm/FTelnetPreferences.h"
#include "comm/IDevice.h"
#include "comm/ITransport.h"
#include "controls/KIRVButton.h"
#include "controls/KIRVLED.h"
#include "framework/BindingCollection.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/ShortcutKeys.h"
#include "platform/instruments/iLedBarX.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "project/CDeviceChain.h"
#include "project/IgnoreErrors.h"
#include "project/LenientValues.h"

namespace {

const char* const kChainPageClass = "FDeviceChainPropertyPage";

} // namespace

// The order of the tab titles fixes the container indexes used below: 0 Properties, 1 Devices, 2
// Diagnostics, 3 Activity. Layout compares the titles themselves, so a renamed tab has to be
// renamed there too.
FDeviceChainPropertyPage::FDeviceChainPropertyPage(QWidget* parent)
    : DocumentPropertyPage(kChainPageClass, "Device Chain", {"Properties", "Devices", "Diagnostics", "Activity"},
                           kDesignWidth, kDesignHeight, parent) {
    // --- Properties ---
    QWidget* properties = ssTabs->Container(0);
    Label6 = PageLabel(properties, "Description", 240, 480, 2400);
    tbDescription = new platform::TextBox(properties, true);
    tbDescription->SetName("tbDescription");
    tbDescription->Move(240, 720, 6855, 1575);
    frmCommunications = new platform::Frame(properties);
    frmCommunications->SetName("frmCommunications");
    frmCommunications->SetCaption("Communications");
    frmCommunications->Move(240, 2595, 6855, 2055);
    PageLabel(frmCommunications, "Transport", 240, 420, 1080);
    cbTransport = new platform::ComboBox(frmCommunications, platform::vbComboDropdownList);
    cbTransport->SetName("cbTransport");
    cbTransport->Move(1440, 360, 1935, 315);
    const char* entries[] = {"Comm #1", "Comm #2", "Comm #3", "Comm #4", "Comm #N", "TCP/IP"};
    for (int i = 0; i < kTransportEntries; ++i) {
        cbTransport->AddItem(entries[i]);
        // The item data is the one-based entry number: "Comm #1" carries 1, which
        // CreateSelectedTransport uses directly as the port number. Reordering the entries would
        // therefore change the port that is opened.
        cbTransport->SetItemData(i, i + 1);
    }
    PageLabel(frmCommunications, "Session", 240, 900, 1080);
    cbSession = new platform::ComboBox(frmCommunications, platform::vbComboDropdown);
    cbSession->SetName("cbSession");
    cbSession->Move(1440, 840, 1935, 315);
    cbSession->AddItem("Local");
    cbSession->AddItem("Remote");
    cbSession->SetText("Local");
    // The chain's session is shown, not chosen: the chain has no way yet to reach another session.
    cbSession->SetEnabled(false);
    cbSettings = PageButton(frmCommunications, "cbSettings", "Settings", 3600, 330, 1215, 375);
    bnConsole = PageButton(frmCommunications, "bnConsole", "Console", 3600, 810, 1215, 375);
    cmdAutoscan = PageButton(frmCommunications, "cmdAutoscan", "Autoscan", 5040, 330, 1215, 375);
    // Placed anew, the lamps take their defaults first: without them they light black.
    abOnline = new KIRVButton(frmCommunications);
    abOnline->InitProperties();
    abOnline->setObjectName("abOnline");
    abOnline->SetCaption("Online");
    abOnline->Move(240, 1380, 1215, 495);
    OnlineLED = new KIRVLED(frmCommunications);
    OnlineLED->InitProperties();
    OnlineLED->setObjectName("OnlineLED");
    OnlineLED->SetCaption("Online");
    OnlineLED->Move(1680, 1440, 1215, 375);

    // --- Devices ---
    QWidget* devices = ssTabs->Container(1);
    lvDevices = new platform::ListView(devices);
    lvDevices->SetName("lvDevices");
    lvDevices->Move(240, 480, 6855, 3615);
    // The name is the row's own text, so Type is sub-item 1 and Address sub-item 2 in AddRow and
    // Update.
    for (const char* column : {"Name", "Type", "Address"}) lvDevices->ColumnHeaders().Add(0, "", column, 2540);
    cbOpen = PageButton(devices, "cbOpen", "Open", 5880, 4260, 1215, 375);

    // --- Diagnostics ---
    QWidget* diagnostics = ssTabs->Container(2);
    PageLabel(diagnostics, "Device Errors", 240, 480, 2400);
    ErrorBox = new platform::TextBox(diagnostics, true);
    ErrorBox->SetName("ErrorBox");
    ErrorBox->SetLocked(true);
    ErrorBox->Move(240, 720, 6855, 2055);
    frmCommStatus = new platform::Frame(diagnostics);
    frmCommStatus->SetName("frmCommStatus");
    frmCommStatus->SetCaption("Communications Status");
    frmCommStatus->Move(240, 3075, 6855, 1335);
    PageLabel(frmCommStatus, "ACK Status", 240, 420, 1560);
    ledWaitForAck = new platform::iLedRectangleX(frmCommStatus);
    ledWaitForAck->setObjectName("ledWaitForAck");
    ledWaitForAck->SetCenterLabelText("Waiting");
    ledWaitForAck->SetActiveColor(platform::vbYellow);
    ledWaitForAck->SetCenterLabelActiveFontColor(platform::vbBlack);
    ledWaitForAck->SetCenterLabelInactiveFontColor(platform::vbWhite);
    ledWaitForAck->Move(1920, 360, 1215, 375);
    PageLabel(frmCommStatus, "Transmit Buffer", 240, 900, 1560);
    lbStatusSendQueue = new platform::iLedBarX(frmCommStatus);
    lbStatusSendQueue->setObjectName("lbStatusSendQueue");
    lbStatusSendQueue->SetPositionMin(0);
    lbStatusSendQueue->SetPositionMax(40);
    // The bar runs from 0 to 40 in three sections: green to 25, yellow to 35 and red for the rest.
    // Update sets the position from the devices' SendQueueCount.
    lbStatusSendQueue->SetSectionEnd1(25);
    lbStatusSendQueue->SetSectionEnd2(35);
    lbStatusSendQueue->SetSectionColor1(platform::vbGreen);
    lbStatusSendQueue->SetSectionColor2(platform::vbYellow);
    lbStatusSendQueue->SetSectionColor3(platform::vbRed);
    lbStatusSendQueue->SetShowOffSegments(true);
    lbStatusSendQueue->Move(1920, 870, 4680, 255);

    // --- Activity ---
    QWidget* activity = ssTabs->Container(3);
    // Each entry holds a frame caption, the letter that starts its lamp captions, the number of
    // lamps, the frame (filled in below) and the member array that receives the lamps. Form_Load
    // finds an entry by its caption and builds attribute names from its letter, so both are more
    // than display text.
    mLamps = {
        {"DQ310", "A", 32, nullptr, &ledDQ310},   {"DQ3612", "C", 32, nullptr, &ledDQ3612},
        {"DQ5790", "F", 8, nullptr, &ledDQ5790},  {"DQ5746", "B", 8, nullptr, &ledDQ5746},
        {"DQ5705", "T", 8, nullptr, &ledDQ5705},  {"DQ5712", "Q", 8, nullptr, &ledDQ5712},
        {"DQ5713", "S", 8, nullptr, &ledDQ5713},  {"DQ5746e", "H", 8, nullptr, &ledDQ5746e},
    };
    constexpr double lampWidth = 810, lampHeight = 255;
    for (size_t f = 0; f < mLamps.size(); ++f) {
        LampArray& array = mLamps[f];
        auto* frame = new platform::Frame(activity);
        frame->SetName("Frame" + std::to_string(f + 1));
        frame->SetCaption(array.Caption);
        // Arrays of 32 become 8 columns by 4 rows, those of 8 become 4 by 2. A large frame is thus
        // 120 + 8 * 810 + 60 = 6660 wide and 300 + 4 * 255 + 120 = 1440 high; a small one is 3420
        // by 930.
        const int columns = array.Count == 32 ? 8 : 4;
        const int rows = array.Count / columns;
        const double width = 120 + columns * lampWidth + 60;
        const double height = 300 + rows * lampHeight + 120;
        // The two large frames are stacked, at tops 480 and 1980. The small ones follow in pairs
        // from 480 + 2 * 1500 = 3480, so entry 5 has left 120 + 3480 = 3600 and top 3480 + 990 =
        // 4470. This relies on the 32-lamp arrays being the first two entries.
        if (f < 2) frame->Move(120, 480 + f * (height + 60), width, height);
        else frame->Move(120 + ((f - 2) % 2) * (width + 60), 480 + 2 * (300 + 4 * lampHeight + 120 + 60) +
                                                                   ((f - 2) / 2) * (height + 60),
                         width, height);
        array.Frame = frame;
        for (int i = 0; i < array.Count; ++i) {
            auto* lamp = new KIRVLED(frame);
            lamp->InitProperties();
            std::string number = std::to_string(i);
            if (number.size() < 2) number = "0" + number;
            lamp->SetCaption(array.Letter + number);
            // Lamps fill row by row: in a large frame lamp 13 is in column 5 of row 1, at left
            // 4170 and top 555. The 30 and 15 taken off the size leave gaps between neighbours.
            lamp->Move(120 + (i % columns) * lampWidth, 300 + (i / columns) * lampHeight, lampWidth - 30, lampHeight - 15);
            // The lamp's number is its index in the array, and Form_Load uses the same index to
            // bind it.
            array.Lamps->Add(i, lamp);
        }
    }

    // The design size is set before Resize is connected, so this move does not run Layout;
    // Form_Load makes the first call once the page is filled.
    Move(Left(), Top(), kDesignWidth, kDesignHeight);

    Load.Connect([this] { Form_Load(); });
    Resize.Connect([this] { Layout(); });
    // Layout fits only the selected tab, so a tab that comes to the front has to be fitted then;
    // the form may have been resized while it was hidden.
    ssTabs->Click.Connect([this](int) { Layout(); });
    KeyDown.Connect([](int& keyCode, int shift) {
        auto app = GetApplication();
        HandleShortcutKey(app ? app->MainFrame() : nullptr, static_cast<std::int16_t>(keyCode),
                          static_cast<std::int16_t>(shift));
    });
    // Choosing an entry validates at once instead of waiting for the focus to leave the box, so
    // the chain follows the choice immediately.
    cbTransport->Click.Connect([this] { ValidateOwn(*cbTransport); });
    cbTransport->Change.Connect([this] { ValidateOwn(*cbTransport); });
    cbTransport->Validate.Connect([this](bool&) { cbTransport_Validate(); });
    tbDescription->Change.Connect([this] { ValidateOwn(*tbDescription); });
    abOnline->Click.Connect([this] { ValidateOwn(*abOnline); });
    cbSettings->Click.Connect([this] { cbSettings_Click(); });
    bnConsole->Click.Connect([this] { bnConsole_Click(); });
    cmdAutoscan->Click.Connect([this] { cmdAutoscan_Click(); });
    cbOpen->Click.Connect([this] { OpenSelected(*lvDevices); });
    lvDevices->DblClick.Connect([this] { OpenSelected(*lvDevices); });
}

FDeviceChainPropertyPage::~FDeviceChainPropertyPage() = default;

// Null when there is no document or it is not a CDeviceChain; callers test for that before using
// it.
std::shared_ptr<CDeviceChain> FDeviceChainPropertyPage::Chain() const {
    return std::dynamic_pointer_cast<CDeviceChain>(Document());
}

std::shared_ptr<IDocument> FDeviceChainPropertyPage::Subject() const { return Chain(); }

// The document has to be attached before the load, because Form_Load reads the chain's values and
// binds to its attributes.
void FDeviceChainPropertyPage::Create(const std::shared_ptr<IDocument>& document,
                                      const std::shared_ptr<CViewTemplate>& viewTemplate,
                                      const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    ViewForm::Create(document, viewTemplate, factory, implementer);
    platform::Load(*this);
}

// Applies a control's value now. If the control or one of its children has the focus, the form's
// own validation is run; otherwise the control's Validate event is raised directly, since the
// form's validation would concern another control. The cancel flag is not looked at afterwards.
void FDeviceChainPropertyPage::ValidateOwn(QWidget& control) {
    QWidget* focus = platform::FocusWidget();
    if (focus && (focus == &control || control.isAncestorOf(focus))) {
        ValidateControls();
        return;
    }
    if (auto* own = platform::Control::Of(&control)) {
        bool cancel = false;
        own->Validate.Raise(cancel);
    }
}

// Gives the Comm #N entry its real port, so with port 7 it reads "Comm #7". That text is what
// cbTransport_Validate stores as the chain's transport and what Form_Load compares with the stored
// value.
void FDeviceChainPropertyPage::SetCommNEntry(const std::string& port) {
    IgnoreErrors(kChainPageClass, "SetCommNEntry()", [&] { cbTransport->SetList(kCommNEntry - 1, "Comm #" + port); });
}

void FDeviceChainPropertyPage::Form_Load() {
    SetChildStyle();
    auto app = GetApplication();
    // This has to come before the search for the chain's transport below: a chain on the
    // configured port matches only once the entry shows that number.
    if (app) SetCommNEntry(AsText(app->GetValue("CommNPort")));
    IgnoreErrors(kChainPageClass, "Form_Load()", [&] {
        const std::string transport = AsText(GetValue("Transport"));
        // A TCP/IP chain stores the name of its transport object, which may be longer than the
        // list entry, so anything that starts with "TCP/IP" selects that entry. Serial names must
        // match exactly.
        const std::string wanted = vb::StartsWith(transport, "TCP/IP") ? "TCP/IP" : transport;
        // A transport that is none of the entries leaves the box without a selection, and the chain keeps it.
        for (int i = 0; i < cbTransport->ListCount(); ++i) {
            if (cbTransport->List(i) != wanted) continue;
            cbTransport->SetListIndex(i);
            // The first match wins: if the configured port is 3, both "Comm #3" entries fit and
            // the fixed one is selected.
            break;
        }
    });
    if (auto bindings = BindingCollection()) {
        // Every binding has its own IgnoreErrors call, so that an error in one attribute does not
        // keep the following ones from being bound.
        const auto bind = [&](QObject* control, const char* property, const std::string& attribute) {
            IgnoreErrors(kChainPageClass, "Form_Load()",
                         [&] { bindings->Add(control, property, attribute, "", "", "Value"); });
        };
        bind(abOnline, "Value", "ProjectOnline");
        bind(tbDescription, "Text", "Description");
        bind(cmdAutoscan, "Enabled", "Online");
        bind(cbTransport, "Enabled", "Offline");
        for (const char* prefix : {"DQ310", "DQ3612", "DQ5790", "DQ5746", "DQ5746e", "DQ5712", "DQ5713", "DQ5705"}) {
            for (const LampArray& array : mLamps) {
                // The whole caption is compared, not its start, because "DQ5746" is also the
                // beginning of "DQ5746e".
                if (std::string(array.Caption) != prefix) continue;
                for (int i = 0; i < array.Count; ++i) {
                    std::string number = std::to_string(i);
                    if (number.size() < 2) number = "0" + number;
                    // The attribute name is built from letter and two-digit number, so lamp 7 of
                    // the "A" array follows "DeviceA07Found".
                    bind(&(*array.Lamps)(i), "Value", std::string("Device") + array.Letter + number + "Found");
                }
            }
        }
        bind(ErrorBox, "Text", "Errors");
        bind(OnlineLED, "Value", "Online");
        bind(cbSession, "Text", "Session");
    }
    // Set only after the stored transport has been selected, so that this selection is not applied
    // to the chain as if the user had made it. It has to precede ValidateControls, or the
    // transport box would still ignore validation.
    mPageLoaded = true;
    NotifyDocument("ViewGotFocus");
    ValidateControls();
    Layout();
}

// Stretches the text box of the selected tab and keeps the frame below it at its own height. With
// an inner height of 6000 the description gets 6000 - 2 * 720 - 2055 = 2505, and its frame moves
// to 720 + 2505 + 300 = 3525. Sizes are held at zero or more, so a very small window gives no
// negative ones. The other two tabs keep their fixed places.
void FDeviceChainPropertyPage::Layout() {
    const double w = std::max(0.0, std::round(Width() - 60));
    const double h = std::max(0.0, std::round(Height() - 60));
    ssTabs->Move(0, 0, w, h);
    const auto fit = [&](platform::Control& box, platform::Control& frame) {
        const double width = w - 2 * box.Left();
        const double height = h - 2 * box.Top() - frame.Height();
        box.SetWidth(width > 0 ? width : 0);
        box.SetHeight(height > 0 ? height : 0);
        frame.SetTop(box.Top() + box.Height() + 300);
    };
    const std::string tab = ssTabs->TabCaption(ssTabs->Tab());
    if (tab == "Properties") fit(*tbDescription, *frmCommunications);
    else if (tab == "Diagnostics") fit(*ErrorBox, *frmCommStatus);
}

// The chain's name with its parent's in brackets; without a parent the brackets stay empty.
void FDeviceChainPropertyPage::SetCaptionFromChain() {
    auto chain = Document();
    if (!chain) return;
    auto parent = chain->Parent();
    SetCaption(chain->InstanceName() + " (" + (parent ? parent->InstanceName() : std::string()) + ")");
}

void FDeviceChainPropertyPage::AddRow(const std::shared_ptr<IDocument>& child) {
    // A child already listed is left alone, so a repeated CreateChild notice adds no second row.
    // The document key identifies the row, and Update finds and removes rows by it.
    if (!child || lvDevices->ListItems().Find(child->Key())) return;
    auto row = lvDevices->ListItems().Add(0, child->Key(), child->InstanceName());
    row->SetTag(child->Key());
    auto docTemplate = child->Template();
    row->SetSubItems(1, docTemplate ? docTemplate->DisplayName() : std::string());
    const std::string cls = docTemplate ? docTemplate->ClassName() : std::string();
    auto* device = dynamic_cast<IDevice*>(child.get());
    // The address column stays empty for a child that is not an IDevice and for the two template
    // classes named here.
    if (device && cls != "CDQ57xxBusAutoMixer" && cls != "CDQ57xxQuiblet") row->SetSubItems(2, device->Address());
}

// Sorts notices by their source: first the chain itself, then its parent, then everything else.
// The first two return early, so the names tested at the end are never taken from them. Address is
// handled ahead of this and needs no check of the parent, because only a listed document has a row
// to find.
void FDeviceChainPropertyPage::Update(const std::shared_ptr<IDocument>& source, const std::string& name,
                                      const vb::Variant& value) {
    IgnoreErrors(kChainPageClass, "IView_Update()", [&] {
        auto chain = Document();
        if (!chain) return;
        if (name == "Address") {
            if (source) {
                if (auto row = lvDevices->ListItems().Find(source->Key())) row->SetSubItems(2, AsText(value));
            }
        }
        if (source == chain) {
            // "Nothing" asks for a full refresh: the caption and the whole device list are built
            // again, where the other names change a single part.
            if (name == "Nothing") {
                SetCaptionFromChain();
                FillList(*lvDevices);
            } else if (name == "InstanceName") {
                SetCaptionFromChain();
            } else if (name == "CreateChild") {
                AddRow(value.As<IDocument>());
            } else if (name == "DestroyChild") {
                if (auto child = value.As<IDocument>()) lvDevices->ListItems().Remove(child->Key());
            }
            return;
        }
        if (source && source == chain->Parent()) {
            if (name == "InstanceName") SetCaptionFromChain();
            return;
        }
        // Notices from documents outside this chain can arrive here too. Without this test,
        // another chain's devices would drive this page's acknowledge lamp and queue bar.
        const bool ownChild = source && source->Parent() == chain;
        if (name == "InstanceName") {
            if (ownChild) {
                if (auto row = lvDevices->ListItems().Find(source->Key())) row->SetText(source->InstanceName());
            }
        } else if (name == "WaitingForAck") {
            if (ownChild) ledWaitForAck->SetActive(vb::CBool(value));
        } else if (name == "SendQueueCount") {
            if (ownChild) lbStatusSendQueue->SetPosition(vb::CDbl(value));
        } else if (name == "CommNPort") {
            // The port setting belongs to the application, not to a device, so it is accepted
            // without the ownChild test.
            SetCommNEntry(AsText(value));
        }
    });
}

// Applies the selected transport to the chain. A serial entry is stored by its text, for example
// "Comm #2". TCP/IP goes through CreateSelectedTransport, because the value to store is the name
// of a transport that may first have to be created.
void FDeviceChainPropertyPage::cbTransport_Validate() {
    if (!mPageLoaded) return;
    const int index = cbTransport->ListIndex();
    // Without a chosen entry there is nothing to apply: the chain keeps the transport it has.
    if (index < 0) return;
    auto chain = Chain();
    if (!chain) return;
    const std::string text = cbTransport->Text();
    if (!vb::StartsWith(text, "TCP/IP")) {
        chain->SetControlValue("Transport", vb::Variant(text));
        return;
    }
    CreateSelectedTransport(index);
}

// Creates the transport for a list index in the "Local" session. Null means that nothing was
// created or found: no selection, a missing chain, data comm or session, or a TCP/IP chain that
// already has its transport object. Callers who only need to know whether the chain is usable
// should ask it for TransportObject, as EnsureTransport does.
std::shared_ptr<ITransport> FDeviceChainPropertyPage::CreateSelectedTransport(int index) {
    auto app = GetApplication();
    auto chain = Chain();
    auto dataComm = app ? std::dynamic_pointer_cast<CDataComm>(app->DataComm()) : nullptr;
    if (!dataComm || !chain || index < 0) return nullptr;
    auto local = std::dynamic_pointer_cast<CLocalSession>(dataComm->FindSession("Local"));
    if (!local) return nullptr;
    auto appDocument = std::dynamic_pointer_cast<IDocument>(app);
    const int entry = cbTransport->ItemData(index);
    if (entry < kCommNEntry || entry == kCommNEntry) {
        std::int16_t port = static_cast<std::int16_t>(entry);
        // For the fixed entries the item data is the port itself; for Comm #N it is only a marker,
        // and the real port comes from the application's setting.
        if (entry == kCommNEntry) port = vb::CInt(app->GetValue("CommNPort"));
        local->CreateRS232Transport(port, true);
        // The transport is looked up by its port name, which has the same form as the list
        // entries. This branch does not change the chain's Transport value.
        auto transport = dataComm->FindTransport("Local", "Comm #" + std::to_string(port));
        app->UpdateAllViews(appDocument, "TransportCreated", vb::Variant());
        return transport;
    }
    // An existing TCP/IP transport is kept, so validating the box again without a change does not
    // replace the connection.
    if (vb::StartsWith(chain->Transport(), "TCP/IP") && chain->TransportObject()) return nullptr;
    const std::string host = AsText(chain->GetValue("TCPIPHost"));
    const std::string port = AsText(chain->GetValue("TCPIPPort"));
    auto transport = local->CreateTelnetTransport(host, port);
    // The chain is given the new transport's name before the unused ones are destroyed below; in
    // the opposite order the new transport would have no chain referring to it at the time of the
    // cleanup.
    if (transport) chain->SetControlValue("Transport", vb::Variant(transport->Name()));
    app->UpdateAllViews(appDocument, "TransportCreated", vb::Variant());
    // Host and port are sent after TransportCreated, so that views which react to the new
    // transport then receive its address values.
    app->UpdateAllViews(appDocument, "Host", chain->GetValue("TCPIPHost"));
    app->UpdateAllViews(appDocument, "Port", chain->GetValue("TCPIPPort"));
    local->DestroyUnusedTelnetTransports();
    return transport;
}

// Tries once to create the selected transport and then asks the chain again, since the chain's own
// object decides, not what the creation returned. With no entry selected the index is -1, nothing
// is created, and the user sees the message unless the chain already had a transport.
bool FDeviceChainPropertyPage::EnsureTransport() {
    auto chain = Chain();
    if (!chain) return false;
    if (!chain->TransportObject()) CreateSelectedTransport(cbTransport->ListIndex());
    if (chain->TransportObject()) return true;
    platform::MsgBox("Selected port is not available.", platform::vbOKOnly, "MixWeaver");
    return false;
}

void FDeviceChainPropertyPage::cbSettings_Click() {
    IgnoreErrors(kChainPageClass, "cbSettings_Click()", [&] {
        if (!EnsureTransport()) return;
        auto factory = DocViewFactory();
        auto app = GetApplication();
        if (!factory || !app) return;
        const int index = cbTransport->ListIndex();
        // Indexes 0 to 3 are the fixed ports, so index 2 opens the settings of port 3. Serial
        // settings are shown on the application document, TCP/IP settings on the chain's own.
        if (index >= 0 && index <= 3) {
            if (auto* dialog = dynamic_cast<FRS232Preferences*>(
                    factory->ShowView("FRS232Preferences", std::dynamic_pointer_cast<IDocument>(app), "")))
                dialog->Create(static_cast<std::int16_t>(index + 1));
        } else if (index == kCommNEntry - 1) {
            if (auto* dialog = dynamic_cast<FRS232Preferences*>(
                    factory->ShowView("FRS232Preferences", std::dynamic_pointer_cast<IDocument>(app), "")))
                dialog->Create(vb::CInt(app->GetValue("CommNPort")));
        } else {
            // Also reached without a selection, when the chain has a transport that matches none
            // of the entries.
            if (auto* dialog = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", Document(), "")))
                dialog->Create();
        }
    });
}

void FDeviceChainPropertyPage::bnConsole_Click() {
    IgnoreErrors(kChainPageClass, "bnConsole_Click()", [&] {
        if (!EnsureTransport()) return;
        // EnsureTransport has already established that the chain exists, so only the transport is
        // tested again here.
        if (auto transport = Chain()->TransportObject()) transport->ShowProperties();
    });
}

// Starts the scan on this chain alone, then announces a count of 1 and a position of 1. The two
// notices stand outside IgnoreErrors, so they are sent even when the scan ends with an error that
// it has absorbed.
void FDeviceChainPropertyPage::cmdAutoscan_Click() {
    auto chain = Chain();
    if (!chain) return;
    IgnoreErrors(kChainPageClass, "cmdAutoscan_Click()", [&] { chain->Autoscan(true); });
    chain->SendNotify(chain, "AutoscanDeviceChainsCount", vb::Variant(std::int16_t(1)));
    chain->SendNotify(chain, "AutoscanDeviceChainsPosition", vb::Variant(std::int16_t(1)));
}
