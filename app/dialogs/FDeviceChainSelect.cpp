/*
 * Fits the general child selection dialog to device chains: a constant shape gives its texts,
 * layout and columns, and two overrides decide which children of the project are listed and what
 * their rows show.
 */
#include "app/dialogs/FDeviceChainSelect.h"

#include "app/DocumentKinds.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkDeviceChain.h"
#include "platform/ui/ListItem.h"

namespace {

// Select goes on past a failing lookup and hides the dialog with no chain chosen.
const FChildSelectShape kDeviceChainSelectShape = {
    .Name = "FDeviceChainSelect",
    .Caption = "Select Device Chain...",
    .Prompt = {"Label2", "Select a Device Chain for the new Device:", {120, 120, 5400, 255}},
    .Heading = {"Label1", "Device Chains", {120, 480, 5400, 255}},
    .List = {"lvDeviceChains", "", {120, 780, 5400, 2100}},
    .Columns = {{"Name", 2100}, {"Session", 1500}, {"Transport", 1500}},
    .Select = {4305, 3030, 1215, 375},
    .Width = 5760,
    .Height = 3930,
    .LogsListingErrors = false,
    .StaysWithoutChoice = false,
};

} // namespace

// Label2 and lvDeviceChains are second names for the base's prompt and list, not controls of their
// own, so the base has to be built before they are set.
FDeviceChainSelect::FDeviceChainSelect(QWidget* parent)
    : FChildSelect(kDeviceChainSelectShape, parent), Label2(mPrompt), lvDeviceChains(mList) {}

bool FDeviceChainSelect::Lists(const std::shared_ptr<IDocument>& child) const {
    return IsDeviceChain(child);
}

// Sub-items 1 and 2 are the Session and Transport columns of the shape; the Name column is not
// filled here. A child without the chain interface leaves both empty.
void FDeviceChainSelect::FillRow(platform::ListItem& row, const std::shared_ptr<IDocument>& child) const {
    if (auto* chain = dynamic_cast<IFrameworkDeviceChain*>(child.get())) {
        row.SetSubItems(1, chain->Session());
        row.SetSubItems(2, chain->ReadableTransport());
    }
}
