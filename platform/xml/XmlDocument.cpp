/*
 * Loads, builds, checks and saves an XML document on top of libxml2. Both load and loadXML end in
 * Parse, which replaces mState, the holder of the tree, and fills mParseError; load gets its bytes
 * from ReadRegularXmlFile first. Nodes made here pass through Adopted, which registers them with
 * the current mState before a handle goes out. Expected load and validation failures are reported
 * in mParseError, while misuse of the other calls raises an error.
 */
#include "platform/xml/XmlDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "platform/runtime/Text1252.h"
#include "platform/runtime/VBError.h"
#include "platform/system/Files.h"
#include "platform/xml/XmlDocState.h"
#include "platform/xml/XmlErrorCapture.h"
#include "platform/xml/XmlNodeAccess.h"
#include "platform/xml/XmlParser.h"
#include "platform/xml/XmlText.h"
#include "platform/xml/XmlTree.h"
#include "platform/xml/XmlWriter.h"

namespace platform {

namespace {

constexpr const char* kXmlDocumentSource = "XmlDocument";

std::shared_ptr<detail::XmlDocState> EmptyState() {
    detail::XmlErrorCapture capture;  // sets the library up before its first use
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc) detail::RaiseOutOfMemory(kXmlDocumentSource);
    return std::make_shared<detail::XmlDocState>(doc);
}

// Missing and Refused stay apart because load reports them under different error codes.
enum class XmlLoadOutcome { Read, Missing, Refused };

// Opens without blocking (a FIFO would otherwise wait for a writer) and asks the open file itself what it
// is, so nothing can be swapped in between the check and the read; reads at most the limit plus one byte.
XmlLoadOutcome ReadRegularXmlFile(const std::filesystem::path& path, std::uintmax_t limit, std::string& bytes,
                                  std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR also means missing: it is what opening "a.txt/b.xml" gives when a.txt is a file.
        if (error == ENOENT || error == ENOTDIR) return XmlLoadOutcome::Missing;
        reason = std::strerror(error);
        return XmlLoadOutcome::Refused;
    }
    // Closes the descriptor on every return below. The reason is already copied into a string by
    // then, so close cannot disturb the errno it came from.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        return XmlLoadOutcome::Refused;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "The path does not name a regular file.";
        return XmlLoadOutcome::Refused;
    }
    const auto tooLarge = [&] {
        reason = "The file is larger than " + std::to_string(limit) + " bytes.";
        return XmlLoadOutcome::Refused;
    };
    // A limit of 0 switches the check off, and a file of exactly the limit passes: with a limit of
    // 100, 100 bytes are accepted and 101 refused.
    if (limit > 0 && static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    // Back to blocking reads: a regular file never waits, and a short read must not look like the end.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any data came; the bytes gathered so far remain
            // valid, so the read is just repeated.
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            return XmlLoadOutcome::Refused;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (limit > 0 && bytes.size() > limit) return tooLarge();  // it grew while we read
    }
    return XmlLoadOutcome::Read;
}

std::string NamespaceOf(xmlNodePtr element) { return element->ns ? detail::Utf8(element->ns->href) : ""; }

} // namespace

XmlDocument::XmlDocument() : mState(EmptyState()) {}
XmlDocument::~XmlDocument() = default;

// An empty path counts as a missing file. When the file cannot be read, the previous tree and
// error are replaced here; otherwise Parse does both.
bool XmlDocument::load(const std::filesystem::path& path) {
    std::string bytes;
    std::string reason;
    const XmlLoadOutcome outcome =
        path.empty() ? XmlLoadOutcome::Missing : ReadRegularXmlFile(path, mMaxFileSize, bytes, reason);
    if (outcome != XmlLoadOutcome::Read) {
        mState = EmptyState();
        mParseError = {};
        if (outcome == XmlLoadOutcome::Missing) {
            mParseError.errorCode = kXmlFileNotFound;
            mParseError.reason = "The file \"" + vb::Cp1252FromUtf8(path.string()) + "\" cannot be found.";
        } else {
            mParseError.errorCode = XML_IO_UNKNOWN;
            mParseError.reason = vb::Cp1252FromUtf8(reason);
        }
        return false;
    }
    return Parse(bytes, false);
}

// The text is UTF-8 once converted, so a declaration naming windows-1252 must not be obeyed: "é"
// has gone from the byte E9 to C3 A9 and would be read as two characters. The flag tells the
// parser that it gets a text.
bool XmlDocument::loadXML(const std::string& text) { return Parse(vb::Utf8From1252(text), true); }

