#pragma once
// The errors that forms and controls raise, with the run time's numbers and texts.

#include <string>

#include "platform/runtime/VBError.h"

namespace platform {

enum UiErrorNumber : int {
    errControlArrayElementMissing = 340,
    errObjectAlreadyLoaded = 360,
    errCannotUnloadDesignControl = 362,
    errInvalidPropertyValue = 380,
    errInvalidPropertyArrayIndex = 381,
    errPropertyReadOnly = 383,
    errFormAlreadyShown = 400,
    errNoSuchProperty = 438,
    errInvalidPicture = 481,
    errIndexOutOfBounds = 35600,
    errElementNotFound = 35601,
    errKeyNotUnique = 35602,
    errImageListNotEmpty = 35611,
};

// Raises the error with its text; numbers the run time knows take the run time's text.
[[noreturn]] inline void RaiseUiError(int number, const std::string& source) {
    const char* text = "";
    switch (number) {
    case errControlArrayElementMissing: text = "Control array element doesn't exist"; break;
    case errObjectAlreadyLoaded: text = "Object already loaded"; break;
    case errCannotUnloadDesignControl: text = "Can't unload controls created at design time"; break;
    case errFormAlreadyShown: text = "Form already displayed; can't show modally"; break;
    case errIndexOutOfBounds: text = "Index out of bounds"; break;
    case errElementNotFound: text = "Element not found"; break;
    case errKeyNotUnique: text = "Key is not unique in collection"; break;
    case errInvalidPicture: text = "Invalid picture"; break;
    case errImageListNotEmpty: text = "Property is read-only if image list contains images"; break;
    default: break;
    }
    vb::Raise(number, source, text);
}

} // namespace platform
