/*
 * Checks the Hex shape in its two styles, 0 for the pointy hexagon and 1 for the flat one, through
 * construction, sizing, outline crossing, hit testing, moving, cloning, arrow routing, text
 * placement, drawing and its element in the model file. The two vertex tables are the hexagons
 * built around (500, 400) and serve as expected values across the tests. HexElement writes a Shape
 * element with Point children the way a file holds one. Each reading test passes that element
 * through TreeOf(...).Root() to LoadFromXml, including damaged, crossed and out-of-range corners
 * that must still leave six usable vertices.
 */
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "ElementTree.h"
#include "FakeShapeHost.h"
#include "ShapePicture.h"
#include "shapes/Arrow.h"
#include "shapes/Hex.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Segment.h"

namespace
{
// Pointy style at centre (500, 400): x spans 414 to 586 and y 300 to 500, so the inclusive
// bounding box the tests expect is 586 - 414 + 1 = 173 wide and 201 high.
const std::vector<wxPoint> kPointyAt500x400 = {{414, 351}, {500, 300}, {586, 351},
                                               {586, 449}, {500, 500}, {414, 449}};
// Flat style at the same centre spans 400 to 600 across and 314 to 486 down, so its box is 201 by
// 173, and the first vertex sits 100 left of the centre.
const std::vector<wxPoint> kFlatAt500x400 = {{400, 400}, {450, 314}, {550, 314},
                                             {600, 400}, {550, 486}, {450, 486}};

// The element gets a fixed rectangle (100, 100, 173, 201) that need not agree with the points;
// style 1 sets the object name FLATHEX, any other style HEX.
std::unique_ptr<wxXmlNode> HexElement(const std::vector<wxPoint>& points, int style = 0)
{
    auto pNode = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Shape");
    pNode->AddAttribute("ObjName", style == 1 ? "FLATHEX" : "HEX");
    pNode->AddAttribute("style", wxString::Format("%d", style));
    pNode->AddAttribute("x", "100");
    pNode->AddAttribute("y", "100");
    pNode->AddAttribute("width", "173");
    pNode->AddAttribute("height", "201");
    pNode->AddAttribute("IsVisible", "1");
    // One Point child per given vertex, in order, with x written before y; an empty list gives an
    // element with no points.
    for (const wxPoint& p : points)
    {
        auto* pPoint = new wxXmlNode(wxXML_ELEMENT_NODE, "Point");
        pPoint->AddAttribute("x", wxString::Format("%d", p.x));
        pPoint->AddAttribute("y", wxString::Format("%d", p.y));
        pNode->AddChild(pPoint);
    }
    return pNode;
}
} // namespace

TEST(Hex, VerticesAndBoundingBoxOfBothStyles)
{
    Hex pointy(wxPoint(500, 400), 0, nullptr);
    EXPECT_EQ(pointy.m_vertices, kPointyAt500x400);
    EXPECT_EQ(pointy.m_rect, wxRect(414, 300, 173, 201));
    // The anchor keeps the construction point, the centre, not the box corner.
    EXPECT_EQ(pointy.m_anchor, wxPoint(500, 400));
    EXPECT_EQ(pointy.m_objName, "HEX");
    EXPECT_EQ(pointy.m_style, 0);

    Hex flat(wxPoint(500, 400), 1, nullptr);
    EXPECT_EQ(flat.m_vertices, kFlatAt500x400);
    EXPECT_EQ(flat.m_rect, wxRect(400, 314, 201, 173));
    EXPECT_EQ(flat.m_objName, "FLATHEX");
    EXPECT_EQ(flat.m_style, 1);
}

