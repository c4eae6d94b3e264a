#include "comm/StatusDialog.h"

#include "platform/ui/Label.h"

StatusDialog::StatusDialog(QWidget* parent) : platform::Form(parent) {
    SetName("StatusDialog");
    SetCaption("Status");
    setWindowFlag(Qt::Tool);
    Text = new platform::Label(this);
    Text->SetName("Text");
    Text->SetCaption("Processing....");
    Text->SetAlignment(2);
    Text->Move(240, 360, 3600, 315);
    Move(Left(), Top(), 4080, 1035);
}
