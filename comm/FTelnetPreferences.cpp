#include "comm/FTelnetPreferences.h"

#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CTelnetTransport.h"
#include "comm/CheckTcpIpFields.h"
#include "comm/ITcpIpTransport.h"
#include "comm/ITransport.h"
#include "controls/KIRVKnob.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocViewFactory.h"
#include "framework/IApplication.h"
#include "framework/IAttributeStore.h"
#include "framework/IDocument.h"
#include "framework/IPersist.h"
#include "framework/MHTMLHelp.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Prompts.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/TextBox.h"

namespace {
const char* const kTelnetPrefsClass = "FTelnetPreferences";
} // namespace

FTelnetPreferences::FTelnetPreferences(QWidget* parent) : ViewForm(parent) {
    SetName(kTelnetPrefsClass);
    SetCaption("TCP/IP Settings");
    SetKeyPreview(true);
    setWindowFlag(Qt::Dialog);

    SSTab1 = new platform::SSTab(this);
    SSTab1->SetName("SSTab1");
    SSTab1->SetTabs(1);
    SSTab1->SetTabCaption(0, "Settings");
    SSTab1->Move(120, 120, 4560, 3120);
    QWidget* page = SSTab1->Container(0);
    const auto label = [page](const char* caption, double left, double top, double width) {
        auto* l = new platform::Label(page);
        l->SetCaption(caption);
        l->Move(left, top, width, 255);
        return l;
    };
    label("Host:", 240, 645, 720);
    tbHost = new platform::TextBox(page);
    tbHost->SetName("tbHost");
    tbHost->Move(1080, 600, 3240, 315);
    label("Port:", 240, 1125, 720);
    tbPort = new platform::TextBox(page);
    tbPort->SetName("tbPort");
    tbPort->Move(1080, 1080, 1215, 315);
    label("Timeout:", 240, 1860, 840);
    Timeout = new KIRVKnob(page);
    Timeout->setObjectName("Timeout");
    Timeout->SetMin(3);
    Timeout->SetMax(30);
    Timeout->SetValue(10);
    Timeout->SetCaption("");
    Timeout->SetEditWidth(400);
    Timeout->Move(1080, 1680, 1080, 600);
    label("seconds", 2220, 1860, 960);

    cmdPhonebook = new platform::CommandButton(this);
    cmdPhonebook->SetName("cmdPhonebook");
    cmdPhonebook->SetCaption("Phonebook...");
    cmdPhonebook->Move(120, 3420, 1335, 375);
    cmdOk = new platform::CommandButton(this);
    cmdOk->SetName("cmdOk");
    cmdOk->SetCaption("OK");
    cmdOk->SetDefault(true);
    cmdOk->Move(2040, 3420, 1215, 375);
    cmdCancel = new platform::CommandButton(this);
    cmdCancel->SetName("cmdCancel");
    cmdCancel->SetCaption("Cancel");
    cmdCancel->SetCancel(true);
    cmdCancel->Move(3420, 3420, 1215, 375);
    Move(Left(), Top(), kClientWidth, kClientHeight);

    cmdOk->Click.Connect([this] { cmdOk_Click(); });
    cmdCancel->Click.Connect([this] { platform::Unload(*this); });
    cmdPhonebook->Click.Connect([this] { cmdPhonebook_Click(); });
    KeyDown.Connect([this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

FTelnetPreferences::~FTelnetPreferences() = default;

void FTelnetPreferences::Create(const std::shared_ptr<IDocument>& document,
                                const std::shared_ptr<CViewTemplate>& viewTemplate,
                                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer) {
    ViewForm::Create(document, viewTemplate, factory, implementer);
    platform::Load(*this);
    // The phone book is reached through its view; without it the button would open nothing.
    const bool phonebook = factory && factory->FindViewTemplate("CApplication_FPhonebook");
    cmdPhonebook->SetEnabled(phonebook);
}

void FTelnetPreferences::Create() {
    try {
        tbHost->SetText(vb::CStr(GetValue("TCPIPHost")));
    } catch (const vb::VBError&) {
    }
    try {
        tbPort->SetText(vb::CStr(GetValue("TCPIPPort")));
    } catch (const vb::VBError&) {
    }
    auto app = GetApplication();
    try {
        if (app) Timeout->SetValue(vb::CDbl(app->GetValue("TCPIPTimeout")));
    } catch (const vb::VBError&) {
    }
}

void FTelnetPreferences::Show(const std::string&) {
    auto app = GetApplication();
    auto* main = app ? app->DialogOwner() : nullptr;
    platform::Form::Show(platform::vbModeless, main);
    raise();
    activateWindow();
}

void FTelnetPreferences::Update(const std::shared_ptr<IDocument>&, const std::string& name, const vb::Variant& value) {
    try {
        if (name == "TCPIPHost") tbHost->SetText(vb::CStr(value));
        else if (name == "TCPIPPort") tbPort->SetText(vb::CStr(value));
    } catch (const vb::VBError&) {
    }
}

std::string FTelnetPreferences::CheckFields() const { return CheckTcpIpFields(tbHost->Text(), tbPort->Text()); }

void FTelnetPreferences::cmdOk_Click() {
    const std::string problem = CheckFields();
    if (!problem.empty()) {
        platform::MsgBox(problem, platform::vbOKOnly, kTcpIpSettingsErrorTitle);
        return;
    }
    const std::string host = vb::Trim(tbHost->Text());
    const std::string port = std::to_string(vb::CLng(vb::Variant(vb::Trim(tbPort->Text()))));
    auto app = GetApplication();
    auto dataComm = app ? std::dynamic_pointer_cast<CDataComm>(app->DataComm()) : nullptr;
    auto document = Document();
    auto* chainStore = document ? document->AttributeStore() : nullptr;
    const bool forChain = document && document != std::dynamic_pointer_cast<IDocument>(app) && chainStore;
    if (dataComm && app) {
        for (const DocumentRef& session : dataComm->Sessions()) {
            auto local = std::dynamic_pointer_cast<CLocalSession>(session);
            if (!local) continue;
            // The application document's own transport is always none: nothing to store for it.
            if (!forChain) continue;
            std::shared_ptr<ITransport> current;
            try {
                current = dataComm->FindTransport(vb::CStr(chainStore->GetValue("Session")),
                                                  vb::CStr(chainStore->GetValue("Transport")));
            } catch (const vb::VBError&) {
            }
            auto* currentTcp = dynamic_cast<ITcpIpTransport*>(current.get());
            if (currentTcp && current->Online()) {
                const int answer = platform::MsgBox(
                    "The TCP/IP connection to " + currentTcp->Host() + ":" + std::to_string(currentTcp->Port()) +
                        " is currently online.  Are you sure you want to change the settings?",
                    platform::vbYesNo, "Confirm Settings");
                if (answer != platform::vbYes) continue;
            }
            // The transport of this host and port: the one in use when it already goes there (it stays
            // open), another chain's when they share it, a new closed one otherwise. The transport the chain
            // leaves keeps its host and port for the chains that still use it.
            const std::string instance = "TCP/IP:" + host + ":" + port;
            bool existed = false;
            for (const auto& child : local->Children()) {
                if (std::dynamic_pointer_cast<ITcpIpTransport>(child) && child->InstanceName() == instance) existed = true;
            }
            std::shared_ptr<ITransport> target;
            if (currentTcp && currentTcp->Host() == host && std::to_string(currentTcp->Port()) == port) {
                target = current;
                existed = true;
            } else {
                target = local->CreateTelnetTransport(host, port);
            }
            if (!target) continue;
            if (!existed) {
                app->UpdateAllViews(std::dynamic_pointer_cast<IDocument>(target), "TransportCreated", vb::Variant());
            }
            SetValue("Transport", vb::Variant(target->Name()));
            SetValue("TCPIPHost", vb::Variant(host));
            SetValue("TCPIPPort", vb::Variant(port));
            app->SetDeviceValue("TCPIPTimeout", vb::Variant(static_cast<std::int16_t>(Timeout->Value())));
            local->DestroyUnusedTelnetTransports();
        }
        if (!forChain) {
            // The time-out is the application's own, stored when the application's dialog is confirmed.
            app->SetDeviceValue("TCPIPTimeout", vb::Variant(static_cast<std::int16_t>(Timeout->Value())));
        }
        if (auto* settings = dynamic_cast<IPersist*>(app.get())) settings->Save();
    }
    platform::Unload(*this);
}

void FTelnetPreferences::cmdPhonebook_Click() {
    auto factory = DocViewFactory();
    auto app = GetApplication();
    if (!factory || !app) return;
    auto appDocument = std::dynamic_pointer_cast<IDocument>(app);
    IView* phonebook = factory->ShowView("FPhonebook", appDocument, "");
    if (!phonebook) return;
    auto document = Document();
    phonebook->Update(document, "ShowInsert", vb::Variant());
    phonebook->Update(document, "DeviceChain", vb::Variant(std::static_pointer_cast<vb::CObject>(document)));
}

void FTelnetPreferences::Form_KeyDown(int& keyCode, int) {
    if (keyCode == platform::vbKeyF1) {
        keyCode = 0;
        ShowHelp("finder");
    } else if (keyCode == platform::vbKeyEscape) {
        keyCode = 0;
        platform::Unload(*this);
    }
}
