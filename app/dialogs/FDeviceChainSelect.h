#pragma once
// Asks which device chain of a project a device goes to: the project's chains with their session and
// transport, and "Select". Set Project before loading; after the modal show DeviceChain is the chosen chain,
// or nothing when the user closed the dialog without choosing one.

#include <memory>

#include "project/views/FChildSelect.h"

class FDeviceChainSelect : public FChildSelect {
    Q_OBJECT

public:
    explicit FDeviceChainSelect(QWidget* parent = nullptr);

    void SetProject(const std::shared_ptr<IDocument>& project) { SetDocument(project); }
    std::shared_ptr<IDocument> DeviceChain() const { return Chosen(); }

    platform::Label* const Label2;
    platform::ListView* const lvDeviceChains;

private:
    bool Lists(const std::shared_ptr<IDocument>& child) const override;
    void FillRow(platform::ListItem& row, const std::shared_ptr<IDocument>& child) const override;
};
