// The element each kind writes into the model file and reads back.
#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "ElementTree.h"
#include "FakeShapeHost.h"
#include "shapes/Circle.h"
#include "shapes/Hex.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

namespace
{
using Attributes = std::vector<std::pair<wxString, wxString>>;

Attributes AttributesOf(const wxXmlNode& node)
{
    // Keeps the attributes in the order stored, so comparisons check their order as well as their
    // values.
    Attributes out;
    for (wxXmlAttribute* pAttr = node.GetAttributes(); pAttr; pAttr = pAttr->GetNext())
        out.emplace_back(pAttr->GetName(), pAttr->GetValue());
    return out;
}

std::unique_ptr<wxXmlNode> Save(Shape& shape)
{
    auto pNode = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Shape");
    // SaveToXml writes onto a fresh element that the caller then owns.
    shape.SaveToXml(pNode.get());
    return pNode;
}

std::unique_ptr<wxXmlNode> Element(const Attributes& attributes)
{
    // Builds an element holding only the given attributes, for tests that read a hand-made
    // element.
    auto pNode = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Shape");
    for (const auto& a : attributes)
        pNode->AddAttribute(a.first, a.second);
    return pNode;
}

// Writes the element into a whole document and parses it again, as a model
// file does.
std::unique_ptr<wxXmlNode> ThroughDocument(std::unique_ptr<wxXmlNode> pNode)
{
    wxXmlDocument doc;
    auto* pRoot = new wxXmlNode(wxXML_ELEMENT_NODE, "HexlumeModel");
    // The root takes ownership of the node, and the document takes ownership of the root.
    pRoot->AddChild(pNode.release());
    doc.SetRoot(pRoot);
    wxStringOutputStream out;
    EXPECT_TRUE(doc.Save(out));
    // The UTF-8 buffer has to outlive the input stream that reads from it; both live until the end
    // of this function.
    const wxScopedCharBuffer utf8 = out.GetString().utf8_str();
    wxMemoryInputStream in(utf8.data(), utf8.length());
    wxXmlDocument read;
    EXPECT_TRUE(read.Load(in));
    wxXmlNode* pChild = read.GetRoot()->GetChildren();
    // Skips any non-element child the parser may keep, such as whitespace text, to reach the saved
    // element.
    while (pChild && pChild->GetType() != wxXML_ELEMENT_NODE)
        pChild = pChild->GetNext();
    // Detaching the child keeps it alive after the read document is destroyed; from here the
    // unique_ptr owns it.
    read.GetRoot()->RemoveChild(pChild);
    return std::unique_ptr<wxXmlNode>(pChild);
}
} // namespace

TEST(ShapeElement, AttributesInOrder)
{
    FakeShapeHost host;
    Shape shape(wxPoint(500, 400), 0, &host);
    shape.m_text = "T";
    shape.m_number = 3;
    // Worked example: a shape made at (500, 400) gets the default 180 by 135 box centred there, so
    // x = 500 - 90 = 410 and y = 400 - 67 = 333.
    const Attributes expected = {
        {"ObjName", "RECTANGLE"},
        {"style", "0"},
        {"x", "410"},
        {"y", "333"},
        {"width", "180"},
        {"height", "135"},
        {"text", "T"},
        {"note", ""},
        {"penColor", ""},
        {"fillColor", "cyan"},
        {"textColor", "black"},
        {"penWidth", "1"},
        {"IsClustered", "0"},
        {"IsVisible", "1"},
        {"fileName", ""},
        {"URL", ""},
        {"fontsize", "12"},
        {"numberfontsize", "12"},
        {"number", "3"},
    };
    const auto pNode = Save(shape);
    EXPECT_EQ(AttributesOf(*pNode), expected);
    // Everything is stored as attributes; the element has no children.
    EXPECT_EQ(pNode->GetChildren(), nullptr);
}

TEST(ShapeElement, SelectionIsNotStoredButItsPenWidthIs)
{
    Shape shape(wxPoint(500, 400), 0, nullptr);
    shape.SetSelected(true);
    const auto pNode = Save(shape);
    // Selection shows up only as a pen width of 4.
    EXPECT_EQ(pNode->GetAttribute("penWidth"), "4");
    Shape read(wxPoint(0, 0), 0, nullptr);
    read.LoadFromXml(TreeOf(*pNode).Root());
    EXPECT_EQ(read.m_penWidth, 4);
    // Reading gives back the width of 4 but not the selection.
    EXPECT_FALSE(read.m_selected);
}

