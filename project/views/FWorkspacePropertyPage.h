#pragma once
// The page of the workspace: its projects, the active one in bold (as it was when the list was built),
// and Open, Save and Save As for the selected project. The list follows the projects that come and go and
// their file names; other changes show when the page is built again.

#include <memory>
#include <string>

#include "framework/ViewForm.h"

namespace platform {
class CommandButton;
class ListView;
class SSTab;
} // namespace platform

class FWorkspacePropertyPage : public ViewForm {
    Q_OBJECT

public:
    explicit FWorkspacePropertyPage(QWidget* parent = nullptr);
    ~FWorkspacePropertyPage() override;

    void Create(const std::shared_ptr<IDocument>& document, const std::shared_ptr<CViewTemplate>& viewTemplate,
                const std::shared_ptr<CDocViewFactory>& factory, IView* implementer = nullptr) override;
    void Show(const std::string& index) override;
    void Update(const std::shared_ptr<IDocument>& source, const std::string& name, const vb::Variant& value) override;
    void Destroy() override;

    static constexpr double kDesignWidth = 4995, kDesignHeight = 4035;

    platform::SSTab* ssTabs;
    platform::ListView* lvProjects;
    platform::CommandButton* cbSave;
    platform::CommandButton* Command1;
    platform::CommandButton* cbOpen;

private:
    void AddRow(const std::shared_ptr<IDocument>& child, bool bold);
    // The project of the selected row; none without a selection.
    std::shared_ptr<IDocument> SelectedProject() const;
    void Open();
    void Layout();
    std::string TemplateDisplayName() const;
};
