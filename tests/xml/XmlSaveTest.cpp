// Writing documents: layout text nodes byte for byte, namespaces, encodings and escaping, checked with
// xmllint as well as by reading the files back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "platform/runtime/VBError.h"
#include "platform/xml/XmlDocument.h"

namespace {

using namespace platform;
using mwtest::FileBytes;
using mwtest::Xmllint;
using mwtest::XmlTempFile;

const std::string kCrLf = "\r\n";

// The values are program text, one byte per character in windows-1252, and not the UTF-8 that ends
// up in the file.
struct Entry {
    std::string name, hostname, port, autoscan;
};

// The phone book as its writer lays it out: whitespace text nodes before every element and end tag.
void BuildPhonebook(XmlDocument& doc, const std::vector<Entry>& entries) {
    XmlNode root = doc.appendChild(doc.createElement("phonebook"));
    for (const Entry& e : entries) {
        // The layout is part of the tree: this text node starts the line of the entry, and the
        // node after the value loop starts the line of its end tag.
        root.appendChild(doc.createTextNode(kCrLf + "\t"));
        XmlNode entry = root.appendChild(doc.createElement("entry"));
        const std::pair<const char*, const std::string*> values[] = {
            {"name", &e.name}, {"hostname", &e.hostname}, {"port", &e.port}, {"autoscan", &e.autoscan}};
        for (const auto& [tag, value] : values) {
            entry.appendChild(doc.createTextNode(kCrLf + "\t\t"));
            // appendChild returns the node it added, so the text goes into the element already in
            // the tree. The value is given raw; escaping happens when the document is written.
            entry.appendChild(doc.createElement(tag)).setText(*value);
        }
        entry.appendChild(doc.createTextNode(kCrLf + "\t"));
    }
    // Added even when there are no entries, so an empty phone book still has its end tag on a line
    // of its own.
    root.appendChild(doc.createTextNode(kCrLf));
}

// Single quotes keep the shell from splitting or expanding the path, which must therefore hold no
// single quote itself.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The first entry needs escaping, the second has characters outside ASCII. The same document is
// then checked four ways: as file bytes, as program text, by xmllint and by loading it again.
TEST(XmlSave, PhonebookLayoutIsWrittenByteForByteAndReadsBack) {
    const std::vector<Entry> entries{{"Board room & <lobby>", "10.0.0.5", "10001", "True"},
                                     {"Caf\xE9 \x80 2", "dq.example", "23", "False"}};
    XmlDocument doc;
    BuildPhonebook(doc, entries);
    const auto path = XmlTempFile("mwphonbk.xml");
    doc.save(path);

    const std::string expected =
        "<phonebook>\r\n"
        "\t<entry>\r\n"
        "\t\t<name>Board room &amp; &lt;lobby&gt;</name>\r\n"
        "\t\t<hostname>10.0.0.5</hostname>\r\n"
        "\t\t<port>10001</port>\r\n"
        "\t\t<autoscan>True</autoscan>\r\n"
        "\t</entry>\r\n"
        "\t<entry>\r\n"
        "\t\t<name>Caf\xC3\xA9 \xE2\x82\xAC 2</name>\r\n"
        "\t\t<hostname>dq.example</hostname>\r\n"
        "\t\t<port>23</port>\r\n"
        "\t\t<autoscan>False</autoscan>\r\n"
        "\t</entry>\r\n"
        "</phonebook>\r\n";
    EXPECT_EQ(FileBytes(path), expected);
    std::string asProgramText = expected;
    // Only the accented name differs between the file and xml(), which returns program text. The
    // 11 bytes replaced are three letters, two bytes for the accented e, a blank, three for the
    // euro sign, and a blank with the digit.
    asProgramText.replace(asProgramText.find("Caf"), 11, "Caf\xE9 \x80 2");
    EXPECT_EQ(doc.xml(), asProgramText);

    std::string out;
    EXPECT_EQ(Xmllint("--noout " + Quoted(path), &out), 0) << out;
    // XPath counts from 1, so this is the entry with the accented name.
    EXPECT_EQ(Xmllint("--xpath 'string(/phonebook/entry[2]/name)' " + Quoted(path), &out), 0) << out;
    // Only the first line counts, because xmllint ends its output with a line feed.
    EXPECT_EQ(out.substr(0, out.find('\n')), "Caf\xC3\xA9 \xE2\x82\xAC 2");

    XmlDocument back;
    ASSERT_TRUE(back.load(path)) << back.parseError().reason;
    EXPECT_EQ(back.parseError().errorCode, 0);
    XmlNode root = back.selectSingleNode("phonebook");
    ASSERT_TRUE(root);
    ASSERT_EQ(root.childNodes().length(), 2) << "the layout is not kept without preserveWhiteSpace";
    for (int i = 0; i < 2; ++i) {
        XmlNode entry = root.childNodes().item(i);
        EXPECT_EQ(entry.nodeName(), "entry");
        // Compared with the strings the document was built from, so both the escaping and the
        // change to UTF-8 must have been undone by the load.
        EXPECT_EQ(entry.selectSingleNode("name").text(), entries[i].name);
        EXPECT_EQ(entry.selectSingleNode("hostname").text(), entries[i].hostname);
        EXPECT_EQ(entry.selectSingleNode("port").text(), entries[i].port);
        EXPECT_EQ(entry.selectSingleNode("autoscan").text(), entries[i].autoscan);
    }
}

TEST(XmlSave, EmptyPhonebookHoldsOnlyItsLineEnd) {
    XmlDocument doc;
    BuildPhonebook(doc, {});
    // The first CR LF is the text node inside the root, the second the one the writer puts after
    // the root.
    EXPECT_EQ(doc.xml(), "<phonebook>\r\n</phonebook>\r\n");
}

// Layout appended piece by piece stays in separate nodes and is written in full; every element made in a
// namespace gets its declaration once, where it first comes into scope.
TEST(XmlSave, NamespacedTemplateKeepsEveryLayoutNode) {
    const std::string pmt = "urn:pmt-schema.xdr";
    const std::string sig = "urn:sig-schema.xdr";
    XmlDocument doc;
    XmlNode wizard = doc.appendChild(doc.createNode(XmlNodeType::Element, "wizard", pmt));
    wizard.appendChild(doc.createTextNode(kCrLf + "\t"));
    // The attribute is made in the namespace of its element yet is written without a prefix. By
    // the rules of XML namespaces a default namespace does not cover attributes, so when read back
    // it belongs to none.
    XmlNode version = doc.createNode(XmlNodeType::Attribute, "version", pmt);
    version.setNodeValue("3.0.2");
    wizard.attributes().setNamedItem(version);

    XmlNode params = wizard.appendChild(doc.createNode(XmlNodeType::Element, "params", pmt));
    params.appendChild(doc.createTextNode(kCrLf + "\t\t"));
    XmlNode param = params.appendChild(doc.createNode(XmlNodeType::Element, "param", pmt));
    param.setAttribute("name", "MappingType");
    param.setAttribute("value", "0");
    params.appendChild(doc.createTextNode(kCrLf + "\t"));

    wizard.appendChild(doc.createTextNode(kCrLf));  // then the tab, as its own node
    // Two text nodes now stand side by side. Joining them would not change the file but would
    // change the child count checked below.
    wizard.appendChild(doc.createTextNode("\t"));
    XmlNode section = wizard.appendChild(doc.createNode(XmlNodeType::Element, "usersig:wizard-signals", sig));
    section.appendChild(doc.createTextNode(kCrLf + "\t\t"));
    // The signal gets its attributes while it stands outside the tree and is attached afterwards.
    // Its prefix must still be declared once only, on the section around it.
    XmlNode signal = doc.createNode(XmlNodeType::Element, "usersig:signal", sig);
    for (const auto& [name, value] : {std::pair{"name", "Lectern"}, std::pair{"class", "wired-mic"}}) {
        XmlNode attr = doc.createNode(XmlNodeType::Attribute, name, sig);
        attr.setNodeValue(value);
        signal.attributes().setNamedItem(attr);
    }
    section.appendChild(signal);
    section.appendChild(doc.createTextNode(kCrLf + "\t"));
    wizard.appendChild(doc.createTextNode(kCrLf));

    // Text, params, text, text, section, text. Had the two adjacent texts been merged there would
    // be five.
    EXPECT_EQ(wizard.childNodes().length(), 6);
    const std::string expected =
        "<wizard xmlns=\"urn:pmt-schema.xdr\" version=\"3.0.2\">\r\n"
        "\t<params>\r\n"
        "\t\t<param name=\"MappingType\" value=\"0\"/>\r\n"
        "\t</params>\r\n"
        "\t<usersig:wizard-signals xmlns:usersig=\"urn:sig-schema.xdr\">\r\n"
        "\t\t<usersig:signal name=\"Lectern\" class=\"wired-mic\"/>\r\n"
        "\t</usersig:wizard-signals>\r\n"
        "</wizard>\r\n";
    const auto path = XmlTempFile("design.pmt");
    doc.save(path);
    EXPECT_EQ(FileBytes(path), expected);
    std::string out;
    EXPECT_EQ(Xmllint("--noout " + Quoted(path), &out), 0) << out;

    XmlDocument back;
    ASSERT_TRUE(back.load(path));
    // The path matches the name as written although the root is in a namespace; in plain XPath 1.0
    // a name without a prefix would match only an element in no namespace.
    XmlNode root = back.selectSingleNode("wizard");
    ASSERT_TRUE(root);
    EXPECT_EQ(root.namespaceURI(), pmt);
    EXPECT_EQ(root.getAttribute("version"), "3.0.2");
    EXPECT_EQ(root.selectSingleNode("params/param").getAttribute("value"), "0");
    XmlNode signalSection = root.selectSingleNode("usersig:wizard-signals");
    ASSERT_TRUE(signalSection);
    EXPECT_EQ(signalSection.namespaceURI(), sig);
    EXPECT_EQ(signalSection.baseName(), "wizard-signals");
    EXPECT_FALSE(root.selectSingleNode("wizard-signals")) << "the prefix is part of the name";
    // The first child is the signal and not the layout before it, because this load does not keep
    // whitespace.
    XmlNode readSignal = signalSection.firstChild();
    EXPECT_EQ(readSignal.nodeName(), "usersig:signal");
    EXPECT_EQ(readSignal.getAttribute("class"), "wired-mic");
    EXPECT_EQ(readSignal.getAttributeNode("name").namespaceURI(), "") << "an unprefixed attribute has no namespace";
}

TEST(XmlSave, ElementWithoutNamespaceUnderADefaultNamespaceIsDeclaredSo) {
    XmlDocument doc;
    XmlNode root = doc.appendChild(doc.createNode(XmlNodeType::Element, "wizard", "urn:pmt-schema.xdr"));
    root.appendChild(doc.createElement("plain"));
    // The empty declaration takes the child out of the default namespace. Without it a reader
    // would place the child in the namespace of the root, which the reload below would show.
    EXPECT_EQ(doc.xml(), "<wizard xmlns=\"urn:pmt-schema.xdr\"><plain xmlns=\"\"/></wizard>\r\n");
    XmlDocument back;
    ASSERT_TRUE(back.loadXML(doc.xml()));
    EXPECT_EQ(back.documentElement().firstChild().namespaceURI(), "");
}

// The declaration names the encoding; what the encoding lacks is written as a character reference.
TEST(XmlSave, EncodingFollowsTheDeclaration) {
    const std::string value = "\xE9\x80\x81";  // e acute, euro sign, and a byte 1252 leaves unassigned
    // The unassigned byte 81 is taken as the character with the same number, U+0081, which UTF-8
    // writes as C2 81.
    const std::string asUtf8 = "\xC3\xA9\xE2\x82\xAC\xC2\x81";
    struct Case {
        const char* declaration;  // nullptr: none
        std::string body;
    };
    // The same three characters fare differently by encoding. Windows-1252 has the first two and
    // writes the third as reference 129; ISO-8859-1 lacks the euro sign, written as reference
    // 8364, but has 81 as a character; US-ASCII has none of them. Text and attribute value follow
    // the same rule.
    const Case cases[] = {
        {nullptr, "<a n=\"" + asUtf8 + "\">" + asUtf8 + "</a>\r\n"},
        {"version=\"1.0\" encoding=\"UTF-8\"", "<a n=\"" + asUtf8 + "\">" + asUtf8 + "</a>\r\n"},
        {"version=\"1.0\" encoding=\"windows-1252\"", "<a n=\"\xE9\x80&#129;\">\xE9\x80&#129;</a>\r\n"},
        {"version=\"1.0\" encoding=\"ISO-8859-1\"", "<a n=\"\xE9&#8364;\x81\">\xE9&#8364;\x81</a>\r\n"},
        {"version=\"1.0\" encoding=\"US-ASCII\"", "<a n=\"&#233;&#8364;&#129;\">&#233;&#8364;&#129;</a>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declaration ? c.declaration : "no declaration");
        XmlDocument doc;
        // The declaration is an ordinary child node and has to be added before the root, as it
        // must open the file.
        if (c.declaration) doc.appendChild(doc.createProcessingInstruction("xml", c.declaration));
        XmlNode a = doc.appendChild(doc.createElement("a"));
        a.setAttribute("n", value);
        a.setText(value);
        const auto path = XmlTempFile("encoded.xml");
        doc.save(path);
        const std::string declarationLine = c.declaration ? std::string("<?xml ") + c.declaration + "?>\r\n" : "";
        EXPECT_EQ(FileBytes(path), declarationLine + c.body);

        std::string out;
        // One query covers both the text and the attribute, joined by a bar. The answer is in
        // UTF-8 whatever the encoding of the file, so the same string is expected for every case.
        EXPECT_EQ(Xmllint("--xpath 'concat(/a, \"|\", /a/@n)' " + Quoted(path), &out), 0) << out;
        EXPECT_EQ(out.substr(0, out.find('\n')), asUtf8 + "|" + asUtf8);

        XmlDocument back;
        ASSERT_TRUE(back.load(path)) << back.parseError().reason;
        EXPECT_EQ(back.documentElement().text(), value);
        EXPECT_EQ(back.documentElement().getAttribute("n"), value);
        // With a declaration the first child after loading is that node, named xml; without one it
        // is the root, so loading does not add a declaration of its own.
        EXPECT_EQ(back.firstChild().nodeName(), c.declaration ? "xml" : "a");
    }
}

// The error comes when the node is made, before anything could be written in an encoding the
// writer does not have.
TEST(XmlSave, UnsupportedEncodingIsRefusedWhenTheDeclarationIsMade) {
    XmlDocument doc;
    EXPECT_THROW(doc.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"EBCDIC-US\""), vb::VBError);
    // The encoding is fine here, but an XML declaration must state its version.
    EXPECT_THROW(doc.createProcessingInstruction("xml", "encoding=\"UTF-8\""), vb::VBError);
}

// Values come back exactly, whatever they hold: the parser would turn a raw CR into LF and an attribute's
// tabs and line ends into blanks.
TEST(XmlSave, TextsAndAttributeValuesSurviveExactly) {
    // Each value aims at one rule: quotes of both kinds, characters a parser normalizes, blanks at
    // the ends that must not be trimmed, the closing mark of a CDATA section, which may not stand
    // raw in text, and letters from the upper half of the code page.
    const std::string values[] = {
        "a & b < c > d \"q\" 'apos'", "tab\there", "line\r\nend", "cr\ronly", "  padded  ", "]]>", "\xFF\xA0\x9F",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        XmlDocument doc;
        XmlNode root = doc.appendChild(doc.createElement("v"));
        root.setAttribute("attr", value);
        root.appendChild(doc.createElement("t")).setText(value);
        const auto path = XmlTempFile("values.xml");
        doc.save(path);
        std::string out;
        // Reading back alone could hide a fault shared by the writer and the loader, so an outside
        // parser has to accept the file too.
        EXPECT_EQ(Xmllint("--noout " + Quoted(path), &out), 0) << out;

        XmlDocument back;
        ASSERT_TRUE(back.load(path)) << back.parseError().reason;
        EXPECT_EQ(back.documentElement().getAttribute("attr"), value);
        EXPECT_EQ(back.selectSingleNode("v/t").text(), value);
    }
}

TEST(XmlSave, AFailedSaveRaisesAndWritesNothing) {
    XmlDocument doc;
    doc.appendChild(doc.createElement("phonebook"));
    // The folder is never created, so opening the file for writing has to fail.
    const auto path = XmlTempFile("missing-folder") / "mwphonbk.xml";
    try {
        doc.save(path);
        // FAIL returns from the test without throwing, so the handler below sees only what save
        // raised.
        FAIL() << "saved into a folder that does not exist";
    } catch (const vb::VBError& error) {
        EXPECT_EQ(error.Number, 75);
        EXPECT_FALSE(error.Description.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    XmlDocument empty;
    EXPECT_THROW(empty.save(XmlTempFile("empty.xml")), vb::VBError) << "a file without a root cannot be read back";
    // The refusal must come before the file is created; not even an empty file may be left behind.
    EXPECT_FALSE(std::filesystem::exists(XmlTempFile("empty.xml")));
}

} // namespace
