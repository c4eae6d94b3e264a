#pragma once
// What the serial and the TCP/IP console share: a view of one transport document with the Console tab (the
// coloured log pane, the entry line with its history, Ping All, Online and Clear), the Properties tab with the
// attached-device frame and the port controls, the status bar, the layout and the help key.
//
// The log pane starts as a copy of the transport's own log (its colours and its character count) and from
// then on follows the traffic notifications. They are queued and written by the window's own 100 ms timer, so
// a burst costs one pane update per line per tick and no work in the transport's receive path.
//
// The window loads on the first "Nothing" (inside the view's Create), because its loading needs the document.
// The two consoles differ where their transports do: what a typed line becomes, the port controls of the
// Properties tab, what the status panels 2 and 3 show and the notifications of their own.

#include <cstdint>
#include <memory>
#include <string>

#include "comm/CDisplayList.h"
#include "framework/ViewForm.h"
#include "framework/cHistory.h"
#include "platform/runtime/Collection.h"

class ITransport;
class KIRVButton;
class KIRVLED;

namespace platform {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class RichTextBox;
class SSTab;
class StatusBar;
class TextBox;
class Timer;
} // namespace platform

class ConsoleForm : public ViewForm {
    Q_OBJECT

public:
    static constexpr double kMinWidth = 3000, kMinHeight = 4000;
    static constexpr std::int16_t kHistoryMax = 10;
    static constexpr int kUpdateInterval = 100;
    static constexpr std::uint32_t kReceiveColor = 0x0000FF;  // red
    static constexpr std::uint32_t kSendColor = 0xFF0000;     // blue
    static constexpr std::uint32_t kErrorColor = 0x000000;    // black

    explicit ConsoleForm(QWidget* parent = nullptr);
    ~ConsoleForm() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void SetChildStyle() override {}

    // Whole-window layout after a resize (also run by the form's Resize event).
    void Form_Resize();
    void LayoutConsoleTab();

    std::int32_t TermSize() const { return mTermSize; }
    std::int16_t HistoryIndex() const { return mHistoryIndex; }
    const vb::Collection<CDisplayList>& DisplayQueue() const { return mDisplayQueue; }
    platform::Timer& UpdateTimer() { return *ConsoleUpdateTimer; }

    platform::TextBox* tbBlurb;
    platform::SSTab* ssTabs;
    platform::RichTextBox* txtTerm;
    platform::TextBox* txtEntry;
    KIRVButton* abOnline;
    platform::CommandButton* cmdClear;
    platform::CommandButton* cmdPing;
    platform::Frame* Frame2;
    platform::Label* lbType;
    platform::TextBox* tbType;
    platform::Label* lbID;
    platform::TextBox* tbID;
    KIRVLED* DeviceFound;
    platform::CommandButton* cmdUpdate;
    platform::Label* Label1;
    platform::ComboBox* cboPort;
    platform::CommandButton* cbApply;
    platform::CommandButton* cbOpen;
    platform::StatusBar* sbrStatus;
    std::unique_ptr<platform::Timer> ConsoleUpdateTimer;

protected:
    // The console's transport when the document is one of its kind, else nullptr.
    virtual ITransport* OwnTransport() const = 0;
    // The transport's own log, for the copy at load.
    virtual std::string TransportRichText() const = 0;
    virtual std::int32_t TransportTermSize() const = 0;
    // The line the transport gets for the typed text; False when nothing may be sent (the text stays).
    virtual bool LineToSend(const std::string& typed, std::string& line) = 0;
    // At load, after the log copy: the console's own lists and panels.
    virtual void LoadOwn() {}
    // After the bindings of both consoles.
    virtual void BindOwn() {}
    // Step 4 and 5 of the opening, after the title.
    virtual void AfterCreate() {}
    // "Nothing" after the title.
    virtual void RefreshOwn() {}
    // Notifications the base does not handle.
    virtual void UpdateOwn(const std::string& name, const vb::Variant& value) = 0;
    virtual void AfterOnlineClick() {}
    virtual void cbOpen_Click() = 0;
    virtual void cbApply_Click() {}
    // A click in the log pane.
    virtual void txtTerm_Click() {}
    // The document's clear of its log.
    virtual void ClearTransportBuffer() = 0;

    // A box with the exclamation icon and the program's title.
    static void ShowFailure(const std::string& description);
    // The Properties tab's container.
    QWidget* PropertiesPage() const;
    void SetTitleFromDocument();

private:
    void Form_Load();
    void ConsoleUpdateTimer_Timer();
    void txtEntry_KeyDown(int& keyCode, int shift);
    void SendTyped();
    void ShowHistoryEntry();
    void abOnline_Click();
    void cmdClear_Click();
    void cmdPing_Click();
    void ssTabs_Click(int previousTab);
    void Form_KeyDown(int& keyCode, int shift);
    void Queue(const vb::Variant& value, std::uint32_t color);

    std::shared_ptr<cHistory> mHistory;
    std::int16_t mHistoryIndex = 0;
    std::int32_t mTermSize = 0;
    vb::Collection<CDisplayList> mDisplayQueue;
    bool mLaying = false;
};
