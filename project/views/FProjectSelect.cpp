#include "project/views/FProjectSelect.h"

#include "framework/MHTMLHelp.h"
#include "framework/IDocument.h"
#include "framework/MDebug.h"
#include "platform/runtime/VBError.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItem.h"
#include "platform/ui/ListView.h"

FProjectSelect::FProjectSelect(QWidget* parent) : platform::Form(parent) {
    SetName("FProjectSelect");
    SetCaption("Select Project...");
    SetKeyPreview(true);
    lbText = new platform::Label(this);
    lbText->SetName("lbText");
    lbText->SetCaption("Select a Project:");
    lbText->Move(120, 120, 4335, 255);
    Label1 = new platform::Label(this);
    Label1->SetName("Label1");
    Label1->SetCaption("Projects");
    Label1->Move(120, 480, 855, 255);
    lvProjects = new platform::ListView(this);
    lvProjects->SetName("lvProjects");
    lvProjects->Move(120, 720, 4455, 2055);
    lvProjects->ColumnHeaders().Add(0, "", "Name", 2540);
    lvProjects->ColumnHeaders().Add(0, "", "Path", 2540);
    cmdSelect = new platform::CommandButton(this);
    cmdSelect->SetName("cmdSelect");
    cmdSelect->SetCaption("Select");
    cmdSelect->SetDefault(true);
    cmdSelect->Move(1800, 3000, 1095, 375);
    Move(Left(), Top(), 4815, 3930);

    Load.Connect([this] { Form_Load(); });
    KeyDown.Connect([](int& keyCode, int) {
        if (keyCode != platform::vbKeyF1) return;
        keyCode = 0;
        ShowHelp("finder");
    });
    cmdSelect->Click.Connect([this] { cmdSelect_Click(); });
}

void FProjectSelect::Form_Load() {
    mProject.reset();
    lvProjects->ListItems().Clear();
    if (!mWorkspace) return;
    for (const auto& project : mWorkspace->Children()) {
        if (!project) continue;
        try {
            auto item = lvProjects->ListItems().Add(0, project->Key(), project->InstanceName());
            item->SetSubItems(1, project->FileName());
        } catch (const vb::VBError& e) {
            // A project that cannot be listed cannot be chosen either.
            LogError("FProjectSelect", "Form_Load()", e.Number, e.Description);
        }
    }
}

void FProjectSelect::cmdSelect_Click() {
    auto selected = lvProjects->SelectedItem();
    // Nothing chosen yet: the dialog stays, the user closes it to give up.
    if (!selected || !mWorkspace) return;
    mProject.reset();
    for (const auto& project : mWorkspace->Children()) {
        if (project && project->Key() == selected->Key()) {
            mProject = project;
            break;
        }
    }
    Hide();
}
