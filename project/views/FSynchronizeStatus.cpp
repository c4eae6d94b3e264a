#include "project/views/FSynchronizeStatus.h"

#include <algorithm>

#include "comm/CDataComm.h"
#include "comm/ITransport.h"
#include "framework/BindingCollection.h"
#include "framework/CDocTemplate.h"
#include "framework/IApplication.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "framework/MHTMLHelp.h"
#include "framework/WindowHelpers.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "project/ChainTables.h"
#include "project/IgnoreErrors.h"
#include "project/LenientValues.h"

namespace {

const char* const kStatusClass = "FSynchronizeStatus";
constexpr int kCommNButton = 4;

} // namespace

FSynchronizeStatus::FSynchronizeStatus(QWidget* parent) : ViewForm(parent) {
    SetName(kStatusClass);
    SetCaption("Transferring settings...");
    // A fixed-size tool window: no task-bar entry, no minimize or maximize of its own.
    SetBorderStyle(platform::vbFixedDialog);

    const auto label = [this](const char* caption, double left, double top, double width, double height) {
        auto* l = new platform::Label(this);
        l->SetCaption(caption);
        l->Move(left, top, width, height);
        return l;
    };
    const auto bar = [this](const char* name, double top, double width) {
        auto* b = new platform::ProgressBar(this);
        b->SetName(name);
        b->Move(1320, top, width, 375);
        return b;
    };
    // As high as their bars, so that a caption the font makes too wide wraps onto a second line in view; where
    // two lines of the font are higher still, the label grows to them about the bar's middle.
    const auto barLabel = [&label](const char* caption, double top) {
        platform::Label* l = label(caption, 180, top, 1095, 375);
        const double needed = l->CaptionHeight();
        if (needed > l->Height()) l->Move(l->Left(), top - (needed - 375) / 2, l->Width(), needed);
    };
    barLabel("Device Chains:", 240);
    pbDeviceChains = bar("pbDeviceChains", 240, 4485);
    barLabel("Devices:", 840);
    pbDevices = bar("pbDevices", 840, 4485);
    barLabel("Device:", 1440);
    pbDevice = bar("pbDevice", 1440, 4470);
    platform::Label* statusLabel = label("Status:", 180, 2040, 600, 255);
    // The status names chains, devices, presets and hosts (a TCP/IP chain's host and port are in its name):
    // the line holds two lines of its face, broken between words, and the controls below move down by what
    // that adds to the design's one line.
    lbStatus = label("", 780, 2040, 5325, 255);
    // Two words that take a line each: the height of two lines as the face spaces them.
    const double statusHeight = std::max(255.0, platform::PixelsToTwips(platform::WrappedTextPixels(*lbStatus, "W W", 1)));
    const double below = statusHeight - 255;
    lbStatus->SetHeight(statusHeight);
    lbStatus->SetFitsCaption(true);
    // Where the font makes "Status:" wider than its box, the status line starts a blank's width after it and
    // keeps its right edge, so the two never run together.
    const double statusTextEnd =
        180 + platform::PixelsToTwips(platform::TextPixels(*statusLabel, "Status: "));
    if (statusTextEnd > 780) {
        statusLabel->SetWidth(statusTextEnd - 180);
        lbStatus->Move(statusTextEnd, 2040, 780 + 5325 - statusTextEnd, statusHeight);
    }
    lbStatus->SetName("lbStatus");

    frConsoles = new platform::Frame(this);
    frConsoles->SetName("frConsoles");
    frConsoles->SetCaption("Show Console");
    frConsoles->Move(195, 2430 + below, 5880, 1245);
    const char* captions[] = {"Comm #1", "Comm #2", "Comm #3", "Comm #4", "Comm #N", "TCP/IP"};
    const double lefts[] = {180, 1305, 2430, 3570, 4710, 180};
    for (int i = 0; i <= kTcpIpButton; ++i) {
        auto* b = new platform::CommandButton(frConsoles);
        b->SetCaption(captions[i]);
        b->Move(lefts[i], i == kTcpIpButton ? 765 : 285, 990, 315);
        ShowConsole.Add(i, b);
        b->Click.Connect([this, i] { ShowConsole_Click(i); });
    }

    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->Move(2610, 3780 + below, 1005, 360);
    cmdCancel->Click.Connect([this] { cmdCancel_Click(); });

    tbCaption = new platform::TextBox(this);
    tbCaption->SetName("tbCaption");
    tbCaption->SetVisible(false);
    tbCaption->Change.Connect([this] { SetCaption(tbCaption->Text()); });

    Move(Left(), Top(), kClientWidth, kClientHeight + below);

    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    // Only the end of the operation takes the window away (Destroy unloads from code); the user's closing
    // asks it to stop, as Cancel does.
    QueryUnload.Connect([this](bool& cancel, int mode) {
        if (mode != platform::vbFormControlMenu) return;
        cancel = true;
        cmdCancel_Click();
    });
}

