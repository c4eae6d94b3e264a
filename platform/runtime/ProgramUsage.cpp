/*
 * Checks the arguments in two passes, first for a request for the usage and then for unknown
 * options, and hands back an exit status or nothing. The main-style overload drops the program's
 * name and passes the rest to the vector overload, which calls RefuseOption on the first option it
 * does not know.
 */
#include "platform/runtime/ProgramUsage.h"

#include <cstdio>

namespace platform {

bool AsksForUsage(const std::string& argument) { return argument == "--help" || argument == "-h"; }

int RefuseOption(const std::string& program, const std::string& argument, const std::string& usage) {
    std::fprintf(stderr, "%s: unknown option %s\n%s", program.c_str(), argument.c_str(), usage.c_str());
    return kUsageRefused;
}

std::optional<int> AnswerUsage(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& usage, const std::function<bool(const std::string&)>& isOption) {
    for (const std::string& argument : arguments) {
        if (AsksForUsage(argument)) {
            std::fputs(usage.c_str(), stdout);
            return 0;
        }
    }
    // A separate pass, so that "--help" is answered even when an unknown option stands before it.
    for (const std::string& argument : arguments) {
        // A lone "-" is no option: it stands for standard input or output where a program takes it.
        if (argument.size() < 2 || argument[0] != '-') continue;
        // Calling an empty std::function would throw, so it is tested first.
        if (!isOption || !isOption(argument)) return RefuseOption(program, argument, usage);
    }
    return std::nullopt;
}

std::optional<int> AnswerUsage(const std::string& program, int argc, char** argv, const std::string& usage,
                               const std::function<bool(const std::string&)>& isOption) {
    // With an argc of 0 there is no name to skip, and starting at 1 would put the start past the
    // end.
    return AnswerUsage(program, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), usage, isOption);
}

} // namespace platform