TEST(Hex, Defaults)
{
    Hex loose(wxPoint(0, 0), 0, nullptr);
    EXPECT_FALSE(loose.m_selected);
    EXPECT_EQ(loose.m_penWidth, 1);
    EXPECT_EQ(loose.m_fillColour, wxColour(0, 255, 255));
    EXPECT_EQ(loose.m_textColour, *wxBLACK);
    EXPECT_EQ(loose.m_fontSize, 12);
    EXPECT_EQ(loose.m_numberFontSize, 12);

    // With a host, the fill colour and font size come from it instead of the defaults checked
    // above.
    FakeShapeHost host;
    host.m_fillColour = wxColour(1, 2, 3);
    host.m_shapeFontSize = 20;
    Hex onPage(wxPoint(0, 0), 1, &host);
    EXPECT_EQ(onPage.m_fillColour, wxColour(1, 2, 3));
    EXPECT_EQ(onPage.m_fontSize, 20);
}

TEST(Hex, SetSizeCentreAndRadius)
{
    for (int style : {0, 1})
    {
        Hex hex(wxPoint(500, 400), style, nullptr);
        const std::vector<wxPoint> built = hex.m_vertices;
        const wxRect rect = hex.m_rect;
        EXPECT_TRUE(hex.SetSize(150));
        EXPECT_EQ(hex.m_vertices, built) << "size 150 is the construction table";
        EXPECT_EQ(hex.m_rect, rect);
        // The centre is checked after the resize to show the hexagon is rebuilt around the same
        // point.
        EXPECT_EQ(hex.GetCenter(), wxPoint(500, 400));
        EXPECT_EQ(hex.GetRadius(), style == 0 ? 99 : 100);
    }
}

TEST(Hex, OutlineCrossing)
{
    Hex hex(wxPoint(500, 400), 0, nullptr);
    wxPoint out(-1, -1);
    // A ray from the centre to the right leaves the pointy hexagon through its vertical right side
    // at x 586, between y 351 and 449, so the crossing is (586, 400); straight up it leaves
    // through the top vertex (500, 300).
    EXPECT_TRUE(hex.GetIntersection(Segment(500, 400, 1000, 400), out));
    EXPECT_EQ(out, wxPoint(586, 400));
    EXPECT_TRUE(hex.GetIntersection(Segment(500, 400, 500, 0), out));
    EXPECT_EQ(out, wxPoint(500, 300));

    // Reset so the last check can show that the failed calls leave the output point untouched.
    out = wxPoint(-1, -1);
    EXPECT_FALSE(hex.GetIntersection(Segment(500, 400, 520, 410), out)) << "ends inside";
    EXPECT_FALSE(hex.GetIntersection(Segment(0, 0, 100, 0), out)) << "misses";
    EXPECT_EQ(out, wxPoint(-1, -1));
}

TEST(Hex, HitTestFollowsThePolygon)
{
    Hex hex(wxPoint(500, 400), 0, nullptr);
    EXPECT_TRUE(hex.Contains(wxPoint(500, 400)));
    EXPECT_TRUE(hex.Contains(wxPoint(500, 305)));
    // (416, 302) lies inside the box that starts at (414, 300) but above the slanted edge from
    // (414, 351) to (500, 300), so only the polygon test rejects it.
    EXPECT_FALSE(hex.Contains(wxPoint(416, 302))) << "corner of the box, outside the polygon";
    EXPECT_FALSE(hex.Contains(wxPoint(584, 498)));
    // A hidden hexagon reports no hit, even at its centre.
    hex.m_isVisible = false;
    EXPECT_FALSE(hex.Contains(wxPoint(500, 400)));
}

TEST(Hex, MoveAndClone)
{
    Hex hex(wxPoint(500, 400), 0, nullptr);
    // Vertices and box shift by the offset, 414 + 10 = 424 and 300 - 5 = 295, while the anchor
    // keeps the construction centre.
    hex.Move(wxPoint(10, -5));
    std::vector<wxPoint> moved = kPointyAt500x400;
    for (wxPoint& p : moved)
        p += wxPoint(10, -5);
    EXPECT_EQ(hex.m_vertices, moved);
    EXPECT_EQ(hex.m_rect, wxRect(424, 295, 173, 201));
    EXPECT_EQ(hex.m_anchor, wxPoint(500, 400));

    hex.m_text = "copy me";
    // The copy must own its vertices: moving it at the end leaves the original where it was. It
    // also starts with no arrows.
    std::unique_ptr<Shape> pCopy(hex.Clone());
    ASSERT_EQ(typeid(*pCopy), typeid(Hex));
    Hex& copy = static_cast<Hex&>(*pCopy);
    EXPECT_EQ(copy.m_vertices, hex.m_vertices);
    EXPECT_EQ(copy.m_text, "copy me");
    EXPECT_EQ(copy.m_rect, hex.m_rect);
    EXPECT_TRUE(copy.m_arrows.empty());
    copy.Move(wxPoint(100, 100));
    EXPECT_EQ(hex.m_vertices, moved);
}

