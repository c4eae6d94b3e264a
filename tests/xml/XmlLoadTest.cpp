// Loading: parse errors with their place, a missing file told apart, whitespace handling, and a file's
// declaration and encoding carried through to the next save.

#include <gtest/gtest.h>

#include <string>

#include "XmlTestSupport.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/TempFolders.h"

namespace {

using namespace platform;
using mwtest::FileBytes;
using mwtest::WriteBytes;
using mwtest::XmlTempFile;

// Every case first loads a good document into the same object, so the last check shows that a
// failed load also drops the tree that was there before.
TEST(XmlLoad, MalformedTextsReportCodeLineAndPosition) {
    struct Case {
        const char* text;
        int line;
        int linepos;
        const char* srcText;
        const char* reasonPart;
    };
    // The position is 1-based and is where the parser stood when it gave up, often just past the
    // fault. In the first case the third line is a tab and eight characters, so 10 is one past its
    // end; in the second, 9 is the less-than sign that may not stand in an attribute value. The
    // last case counts characters of program text: three for the tag, two accented letters and
    // five for the reference make 10, so the parser stands at 11. Counted in UTF-8 bytes it would
    // be 13.
    const Case cases[] = {
        {"<phonebook>\r\n\t<entry>\r\n\t</entyr>\r\n</phonebook>", 3, 10, "\t</entyr>", "entyr"},
        {"<a b=\"1></a>", 1, 9, "<a b=\"1></a>", "attribute"},
        {"<a>\r\n<u:b/></a>", 2, 5, "<u:b/></a>", "prefix u"},  // undeclared prefix
        {"", 1, 1, "", "empty"},
        {"<a>\x01</a>", 1, 4, "<a>\x01</a>", "Char"},
        {"<a/>\n<b/>", 2, 1, "<b/>", "Extra content"},
        {"<a>\xE9\xE9&bad;</a>", 1, 11, "<a>\xE9\xE9&bad;</a>", "bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument doc;
        ASSERT_TRUE(doc.loadXML("<fine/>"));
        EXPECT_FALSE(doc.loadXML(c.text));
        const XmlParseError& error = doc.parseError();
        EXPECT_NE(error.errorCode, 0);
        // A malformed text must not look like a missing file, because callers tell the two apart
        // by this code.
        EXPECT_NE(error.errorCode, kXmlFileNotFound);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.linepos, c.linepos);
        EXPECT_EQ(error.srcText, c.srcText);
        EXPECT_NE(error.reason.find(c.reasonPart), std::string::npos) << error.reason;
        EXPECT_FALSE(doc.documentElement()) << "a failed load leaves the document empty";
    }
}

TEST(XmlLoad, ErrorInAFileCountsItsCrLfLines) {
    const auto path = XmlTempFile("broken.xml");
    WriteBytes(path, "<phonebook>\r\n\t<entry>\r\n\t\t<name>x</nam>\r\n\t</entry>\r\n</phonebook>\r\n");
    XmlDocument doc;
    EXPECT_FALSE(doc.load(path));
    EXPECT_EQ(doc.parseError().line, 3);
    EXPECT_EQ(doc.parseError().srcText, "\t\t<name>x</nam>");
    EXPECT_GT(doc.parseError().linepos, 0);
}

TEST(XmlLoad, FileBytesThatAreNotTheirEncodingAreAnError) {
    const auto path = XmlTempFile("latin.xml");
    WriteBytes(path, "<a>\n\xE9</a>");  // no declaration, so UTF-8, which this is not
    XmlDocument doc;
    EXPECT_FALSE(doc.load(path));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_EQ(doc.parseError().line, 2);
}

TEST(XmlLoad, MissingFileIsToldApartFromOtherFailures) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<phonebook><entry/></phonebook>"));
    // Taken before the failing loads below, which replace the tree this node belongs to; the
    // checks at the end read it and its parent again.
    XmlNode held = doc.selectSingleNode("phonebook/entry");

    EXPECT_FALSE(doc.load(XmlTempFile("nowhere.xml")));
    EXPECT_EQ(doc.parseError().errorCode, kXmlFileNotFound);
    EXPECT_NE(doc.parseError().reason.find("nowhere.xml"), std::string::npos);
    EXPECT_FALSE(doc.documentElement());
    // An empty path counts as a missing file too.
    EXPECT_FALSE(doc.load(""));
    EXPECT_EQ(doc.parseError().errorCode, kXmlFileNotFound);

