// Walking and changing the tree: paths, attribute maps, node lifetime, and the operations a document
// refuses.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/VBError.h"
#include "platform/xml/XmlDocument.h"

namespace {

using namespace platform;

// The fixture puts a name element at four levels (set, macro, parameter, attribute), so a path
// that strays from children to descendants, or back, gives a different list. The second macro
// holds a CR LF in its command for the line-end check in the lifetime test.
const char* kMacros =
    "<macros>"
    "<name>Room set</name>"
    "<macro><name>Day</name><parameter><name>x</name><value>3</value></parameter>"
    "<attribute><name>Gain$x$</name><value>1</value></attribute></macro>"
    "<macro><name>Night</name><command>A00 GAINI 1 5\r\nA00 MUTEI 1 1</command></macro>"
    "</macros>";

// Turns a node list into one comparable string. A name or value element contributes its text and
// other nodes their own name, so both the choice of nodes and their order show: the children of
// the set read "Room set,macro,macro". An empty list gives an empty string.
std::string Names(const XmlNodeList& nodes) {
    std::string names;
    for (const XmlNode& node : nodes) {
        if (!names.empty()) names += ",";
        names += node.nodeName() == "name" || node.nodeName() == "value" ? node.text() : node.nodeName();
    }
    return names;
}

TEST(XmlTree, PathsSelectByQualifiedNameInDocumentOrder) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(kMacros));
    XmlNode macros = doc.documentElement();
    struct Case {
        XmlNode context;
        const char* path;
        const char* found;
    };
    // An empty result means that the path is valid but matches nothing: "macro" fails from the
    // document node because its child element is macros, and "Macro" fails on letter case.
    // "./macro//value" finds the 3 of the parameter and the 1 of the attribute, both below the
    // first macro.
    const Case cases[] = {
        {doc.node(), "macros", "macros"},
        {doc.node(), "macro", ""},
        {macros, "name", "Room set"},
        {macros, "macro/name", "Day,Night"},
        {macros, "macro/parameter/value", "3"},
        {macros, "//name", "Room set,Day,x,Gain$x$,Night"},
        {macros.selectSingleNode("macro"), "/macros/name", "Room set"},
        {macros.selectSingleNode("macro"), "../name", "Room set"},
        {macros, "*", "Room set,macro,macro"},
        {macros, "macro/*", "Day,parameter,attribute,Night,command"},
        {macros, "./macro//value", "3,1"},
        {macros, "Macro", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Names(c.context.selectNodes(c.path)), c.found);
        const XmlNode first = c.context.selectSingleNode(c.path);
        // The single-node form must agree with the list form: a handle that tests true when the
        // list has entries, and an empty handle, not an error, when it has none.
        EXPECT_EQ(static_cast<bool>(first), *c.found != '\0');
    }
    // Path forms outside the supported subset have to raise. An empty list would look to the
    // caller like a valid path without a match.
    for (const char* unsupported : {"macro[1]", "@name", "macro/", "a|b", "text()", "//", ""}) {
        SCOPED_TRACE(unsupported);
        EXPECT_THROW(macros.selectNodes(unsupported), vb::VBError);
    }
}

// Editing in place, as the macro parameters dialog and the placeholder substitution do.
TEST(XmlTree, TextAndChildrenChangeInPlace) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(kMacros));
    XmlNode value = doc.selectSingleNode("macros/macro/parameter/value");
    // Taken before the change, because afterwards the old text node can no longer be reached from
    // the tree.
    XmlNode oldText = value.firstChild();
    // The ampersand and the angle brackets are plain characters here: setText takes text, not
    // markup, so the same string has to come back and the element has to hold exactly one child.
    value.setText("Gain\xE9 & <more>");
    EXPECT_EQ(value.text(), "Gain\xE9 & <more>");
    EXPECT_EQ(value.childNodes().length(), 1);
    EXPECT_EQ(oldText.nodeValue(), "3") << "a replaced text node stays readable through a kept reference";
    EXPECT_FALSE(oldText.parentNode());

    // Empty text leaves no text node behind, not even an empty one, which is why the element is
    // then written as <value/>.
    value.setText("");
    EXPECT_FALSE(value.hasChildNodes());
    EXPECT_EQ(doc.selectSingleNode("macros/macro/parameter").xml(),
              "<parameter><name>x</name><value/></parameter>");
}

