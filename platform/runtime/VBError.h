#pragma once
// The error a procedure raises to its caller, with the run time's numbers.

#include <stdexcept>
#include <string>

namespace vb {

// Standard error numbers the program relies on.
enum ErrorNumber : int {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscriptOutOfRange = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errPermissionDenied = 70,
    errPathNotFound = 76,
    errObjectRequired = 424,
    errDuplicateKey = 457,
    errCancel = 32755,  // a file dialog cancelled while CancelError is set
};

class VBError : public std::runtime_error {
public:
    VBError(int number, std::string description, std::string source = {})
        : std::runtime_error(description), Number(number), Description(std::move(description)),
          Source(std::move(source)) {}

    int Number;
    std::string Description;
    std::string Source;
};

// The run time's own text for a standard number ("Type mismatch" for 13); empty for unknown numbers.
const char* StandardErrorText(int number);

// Throws VBError with the standard text of the number.
[[noreturn]] void Raise(int number, const std::string& source = {}, const std::string& description = {});

} // namespace vb
