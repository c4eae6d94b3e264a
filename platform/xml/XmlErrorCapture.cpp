#include "platform/xml/XmlErrorCapture.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <mutex>

namespace platform::detail {

namespace {

// External entities, external DTD subsets and schema includes all come through here: refuse them all,
// whatever their address, so a document can never make the program read a file or reach the network.
xmlParserInputPtr RefuseExternalResource(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void IgnoreGenericMessage(void*, const char*, ...) {}

void SetUpLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternalResource);
    });
}

} // namespace

XmlErrorCapture::XmlErrorCapture() {
    SetUpLibrary();
    mOldStructured = xmlStructuredError;
    mOldStructuredContext = xmlStructuredErrorContext;
    mOldGeneric = xmlGenericError;
    mOldGenericContext = xmlGenericErrorContext;
    xmlSetStructuredErrorFunc(this, &XmlErrorCapture::Handler);
    xmlSetGenericErrorFunc(this, &IgnoreGenericMessage);
}

XmlErrorCapture::~XmlErrorCapture() {
    xmlSetStructuredErrorFunc(mOldStructuredContext, mOldStructured);
    xmlSetGenericErrorFunc(mOldGenericContext, mOldGeneric);
}

void XmlErrorCapture::Record(const xmlError& error, int line, int column) {
    if (mHasError || error.level < XML_ERR_ERROR) return;
    mHasError = true;
    mFirst.code = error.code != 0 ? error.code : XML_ERR_INTERNAL_ERROR;
    mFirst.line = line != 0 ? line : error.line;
    // The parser reports its column in int2; other modules use int2 for other things or leave it 0.
    const bool fromParser = error.domain == XML_FROM_PARSER || error.domain == XML_FROM_NAMESPACE ||
                            error.domain == XML_FROM_I18N || error.domain == XML_FROM_IO;
    mFirst.column = column != 0 ? column : (fromParser ? error.int2 : 0);
    mFirst.message = error.message ? error.message : "";
    while (!mFirst.message.empty() && (mFirst.message.back() == '\n' || mFirst.message.back() == '\r'))
        mFirst.message.pop_back();
}

void XmlErrorCapture::Handler(void* capture, xmlErrorPtr error) {
    if (capture && error) static_cast<XmlErrorCapture*>(capture)->Record(*error);
}

} // namespace platform::detail
