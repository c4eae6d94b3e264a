#pragma once
// The properties of one serial transport: its port number and flow control, applied straight to the
// transport's serial-port control by Apply (nothing is stored, no device is told). A port that cannot be
// opened after a change of number leaves the old number, the port closed and the transport offline.

#include <cstdint>
#include <string>

#include "framework/ViewForm.h"
#include "platform/ui/ControlArray.h"

namespace platform {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class OptionButton;
class SerialPortControl;
class TabStrip;
} // namespace platform

class FRS232TransportProperties : public ViewForm {
    Q_OBJECT

public:
    explicit FRS232TransportProperties(QWidget* parent = nullptr);
    ~FRS232TransportProperties() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void SetChildStyle() override {}

    platform::TabStrip* tabSettings;
    platform::Frame* frProperties;
    platform::ComboBox* cboPort;
    platform::ControlArray<platform::OptionButton> optFlow{"optFlow"};
    platform::CheckBox* ckRTSEnable;
    platform::ComboBox* cboSpeed;
    platform::ComboBox* cboDataBits;
    platform::ComboBox* cboParity;
    platform::ComboBox* cboStopBits;
    platform::CommandButton* cmdOK;

private:
    void Fill();
    void cmdOK_Click();
    std::shared_ptr<platform::SerialPortControl> PortControl() const;
    void Warn(const std::string& text);

    std::int16_t mFlow = 0;
};
