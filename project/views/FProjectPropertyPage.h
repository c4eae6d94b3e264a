#pragma once
// The page of one project in the main window's view area: its description, online, save, save as and
// "Send to Device" (an upload of all settings without the transfer-choice dialog), its device chains, and
// the company name and contact lines that the reports print. Every bound edit reaches the project at once.

#include <memory>
#include <string>

#include "platform/ui/ControlArray.h"
#include "project/views/DocumentPropertyPage.h"

class CProject;
class KIRVButton;

namespace platform {
class CommandButton;
class Label;
class ListView;
class TextBox;
} // namespace platform

class FProjectPropertyPage : public DocumentPropertyPage {
    Q_OBJECT

public:
    explicit FProjectPropertyPage(QWidget* parent = nullptr);
    ~FProjectPropertyPage() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;

    // Puts the pointer at (x, y) twips of the tab control and shows "Send to Device"'s tooltip there.
    void MoveMouse(float x, float y);
    // Where the pointer was put last, in the tab control's pixels.
    QPoint LastPointerPixel() const { return mLastPointer; }

    static constexpr double kDesignWidth = 5775, kDesignHeight = 4635;

    platform::TextBox* tbDescription;
    platform::CommandButton* bnUpload;
    platform::CommandButton* cbSave;
    platform::CommandButton* cbSaveAs;
    KIRVButton* abOnline;
    platform::ListView* lvDeviceChains;
    platform::CommandButton* cbOpen;
    platform::TextBox* tbCompanyName;
    platform::ControlArray<platform::TextBox> tbContactInformation{"tbContactInformation"};

private:
    void Layout();
    void AddRow(const std::shared_ptr<IDocument>& child) override;
    void PointToUploadButton();
    void bnUpload_Click();
    void tbDescription_KeyPress(int& keyAscii);
    std::shared_ptr<CProject> Project() const;
    std::shared_ptr<IDocument> Subject() const override;

    QPoint mLastPointer;
};
