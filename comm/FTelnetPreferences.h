#pragma once
// The TCP/IP host and port of a device chain (or of the application document) and the application's
// connection time-out. OK gives a chain the TCP/IP transport of the host and port entered, found or made by
// the local session, so that a transport shared with other chains stays where it is; a transport no chain
// names any more goes. The application document has no TCP/IP transport of its own, so OK stores nothing
// for it. "Phonebook..." lets the phone book fill the two fields.

#include <string>

#include "framework/ViewForm.h"

class KIRVKnob;

namespace platform {
class CommandButton;
class Label;
class SSTab;
class TextBox;
} // namespace platform

class FTelnetPreferences : public ViewForm {
    Q_OBJECT

public:
    explicit FTelnetPreferences(QWidget* parent = nullptr);
    ~FTelnetPreferences() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    // Fills the fields from the document.
    void Create();
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void SetChildStyle() override {}

    platform::SSTab* SSTab1;
    platform::TextBox* tbHost;
    platform::TextBox* tbPort;
    KIRVKnob* Timeout;
    platform::CommandButton* cmdOk;
    platform::CommandButton* cmdCancel;
    platform::CommandButton* cmdPhonebook;

    static constexpr double kClientWidth = 4800, kClientHeight = 3900;

private:
    void cmdOk_Click();
    void cmdPhonebook_Click();
    // The reason the fields cannot be stored, or empty.
    std::string CheckFields() const;
    void Form_KeyDown(int& keyCode, int shift);
};