TEST(ShapeElement, MissingAttributesTakeTheirDefaults)
{
    FakeShapeHost host;
    Shape shape(wxPoint(500, 400), 2, &host);
    shape.m_text = "old";
    shape.m_number = 8;
    // Only the kind is present, so every stored field must take its default.
    const auto pNode = Element({{"ObjName", "RECTANGLE"}});
    shape.LoadFromXml(TreeOf(*pNode).Root());
    // The style of 2 given to the constructor is overwritten by the default 0, not kept.
    EXPECT_EQ(shape.m_style, 0);
    EXPECT_EQ(shape.m_rect, wxRect(0, 0, 0, 0));
    EXPECT_FALSE(shape.m_isVisible);
    EXPECT_FALSE(shape.m_isClustered);
    EXPECT_EQ(shape.m_penWidth, 0);
    // Both font sizes fall back to 12 rather than 0.
    EXPECT_EQ(shape.m_fontSize, 12);
    EXPECT_EQ(shape.m_numberFontSize, 12);
    EXPECT_EQ(shape.m_number, 0);
    EXPECT_EQ(shape.m_text, "");
    EXPECT_EQ(shape.m_note, "");
    EXPECT_EQ(shape.m_fileName, "");
    EXPECT_EQ(shape.m_url, "");
    EXPECT_FALSE(shape.m_penColour.IsOk());
    EXPECT_FALSE(shape.m_fillColour.IsOk()) << "the constructor's fill is not kept";
    EXPECT_FALSE(shape.m_textColour.IsOk());
    // Fields the element does not hold keep what the constructor gave them.
    EXPECT_EQ(shape.m_anchor, wxPoint(410, 333));
    EXPECT_EQ(shape.m_canvas, &host);
}

TEST(ShapeElement, NumbersAreReadFromTheirLeadingDigits)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"12abc", 12}, {"abc", 0}, {"  -7", -7}, {"+5", 5}, {"", 0}, {"3.9", 3},
    };
    for (const auto& c : cases)
    {
        Shape shape(wxPoint(0, 0), 0, nullptr);
        const auto pNode = Element({{"width", c.text}, {"number", c.text}});
        shape.LoadFromXml(TreeOf(*pNode).Root());
        EXPECT_EQ(shape.m_rect.width, c.value) << c.text;
        EXPECT_EQ(shape.m_number, c.value) << c.text;
    }
    Shape shape(wxPoint(0, 0), 0, nullptr);
    // Flags follow the same rule: "2" reads as true, and "x" reads as 0, which is false.
    const auto pNode = Element({{"IsVisible", "2"}, {"IsClustered", "x"}});
    shape.LoadFromXml(TreeOf(*pNode).Root());
    EXPECT_TRUE(shape.m_isVisible);
    EXPECT_FALSE(shape.m_isClustered);
}

TEST(ShapeElement, NumbersBeyondTheModelRangeAreBroughtIntoIt)
{
    Shape shape(wxPoint(0, 0), 0, nullptr);
    // Each value lies outside what an int or the model allows; for example, 4294967297 would come
    // out as 1 if it were simply cut to 32 bits.
    const auto pNode = Element({{"x", "99999999999"},
                                {"y", "-4294967296"},
                                {"width", "-2147483649"},
                                {"height", "30000000"},
                                {"fontsize", "60000"},
                                {"numberfontsize", "0"},
                                {"number", "4294967297"},
                                {"style", "99999999999"}});
    shape.LoadFromXml(TreeOf(*pNode).Root());
    // Coordinates and sizes are clamped to the model's limits, each keeping its sign.
    EXPECT_EQ(shape.m_rect, wxRect(ModelNumbers::kMaxCoordinate, -ModelNumbers::kMaxCoordinate,
                                   -ModelNumbers::kMaxExtent, ModelNumbers::kMaxExtent));
    EXPECT_EQ(shape.m_fontSize, ModelNumbers::kMaxFontSize) << "the font engine fails on more";
    EXPECT_EQ(shape.m_numberFontSize, 12) << "no size at all is the default";
    EXPECT_EQ(shape.m_number, ModelNumbers::kMaxNumber);
    // The style is bounded only by the range of int.
    EXPECT_EQ(shape.m_style, std::numeric_limits<int>::max());
}

TEST(ShapeElement, ColoursComeBackAsTheyWereSaved)
{
    const struct
    {
        const char* stored;
        wxColour read;
        const char* written;
    } cases[] = {
        {"#FF8000", wxColour(255, 128, 0), "rgb(255, 128, 0)"},
        {"CYAN", wxColour(0, 255, 255), "cyan"},
        {"medium orchid", wxColour(147, 112, 219), "medium orchid"},
        {"green", wxColour(0, 255, 0), "green"},
        {"rgb(1, 2, 3)", wxColour(1, 2, 3), "rgb(1, 2, 3)"},
    };
    for (const auto& c : cases)
    {
        Shape shape(wxPoint(0, 0), 0, nullptr);
        const auto pNode = Element({{"fillColor", c.stored}});
        shape.LoadFromXml(TreeOf(*pNode).Root());
        EXPECT_EQ(shape.m_fillColour, c.read) << c.stored;
        EXPECT_EQ(Save(shape)->GetAttribute("fillColor"), c.written) << c.stored;
    }

    Shape shape(wxPoint(0, 0), 0, nullptr);
    const auto pNode = Element({{"fillColor", "no such colour"}, {"textColor", "white"}});
    shape.LoadFromXml(TreeOf(*pNode).Root());
    // An unknown colour name leaves the colour invalid without affecting the other colours in the
    // element.
    EXPECT_FALSE(shape.m_fillColour.IsOk());
    EXPECT_EQ(shape.m_textColour, *wxWHITE);
}

