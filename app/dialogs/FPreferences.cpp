/*
 * Shows and stores the program's settings in a modeless dialog with five tabs. The constructor
 * builds the controls and connects their events; Create then loads the form, fills it from the
 * stored values and binds the port switches and lamps to attributes of the document. Bound
 * switches store their value on the click, while the other values wait for OK, which checks the
 * typed port first, writes each value in its own step, saves and unloads. Controls of one port
 * share a row index: rows below kCommNRow are the numbered ports, with port number row + 1, and
 * kCommNRow is the port typed by the user.
 */
#include "app/dialogs/FPreferences.h"

#include "app/CApplication.h"
#include "app/FMainFrame2.h"
#include "app/Global.h"
#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/FRS232Preferences.h"
#include "comm/FTelnetPreferences.h"
#include "comm/ITransport.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVComboBox.h"
#include "framework/BindingCollection.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/Global.h"
#include "framework/IDocument.h"
#include "framework/MHTMLHelp.h"
#include "platform/instruments/iLedRectangleX.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/system/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"

namespace {

const char* const kPreferencesClass = "FPreferences";
const char* const kPreferencesTitle = "Preferences";
// First part of the key for StartupWizard, read in Fill and written on OK. Changing it would leave
// the stored choice behind and bring back the default "True".
const char* const kPreferencesProduct = "MixWeaver";

// Each step of the filling and of OK on its own: one that fails leaves its control or value as it was.
template <typename F>
void PreferencesStep(F&& step) {
    // An error also skips the rest of its own step. Values written together in one step therefore
    // depend on their order: CountryNag is not touched when storing Country fails.
    try {
        step();
    } catch (const vb::VBError&) {
    } catch (const std::exception&) {
    }
}

platform::Label* PreferencesLabel(QWidget* parent, const std::string& caption, double left, double top, double width,
                                  double height = 255) {
    // The parent widget owns the label, as usual in Qt, so callers may ignore the returned
    // pointer.
    auto* l = new platform::Label(parent);
    l->SetCaption(caption);
    l->Move(left, top, width, height);
    return l;
}

// A missing transport gives false as well, since the cast of a null pointer is null. Otherwise the
// transport's document needs a template with a default view, which is what a console button would
// open.
bool PreferencesHasConsoleView(const std::shared_ptr<ITransport>& transport) {
    auto* document = dynamic_cast<IDocument*>(transport.get());
    auto docTemplate = document ? document->Template() : nullptr;
    return docTemplate && docTemplate->DefaultView();
}

} // namespace

