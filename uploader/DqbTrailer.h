#pragma once
// The 115-byte trailer at the end of a firmware (DQB) file, and its format checks. The reader judges the
// format only; the device code letter is left to the caller, since the uploader and the file browser's
// plug-in look it up in device tables of their own.

#include <cstdint>
#include <cstdio>
#include <string>

constexpr int kDqbTrailerSize = 115;
constexpr int kDqbDescriptionSize = 41;

struct DqbTrailer {
    std::uint8_t Version = 0;
    char FileType[22]{};
    char RightsHolder[29]{};
    char Rights[20]{};
    char CodeLetter = 0;
    std::uint8_t Reserved = 0;
    char Description[kDqbDescriptionSize]{};
};

// The trailer's fields, in file order.
enum class DqbField { Version, FileType, RightsHolder, Rights, CodeLetter, Reserved, Description };

// The outcome of reading a trailer: accepted, unreadable (a file too short to hold one, or a read error),
// or the first field that failed its check.
enum class DqbTrailerCheck { Accepted, Unreadable, BadVersion, BadFileType, BadRightsHolder, BadRights, BadReserved };

// Reads the trailer from the end of file (the position afterwards is unspecified) and checks its format.
DqbTrailerCheck ReadDqbTrailer(std::FILE* file, DqbTrailer& trailer);

// The field that a check looked at last: the failing one, or the description once the format passed
// (nothing was read when the trailer was unreadable).
DqbField LastFieldRead(DqbTrailerCheck check);
// Where a field's bytes lie in the trailer, and how many there are.
const char* FieldBytes(const DqbTrailer& trailer, DqbField field, int& size);

// A text field as text: up to its first NUL, never beyond the field.
std::string FieldText(const char* field, int size);
inline std::string DescriptionText(const DqbTrailer& t) { return FieldText(t.Description, kDqbDescriptionSize); }
