#pragma once
// The file dialogs on QFileDialog, set up from and read back into the common dialog's members.

#include <QFileDialog>

#include "platform/system/Prompts.h"

namespace platform {

class QtFileDialog : public QFileDialog {
    Q_OBJECT
public:
    QtFileDialog(const FileDialog& dialog, bool save, QWidget* parent = nullptr);

    // After the dialog was accepted: FileName and FilterIndex of the choice.
    void ReadBack(FileDialog& dialog) const;

private:
    QStringList mFilters;
    QStringList mDescriptions;
};

} // namespace platform
