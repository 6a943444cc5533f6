#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "shapes/Geometry.h"
#include "shapes/Segment.h"
#include "shapes/Triangle.h"

TEST(Segment, CrossingAndCrossingPoint)
{
    const Segment horizontal(0, 0, 10, 0);
    wxRealPoint out(-1, -1);
    EXPECT_TRUE(horizontal.Intersects(Segment(5, -5, 5, 5)));
    EXPECT_TRUE(horizontal.IntersectionPoint(Segment(5, -5, 5, 5), out));
    EXPECT_DOUBLE_EQ(out.x, 5.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);

    // Beyond the end: the point of the supporting lines is still written.
    EXPECT_FALSE(horizontal.Intersects(Segment(12, -5, 12, 5)));
    EXPECT_FALSE(horizontal.IntersectionPoint(Segment(12, -5, 12, 5), out));
    EXPECT_DOUBLE_EQ(out.x, 12.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);

    // Touching at an end counts for the crossing point, and for the crossing
    // test when the end lies on the other's line.
    EXPECT_TRUE(horizontal.IntersectionPoint(Segment(10, 0, 10, 5), out));
    EXPECT_TRUE(horizontal.Intersects(Segment(5, 0, 5, 5)));
}

// The crossing as whole pixels: the exact crossing truncated toward zero. A
// crossing on a rectangle's edge lies on that edge, where the crossing point
// in doubles can fall a hair short of it; and segments moved by whole pixels
// cross at the pixel moved alike, which routing arrows along with their ends
// relies on.
TEST(Segment, CrossingPixelIsTheExactCrossingTruncated)
{
    const struct
    {
        Segment seg;
        Segment edge;
        wxPoint pixel;
    } cases[] = {
        {{45, 25, 398, 299}, {244, 255, 244, 0}, {244, 179}},   // 243.99999999999997 in doubles
        {{162, 378, 197, 15}, {251, 129, 42, 129}, {186, 129}}, // y 128.99999999999997
        {{275, 169, 110, 4}, {157, 51, 285, 81}, {157, 51}},
        {{-10, -10, 50, 25}, {0, 0, 99, 0}, {7, 0}},         // (7.14..., 0)
        {{-100, -1, 0, -3}, {-33, -10, -33, 10}, {-33, -2}}, // toward zero: (-33, -2.34)
    };
    for (const auto& c : cases)
    {
        for (const wxPoint& shift : {wxPoint(0, 0), wxPoint(1000, 2000), wxPoint(17, 3)})
        {
            auto moved = [&shift](const Segment& s)
            { return Segment(s.x1 + shift.x, s.y1 + shift.y, s.x2 + shift.x, s.y2 + shift.y); };
            if (shift != wxPoint(0, 0) && c.pixel.x < 0)
                continue; // truncation toward zero is no floor left of the origin
            wxPoint out(-1, -1);
            EXPECT_TRUE(moved(c.seg).IntersectionPixel(moved(c.edge), out));
            EXPECT_EQ(out, c.pixel + shift)
                << c.pixel.x << "," << c.pixel.y << " moved by " << shift.x << "," << shift.y;
        }
    }
    // No crossing: nothing written.
    wxPoint out(-1, -1);
    EXPECT_FALSE(Segment(0, 0, 10, 0).IntersectionPixel(Segment(12, -5, 12, 5), out));
    EXPECT_EQ(out, wxPoint(-1, -1));
}

TEST(Segment, ParallelAndCollinear)
{
    const Segment a(0, 0, 10, 0);
    wxRealPoint out(7, 7);
    EXPECT_FALSE(a.IntersectionPoint(Segment(0, 5, 10, 5), out));
    EXPECT_EQ(out, wxRealPoint(7, 7));
    EXPECT_FALSE(a.Intersects(Segment(0, 5, 10, 5)));
    EXPECT_FALSE(a.Intersects(Segment(5, 0, 15, 0)));
    EXPECT_FALSE(a.IntersectionPoint(Segment(5, 0, 15, 0), out));
    EXPECT_EQ(out, wxRealPoint(7, 7));
}

