#include "comm/MaskPasswords.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::array<std::string_view, 4> kPasswordWords = {"FPPSWD", "NVPSWD", "NVLOCK", "FPLOCK"};
constexpr std::string_view kMask = "****";

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// Where the parameter of the first password word of the line starts; npos when the line has none.
std::size_t ParameterStart(std::string_view line) {
    for (std::size_t at = 0; at + 6 <= line.size(); ++at) {
        const std::string_view candidate = line.substr(at, 6);
        for (std::string_view word : kPasswordWords) {
            if (SameLetters(candidate, word)) return at + word.size();
        }
    }
    return std::string_view::npos;
}

void AppendMasked(std::string& out, std::string_view line) {
    const std::size_t parameter = ParameterStart(line);
    if (parameter == std::string_view::npos || parameter == line.size()) {
        out += line;
        return;
    }
    out += line.substr(0, parameter);
    out += kMask;
}

} // namespace

std::string MaskPasswords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
        AppendMasked(out, text.substr(begin, end - begin));
        if (end == text.size()) break;
        out += text[end];
        begin = end + 1;
    }
    return out;
}
