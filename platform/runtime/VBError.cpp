/*
 * Turns a run-time error number into a thrown exception that carries the number, a text and the
 * source. The texts sit in one constant table, which the lookup searches from the start. The
 * raising function prefers the caller's description, then the table's text, then a general text,
 * so the exception does not go out with an empty description unless the caller builds it directly.
 */
#include "platform/runtime/VBError.h"

#include <array>
#include <utility>

namespace vb {

namespace {

// Text points to a string literal, so a pointer handed out by StandardErrorText stays valid for
// the whole run.
struct ErrorText {
    int Number;
    const char* Text;
};

// The run time's wording, so a logged "Error: N - description" reads as users of the original knew it.
constexpr std::array kErrorTexts{
    ErrorText{3, "Return without GoSub"},
    ErrorText{5, "Invalid procedure call or argument"},
    ErrorText{6, "Overflow"},
    ErrorText{7, "Out of memory"},
    ErrorText{9, "Subscript out of range"},
    ErrorText{10, "This array is fixed or temporarily locked"},
    ErrorText{11, "Division by zero"},
    ErrorText{13, "Type mismatch"},
    ErrorText{14, "Out of string space"},
    ErrorText{16, "Expression too complex"},
    ErrorText{17, "Can't perform requested operation"},
    ErrorText{18, "User interrupt occurred"},
    ErrorText{20, "Resume without error"},
    ErrorText{28, "Out of stack space"},
    ErrorText{35, "Sub or Function not defined"},
    ErrorText{47, "Too many DLL application clients"},
    ErrorText{48, "Error in loading DLL"},
    ErrorText{49, "Bad DLL calling convention"},
    ErrorText{51, "Internal error"},
    ErrorText{52, "Bad file name or number"},
    ErrorText{53, "File not found"},
    ErrorText{54, "Bad file mode"},
    ErrorText{55, "File already open"},
    ErrorText{57, "Device I/O error"},
    ErrorText{58, "File already exists"},
    ErrorText{59, "Bad record length"},
    ErrorText{61, "Disk full"},
    ErrorText{62, "Input past end of file"},
    ErrorText{63, "Bad record number"},
    ErrorText{67, "Too many files"},
    ErrorText{68, "Device unavailable"},
    ErrorText{70, "Permission denied"},
    ErrorText{71, "Disk not ready"},
    ErrorText{74, "Can't rename with different drive"},
    ErrorText{75, "Path/File access error"},
    ErrorText{76, "Path not found"},
    ErrorText{91, "Object variable or With block variable not set"},
    ErrorText{92, "For loop not initialized"},
    ErrorText{93, "Invalid pattern string"},
    ErrorText{94, "Invalid use of Null"},
    ErrorText{380, "Invalid property value"},
    ErrorText{381, "Invalid property array index"},
    ErrorText{424, "Object required"},
    ErrorText{429, "ActiveX component can't create object"},
    ErrorText{438, "Object doesn't support this property or method"},
    ErrorText{440, "Automation error"},
    ErrorText{445, "Object doesn't support this action"},
    ErrorText{450, "Wrong number of arguments or invalid property assignment"},
    ErrorText{457, "This key is already associated with an element of this collection"},
    ErrorText{32755, "Cancel was selected."},
};

// Used for numbers the table does not list, such as 1000, when the caller gives no description.
constexpr const char* kUnknownErrorText = "Application-defined or object-defined error";

} // namespace

// Compares row by row, so the table needs no sorting; if a number stood there twice, the first row
// would win.
const char* StandardErrorText(int number) {
    for (const auto& e : kErrorTexts)
        if (e.Number == number) return e.Text;
    // An empty text rather than a null pointer, because Raise assigns the result straight to a
    // std::string.
    return "";
}

void Raise(int number, const std::string& source, const std::string& description) {
    std::string text = description;
    // An empty description counts as none given. Raise(13) therefore carries "Type mismatch",
    // while Raise(13, "X", "Bad cell") keeps "Bad cell".
    if (text.empty()) {
        text = StandardErrorText(number);
        if (text.empty()) text = kUnknownErrorText;
    }
    throw VBError(number, std::move(text), source);
}

} // namespace vb
