// The console uploader's entry.

#include "uploader/ConsoleUploader.h"

int main(int argc, char** argv) { return RunConsoleUploader(argc, argv); }
