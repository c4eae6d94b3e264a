#pragma once
// The settings of one serial port, 1 to 16: speed and flow control, applied to the port's transport and
// stored in the application's settings of that port ("Comm<n>..." for 1 to 4, "CommN..." above), and the
// modem settings, which are bound straight to those settings. When a device is online on the port, OK
// offers to move the device to the new speed and flow control first. A view of the application document;
// Create(port) sets it up for a port, again for another port while it is open.

#include <cstdint>
#include <string>

#include "framework/ViewForm.h"
#include "platform/ui/ControlArray.h"

class KIRVCheckBox;
class KIRVKnob;
class ITransport;

namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class SSTab;
class TextBox;
} // namespace platform

class FRS232Preferences : public ViewForm {
    Q_OBJECT

public:
    explicit FRS232Preferences(QWidget* parent = nullptr);
    ~FRS232Preferences() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    // Sets the dialog up for serial port `port`.
    void Create(std::int16_t port);
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>&, const std::string&, const vb::Variant&) override {}
    void SetChildStyle() override {}

    std::int16_t Port() const { return mPort; }
    std::int16_t FlowChoice() const { return mFlow; }
    // "Comm<n>" for ports 1 to 4, "CommN" above: the start of the keys of this port's settings.
    static std::string SettingsPrefix(std::int16_t port);
    // "(maker) AT..." loses its bracketed part and the blanks after it; nothing else changes.
    static std::string StripInitLabel(const std::string& text);

    platform::SSTab* SSTab1;
    platform::Frame* frFlow;
    platform::ControlArray<platform::OptionButton> optFlow{"optFlow"};
    platform::Frame* frSpeed;
    platform::ComboBox* cboSpeed;
    platform::Frame* frConnection;
    platform::ComboBox* cboDataBits;
    platform::ComboBox* cboParity;
    platform::ComboBox* cboStopBits;
    KIRVCheckBox* ckUseModem;
    platform::ComboBox* tbInit;
    platform::TextBox* tbTelephoneNumber;
    platform::TextBox* tbRS232Password;
    KIRVKnob* Timeout;
    platform::CommandButton* cmdOK;
    platform::CommandButton* cmdCancel;

    static constexpr double kClientWidth = 5520, kClientHeight = 4500;

private:
    void FillLists();
    void ShowSettings(const std::string& text);
    void Bind();
    void cmdOK_Click();
    void Form_KeyDown(int& keyCode, int shift);
    void tbInit_Validate();
    // Yes, No or Cancel to the device question, and the device change after Yes; False: nothing is applied.
    bool AskAndChangeDevice(const std::shared_ptr<ITransport>& transport, const std::string& speed);
    void Apply(const std::shared_ptr<ITransport>& transport, const std::string& settings);

    std::int16_t mPort = 0;
    std::int16_t mFlow = 0;
};
