#include "comm/FRS232TransportProperties.h"

#include "comm/CRS232Transport.h"
#include "comm/PortSettingsText.h"
#include "framework/IDocument.h"
#include "framework/MHTMLHelp.h"
#include "platform/io/SerialPortControl.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"

namespace {
const char* const kTransportPropsClass = "FRS232TransportProperties";
} // namespace

FRS232TransportProperties::FRS232TransportProperties(QWidget* parent) : ViewForm(parent) {
    SetName(kTransportPropsClass);
    SetCaption("Serial Port");
    SetKeyPreview(true);
    tabSettings = new platform::TabStrip(this);
    tabSettings->SetName("tabSettings");
    tabSettings->Tabs().Add("", "Properties");
    tabSettings->Move(120, 120, 4080, 2520);

    frProperties = new platform::Frame(this);
    frProperties->SetName("frProperties");
    auto* portLabel = new platform::Label(frProperties);
    portLabel->SetCaption("Port:");
    portLabel->Move(240, 300, 600, 255);
    cboPort = new platform::ComboBox(frProperties, platform::vbComboDropdownList);
    cboPort->SetName("cboPort");
    cboPort->Move(960, 240, 1335, 315);
    auto* flow = new platform::Frame(frProperties);
    flow->SetCaption("&Flow Control");
    flow->Move(240, 720, 2055, 1095);
    const char* captions[] = {"None", "Xon/Xoff", "RTS", "Xon/RTS"};
    const double tops[] = {300, 660, 660, 660};
    for (int i = 0; i < 4; ++i) {
        auto* b = new platform::OptionButton(flow);
        b->SetCaption(captions[i]);
        b->Move(240, tops[i], 1575, 315);
        b->SetVisible(i == 0 || i == 2);
        optFlow.Add(i, b);
        b->Click.Connect([this, i] { mFlow = static_cast<std::int16_t>(i); });
    }
    ckRTSEnable = new platform::CheckBox(frProperties);
    ckRTSEnable->SetName("ckRTSEnable");
    ckRTSEnable->SetCaption("RTS Enable");
    ckRTSEnable->Move(2520, 720, 1335, 315);
    ckRTSEnable->SetVisible(false);
    auto* speedFrame = new platform::Frame(frProperties);
    speedFrame->SetCaption("Maximum Speed");
    speedFrame->Move(2520, 1080, 1335, 735);
    speedFrame->SetVisible(false);
    cboSpeed = new platform::ComboBox(speedFrame, platform::vbComboDropdownList);
    cboSpeed->SetName("cboSpeed");
    cboSpeed->Move(120, 300, 1095, 315);
    auto* connection = new platform::Frame(frProperties);
    connection->SetCaption("Connection Preferences");
    connection->Move(240, 1920, 3615, 855);
    connection->SetVisible(false);
    const auto list = [connection](const char* name, const char* caption, double left) {
        auto* l = new platform::Label(connection);
        l->SetCaption(caption);
        l->Move(left, 240, 1095, 255);
        auto* c = new platform::ComboBox(connection, platform::vbComboDropdownList);
        c->SetName(name);
        c->Move(left, 480, 1095, 315);
        return c;
    };
    cboDataBits = list("cboDataBits", "Data Bits:", 120);
    cboParity = list("cboParity", "Parity:", 1260);
    cboStopBits = list("cboStopBits", "Stop Bits:", 2400);

    cmdOK = new platform::CommandButton(this);
    cmdOK->SetName("cmdOK");
    cmdOK->SetCaption("Apply");
    cmdOK->SetDefault(true);
    cmdOK->Move(2985, 2760, 1215, 375);
    Move(Left(), Top(), 4320, 3255);

    Load.Connect([this] {
        // The frame takes the strip's client area and lies above it.
        frProperties->Move(tabSettings->ClientLeft(), tabSettings->ClientTop(), tabSettings->ClientWidth(),
                           tabSettings->ClientHeight());
        frProperties->ZOrder(platform::vbBringToFront);
    });
    cmdOK->Click.Connect([this] { cmdOK_Click(); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
}

FRS232TransportProperties::~FRS232TransportProperties() = default;

std::shared_ptr<platform::SerialPortControl> FRS232TransportProperties::PortControl() const {
    auto* transport = dynamic_cast<CRS232Transport*>(Document().get());
    return transport ? transport->Control() : nullptr;
}

void FRS232TransportProperties::Create(const std::shared_ptr<IDocument>& document,
                                       const std::shared_ptr<CViewTemplate>& viewTemplate,
                                       const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    platform::Load(*this);
    ViewForm::Create(document, viewTemplate, factory, implementer);
    Fill();
}

void FRS232TransportProperties::Show(const std::string&) {
    platform::Form::Show(platform::vbModeless);
    raise();
}

void FRS232TransportProperties::Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) {
    auto document = Document();
    if (!document) return;
    auto parent = document->Parent();
    SetCaption(document->InstanceName() + " (" + (parent ? parent->InstanceName() : std::string()) + ")");
}

void FRS232TransportProperties::Fill() {
    auto control = PortControl();
    if (!control) return;
    const auto fill = [](platform::ComboBox& box, std::initializer_list<const char*> entries) {
        box.Clear();
        for (const char* e : entries) box.AddItem(e);
    };
    cboPort->Clear();
    for (int n = 1; n <= 16; ++n) cboPort->AddItem("Com" + std::to_string(n));
    fill(*cboSpeed, {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "28800", "38400", "56000",
                     "57600", "115200", "128000", "256000"});
    fill(*cboDataBits, {"4", "5", "6", "7", "8"});
    fill(*cboParity, {"Even", "Odd", "None", "Mark", "Space"});
    fill(*cboStopBits, {"1", "1.5", "2"});
    const PortSettingsFields fields = SplitPortSettings(control->Settings());
    const auto select = [](platform::ComboBox& box, const std::string& text) {
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.List(i) == text) box.SetListIndex(i);
    };
    select(*cboSpeed, fields.Speed);
    select(*cboDataBits, fields.DataBits);
    select(*cboStopBits, fields.StopBits);
    for (int i = 0; i < cboParity->ListCount(); ++i)
        if (fields.Parity && vb::LCase(cboParity->List(i).substr(0, 1)) == std::string(1, fields.Parity)) cboParity->SetListIndex(i);
    if (control->CommPort() >= 1 && control->CommPort() <= 16) cboPort->SetListIndex(control->CommPort() - 1);
    if (auto* option = optFlow.Find(control->Handshaking())) {
        option->SetValue(true);
        mFlow = static_cast<std::int16_t>(control->Handshaking());
    }
    ckRTSEnable->SetValue(control->RTSEnable() ? platform::vbChecked : platform::vbUnchecked);
}

