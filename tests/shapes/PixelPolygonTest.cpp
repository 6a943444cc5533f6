// The hit tests and outline crossings of hexagons, circles and elliptic
// clusters are answered from their geometry; the toolkit's polygon regions
// they stand for decide. Every pixel around many shapes of many sizes and
// places is asked of both, and so is every sample of the circle's bisection
// along many segments: any pixel that differs fails.
#include <gtest/gtest.h>

#include <wx/region.h>

#include <random>
#include <vector>

#include "FakeShapeHost.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/PixelPolygon.h"
#include "shapes/Segment.h"

namespace
{

// The hit test as the toolkit's region answers it: visible, inside the
// rectangle, and inside the region unless the region holds no data.
bool ContainsByRegion(const Shape& shape, const wxRegion& region, const wxPoint& pt)
{
    if (!shape.m_isVisible || !shape.m_rect.Contains(pt))
        return false;
    return !region.IsOk() || region.Contains(pt) != wxOutRegion;
}

// Every pixel of the polygon's box and a margin of two pixels: the count of
// pixels that the region and the geometry answer differently.
int PolygonMismatches(const std::vector<wxPoint>& points)
{
    const wxRegion region(points.size(), points.data(), wxODDEVEN_RULE);
    wxRect box(points.front(), points.front());
    for (const wxPoint& p : points)
        box.Union(wxRect(p, p));
    box.Inflate(2, 2);
    int mismatches = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
        {
            const bool byRegion = region.IsOk() && region.Contains(x, y) != wxOutRegion;
            if (byRegion != PixelPolygon::Contains(points.data(), points.size(), wxPoint(x, y)))
                ++mismatches;
        }
    return mismatches;
}

int ShapeMismatches(Shape& shape)
{
    wxRect box = shape.m_rect;
    Shape::NormalizeRect(box);
    box.Inflate(3, 3);
    const wxRegion region = shape.GetRegion();
    int mismatches = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            if (ContainsByRegion(shape, region, wxPoint(x, y)) != shape.Contains(wxPoint(x, y)))
                ++mismatches;
    return mismatches;
}

} // namespace

TEST(PixelPolygon, AnyPolygonHoldsTheRegionsPixels)
{
    // Convex and concave, crossing themselves, thin, with edges through
    // pixel centres and spans a pixel apart: the cases that rasterising
    // decides one way or the other.
    std::mt19937 random(11);
    for (int i = 0; i < 2000; ++i)
    {
        const int corners = 3 + int(random() % 7);
        const int span = 2 + int(random() % (i < 1500 ? 40 : 400));
        // Mostly near the origin, some far away (a page scrolled far out).
        const int reach = i % 10 == 0 ? 8000000 : 2000;
        const wxPoint origin(int(random() % reach) - reach / 2, int(random() % reach) - reach / 2);
        std::vector<wxPoint> points;
        for (int c = 0; c < corners; ++c)
            points.emplace_back(origin.x + int(random() % span), origin.y + int(random() % span));
        ASSERT_EQ(PolygonMismatches(points), 0) << "polygon " << i;
    }
    // Degenerate ones: a line, a point, two points (no region at all).
    EXPECT_EQ(PolygonMismatches({{0, 0}, {10, 10}, {20, 20}}), 0);
    EXPECT_EQ(PolygonMismatches({{5, 5}, {5, 5}, {5, 5}}), 0);
    EXPECT_FALSE(PixelPolygon::Contains(std::vector<wxPoint>{{0, 0}, {9, 9}}.data(), 2,
                                        wxPoint(4, 4)));
}