// A hexagon moves its own vertices: its arrows must be routed again with it.
TEST(Hex, MovingRoutesItsArrowsAgain)
{
    Hex tail(wxPoint(100, 400), 0, nullptr);
    Hex head(wxPoint(600, 400), 0, nullptr);
    // The arrow ends on the outlines: the tail centred at x 100 has its right side at 100 + 86 =
    // 186, and the head centred at x 600 has its left side at 600 - 86 = 514.
    Arrow arrow(&tail, &head, 1);
    ASSERT_FALSE(arrow.m_hidden);
    // Level hexagons: the arrow leaves the right side and reaches the left one.
    EXPECT_EQ(arrow.m_tailPt, wxPoint(186, 400));
    EXPECT_EQ(arrow.m_headPt, wxPoint(514, 400));

    // Moving the tail by 50 puts its right side at 236, and moving the head back by 30 puts its
    // left side at 484; each move updates the arrow with no further call.
    tail.Move(wxPoint(50, 0));
    EXPECT_EQ(arrow.m_tailPt, wxPoint(236, 400));
    head.Move(wxPoint(-30, 0));
    EXPECT_EQ(arrow.m_headPt, wxPoint(484, 400));
    arrow.Detach();
}

TEST(Hex, ElementHasSixPointChildren)
{
    Hex hex(wxPoint(500, 400), 0, nullptr);
    wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
    // The saved x and y are the box's top-left corner (414, 300), not the anchor.
    hex.SaveToXml(&node);
    EXPECT_EQ(node.GetAttribute("ObjName"), "HEX");
    EXPECT_EQ(node.GetAttribute("x"), "414");
    EXPECT_EQ(node.GetAttribute("y"), "300");
    EXPECT_EQ(node.GetAttribute("width"), "173");
    EXPECT_EQ(node.GetAttribute("height"), "201");
    std::vector<wxPoint> points;
    // Every child must be a Point whose first attribute is x and second is y; their values, read
    // in order, give the construction table.
    for (wxXmlNode* pChild = node.GetChildren(); pChild; pChild = pChild->GetNext())
    {
        EXPECT_EQ(pChild->GetName(), "Point");
        wxXmlAttribute* pAttr = pChild->GetAttributes();
        ASSERT_NE(pAttr, nullptr);
        EXPECT_EQ(pAttr->GetName(), "x");
        ASSERT_NE(pAttr->GetNext(), nullptr);
        EXPECT_EQ(pAttr->GetNext()->GetName(), "y");
        points.emplace_back(wxAtoi(pChild->GetAttribute("x")), wxAtoi(pChild->GetAttribute("y")));
    }
    EXPECT_EQ(points, kPointyAt500x400);

    // Negative coordinates keep their sign: the flat hexagon's first vertex lies 100 left of the
    // centre -500, at -600.
    Hex negative(wxPoint(-500, -400), 1, nullptr);
    wxXmlNode negNode(wxXML_ELEMENT_NODE, "Shape");
    negative.SaveToXml(&negNode);
    EXPECT_EQ(negNode.GetChildren()->GetAttribute("x"), "-600");
}

