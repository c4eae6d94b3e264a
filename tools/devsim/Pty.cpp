/*
 * Creates a pty, sets its slave side to raw 9600 baud and gives it a private link name, then moves
 * bytes through the master side. Both descriptors are non-blocking and stay open for the object's
 * life; the settings queries read the slave one, so they show what the program last set.
 */
#include "Pty.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace devsim {

PtyPair::PtyPair() {
    mMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // The slave can be opened only after grantpt and unlockpt have succeeded on the master.
    if (mMaster < 0 || grantpt(mMaster) != 0 || unlockpt(mMaster) != 0)
        throw std::runtime_error(std::string("cannot create a pty: ") + std::strerror(errno));
    char name[128];
    if (ptsname_r(mMaster, name, sizeof name) != 0)
        throw std::runtime_error(std::string("cannot name the pty: ") + std::strerror(errno));
    mSlavePath = name;
    mSlave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (mSlave < 0) throw std::runtime_error(std::string("cannot open the pty: ") + std::strerror(errno));
    termios t{};
    tcgetattr(mSlave, &t);
    // Raw mode turns off echo and line-end translation; with echo on, the simulator would read its
    // own output back as input.
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(mSlave, TCSANOW, &t);

    std::error_code ignored;
    std::string folder = (std::filesystem::temp_directory_path(ignored) / "devsim-pty-XXXXXX").string();
    // mkdtemp replaces the X's inside folder itself, so the link path is built only afterwards. If
    // the folder or the link fails, mPortPath stays empty and PortPath() falls back to the slave
    // path.
    if (mkdtemp(folder.data())) {
        const std::string link = folder + "/tty";
        if (symlink(mSlavePath.c_str(), link.c_str()) == 0) mPortPath = link;
        // Remembered even when symlink failed, so that the destructor still removes the folder.
        mLinkFolder = folder;
    }
}

PtyPair::~PtyPair() {
    // The name goes first: nobody may open it once the number can be handed on.
    if (!mPortPath.empty()) unlink(mPortPath.c_str());
    // rmdir removes only an empty folder, so the link has to be gone by now.
    if (!mLinkFolder.empty()) rmdir(mLinkFolder.c_str());
    if (mSlave >= 0) close(mSlave);
    if (mMaster >= 0) close(mMaster);
}

termios PtyPair::SlaveSettings() const {
    termios t{};
    tcgetattr(mSlave, &t);
    return t;
}

int PtyPair::SlaveBaudRate() const {
    termios t = SlaveSettings();
    return BaudFromSpeed(cfgetospeed(&t));
}

bool PtyPair::Slave8N1() const {
    termios t = SlaveSettings();
    // CSIZE is a field of several bits, so it is masked and compared with CS8; a clear CSTOPB
    // means one stop bit.
    return (t.c_cflag & CSIZE) == CS8 && !(t.c_cflag & PARENB) && !(t.c_cflag & CSTOPB);
}

std::string PtyPair::ReadAvailable() {
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = read(mMaster, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        break;  // EAGAIN, or EIO while no one has the slave open
    }
    return out;
}

// Returns only once everything is written, retrying every 200 microseconds while the pty is full,
// so it waits for as long as nobody reads the other side.
void PtyPair::Write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(mMaster, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            throw std::runtime_error(std::string("pty write failed: ") + std::strerror(errno));
        } else {
            usleep(200);
        }
    }
}

// The caller must drop exactly the returned count from its buffer, as PtyServer::Pump does with
// mOut: if 10 bytes are offered and 4 fit, the last 6 stay for the next call.
std::size_t PtyPair::WriteSome(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(mMaster, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // full (EAGAIN) or failed: the caller keeps the rest
        }
    }
    return done;
}

} // namespace devsim
