#include "project/views/FProjectSelect.h"

#include "framework/IDocument.h"
#include "platform/ui/ListItem.h"

namespace {

const FChildSelectShape kProjectSelectShape = {
    .Name = "FProjectSelect",
    .Caption = "Select Project...",
    .Prompt = {"lbText", "Select a Project:", {120, 120, 4335, 255}},
    .Heading = {"Label1", "Projects", {120, 480, 855, 255}},
    .List = {"lvProjects", "", {120, 720, 4455, 2055}},
    .Columns = {{"Name", 2540}, {"Path", 2540}},
    .Select = {1800, 3000, 1095, 375},
    .Width = 4815,
    .Height = 3930,
    .LogsListingErrors = true,
    .StaysWithoutChoice = true,
};

} // namespace

FProjectSelect::FProjectSelect(QWidget* parent)
    : FChildSelect(kProjectSelectShape, parent), lbText(mPrompt), lvProjects(mList) {}

bool FProjectSelect::Lists(const std::shared_ptr<IDocument>& child) const {
    return child != nullptr;
}

void FProjectSelect::FillRow(platform::ListItem& row, const std::shared_ptr<IDocument>& child) const {
    row.SetSubItems(1, child->FileName());
}