void FSynchronizeStatus::Create(const std::shared_ptr<IDocument>& document,
                                const std::shared_ptr<CViewTemplate>& viewTemplate,
                                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    ViewForm::Create(document, viewTemplate, factory, implementer);
    platform::Load(*this);
    auto bindings = BindingCollection();
    if (!bindings) return;
    struct Bound {
        QObject* Control;
        const char* Property;
        const char* Attribute;
    };
    const Bound table[] = {
        {lbStatus, "Caption", "AutoscanStatus"},
        {pbDeviceChains, "Max", "AutoscanDeviceChainsCount"},
        {pbDeviceChains, "Value", "AutoscanDeviceChainsPosition"},
        {pbDevices, "Max", "AutoscanDevicesCount"},
        {pbDevices, "Value", "AutoscanDevicesPosition"},
        {pbDevice, "Max", "AutoscanDeviceCount"},
        {pbDevice, "Value", "AutoscanDevicePosition"},
        {tbCaption, "Text", "AutoscanCaption"},
    };
    for (const Bound& b : table) {
        IgnoreErrors(kStatusClass, "IView_Create()", [&] { bindings->Add(b.Control, b.Property, b.Attribute, "", "", "Value"); });
    }
    ValidateControls();
}

void FSynchronizeStatus::Form_Load() {
    for (auto* b : {pbDeviceChains, pbDevices, pbDevice}) {
        b->SetMin(0);
        b->SetValue(0);
    }
    SetStatus("");
    IgnoreErrors(kStatusClass, "Form_Load()", [this] { RemoveCloseMenu(this); });
    ShowConsole(kCommNButton).SetCaption("Comm #" + AsText(GetValue("CommNPort")));
    auto app = GetApplication();
    auto* dataComm = app ? dynamic_cast<CDataComm*>(app->DataComm().get()) : nullptr;
    for (int i = 0; i <= kTcpIpButton; ++i) {
        ShowConsole(i).SetEnabled(dataComm && i != kTcpIpButton && HasConsole(ConsoleTransport(i)));
    }
}

std::shared_ptr<ITransport> FSynchronizeStatus::ConsoleTransport(int index) {
    if (index == kTcpIpButton) return mTcpIpTransport.lock();
    auto app = GetApplication();
    auto* dataComm = app ? dynamic_cast<CDataComm*>(app->DataComm().get()) : nullptr;
    if (!dataComm) return nullptr;
    std::string number = std::to_string(index + 1);
    if (index == kCommNButton) {
        try {
            number = std::to_string(vb::CLng(GetValue("CommNPort")));
        } catch (const vb::VBError&) {
            return nullptr;
        }
    }
    return dataComm->FindTransport("Local", "Comm #" + number);
}

bool FSynchronizeStatus::HasConsole(const std::shared_ptr<ITransport>& transport) {
    // A transport shows its console as its default view; a button without one would do nothing.
    auto* document = dynamic_cast<IDocument*>(transport.get());
    auto docTemplate = document ? document->Template() : nullptr;
    return docTemplate && docTemplate->DefaultView();
}

platform::Form* FSynchronizeStatus::MainWindow() const {
    auto app = GetApplication();
    return app ? dynamic_cast<platform::Form*>(app->MainFrame()) : nullptr;
}

void FSynchronizeStatus::Show(const std::string&) {
    platform::Form* main = MainWindow();
    if (main) {
        Move(main->Left() + (main->Width() - Width()) / 2, main->Top() + (main->Height() - Height()) / 2, Width(),
             Height());
    }
    platform::Form::Show(platform::vbModeless, main);
    if (main) {
        main->SetEnabled(false);
        // An owned window shares its owner's disabled state in Qt; this one must keep taking input.
        SetEnabled(true);
    }
    Refresh();
}

void FSynchronizeStatus::Destroy() {
    if (platform::Form* main = MainWindow()) main->SetEnabled(true);
    ViewForm::Destroy();
}

void FSynchronizeStatus::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    if (name == "AutoscanStatus") {
        SetStatus(AsText(value));
        Refresh();
    } else if (name == "AutoscanTransport") {
        auto transport = value.As<ITransport>();
        const bool tcpIp = transport && chaintables::IsTcpIpTransport(transport.get());
        mTcpIpTransport = tcpIp ? transport : nullptr;
        ShowConsole(kTcpIpButton).SetEnabled(tcpIp && HasConsole(transport));
    }
}

void FSynchronizeStatus::cmdCancel_Click() {
    if (auto app = GetApplication()) {
        const auto source = std::dynamic_pointer_cast<IDocument>(app);
        app->SendNotify(source, "AutoscanCancel", vb::Variant(true));
    }
    SetStatus("Cancelling...");
}

void FSynchronizeStatus::ShowConsole_Click(int index) {
    if (auto transport = ConsoleTransport(index)) transport->ShowProperties();
}

void FSynchronizeStatus::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        keyCode = 0;
        ShowHelp("finder");
    }
}

void FSynchronizeStatus::SetStatus(const std::string& text) { lbStatus->SetCaption(text); }

void FSynchronizeStatus::SetDeviceChainCount(std::int16_t count) { pbDeviceChains->SetMax(count); }
void FSynchronizeStatus::SetDeviceChainValue(std::int16_t value) { pbDeviceChains->SetValue(value); }
void FSynchronizeStatus::SetDevicesCount(std::int16_t count) { pbDevices->SetMax(count); }
void FSynchronizeStatus::SetDevicesValue(std::int16_t value) { pbDevices->SetValue(value); }
void FSynchronizeStatus::SetDeviceCount(std::int16_t count) { pbDevice->SetMax(count); }
void FSynchronizeStatus::SetDeviceValue(std::int16_t value) { pbDevice->SetValue(value); }
