#pragma once
// The library's own state: how many objects, pages and server locks keep it loaded, and where it lies.

#include <string>

class FileglanceModule {
public:
    static void Lock();
    static void Unlock();
    static long Locks();
    // The library file's full path, as registration writes it.
    static std::string Path();
};
