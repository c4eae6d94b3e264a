#pragma once
// The firmware-upload library's functions as the program calls them (the serial transport, the console):
// loaded once, by the library's full path in the program folder, on first use (the current folder is never
// touched). A function the library lacks, or every function when the library does not load, is empty; the
// reason is logged.
//
// The serial transport calls the functions it holds, these unless it was handed others (tests hand in their
// own, so that the paths around the upload run without the library's modal dialog).

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

struct UploaderFunctions {
    // port, baud, log window -> non-zero when the cable carries RTS/CTS flow control
    std::function<int(int, int, QWidget*)> TestRTSSupport;
    // file, port, connect baud, transfer baud, CTS flag, auto start, owner window -> the upload's result
    std::function<int(const char*, int, int, int, int, int, QWidget*)> Program;
    // file, buffer of at least 41 bytes -> 1 with the file's description in the buffer, else 0
    std::function<int(const char*, char*)> ReadDQBDescription;
    // Why a function is empty, for the user: the file looked for, what went wrong and what to do; empty when
    // every function is there, or when the functions did not come from a library file.
    std::string Problem;
};

// The library's functions. A library that did not load whole is looked for again at the next call, so that
// one built or put in place meanwhile is used without a restart.
const UploaderFunctions& UploaderLibrary();

// The functions of the library file at that path, loaded now (and kept loaded).
UploaderFunctions LoadUploaderLibrary(const std::filesystem::path& file);
