#include "comm/FTelnetConsole.h"

#include "comm/CTelnetTransport.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextBox.h"

FTelnetConsole::FTelnetConsole(QWidget* parent) : ConsoleForm(parent) {
    SetName("FTelnetConsole");
    SetCaption("Telnet Console");
    sbrStatus->AddPanel("ConnectTime", "", "Connect Time");
    Label1->SetVisible(false);
    cboPort->SetVisible(false);
    cbApply->SetVisible(false);
    cmdUpdate->SetVisible(false);
    cbOpen->Move(240, 480);
}

FTelnetConsole::~FTelnetConsole() = default;

CTelnetTransport* FTelnetConsole::Telnet() const { return dynamic_cast<CTelnetTransport*>(Document().get()); }

ITransport* FTelnetConsole::OwnTransport() const { return Telnet(); }
std::string FTelnetConsole::TransportRichText() const { return Telnet() ? Telnet()->RichText() : std::string(); }
std::int32_t FTelnetConsole::TransportTermSize() const { return Telnet() ? Telnet()->TermSize() : 0; }
void FTelnetConsole::ClearTransportBuffer() {
    if (auto* telnet = Telnet()) telnet->ClearBuffer();
}

bool FTelnetConsole::LineToSend(const std::string& typed, std::string& line) {
    line = typed;
    return true;
}

void FTelnetConsole::ShowPanel(int index, const vb::Variant& value) {
    try {
        sbrStatus->Panels(index).SetText(vb::CStr(value));
    } catch (const vb::VBError&) {
    }
}

void FTelnetConsole::AfterCreate() {
    SetTitleFromDocument();
    ShowPanel(2, GetValue("TCPIPHost"));
    ShowPanel(3, GetValue("TCPIPPort"));
}

void FTelnetConsole::UpdateOwn(const std::string& name, const vb::Variant& value) {
    if (name == "Host") {
        ShowPanel(2, value);
        SetTitleFromDocument();
    } else if (name == "Port") {
        ShowPanel(3, value);
        SetTitleFromDocument();
    }
}

void FTelnetConsole::cbOpen_Click() {
    auto* telnet = Telnet();
    if (!telnet) return;
    const bool wanted = !telnet->PortOpen();
    telnet->TakeLastError();
    telnet->SetPortOpen(wanted);
    const std::string failure = telnet->TakeLastError();
    if (telnet->PortOpen() != wanted || !failure.empty())
        ShowFailure(failure.empty() ? std::string(wanted ? "The connection could not be made." : "The connection could not be closed.")
                                    : failure);
}

void FTelnetConsole::txtTerm_Click() { txtEntry->SetFocus(); }
