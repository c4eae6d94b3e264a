#pragma once
// What the object-counting hooks report to. Nothing in the program installs one; a diagnostics window
// (or a test) does, and then sees every class's live objects go up and down.

#include <string_view>

class ObjectWatcher {
public:
    virtual ~ObjectWatcher() = default;
    virtual void Init(std::string_view className) = 0;
    virtual void Term(std::string_view className) = 0;
};