TEST(XmlTree, NodesOutliveTheirDocumentObjectAndMoveBetweenParents) {
    // Both handles are declared outside the block so that they are the references left once the
    // document object and the handles inside it are gone.
    XmlNode kept;
    XmlNode removed;
    {
        auto doc = std::make_unique<XmlDocument>();
        ASSERT_TRUE(doc->loadXML(kMacros));
        XmlNode macros = doc->documentElement();
        // The removed macro comes back as a detached node that can be inserted again. The
        // selection right after it proves that the tree has let go of it.
        removed = macros.removeChild(macros.selectSingleNode("macro"));
        EXPECT_EQ(Names(macros.selectNodes("macro/name")), "Night");
        // Appending puts the node behind the last child, so Day now follows Night. The next
        // removal relies on that order when it takes lastChild.
        macros.appendChild(removed);
        EXPECT_EQ(Names(macros.selectNodes("macro/name")), "Night,Day");
        removed = macros.removeChild(macros.lastChild());
        kept = macros.selectSingleNode("macro/command");
        // An element with an attribute that never joins the tree, so the end of the block also
        // covers the release of an unattached node.
        XmlNode made = doc->createElement("never-appended");
        made.setAttribute("a", "1");
    }
    EXPECT_EQ(kept.text(), "A00 GAINI 1 5\nA00 MUTEI 1 1") << "XML reads a CR LF in a text as LF";
    // The kept command still sits in its macro, so its ancestors must stay reachable through it:
    // command, macro, macros. The removed macro keeps its own children but has no parent.
    EXPECT_EQ(kept.parentNode().parentNode().nodeName(), "macros");
    EXPECT_EQ(removed.selectSingleNode("name").text(), "Day");
    EXPECT_FALSE(removed.parentNode());
}

TEST(XmlTree, HandlesCompareByNodeAndNothingRaises) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(kMacros));
    // The two handles are obtained in different ways, so equality has to depend on the node behind
    // them and not on the handle objects.
    EXPECT_TRUE(doc.documentElement() == doc.selectSingleNode("macros"));
    EXPECT_FALSE(doc.documentElement() == doc.documentElement().firstChild());
    // A default-constructed handle stands for Nothing. It may be asked what it is, but reading its
    // content raises Visual Basic's error 91, the one for an object variable that is not set.
    const XmlNode nothing;
    EXPECT_TRUE(nothing.isNothing());
    EXPECT_EQ(nothing.nodeType(), XmlNodeType::Invalid);
    try {
        (void)nothing.text();
        FAIL() << "Nothing has no text";
    } catch (const vb::VBError& error) {
        EXPECT_EQ(error.Number, 91);
    }
    EXPECT_FALSE(doc.documentElement().firstChild().firstChild().attributes()) << "a text node has no attributes";
}

