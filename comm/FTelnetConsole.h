#pragma once
// The console of a TCP/IP transport: the shared console window, the host and port in status panels 2 and 3
// (and the title), "Open Port" to connect and disconnect, lines sent as typed, and a click in the log pane
// that gives the entry line the keyboard focus. The port list, Apply and "Update Firmware" have nothing to
// do for a TCP/IP transport and are not shown.

#include "comm/ConsoleForm.h"

class CTelnetTransport;

class FTelnetConsole : public ConsoleForm {
    Q_OBJECT

public:
    explicit FTelnetConsole(QWidget* parent = nullptr);
    ~FTelnetConsole() override;

protected:
    ITransport* OwnTransport() const override;
    std::string TransportRichText() const override;
    std::int32_t TransportTermSize() const override;
    bool LineToSend(const std::string& typed, std::string& line) override;
    void AfterCreate() override;
    void UpdateOwn(const std::string& name, const vb::Variant& value) override;
    void cbOpen_Click() override;
    void txtTerm_Click() override;
    void ClearTransportBuffer() override;

private:
    CTelnetTransport* Telnet() const;
    void ShowPanel(int index, const vb::Variant& value);
};
