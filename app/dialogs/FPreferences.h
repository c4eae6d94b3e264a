#pragma once
// The program's preferences, a view of the application document: the serial ports that take part in
// autoscan (and, per port, its settings dialog and console), autoscan at start-up, the speed and flow
// control of settings transfers, the country, two warnings, the start-up dialog and the firmware upload
// rate. The port switches and "Autoscan at Startup" are bound (stored when validated, even if the dialog is
// then cancelled); the rest is stored by OK, which also writes the settings file at once.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/ViewForm.h"
#include "platform/ui/ControlArray.h"

class KIRVCheckBox;
class KIRVComboBox;
class ITransport;

namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class SSTab;
class TextBox;
class UpDown;
class iLedRectangleX;
} // namespace platform

class FPreferences : public ViewForm {
    Q_OBJECT

public:
    explicit FPreferences(QWidget* parent = nullptr);
    ~FPreferences() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void SetChildStyle() override {}

    // The fifth row's port number when the field holds a whole number from 5 to 16.
    std::optional<std::int16_t> TypedPort() const;

    static constexpr int kCommNRow = 4;
    static constexpr int kTcpIpRow = 5;
    static constexpr double kClientWidth = 9720, kClientHeight = 5640;

    platform::SSTab* SSTab1;
    platform::ControlArray<KIRVCheckBox> ckEnable{"ckEnable"};
    platform::ControlArray<platform::iLedRectangleX> ledOpen{"ledOpen"};
    platform::ControlArray<platform::CommandButton> cmdSettings{"cmdSettings"};
    platform::ControlArray<platform::CommandButton> cmdConsole{"cmdConsole"};
    platform::TextBox* commNTextBox;
    platform::UpDown* commNUpDown;
    platform::CommandButton* cmdIPPhonebook;
    platform::CommandButton* cmdIPSettings;
    platform::CommandButton* cmdIPConsole;
    KIRVCheckBox* ckAutoscan;
    platform::ComboBox* cbMaxSynchSpeed;
    platform::Frame* frFlow;
    platform::ControlArray<platform::OptionButton> optFlow{"optFlow"};
    KIRVComboBox* cbCountry;
    KIRVCheckBox* cbShowLinkedPresetsNag;
    KIRVCheckBox* cbPresetQNag;
    KIRVCheckBox* cbShowStartupWizard;
    KIRVComboBox* cbFirmwareUploadRate;
    platform::CommandButton* cmdOk;
    platform::CommandButton* cmdCancel;

private:
    void Fill();
    void Bind();
    void RefreshTransports();
    void EvaluateConsoleButtons();
    void cmdOk_Click();
    void cmdSettings_Click(int row);
    void cmdConsole_Click(int row);
    void cmdIPSettings_Click();
    void cmdIPConsole_Click();
    void cmdIPPhonebook_Click();
    void optFlow_Click(int index);
    void cbMaxSynchSpeed_Click();
    void Form_KeyDown(int& keyCode, int shift);
    // Says why the typed port number is refused; False when it is.
    bool CheckTypedPort();
    std::shared_ptr<ITransport> LocalTransport(const std::string& name) const;
    std::shared_ptr<IDocument> SelectedOrFirstChain() const;

    bool mFilling = false;
};
