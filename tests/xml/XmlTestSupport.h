#pragma once
// Files in the test's temporary folder, and xmllint as an outside judge of what the DOM writes.

#include <filesystem>
#include <string>

namespace mwtest {

std::filesystem::path XmlTempFile(const std::string& name);
std::string FileBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// Runs xmllint with the arguments; returns its exit code and fills output with what it printed
// (standard output and standard error).
int Xmllint(const std::string& arguments, std::string* output = nullptr);

} // namespace mwtest