TEST(ShapeElement, NegativeSizesAreStoredAsTheyAre)
{
    Shape shape(wxPoint(0, 0), 0, nullptr);
    // A rectangle with negative width and height, as a dragged box can have.
    shape.m_rect = wxRect(10, 20, -30, -40);
    const auto pNode = Save(shape);
    EXPECT_EQ(pNode->GetAttribute("width"), "-30");
    EXPECT_EQ(pNode->GetAttribute("height"), "-40");
    Shape read(wxPoint(0, 0), 0, nullptr);
    read.LoadFromXml(TreeOf(*pNode).Root());
    // Negative sizes are neither flipped nor clamped to zero, on saving or on reading.
    EXPECT_EQ(read.m_rect, wxRect(10, 20, -30, -40));
}

TEST(ShapeElement, EveryKindRoundTripsThroughADocument)
{
    FakeShapeHost host;
    host.m_fillColour = wxColour(147, 112, 219);
    host.m_textColour = wxColour(12, 34, 56);
    // Each pair holds a saved shape and a blank shape of the same kind to read it back into.
    std::vector<std::pair<std::unique_ptr<Shape>, std::unique_ptr<Shape>>> kinds;
    kinds.emplace_back(std::make_unique<Shape>(wxPoint(300, 200), 2, &host),
                       std::make_unique<Shape>(wxPoint(0, 0), 0, &host));
    kinds.emplace_back(std::make_unique<Hex>(wxPoint(300, 200), 0, &host),
                       std::make_unique<Hex>(wxPoint(0, 0), 0, &host));
    kinds.emplace_back(std::make_unique<Hex>(wxPoint(300, 200), 1, &host),
                       std::make_unique<Hex>(wxPoint(0, 0), 0, &host));
    kinds.emplace_back(std::make_unique<Circle>(wxPoint(300, 200), &host),
                       std::make_unique<Circle>(wxPoint(0, 0), &host));
    kinds.emplace_back(std::make_unique<Title>("A title", wxPoint(300, 200), &host),
                       std::make_unique<Title>("", wxPoint(0, 0), &host));
    for (auto& [pOriginal, pRead] : kinds)
    {
        // Quotes, angle brackets, ampersands, a non-ASCII letter, a line break in the note and a
        // pen colour with alpha 128 must all survive XML escaping and UTF-8.
        pOriginal->m_text = "Quotes \" and <angles> & ampersands, é";
        pOriginal->m_note = "first line\nsecond line";
        pOriginal->m_fileName = "/home/someone/plans/next.hxm";
        pOriginal->m_url = "https://example.org/?a=1&b=2";
        pOriginal->m_number = 42;
        pOriginal->m_isClustered = true;
        pOriginal->m_penColour = wxColour(1, 2, 3, 128);
        if (pOriginal->m_objName == "CIRCLE")
            pOriginal->SetRect(100, 100, 240, 180); // an ellipse stays one

        const auto pNode = ThroughDocument(Save(*pOriginal));
        pRead->LoadFromXml(TreeOf(*pNode).Root());
        const wxString name = pOriginal->m_objName;
        EXPECT_EQ(pRead->m_objName, name);
        EXPECT_EQ(pRead->m_style, pOriginal->m_style) << name;
        EXPECT_EQ(pRead->m_rect, pOriginal->m_rect) << name;
        EXPECT_EQ(pRead->m_text, pOriginal->m_text) << name;
        EXPECT_EQ(pRead->m_note, pOriginal->m_note) << name;
        EXPECT_EQ(pRead->m_fileName, pOriginal->m_fileName) << name;
        EXPECT_EQ(pRead->m_url, pOriginal->m_url) << name;
        EXPECT_EQ(pRead->m_number, 42) << name;
        EXPECT_TRUE(pRead->m_isClustered) << name;
        EXPECT_EQ(pRead->m_fillColour, pOriginal->m_fillColour) << name;
        EXPECT_EQ(pRead->m_textColour, pOriginal->m_textColour) << name;
        EXPECT_EQ(pRead->m_penColour, pOriginal->m_penColour) << name;
        // Saving the read shape again must give the same attributes in the same order as the
        // original, so nothing is lost on the way through.
        EXPECT_EQ(AttributesOf(*Save(*pRead)), AttributesOf(*Save(*pOriginal))) << name;
        if (auto* pHex = dynamic_cast<Hex*>(pOriginal.get()))
        {
            // For Hex, the vertices of the read shape must also equal the original's.
            EXPECT_EQ(static_cast<Hex*>(pRead.get())->m_vertices, pHex->m_vertices);
        }
    }
}
