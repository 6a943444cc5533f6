// The XML reader of model files: what it hands over, element by element, and
// what it refuses (documents nested too deeply, damaged ones, runaway
// entities), whatever their size.
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/XmlElementReader.h"

namespace
{

struct Read
{
    bool ok = false;
    wxString error;
    std::vector<std::pair<wxString, wxString>> rootAttributes;
    std::vector<std::unique_ptr<wxXmlNode>> elements;
};

// Reads text, keeping every element handed over.
Read ReadAll(const std::string& text, int maxDepth = 4)
{
    Read read;
    read.ok = XmlElementReader::Read(
        text.data(), text.size(), maxDepth,
        [&](const wxXmlNode& root)
        {
            EXPECT_EQ(root.GetChildren(), nullptr);
            for (wxXmlAttribute* a = root.GetAttributes(); a; a = a->GetNext())
                read.rootAttributes.emplace_back(a->GetName(), a->GetValue());
        },
        [&](std::unique_ptr<wxXmlNode>& element) { read.elements.push_back(std::move(element)); },
        &read.error);
    return read;
}

std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

} // namespace

TEST(XmlElementReader, HandsOverTheRootThenEachChildWithItsInside)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<Model zoom=\"1.5\" b=\"&amp;&lt;&#xA;\">\n"
                             "  <Cluster ObjName=\"CLUSTER\">\n"
                             "    <Shape ObjName=\"HEX\"><Point x=\"1\" y=\"2\"/><Point x=\"3\"/>"
                             "</Shape>\n"
                             "    <Shape ObjName=\"CIRCLE\" text=\"caf\xC3\xA9\"/>\n"
                             "  </Cluster>\n"
                             "  <!-- a comment --> some text <?pi data?>\n"
                             "  <Arrow ObjName=\"ARROW\"/>\n"
                             "</Model>\n";
    Read read = ReadAll(text);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.rootAttributes,
              (std::vector<std::pair<wxString, wxString>>{{"zoom", "1.5"}, {"b", "&<\n"}}));
    ASSERT_EQ(read.elements.size(), 2u);
    wxXmlNode& cluster = *read.elements[0];
    EXPECT_EQ(cluster.GetName(), "Cluster");
    EXPECT_EQ(cluster.GetLineNumber(), 3);
    wxXmlNode* pHex = cluster.GetChildren();
    ASSERT_NE(pHex, nullptr);
    EXPECT_EQ(pHex->GetAttribute("ObjName"), "HEX");
    ASSERT_NE(pHex->GetChildren(), nullptr);
    EXPECT_EQ(pHex->GetChildren()->GetAttribute("y"), "2");
    ASSERT_NE(pHex->GetChildren()->GetNext(), nullptr);
    EXPECT_EQ(pHex->GetChildren()->GetNext()->GetAttribute("x"), "3");
    EXPECT_EQ(pHex->GetChildren()->GetNext()->GetNext(), nullptr);
    ASSERT_NE(pHex->GetNext(), nullptr);
    EXPECT_EQ(pHex->GetNext()->GetAttribute("text"), wxString::FromUTF8("caf\xC3\xA9"));
    EXPECT_EQ(pHex->GetNext()->GetNext(), nullptr);
    EXPECT_EQ(read.elements[1]->GetName(), "Arrow");
    EXPECT_EQ(read.elements[1]->GetChildren(), nullptr) << "no text is kept";
}

// The model needs four levels; a deeper document is refused before anything
// that deep is made, and 150,000 nested elements cost the stack nothing.
TEST(XmlElementReader, NestingDeeperThanAllowedIsRefused)
{
    EXPECT_TRUE(ReadAll(Nested(4)).ok);
    for (int depth : {5, 50, 150000})
    {
        const Read read = ReadAll(Nested(depth));
        EXPECT_FALSE(read.ok) << depth;
        EXPECT_TRUE(read.error.Contains("nested more than 4 deep")) << read.error;
        EXPECT_TRUE(read.elements.empty()) << "the element that holds them is never handed over";
    }
}

TEST(XmlElementReader, DamagedDocumentsAreRefusedWithTheirLine)
{
    const struct
    {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "no element found"},
        {"<Model>\n<Shape a=\"1\">\n</Model>", "mismatched tag, line 3"},
        {"<Model a=\"1\" a=\"2\"/>", "duplicate attribute"},
        {"<Model>\n<Shape text=\"\xC3\x28\"/></Model>", "line 2"},
        {"<Model/>trailing", "junk after document element"},
        {"just text", "syntax error"},
        {"<?xml version=\"1.0\" encoding=\"x-unknown-thing\"?><Model/>", "unknown encoding"},
    };
    for (const auto& c : cases)
    {
        const Read read = ReadAll(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_TRUE(read.error.Contains(c.says)) << read.error;
    }
}

