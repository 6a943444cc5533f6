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

// Everything one ReadAll call produces, kept so a test can inspect it after the read has ended.
struct Read
{
    bool ok = false;
    wxString error;
    std::vector<std::pair<wxString, wxString>> rootAttributes;
    // Owned here because the element handler moves each node out of the pointer it is given.
    std::vector<std::unique_ptr<wxXmlNode>> elements;
};

// Reads text, keeping every element handed over.
Read ReadAll(const std::string& text, int maxDepth = 4)
{
    Read read;
    // The root handler and the element handler are separate, and errors are written to read.error.
    read.ok = XmlElementReader::Read(
        text.data(), text.size(), maxDepth,
        [&](const wxXmlNode& root)
        {
            // The root is handed over before its children are read, so it never has any.
            EXPECT_EQ(root.GetChildren(), nullptr);
            for (wxXmlAttribute* a = root.GetAttributes(); a; a = a->GetNext())
                read.rootAttributes.emplace_back(a->GetName(), a->GetValue());
        },
        [&](std::unique_ptr<wxXmlNode>& element) { read.elements.push_back(std::move(element)); },
        &read.error);
    return read;
}

// Builds depth nested empty elements; for example, Nested(2) gives "<e><e></e></e>", in which the
// root counts as one level.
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
    // Mixes entity and character references in the root's attributes, nested children, UTF-8 text,
    // and a comment, stray text and a processing instruction between the root's children.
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
    // The character reference &#xA; stays a line break in the value; only a literal line break
    // inside an attribute would be normalised to a space.
    EXPECT_EQ(read.rootAttributes,
              (std::vector<std::pair<wxString, wxString>>{{"zoom", "1.5"}, {"b", "&<\n"}}));
    // Only the root's direct children are handed over, each with its whole subtree: Cluster and
    // Arrow. The comment, the text and the processing instruction produce nothing.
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
    // Four levels, the root included, is exactly maxDepth and is accepted.
    EXPECT_TRUE(ReadAll(Nested(4)).ok);
    for (int depth : {5, 50, 150000})
    {
        // The root's child is the first element too deep, so nothing is ever complete enough to be
        // handed over.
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
    // Single-byte encodings are converted to Unicode. Byte E9 in ISO-8859-1, byte 80 in
    // windows-1252 and byte A4 in ISO-8859-15 become é, € and € respectively.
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
    // 4 << 20 is 4,194,304 bytes, placed once in an attribute and once in a comment.
    const std::string big(4 << 20, 'x');
    const Read read = ReadAll("<M><S text=\"" + big + "\"/><!--" + big + "--></M>");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.elements.size(), 1u);
    EXPECT_EQ(read.elements[0]->GetAttribute("text").length(), big.size());

    // Entity a is 10 characters, and each of b to k holds ten of the one before it, so b is 100
    // characters and k is 10^11 characters.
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
    // Because the failure happens while the only child is being read, it is never handed over.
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
    // No root handler is given. The element handler does not move from the pointer, so the reader
    // keeps ownership of each S and its two P children.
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
    // The root's own text is "root text". Inside S, the text "c" is ended by the comment and "d"
    // by P. The run "\n  " after the first P begins blank and is dropped. T holds 200,000 x, a
    // line break and 200,000 y, which is 400,001 characters in one run.
    const std::string text = "<M>root text<S>a<![CDATA[b]]>c<!--x-->d<P/>\n  <P/>e</S>"
                             "<T>" +
                             std::string(200000, 'x') + "\n" + std::string(200000, 'y') +
                             "</T></M>";
    // The same document is read in both modes, so the only difference between the two results is
    // the text.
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
            // With text dropped, only the element children remain, and T has no content.
            EXPECT_EQ(children, (std::vector<std::string>{"element P", "element P"}));
            EXPECT_TRUE(longText.empty());
        }
    }
}

