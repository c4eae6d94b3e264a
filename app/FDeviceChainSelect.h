#pragma once
// Asks which device chain of a project a device goes to: the project's chains with their session and
// transport, and "Select". Set Project before loading; after the modal show DeviceChain is the chosen chain,
// or nothing when the user closed the dialog without choosing one.

#include <memory>

#include "platform/ui/Form.h"

class IDocument;

namespace platform {
class CommandButton;
class Label;
class ListView;
} // namespace platform

class FDeviceChainSelect : public platform::Form {
    Q_OBJECT

public:
    explicit FDeviceChainSelect(QWidget* parent = nullptr);

    void SetProject(const std::shared_ptr<IDocument>& project) { mProject = project; }
    std::shared_ptr<IDocument> DeviceChain() const { return mDeviceChain; }

    platform::Label* Label1;
    platform::Label* Label2;
    platform::ListView* lvDeviceChains;
    platform::CommandButton* cmdSelect;

private:
    void Form_Load();
    void cmdSelect_Click();

    std::shared_ptr<IDocument> mProject;
    std::shared_ptr<IDocument> mDeviceChain;
};
