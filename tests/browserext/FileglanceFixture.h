#pragma once
// The plug-in as the tests meet it: loaded from the build like the file browser loads it, with firmware
// files made in the test's folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browserext/FileglanceIds.h"
#include "platform/shell/ComPtr.h"
#include "platform/shell/InprocServer.h"
#include "tests/support/TempFolders.h"
#include "tests/support/FirmwareFixtures.h"

namespace mwtest {

std::string FileglanceLibrary();
std::unique_ptr<platform::InprocServer> LoadFileglance();

// A new MWFileglancer's interface, or an empty pointer.
template <typename T>
platform::ComPtr<T> CreateGlancer(const platform::InprocServer& server, const platform::IID& iid) {
    platform::ComPtr<T> object;
    server.CreateInstance(CLSID_MWFileglancer, iid, object.PutVoid());
    return object;
}

// A folder below the test's folder.
std::filesystem::path MakeFolder(const std::string& name);
// A firmware file with the given trailer after a few image words.
std::filesystem::path MakeTrailerFile(const std::string& name, const TrailerSpec& spec);

// Every entry of a registry root as "key=value" (named values as "key|name=value"), sorted.
std::vector<std::string> RegistrySnapshot(bool classesRoot);

} // namespace mwtest
