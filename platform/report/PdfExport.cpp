#include "platform/report/PdfExport.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

namespace platform {

bool PdfExport::Export(const ReportPages& pages, std::string* error) const {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    const std::filesystem::path target(FileName);
    if (FileName.empty()) return fail("No file name was given.");
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec)) return fail("Is a directory");
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (!std::filesystem::is_directory(folder, ec)) return fail(std::strerror(ENOENT));

    QTemporaryFile temp(QString::fromStdString((folder / ("." + target.filename().string() + ".XXXXXX")).string()));
    if (!temp.open()) return fail(temp.errorString().toStdString());
    {
        QPdfWriter writer(&temp);
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator("MixWeaver");
        QPainter painter;
        if (!painter.begin(&writer)) return fail("The PDF writer could not start.");
        for (int i = 0; i < pages.Count(); ++i) {
            if (i > 0 && !writer.newPage()) return fail("The PDF writer could not add a page.");
            pages.Item(i).Render(painter);
        }
        if (!painter.end()) return fail("The PDF writer could not finish the file.");
    }
    if (!temp.flush() || temp.error() != QFileDevice::NoError) return fail(temp.errorString().toStdString());
    temp.close();
    std::filesystem::rename(temp.fileName().toStdString(), target, ec);
    if (ec) return fail(ec.message());
    temp.setAutoRemove(false);  // it has become the target
    QFile::setPermissions(QString::fromStdString(target.string()),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace platform
