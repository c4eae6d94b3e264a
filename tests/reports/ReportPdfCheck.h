#pragma once
// A report's PDF read back as a reader sees it: the words of each page with their boxes (pdftotext -bbox),
// checked to stay inside the margins and clear of each other, and the pages pictured under the build's
// screenshots folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/ProcessRunner.h"

namespace mwtest {

// A word of a page: text and box in points.
struct PdfWord {
    std::string Text;
    double X1, Y1, X2, Y2;
};

inline std::vector<std::vector<PdfWord>> PdfWords(const std::filesystem::path& pdf) {
    const std::string html = RunProcess("pdftotext", {"-bbox", pdf.string(), "-"}, mwtest::kProcessLimitMs).Output;
    std::vector<std::vector<PdfWord>> pages;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::size_t at = 0;
    while ((at = html.find("<page", at)) != std::string::npos) {
        const std::size_t end = html.find("</page>", at);
        const std::string body = html.substr(at, end - at);
        pages.emplace_back();
        for (std::sregex_iterator it(body.begin(), body.end(), word), stop; it != stop; ++it)
            pages.back().push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                                    std::stod((*it)[4])});
        at = end;
    }
    return pages;
}

// The words of one page (1-based) inside the margins (36 pt left and right, 25 pt top, 26.25 pt bottom, a
// point of slack), and no two overlapping by more than a sliver.
inline void CheckPageWords(const std::vector<PdfWord>& words, const std::string& kind, std::size_t page) {
    for (const PdfWord& w : words) {
        EXPECT_GE(w.X1, 35.0) << kind << " page " << page << ": " << w.Text;
        EXPECT_LE(w.X2, 612 - 35.0) << kind << " page " << page << ": " << w.Text;
        EXPECT_GE(w.Y1, 24.0) << kind << " page " << page << ": " << w.Text;
        EXPECT_LE(w.Y2, 792 - 25.0) << kind << " page " << page << ": " << w.Text;
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            const double w = std::min(a.X2, b.X2) - std::max(a.X1, b.X1);
            const double h = std::min(a.Y2, b.Y2) - std::max(a.Y1, b.Y1);
            EXPECT_FALSE(w > 1.0 && h > 1.0) << kind << " page " << page << ": \"" << a.Text << "\" over \""
                                             << b.Text << "\"";
        }
}

// The pages from first to last (1-based; 0 for the whole file) as pictures report-<kind>-<page>.png (at the
// resolution in dots an inch), and their words checked.
inline void CheckPagesAndPictures(const std::filesystem::path& pdf, const std::string& kind, int first = 0,
                                  int last = 0, int resolution = 60) {
    const std::string prefix = std::string(MW_BUILD_DIR "/screenshots/report-") + kind;
    std::filesystem::create_directories(MW_BUILD_DIR "/screenshots");
    std::vector<std::string> args{"-png", "-r", std::to_string(resolution)};
    if (first > 0) args.insert(args.end(), {"-f", std::to_string(first), "-l", std::to_string(last)});
    args.insert(args.end(), {pdf.string(), prefix});
    RunProcess("pdftoppm", args, mwtest::kProcessLimitMs);
    const auto pages = PdfWords(pdf);
    ASSERT_FALSE(pages.empty()) << kind;
    const std::size_t from = first > 0 ? static_cast<std::size_t>(first - 1) : 0;
    const std::size_t to = first > 0 ? std::min(pages.size(), static_cast<std::size_t>(last)) : pages.size();
    for (std::size_t p = from; p < to; ++p) CheckPageWords(pages[p], kind, p + 1);
}

// One page (1-based) as the picture <name>.png under the screenshots folder, and its words checked.
inline void CheckPageAndPicture(const std::filesystem::path& pdf, int page, const std::string& name,
                                int resolution = 60) {
    std::filesystem::create_directories(MW_BUILD_DIR "/screenshots");
    const std::string picture = std::string(MW_BUILD_DIR "/screenshots/") + name;
    RunProcess("pdftoppm", {"-png", "-r", std::to_string(resolution), "-singlefile", "-f", std::to_string(page), "-l",
                            std::to_string(page), pdf.string(), picture},
               mwtest::kProcessLimitMs);
    EXPECT_TRUE(std::filesystem::exists(picture + ".png")) << name;
    const auto pages = PdfWords(pdf);
    ASSERT_GE(pages.size(), static_cast<std::size_t>(page)) << name;
    CheckPageWords(pages[static_cast<std::size_t>(page - 1)], name, static_cast<std::size_t>(page));
}

} // namespace mwtest