    EXPECT_FALSE(doc.load(mwtest::Folders().Root()));  // a folder exists, but is no file
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_NE(doc.parseError().errorCode, kXmlFileNotFound);

    EXPECT_EQ(held.nodeName(), "entry") << "a node of the document that was replaced stays usable";
    EXPECT_EQ(held.parentNode().nodeName(), "phonebook");
}

TEST(XmlLoad, WhitespaceOnlyTextIsDroppedUnlessPreserved) {
    const std::string text =
        "<zones>\r\n\t<zone key=\"Z1\">\r\n\t\t<name>   </name>\r\n\t</zone>\r\n"
        "\t<note xml:space=\"preserve\">\r\n\t</note>\r\n</zones>";
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(text));
    XmlNode zones = doc.documentElement();
    // The line ends and tabs between the elements are gone, which leaves the zone and the note.
    ASSERT_EQ(zones.childNodes().length(), 2);
    EXPECT_EQ(zones.firstChild().childNodes().length(), 1);
    EXPECT_EQ(zones.selectSingleNode("zone/name").text(), "");
    EXPECT_EQ(zones.selectSingleNode("note").text(), "\n\t") << "xml:space keeps it; the parser makes CR LF an LF";

    XmlDocument kept;
    // Set before the load, since it decides which text nodes the load puts into the tree.
    kept.setPreserveWhiteSpace(true);
    ASSERT_TRUE(kept.loadXML(text));
    XmlNode all = kept.documentElement();
    // Text, zone, text, note, text: the three runs of layout around the two elements are now nodes
    // of their own.
    EXPECT_EQ(all.childNodes().length(), 5);
    EXPECT_EQ(all.firstChild().nodeType(), XmlNodeType::Text);
    EXPECT_EQ(all.firstChild().nodeValue(), "\n\t");
    EXPECT_EQ(all.selectSingleNode("zone/name").text(), "   ");
}

// A file in the program's own layout comes back out byte for byte, in the encoding it declares.
TEST(XmlLoad, DeclarationAndLayoutCarryThroughToTheNextSave) {
    // The line ends are mixed on purpose. Those inside the root are text nodes and must come back
    // as the LF they were, while the writer itself puts CR LF after the declaration and after the
    // root.
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
        "<phonebook>\n\t<entry>\n\t\t<name>Caf\xE9 \x80</name>\n\t</entry>\n</phonebook>\r\n";
    const auto in = XmlTempFile("in.xml");
    const auto out = XmlTempFile("out.xml");
    WriteBytes(in, bytes);
    XmlDocument doc;
    doc.setPreserveWhiteSpace(true);
    ASSERT_TRUE(doc.load(in)) << doc.parseError().reason;
    EXPECT_EQ(doc.firstChild().nodeType(), XmlNodeType::ProcessingInstruction);
    EXPECT_EQ(doc.firstChild().nodeValue(), "version=\"1.0\" encoding=\"windows-1252\"");
    // The text equals the bytes in the file because program text is in windows-1252 as well.
    EXPECT_EQ(doc.selectSingleNode("phonebook/entry/name").text(), "Caf\xE9 \x80");
    doc.save(out);
    EXPECT_EQ(FileBytes(out), bytes);
}

// For loadXML the encoding in the declaration does not change how the bytes are read. Read as
// UTF-8, E9 80 followed by a less-than sign would be a broken sequence and the first load would
// fail.
TEST(XmlLoad, ProgramTextIsReadAsItsOwnCodePageWhateverItDeclares) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE9\x80</a>"));
    EXPECT_EQ(doc.documentElement().text(), "\xE9\x80");
    ASSERT_TRUE(doc.loadXML("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9\x80</a>"));
    EXPECT_EQ(doc.documentElement().text(), "\xE9\x80");
    // The source has no line ends; the CR LF after the declaration and after the root come from
    // the writer.
    EXPECT_EQ(doc.xml(), "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a>\xE9\x80</a>\r\n");
}

} // namespace
