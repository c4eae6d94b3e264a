#pragma once
// How a program of the tree answers a command line that asks for its usage or holds an option it does not
// know, before it does anything else: "--help" or "-h" prints the usage on standard output and ends with 0;
// any other argument that begins with "-" and is no option of the program prints why and the usage on
// standard error and ends with 2. Either way nothing is read, written or started.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr int kUsageRefused = 2;

bool AsksForUsage(const std::string& argument);

// The exit status to end with at once, or nothing when the program is to go on. `isOption` tells the
// program's own options; without it the program has none.
std::optional<int> AnswerUsage(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& usage,
                               const std::function<bool(const std::string&)>& isOption = {});

// The same for main's arguments (the program's name left out).
std::optional<int> AnswerUsage(const std::string& program, int argc, char** argv, const std::string& usage,
                               const std::function<bool(const std::string&)>& isOption = {});

// Prints "PROGRAM: unknown option ARGUMENT" and the usage on standard error; kUsageRefused.
int RefuseOption(const std::string& program, const std::string& argument, const std::string& usage);

} // namespace platform