bool XmlDocument::Parse(const std::string& bytes, bool textInput) {
    detail::XmlParseOptions options;
    options.preserveWhiteSpace = mPreserveWhiteSpace;
    options.textInput = textInput;
    if (mValidateOnParse && mSchemas && mSchemas->length() > 0) {
        std::shared_ptr<XmlSchemaCache> schemas = mSchemas;
        // The lambda holds its own shared_ptr, so the cache lives as long as the callback does.
        options.schemaFor = [schemas](const std::string& ns) { return schemas->Find(ns); };
    }
    xmlDocPtr doc = detail::ParseXml(bytes, options, mParseError);
    mState = doc ? std::make_shared<detail::XmlDocState>(doc) : EmptyState();
    return doc != nullptr;
}

const XmlParseError& XmlDocument::validate() {
    mParseError = {};
    xmlNodePtr root = xmlDocGetRootElement(mState->Doc());
    if (!root) {
        mParseError.errorCode = XML_ERR_DOCUMENT_EMPTY;
        mParseError.reason = "The document has no root element.";
        return mParseError;
    }
    const std::string ns = NamespaceOf(root);
    xmlSchemaPtr schema = mSchemas ? mSchemas->Find(ns) : nullptr;
    if (!schema) {
        mParseError.errorCode = XML_SCHEMAV_CVC_ELT_1;
        // xmlGetLineNo gives -1 when it knows no line; that is reported as 0.
        mParseError.line = static_cast<std::int32_t>(xmlGetLineNo(root) > 0 ? xmlGetLineNo(root) : 0);
        mParseError.reason = "No schema is known for the namespace \"" + vb::Cp1252FromUtf8(ns) + "\".";
        return mParseError;
    }
    detail::ValidateTree(mState->Doc(), schema, mParseError);
    return mParseError;
}

namespace {

// Visits an element, its following siblings and, by recursion, their descendants. Namespaces are
// compared by URI, so a nested default declaration repeating the former URI is caught too. With
// "urn:a" replaced by "urn:b", an unprefixed element in "urn:a" or in none moves, while one in
// "urn:c" or with a prefix stays. Elements already pointing at the root's declaration fail the
// test, since its URI has changed by now, but need no move.
void MoveIntoDefaultNamespace(xmlNodePtr element, const std::string& former, bool hadFormer, xmlNsPtr target) {
    for (; element; element = element->next) {
        if (element->type != XML_ELEMENT_NODE) continue;
        const bool unprefixed = !element->ns || !element->ns->prefix;
        const bool inFormer = !element->ns || (hadFormer && detail::Utf8(element->ns->href) == former);
        if (unprefixed && inFormer) element->ns = target;
        MoveIntoDefaultNamespace(element->children, former, hadFormer, target);
    }
}

} // namespace

void XmlDocument::setDefaultNamespace(const std::string& namespaceURI) {
    xmlNodePtr root = xmlDocGetRootElement(mState->Doc());
    if (!root) detail::RaiseInvalid("The document has no root element.", kXmlDocumentSource);
    const std::string uri = detail::ToXmlContent(namespaceURI, kXmlDocumentSource);
    if (uri.empty()) detail::RaiseInvalid("A default namespace needs a URI.", kXmlDocumentSource);
    xmlNsPtr declaration = nullptr;
    for (xmlNsPtr def = root->nsDef; def; def = def->next)
        if (!def->prefix) declaration = def;
    std::string former;
    const bool hadFormer = declaration != nullptr;
    if (declaration) {
        // The old URI is copied before it is freed, because the walk below still compares against
        // it. Changing the declaration in place carries along every element that points to it.
        former = detail::Utf8(declaration->href);
        xmlFree(const_cast<xmlChar*>(declaration->href));
        declaration->href = xmlStrdup(BAD_CAST uri.c_str());
    } else {
        declaration = xmlNewNs(root, BAD_CAST uri.c_str(), nullptr);
        if (!declaration) detail::RaiseOutOfMemory(kXmlDocumentSource);
    }
    MoveIntoDefaultNamespace(root, former, hadFormer, declaration);
}

XmlNode XmlDocument::node() const {
    // libxml2 gives documents and nodes the same leading fields, so the document can be handled as
    // a node.
    return detail::XmlNodeAccess::Make(mState, reinterpret_cast<xmlNodePtr>(mState->Doc()));
}

XmlNode XmlDocument::documentElement() const {
    return detail::XmlNodeAccess::Make(mState, xmlDocGetRootElement(mState->Doc()));
}

// Takes the result of a libxml2 constructor directly, with null meaning that memory ran out. A new
// node hangs in no tree, so xmlFreeDoc would not reach it; registering it lets the state free it
// if it is never appended.
XmlNode XmlDocument::Adopted(_xmlNode* node) {
    if (!node) detail::RaiseOutOfMemory(kXmlDocumentSource);
    mState->Adopt(node);
    return detail::XmlNodeAccess::Make(mState, node);
}

