/*
 * Checks Circle against fixed numbers for its rectangle, radius, crossing point along a segment,
 * hit test, clone and drawing. Geometry tests pass a null host, so those methods need no page.
 * Tests that read colours or zoom use FakeShapeHost, whose fields are set before the shape is
 * built or drawn. ShapePicture paints each Draw or DrawPlain call into a picture whose pixels are
 * then read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "shapes/Circle.h"
#include "FakeShapeHost.h"
#include "shapes/Segment.h"
#include "ShapePicture.h"

TEST(Circle, Construction)
{
    FakeShapeHost host;
    host.m_fillColour = wxColour(9, 9, 9);
    // The expected rectangle is 180 square and centred on (190, 190), so the given y of 167 is not
    // the centre.
    Circle circle(wxPoint(190, 167), &host);
    EXPECT_EQ(circle.m_rect, wxRect(100, 100, 180, 180));
    EXPECT_EQ(circle.m_anchor, wxPoint(100, 100));
    EXPECT_EQ(circle.m_objName, "CIRCLE");
    EXPECT_EQ(circle.m_style, 0);
    EXPECT_EQ(circle.m_fillColour, wxColour(9, 9, 9));
    EXPECT_EQ(circle.m_penWidth, 1);
    EXPECT_EQ(circle.GetRadius(), 90);
    // After resizing, the top-left corner stays at (100, 100) and only the size changes.
    EXPECT_TRUE(circle.SetSize(100));
    EXPECT_EQ(circle.m_rect, wxRect(100, 100, 120, 120));
}

TEST(Circle, OutlineCrossingBisects)
{
    Circle circle(wxPoint(190, 167), nullptr);
    wxPoint out;
    // Samples at t = 0.24, 0.38, 0.44 lie inside, 0.5, 0.48, 0.46 outside.
    EXPECT_TRUE(circle.GetIntersection(Segment(190, 190, 390, 190), out));
    // The segment runs 200 px right from the centre, and the ellipse ends at x 280. Bisection
    // keeps the last inside sample, t = 0.44, giving 190 + 0.44 * 200 = 278.
    EXPECT_EQ(out, wxPoint(278, 190));
    // Ending inside: the last sample is t = 0.98, never the end itself.
    EXPECT_TRUE(circle.GetIntersection(Segment(190, 190, 240, 190), out));
    // 0.98 * 50 = 49 px along the segment.
    EXPECT_EQ(out, wxPoint(190 + 49, 190));
    // Starting outside: nothing is inside, the start comes back.
    EXPECT_TRUE(circle.GetIntersection(Segment(500, 500, 600, 600), out));
    EXPECT_EQ(out, wxPoint(500, 500));
    // A crossing at a zero coordinate is still a crossing.
    Circle atOrigin(wxPoint(90, 67), nullptr);
    // Built with the same offsets as above, the rectangle is (0, 0, 180, 180). The segment runs
    // down its left edge, so the point found must keep x = 0.
    EXPECT_TRUE(atOrigin.GetIntersection(Segment(0, 90, 0, -200), out));
    EXPECT_EQ(out.x, 0);
}

TEST(Circle, HitTestFollowsTheEllipse)
{
    Circle circle(wxPoint(190, 167), nullptr);
    const wxPoint centre(190, 190);
    EXPECT_TRUE(circle.Contains(centre));
    // Each point is 85 px from the centre along an axis, inside the radius of 90.
    for (const wxPoint& inside :
         {wxPoint(105, 190), wxPoint(274, 190), wxPoint(190, 105), wxPoint(190, 274)})
        EXPECT_TRUE(circle.Contains(inside)) << inside.x << "," << inside.y;
    // These points lie inside the rectangle but about 124 px from the centre diagonally, outside
    // the ellipse.
    for (const wxPoint& corner :
         {wxPoint(102, 102), wxPoint(277, 102), wxPoint(102, 277), wxPoint(277, 277)})
        EXPECT_FALSE(circle.Contains(corner)) << corner.x << "," << corner.y;
    // The rectangle covers x 100 to 279, so 280 is just past its right edge.
    EXPECT_FALSE(circle.Contains(wxPoint(280, 190))) << "outside the rectangle";
    circle.m_isVisible = false;
    EXPECT_FALSE(circle.Contains(centre));
}

TEST(Circle, Clone)
{
    FakeShapeHost host;
    Circle circle(wxPoint(190, 167), &host);
    circle.m_text = "round";
    circle.SetRect(10, 10, 300, 100);
    std::unique_ptr<Shape> pCopy(circle.Clone());
    // typeid of the dereferenced pointer gives the dynamic type, so a Shape copy would fail here.
    EXPECT_EQ(typeid(*pCopy), typeid(Circle));
    EXPECT_EQ(pCopy->m_rect, wxRect(10, 10, 300, 100));
    EXPECT_EQ(pCopy->m_text, "round");
    EXPECT_EQ(pCopy->m_objName, "CIRCLE");
    EXPECT_TRUE(pCopy->m_arrows.empty());
}

TEST(CircleDraw, EllipseBodyOnScreenAndInPrint)
{
    FakeShapeHost host;
    host.m_fillColour = wxColour(255, 128, 0);
    host.m_solidColour = true;
    Circle circle(wxPoint(150, 117), &host); // rectangle (60, 50, 180, 180)
    ShapePicture picture;
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { circle.Draw(dc, gc); });
    // With a solid colour, the middle pixel is exactly the fill.
    EXPECT_EQ(picture.At(150, 140), wxColour(255, 128, 0));
    EXPECT_TRUE(picture.IsWhite(63, 53)) << "corner of the rectangle";
    // Two white pixels would sum to 510, so this requires dark ink at the left edge.
    EXPECT_LT(picture.At(60, 140).Red() + picture.At(61, 140).Red(), 400) << "black outline";

    // Selection changes the outline: the top point should be strongly red with little green.
    circle.SetSelected(true);
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { circle.Draw(dc, gc); });
    EXPECT_GT(picture.At(150, 50).Red(), 200);
    EXPECT_LT(picture.At(150, 50).Green(), 60);

    host.m_solidColour = false;
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { circle.Draw(dc, gc); });
    // Without a solid colour the fill is a gradient, bluer toward the upper left.
    EXPECT_GT(picture.At(100, 100).Blue(), picture.At(200, 180).Blue()) << "gradient";

    // The circle is still selected here, yet the print path draws a plain black outline.
    picture.PaintPlain([&](wxDC& dc) { circle.DrawPlain(dc); });
    EXPECT_EQ(picture.At(150, 140), wxColour(255, 128, 0));
    EXPECT_TRUE(picture.IsWhite(63, 53));
    EXPECT_EQ(picture.At(150, 50), *wxBLACK);

    circle.m_isVisible = false;
    picture.Paint([&](wxDC& dc, wxGraphicsContext* gc) { circle.Draw(dc, gc); });
    EXPECT_TRUE(picture.InkBox().IsEmpty());
}

TEST(CircleDraw, TextFollowsTheZoom)
{
    FakeShapeHost host;
    Circle circle(wxPoint(190, 167), &host);
    circle.m_text = "text";
    circle.CalcTextRect();
    const int th = circle.m_textRect.height;
    host.m_zoom = 3.0;
    circle.CalcTextRect();
    // The text rectangle is measured at the host's zoom, so tripling it must make it taller.
    EXPECT_GT(circle.m_textRect.height, th);
}
