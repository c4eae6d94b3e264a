/*
 * Passes record texts through the escape on writing and its reverse on reading, and takes stored
 * file names apart.
 */
#include "framework/DocumentRecords.h"

#include "framework/CRecordFile.h"
#include "framework/RecordValues.h"

void WriteRecordText(CRecordFile& file, const std::string& text, bool moreFollows) {
    file.WriteField(vb::Variant(EscapeRecordText(text)), moreFollows);
}

std::string InputRecordText(CRecordFile& file) { return UnescapeRecordText(file.InputText()); }

std::string StoredFileName(const std::string& name) {
    auto cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::string FileNameExtension(const std::string& name) {
    // Folders go first, so a dot in a folder name is no extension: "a.b/c" gives "", "x.tar.gz"
    // gives "gz".
    std::string part = StoredFileName(name);
    auto dot = part.find_last_of('.');
    return dot == std::string::npos ? std::string() : part.substr(dot + 1);
}

std::string QuotedForMessage(const std::string& text) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // As a signed char, a byte above 127 would be negative and pass for a control character.
        const auto code = static_cast<unsigned char>(text[i]);
        out += code < 32 || code == 127 ? '?' : text[i];
    }
    if (text.size() > kShown) out += "...";
    return out + "\"";
}