XmlNode XmlDocument::createElement(const std::string& tagName) {
    return createNode(XmlNodeType::Element, tagName, "");
}

XmlNode XmlDocument::createAttribute(const std::string& name) {
    return createNode(XmlNodeType::Attribute, name, "");
}

XmlNode XmlDocument::createNode(XmlNodeType type, const std::string& name, const std::string& namespaceURI) {
    xmlDocPtr doc = mState->Doc();
    if (type == XmlNodeType::Text) return createTextNode("");
    if (type != XmlNodeType::Element && type != XmlNodeType::Attribute)
        detail::RaiseInvalid("Nodes of this kind cannot be made here.", kXmlDocumentSource);

    const std::string qname = detail::ToXmlName(name, kXmlDocumentSource);
    const std::string uri = detail::ToXmlContent(namespaceURI, kXmlDocumentSource);
    // "a:b" splits into prefix "a" and local name "b"; "b" has an empty prefix and is its own
    // local name.
    const std::size_t colon = qname.find(':');
    const std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
    const std::string local = colon == std::string::npos ? qname : qname.substr(colon + 1);
    if (prefix == "xmlns" || qname == "xmlns")
        detail::RaiseInvalid("Namespace declarations are set with setAttribute.", kXmlDocumentSource);
    if (!prefix.empty() && uri.empty() && prefix != "xml")
        detail::RaiseInvalid("The prefix of \"" + name + "\" needs a namespace URI.", kXmlDocumentSource);

    xmlNsPtr ns = nullptr;
    // The prefix "xml" is bound by the XML standard itself, so libxml2 supplies its namespace and
    // no URI is asked for. An attribute without a prefix keeps a null namespace even when a URI
    // was passed.
    if (prefix == "xml") ns = xmlSearchNs(doc, reinterpret_cast<xmlNodePtr>(doc), BAD_CAST "xml");
    else if (type == XmlNodeType::Element || !prefix.empty()) ns = mState->Namespace(prefix, uri);

    if (type == XmlNodeType::Element) {
        if (prefix == "xml") detail::RaiseInvalid("An element cannot have the prefix \"xml\".", kXmlDocumentSource);
        return Adopted(xmlNewDocNode(doc, ns, BAD_CAST local.c_str(), nullptr));
    }
    xmlAttrPtr attr = xmlNewDocProp(doc, BAD_CAST local.c_str(), nullptr);
    // xmlNewDocProp takes no namespace, so it is attached afterwards; a null attribute is left for
    // Adopted to raise on.
    if (attr) attr->ns = ns;
    return Adopted(reinterpret_cast<xmlNodePtr>(attr));
}

XmlNode XmlDocument::createTextNode(const std::string& data) {
    const std::string utf8 = detail::ToXmlContent(data, kXmlDocumentSource);
    return Adopted(xmlNewDocText(mState->Doc(), BAD_CAST utf8.c_str()));
}

XmlNode XmlDocument::createProcessingInstruction(const std::string& target, const std::string& data) {
    const std::string name = detail::ToXmlName(target, kXmlDocumentSource);
    if (name.find(':') != std::string::npos)
        detail::RaiseInvalid("\"" + target + "\" is not a valid processing instruction target.", kXmlDocumentSource);
    // Adopted before its data is set: if setNodeValue raises, the document state still frees the
    // node.
    XmlNode pi = Adopted(xmlNewDocPI(mState->Doc(), BAD_CAST name.c_str(), nullptr));
    pi.setNodeValue(data);  // checks the data, and for the declaration its encoding
    return pi;
}

std::string XmlDocument::xml() const {
    return detail::XmlWriter(detail::XmlOutputEncoding::ProgramText).Document(mState->Doc());
}

void XmlDocument::save(const std::filesystem::path& path) const {
    xmlDocPtr doc = mState->Doc();
    if (!xmlDocGetRootElement(doc)) detail::RaiseInvalid("The document has no root element.", kXmlDocumentSource);
    auto encoding = detail::XmlOutputEncoding::Utf8;
    // The root check above guarantees at least one child, so doc->children is not null here.
    if (detail::IsDeclaration(doc->children))
        encoding = detail::XmlWriter::EncodingOfDeclaration(detail::Utf8(doc->children->content));
    // The whole output is built in memory before the file is touched, so an error raised by the
    // writer leaves the target as it was.
    const std::string bytes = detail::XmlWriter(encoding).Document(doc);
    std::string reason;
    if (!AtomicWriteFile(path, bytes, &reason))
        throw vb::VBError(75, reason.empty() ? vb::StandardErrorText(75) : vb::Cp1252FromUtf8(reason), kXmlDocumentSource);
}

} // namespace platform
