#pragma once
// Sealing of protected setting values (passwords) under the per-user key in <config folder>/protect.key.
// A sealed value reads "enc:" + base64(nonce + secretbox ciphertext).

#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kProtectedPrefix = "enc:";

// Creates the key file (mode 0600) when there is none. Raises a VBError when no key can be had.
std::string SealValue(const std::string& plain);
// Nothing when the text is not sealed under the key at hand (or there is no key); never creates a key.
std::optional<std::string> OpenSealedValue(const std::string& sealed);

} // namespace platform
