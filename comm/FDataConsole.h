#pragma once
// The console of a serial transport: the shared console window with the serial port's Properties tab (port
// number, flow control and RTS, applied together; the four setting lists, preset from the port's settings text
// and applied as that text), status panels 2 and 3 with the settings text and the handshaking, the entry line
// decoded with the display escapes, and the firmware button of the attached-device frame.
//
// "Update Firmware" follows "DeviceFound"; a click runs the checks of the click (modem port, project, chain,
// device, then the file) and hands the outcome to the serial transport's UpdateMicrocode. Tests put an update of
// their own in its place with ConnectFirmwareUpdate.

#include <cstdint>
#include <functional>
#include <string>

#include "comm/ConsoleForm.h"
#include "framework/IDocument.h"
#include "platform/ui/ControlArray.h"

class CRS232Transport;

// True when the device's firmware major version is 1 and the file's is 2 or more: the update then changes
// the settings layout and the thorough update is the one to recommend. Only the first dotted part counts.
bool IsMajorUpgrade(const std::string& deviceVersion, const std::string& fileVersion);

namespace platform {
class CheckBox;
class OptionButton;
} // namespace platform

class FDataConsole : public ConsoleForm {
    Q_OBJECT

public:
    // path of the chosen file, the device document to update (none in the boot loader), the console window
    // (owner of the update's own dialogs), recommend the thorough update, hide the thorough update.
    using FirmwareUpdate = std::function<bool(const std::string& path, const DocumentRef& device, QWidget* owner,
                                              bool recommendThorough, bool hideThorough)>;

    explicit FDataConsole(QWidget* parent = nullptr);
    ~FDataConsole() override;

    // Hands each click's outcome to `update` in place of the transport's own update.
    void ConnectFirmwareUpdate(FirmwareUpdate update);
    bool FirmwareUpdateConnected() const { return static_cast<bool>(mFirmwareUpdate); }

    std::int16_t FlowControl() const { return mFlowControl; }

    platform::Frame* fraConnection;
    platform::Frame* Frame1;
    platform::ComboBox* cboSpeed;
    platform::Label* Label3;
    platform::ComboBox* cboDataBits;
    platform::Label* Label4;
    platform::ComboBox* cboParity;
    platform::Label* Label5;
    platform::ComboBox* cboStopBits;
    platform::Frame* Frame5;
    platform::ControlArray<platform::OptionButton> optFlow{"optFlow"};
    platform::CheckBox* ckRTSEnable;

protected:
    ITransport* OwnTransport() const override;
    std::string TransportRichText() const override;
    std::int32_t TransportTermSize() const override;
    bool LineToSend(const std::string& typed, std::string& line) override;
    void LoadOwn() override;
    void BindOwn() override;
    void AfterCreate() override;
    void RefreshOwn() override;
    void UpdateOwn(const std::string& name, const vb::Variant& value) override;
    void AfterOnlineClick() override;
    void cbOpen_Click() override;
    void cbApply_Click() override;
    void ClearTransportBuffer() override;

private:
    CRS232Transport* Serial() const;
    // The transport with its serial-port object, else nullptr.
    CRS232Transport* SerialWithPort() const;
    void FillSettingsLists();
    void ShowSettingsPanel();
    void ShowHandshakingPanel();
    void SelectPortEntry(int port);
    void SelectFlowOption();
    void ShowRTSEnable();
    // Selects the entries of the port's settings text in the four lists.
    void SelectSettingsEntries();
    // False when a step failed and the rest was skipped.
    bool Apply();
    void cmdUpdate_Click();

    std::int16_t mFlowControl = 0;
    FirmwareUpdate mFirmwareUpdate;
};