TEST(PixelPolygon, HexagonsOfEverySizeAndPlace)
{
    FakeShapeHost host;
    std::mt19937 random(5);
    for (int style = 0; style <= 1; ++style)
        for (int i = 0; i < 60; ++i)
        {
            const wxPoint centre(int(random() % 4000) - 2000, int(random() % 4000) - 2000);
            Hex hex(centre, style, &host);
            // Other sizes and proportions, as a damaged or edited file gives
            // them: the standard hexagon scaled into a rectangle.
            if (i % 3 != 0)
            {
                const double scale = 0.05 + (random() % 200) / 100.0;
                for (wxPoint& v : hex.m_vertices)
                    v = centre + wxPoint(int((v.x - centre.x) * scale),
                                         int((v.y - centre.y) * scale * (0.5 + (i % 4) / 2.0)));
                hex.GetBoundingRect();
            }
            ASSERT_EQ(ShapeMismatches(hex), 0) << "style " << style << " hexagon " << i;
            hex.Move(wxPoint(int(random() % 7) - 3, int(random() % 7) - 3));
            ASSERT_EQ(ShapeMismatches(hex), 0) << "moved hexagon " << i;
        }
    // A rectangle that is not the vertices' box, and vertices of any place.
    Hex odd(wxPoint(0, 0), 0, &host);
    odd.m_vertices = {{0, 0}, {40, 3}, {7, 41}, {33, 38}, {-5, 20}, {20, -9}};
    odd.m_rect = wxRect(-10, -10, 60, 60);
    EXPECT_EQ(ShapeMismatches(odd), 0);
}

TEST(PixelPolygon, CirclesAndEllipticClustersOfEverySize)
{
    FakeShapeHost host;
    std::mt19937 random(3);
    for (int i = 0; i < 240; ++i)
    {
        // Tiny to large, round and stretched, and sizes of zero or below,
        // which normalising turns around.
        const int width = i < 40 ? i - 5 : 1 + int(random() % 300);
        const int height = i < 40 ? 40 - i : (i % 2 ? width : 1 + int(random() % 300));
        const int x = int(random() % 4000) - 2000;
        const int y = int(random() % 4000) - 2000;
        Circle circle(wxPoint(0, 0), &host);
        circle.m_rect = wxRect(x, y, width, height);
        ASSERT_EQ(ShapeMismatches(circle), 0) << "circle " << width << " x " << height;
        if (i % 4 == 0)
        {
            Cluster cluster(wxPoint(0, 0), 4, &host);
            cluster.m_rect = wxRect(x, y, width * 3, height * 2);
            ASSERT_EQ(ShapeMismatches(cluster), 0) << "cluster " << width * 3 << " x " << height * 2;
            cluster.m_style = 2;
            EXPECT_EQ(ShapeMismatches(cluster), 0) << "rounded cluster";
        }
    }
}

TEST(PixelPolygon, CircleCrossingsMatchTheRegionsBisection)
{
    FakeShapeHost host;
    std::mt19937 random(9);
    for (int i = 0; i < 300; ++i)
    {
        Circle circle(wxPoint(int(random() % 2000) - 1000, int(random() % 2000) - 1000), &host);
        circle.m_rect.width = 20 + int(random() % 300);
        circle.m_rect.height = i % 2 ? circle.m_rect.width : 20 + int(random() % 300);
        const wxRegion region = circle.GetRegion();
        const wxPoint centre(circle.m_rect.x + circle.m_rect.width / 2,
                             circle.m_rect.y + circle.m_rect.height / 2);
        for (int s = 0; s < 40; ++s)
        {
            // From the centre outward as arrows ask, and from anywhere.
            const wxPoint from = s % 2 ? centre
                                       : centre + wxPoint(int(random() % 400) - 200,
                                                          int(random() % 400) - 200);
            const wxPoint to = centre + wxPoint(int(random() % 1200) - 600,
                                                int(random() % 1200) - 600);
            const wxPoint expected = Shape::FindOutlinePoint(region, from, to, 50);
            wxPoint out(-1, -1);
            EXPECT_TRUE(circle.GetIntersection(Segment(from.x, from.y, to.x, to.y), out));
            ASSERT_EQ(out, expected) << "circle " << i << " segment " << s;
        }
    }
}
