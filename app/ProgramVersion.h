#pragma once
// The program's version: major, minor and revision numbers and the version comments (none in this release).

#include <string>

struct ProgramVersionInfo {
    int Major;
    int Minor;
    int Revision;
    std::string Comments;
};

const ProgramVersionInfo& ProgramVersion();

// The numbers joined by "." without leading zeros ("3.0.2"), then "-" and the comments when there are any.
std::string ProgramVersionText(const ProgramVersionInfo& version = ProgramVersion());
