/*
 * Parses XML given as string literals and checks the tree that comes out, the typed attribute
 * getters with their fallback values, and the failure path. Input that breaks a rule gives an
 * empty document, not a partial tree, and the reason goes to the log with a source name and line
 * number. For that reason the failure tests create a LogCapture before they parse, then look at
 * both the document and the captured text.
 */
#include "engine/formats/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"

using eng::XmlDocument;

TEST(XmlDocument, ReadsElementsAttributesTextAndSkipsTheRest) {
    const XmlDocument doc = XmlDocument::parse(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n"
        "<!DOCTYPE map [ <!ENTITY x \"y\"> ]>\r\n"
        "<!-- lead -->\r\n"
        "<map a=\"1\" b='two &amp; &lt;3&gt;'>\r\n"
        "  <layer name=\"&quot;L&apos;\"/>\r\n"
        "  <?pi skipped?><!-- inner -->\r\n"
        "  <data>x&#65;&#x263A;<![CDATA[<raw & text>]]>\r\ny</data>\r\n"
        "</map>\r\n<!-- tail -->\r\n");
    ASSERT_FALSE(doc.empty());
    const auto& map = doc.root();
    EXPECT_EQ(map.name(), "map");
    EXPECT_EQ(map.intAttribute("a"), 1);
    EXPECT_EQ(map.attribute("b"), "two & <3>");
    // The processing instruction, the inner comment and the whitespace between tags add no
    // children, so layer and data are the two that remain.
    ASSERT_EQ(map.children().size(), 2u);
    EXPECT_EQ(map.child("layer")->attribute("name"), "\"L'");
    // Lines count from 1 and include the prolog: declaration 1, DOCTYPE 2, comment 3, map 4, layer
    // 5.
    EXPECT_EQ(map.child("layer")->line(), 5);
    // Character references become UTF-8 (65 is A, 0x263A the three bytes E2 98 BA), while CDATA
    // keeps its < and & as written.
    EXPECT_EQ(map.child("data")->text(), "xA\xE2\x98\xBA<raw & text>\ny");  // CRLF became LF
    EXPECT_EQ(map.child("data")->line(), 7);
    EXPECT_EQ(map.child("nothing"), nullptr);
}

TEST(XmlDocument, TypedAttributeAccessorsFallBackOnBadValues) {
    const XmlDocument doc = XmlDocument::parse(
        R"(<n i="-12" big="4294967296" f="2.5e1" bad="12x" t="true" one="1" no="0" odd="yes" e=""/>)");
    const auto& n = doc.root();
    EXPECT_EQ(n.intAttribute("i"), -12);
    // 4294967296 is 2^32, too large for a 32-bit int, so the fallback comes back instead of a
    // value cut down to 0.
    EXPECT_EQ(n.intAttribute("big", 7), 7);
    EXPECT_EQ(n.int64Attribute("big"), 4294967296LL);
    EXPECT_DOUBLE_EQ(n.doubleAttribute("f"), 25.0);
    // The whole value must be a number: the leading 12 of "12x" is not accepted on its own.
    EXPECT_EQ(n.intAttribute("bad", 3), 3);
    EXPECT_DOUBLE_EQ(n.doubleAttribute("bad", 1.5), 1.5);
    EXPECT_EQ(n.intAttribute("e", 9), 9);
    EXPECT_EQ(n.intAttribute("missing", 4), 4);
    EXPECT_TRUE(n.boolAttribute("t"));
    EXPECT_TRUE(n.boolAttribute("one"));
    // The fallback is the opposite of the stored value, which proves that "0" was read.
    EXPECT_FALSE(n.boolAttribute("no", true));
    EXPECT_TRUE(n.boolAttribute("odd", true));
}

TEST(XmlDocument, MalformedInputGivesAnEmptyDocumentAndNamesTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"", 1},
        {"just text", 1},
        {"<a>\n<b>\n</a>", 3},                 // mismatched end tag
        {"<a>\n\n<b x=1/></a>", 3},            // unquoted attribute
        {"<a x='1' x='2'/>", 1},               // duplicate attribute
        {"<a>&bogus;</a>", 1},                 // unknown entity
        {"<a>&#0;</a>", 1},                    // NUL is no character
        {"<a>&#xD800;</a>", 1},                // a surrogate is no character
        {"<a>&#x110000;</a>", 1},              // beyond Unicode
        {"<a>\n<![CDATA[never closed</a>", 2},
        {"<a><!-- never closed </a>", 1},
        {"<a/><b/>", 1},                       // two roots
        {"<a x='<'/>", 1},
        {"<a", 1},
        {"<a>\n\n", 3},                        // unclosed
        {"<a><!ELEMENT x></a>", 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier message from satisfying a later check.
        hmtest::LogCapture log;
        const XmlDocument doc = XmlDocument::parse(c.text, "bad.xml");
        EXPECT_TRUE(doc.empty()) << c.text;
        EXPECT_TRUE(log.contains("bad.xml line " + std::to_string(c.line))) << c.text << " -> " << log.joined();
    }
}

TEST(XmlDocument, NestingIsBounded) {
    std::string deep;
    // Exactly kMaxDepth levels must still parse, so the limit is inclusive.
    for (int i = 0; i < XmlDocument::kMaxDepth; ++i) deep += "<a>";
    for (int i = 0; i < XmlDocument::kMaxDepth; ++i) deep += "</a>";
    EXPECT_FALSE(XmlDocument::parse(deep).empty());

    std::string tooDeep;
    for (int i = 0; i < 100000; ++i) tooDeep += "<a>";
    hmtest::LogCapture log;
    EXPECT_TRUE(XmlDocument::parse(tooDeep).empty());
    // These tags are also never closed, so an empty document alone would not show that the depth
    // limit was what stopped the parse.
    EXPECT_TRUE(log.contains("nested too deeply"));
}

TEST(XmlDocument, MissingFileIsLoggedAndEmpty) {
    hmtest::LogCapture log;
    EXPECT_TRUE(XmlDocument::loadFile("/nonexistent/file.xml").empty());
    EXPECT_TRUE(log.contains("/nonexistent/file.xml"));
}
