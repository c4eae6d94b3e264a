#pragma once
// The Examples submenu of the main window as data: its groups (by model, then by room) and its entries, each
// with the project file it opens below the program's folder and the model the example is built on.

#include <string>
#include <vector>

struct ExampleGroup {
    std::string Name;
    std::string Parent; // "mnuExamples" or another group
    std::string Caption;
};

struct ExampleEntry {
    std::string Name;
    std::string Group;
    std::string Caption;
    std::string Path;  // relative to the program's folder, "/" between folders
    std::string Model; // the device model the example's chain holds ("DQ5790")
};

// In menu order.
const std::vector<ExampleGroup>& ExampleGroups();
const std::vector<ExampleEntry>& ExampleEntries();
