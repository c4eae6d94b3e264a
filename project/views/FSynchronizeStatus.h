#pragma once
// The floating progress window of an autoscan or a transfer, a view of the application document. It does
// not drive the operation: it shows the application's "Autoscan..." attributes through bindings, repaints at
// once on every status text (the operation keeps the UI thread busy between its yields), asks for the stop
// with Cancel, and opens the console of a port being scanned. The application opens it when
// "AutoscanActive" becomes True and destroys it when that becomes False; the user cannot close it, and the
// main window takes no input meanwhile.

#include <memory>
#include <string>

#include "framework/ViewForm.h"
#include "platform/ui/ControlArray.h"

class ITransport;

namespace platform {
class CommandButton;
class Frame;
class Label;
class ProgressBar;
class TextBox;
} // namespace platform

class FSynchronizeStatus : public ViewForm {
    Q_OBJECT

public:
    explicit FSynchronizeStatus(QWidget* parent = nullptr);

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    // Modeless, owned and centred on the main window, which it disables.
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    // Gives the main window back its input, then unloads.
    void Destroy() override;
    // Always a window of its own, never placed inside another.
    void SetChildStyle() override {}

    void SetStatus(const std::string& text);
    void SetDeviceChainCount(std::int16_t count);
    void SetDeviceChainValue(std::int16_t value);
    void SetDevicesCount(std::int16_t count);
    void SetDevicesValue(std::int16_t value);
    void SetDeviceCount(std::int16_t count);
    void SetDeviceValue(std::int16_t value);

    // The transport announced last when it was a TCP/IP one.
    std::shared_ptr<ITransport> TcpIpTransport() const { return mTcpIpTransport.lock(); }

    platform::ProgressBar* pbDeviceChains;
    platform::ProgressBar* pbDevices;
    platform::ProgressBar* pbDevice;
    platform::Label* lbStatus;
    platform::Frame* frConsoles;
    platform::ControlArray<platform::CommandButton> ShowConsole{"ShowConsole"};
    platform::CommandButton* cmdCancel;
    platform::TextBox* tbCaption;

    static constexpr double kClientWidth = 6240, kClientHeight = 4245;
    static constexpr int kTcpIpButton = 5;

private:
    void Form_Load();
    void Form_KeyDown(int& keyCode, int shift);
    void cmdCancel_Click();
    void ShowConsole_Click(int index);
    // The transport behind a console button now; none when it is not there.
    std::shared_ptr<ITransport> ConsoleTransport(int index);
    // A button opens a console only for a transport that has one to show.
    static bool HasConsole(const std::shared_ptr<ITransport>& transport);
    platform::Form* MainWindow() const;

    std::weak_ptr<ITransport> mTcpIpTransport;
};
