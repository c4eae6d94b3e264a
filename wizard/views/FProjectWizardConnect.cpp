// Connect: the device tree with its channels, the trees of the signals not yet connected, the connect and
// disconnect commands, drag and drop between the three trees; and the design summary of Finish.

#include "platform/system/Timer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

void FProjectWizard::ConnectConnectEvents() {
    Handle(bnAddMap->Click, "bnAddMap_Click()", [this] { bnAddMap_Click(); });
    Handle(bnRemoveMap->Click, "bnRemoveMap_Click()", [this] { bnRemoveMap_Click(); });
    Handle(bnRemoveAllMaps->Click, "bnRemoveAllMaps_Click()", [this] { bnRemoveAllMaps_Click(); });
    Handle(bnSaveSummary->Click, "bnSaveSummary_Click()", [this] { bnSaveSummary_Click(); });
    Handle(ScrollTimer->Tick, "ScrollTimer_Timer()", [this] { ScrollTimer_Timer(); });
}

void FProjectWizard::ShowDesignSummary() {
    const bool complete = Wizard().BuildSummary();
    bnSaveSummary->SetEnabled(complete);
    tbFinalOutput->SetText(Wizard().SummaryText);
}

// ---------------------------------------------------------------------------------------------------------
// Not built yet: the trees of the page, its commands, its drags and saving the summary.

void FProjectWizard::RefreshConnectDeviceTree() {}
void FProjectWizard::AddDeviceChannelNodes(const NodeRef&) {}
bool FProjectWizard::SaveSummaryToFile(const std::string&) {
    return false;
}
void FProjectWizard::bnSaveSummary_Click() {}
void FProjectWizard::RefreshInputSignalTree() {}
void FProjectWizard::RefreshOutputSignalTree() {}
void FProjectWizard::UpdateMapButtons() {}
void FProjectWizard::MapSelectedInput() {}
void FProjectWizard::MapSelectedOutput() {}
void FProjectWizard::UnmapSelectedInput() {}
void FProjectWizard::UnmapSelectedOutput() {}
void FProjectWizard::bnAddMap_Click() {}
void FProjectWizard::bnRemoveMap_Click() {}
void FProjectWizard::bnRemoveAllMaps_Click() {}
void FProjectWizard::ScrollTimer_Timer() {}