// Builds and connects only. No stored value is read here, because the document arrives later, in
// Create.
FPreferences::FPreferences(QWidget* parent) : ViewForm(parent) {
    SetName(kPreferencesClass);
    SetCaption(kPreferencesTitle);
    // Lets the form see keys before the control with the focus does; Form_KeyDown needs this for
    // F1 and Escape.
    SetKeyPreview(true);
    setWindowFlag(Qt::Dialog);

    SSTab1 = new platform::SSTab(this);
    SSTab1->SetName("SSTab1");
    SSTab1->SetTabs(5);
    const char* tabs[] = {"Communications Ports", "Transfer Settings", "Country Settings", "Options",
                          "Firmware Update"};
    for (int i = 0; i < 5; ++i) SSTab1->SetTabCaption(i, tabs[i]);
    SSTab1->Move(120, 120, 9480, 4800);

    // --- Communications Ports ---
    QWidget* ports = SSTab1->Container(0);
    // The loop includes kCommNRow, the row whose port number is typed. Rows lie 480 apart, so row
    // 2 is at 600 + 2 * 480 = 1560. The last row's check box is only 1140 wide: it ends at 360 +
    // 1140 = 1500, just before the number box at 1515.
    for (int row = 0; row <= kCommNRow; ++row) {
        const double top = 600 + row * 480;
        auto* check = new KIRVCheckBox(ports);
        check->SetCaption(row == kCommNRow ? "Comm #" : "Comm #" + std::to_string(row + 1));
        check->Move(360, top, row == kCommNRow ? 1140 : 1680, 315);
        ckEnable.Add(row, check);
        auto* led = new platform::iLedRectangleX(ports);
        led->SetCenterLabelText("Open");
        led->Move(2400, top, 960, 315);
        ledOpen.Add(row, led);
        auto* settings = new platform::CommandButton(ports);
        settings->SetCaption("Settings");
        settings->Move(3600, top - 30, 1335, 375);
        cmdSettings.Add(row, settings);
        // The row is captured by value, as the handler runs long after the loop variable is gone.
        settings->Click.Connect([this, row] { cmdSettings_Click(row); });
        auto* console = new platform::CommandButton(ports);
        console->SetCaption("Console");
        console->Move(5100, top - 30, 1335, 375);
        cmdConsole.Add(row, console);
        console->Click.Connect([this, row] { cmdConsole_Click(row); });
    }
    const double commNTop = 600 + kCommNRow * 480;
    commNTextBox = new platform::TextBox(ports);
    commNTextBox->SetName("commNTextBox");
    commNTextBox->Move(1515, commNTop, 495, 315);
    commNUpDown = new platform::UpDown(ports);
    commNUpDown->SetName("commNUpDown");
    commNUpDown->Move(2010, commNTop, 255, 315);
    // Ports 1 to 4 have rows of their own, so the extra port starts at 5. The limits bind only the
    // arrows; the box beside them takes typed text, which TypedPort checks again.
    commNUpDown->SetMin(5);
    commNUpDown->SetMax(16);
    commNUpDown->SetIncrement(1);
    commNUpDown->SetValue(5);
    commNUpDown->SetBuddy(commNTextBox);

    const double ipTop = 600 + kTcpIpRow * 480;
    auto* ipCheck = new KIRVCheckBox(ports);
    ipCheck->SetCaption("TCP/IP");
    ipCheck->Move(360, ipTop, 1680, 315);
    // The hidden check box must stay: Bind ties it to "TCPIPEnable". The label below shows the
    // caption in its place.
    ipCheck->SetVisible(false);
    ckEnable.Add(kTcpIpRow, ipCheck);
    PreferencesLabel(ports, "TCP/IP", 360, ipTop + 30, 1680);
    cmdIPPhonebook = new platform::CommandButton(ports);
    cmdIPPhonebook->SetName("cmdIPPhonebook");
    cmdIPPhonebook->SetCaption("Edit TCP/IP Phonebook");
    cmdIPPhonebook->Move(2400, ipTop - 30, 2535, 375);
    cmdIPPhonebook->Click.Connect([this] { cmdIPPhonebook_Click(); });
    // Kept for the single TCP/IP connection of earlier versions; the phone book has taken their place.
    cmdIPSettings = new platform::CommandButton(ports);
    cmdIPSettings->SetName("cmdIPSettings");
    cmdIPSettings->SetCaption("Settings");
    cmdIPSettings->Move(3600, ipTop - 30, 1335, 375);
    cmdIPSettings->SetVisible(false);
    cmdIPSettings->Click.Connect([this] { cmdIPSettings_Click(); });
    cmdIPConsole = new platform::CommandButton(ports);
    cmdIPConsole->SetName("cmdIPConsole");
    cmdIPConsole->SetCaption("Console");
    cmdIPConsole->Move(5100, ipTop - 30, 1335, 375);
    cmdIPConsole->SetVisible(false);
    cmdIPConsole->Click.Connect([this] { cmdIPConsole_Click(); });

    ckAutoscan = new KIRVCheckBox(ports);
    ckAutoscan->setObjectName("ckAutoscan");
    ckAutoscan->SetCaption("Autoscan at Startup");
    ckAutoscan->Move(360, 3720, 3000, 315);
    PreferencesLabel(ports, "* Checked ports are included in autoscan", 360, 4200, 5400);

    // --- Transfer Settings ---
    QWidget* transfer = SSTab1->Container(1);
    PreferencesLabel(transfer, "Maximum speed for settings transfer:", 360, 660, 3600);
    cbMaxSynchSpeed = new platform::ComboBox(transfer, platform::vbComboDropdownList);
    cbMaxSynchSpeed->SetName("cbMaxSynchSpeed");
    cbMaxSynchSpeed->Move(4080, 600, 1455, 315);
    // "9600" has to remain the first entry, because optFlow_Click selects it by index 0. Fill
    // finds the stored speed by comparing these texts.
    for (const char* speed : {"9600", "19200", "38400"}) cbMaxSynchSpeed->AddItem(speed);
    auto* speedText = new platform::TextBox(transfer, true);
    speedText->SetName("txtSpeedNote");
    speedText->SetLocked(true);
    speedText->SetText("Select the maximum baud rate at which to get settings from or send settings to a device.\r\n\r\n"
                       "Typically, this should be set to the maximum value for the fastest transfer of settings.  "
                       "However, computers with slower processors may have difficulty with higher baud rates.  If "
                       "problems occur during settings transfer, it may be useful to set this to a lower value.");
    speedText->Move(360, 1080, 8760, 1620);
    frFlow = new platform::Frame(transfer);
    frFlow->SetName("frFlow");
    frFlow->SetCaption("&Flow Control");
    frFlow->Move(360, 2880, 2400, 1215);
    const char* flowCaptions[] = {"None", "Xon/Xoff", "RTS", "Xon/RTS"};
    const double flowTops[] = {360, 1080, 720, 1080};
    // The index is also the value stored as SynchFlowControl: 0 for None, 2 for RTS. Only these
    // two are shown.
    for (int i = 0; i < 4; ++i) {
        auto* b = new platform::OptionButton(frFlow);
        b->SetCaption(flowCaptions[i]);
        b->Move(240, flowTops[i], 1800, 315);
        b->SetVisible(i == 0 || i == 2);
        optFlow.Add(i, b);
        b->Click.Connect([this, i] { optFlow_Click(i); });
    }
    auto* flowText = new platform::TextBox(transfer, true);
    flowText->SetName("txtFlowNote");
    flowText->SetLocked(true);
    flowText->SetText("Flow control for settings transfer:\r\n(Baud rate is limited to 9600 if flow control is disabled.)");
    flowText->Move(3000, 2970, 6120, 1035);
    cbMaxSynchSpeed->Click.Connect([this] { cbMaxSynchSpeed_Click(); });

    // --- Country Settings ---
    QWidget* country = SSTab1->Container(2);
    PreferencesLabel(country,
                     "Select the country/region in which the software will be used.  This value is used to "
                     "configure telephony settings.",
                     360, 660, 7200, 615);
    cbCountry = new KIRVComboBox(country);
    cbCountry->setObjectName("cbCountry");
    cbCountry->Move(360, 1440, 3600, 315);

    // --- Options ---
    QWidget* options = SSTab1->Container(3);
    // The lambda keeps the page pointer by value, and the page owns the check boxes made on it.
    const auto option = [options](const char* name, const char* caption, double top) {
        auto* c = new KIRVCheckBox(options);
        c->setObjectName(name);
        c->SetCaption(caption);
        c->Move(360, top, 7200, 315);
        return c;
    };
    cbShowLinkedPresetsNag =
        option("cbShowLinkedPresetsNag", "Show option to save/restore preset to one or all Halvin devices", 720);
    cbPresetQNag = option("cbPresetQNag", "Show warning about PRESETQ command in macros and logic", 1200);
    cbShowStartupWizard =
        option("cbShowStartupWizard", "Show \"New Project\" dialog at application startup", 1680);

    // --- Firmware Update ---
    QWidget* firmware = SSTab1->Container(4);
    PreferencesLabel(firmware,
                     "Select the data rate at which to upload firmware to a Halvin device.  (115200 baud is the "
                     "default value.)",
                     360, 660, 7200, 615);
    cbFirmwareUploadRate = new KIRVComboBox(firmware);
    cbFirmwareUploadRate->setObjectName("cbFirmwareUploadRate");
    cbFirmwareUploadRate->Move(360, 1440, 2400, 315);

    cmdOk = new platform::CommandButton(this);
    cmdOk->SetName("cmdOk");
    cmdOk->SetCaption("OK");
    cmdOk->SetDefault(true);
    cmdOk->Move(6960, 5100, 1215, 375);
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->SetCancel(true);
    cmdCancel->Move(8340, 5100, 1215, 375);
    Move(Left(), Top(), kClientWidth, kClientHeight);

    // A bound switch stores its value as soon as it is clicked, wherever the focus goes next.
    for (KIRVCheckBox* check : {&ckEnable(0), &ckEnable(1), &ckEnable(2), &ckEnable(3), &ckEnable(kCommNRow), ckAutoscan}) {
        check->Change.Connect([check] {
            // Raise needs a variable for the cancel flag; its result is not read afterwards.
            bool cancel = false;
            check->Validate.Raise(cancel);
        });
    }
    cmdOk->Click.Connect([this] { cmdOk_Click(); });
    // Cancel drops what OK would have written. The bound switches have stored their values by then
    // and keep them.
    cmdCancel->Click.Connect([this] { platform::Unload(*this); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

FPreferences::~FPreferences() = default;

// The order matters: the base takes over the document and factory that the later calls use, and
// Fill comes before Bind so that the values it sets meet no binding that would write them back.
void FPreferences::Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                          const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    ViewForm::Create(document, viewTemplate, factory, implementer);
    platform::Load(*this);
    Fill();
    Bind();
    ValidateControls();
}

// Returns at once, as the form is modeless. Raising and activating bring a dialog that is already
// open to the front. Without an application it is shown with no owner.
void FPreferences::Show(const std::string&) {
    auto app = ApplicationDocument();
    auto* main = app ? app->DialogOwner() : nullptr;
    platform::Form::Show(platform::vbModeless, main);
    raise();
    activateWindow();
}

// Reads each setting into its control, one step per setting, so that one unreadable value does not
// leave the later controls empty.
void FPreferences::Fill() {
    mFilling = true;
    PreferencesStep([&] { ckAutoscan->SetValue(vb::CBool(GetValue("AutoscanStartup"))); });
    PreferencesStep([&] {
        // A stored speed that is not in the list selects nothing.
        const std::string speed = vb::CStr(GetValue("MaxSynchSpeed"));
        for (int i = 0; i < cbMaxSynchSpeed->ListCount(); ++i)
            if (cbMaxSynchSpeed->List(i) == speed) cbMaxSynchSpeed->SetListIndex(i);
    });
    PreferencesStep([&] { optFlow(vb::CInt(GetValue("SynchFlowControl"))).SetValue(true); });
    PreferencesStep([&] {
        const std::int16_t port = vb::CInt(GetValue("CommNPort"));
        // The arrows and the box are both set, so that they agree from the start: a stored 7 shows
        // as 7 and the next click up leads to 8.
        commNUpDown->SetValue(port);
        commNTextBox->SetText(std::to_string(port));
    });
    // The transports come before the console buttons, which look them up by name.
    PreferencesStep([&] { RefreshTransports(); });
    PreferencesStep([&] { EvaluateConsoleButtons(); });
    PreferencesStep([&] {
        const ListFill& countries = CountryList();
        cbCountry->Clear();
        for (const ListEntry& entry : countries.Entries) {
            cbCountry->AddItem(entry.Text);
            // The entry just added is the last one, at ListCount() - 1. The item data carries the
            // value that is stored; the text is only for display.
            cbCountry->SetItemData(cbCountry->ListCount() - 1, entry.ItemData);
        }
        // Has to follow the loop, as the selection goes by the item data of entries already in the
        // list.
        cbCountry->SetCurrentItemData(vb::CLng(GetValue("Country")));
    });
    PreferencesStep([&] {
        // This switch lives in the program's settings, not in the document. It counts as on until
        // a choice has been stored.
        cbShowStartupWizard->SetValue(
            vb::CBool(vb::Variant(platform::GetSetting(kPreferencesProduct, "Application", "StartupWizard", "True"))));
    });
    PreferencesStep([&] { cbPresetQNag->SetValue(vb::CBool(GetValue("PresetQNag"))); });
    PreferencesStep([&] { cbShowLinkedPresetsNag->SetValue(vb::CBool(GetValue("ShowLinkedPresetsNag"))); });
    PreferencesStep([&] {
        const ListFill& rates = BaudRateList();
        cbFirmwareUploadRate->Clear();
        for (const ListEntry& entry : rates.Entries) {
            cbFirmwareUploadRate->AddItem(entry.Text);
            cbFirmwareUploadRate->SetItemData(cbFirmwareUploadRate->ListCount() - 1, entry.ItemData);
        }
        const std::int32_t rate = vb::CLng(GetValue("FirmwareUploadRate"));
        // The rate is matched by item data, not by text. Without a match no entry is selected, and
        // OK then leaves the stored rate alone.
        for (int i = 0; i < cbFirmwareUploadRate->ListCount(); ++i)
            if (cbFirmwareUploadRate->ItemData(i) == rate) cbFirmwareUploadRate->SetListIndex(i);
    });
    // Reached even after failed steps, because PreferencesStep holds their errors back. If the
    // flag stayed set, cbMaxSynchSpeed_Click would ignore the user's choices.
    mFilling = false;
}

// Ties switches and lamps to the document's attributes by name. With no binding collection the
// dialog still opens, but its switches are not connected to the attributes.
void FPreferences::Bind() {
    auto bindings = BindingCollection();
    if (!bindings) return;
    struct Bound {
        QObject* Control;
        const char* Property;
        std::string Attribute;
    };
    std::vector<Bound> table;
    // n is the port number and n - 1 the row: port 1 joins ckEnable(0) with "Comm1Enable" and
    // ledOpen(0) with "Comm1Online". The bound of 4 must agree with the number of rows below
    // kCommNRow.
    for (int n = 1; n <= 4; ++n) {
        table.push_back({&ckEnable(n - 1), "Value", "Comm" + std::to_string(n) + "Enable"});
        table.push_back({&ledOpen(n - 1), "Active", "Comm" + std::to_string(n) + "Online"});
    }
    table.push_back({&ckEnable(kCommNRow), "Value", "CommNEnable"});
    table.push_back({&ledOpen(kCommNRow), "Active", "CommNOnline"});
    table.push_back({&ckEnable(kTcpIpRow), "Value", "TCPIPEnable"});
    table.push_back({ckAutoscan, "Value", "AutoscanStartup"});
    for (const Bound& b : table) {
        PreferencesStep([&] { bindings->Add(b.Control, b.Property, b.Attribute, "", "", "Value"); });
    }
}

// Looks up a transport of the "Local" session by its name, such as "Comm #3". Without an
// application or data communication the result is null, so callers test it before use.
std::shared_ptr<ITransport> FPreferences::LocalTransport(const std::string& name) const {
    auto app = ApplicationDocument();
    auto dataComm = app ? std::dynamic_pointer_cast<CDataComm>(app->DataComm()) : nullptr;
    return dataComm ? dataComm->FindTransport("Local", name) : nullptr;
}

void FPreferences::RefreshTransports() {
    auto app = ApplicationDocument();
    auto dataComm = app ? std::dynamic_pointer_cast<CDataComm>(app->DataComm()) : nullptr;
    if (!dataComm) return;
    auto local = std::dynamic_pointer_cast<CLocalSession>(dataComm->FindSession("Local"));
    if (!local) return;
    // Unused Telnet transports are removed before the session creates its transports. Fill calls
    // this on opening, and OK calls it again once the port number is stored.
    local->DestroyUnusedTelnetTransports();
    local->CreateTransports(true);
}

// Sets the console buttons by what can be opened now. Without an application or data communication
// they are left as they are.
void FPreferences::EvaluateConsoleButtons() {
    auto app = ApplicationDocument();
    if (!app || !app->DataComm()) return;
    for (int row = 0; row < kCommNRow; ++row) {
        // A console button that would open nothing (no console view) stays off as well.
        const auto transport = LocalTransport("Comm #" + std::to_string(row + 1));
        cmdConsole(row).SetEnabled(transport && PreferencesHasConsoleView(transport));
    }
    std::string stored;
    // The extra row goes by the stored port, not by the number being typed. If it cannot be read,
    // the name is just "Comm #", and the look-up goes on with that.
    PreferencesStep([&] { stored = vb::CStr(GetValue("CommNPort")); });
    const auto extra = LocalTransport("Comm #" + stored);
    cmdConsole(kCommNRow).SetEnabled(extra && PreferencesHasConsoleView(extra));
    auto factory = DocViewFactory();
    // The phone book button depends on its view being registered with the factory, not on a
    // transport.
    cmdIPPhonebook->SetEnabled(factory && factory->FindViewTemplate("CApplication_FPhonebook"));
}

void FPreferences::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant&) {
    // A transport created while the dialog is open can make a console available, so the buttons
    // are judged again. Other notifications are ignored.
    if (name == "TransportCreated") PreferencesStep([&] { EvaluateConsoleButtons(); });
}

// Accepts one or two digits, with blanks around them, within the session's range of extra ports. "
// 7 " gives 7; "5a" fails on the letter, "4" on the range and "016" on its length. The length
// limit also keeps std::stoi from overflowing.
std::optional<std::int16_t> FPreferences::TypedPort() const {
    const std::string text = vb::Trim(commNTextBox->Text());
    if (text.empty() || text.size() > 2) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const int port = std::stoi(text);
    if (port < CLocalSession::kFirstExtraPort || port > CLocalSession::kLastExtraPort) return std::nullopt;
    return static_cast<std::int16_t>(port);
}

bool FPreferences::CheckTypedPort() {
    if (TypedPort()) return true;
    // The limits stand here as plain text. They have to be changed together with the constants in
    // CLocalSession and the limits of commNUpDown.
    platform::MsgBox("The port number must be a whole number from 5 to 16.", platform::vbOKOnly | platform::vbExclamation,
                     kPreferencesTitle);
    return false;
}

// Without flow control the speed is held at 9600. cbMaxSynchSpeed_Click keeps the same rule from
// the other side: with None active, choosing 38400 switches to RTS. The two do not chase each
// other, since 9600 and RTS each satisfy the other handler.
void FPreferences::optFlow_Click(int index) {
    if (index == 0) cbMaxSynchSpeed->SetListIndex(0);
}

void FPreferences::cbMaxSynchSpeed_Click() {
    // While Fill selects the stored speed, the flow control must not be switched by it.
    if (mFilling) return;
    if (cbMaxSynchSpeed->Text() != "9600" && !optFlow(2).Value()) optFlow(2).SetValue(true);
}

void FPreferences::cmdOk_Click() {
    // A port number the settings could not hold: nothing is stored and the dialog stays.
    if (!CheckTypedPort()) return;
    // Validation comes before the controls are read below, so that a value still being edited is
    // dealt with first.
    ValidateControls();
    auto app = ApplicationDocument();
    PreferencesStep([&] { SetValue("AutoscanStartup", vb::Variant(ckAutoscan->Value())); });
    PreferencesStep([&] { SetValue("MaxSynchSpeed", vb::Variant(cbMaxSynchSpeed->Text())); });
    // Written as text, with RTS as "2" and everything else as "0"; Fill turns it back into the
    // index of the option button.
    PreferencesStep([&] { SetValue("SynchFlowControl", vb::Variant(optFlow(2).Value() ? "2" : "0")); });
    // The dereference relies on CheckTypedPort having passed at the top of this method.
    PreferencesStep([&] { SetValue("CommNPort", vb::Variant(*TypedPort())); });
    // Follows the storing of CommNPort, so that the transports are created with the new number
    // already in place.
    PreferencesStep([&] { RefreshTransports(); });
    PreferencesStep([&] {
        SetValue("Country", vb::Variant(static_cast<std::int16_t>(cbCountry->CurrentItemData())));
        // Cleared only after the country has been stored; if that fails, the step ends and the
        // flag stays.
        SetValue("CountryNag", vb::Variant(false));
    });
    PreferencesStep([&] {
        // Written as "True" or "False", the texts that Fill converts back with CBool. It goes
        // straight to the program's settings and does not depend on the Save below.
        platform::SaveSetting(kPreferencesProduct, "Application", "StartupWizard",
                              cbShowStartupWizard->Value() ? "True" : "False");
    });
    PreferencesStep([&] {
        SetValue("PresetQNag", vb::Variant(cbPresetQNag->Value()));
        SetValue("ShowLinkedPresetsNag", vb::Variant(cbShowLinkedPresetsNag->Value()));
    });
    PreferencesStep([&] {
        // A rate none of the entries shows stays as it is stored.
        const int index = cbFirmwareUploadRate->ListIndex();
        if (index >= 0) SetValue("FirmwareUploadRate", vb::Variant(cbFirmwareUploadRate->ItemData(index)));
    });
    // Written at once, so that a program that does not end normally keeps what the user set.
    if (app) PreferencesStep([&] { static_cast<IPersist*>(app.get())->Save(); });
    platform::Unload(*this);
}

void FPreferences::cmdSettings_Click(int row) {
    // Row 0 is port 1. The extra row has no fixed number and takes the typed one, so a wrong entry
    // shows the message and opens nothing.
    std::int16_t port = static_cast<std::int16_t>(row + 1);
    if (row == kCommNRow) {
        if (!CheckTypedPort()) return;
        port = *TypedPort();
    }
    auto factory = DocViewFactory();
    if (!factory) return;
    // The cast gives null when no view was shown or it is of another class; only the right dialog
    // is told its port.
    auto* dialog = dynamic_cast<FRS232Preferences*>(factory->ShowView("FRS232Preferences", Document(), ""));
    if (dialog) dialog->Create(port);
}

void FPreferences::cmdConsole_Click(int row) {
    // Takes the box's text without the range check: a number that has no transport finds nothing,
    // and the click has no effect.
    const std::string number = row == kCommNRow ? vb::Trim(commNTextBox->Text()) : std::to_string(row + 1);
    if (auto transport = LocalTransport("Comm #" + number)) transport->ShowProperties();
}

// Prefers the chain selected in the main window and falls back on the first child of the active
// project. That child is not tested for being a chain, so a caller that needs one has to cast it,
// as cmdIPConsole_Click does.
DocumentRef FPreferences::SelectedOrFirstChain() const {
    auto app = ApplicationDocument();
    if (!app) return nullptr;
    if (auto* main = dynamic_cast<FMainFrame2*>(app->MainFrame())) {
        if (auto chain = main->GetSelectedDeviceChain()) return chain;
    }
    auto workspace = std::dynamic_pointer_cast<CWorkspace>(app->Workspace());
    auto project = workspace ? workspace->ActiveProject() : nullptr;
    // front() needs at least one child, hence the count in the condition.
    if (project && project->ChildrenCount() > 0) return project->Children().front();
    return nullptr;
}

void FPreferences::cmdIPSettings_Click() {
    auto factory = DocViewFactory();
    if (!factory) return;
    DocumentRef chain = SelectedOrFirstChain();
    // With no chain to be found, the dialog opens on the document of the preferences instead.
    auto* dialog = dynamic_cast<FTelnetPreferences*>(factory->ShowView("FTelnetPreferences", chain ? chain : Document(), ""));
    if (dialog) dialog->Create();
}

void FPreferences::cmdIPConsole_Click() {
    auto factory = DocViewFactory();
    if (!factory) return;
    std::shared_ptr<ITransport> transport;
    // The console belongs to the chain's transport. Without a chain or a transport the click does
    // nothing.
    if (auto chain = std::dynamic_pointer_cast<CDeviceChain>(SelectedOrFirstChain())) transport = chain->TransportObject();
    if (transport) factory->ShowView("FTelnetConsole", std::dynamic_pointer_cast<IDocument>(transport), "");
}

void FPreferences::cmdIPPhonebook_Click() {
    auto factory = DocViewFactory();
    if (!factory) return;
    IView* phonebook = factory->ShowView("FPhonebook", Document(), "");
    // "ShowEdit" is sent through Update as a request to the view just shown, so it has to follow
    // ShowView and its null test.
    if (phonebook) phonebook->Update(Document(), "ShowEdit", vb::Variant());
}

void FPreferences::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        // Setting the code to 0 uses up the key, so that the control with the focus does not act
        // on it as well. Escape below does the same before unloading.
        keyCode = 0;
        ShowHelp("finder");
    } else if (keyCode == platform::vbKeyEscape) {
        keyCode = 0;
        platform::Unload(*this);
    }
}
