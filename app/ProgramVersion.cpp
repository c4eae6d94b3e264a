/*
 * Turns the version numbers the build defines into one shared constant, made on the first call,
 * and joins them as text: 3, 0, 2 with the comments "beta" gives "3.0.2-beta".
 */
#include "app/ProgramVersion.h"

#ifndef MW_VERSION_MAJOR
#error "the build gives the program's version"
#endif

const ProgramVersionInfo& ProgramVersion() {
    static const ProgramVersionInfo version{MW_VERSION_MAJOR, MW_VERSION_MINOR, MW_VERSION_PATCH, ""};
    return version;
}

std::string ProgramVersionText(const ProgramVersionInfo& version) {
    std::string text = std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." +
                       std::to_string(version.Revision);
    if (!version.Comments.empty()) text += "-" + version.Comments;
    return text;
}
