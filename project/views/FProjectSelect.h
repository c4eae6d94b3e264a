#pragma once
// Asks which project of the workspace a command acts on: the projects by name with their files, and
// "Select". Set Workspace before loading; after the modal show Project is the chosen project, or nothing
// when the dialog was closed without a choice. The list opens with its first row selected; Select with no
// row selected keeps the dialog open, since the close box is the way out. The caller may set the caption and lbText before showing it.

#include <memory>

#include "project/views/FChildSelect.h"

class FProjectSelect : public FChildSelect {
    Q_OBJECT

public:
    explicit FProjectSelect(QWidget* parent = nullptr);

    void SetWorkspace(const std::shared_ptr<IDocument>& workspace) { SetDocument(workspace); }
    std::shared_ptr<IDocument> Project() const { return Chosen(); }

    platform::Label* const lbText;
    platform::ListView* const lvProjects;

private:
    bool Lists(const std::shared_ptr<IDocument>& child) const override;
    void FillRow(platform::ListItem& row, const std::shared_ptr<IDocument>& child) const override;
};
