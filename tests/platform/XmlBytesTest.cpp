// The direct XML writer must give the toolkit's writer's bytes: documents of
// nested elements with values that need escaping, line breaks, characters of
// every plane and characters that UTF-8 cannot hold are written both ways.
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <random>

#include "platform/ByteOutputStream.h"
#include "platform/XmlBytes.h"

namespace
{

// What the toolkit writes for a document whose root is root (taken over),
// and whether it could.
bool ToolkitBytes(wxXmlNode* root, std::string& bytes)
{
    wxXmlDocument doc;
    doc.SetRoot(root);
    ByteOutputStream stream(bytes);
    return doc.Save(stream, 2);
}

bool DirectBytes(const wxXmlNode& root, std::string& bytes)
{
    XmlBytes::AppendDeclaration(bytes);
    if (!XmlBytes::AppendElement(bytes, root, 0, 2))
        return false;
    bytes += '\n';
    return true;
}

wxString RandomText(std::mt19937& random)
{
    static const wchar_t pieces[] = {L'a', L'Z', L' ', L'&', L'<', L'>', L'"', L'\'',
                                     L'\t', L'\n', L'\r', L'\x01', L'\x7f', L'é', L'€',
                                     L'\x1F600', L'=', L';', L'#'};
    wxString text;
    const int length = int(random() % 12);
    for (int i = 0; i < length; ++i)
        text += wxUniChar(pieces[random() % (sizeof pieces / sizeof pieces[0])]);
    return text;
}

wxXmlNode* RandomElement(std::mt19937& random, int depth)
{
    auto* pNode = new wxXmlNode(wxXML_ELEMENT_NODE, depth == 0 ? "Root" : "Shape");
    const int attributes = int(random() % 5);
    for (int i = 0; i < attributes; ++i)
        pNode->AddAttribute(wxString::Format("a%d", i), RandomText(random));
    if (depth < 3)
    {
        const int children = int(random() % 4);
        for (int i = 0; i < children; ++i)
            pNode->AddChild(RandomElement(random, depth + 1));
    }
    return pNode;
}

} // namespace

TEST(XmlBytes, WritesWhatTheToolkitWrites)
{
    std::mt19937 random(17);
    for (int i = 0; i < 300; ++i)
    {
        wxXmlNode* pRoot = RandomElement(random, 0);
        std::string direct;
        ASSERT_TRUE(DirectBytes(*pRoot, direct));
        std::string expected;
        ASSERT_TRUE(ToolkitBytes(pRoot, expected));
        ASSERT_EQ(direct, expected) << "document " << i;
    }
}

TEST(XmlBytes, LeavesToTheToolkitWhatItCannotWriteTheSame)
{
    // Characters that are no Unicode scalar values: the toolkit's writer has
    // its own ways with them, so the direct one does not write them.
    for (const wxUint32 bad : {0xD800u, 0xDFFFu, 0x110000u})
    {
        wxString text("ok");
        text += wxUniChar(bad);
        wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
        root.AddAttribute("text", text);
        std::string direct;
        EXPECT_FALSE(DirectBytes(root, direct)) << bad;
    }
    // Text nodes are not written directly.
    wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
    root.AddChild(new wxXmlNode(wxXML_TEXT_NODE, "", "text"));
    std::string direct;
    EXPECT_FALSE(DirectBytes(root, direct));
}
