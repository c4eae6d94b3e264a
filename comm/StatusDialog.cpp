#include "comm/StatusDialog.h"

#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

StatusDialog::StatusDialog(QWidget* parent) : platform::Form(parent) {
    SetName("StatusDialog");
    SetCaption("Status");
    setWindowFlag(Qt::Tool);
    Text = new platform::Label(this);
    Text->SetName("Text");
    Text->SetCaption("Processing....");
    Text->SetAlignment(2);
    Text->Move(240, 360, 3600, 315);
    Progress = new platform::ProgressBar(this);
    Progress->SetName("Progress");
    Progress->Move(240, 780, 3600, 240);
    Progress->SetVisible(false);
    Move(Left(), Top(), 4080, 1035);
}