TEST(Hex, ReadingSkipsOtherChildren)
{
    auto pNode = HexElement(kFlatAt500x400, 1);
    // A stranger between the points, and a point named in other case.
    wxXmlNode* pFirst = pNode->GetChildren();
    // A Label with x and y is inserted after the first point, then a lowercase "point" and a text
    // node are appended; only the six Point elements are read, so the name match is case
    // sensitive.
    auto* pOther = new wxXmlNode(wxXML_ELEMENT_NODE, "Label");
    pOther->AddAttribute("x", "1");
    pOther->AddAttribute("y", "1");
    pNode->InsertChildAfter(pOther, pFirst);
    auto* pCase = new wxXmlNode(wxXML_ELEMENT_NODE, "point");
    pNode->AddChild(pCase);
    pNode->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "", "text"));

    Hex hex(wxPoint(0, 0), 0, nullptr);
    // Loading also takes the style and object name from the element, replacing the style 0 the
    // hexagon was built with.
    hex.LoadFromXml(TreeOf(*pNode).Root());
    EXPECT_EQ(hex.m_vertices, kFlatAt500x400);
    EXPECT_EQ(hex.m_objName, "FLATHEX");
    EXPECT_EQ(hex.m_style, 1);
    // The element's rectangle (100, 100, 173, 201) disagrees with its points:
    // the hexagon is where its points draw it.
    EXPECT_EQ(hex.m_rect, wxRect(400, 314, 201, 173));
}

TEST(Hex, ElementWithoutSixPointsGetsTheStandardHexagonOfItsRectangle)
{
    // Zero, three and eight points: too few and too many are both treated as damage.
    const std::vector<std::vector<wxPoint>> damaged = {
        {},
        {{1, 1}, {2, 2}, {3, 3}},
        {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}},
    };
    for (int style : {0, 1})
        for (const auto& points : damaged)
        {
            auto pNode = HexElement(points, style);
            Hex hex(wxPoint(0, 0), 0, nullptr);
            hex.LoadFromXml(TreeOf(*pNode).Root());
            // ASSERT rather than EXPECT, because the checks below compare and walk the six
            // vertices.
            ASSERT_EQ(hex.m_vertices.size(), 6u) << points.size() << " points";
            // The pointy standard in (100, 100, 173, 201) is the one built at
            // (186, 200); the flat one is squeezed into the same box.
            if (style == 0)
            {
                // The pointy standard centred at (186, 200) has its box at 186 - 86 = 100 and 200
                // - 100 = 100, 173 by 201, which matches the element's rectangle.
                EXPECT_EQ(hex.m_vertices, Hex(wxPoint(186, 200), 0, nullptr).m_vertices);
            }
            for (const wxPoint& v : hex.m_vertices)
                EXPECT_TRUE(wxRect(100, 100, 173, 201).Contains(v));

            // Everything that reads the vertices works on the six.
            wxPoint out;
            // Each of these calls reads the vertices, so running them on the repaired hexagon
            // shows none of them fails on it.
            EXPECT_TRUE(hex.Contains(wxPoint(186, 200)));
            EXPECT_TRUE(hex.GetIntersection(Segment(186, 200, 1000, 200), out));
            EXPECT_NE(hex.GetBoundingRect(), nullptr);
            hex.Move(wxPoint(5, 5));
            ShapePicture picture;
            picture.PaintPlain([&](wxDC& dc) { hex.DrawPlain(dc); });
            picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { hex.Draw(dc, gc); });
            wxXmlNode saved(wxXML_ELEMENT_NODE, "Shape");
            hex.SaveToXml(&saved);
        }
}

TEST(Hex, TextIsMeasuredWithoutTheZoom)
{
    FakeShapeHost host;
    Hex hex(wxPoint(500, 400), 0, &host);
    hex.m_text = "idea";
    // The text box starts 5 right of the box's left edge, at 419, and ends at its right edge, 419
    // + 168 = 414 + 173. It is centred vertically on y 400, whatever the measured height th.
    hex.CalcTextRect();
    const wxRect atOne = hex.m_textRect;
    const int th = atOne.height;
    EXPECT_EQ(atOne, wxRect(419, 300 + 100 - th / 2, 168, th));
    // Doubling the host's zoom must leave the rectangle as it was.
    host.m_zoom = 2.0;
    hex.CalcTextRect();
    EXPECT_EQ(hex.m_textRect, atOne);
}

