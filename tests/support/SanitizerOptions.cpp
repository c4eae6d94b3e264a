// The sanitizers' own defaults for every test program.

// Under the sanitizers every report fails its test: undefined behaviour stops the run as an address error
// does. The leaks listed are the system libraries' own, kept until the process ends; a leak of ours is mended,
// never listed here.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
