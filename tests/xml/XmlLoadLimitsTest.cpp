// What a load refuses before it reads: pipes, devices and folders (behind a symlink too), and files over the
// caller's limit; and the line of an element, which readers put in their messages.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "XmlTestSupport.h"
#include "platform/xml/XmlDocument.h"

namespace {

using namespace platform;
using mwtest::WriteBytes;
using mwtest::XmlTempFile;

void ExpectRefusedLoad(XmlDocument& doc, const std::filesystem::path& path, const std::string& reasonPart) {
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(doc.loadXML("<earlier/>"));
    EXPECT_FALSE(doc.load(path));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_NE(doc.parseError().errorCode, kXmlFileNotFound);
    EXPECT_EQ(doc.parseError().line, 0);
    EXPECT_NE(doc.parseError().reason.find(reasonPart), std::string::npos) << doc.parseError().reason;
    EXPECT_TRUE(doc.documentElement().isNothing());
}

TEST(XmlLoadLimits, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    const auto fifo = XmlTempFile("limits-pipe.xml");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // load that simply opened it would hang the test. /dev/zero, reached through the link below,
    // never reports an end of file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zeroLink = XmlTempFile("limits-zero.xml");
    std::filesystem::create_symlink("/dev/zero", zeroLink);
    const auto folder = XmlTempFile("limits-folder.xml");
    std::filesystem::create_directory(folder);
    XmlDocument doc;
    for (const auto& path : {fifo, zeroLink, folder}) ExpectRefusedLoad(doc, path, "regular file");
}

TEST(XmlLoadLimits, FilesOverTheLimitAreRefusedAndTheLimitItselfLoads) {
    // 3 bytes of start tag, 993 of text and 4 of end tag make 1000, so limits of 1000 and 999 fall
    // on either side of the boundary.
    const std::string body = "<a>" + std::string(993, 'x') + "</a>";  // 1000 bytes
    const auto path = XmlTempFile("limits-size.xml");
    WriteBytes(path, body);
    XmlDocument doc;
    doc.setMaxFileSize(1000);
    EXPECT_TRUE(doc.load(path)) << doc.parseError().reason;
    doc.setMaxFileSize(999);
    ExpectRefusedLoad(doc, path, "larger than 999 bytes");
    // Zero means no limit: the file just refused at 999 loads again.
    doc.setMaxFileSize(0);
    EXPECT_TRUE(doc.load(path));

    // The readers' own limit against a file just past it, through a symlink as well.
    const auto big = XmlTempFile("limits-big.xml");
    // 17 MiB of spaces plus 7 bytes of tags, against the 16 MiB limit set below.
    WriteBytes(big, "<a>" + std::string(17u << 20, ' ') + "</a>");
    const auto bigLink = XmlTempFile("limits-big-link.xml");
    std::filesystem::create_symlink(big, bigLink);
    doc.setMaxFileSize(16u << 20);
    ExpectRefusedLoad(doc, big, "larger than");
    ExpectRefusedLoad(doc, bigLink, "larger than");
}

TEST(XmlLoadLimits, MissingFilesAreStillToldApart) {
    const auto dangling = XmlTempFile("limits-dangling.xml");
    std::filesystem::create_symlink(XmlTempFile("limits-nowhere.xml"), dangling);
    XmlDocument doc;
    // Even with a small limit set, a missing target must be reported as not found and not as a
    // refusal.
    doc.setMaxFileSize(10);
    for (const auto& path : {XmlTempFile("limits-absent.xml"), dangling, XmlTempFile("limits-absent.xml") / "x"}) {
        EXPECT_FALSE(doc.load(path));
        EXPECT_EQ(doc.parseError().errorCode, kXmlFileNotFound) << path;
    }
}

TEST(XmlLoadLimits, ElementsKnowTheLineOfTheirStartTag) {
    const auto path = XmlTempFile("limits-lines.xml");
    WriteBytes(path, "<wizard>\r\n\t<inputs>\r\n\t\t<input\r\n\t\t\tname=\"a\"/>\r\n\t</inputs>\r\n</wizard>");
    XmlDocument doc;
    ASSERT_TRUE(doc.load(path));
    EXPECT_EQ(doc.documentElement().line(), 1);
    EXPECT_EQ(doc.selectSingleNode("//inputs").line(), 2);
    const XmlNode input = doc.selectSingleNode("//input");
    EXPECT_EQ(input.line(), 4);  // where its start tag ends
    // Attributes, and elements created in code instead of parsed, have no line and give 0.
    EXPECT_EQ(input.getAttributeNode("name").line(), 0);
    EXPECT_EQ(doc.createElement("fresh").line(), 0);
    ASSERT_TRUE(doc.loadXML("<a>\n\n<b/></a>"));
    EXPECT_EQ(doc.selectSingleNode("//b").line(), 3);
}

}  // namespace
