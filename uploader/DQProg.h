#pragma once
// The interface of the firmware-upload library, libdqprog.so: four functions with C linkage, bound by name
// (dlopen/dlsym) from the program folder.
//
// Texts are 8-bit; numbers and flags are ints; a window argument is a widget pointer or null. A log window
// of DQDetectBaudrate and DQTestRTSSupport receives each log line through a direct call of its invokable
// method UploadLogLine(QByteArray) (line feeds converted as for the upload dialog's log); an object without
// that method ignores the lines. Without a log window the lines go to standard output.

class QWidget;

// Results of DQProgram.
enum DQProgramResult : int {
    DQ_RESULT_OK = 0,              // the upload was verified, then OK; also Cancel before the upload started
    DQ_RESULT_THREAD_FAILED = 1,   // the upload's thread did not start
    DQ_RESULT_NO_GO_AHEAD = 2,     // the device's go-ahead between blocks did not come
    DQ_RESULT_BAD_GO_AHEAD = 3,    // something other than the go-ahead came
    DQ_RESULT_UPLOAD_FAILED = 4,   // the upload failed in any other way
    DQ_RESULT_UNCONFIRMED = 5,     // the flash was programmed; the device then did not tell its new version
    DQ_RESULT_ERROR = -1,          // the file did not open, OK before the upload began, or no dialog
};

extern "C" {

// Uploads filePath in the modal "Update Firmware" dialog over the given owner (null: none) and returns when
// the user closes it. port 0 means 1, connectBaud 0 means 9600, transferBaud 0 means 115200; ctsFlow non-zero
// uses CTS flow control throughout; autoStart non-zero starts as soon as the dialog shows. One call at a
// time per process, on the thread of the application object.
int DQProgram(const char* filePath, int port, int connectBaud, int transferBaud, int ctsFlow, int autoStart,
              QWidget* ownerWindow);
// The rate (9600, 19200, 38400) at which a device answers on port, or 0.
int DQDetectBaudrate(int port, QWidget* logWindow);
// 1 when the cable on port carries RTS/CTS flow control, else 0.
int DQTestRTSSupport(int port, int baud, QWidget* logWindow);
// 1 when filePath is an accepted firmware file; its 41-byte description is then at the start of buffer,
// which must hold at least 41 bytes. 0 for a null argument, a file that does not open, or a rejected file.
int DQReadDQBDescription(const char* filePath, char* buffer);

} // extern "C"

using DQProgramFn = int (*)(const char*, int, int, int, int, int, QWidget*);
using DQDetectBaudrateFn = int (*)(int, QWidget*);
using DQTestRTSSupportFn = int (*)(int, int, QWidget*);
using DQReadDQBDescriptionFn = int (*)(const char*, char*);
