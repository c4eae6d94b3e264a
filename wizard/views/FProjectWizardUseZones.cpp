// The zone choice: with or without sound reinforcement zones, which also chooses the page sequence.

#include "framework/MHTMLHelp.h"
#include "wizard/CProjectWizard.h"
#include "wizard/views/FProjectWizard.h"

using namespace platform;

void FProjectWizard::ConnectUseZonesEvents() {
    Handle(obUseZones->Click, "obUseZones_Click()", [this] { obUseZones_Click(); });
    Handle(obDoNotUseZones->Click, "obDoNotUseZones_Click()", [this] { obDoNotUseZones_Click(); });
    Handle(ZonesReadMore->Click, "ZonesReadMore_Click()", [this] { ZonesReadMore_Click(); });
}

// Neither choice touches the zones already defined: a design can go back to them.
void FProjectWizard::obUseZones_Click() {
    UseZonePageSequence();
    UpdateNavigationButtons();
    Wizard().SetMappingType(1);
    imgSoundReinforcement(0).SetVisible(false);
    imgSoundReinforcement(1).SetVisible(true);
}

void FProjectWizard::obDoNotUseZones_Click() {
    UseStandardPageSequence();
    UpdateNavigationButtons();
    Wizard().SetMappingType(0);
    imgSoundReinforcement(0).SetVisible(true);
    imgSoundReinforcement(1).SetVisible(false);
}

void FProjectWizard::ZonesReadMore_Click() {
    UpdateNavigationButtons();
    ShowWizardHelp("context", 50);
}
