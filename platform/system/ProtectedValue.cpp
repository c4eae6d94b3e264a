#include "platform/system/ProtectedValue.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"

namespace platform {

namespace {

constexpr int kErrPathFileAccess = 75;
constexpr const char* kSource = "Settings";

using Key = std::vector<unsigned char>;

void InitSodium() {
    if (sodium_init() < 0) throw vb::VBError(vb::errOutOfMemory, "The cryptography library cannot start.", kSource);
}

std::filesystem::path KeyPath() { return ConfigFolder() / "protect.key"; }

// The key, or nothing when there is none yet; a key file of the wrong size is an error rather than a
// reason to make a new key, which would lose every value sealed under the old one.
std::optional<Key> ReadKey() {
    std::string contents;
    if (!ReadFile(KeyPath(), contents)) return std::nullopt;
    if (contents.size() != crypto_secretbox_KEYBYTES) {
        throw vb::VBError(kErrPathFileAccess, "The key file " + KeyPath().string() + " is damaged.", kSource);
    }
    Key key(contents.begin(), contents.end());
    sodium_memzero(contents.data(), contents.size());
    return key;
}

// Two programs may make the key at the same time: the key is written to a file of its own and linked into
// place, so whoever comes second takes the first one's key instead of replacing it.
Key CreateKey() {
    const auto path = KeyPath();
    if (!CreateFolder(path.parent_path())) {
        throw vb::VBError(kErrPathFileAccess, "Cannot create the folder " + path.parent_path().string() + ".",
                          kSource);
    }
    Key key(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), key.size());
    const std::string temp = path.string() + ".new-" + std::to_string(getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
                   ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    int err = errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        throw vb::VBError(kErrPathFileAccess, "Cannot write the key file " + path.string() + ": " + std::strerror(err),
                          kSource);
    }
    const int linked = ::link(temp.c_str(), path.c_str());
    err = errno;
    ::unlink(temp.c_str());
    if (linked == 0) return key;
    if (err == EEXIST) {
        if (auto existing = ReadKey()) return *existing;
    }
    throw vb::VBError(kErrPathFileAccess, "Cannot write the key file " + path.string() + ": " + std::strerror(err),
                      kSource);
}

} // namespace

std::string SealValue(const std::string& plain) {
    InitSodium();
    std::optional<Key> key = ReadKey();
    if (!key) key = CreateKey();
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), box.data(),
                          key->data());
    sodium_memzero(key->data(), key->size());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return kProtectedPrefix + text;
}

std::optional<std::string> OpenSealedValue(const std::string& sealed) {
    const std::string prefix = kProtectedPrefix;
    if (sealed.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    InitSodium();
    const std::string text = sealed.substr(prefix.size());
    // Nothing after the prefix is a damaged value, and the decoder must not be handed an empty buffer.
    if (text.empty()) return std::nullopt;
    std::vector<unsigned char> box(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    std::optional<Key> key;
    try {
        key = ReadKey();
    } catch (const vb::VBError&) {
        return std::nullopt;
    }
    if (!key) return std::nullopt;
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const int opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                                  box.data() + crypto_secretbox_NONCEBYTES,
                                                  length - crypto_secretbox_NONCEBYTES, box.data(), key->data());
    sodium_memzero(key->data(), key->size());
    if (opened != 0) return std::nullopt;
    return plain;
}

} // namespace platform
