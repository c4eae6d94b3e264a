#pragma once
// One firmware upload over a serial port, from the first query to the check of the new version, and the
// helpers around it: the DQ5790 memory query, the baud-rate detection and the RTS/CTS cable test.
// Everything is reported through LogMessage, progress and one failure notice; nothing is raised.

#include <cstdio>
#include <string>

class CSerialPort;
class LogWindow;

// Where an upload writes, with its download command word.
enum ProgramLocation : int { LocationBootloader = 0, LocationTestFirmware = 1, LocationFirmware = 2, LocationFlashImage = 3 };

// Failure codes of WM_UPLOAD_FAILED.
enum UploadFailure : int {
    FailureGeneral = 0,
    FailureNoGoAhead = 2,    // fewer than 4 bytes where the device's go-ahead was due
    FailureBadGoAhead = 3,   // something other than the go-ahead came
    FailureUnconfirmed = 5,  // the flash was programmed, and then the device did not confirm its new version
};

// The go-ahead between blocks ("MORE") and the end of programming ("DONE"), as sent least significant
// byte first.
constexpr unsigned kGoAhead = 0x4D4F5245;
constexpr unsigned kProgrammed = 0x444F4E45;

ProgramLocation LocationFromFlags(int flags);
const char* DownloadWord(ProgramLocation location);

// The pairing of the device found with the file's kind: where to write, which kind the device will be
// afterwards, and a message when the pair does not match (empty when it does).
struct UploadTarget {
    ProgramLocation Location = LocationFirmware;
    int Kind = 0;
    std::string Message;
};
UploadTarget ResolveTarget(int deviceKind, int fileKind, ProgramLocation asked, int flags);

// Returns 1 after a verified upload (WM_UPLOAD_DONE posted), 0 after a failure (its log lines written and
// WM_UPLOAD_FAILED posted with its code). The port is closed at every exit; the file is left open.
int UploadFirmware(std::FILE* file, int port, int connectBaud, int transferBaud, bool ctsFlow, int flags,
                   LogWindow* log);

// On an open port: 1 when a DQ5790 reports the large memory, 0 for the small one or any other answer,
// 2 when the query could not be sent or nothing answered.
int QueryMemorySize(CSerialPort& port, LogWindow* log);

// The rate (9600, 19200 or 38400) at which a device answers on the port, or 0.
int DetectBaudRate(int portNumber, LogWindow* log);

// 1 when the cable on the port carries RTS/CTS flow control, else 0.
int TestRtsSupport(int portNumber, int baud, LogWindow* log);

// One of 9600, 19200, 38400, 115200.
bool IsUploadBaudRate(int baud);
