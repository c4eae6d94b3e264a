#pragma once
// Internal: for as long as it lives, libxml2 reports to it instead of standard error; it keeps the first
// error (warnings do not count). Creating one also makes sure that the library is set up the way the
// program needs it: nothing outside the text being parsed is ever fetched.

#include <libxml/xmlerror.h>

#include <string>

namespace platform::detail {

struct XmlCapturedError {
    int code = 0;
    int line = 0;
    int column = 0;
    std::string message;  // UTF-8, without the library's trailing line end
};

class XmlErrorCapture {
public:
    XmlErrorCapture();
    ~XmlErrorCapture();
    XmlErrorCapture(const XmlErrorCapture&) = delete;
    XmlErrorCapture& operator=(const XmlErrorCapture&) = delete;

    bool HasError() const { return mHasError; }
    const XmlCapturedError& First() const { return mFirst; }

    // Records an error unless one is already kept; line and column replace the error's own when not 0.
    void Record(const xmlError& error, int line = 0, int column = 0);

    // A handler for libxml2's structured error callbacks whose context is an XmlErrorCapture.
    static void Handler(void* capture, xmlErrorPtr error);

private:
    bool mHasError = false;
    XmlCapturedError mFirst;
    xmlStructuredErrorFunc mOldStructured;
    void* mOldStructuredContext;
    xmlGenericErrorFunc mOldGeneric;
    void* mOldGenericContext;
};

} // namespace platform::detail