namespace
{

// An element with its attributes and the elements inside it, as one line.
std::string Describe(const wxXmlNode& node)
{
    // Gives a form such as Point[x=1;y=2;](), with the children's descriptions nested inside the
    // parentheses, so two trees compare as strings.
    std::string text(node.GetName().utf8_str());
    text += '[';
    for (wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
        text += std::string(a->GetName().utf8_str()) + "=" + std::string(a->GetValue().utf8_str()) +
                ";";
    text += "](";
    for (wxXmlNode* pChild = node.GetChildren(); pChild; pChild = pChild->GetNext())
        text += Describe(*pChild);
    return text + ")";
}

// The same for an XmlElement, through its own accessors: each attribute
// named in toolkit order is asked for by name.
std::string Describe(const XmlElement& element, const wxXmlNode& asToolkit)
{
    // The XmlElement is walked alongside the toolkit's node, taking the attribute names in toolkit
    // order. An attribute that is missing shows "(none)", and a child that is missing shortens the
    // string, so either way the description no longer matches Describe(node).
    std::string text(element.Name());
    text += '[';
    for (wxXmlAttribute* a = asToolkit.GetAttributes(); a; a = a->GetNext())
    {
        const std::string name(a->GetName().utf8_str());
        EXPECT_TRUE(element.Has(name)) << name;
        text += name + "=" + std::string(element.Value(name, "(none)")) + ";";
        EXPECT_EQ(element.Text(name), a->GetValue()) << name;
    }
    text += "](";
    const wxXmlNode* pChild = asToolkit.GetChildren();
    for (XmlElement child = element.FirstChild(); child; child = child.Next())
    {
        // The toolkit's tree has run out of children first.
        if (!pChild)
            return text + "(more elements than the toolkit's tree)";
        text += Describe(child, *pChild);
        pChild = pChild->GetNext();
    }
    return text + ")";
}

// One document read by both readers: the toolkit nodes from Read, and the descriptions made during
// ReadElements.
struct Both
{
    Read toolkit;
    bool ok = false;
    wxString error;
    std::string rootName;
    std::vector<std::string> elements;
};

// Reads text both ways; the elements of ReadElements are described while
// their handler runs, next to the toolkit's.
Both ReadBoth(const std::string& text, int maxDepth = 4)
{
    Both both;
    // The toolkit read is completed first so that index can pair the i-th element handed over by
    // ReadElements with the toolkit's i-th element.
    both.toolkit = ReadAll(text, maxDepth);
    size_t index = 0;
    both.ok = XmlElementReader::ReadElements(
        text.data(), text.size(), maxDepth,
        [&](const XmlElement& root)
        {
            both.rootName = std::string(root.Name());
            // As with Read, the root arrives without children.
            EXPECT_FALSE(root.FirstChild());
        },
        [&](const XmlElement& element)
        {
            const wxXmlNode* pToolkit =
                index < both.toolkit.elements.size() ? both.toolkit.elements[index].get() : nullptr;
            // Marks an element that the toolkit read did not produce, so the two lists differ.
            both.elements.push_back(pToolkit ? Describe(element, *pToolkit) : "(extra)");
            ++index;
        },
        &both.error);
    return both;
}

} // namespace

// The model file's elements come over with the same names, values and
// nesting as the toolkit's trees, and the same documents are refused for
// the same reasons.
TEST(XmlElementReader, ElementsComeOverAsTheToolkitTreesDo)
{
    // The same entity bomb as above, written without a declaration or line breaks.
    std::string bomb = "<!DOCTYPE M [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'k'; ++c)
    {
        bomb += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += std::string("&") + char(c - 1) + ";";
        bomb += "\">";
    }
    bomb += "]><M><S text=\"&k;\"/></M>";
    // Accepted documents come first: a 4-byte UTF-8 character, long values, converted encodings,
    // an internal entity used twice, tab and line-break references, and exactly four levels. The
    // refused ones follow, and every one must fail alike in both readers.
    const std::string documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Model zoom=\"1.5\" b=\"&amp;&lt;&#xA;\">\n"
        "  <Cluster ObjName=\"CLUSTER\" x=\"1\">\n"
        "    <Shape ObjName=\"HEX\"><Point x=\"1\" y=\"2\"/><Point x=\"3\"/></Shape>\n"
        "    <Shape/><Shape ObjName=\"CIRCLE\" text=\"caf\xC3\xA9 \xF0\x9F\x98\x80\"/>\n"
        "  </Cluster>\n"
        "  <!-- a comment --> some text <?pi data?>\n"
        "  <Arrow ObjName=\"ARROW\" text=\"\"/><Shape a=\"1\"><![CDATA[x]]></Shape>\n"
        "</Model>\n",
        "<Model/>",
        "<M><S t=\"" + std::string(300, 'x') + "\xC3\xA9\" u=\"" + std::string(200, 'y') +
            "\"/></M>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><M><S t=\"caf\xE9\"/></M>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><M><S t=\"\x80 5\"/></M>",
        "<!DOCTYPE M [<!ENTITY e \"&#xE9;t&#xE9;\">]><M><S t=\"&e;&e;\" u=\"&#9;&#10;\"/></M>",
        "<M>" + Nested(3) + Nested(3) + "</M>",
        Nested(5),
        Nested(150000),
        "",
        "<Model>\n<Shape a=\"1\">\n</Model>",
        "<Model><S a=\"1\" a=\"2\"/></Model>",
        "<Model>\n<Shape text=\"\xC3\x28\"/></Model>",
        "<Model/>trailing",
        "<?xml version=\"1.0\" encoding=\"x-unknown-thing\"?><Model/>",
        bomb,
    };
    for (const std::string& text : documents)
    {
        // Failures are labelled with the first 60 characters, since some documents are hundreds of
        // kilobytes long.
        const std::string start = text.substr(0, 60);
        const Both both = ReadBoth(text);
        EXPECT_EQ(both.ok, both.toolkit.ok) << start;
        // Not only must both readers fail, their error texts must be identical.
        EXPECT_EQ(both.error, both.toolkit.error) << start;
        ASSERT_EQ(both.elements.size(), both.toolkit.elements.size()) << start;
        for (size_t i = 0; i < both.elements.size(); ++i)
            EXPECT_EQ(both.elements[i], Describe(*both.toolkit.elements[i])) << start;
    }
}

