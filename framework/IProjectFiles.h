#pragma once
// What the main window's open command asks of the workspace: the project of a file, loaded under it, or
// nothing with the reason (the file, the line and what was wrong) when the file did not load. The window
// reaches the workspace through its document, by this interface, so it needs none of the workspace's classes.

#include <string>

#include "framework/IDocument.h"

class IProjectFiles {
public:
    virtual ~IProjectFiles() = default;
    virtual DocumentRef OpenProjectFile(const std::string& fileName, std::string& problem) = 0;
};