TEST(Segment, Nearness)
{
    const Segment s(0, 0, 10, 0);
    const struct
    {
        wxPoint pt;
        bool near;
    } cases[] = {
        {{5, 3}, true},  {{5, 4}, false},  {{13, 0}, true},  {{14, 0}, false},
        {{-3, 0}, true}, {{-3, 1}, false}, {{10, -3}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.IsPointNear(c.pt), c.near) << c.pt.x << "," << c.pt.y;

    // A segment of zero length measures from its point.
    EXPECT_TRUE(Segment(4, 4, 4, 4).IsPointNear(wxPoint(4, 7)));
    EXPECT_FALSE(Segment(4, 4, 4, 4).IsPointNear(wxRealPoint(4, 7.01)));
}

TEST(Segment, Equality)
{
    EXPECT_EQ(Segment(1, 2, 3, 4), Segment(1, 2, 3, 4));
    EXPECT_NE(Segment(1, 2, 3, 4), Segment(1, 2, 3, 5));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(Segment(nan, 0, 0, 0), Segment(nan, 0, 0, 0));
}

TEST(Triangle, OrientationAreaAndContains)
{
    // Clockwise on screen (y grows downward) is positive.
    const Triangle cw(0, 0, 10, 0, 0, 10);
    EXPECT_EQ(cw.Orientation(), 1);
    EXPECT_DOUBLE_EQ(cw.SignedArea(), 100.0);
    const Triangle ccw(0, 0, 0, 10, 10, 0);
    EXPECT_EQ(ccw.Orientation(), -1);
    EXPECT_DOUBLE_EQ(ccw.Area(), 100.0);
    EXPECT_EQ(Triangle(0, 0, 5, 5, 10, 10).Orientation(), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Triangle(nan, 0, 5, 5, 10, 10).Orientation(), 0);

    EXPECT_TRUE(cw.Contains(wxRealPoint(2, 2)));
    EXPECT_TRUE(ccw.Contains(wxRealPoint(2, 2)));
    EXPECT_FALSE(cw.Contains(wxRealPoint(5, 0))); // on an edge
    EXPECT_FALSE(cw.Contains(wxRealPoint(20, 20)));

    EXPECT_EQ(cw, Triangle(0, 0, 10, 0, 0, 10));
    EXPECT_NE(cw, ccw);
}

TEST(Geometry, SegmentToSegmentDistance)
{
    const struct
    {
        wxPoint p1, p2, q1, q2;
        double expected;
    } cases[] = {
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, 5.0},   // parallel
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 0.0}, // crossing
        {{0, 0}, {0, 0}, {3, 4}, {100, 4}, 5.0},   // zero length: to q1, not the segment
        {{3, 4}, {100, 4}, {0, 0}, {0, 0}, 5.0},   // the other way round
        {{0, 0}, {10, 0}, {13, 4}, {20, 4}, 5.0},  // end to end
        {{0, 0}, {10, 0}, {5, 3}, {5, 20}, 3.0},   // end onto the middle
        {{0, 0}, {10, 0}, {20, 0}, {30, 0}, 10.0}, // collinear, apart
        // Far apart: the squared lengths pass the range of a 32-bit int.
        {{0, 0}, {100000, 0}, {0, 5}, {100000, 5}, 5.0},
        {{0, 0}, {60000, 60000}, {0, 60000}, {60000, 0}, 0.0},
        {{-50000, 0}, {50000, 0}, {0, 3}, {0, 90000}, 3.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SegmentToSegmentDistance(c.p1, c.p2, c.q1, c.q2), c.expected, 1e-9)
            << c.p1.x << "," << c.p1.y << " " << c.q1.x << "," << c.q1.y;
}

TEST(Geometry, PointDistances)
{
    EXPECT_DOUBLE_EQ(PointDistance(wxPoint(0, 0), wxPoint(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(PointToSegmentDistance(wxPoint(5, 3), wxPoint(0, 0), wxPoint(10, 0)), 3.0);
    EXPECT_DOUBLE_EQ(PointToSegmentDistance(wxPoint(13, 4), wxPoint(0, 0), wxPoint(10, 0)), 5.0);
    EXPECT_DOUBLE_EQ(PointToSegmentDistance(wxPoint(3, 4), wxPoint(0, 0), wxPoint(0, 0)), 5.0);
    EXPECT_DOUBLE_EQ(DotProduct(wxRealPoint(1, 2), wxRealPoint(3, 4)), 11.0);
}

TEST(Geometry, DefaultModelPath)
{
    const wxString sep(wxFileName::GetPathSeparator());
    const wxString folder = wxStandardPaths::Get().GetDocumentsDir() + sep + "HexlumeModels" + sep;
    EXPECT_EQ(GetDefaultModelPath("/somewhere/else/plan.hxm"), folder + "plan.hxm");
    EXPECT_EQ(GetDefaultModelPath("/somewhere/plan"), folder + "plan.");
    EXPECT_EQ(GetDefaultModelPath("plan.tar.hxm"), folder + "plan.tar.hxm");
}

TEST(Geometry, HexCodec)
{
    EXPECT_EQ(ToHex(std::string("\x00\x7f\xff\x1a", 4)), "007fff1a");
    EXPECT_EQ(FromHex("007FfF1a"), std::string("\x00\x7f\xff\x1a", 4));
    EXPECT_EQ(FromHex(""), "");
    EXPECT_EQ(HexDigitValue('b'), 11);
    EXPECT_EQ(HexDigitValue('g'), -1);
    try
    {
        FromHex("abc");
        FAIL() << "odd length accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "hex length must be even");
    }
    try
    {
        FromHex("zz");
        FAIL() << "bad digit accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "invalid hex digit");
    }
}

TEST(Geometry, XorWithKey)
{
    const std::string data("hello", 5);
    const std::string key("ab", 2);
    const std::string once = XorWithKey(data, key);
    EXPECT_EQ(once[0], 'h' ^ 'a');
    EXPECT_EQ(once[1], 'e' ^ 'b');
    EXPECT_EQ(once[2], 'l' ^ 'a');
    EXPECT_EQ(XorWithKey(once, key), data);
    // An empty key must not divide by zero; the data comes back unchanged.
    EXPECT_EQ(XorWithKey(data, std::string()), data);
    EXPECT_EQ(XorWithKey(std::string(), key), "");
}
