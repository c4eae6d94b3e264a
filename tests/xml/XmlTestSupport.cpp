/*
 * Puts test files under the shared temporary root, reads and writes them in binary mode so that
 * line ends stay as they are, and runs xmllint through a shell.
 */
#include "XmlTestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolders.h"

namespace mwtest {

std::filesystem::path XmlTempFile(const std::string& name) { return Folders().Root() / name; }

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened fails the test but still returns an empty string.
    EXPECT_TRUE(in.good()) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(out.good()) << path;
}

int Xmllint(const std::string& arguments, std::string* output) {
    const std::string command = "xmllint " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output) *output = text;
    // A run ended by a signal gives -1, as does a pipe that could not be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace mwtest
