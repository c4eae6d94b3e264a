// Documents cannot make the program read other files or reach the network, and entity tricks fail.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "XmlTestSupport.h"
#include "platform/xml/XmlDocument.h"

namespace {

using namespace platform;
using mwtest::WriteBytes;
using mwtest::XmlTempFile;

TEST(XmlSafety, ExternalEntitiesAndDtdsAreNotRead) {
    const auto secret = XmlTempFile("secret.txt");
    WriteBytes(secret, "TOP-SECRET");
    const auto dtd = XmlTempFile("defaults.dtd");
    // A default attribute value makes a read of this DTD visible: the entry element would gain an
    // attribute that its own text does not have.
    WriteBytes(dtd, "<!ATTLIST entry leaked CDATA \"TOP-SECRET\">");
    // Four ways to name an outside file: an entity with a file URL, one with a bare path, an
    // external DTD subset, and a parameter entity used inside the internal subset.
    const std::string texts[] = {
        "<!DOCTYPE entry [<!ENTITY s SYSTEM \"file://" + secret.string() + "\">]><entry>&s;</entry>",
        "<!DOCTYPE entry [<!ENTITY s SYSTEM \"" + secret.string() + "\">]><entry a=\"x\">&s;</entry>",
        "<!DOCTYPE entry SYSTEM \"file://" + dtd.string() + "\"><entry/>",
        "<!DOCTYPE entry [<!ENTITY % p SYSTEM \"file://" + dtd.string() + "\"> %p;]><entry/>",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        XmlDocument doc;
        if (!doc.loadXML(text)) continue;  // refusing the document is as good as not reading the file
        XmlNode entry = doc.documentElement();
        EXPECT_EQ(entry.text().find("TOP-SECRET"), std::string::npos);
        EXPECT_FALSE(entry.getAttribute("leaked").has_value());
        // The serialized form is searched as well, because the content could sit in the document
        // type or an entity and not in the element's text.
        EXPECT_EQ(doc.xml().find("TOP-SECRET"), std::string::npos);
    }
}

TEST(XmlSafety, NothingIsFetchedFromTheNetwork) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The port stays zero, so the system picks a free one at bind; getsockname then reads it back
    // for the URL.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";

    for (const std::string& text : {"<!DOCTYPE a SYSTEM \"" + url + ".dtd\"><a/>",
                                    "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + url + ".txt\">]><a>&e;</a>"}) {
        XmlDocument doc;
        // The result does not matter here. Whether the document is refused or loaded, the test
        // asks only if a connection was made.
        doc.loadXML(text);
    }
    XmlDocument schema;
    ASSERT_TRUE(schema.loadXML("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                               "<xs:include schemaLocation=\"" + url + ".xsd\"/></xs:schema>"));
    XmlSchemaCache cache;
    // The include cannot be resolved without a fetch, so adding the schema has to fail instead of
    // going on without the included part.
    EXPECT_ANY_THROW(cache.add("", schema));

    // Any attempt would have connected before the parse returned, so it would be waiting now.
    pollfd pending{listener, POLLIN, 0};
    // The system completes a connection to a listening socket without an accept call and then
    // reports the socket readable. With a timeout of zero, poll looks once and returns 0 if none
    // is waiting.
    EXPECT_EQ(::poll(&pending, 1, 0), 0) << "something connected to " << url;
    ::close(listener);
}

TEST(XmlSafety, EntityExpansionBombIsRefused) {
    std::string text = "<!DOCTYPE a [<!ENTITY l0 \"lollollollollollollollollollol\">";
    // Each level refers ten times to the one below, so l1 stands for ten copies of l0 and l9 for
    // 10 to the 9th, from a text of less than a kilobyte. The load has to fail with an error
    // instead of expanding it.
    for (int i = 1; i < 10; ++i) {
        text += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) text += "&l" + std::to_string(i - 1) + ";";
        text += "\">";
    }
    text += "]><a>&l9;</a>";
    XmlDocument doc;
    EXPECT_FALSE(doc.loadXML(text));
    EXPECT_NE(doc.parseError().errorCode, 0);
}

} // namespace
