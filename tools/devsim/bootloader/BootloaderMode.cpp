/*
 * Turns the command line into an UploadDeviceConfig and then either writes a sample firmware file
 * and ends, or serves an upload device on a pty until a signal arrives. No file, pty or link is
 * made before the whole command line has been accepted. While serving, the device is pumped from
 * the clock, and the condition of the wait also copies new commands and programmed images to their
 * files. The result is 0 on success, 1 when the sample file or the link cannot be made, and 2 for
 * bad arguments or a configuration the device refuses.
 */
#include "tools/devsim/bootloader/BootloaderMode.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "tools/devsim/bootloader/FirmwareFile.h"
#include "tools/devsim/bootloader/PtyUploadDevice.h"

namespace devsim {

namespace {

// The handler does nothing but set this flag, since little else is permitted in a signal handler;
// the wait at the end of RunBootloaderMode polls it.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

const char* const kBootloaderUsage =
    "usage: mixweaver-devsim --bootloader --pty [options]\n"
    "       mixweaver-devsim --bootloader --sample-firmware FILE [--address B00] [--after-version V]\n"
    "  --pty                   serve the device on a pty and print its path\n"
    "  --link PATH             also reach the pty through a symlink at PATH (a mapped port)\n"
    "  --sample-firmware FILE  write a small firmware file for the address's model and end\n"
    "  --address F00           the address it answers as (\"L..\" is a device in its boot loader; default B00)\n"
    "  --version V             the firmware version it reports (default 2.1.0)\n"
    "  --baud N                the connect rate (default 9600)\n"
    "  --program-ms MS         flash programming time before \"DONE\" (default 2000)\n"
    "  --reboot-ms MS          silence after \"DONE\" (default 8000)\n"
    "  --after-address F00     the address after an upload (default: the same)\n"
    "  --after-version V       the version after an upload (default 2.2.0)\n"
    "  --other F00             a further device of the chain (repeatable)\n"
    "  --memory N              the words the memory line reports\n"
    "  --firmware-words N      room for a firmware image, in words\n"
    "  --block-words N         words per block\n"
    "  --image-out FILE        write each programmed image to FILE\n"
    "  --commands-out FILE     keep every command line received in FILE, one a line\n"
    "  --dq57xx                the running firmware is also the DQ57xx device of the address (the pty mode's),\n"
    "                          which takes every line but the upload words; NVINIT moves it to 00 at 9600\n"
    "  --profile               with --dq57xx: that device holds its model's fixed settings profile\n"
    "  --fault NAME[:BLOCK]    silent, no-version, bad-version, no-memory, no-download-ack, bad-download-ack,\n"
    "                          no-go-ahead, short-go-ahead, bad-checksum, no-done, bad-done, silent-after-reboot,\n"
    "                          stops-reading\n";

// Returns the exit code 2, so a caller can report and leave in one statement.
int Fail(const std::string& text) {
    std::fprintf(stderr, "mixweaver-devsim --bootloader: %s\n%s", text.c_str(), kBootloaderUsage);
    return 2;
}

// An option with a value must be listed here and also handled in RunBootloaderMode. Missing here
// it is reported as unknown; missing there it ends in the last branch as a bad value.
bool TakesValue(const std::string& option) {
    static const char* const kValueOptions[] = {
        "--address", "--version", "--baud", "--program-ms", "--reboot-ms", "--after-address", "--after-version",
        "--other", "--memory", "--firmware-words", "--block-words", "--image-out", "--fault", "--link", "--commands-out",
        "--sample-firmware"};
    for (const char* known : kValueOptions)
        if (option == known) return true;
    return false;
}

bool ParseNumber(const std::string& text, long& value) {
    char* end = nullptr;
    // For an empty text strtol leaves end on the terminating NUL, so emptiness needs its own test.
    // "12x" is refused because end stops at the x, and "-1" because of its sign. The value is
    // written even when the result is false.
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= 0;
}

} // namespace

int RunBootloaderMode(const std::vector<std::string>& args) {
    UploadDeviceConfig config;
    bool pty = false;
    std::string imageOut;
    std::string commandsOut;
    std::string link;
    std::string sample;
    // Help is looked for before anything is parsed, so it wins over errors elsewhere in the line.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::printf("%s", kBootloaderUsage);
            return 0;
        }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--pty") {
            pty = true;
            continue;
        }
        if (a == "--dq57xx" || a == "--profile") {
            (a == "--dq57xx" ? config.Dq57xx : config.Dq57xxProfile) = true;
            continue;
        }
        if (!TakesValue(a)) return Fail("unknown option " + a);
        if (i + 1 >= args.size()) return Fail("missing value after " + a);
        // Taking the value advances i past it. The value is not checked for looking like an
        // option: "--link --pty" makes "--pty" the link path and does not switch the pty on.
        const std::string& v = args[++i];
        long n = 0;
        // Converts the value to the type of whichever field it is given; a refused number leaves
        // the field at its default.
        auto number = [&](auto& field) {
            if (!ParseNumber(v, n)) return false;
            field = static_cast<std::remove_reference_t<decltype(field)>>(n);
            return true;
        };
        bool ok = true;
        // The length belongs to the condition, so a two-character address matches no branch and
        // ends as a bad value. That keeps config.Address[0] valid for the sample file. A block
        // size of 0 is refused because UploadDevice compares it with a counter that is already at
        // least 1.
        if (a == "--address" && v.size() == 3) config.Address = v;
        else if (a == "--version") config.Version = v;
        else if (a == "--baud") ok = number(config.Baud);
        else if (a == "--program-ms") ok = number(config.ProgramMs);
        else if (a == "--reboot-ms") ok = number(config.RebootMs);
        else if (a == "--after-address" && v.size() == 3) config.AddressAfterUpload = v;
        else if (a == "--after-version") config.VersionAfterUpload = v;
        else if (a == "--other" && v.size() == 3) config.OtherDevices.push_back(v);
        else if (a == "--memory") ok = number(config.ReportedMemoryWords);
        else if (a == "--firmware-words") ok = number(config.FirmwareWords);
        else if (a == "--block-words") ok = number(config.BlockWords) && n > 0;
        else if (a == "--image-out") imageOut = v;
        else if (a == "--commands-out") commandsOut = v;
        else if (a == "--link") link = v;
        else if (a == "--sample-firmware") sample = v;
        else if (a == "--fault") {
            // "bad-checksum:2" gives the name "bad-checksum" and block 2. Without a colon, find
            // returns npos, substr takes the whole text and FaultBlock keeps its default.
            const auto colon = v.find(':');
            ok = ParseUploadFault(v.substr(0, colon), config.Fault);
            if (ok && colon != std::string::npos) {
                ok = ParseNumber(v.substr(colon + 1), n);
                config.FaultBlock = static_cast<std::uint32_t>(n);
            }
        } else {
            ok = false;  // an address of the wrong length
        }
        if (!ok) return Fail("bad value for " + a + ": " + v);
    }
    // This comes before the test for --pty, so a sample file can be written without serving
    // anything.
    if (!sample.empty()) {
        // Small enough to upload in a few seconds, for the model letter of the address it answers as.
        constexpr std::size_t kSampleWords = 2048;
        std::ofstream out(sample, std::ios::binary);
        // 2048 words of 4 bytes and the 115-byte trailer make 8307 bytes. The description carries
        // the version the device reports after an upload, so the file matches what a later query
        // answers.
        out << FirmwareFileBytes(config.Address[0], kSampleWords, "Halvin firmware " + config.VersionAfterUpload);
        if (!out) {
            std::fprintf(stderr, "mixweaver-devsim --bootloader: cannot write %s\n", sample.c_str());
            return 1;
        }
        std::printf("%s\n", sample.c_str());
        return 0;
    }
    if (!pty) return Fail("only --pty is served");
    if (config.Dq57xxProfile && !config.Dq57xx) return Fail("--profile needs --dq57xx");

    // Installed before the link is created: a signal during the setup only sets the flag, the wait
    // then ends at its first check, and the link is still removed.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Held by pointer because the device can be neither copied nor moved and has to outlive the
    // try block, which turns the exception for an unsuitable address into a usage error.
    std::unique_ptr<PtyUploadDevice> made;
    try {
        made = std::make_unique<PtyUploadDevice>(config);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    PtyUploadDevice& device = *made;
    // From here the clock pumps the device during waits; the loop below never calls Pump itself.
    device.AttachToClock();
    // Empties the file of an earlier run, or creates it, so a reader finds it before the first
    // command arrives.
    if (!commandsOut.empty()) std::ofstream(commandsOut, std::ios::trunc).flush();
    if (!link.empty()) {
        // symlink fails when the path exists, for example when a killed run left its link behind.
        // Whatever file stands at the path is removed.
        unlink(link.c_str());
        if (symlink(device.PortPath().c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "mixweaver-devsim --bootloader: cannot link %s\n", link.c_str());
            return 1;
        }
    }
    // Printed after the link is in place, so a program that waits for this line can open either
    // path. The flush matters when stdout is a pipe, where the line would otherwise stay in the
    // buffer.
    std::printf("%s\n", device.Pty().SlavePath().c_str());
    std::fflush(stdout);

    int saved = 0;
    std::size_t commandsSaved = 0;
    platform::WaitWhile(
        [&] {
            const auto& commands = device.Device().Commands();
            // commandsSaved is the index of the first command not yet written. The file is opened
            // only when there is something new and closed again at once, so others can read it
            // while the simulator runs.
            if (!commandsOut.empty() && commands.size() > commandsSaved) {
                std::ofstream out(commandsOut, std::ios::app);
                for (; commandsSaved < commands.size(); ++commandsSaved) out << commands[commandsSaved] << "\n";
            }
            // The file is rewritten for each new download, so it holds the latest image and not a
            // series of them.
            if (!imageOut.empty() && device.Device().Downloads() > saved) {
                saved = device.Device().Downloads();
                std::ofstream(imageOut, std::ios::binary) << device.Device().ProgrammedImage();
            }
            return !gStop;
        },
        -1);
    if (!link.empty()) unlink(link.c_str());
    return 0;
}

} // namespace devsim
