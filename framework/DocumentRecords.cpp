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
    std::string part = StoredFileName(name);
    auto dot = part.find_last_of('.');
    return dot == std::string::npos ? std::string() : part.substr(dot + 1);
}
