#include "comm/FRS232Preferences.h"

#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CRS232Transport.h"
#include "comm/ISerialLink.h"
#include "comm/ITransport.h"
#include "comm/PortSettingsText.h"
#include "comm/StatusDialog.h"
#include "controls/KIRVCheckBox.h"
#include "controls/KIRVKnob.h"
#include "framework/BindingCollection.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IPersist.h"
#include "framework/MHTMLHelp.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"

namespace {

const char* const kRS232PrefsClass = "FRS232Preferences";
const char* const kRS232DefaultSettings = "9600,N,8,1";
const char* const kRS232Speeds[] = {"9600", "19200", "38400"};
const char* const kRS232DataBits[] = {"4", "5", "6", "7", "8"};
const char* const kRS232Parities[] = {"Even", "Odd", "None", "Mark", "Space"};
const char* const kRS232StopBits[] = {"1", "1.5", "2"};

bool SelectRS232Entry(platform::ComboBox& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) == text) {
            list.SetListIndex(i);
            return true;
        }
    }
    return false;
}

bool SelectRS232Parity(platform::ComboBox& list, char letter) {
    for (int i = 0; letter && i < list.ListCount(); ++i) {
        if (vb::UCase(list.List(i).substr(0, 1)) == vb::UCase(std::string(1, letter))) {
            list.SetListIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

FRS232Preferences::FRS232Preferences(QWidget* parent) : ViewForm(parent) {
    SetName(kRS232PrefsClass);
    SetCaption("Comm # Settings");
    SetKeyPreview(true);
    setWindowFlag(Qt::Dialog);

    SSTab1 = new platform::SSTab(this);
    SSTab1->SetName("SSTab1");
    SSTab1->SetTabs(2);
    SSTab1->SetTabCaption(0, "Settings");
    SSTab1->SetTabCaption(1, "Modem");
    SSTab1->Move(120, 120, 5280, 3660);
    QWidget* settings = SSTab1->Container(0);
    QWidget* modem = SSTab1->Container(1);

    frFlow = new platform::Frame(settings);
    frFlow->SetName("frFlow");
    frFlow->SetCaption("&Flow Control");
    frFlow->Move(240, 600, 2280, 1215);
    const char* flowCaptions[] = {"None", "Xon/Xoff", "RTS", "Xon/RTS"};
    const double flowTops[] = {360, 1080, 720, 1080};
    for (int i = 0; i < 4; ++i) {
        auto* b = new platform::OptionButton(frFlow);
        b->SetCaption(flowCaptions[i]);
        b->Move(240, flowTops[i], 1815, 315);
        optFlow.Add(i, b);
        // The xon options are kept for stored values that use them; the devices know only these two.
        b->SetVisible(i == 0 || i == 2);
        b->Click.Connect([this, i] { mFlow = static_cast<std::int16_t>(i); });
    }

    frSpeed = new platform::Frame(settings);
    frSpeed->SetName("frSpeed");
    frSpeed->SetCaption("Port Speed");
    frSpeed->Move(2760, 600, 2280, 1215);
    cboSpeed = new platform::ComboBox(frSpeed, platform::vbComboDropdownList);
    cboSpeed->SetName("cboSpeed");
    cboSpeed->Move(240, 480, 1800, 315);

    frConnection = new platform::Frame(settings);
    frConnection->SetName("frConnection");
    frConnection->SetCaption("Connection Preferences");
    frConnection->Move(240, 1980, 4800, 1335);
    frConnection->SetVisible(false);
    const auto connectionList = [this](const char* name, const char* caption, double left) {
        auto* l = new platform::Label(frConnection);
        l->SetCaption(caption);
        l->Move(left, 300, 1335, 255);
        auto* c = new platform::ComboBox(frConnection, platform::vbComboDropdownList);
        c->SetName(name);
        c->Move(left, 600, 1335, 315);
        return c;
    };
    cboDataBits = connectionList("cboDataBits", "Data Bits:", 180);
    cboParity = connectionList("cboParity", "Parity:", 1680);
    cboStopBits = connectionList("cboStopBits", "Stop Bits:", 3180);

    ckUseModem = new KIRVCheckBox(modem);
    ckUseModem->setObjectName("ckUseModem");
    ckUseModem->SetCaption("Use Modem");
    ckUseModem->Move(240, 600, 2400, 315);
    auto* initLabel = new platform::Label(modem);
    initLabel->SetCaption("Initialization String:");
    initLabel->Move(240, 1080, 2400, 255);
    tbInit = new platform::ComboBox(modem, platform::vbComboDropdown);
    tbInit->SetName("tbInit");
    tbInit->Move(240, 1335, 4800, 315);
    auto* numberLabel = new platform::Label(modem);
    numberLabel->SetCaption("Telephone Number:");
    numberLabel->Move(240, 1800, 2400, 255);
    numberLabel->SetVisible(false);
    tbTelephoneNumber = new platform::TextBox(modem);
    tbTelephoneNumber->SetName("tbTelephoneNumber");
    tbTelephoneNumber->Move(240, 2055, 2400, 315);
    tbTelephoneNumber->SetVisible(false);
    auto* passwordLabel = new platform::Label(modem);
    passwordLabel->SetCaption("RS232 Password:");
    passwordLabel->Move(2760, 1800, 2280, 255);
    passwordLabel->SetVisible(false);
    tbRS232Password = new platform::TextBox(modem);
    tbRS232Password->SetName("tbRS232Password");
    tbRS232Password->Move(2760, 2055, 2280, 315);
    tbRS232Password->SetVisible(false);
    auto* timeoutLabel = new platform::Label(modem);
    timeoutLabel->SetCaption("Timeout:");
    timeoutLabel->Move(240, 2040, 1000, 255);
    Timeout = new KIRVKnob(modem);
    Timeout->setObjectName("Timeout");
    Timeout->SetMin(5);
    Timeout->SetMax(300);
    Timeout->SetCaption("seconds");
    Timeout->Move(1320, 1860, 1920, 600);

    cmdOK = new platform::CommandButton(this);
    cmdOK->SetName("cmdOK");
    cmdOK->SetCaption("OK");
    cmdOK->SetDefault(true);
    cmdOK->Move(2760, 3960, 1215, 375);
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->SetCancel(true);
    cmdCancel->Move(4140, 3960, 1215, 375);
    Move(Left(), Top(), kClientWidth, kClientHeight);

    // Before any binding, so that the stripped text is what the binding stores.
    tbInit->Validate.Connect([this](bool&) { tbInit_Validate(); });
    tbInit->Change.Connect([this] { ValidateControls(); });
    tbInit->Click.Connect([this] {
        // A choice from the list may come with the focus elsewhere; the field is validated all the same.
        if (!ValidateControls() || platform::FocusWidget() != &tbInit->Widget()) {
            bool cancel = false;
            tbInit->Validate.Raise(cancel);
        }
    });
    tbInit->Scroll.Connect([this] { ValidateControls(); });
    ckUseModem->Change.Connect([this] { ValidateControls(); });
    cmdOK->Click.Connect([this] { cmdOK_Click(); });
    cmdCancel->Click.Connect([this] { platform::Unload(*this); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

FRS232Preferences::~FRS232Preferences() = default;

std::string FRS232Preferences::SettingsPrefix(std::int16_t port) {
    return port >= 1 && port <= 4 ? "Comm" + std::to_string(port) : "CommN";
}

std::string FRS232Preferences::StripInitLabel(const std::string& text) {
    if (text.empty() || text[0] != '(') return text;
    const size_t close = text.find(')');
    if (close == std::string::npos) return text;
    size_t rest = close + 1;
    while (rest < text.size() && text[rest] == ' ') ++rest;
    return rest < text.size() ? text.substr(rest) : text;
}

void FRS232Preferences::Create(const std::shared_ptr<IDocument>& document,
                               const std::shared_ptr<CViewTemplate>& viewTemplate,
                               const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    ViewForm::Create(document, viewTemplate, factory, implementer);
    platform::Load(*this);
    ValidateControls();
}

void FRS232Preferences::Show(const std::string&) {
    auto app = GetApplication();
    auto* main = app ? app->DialogOwner() : nullptr;
    platform::Form::Show(platform::vbModeless, main);
    raise();
    activateWindow();
}

void FRS232Preferences::FillLists() {
    const auto fill = [](platform::ComboBox& list, const auto& entries) {
        list.Clear();
        for (const char* entry : entries) list.AddItem(entry);
    };
    fill(*cboSpeed, kRS232Speeds);
    fill(*cboDataBits, kRS232DataBits);
    fill(*cboParity, kRS232Parities);
    fill(*cboStopBits, kRS232StopBits);
    tbInit->Clear();
    tbInit->AddItem("(Supra FaxModem) AT F1 E0 Q0 V0 &K3 &D0");
}

void FRS232Preferences::ShowSettings(const std::string& text) {
    // A field the text lacks, or one that is no entry of its list, shows that field of the default text,
    // so that OK always stores settings the port takes.
    const PortSettingsFields fields = SplitPortSettings(text);
    const PortSettingsFields standard = SplitPortSettings(kRS232DefaultSettings);
    if (!SelectRS232Entry(*cboSpeed, fields.Speed)) SelectRS232Entry(*cboSpeed, standard.Speed);
    if (!SelectRS232Parity(*cboParity, fields.Parity)) SelectRS232Parity(*cboParity, standard.Parity);
    if (!SelectRS232Entry(*cboDataBits, fields.DataBits)) SelectRS232Entry(*cboDataBits, standard.DataBits);
    if (!SelectRS232Entry(*cboStopBits, fields.StopBits)) SelectRS232Entry(*cboStopBits, standard.StopBits);
}

void FRS232Preferences::Create(std::int16_t port) {
    mPort = port;
    const std::string prefix = SettingsPrefix(port);
    std::string settings;
    std::int16_t flow = 0;
    try {
        settings = vb::CStr(GetValue(prefix + "Settings"));
    } catch (const vb::VBError&) {
    }
    try {
        flow = vb::CInt(GetValue(prefix + "Handshaking"));
    } catch (const vb::VBError&) {
    }
    SetCaption("Comm #" + std::to_string(port) + " Settings");
    FillLists();
    ShowSettings(settings);
    if (optFlow.Find(flow)) {
        optFlow(flow).SetValue(true);
        mFlow = flow;
    } else {
        optFlow(0).SetValue(true);
        mFlow = 0;
    }
    Bind();
    ValidateControls();
}

void FRS232Preferences::Bind() {
    auto bindings = BindingCollection();
    if (!bindings) return;
    // A second port's dialog must not write into the first port's settings.
    bindings->Clear();
    const std::string prefix = SettingsPrefix(mPort);
    struct Bound {
        QObject* Control;
        const char* Property;
        const char* Suffix;
    };
    const Bound table[] = {
        {ckUseModem, "Value", "Modem"},
        {tbTelephoneNumber, "Text", "Number"},
        {tbTelephoneNumber, "Enabled", "Modem"},
        {tbInit, "Text", "Init"},
        {tbInit, "Enabled", "Modem"},
        {tbRS232Password, "Text", "Password"},
        {tbRS232Password, "Enabled", "Modem"},
        {Timeout, "Value", "Timeout"},
    };
    for (const Bound& b : table) {
        try {
            bindings->Add(b.Control, b.Property, prefix + b.Suffix, "", "", "Value");
        } catch (const vb::VBError&) {
        }
    }
}

void FRS232Preferences::tbInit_Validate() {
    const std::string text = tbInit->Text();
    const std::string stripped = StripInitLabel(text);
    if (stripped != text) tbInit->SetText(stripped);
}

void FRS232Preferences::cmdOK_Click() {
    ValidateControls();
    const std::string settings =
        BuildPortSettings(cboSpeed->Text(), cboParity->Text(), cboDataBits->Text(), cboStopBits->Text());
    auto app = GetApplication();
    auto dataComm = app ? std::dynamic_pointer_cast<CDataComm>(app->DataComm()) : nullptr;
    const std::string name = "Comm #" + std::to_string(mPort);
    if (dataComm) {
        for (const DocumentRef& session : dataComm->Sessions()) {
            auto local = std::dynamic_pointer_cast<CLocalSession>(session);
            if (!local) continue;
            auto transport = dataComm->FindTransport("Local", name);
            if (!transport) {
                local->CreateRS232Transport(mPort, false);
                transport = dataComm->FindTransport("Local", name);
                app->UpdateAllViews(std::dynamic_pointer_cast<IDocument>(transport), "TransportCreated", vb::Variant());
            }
            if (!transport) continue;
            if (!AskAndChangeDevice(transport, vb::Trim(cboSpeed->Text()))) continue;
            Apply(transport, settings);
        }
        // What the user set survives a program that does not end normally.
        if (auto* persisted = dynamic_cast<IPersist*>(app.get())) persisted->Save();
    }
    platform::Unload(*this);
}

bool FRS232Preferences::AskAndChangeDevice(const std::shared_ptr<ITransport>& transport, const std::string& speed) {
    auto* store = dynamic_cast<IAttributeStore*>(transport.get());
    std::string attached;
    try {
        attached = store ? vb::CStr(store->GetValue("AttachedDevice")) : "<none detected>";
    } catch (const vb::VBError&) {
        attached = "<none detected>";
    }
    if (attached == "<none detected>" || !transport->Online()) return true;
    const std::string address = attached.substr(0, 3);
    const std::string title = "Change Device Baud Rate and Flow Control?";
    const int answer = platform::MsgBox(
        transport->Name() + " is connected to an online device at address " + address + ".\r\n\r\n" +
            "Do you want to change the device's baud rate and flow control settings to match the communications "
            "port?\r\n(If you choose \"No\", you will not be able to communicate with the device.)",
        platform::vbYesNoCancel | platform::vbQuestion, title);
    if (answer == platform::vbCancel) return false;
    if (answer != platform::vbYes) return true;
    auto* link = dynamic_cast<ISerialLink*>(transport.get());
    if (!link) return true;
    bool changed = false;
    // The transport records every settings text it gives the port, also the one it falls back to.
    const std::string prefix = SettingsPrefix(mPort);
    const vb::Variant keptSettings = GetValue(prefix + "Settings");
    const vb::Variant keptHandshaking = GetValue(prefix + "Handshaking");
    auto* status = new StatusDialog();
    status->SetCaption("Update Settings");
    status->Text->SetCaption("Updating settings...");
    status->Show(platform::vbModeless, this);
    status->Refresh();
    try {
        changed = link->SetBaudRateAndHandshaking(address, speed, mFlow == 2 ? "1" : "0");
    } catch (const vb::VBError&) {
        changed = false;
    }
    platform::Unload(*status);
    if (!changed) {
        SetValue(prefix + "Settings", keptSettings);
        SetValue(prefix + "Handshaking", keptHandshaking);
        // The transport has put the port back where the device still is: keep the port's settings with it.
        platform::MsgBox("The device at " + address + " did not answer at the new settings.  The port keeps its "
                         "previous settings.",
                         platform::vbOKOnly | platform::vbExclamation, Caption());
        return false;
    }
    return true;
}

void FRS232Preferences::Apply(const std::shared_ptr<ITransport>& transport, const std::string& settings) {
    if (auto* serial = dynamic_cast<CRS232Transport*>(transport.get())) {
        try {
            serial->SetSettings(settings);
            serial->SetHandshaking(mFlow);
        } catch (const vb::VBError&) {
        }
    }
    const std::string prefix = SettingsPrefix(mPort);
    SetValue(prefix + "Settings", vb::Variant(settings));
    SetValue(prefix + "Handshaking", vb::Variant(mFlow));
}

void FRS232Preferences::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        keyCode = 0;
        ShowHelp("finder");
    } else if (keyCode == platform::vbKeyEscape) {
        keyCode = 0;
        platform::Unload(*this);
    }
}