TEST(XmlElementReader, EncodingsTheToolkitConvertsAreRead)
{
    const struct
    {
        std::string text;
        const char* value; // UTF-8
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><M><S t=\"caf\xE9\"/></M>", "caf\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><M><S t=\"\x80 5\"/></M>",
         "\xE2\x82\xAC 5"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><M><S t=\"\xA4\"/></M>", "\xE2\x82\xAC"},
    };
    for (const auto& c : cases)
    {
        const Read read = ReadAll(c.text);
        ASSERT_TRUE(read.ok) << read.error;
        ASSERT_EQ(read.elements.size(), 1u);
        EXPECT_EQ(read.elements[0]->GetAttribute("t"), wxString::FromUTF8(c.value));
    }
}

// A text of megabytes in one attribute comes through whole; entities that
// expand without end are refused.
TEST(XmlElementReader, LongTextsAreReadAndEntityBombsRefused)
{
    const std::string big(4 << 20, 'x');
    const Read read = ReadAll("<M><S text=\"" + big + "\"/><!--" + big + "--></M>");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.elements.size(), 1u);
    EXPECT_EQ(read.elements[0]->GetAttribute("text").length(), big.size());

    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE M [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    for (char c = 'b'; c <= 'k'; ++c)
    {
        const std::string previous(1, char(c - 1));
        bomb += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += "&" + previous + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<M><S text=\"&k;\"/></M>";
    const Read refused = ReadAll(bomb);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.elements.empty());
}

TEST(XmlElementReader, ElementsNotTakenAreFreedAsTheParseGoesOn)
{
    std::string text = "<M>";
    for (int i = 0; i < 1000; ++i)
        text += "<S><P/><P/></S>";
    text += "</M>";
    int seen = 0;
    const bool ok = XmlElementReader::Read(text.data(), text.size(), 4, nullptr,
                                           [&](std::unique_ptr<wxXmlNode>& element)
                                           {
                                               ++seen;
                                               EXPECT_EQ(element->GetName(), "S");
                                           });
    EXPECT_TRUE(ok);
    EXPECT_EQ(seen, 1000);
}

// Asked for, the text inside the root's children is kept as the toolkit's
// tree keeps it: runs of text and CDATA sections in document order, a run
// ended by a comment or an element, a run that begins blank dropped; the
// root's own text is never kept.
TEST(XmlElementReader, TextIsKeptWhenAskedFor)
{
    const std::string text = "<M>root text<S>a<![CDATA[b]]>c<!--x-->d<P/>\n  <P/>e</S>"
                             "<T>" +
                             std::string(200000, 'x') + "\n" + std::string(200000, 'y') +
                             "</T></M>";
    for (const auto mode : {XmlElementReader::Text::Kept, XmlElementReader::Text::Dropped})
    {
        std::vector<std::string> children;
        wxString longText;
        const bool ok = XmlElementReader::Read(
            text.data(), text.size(), 4, nullptr,
            [&](std::unique_ptr<wxXmlNode>& element)
            {
                if (element->GetName() == "T")
                {
                    longText = element->GetNodeContent();
                    return;
                }
                for (wxXmlNode* pChild = element->GetChildren(); pChild; pChild = pChild->GetNext())
                {
                    const char* kind = pChild->GetType() == wxXML_TEXT_NODE            ? "text "
                                       : pChild->GetType() == wxXML_CDATA_SECTION_NODE ? "cdata "
                                                                                       : "element ";
                    children.push_back(kind + std::string(pChild->GetType() == wxXML_ELEMENT_NODE
                                                              ? pChild->GetName().utf8_str()
                                                              : pChild->GetContent().utf8_str()));
                }
            },
            nullptr, mode);
        ASSERT_TRUE(ok);
        if (mode == XmlElementReader::Text::Kept)
        {
            EXPECT_EQ(children, (std::vector<std::string>{"text a", "cdata b", "text c", "text d",
                                                          "element P", "element P", "text e"}));
            EXPECT_EQ(longText.length(), 400001u);
        }
        else
        {
            EXPECT_EQ(children, (std::vector<std::string>{"element P", "element P"}));
            EXPECT_TRUE(longText.empty());
        }
    }
}