TEST(HexDraw, BodyFillsThePolygonOnly)
{
    FakeShapeHost host;
    host.m_solidColour = true;
    host.m_fillColour = wxColour(0, 128, 255);
    // Centred at (150, 150), the box runs from (64, 50) and is 173 by 201; the ink must stay
    // within one pixel around it.
    Hex hex(wxPoint(150, 150), 0, &host);
    ShapePicture picture;
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { hex.Draw(dc, gc); });
    EXPECT_EQ(picture.At(150, 150), wxColour(0, 128, 255));
    EXPECT_TRUE(picture.IsWhite(66, 52)) << "corner of the bounding box";
    EXPECT_EQ(picture.InkBox(), wxRect(63, 49, 175, 203).Intersect(picture.InkBox()));

    // When selected, the outline at the top vertex (150, 50) turns strongly red.
    hex.SetSelected(true);
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { hex.Draw(dc, gc); });
    const wxColour top = picture.At(150, 50);
    EXPECT_GT(top.Red(), 200);
    EXPECT_LT(top.Green(), 60);

    // Without a solid fill the body is a gradient, so the centre differs from the plain colour and
    // the upper-left point is redder than the lower-right one.
    host.m_solidColour = false;
    hex.SetSelected(false);
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { hex.Draw(dc, gc); });
    EXPECT_NE(picture.At(150, 150), wxColour(0, 128, 255)) << "gradient, not flat";
    EXPECT_GT(picture.At(100, 80).Red(), picture.At(200, 220).Red());

    // DrawPlain fills with the flat colour even with the solid setting off, and outlines the
    // polygon in black, as the left vertical edge at x 64 shows.
    picture.PaintPlain([&](wxDC& dc) { hex.DrawPlain(dc); });
    EXPECT_EQ(picture.At(150, 150), wxColour(0, 128, 255));
    EXPECT_TRUE(picture.IsWhite(66, 52));
    EXPECT_EQ(picture.At(64, 150), *wxBLACK) << "left edge";
}

TEST(HexDraw, IconsSitOnTheBoundingBox)
{
    FakeShapeHost host;
    host.m_solidColour = true;
    host.m_fillColour = *wxWHITE;
    Hex hex(wxPoint(150, 150), 0, &host);
    // The icon is drawn only while a URL is set, so the two pictures differ by the icon alone.
    hex.m_url = "https://example.org";
    ShapePicture with, without;
    with.Paint([&](wxDC& dc, wxGraphicsContext* gc) { hex.Draw(dc, gc); });
    hex.m_url.clear();
    without.Paint([&](wxDC& dc, wxGraphicsContext* gc) { hex.Draw(dc, gc); });
    // The link icon is centred at the top: 32 x 32 at (x + 70, y + 9).
    int changed = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (with.At(x, y) != without.At(x, y))
            {
                ++changed;
                // The box corner (64, 50) plus the offsets gives (134, 59); every changed pixel
                // must fall in that 32 by 32 square.
                EXPECT_TRUE(wxRect(64 + 70, 50 + 9, 32, 32).Contains(x, y)) << x << "," << y;
            }
    // Requiring over 50 changed pixels keeps the check from passing when no icon is drawn.
    EXPECT_GT(changed, 50);
}

TEST(Hex, CornersFarFromTheOriginReadBackAsTheSameNumbers)
{
    // Six significant digits would write 1234481 as "1.23448e+06".
    for (const wxPoint centre : {wxPoint(1234567, -7654321), wxPoint(-9999000, 9999000)})
        for (int style : {0, 1})
        {
            // At centre x 1234567, the pointy hexagon's first vertex is 1234567 - 86 = 1234481,
            // the value named above.
            Hex hex(centre, style, nullptr);
            wxXmlNode node(wxXML_ELEMENT_NODE, "Shape");
            hex.SaveToXml(&node);
            EXPECT_EQ(node.GetChildren()->GetAttribute("x"),
                      wxString::Format("%d", hex.m_vertices[0].x));
            Hex read(wxPoint(0, 0), 0, nullptr);
            // Both vertices and box must read back exactly.
            read.LoadFromXml(TreeOf(node).Root());
            EXPECT_EQ(read.m_vertices, hex.m_vertices);
            EXPECT_EQ(read.m_rect, hex.m_rect);
        }
}

