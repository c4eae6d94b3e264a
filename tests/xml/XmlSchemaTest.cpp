// Checking documents against an XSD schema: while loading and on a tree, with the place of the fault.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "platform/runtime/VBError.h"
#include "platform/xml/XmlDocument.h"

namespace {

using namespace platform;
using mwtest::WriteBytes;
using mwtest::XmlTempFile;

// Must equal the target namespace written in the schema text below, because the cache refuses a
// schema that is added under another one.
const std::string kNamespace = "urn:sig-schema.xdr";

// Local elements are qualified, so a signal must be in the target namespace like its parent. Name
// and class are required, class takes one of two values, and sig is an optional 32-bit integer.
// The tests break these rules one at a time.
const std::string kSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:sig-schema.xdr"
           xmlns="urn:sig-schema.xdr" elementFormDefault="qualified">
  <xs:element name="wizard-signals">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="signal" minOccurs="0" maxOccurs="unbounded">
          <xs:complexType>
            <xs:attribute name="name" type="xs:string" use="required"/>
            <xs:attribute name="class" use="required">
              <xs:simpleType>
                <xs:restriction base="xs:string">
                  <xs:enumeration value="wired-mic"/>
                  <xs:enumeration value="line-out"/>
                </xs:restriction>
              </xs:simpleType>
            </xs:attribute>
            <xs:attribute name="sig" type="xs:int"/>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

// This is program text with a raw E9 byte, meant for loadXML. Written to a file as it stands it
// would not be valid UTF-8.
const std::string kValid =
    "<wizard-signals xmlns=\"urn:sig-schema.xdr\">\r\n"
    "\t<signal name=\"Lectern \xE9\" class=\"wired-mic\" sig=\"536910913\"/>\r\n"
    "\t<signal name=\"Recorder\" class=\"line-out\"/>\r\n"
    "</wizard-signals>\r\n";

// Line 3 holds an element the schema does not know.
const std::string kInvalid =
    "<wizard-signals xmlns=\"urn:sig-schema.xdr\">\r\n"
    "\t<signal name=\"Lectern\" class=\"wired-mic\"/>\r\n"
    "\t<speaker name=\"Ceiling\"/>\r\n"
    "</wizard-signals>\r\n";

// Builds a new cache for each caller, so tests share no state. The schema document goes out of
// scope on return while the cache goes on being used. The load is checked with EXPECT because
// ASSERT works only in functions that return nothing.
std::shared_ptr<XmlSchemaCache> Schemas() {
    XmlDocument schema;
    EXPECT_TRUE(schema.loadXML(kSchema)) << schema.parseError().reason;
    auto cache = std::make_shared<XmlSchemaCache>();
    cache->add(kNamespace, schema);
    return cache;
}

TEST(XmlSchema, ValidDocumentLoadsAndValidates) {
    XmlDocument doc;
    // The schemas and the switch are set before the load, which does the checking while it parses.
    doc.setSchemas(Schemas());
    doc.setValidateOnParse(true);
    ASSERT_TRUE(doc.loadXML(kValid)) << doc.parseError().reason;
    // The second check runs on the finished tree. Its result is also what parseError returns
    // afterwards, which the message relies on.
    EXPECT_EQ(doc.validate().errorCode, 0) << doc.parseError().reason;
    EXPECT_EQ(doc.documentElement().firstChild().getAttribute("name"), "Lectern \xE9");

    // The same judgement from outside: the schema and the document as files, checked by xmllint.
    const auto schemaPath = XmlTempFile("sig-schema.xsd");
    const auto docPath = XmlTempFile("usersigs.xml");
    WriteBytes(schemaPath, kSchema);
    // Saved through the document and not written from the string, so that the accented letter
    // reaches xmllint as UTF-8.
    doc.save(docPath);
    std::string out;
    EXPECT_EQ(mwtest::Xmllint("--noout --schema '" + schemaPath.string() + "' '" + docPath.string() + "'", &out), 0)
        << out;
}

TEST(XmlSchema, InvalidDocumentFailsTheLoadWithItsPlace) {
    XmlDocument doc;
    doc.setSchemas(Schemas());
    doc.setValidateOnParse(true);
    // The text is well-formed, so only the schema can make this load fail. The outcome is the same
    // as for a parse error: place, reason and an empty document.
    EXPECT_FALSE(doc.loadXML(kInvalid));
    const XmlParseError& error = doc.parseError();
    EXPECT_NE(error.errorCode, 0);
    EXPECT_EQ(error.line, 3);
    EXPECT_GT(error.linepos, 0);
    EXPECT_EQ(error.srcText, "\t<speaker name=\"Ceiling\"/>");
    EXPECT_NE(error.reason.find("speaker"), std::string::npos) << error.reason;
    EXPECT_FALSE(doc.documentElement());
}

TEST(XmlSchema, WithoutValidationOnParseTheTreeIsCheckedLater) {
    XmlDocument doc;
    doc.setSchemas(Schemas());
    doc.setValidateOnParse(false);
    ASSERT_TRUE(doc.loadXML(kInvalid)) << "well-formed is enough for the load";
    // The tree keeps the line of each element from the load, so a later check can still name the
    // place.
    const XmlParseError& error = doc.validate();
    EXPECT_NE(error.errorCode, 0);
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.reason.find("speaker"), std::string::npos) << error.reason;
}

