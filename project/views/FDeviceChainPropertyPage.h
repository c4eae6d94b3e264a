#pragma once
// The page of one device chain in the main window's view area: its description, the transport that
// reaches it and that transport's settings and console, going online, autoscan, its devices, the device
// errors, the acknowledgement and send-queue state, and a lamp per device address that is taken. It keeps
// nothing of its own: every value is an attribute of the chain (through bindings) or of the communication
// tree.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ControlArray.h"
#include "project/views/DocumentPropertyPage.h"

class CDeviceChain;
class ITransport;
class KIRVButton;
class KIRVLED;

namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class ListView;
class TextBox;
class iLedBarX;
class iLedRectangleX;
} // namespace platform

class FDeviceChainPropertyPage : public DocumentPropertyPage {
    Q_OBJECT

public:
    explicit FDeviceChainPropertyPage(QWidget* parent = nullptr);
    ~FDeviceChainPropertyPage() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;

    // The lamp arrays of the "Activity" tab, in the order of the frames.
    struct LampArray {
        const char* Caption;
        const char* Letter;
        int Count;
        platform::Frame* Frame;
        platform::ControlArray<KIRVLED>* Lamps;
    };
    const std::vector<LampArray>& Lamps() const { return mLamps; }

    static constexpr int kTransportEntries = 6;
    static constexpr int kCommNEntry = 5;
    static constexpr int kTcpIpEntry = 6;
    static constexpr double kDesignWidth = 7455, kDesignHeight = 6720;

    platform::Label* Label6;
    platform::TextBox* tbDescription;
    platform::Frame* frmCommunications;
    platform::ComboBox* cbTransport;
    platform::ComboBox* cbSession;
    platform::CommandButton* cbSettings;
    platform::CommandButton* bnConsole;
    platform::CommandButton* cmdAutoscan;
    KIRVButton* abOnline;
    KIRVLED* OnlineLED;
    platform::ListView* lvDevices;
    platform::CommandButton* cbOpen;
    platform::TextBox* ErrorBox;
    platform::Frame* frmCommStatus;
    platform::iLedRectangleX* ledWaitForAck;
    platform::iLedBarX* lbStatusSendQueue;
    platform::ControlArray<KIRVLED> ledDQ310{"ledDQ310"};
    platform::ControlArray<KIRVLED> ledDQ3612{"ledDQ3612"};
    platform::ControlArray<KIRVLED> ledDQ5790{"ledDQ5790"};
    platform::ControlArray<KIRVLED> ledDQ5746{"ledDQ5746"};
    platform::ControlArray<KIRVLED> ledDQ5705{"ledDQ5705"};
    platform::ControlArray<KIRVLED> ledDQ5712{"ledDQ5712"};
    platform::ControlArray<KIRVLED> ledDQ5713{"ledDQ5713"};
    platform::ControlArray<KIRVLED> ledDQ5746e{"ledDQ5746e"};

private:
    void Form_Load();
    void Layout();
    void SetCaptionFromChain();
    void AddRow(const std::shared_ptr<IDocument>& child) override;
    void SetCommNEntry(const std::string& port);
    void cbTransport_Validate();
    std::shared_ptr<ITransport> CreateSelectedTransport(int index);
    bool EnsureTransport();
    void cbSettings_Click();
    void bnConsole_Click();
    void cmdAutoscan_Click();
    // Validates the control: through the form when it has the focus, on its own otherwise (a click or a
    // choice from code leaves the focus where it was).
    void ValidateOwn(QWidget& control);
    std::shared_ptr<CDeviceChain> Chain() const;
    std::shared_ptr<IDocument> Subject() const override;

    std::vector<LampArray> mLamps;
    bool mPageLoaded = false;
};
