/*
 * Lists a project's device chains and keeps the one the user picks. Form_Load enters each chain
 * under its document key, and cmdSelect_Click looks the selected key up in the project again. Both
 * first drop any earlier choice, so closing the dialog without Select, or pressing Select with no
 * row selected, leaves none. Select hides the window instead of unloading it, and the caller reads
 * the choice afterwards.
 */
#include "app/FDeviceChainSelect.h"

#include "app/DocumentKinds.h"
#include "framework/MHTMLHelp.h"
#include "framework/IDocument.h"
#include "framework/IFrameworkDeviceChain.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"

FDeviceChainSelect::FDeviceChainSelect(QWidget* parent) : platform::Form(parent) {
    SetName("FDeviceChainSelect");
    SetCaption("Select Device Chain...");
    SetKeyPreview(true);
    Label2 = new platform::Label(this);
    Label2->SetName("Label2");
    Label2->SetCaption("Select a Device Chain for the new Device:");
    Label2->Move(120, 120, 5400, 255);
    // The list's own heading, above it.
    Label1 = new platform::Label(this);
    Label1->SetName("Label1");
    Label1->SetCaption("Device Chains");
    Label1->Move(120, 480, 5400, 255);
    lvDeviceChains = new platform::ListView(this);
    lvDeviceChains->SetName("lvDeviceChains");
    lvDeviceChains->Move(120, 780, 5400, 2100);
    // The three widths add up to 5100 of the list's 5400 twips.
    lvDeviceChains->ColumnHeaders().Add(0, "", "Name", 2100);
    lvDeviceChains->ColumnHeaders().Add(0, "", "Session", 1500);
    lvDeviceChains->ColumnHeaders().Add(0, "", "Transport", 1500);
    cmdSelect = new platform::CommandButton(this);
    cmdSelect->SetName("cmdSelect");
    cmdSelect->SetCaption("Select");
    cmdSelect->SetDefault(true);
    cmdSelect->Move(4305, 3030, 1215, 375);
    Move(Left(), Top(), 5760, 3930);

    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
    cmdSelect->Click.Connect([this] { cmdSelect_Click(); });
}

void FDeviceChainSelect::Form_Load() {
    mDeviceChain.reset();
    lvDeviceChains->ListItems().Clear();
    if (!mProject) return;
    for (const auto& chain : mProject->Children()) {
        if (!IsDeviceChain(chain)) continue;
        // The try stands inside the loop, so an error from one chain does not keep the later ones
        // off the list.
        try {
            auto item = lvDeviceChains->ListItems().Add(0, chain->Key(), chain->InstanceName());
            // IsDeviceChain also accepts a document by its template class alone; without this
            // interface such a chain shows only its name. Subitems 1 and 2 are the Session and
            // Transport columns, since the first column is the item's own text.
            if (auto* c = dynamic_cast<IFrameworkDeviceChain*>(chain.get())) {
                item->SetSubItems(1, c->Session());
                item->SetSubItems(2, c->Transport());
            }
        } catch (const vb::VBError&) {
            // A chain that cannot be listed cannot be chosen either.
        }
    }
}

void FDeviceChainSelect::cmdSelect_Click() {
    mDeviceChain.reset();
    try {
        auto selected = lvDeviceChains->SelectedItem();
        if (selected && mProject) {
            auto chain = mProject->Child(selected->Key());
            // The kind is tested again because the lookup asks the project as it is now, not as it
            // was when the list was filled.
            if (IsDeviceChain(chain)) mDeviceChain = chain;
        }
    } catch (const vb::VBError&) {
        // A chain the project no longer holds is no choice.
    }
    Hide();
}
