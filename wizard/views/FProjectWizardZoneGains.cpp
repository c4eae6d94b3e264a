// Set Zone Gains: the crosspoint matrix of microphone zones against amplifier zones, its row captions (where
// zones are renamed), the fader and the mute button.

#include "controls/KIRVGrid.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

// The grid, the row captions, the fader and the mute button get their handlers with the page itself.
void FProjectWizard::ConnectZoneGainsEvents() {}

void FProjectWizard::ResetZoneGainGrid() {
    ZoneGainGrid->SetReferenceErrorsEnabled(false);
    ZoneGainGrid->SetHighlight(1);
    for (int row = 0; row < ZoneGainGrid->Rows(); ++row)
        for (int col = 0; col < ZoneGainGrid->Cols(); ++col)
            ZoneGainGrid->SetCellTypeByMatrix(row, col, 0);
}

// Not built yet: filling the matrix from the model and renaming zones from the row captions.
void FProjectWizard::RefreshZoneGainPage() {}
void FProjectWizard::RenameZoneFromLabel(int) {}
