// Select Devices: the devices chosen automatically or by hand, their tree and IDs, and the unused channels.

#include "platform/ui/CommandButton.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

void FProjectWizard::ConnectDevicesEvents() {
    Handle(lbDeviceSelect->Click, "lbDeviceSelect_Click()", [this] { lbDeviceSelect_Click(); });
    Handle(bnAddDevice->Click, "bnAddDevice_Click()", [this] { bnAddDevice_Click(); });
    Handle(bnDeleteDevice->Click, "bnDeleteDevice_Click()", [this] { bnDeleteDevice_Click(); });
    Handle(txDeviceID->Change, "txDeviceID_Change()", [this] { txDeviceID_Change(); });
    Handle(txNumDevices->Change, "txNumDevices_Change()", [this] { txNumDevices_Change(); });
    Handle(tvDevices->Collapse, "tvDevices_Collapse()", [this](NodeRef node) { tvDevices_Collapse(node); });
    Handle(tvDevices->Expand, "tvDevices_Expand()", [this](NodeRef node) { tvDevices_Expand(node); });
    Handle(tvDevices->NodeClick, "tvDevices_NodeClick()",
           [this](NodeRef node) { tvDevices_NodeClick(node); });
    Handle(tvDevices->KeyUp, "tvDevices_KeyUp()",
           [this](int& key, int shift) { tvDevices_KeyUp(key, shift); });
}

// ---------------------------------------------------------------------------------------------------------
// Not built yet: the page's commands, its tree and its counts.

void FProjectWizard::lbDeviceSelect_Click() {}
void FProjectWizard::bnAddDevice_Click() {}
void FProjectWizard::bnDeleteDevice_Click() {}
void FProjectWizard::AddSelectedDevice() {}
bool FProjectWizard::DeleteSelectedDevice() {
    return false;
}
void FProjectWizard::DeleteDeviceGroup() {}
void FProjectWizard::UpdateDeviceButtons() {}
void FProjectWizard::ShowSelectedDeviceID() {}
bool FProjectWizard::SelectDevicesAutomatically() {
    return false;
}
void FProjectWizard::RefreshFreeChannels() {}
void FProjectWizard::ShowFreeChannels(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void FProjectWizard::RefreshDeviceTree() {}
void FProjectWizard::ClampNumberBox(TextBox&, std::int16_t, std::int16_t) {}
void FProjectWizard::txDeviceID_Change() {}
void FProjectWizard::txNumDevices_Change() {}
void FProjectWizard::tvDevices_Collapse(const NodeRef&) {}
void FProjectWizard::tvDevices_Expand(const NodeRef&) {}
void FProjectWizard::tvDevices_NodeClick(const NodeRef&) {}
void FProjectWizard::tvDevices_KeyUp(int&, int) {}
