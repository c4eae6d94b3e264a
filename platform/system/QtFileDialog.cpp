/*
 * Carries a FileDialog's members into Qt's dialog and the accepted choice back. The constructor
 * fills two lists in step, filters with their patterns and bare descriptions, so a position in
 * either one gives the same FilterIndex. Only ReadBack writes to the caller's FileDialog.
 */
#include "platform/system/QtFileDialog.h"

#include <QFile>

#include "platform/system/FileFilter.h"
#include "platform/system/QtMessageBox.h"
#include "platform/system/QtText.h"

namespace platform {

namespace {

// Paths go through Qt's file name coding, not the 1252 conversion used for the other texts;
// ReadBack applies the reverse, encodeName.
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

} // namespace

QtFileDialog::QtFileDialog(const FileDialog& dialog, bool save, QWidget* parent) : QFileDialog(parent) {
    setWindowTitle(dialog.DialogTitle.empty() ? (save ? tr("Save As") : tr("Open")) : ToQString(dialog.DialogTitle));
    setAcceptMode(save ? AcceptSave : AcceptOpen);
    setFileMode(!save && (dialog.Flags & cdlOFNFileMustExist) ? ExistingFile : AnyFile);
    if (save && !(dialog.Flags & cdlOFNOverwritePrompt)) setOption(DontConfirmOverwrite);

    // The pattern list after each description decides what is shown; the description is shown as written.
    for (const auto& f : ParseFileFilter(dialog.Filter)) {
        QStringList patterns;
        for (const auto& p : f.Patterns) patterns << ToQString(p);
        mDescriptions << ToQString(f.Description);
        mFilters << mDescriptions.back() + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
    }
    if (!mFilters.isEmpty()) {
        setOption(HideNameFilterDetails);
        setNameFilters(mFilters);
        // FilterIndex counts from 1. Anything outside the list selects the first filter: with
        // three filters, 0 and 4 both become 1.
        const int index = dialog.FilterIndex >= 1 && dialog.FilterIndex <= mFilters.size() ? dialog.FilterIndex : 1;
        selectNameFilter(mFilters[index - 1]);
    }

    QString ext = ToQString(dialog.DefaultExt);
    // ".txt" and "txt" both give the suffix "txt"; a lone "." leaves none.
    if (ext.startsWith('.')) ext.remove(0, 1);
    if (!ext.isEmpty()) setDefaultSuffix(ext);
    if (!dialog.InitDir.empty()) setDirectory(PathText(dialog.InitDir));
    if (!dialog.FileName.empty()) selectFile(PathText(dialog.FileName));
}

void QtFileDialog::ReadBack(FileDialog& dialog) const {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) dialog.FileName = QFile::encodeName(files.first()).toStdString();
    // With the details hidden the dialog reports the filter as shown, which is the description alone.
    const QString chosen = selectedNameFilter();
    // A filter found in neither list leaves FilterIndex as it was.
    auto index = mFilters.indexOf(chosen);
    if (index < 0) index = mDescriptions.indexOf(chosen);
    if (index >= 0) dialog.FilterIndex = static_cast<int>(index) + 1;
}

} // namespace platform