TEST(Hex, CornersInTheOldGeneralFormAndOutOfRangeAreRead)
{
    // Files written with the general format hold "1.000414e+06" for 1000414.
    auto pNode = HexElement({});
    for (const wxPoint& p : kPointyAt500x400)
    {
        auto* pPoint = new wxXmlNode(wxXML_ELEMENT_NODE, "Point");
        // "%.6e" writes 1000414.0 as 1.000414e+06, which the reader must take back as 1000414.
        pPoint->AddAttribute("x", wxString::Format("%.6e", p.x + 1000000.0));
        pPoint->AddAttribute("y", wxString::Format("%d", p.y));
        pNode->AddChild(pPoint);
    }
    Hex hex(wxPoint(0, 0), 0, nullptr);
    hex.LoadFromXml(TreeOf(*pNode).Root());
    EXPECT_EQ(hex.m_vertices[0], wxPoint(1000414, 351));
    EXPECT_EQ(hex.m_vertices[5], wxPoint(1000414, 449));
    // Only x was offset, so the y values and the size 173 by 201 are the table's.
    EXPECT_EQ(hex.m_rect, wxRect(1000414, 300, 173, 201));

    // A damaged one may hold anything: corners far beyond the range.
    auto pFar = HexElement(kPointyAt500x400);
    for (wxXmlNode* pPoint = pFar->GetChildren(); pPoint; pPoint = pPoint->GetNext())
    {
        pPoint->DeleteAttribute("x");
        // Each x is replaced by a value far below any int.
        pPoint->AddAttribute("x", "-99999999999999999999");
    }
    Hex far(wxPoint(0, 0), 0, nullptr);
    far.LoadFromXml(TreeOf(*pFar).Root());
    for (const wxPoint& v : far.m_vertices)
        EXPECT_EQ(v.x, -ModelNumbers::kMaxPoint);
    EXPECT_EQ(far.m_rect, wxRect(-ModelNumbers::kMaxPoint, 300, 1, 201));
}

// Six points whose edges cross leave the centre of their box outside, where
// an arrow to the hexagon is stored and found again: they become the
// standard hexagon of the style in that box.
TEST(Hex, CrossedCornersBecomeTheStandardHexagonOfTheirBox)
{
    std::vector<wxPoint> crossed = kFlatAt500x400;
    // Dragging the left corner from 400 to 650 makes x span 450 to 650, giving the box checked
    // below, whose centre (550, 400) the crossed edges leave outside.
    crossed[0] = wxPoint(650, 400); // the left corner dragged past the right one
    auto pNode = HexElement(crossed, 1);
    Hex hex(wxPoint(0, 0), 0, nullptr);
    hex.LoadFromXml(TreeOf(*pNode).Root());
    const wxRect box(450, 314, 201, 173);
    EXPECT_EQ(hex.m_rect, box);
    EXPECT_NE(hex.m_vertices, crossed);
    // Contains reports no hit for hidden hexagons, so visibility is set before testing the box
    // centre.
    hex.m_isVisible = true;
    EXPECT_TRUE(hex.Contains(wxPoint(box.x + box.width / 2, box.y + box.height / 2)));

    // A hexagon a hand has bent but not crossed keeps its points.
    std::vector<wxPoint> bent = kFlatAt500x400;
    // At x 440 the corner stays left of the other vertices, which start at 450, so no edges cross
    // and the six points are kept as given.
    bent[0] = wxPoint(440, 400);
    Hex kept(wxPoint(0, 0), 0, nullptr);
    kept.LoadFromXml(TreeOf(*HexElement(bent, 1)).Root());
    EXPECT_EQ(kept.m_vertices, bent);
}