void FRS232TransportProperties::Warn(const std::string& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, "MixWeaver");
}

void FRS232TransportProperties::cmdOK_Click() {
    auto control = PortControl();
    if (!control) return;
    auto* transport = dynamic_cast<CRS232Transport*>(Document().get());
    const int port = cboPort->ListIndex() + 1;
    const int old = control->CommPort();
    if (port >= 1 && port != old) {
        bool reopen = false;
        try {
            if (control->PortOpen()) {
                control->SetPortOpen(false);
                reopen = true;
            }
            control->SetCommPort(port);
            if (reopen) control->SetPortOpen(true);
        } catch (const vb::VBError& error) {
            Warn(error.Description);
            try {
                control->SetCommPort(old);
            } catch (const vb::VBError&) {
            }
            // The port closed here stays closed: the transport and its chain must know it is offline.
            if (reopen && transport) transport->ReportPortClosed();
            cboPort->SetListIndex(old - 1);
            return;
        }
    }
    try {
        control->SetSettings(BuildPortSettings(cboSpeed->Text(), cboParity->Text(), cboDataBits->Text(),
                                               cboStopBits->Text()));
    } catch (const vb::VBError& error) {
        Warn(error.Description);
        return;
    }
    try {
        control->SetHandshaking(mFlow);
    } catch (const vb::VBError& error) {
        Warn(error.Description);
        return;
    }
    try {
        control->SetRTSEnable(ckRTSEnable->Value() == platform::vbChecked);
    } catch (const vb::VBError&) {
    }
}
