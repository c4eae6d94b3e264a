#pragma once
// Asks which project of the workspace a command acts on: the projects by name with their files, and
// "Select". Set Workspace before loading; after the modal show Project is the chosen project, or nothing
// when the dialog was closed without a choice. Select with no row selected keeps the dialog open, since
// the close box is the way out. The caller may set the caption and lbText before showing it.

#include <memory>

#include "platform/ui/Form.h"

class IDocument;

namespace platform {
class CommandButton;
class Label;
class ListView;
} // namespace platform

class FProjectSelect : public platform::Form {
    Q_OBJECT

public:
    explicit FProjectSelect(QWidget* parent = nullptr);

    void SetWorkspace(const std::shared_ptr<IDocument>& workspace) { mWorkspace = workspace; }
    std::shared_ptr<IDocument> Project() const { return mProject; }

    platform::Label* lbText;
    platform::Label* Label1;
    platform::ListView* lvProjects;
    platform::CommandButton* cmdSelect;

private:
    void Form_Load();
    void cmdSelect_Click();

    std::shared_ptr<IDocument> mWorkspace;
    std::shared_ptr<IDocument> mProject;
};
