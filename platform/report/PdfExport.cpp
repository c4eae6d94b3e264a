#include "platform/report/PdfExport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include "platform/report/PdfJoin.h"
#include "platform/report/ReportDrawCache.h"

namespace platform {

namespace {

// A part is worth a thread of its own from this many pages on; more parts than this gain little more, as
// the join and the threads' start take their share, and the machine is shared.
constexpr int kPdfPagesPerPart = 24;
constexpr int kPdfPartsMax = 4;

struct PdfPartRange {
    int first = 0, last = 0;  // pages [first, last)
};

// The parts' pages in order, each part about as many drawing operations as the others.
std::vector<PdfPartRange> PdfSplit(const ReportPages& pages, int parts) {
    std::size_t total = 0;
    for (int i = 0; i < pages.Count(); ++i) total += pages.Item(i).Ops.size() + 1;
    std::vector<PdfPartRange> ranges;
    std::size_t done = 0;
    int first = 0;
    for (int i = 0; i < pages.Count(); ++i) {
        done += pages.Item(i).Ops.size() + 1;
        const auto share = total * (ranges.size() + 1) / static_cast<std::size_t>(parts);
        if (done >= share && static_cast<int>(ranges.size()) < parts - 1) {
            ranges.push_back({first, i + 1});
            first = i + 1;
        }
    }
    if (first < pages.Count() || ranges.empty()) ranges.push_back({first, pages.Count()});
    return ranges;
}

// One part of the file, pages [range.first, range.last), into bytes. The fonts and pictures are the
// calling thread's: the program's own for the first part, a cache of its own for a part on a thread.
bool PdfWritePart(const ReportPages& pages, PdfPartRange range, ReportDrawCache& cache, QByteArray& bytes,
                  std::string& error) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator("MixWeaver");
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "The PDF writer could not start.";
        return false;
    }
    for (int i = range.first; i < range.last; ++i) {
        if (i > range.first && !writer.newPage()) {
            error = "The PDF writer could not add a page.";
            return false;
        }
        pages.Item(i).Render(painter, cache);
    }
    if (!painter.end()) {
        error = "The PDF writer could not finish the file.";
        return false;
    }
    return true;
}

// The whole file's bytes, written in parts side by side where there are several, and joined.
bool PdfWriteAll(const ReportPages& pages, int parts, QByteArray& bytes, std::string& error) {
    const std::vector<PdfPartRange> ranges = PdfSplit(pages, parts);
    std::vector<QByteArray> written(ranges.size());
    std::vector<std::string> errors(ranges.size());
    std::vector<char> ok(ranges.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t p = 1; p < ranges.size(); ++p) {
        threads.emplace_back([&, p] {
            ReportDrawCache cache;
            ok[p] = PdfWritePart(pages, ranges[p], cache, written[p], errors[p]);
        });
    }
    ok[0] = PdfWritePart(pages, ranges[0], ReportMainDrawCache(), written[0], errors[0]);
    for (std::thread& t : threads) t.join();
    for (std::size_t p = 0; p < ranges.size(); ++p) {
        if (!ok[p]) {
            error = errors[p];
            return false;
        }
    }
    if (written.size() == 1) {
        bytes = std::move(written[0]);
        return true;
    }
    // Parts that cannot be joined (a writer that makes files the join does not know) are written again as one.
    return JoinPdfFiles(written, bytes) || PdfWriteAll(pages, 1, bytes, error);
}

int PdfAutomaticParts(const ReportPages& pages) {
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(std::min(processors, pages.Count() / kPdfPagesPerPart), 1, kPdfPartsMax);
}

} // namespace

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
    const int parts = std::max(1, std::min(Parts > 0 ? Parts : PdfAutomaticParts(pages), std::max(1, pages.Count())));
    QByteArray bytes;
    std::string reason;
    if (!PdfWriteAll(pages, parts, bytes, reason)) return fail(reason);
    if (temp.write(bytes) != bytes.size() || !temp.flush() || temp.error() != QFileDevice::NoError)
        return fail(temp.errorString().toStdString());
    temp.close();
    std::filesystem::rename(temp.fileName().toStdString(), target, ec);
    if (ec) return fail(ec.message());
    temp.setAutoRemove(false);  // it has become the target
    QFile::setPermissions(QString::fromStdString(target.string()),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace platform
