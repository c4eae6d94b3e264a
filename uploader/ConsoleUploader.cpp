#include "uploader/ConsoleUploader.h"

#include <cstring>
#include <string>

#include "platform/runtime/ProgramUsage.h"
#include "uploader/UploadEngine.h"
#include "uploader/UploadFlags.h"

namespace {

constexpr int kDefaultPort = 2;
constexpr int kDefaultTransferBaud = 115200;
constexpr int kMaxArguments = 4;

struct OptionRow {
    char Letter;
    int Flag;
    const char* Line;
};
constexpr OptionRow kOptions[] = {
    {'b', Bootloader, "Option -b accepted, programming bootloader.\n"},
    {'i', FlashImage, "Option -i accepted, programming flash image.\n"},
    {'o', Override, "Option -o accepted, overriding device type.\n"},
    {'t', TestFirmware, "Option -t accepted, programming test firmware.\n"},
};

void PrintBanner() {
    std::printf("\n");
    std::printf("DQPROG version %s\n", "3.13.6");
    std::printf("Firmware uploader for Halvin DQ devices.\n");
    std::printf("Copyright Quorvix.  All rights reserved.\n");
    std::printf("\n");
}

void PrintUsage() {
    std::printf("\n");
    std::printf("Usage:  DQPROG <filename> [com port #] [baud rate]\n");
    std::printf("\n");
    std::printf("Example:\n");
    std::printf("   dqprog dq5746-2.1.0.dqb 1 19200\n");
    std::printf("   This example programs the DQ device on COM 1 with dq5746-2.1.0.dqb at 19200 bps.\n");
    std::printf("\n");
    std::printf("If no COM port is specified, the default is 2.\n");
    std::printf("If no baud rate is specified, the default is 115200.\n");
    std::printf("\n");
    std::printf("Valid COM Ports:   1 - 256\n");
    std::printf("Valid Baud Rates:  9600, 19200, 38400, 115200\n");
    std::printf("\n");
}

// A whole argument of decimal digits; anything else is no number (-1).
long ParseDecimal(const char* text) {
    if (!*text || std::strlen(text) > 9) return -1;
    long value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return -1;
        value = value * 10 + (*p - '0');
    }
    return value;
}

bool IsOption(const char* arg) { return arg[0] == '-'; }

int Failure() {
    std::fflush(stdout);
    return kConsoleFailure;
}

} // namespace

int UploadWithoutWindow(std::FILE* file, int port, int connectBaud, int transferBaud, int flags) {
    return UploadFirmware(file, port, connectBaud, transferBaud, true, flags, nullptr);
}

int RunConsoleUploader(int argc, char** argv) {
    PrintBanner();
    const int given = argc - 1;
    if (given < 1 || given > kMaxArguments) {
        PrintUsage();
        return Failure();
    }
    // The file name comes first, so a first argument that reads as an option is one: the usage asked
    // for, or an option in the file name's place, which no file is opened for.
    if (IsOption(argv[1]) && argv[1][1] != '\0') {
        const bool asked = platform::AsksForUsage(argv[1]);
        if (!asked) std::printf("Error:  Unknown option %s\n", argv[1]);
        PrintUsage();
        std::fflush(stdout);
        return asked ? 0 : platform::kUsageRefused;
    }
    const char* fileName = argv[1];
    int port = kDefaultPort;
    int transferBaud = kDefaultTransferBaud;
    int next = 2;
    if (next < argc && !IsOption(argv[next])) {
        const long n = ParseDecimal(argv[next]);
        if (n < 1 || n > 256) {
            std::printf("Error:  COM port must be between 1 and 256.\n");
            return Failure();
        }
        port = static_cast<int>(n);
        ++next;
        if (next < argc && !IsOption(argv[next])) {
            const long rate = ParseDecimal(argv[next]);
            if (!IsUploadBaudRate(static_cast<int>(rate))) {
                std::printf("Error:  Baud rate must be one of the following values:\n");
                std::printf("        9600, 19200, 38400, 115200\n");
                return Failure();
            }
            transferBaud = static_cast<int>(rate);
            ++next;
        }
    }
    int flags = 0;
    for (int i = next; i < argc; ++i) {
        if (!IsOption(argv[i])) continue;
        const OptionRow* row = nullptr;
        for (const auto& r : kOptions)
            if (argv[i][1] == r.Letter) row = &r;
        if (!row) {
            std::printf("Error:  Unknown option %s\n", argv[i]);
            return Failure();
        }
        flags |= row->Flag;
        std::printf("%s", row->Line);
    }

    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) {
        std::printf("Error:  Unable to open %s for reading.\n", fileName);
        return Failure();
    }
    std::printf("Detecting baud rate on COM%i...\n", port);
    const int connectBaud = DetectBaudRate(port, nullptr);
    if (connectBaud == 0) {
        std::printf("Error:\tUnable to determine baud rate on COM%i.\n", port);
        return Failure();
    }
    std::printf("Detected baud rate of %ibps on COM%i.\n\n", connectBaud, port);
    std::printf("Testing cable compatibility...\n\n");
    if (!TestRtsSupport(port, connectBaud, nullptr)) {
        std::printf("\n");
        std::printf("Cable does not appear to support RTS/CTS flow control.\n");
        std::printf("Firmware upload cannot continue.\n");
        std::printf("Exiting...\n");
        return Failure();
    }
    std::printf("\n");
    std::printf("Sending %s to DQ device on COM%i at %i baud.\n", fileName, port, transferBaud);
    std::printf("\n");
    const int ok = UploadWithoutWindow(file, port, connectBaud, transferBaud, flags);
    std::fclose(file);
    std::fflush(stdout);
    return ok ? 0 : kConsoleFailure;
}
