// One place builds an object of the kind a "Shape" element names, for the
// model file and for cluster members alike.
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <memory>
#include <typeinfo>

#include "ElementTree.h"
#include "FakeShapeHost.h"
#include "shapes/Circle.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/ModelNumbers.h"
#include "shapes/ShapeFactory.h"
#include "shapes/Title.h"

namespace
{

TEST(ShapeFactory, BuildsTheKindTheElementNames)
{
    struct Case
    {
        const char* objName;
        const std::type_info* kind; // null: nothing is built
    };
    // Names are case-sensitive: "hex" builds nothing. CLUSTER and unknown kinds give null.
    const Case cases[] = {
        {"RECTANGLE", &typeid(Shape)},
        {"CIRCLE", &typeid(Circle)},
        {"TITLE", &typeid(Title)},
        {"LINE", &typeid(Line)},
        {"HEX", &typeid(Hex)},
        {"FLATHEX", &typeid(Hex)},
        {"CLUSTER", nullptr},
        {"ARROW", nullptr},
        {"hex", nullptr},
        {"", nullptr},
    };
    FakeShapeHost host;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.objName);
        wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
        node.AddAttribute("ObjName", c.objName);
        // FLATHEX is stored as a style-1 element.
        node.AddAttribute("style", wxString(c.objName) == "FLATHEX" ? "1" : "0");
        node.AddAttribute("x", "40");
        node.AddAttribute("y", "50");
        node.AddAttribute("width", "60");
        node.AddAttribute("height", "70");
        node.AddAttribute("text", "read");
        std::unique_ptr<Shape> shape(ShapeFactory::CreateFromElement(TreeOf(node).Root(), &host));
        // IsFreeShapeKind is true exactly for the names that build an object.
        EXPECT_EQ(ShapeFactory::IsFreeShapeKind(c.objName), c.kind != nullptr);
        if (!c.kind)
        {
            EXPECT_EQ(shape, nullptr);
            continue;
        }
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(typeid(*shape), *c.kind);
        EXPECT_EQ(shape->m_objName, c.objName);
        EXPECT_EQ(shape->m_canvas, &host);
        EXPECT_EQ(shape->m_text, "read");
        // A Line takes its position from its own end-point attributes, so the rectangle attributes
        // are not checked for it.
        if (c.kind != &typeid(Line))
        {
            EXPECT_EQ(shape->m_rect, wxRect(40, 50, 60, 70));
        }
        shape->m_deleting = true;
    }
}

TEST(ShapeFactory, LineTakesItsOwnAttributesAndDefaults)
{
    FakeShapeHost host;
    host.m_lineWidth = 10;
    host.m_lineColour = *wxRED;
    wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
    node.AddAttribute("ObjName", "LINE");
    node.AddAttribute("startX", "10");
    node.AddAttribute("startY", "20");
    node.AddAttribute("endX", "30");
    node.AddAttribute("endY", "40");
    // The host's line width of 10 and red colour are set, but the element's defaults win over
    // them.
    std::unique_ptr<Shape> shape(ShapeFactory::CreateFromElement(TreeOf(node).Root(), &host));
    auto* pLine = dynamic_cast<Line*>(shape.get());
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->m_start, wxPoint(10, 20));
    EXPECT_EQ(pLine->m_end, wxPoint(30, 40));
    // A missing width reads as 1, and the fill is black rather than the host's red.
    EXPECT_EQ(pLine->m_lineWidth, 1);
    EXPECT_EQ(pLine->m_fillColour, *wxBLACK);
    EXPECT_TRUE(pLine->m_text.empty());
}

} // namespace

// A damaged file's coordinate that no int can hold reads without undefined
// behaviour (the sanitizer build aborts on it).
TEST(ShapeFactory, HugeOrNanCoordinatesReadSafely)
{
    // Each value is far outside int range or not a number at all; the only requirement is that an
    // object is still built.
    for (const char* value : {"1e300", "-1e300", "nan", "inf"})
    {
        wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
        node.AddAttribute("ObjName", "CIRCLE");
        node.AddAttribute("x", value);
        node.AddAttribute("y", value);
        std::unique_ptr<Shape> pShape(
            ShapeFactory::CreateFromElement(TreeOf(node).Root(), nullptr));
        EXPECT_NE(pShape, nullptr) << value;
    }
}

// Line widths and ends from a file stay within what drawing and the handles'
// sizes can use.
TEST(ShapeFactory, LineWidthsAndEndsAreBounded)
{
    const struct
    {
        const char* width;
        int expected;
    } cases[] = {{"0", 1}, {"-4", 1}, {"abc", 1}, {"7", 7}, {"99999999999", 100}};
    for (const auto& c : cases)
    {
        wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
        node.AddAttribute("ObjName", "LINE");
        node.AddAttribute("startX", "-99999999999");
        node.AddAttribute("endY", "2147483647");
        node.AddAttribute("lineWidth", c.width);
        std::unique_ptr<Shape> shape(ShapeFactory::CreateFromElement(TreeOf(node).Root(), nullptr));
        auto* pLine = dynamic_cast<Line*>(shape.get());
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->m_lineWidth, c.expected) << c.width;
        // Worked example: a start x far below the limit becomes -kMaxPoint, while the missing
        // start y and end x read as 0.
        EXPECT_EQ(pLine->m_start, wxPoint(-ModelNumbers::kMaxPoint, 0));
        // An end y of INT_MAX is brought down to kMaxPoint.
        EXPECT_EQ(pLine->m_end, wxPoint(0, ModelNumbers::kMaxPoint));
    }
}
