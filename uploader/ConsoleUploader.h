#pragma once
// The console uploader: one firmware file from the command line, at the device's own baud rate, over a
// cable that must carry RTS/CTS flow control.

#include <cstdio>

// Exit status after any error (-1 as the operating system reports it).
constexpr int kConsoleFailure = 255;

// Runs the whole program; returns the exit status.
int RunConsoleUploader(int argc, char** argv);

// The upload with CTS flow control and the console as its log. 1 on success.
int UploadWithoutWindow(std::FILE* file, int port, int connectBaud, int transferBaud, int flags);