TEST(XmlTree, AttributeMapFindsSetsAndReplaces) {
    XmlDocument doc;
    XmlNode device = doc.appendChild(doc.createElement("device"));
    device.setAttribute("name", "DQ5790");
    device.setAttribute("address", "F00");
    // The map is fetched once and used to the end of the test. Later changes, whether made through
    // the map or through the element, have to show on both sides.
    XmlNamedNodeMap attributes = device.attributes();
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes.length(), 2);
    EXPECT_EQ(attributes.item(1).nodeName(), "address");
    // An index one past the end gives an empty handle and does not raise.
    EXPECT_FALSE(attributes.item(2));
    EXPECT_EQ(attributes.getNamedItem("name").nodeValue(), "DQ5790");
    EXPECT_FALSE(attributes.getNamedItem("Name")) << "letter case counts";
    EXPECT_FALSE(device.getAttribute("key").has_value());

    XmlNode renamed = doc.createAttribute("name");
    renamed.setNodeValue("DQ5713");
    // Setting an attribute whose name is already present hands back the displaced one, with its
    // old value still readable.
    XmlNode old = attributes.setNamedItem(renamed);
    EXPECT_EQ(old.nodeValue(), "DQ5790");
    EXPECT_EQ(device.xml(), "<device name=\"DQ5713\" address=\"F00\"/>") << "the new one takes the old one's place";
    EXPECT_THROW(doc.appendChild(doc.createElement("other")).attributes().setNamedItem(renamed), vb::VBError)
        << "an attribute belongs to one element";

    EXPECT_EQ(attributes.removeNamedItem("address").nodeValue(), "F00");
    EXPECT_EQ(attributes.length(), 1);
    device.setAttribute("key", "");
    EXPECT_EQ(device.getAttribute("key"), "") << "present and empty is not absent";
}

TEST(XmlTree, OperationsThatWouldBreakTheDocumentRaise) {
    XmlDocument doc;
    // Its only use is to supply a node with a different owner for one of the cases.
    XmlDocument other;
    XmlNode root = doc.appendChild(doc.createElement("root"));
    XmlNode child = root.appendChild(doc.createElement("child"));
    // Each case pairs a label for the failure message with an operation that must raise. The text
    // with a zero byte is built with an explicit length of 4, because a plain literal would end at
    // that byte and leave the valid text "nul".
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"second root", [&] { doc.appendChild(doc.createElement("again")); }},
        {"text beside the root", [&] { doc.appendChild(doc.createTextNode("x")); }},
        {"node of another document", [&] { root.appendChild(other.createElement("x")); }},
        {"parent below its child", [&] { child.appendChild(root); }},
        {"itself", [&] { root.appendChild(root); }},
        {"declaration after the root", [&] { doc.appendChild(doc.createProcessingInstruction("xml", "version=\"1.0\"")); }},
        {"declaration in an element", [&] { root.appendChild(doc.createProcessingInstruction("xml", "version=\"1.0\"")); }},
        {"child of a text node", [&] { doc.createTextNode("t").appendChild(doc.createElement("x")); }},
        {"removing a grandchild", [&] { doc.removeChild(child); }},
        {"invalid name", [&] { doc.createElement("1abc"); }},
        {"name with a blank", [&] { doc.createElement("a b"); }},
        {"prefix without namespace", [&] { doc.createElement("usersig:signal"); }},
        {"control character in a text", [&] { doc.createTextNode("bell\x07"); }},
        {"control character in a value", [&] { root.setAttribute("a", std::string("nul\0", 4)); }},
        {"attribute of a text node", [&] { doc.createTextNode("t").getAttribute("a"); }},
        {"value of an element", [&] { root.setNodeValue("x"); }},
        {"end of a processing instruction in its data", [&] { doc.createProcessingInstruction("app", "a?>b"); }},
        {"undeclared attribute prefix", [&] { root.setAttribute("p:a", "1"); }},
    };
    // Taken after the root and its child are in place and before the first case, so the final
    // comparison covers the effect of all the refused operations together.
    const std::string before = doc.xml();
    for (const auto& [what, operation] : cases) {
        SCOPED_TRACE(what);
        try {
            operation();
            // Records the failure and goes on, so one operation that is wrongly accepted does not
            // hide the results of the cases after it.
            ADD_FAILURE() << "no error raised";
        } catch (const vb::VBError& error) {
            EXPECT_EQ(error.Number, vb::errInvalidCall);
            EXPECT_FALSE(error.Description.empty());
        }
    }
    EXPECT_EQ(doc.xml(), before) << "a refused operation changes nothing";
}

} // namespace