TEST(XmlElement, AttributesAreFoundInAnyOrderAndMissingOnesTakeTheFallback)
{
    // An empty tree, and a default XmlElement, are both false, and asking either for a value gives
    // the fallback.
    XmlElementTree tree;
    EXPECT_FALSE(tree.Root());
    EXPECT_FALSE(XmlElement());
    EXPECT_EQ(XmlElement().Value("a", "none"), "none");
    EXPECT_FALSE(XmlElement().FirstChild());

    // Open starts an element inside the one still open, and Close ends it. The result is Shape
    // with five attributes, then Point with x, then a second Point that holds Inner.
    tree.Open("Shape");
    const char* names[] = {"ObjName", "x", "y", "text", "empty"};
    const char* values[] = {"HEX", "10", "-20", "caf\xC3\xA9", ""};
    for (size_t i = 0; i < 5; ++i)
        tree.AddAttribute(names[i], values[i]);
    tree.Open("Point");
    tree.AddAttribute("x", "1");
    tree.Close();
    tree.Open("Point");
    tree.Open("Inner");
    tree.Close();
    tree.Close();
    tree.Close();

    const XmlElement shape = tree.Root();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape.Name(), "Shape");
    // In order, backwards, and each twice: the search wraps around.
    for (size_t i : {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 2, 2, 0})
    {
        EXPECT_TRUE(shape.Has(names[i])) << names[i];
        EXPECT_EQ(shape.Value(names[i], "fallback"), values[i]) << names[i];
    }
    EXPECT_EQ(shape.Text("text"), wxString::FromUTF8("caf\xC3\xA9"));
    EXPECT_EQ(shape.Value("empty", "fallback"), "") << "an empty value is a value";
    EXPECT_FALSE(shape.Has("X")) << "names are exact";
    EXPECT_FALSE(shape.Has("Point")) << "children are no attributes";
    EXPECT_EQ(shape.Value("missing", "fallback"), "fallback");
    // A missing attribute has no fallback here, so Text returns an empty string.
    EXPECT_EQ(shape.Text("missing"), "");

    const XmlElement first = shape.FirstChild();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Value("x"), "1");
    EXPECT_FALSE(first.FirstChild());
    const XmlElement second = first.Next();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second.Has("x"));
    ASSERT_TRUE(second.FirstChild());
    EXPECT_EQ(second.FirstChild().Name(), "Inner");
    EXPECT_FALSE(second.FirstChild().Next()) << "the parent's next is no sibling";
    EXPECT_FALSE(second.Next());
    EXPECT_FALSE(shape.Next());

    // Clear leaves the tree as empty as when it was new.
    tree.Clear();
    EXPECT_FALSE(tree.Root());
}

TEST(XmlElement, TextComesAsTheToolkitDecodesIt)
{
    // The sizes straddle 128 bytes, including 127 single bytes followed by a 3-byte €, which makes
    // 130. Each must decode exactly as wxString::FromUTF8 does.
    for (const std::string& utf8 :
         {std::string(), std::string("plain"), std::string(128, 'a'), std::string(129, 'b'),
          std::string("\xC3\xA9t\xC3\xA9"), std::string(127, 'c') + "\xE2\x82\xAC",
          std::string("\xF0\x9F\x98\x80 emoji")})
        EXPECT_EQ(XmlElement::ToString(utf8), wxString::FromUTF8(utf8.data(), utf8.size())) << utf8;
}