// The tree check names the same place as a check during loading: the line and the position at which the
// parser made the element at fault.
TEST(XmlSchema, TheTreeCheckNamesTheElementsLineAndPosition) {
    XmlDocument whileLoading;
    whileLoading.setSchemas(Schemas());
    // Validation was not switched on here, yet the load fails: with schemas set, checking during
    // the load is the default.
    EXPECT_FALSE(whileLoading.loadXML(kInvalid));
    XmlDocument later;
    later.setSchemas(Schemas());
    later.setValidateOnParse(false);
    ASSERT_TRUE(later.loadXML(kInvalid));
    const XmlParseError& error = later.validate();
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.linepos, whileLoading.parseError().linepos);
    EXPECT_EQ(error.linepos, 25);  // "\t<speaker name=\"Ceiling\"/>": the parser stands at its "/>"
}

// Setting the root's default namespace moves the elements that stood in the former one, or in none; a
// prefixed element and one in a namespace of its own stay where they are.
TEST(XmlSchema, ADefaultNamespaceSetOnTheRootTakesItsElements) {
    // The root stands in no namespace, in a different one, and already in the right one; all three
    // have to end the same.
    const std::vector<std::string> roots = {"<wizard-signals>", "<wizard-signals xmlns=\"x-schema:sig-schema.xdr\">",
                                            "<wizard-signals xmlns=\"urn:sig-schema.xdr\">"};
    for (const std::string& root : roots) {
        SCOPED_TRACE(root);
        XmlDocument doc;
        doc.setSchemas(Schemas());
        // The load must not judge the document before its namespace has been set.
        doc.setValidateOnParse(false);
        ASSERT_TRUE(doc.loadXML(root + "\n<signal name=\"A\" class=\"line-out\"/>\n</wizard-signals>"));
        doc.setDefaultNamespace(kNamespace);
        EXPECT_EQ(doc.documentElement().namespaceURI(), kNamespace);
        EXPECT_EQ(doc.documentElement().firstChild().namespaceURI(), kNamespace);
        // This passes only if both the root and the signal moved, as the schema accepts neither
        // outside its namespace.
        EXPECT_EQ(doc.validate().errorCode, 0) << doc.parseError().reason;
        EXPECT_EQ(doc.documentElement().getAttribute("xmlns"), kNamespace);
    }
    XmlDocument mixed;
    // Of the children, the first is held by its prefix and the second by its own default
    // namespace, which its child inherits. Only the third, with no prefix and no declaration,
    // follows the root.
    ASSERT_TRUE(mixed.loadXML("<a xmlns:p=\"urn:p\"><p:b/><c xmlns=\"urn:other\"><d/></c><e/></a>"));
    mixed.setDefaultNamespace("urn:new");
    const XmlNode a = mixed.documentElement();
    EXPECT_EQ(a.childNodes().item(0).namespaceURI(), "urn:p");
    EXPECT_EQ(a.childNodes().item(1).namespaceURI(), "urn:other");
    EXPECT_EQ(a.childNodes().item(1).firstChild().namespaceURI(), "urn:other");
    EXPECT_EQ(a.childNodes().item(2).namespaceURI(), "urn:new");
    // The new declaration goes after the one already on the root. The moved child needs none,
    // since the root now covers it.
    EXPECT_EQ(mixed.xml(), "<a xmlns:p=\"urn:p\" xmlns=\"urn:new\"><p:b/><c xmlns=\"urn:other\"><d/></c><e/></a>\r\n");

    XmlDocument empty;
    // Without a root there is no element to carry the declaration.
    EXPECT_THROW(empty.setDefaultNamespace("urn:new"), vb::VBError);
}

