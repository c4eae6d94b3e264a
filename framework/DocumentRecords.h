#pragma once
// The fields of the records that the document tree itself writes ("DOCUMENT", "CHILDREN", "FILE"), and the
// names of the files they list.
//
// Names in these records (instance names, keys, class names, file names) are texts a user may type, so they
// are escaped the way attribute texts are: a double quote or a line break inside a name would otherwise end
// the field or the record early, and the rest of the file would be read wrongly.

#include <string>

class CRecordFile;

// Writes the text escaped and quoted; a comma follows when moreFollows is set, else the record ends.
void WriteRecordText(CRecordFile& file, const std::string& text, bool moreFollows);
// Reads one field and undoes the escape.
std::string InputRecordText(CRecordFile& file);

// A text read from a file as a message quotes it: between double quotes, control characters as "?", and cut
// short with "..." after 40 characters, since a hostile file may hold anything there.
std::string QuotedForMessage(const std::string& text);

// The file-name part of a stored name. Files written elsewhere may carry folders with either separator, and
// a stored folder never counts: a listed file is looked for beside the file that lists it.
std::string StoredFileName(const std::string& name);
// The text after the last dot of the file-name part; "" when there is none.
std::string FileNameExtension(const std::string& name);
