#include "uploader/DqbTrailer.h"

#include <cstring>

namespace {

bool StartsWith(const char* field, const char* text) { return std::memcmp(field, text, std::strlen(text)) == 0; }

bool FileTypeOk(const DqbTrailer& t) {
    return StartsWith(t.FileType, "KIRV Digital DQB File") || StartsWith(t.FileType, "Quorvix DQB File");
}

bool RightsHolderOk(const DqbTrailer& t) {
    // The holder's name starts 16 bytes into the field; the six bytes after "Copyright " are free (a year).
    const char* holder = t.RightsHolder + 16;
    return StartsWith(t.RightsHolder, "Copyright ") && (StartsWith(holder, "KIRV Digital") || StartsWith(holder, "Quorvix"));
}

bool RightsOk(const DqbTrailer& t) { return std::memcmp(t.Rights, "All Rights Reserved", 20) == 0; }

} // namespace

DqbTrailerCheck ReadDqbTrailer(std::FILE* file, DqbTrailer& trailer) {
    trailer = DqbTrailer{};
    unsigned char raw[kDqbTrailerSize];
    if (!file || std::fseek(file, -kDqbTrailerSize, SEEK_END) != 0 ||
        std::fread(raw, 1, sizeof raw, file) != sizeof raw)
        return DqbTrailerCheck::Unreadable;
    const unsigned char* p = raw;
    auto take = [&p](void* into, std::size_t n) {
        std::memcpy(into, p, n);
        p += n;
    };
    take(&trailer.Version, 1);
    take(trailer.FileType, sizeof trailer.FileType);
    take(trailer.RightsHolder, sizeof trailer.RightsHolder);
    take(trailer.Rights, sizeof trailer.Rights);
    take(&trailer.CodeLetter, 1);
    take(&trailer.Reserved, 1);
    take(trailer.Description, sizeof trailer.Description);

    if (trailer.Version != 1) return DqbTrailerCheck::BadVersion;
    if (!FileTypeOk(trailer)) return DqbTrailerCheck::BadFileType;
    if (!RightsHolderOk(trailer)) return DqbTrailerCheck::BadRightsHolder;
    if (!RightsOk(trailer)) return DqbTrailerCheck::BadRights;
    if (trailer.Reserved != 0) return DqbTrailerCheck::BadReserved;
    return DqbTrailerCheck::Accepted;
}

DqbField LastFieldRead(DqbTrailerCheck check) {
    switch (check) {
    case DqbTrailerCheck::Unreadable:
    case DqbTrailerCheck::BadVersion: return DqbField::Version;
    case DqbTrailerCheck::BadFileType: return DqbField::FileType;
    case DqbTrailerCheck::BadRightsHolder: return DqbField::RightsHolder;
    case DqbTrailerCheck::BadRights: return DqbField::Rights;
    case DqbTrailerCheck::BadReserved: return DqbField::Reserved;
    case DqbTrailerCheck::Accepted: break;
    }
    return DqbField::Description;
}

const char* FieldBytes(const DqbTrailer& t, DqbField field, int& size) {
    switch (field) {
    case DqbField::Version: size = 1; return reinterpret_cast<const char*>(&t.Version);
    case DqbField::FileType: size = sizeof t.FileType; return t.FileType;
    case DqbField::RightsHolder: size = sizeof t.RightsHolder; return t.RightsHolder;
    case DqbField::Rights: size = sizeof t.Rights; return t.Rights;
    case DqbField::CodeLetter: size = 1; return &t.CodeLetter;
    case DqbField::Reserved: size = 1; return reinterpret_cast<const char*>(&t.Reserved);
    case DqbField::Description: break;
    }
    size = sizeof t.Description;
    return t.Description;
}

std::string FieldText(const char* field, int size) {
    const void* nul = std::memchr(field, 0, static_cast<std::size_t>(size));
    return std::string(field, nul ? static_cast<const char*>(nul) - field : size);
}