TEST(XmlSchema, BuiltDocumentIsCheckedAsItStands) {
    XmlDocument doc;
    doc.setSchemas(Schemas());
    // The elements are made in the schema's namespace from the start; made without one, the schema
    // would not know them.
    XmlNode root = doc.appendChild(doc.createNode(XmlNodeType::Element, "wizard-signals", kNamespace));
    XmlNode signal = root.appendChild(doc.createNode(XmlNodeType::Element, "signal", kNamespace));
    // Set without a namespace, which is right here: attributes declared inside a schema type are
    // unqualified unless the schema says otherwise.
    signal.setAttribute("name", "Lectern");
    EXPECT_NE(doc.validate().errorCode, 0) << "class is required";
    EXPECT_NE(doc.parseError().reason.find("class"), std::string::npos) << doc.parseError().reason;
    signal.setAttribute("class", "wired-mic");
    // Validation looks at the tree anew on each call, so the earlier error is gone once the
    // attribute is there.
    EXPECT_EQ(doc.validate().errorCode, 0) << doc.parseError().reason;
}

TEST(XmlSchema, NamespaceWithoutSchemaLoadsButDoesNotValidate) {
    XmlDocument doc;
    doc.setSchemas(Schemas());
    // The load accepts a root whose namespace has no schema, even with checking on by default. An
    // explicit validate reports it as an error with a reason.
    ASSERT_TRUE(doc.loadXML("<phonebook><entry/></phonebook>"));
    EXPECT_NE(doc.validate().errorCode, 0);
    EXPECT_FALSE(doc.parseError().reason.empty());

    XmlDocument noSchemas;
    ASSERT_TRUE(noSchemas.loadXML(kValid));
    // Having no schemas at all is an error too, so a result of zero means that a schema really was
    // applied.
    EXPECT_NE(noSchemas.validate().errorCode, 0);
}

TEST(XmlSchema, CacheRefusesWhatIsNoUsableSchema) {
    const auto included = XmlTempFile("part.xsd");
    // The included file exists and is a proper schema, so the third case fails because the include
    // is not followed and not because its target is missing.
    WriteBytes(included,
               "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:sig-schema.xdr\">"
               "<xs:element name=\"extra\"/></xs:schema>");
    struct Case {
        const char* what;
        std::string schema;
        std::string ns;
    };
    const Case cases[] = {
        {"not a schema", "<wizard-signals/>", kNamespace},
        {"another namespace", kSchema, "urn:pmt-schema.xdr"},
        {"an include, which is never fetched",
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:sig-schema.xdr\">"
         "<xs:include schemaLocation=\"file://" + included.string() + "\"/></xs:schema>",
         kNamespace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument schema;
        // All three texts are well-formed, so the refusal has to come from the cache and not from
        // the parser.
        ASSERT_TRUE(schema.loadXML(c.schema));
        XmlSchemaCache cache;
        EXPECT_THROW(cache.add(c.ns, schema), vb::VBError);
        // A refused schema leaves no entry behind.
        EXPECT_EQ(cache.length(), 0);
    }
    XmlSchemaCache cache;
    EXPECT_THROW(cache.add(kNamespace, XmlDocument()), vb::VBError) << "an empty document";
}

} // namespace
