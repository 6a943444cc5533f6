// Finding a free place on a page: the fast search must give exactly the spot
// of the plain row-by-row scan (rows from the top, each from the left, jumping
// past the first obstacle met), on the page's area and then in the rows below
// it, also along a batch that adds each place found as an obstacle; and the
// page must hand it the right obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "CanvasFixture.h"
#include "PlainFreeSpotScan.h"
#include "canvas/FreeSpot.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/ModelNumbers.h"

namespace
{

TEST(FreeSpot, HandPickedCases)
{
    const wxSize area(100, 80);
    struct Case
    {
        const char* what;
        std::vector<wxRect> obstacles;
        wxSize size;
        wxPoint expected;
    };
    const Case cases[] = {
        {"empty page", {}, {30, 20}, {0, 0}},
        {"exactly the area", {}, {100, 80}, {0, 0}},
        {"one pixel too wide", {}, {101, 10}, {-1, -1}},
        {"one pixel too tall", {}, {10, 81}, {-1, -1}},
        {"touching the right edge of an obstacle is free", {{0, 0, 40, 80}}, {30, 20}, {40, 0}},
        {"touching its bottom edge is free", {{0, 0, 100, 30}}, {30, 20}, {0, 30}},
        {"no room right of it: below it", {{0, 0, 80, 30}}, {30, 20}, {0, 30}},
        {"between two obstacles", {{0, 0, 20, 80}, {50, 0, 50, 80}}, {30, 20}, {20, 0}},
        {"a gap one pixel too narrow", {{0, 0, 20, 80}, {49, 0, 51, 80}}, {30, 20}, {-1, -1}},
        {"rectangles without area block nothing",
         {{0, 0, 0, 80}, {0, 0, 100, -5}},
         {30, 20},
         {0, 0}},
        {"a full page", {{-10, -10, 200, 200}}, {1, 1}, {-1, -1}},
        {"a place without area fits at once", {{0, 0, 100, 80}}, {0, 10}, {0, 0}},
        {"obstacles outside the area", {{-50, 0, 50, 80}, {100, 0, 20, 80}}, {100, 80}, {0, 0}},
        {"a row freed lower down",
         {{0, 0, 100, 10}, {0, 10, 60, 30}, {70, 10, 30, 5}},
         {30, 20},
         {60, 15}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScanForFreeSpot(c.obstacles, area, c.size), c.expected) << "the plain scan";
        EXPECT_EQ(FindFreeSpotAmong(c.obstacles, area, c.size), c.expected);
    }
}

// Random pages, small enough for the plain scan: loose ones, crowded ones,
// rows of equal shapes, rectangles without area and sticking out of the page.
TEST(FreeSpot, MatchesThePlainScanOnRandomPages)
{
    std::mt19937 random(20240611);
    auto pick = [&random](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    int found = 0;
    for (int round = 0; round < 4000; ++round)
    {
        const wxSize area(pick(0, 160), pick(30, 160));
        std::vector<wxRect> obstacles;
        const int count = pick(0, 40);
        const bool rows = round % 4 == 0;
        for (int i = 0; i < count; ++i)
        {
            if (rows)
                obstacles.emplace_back((i % 6) * 27 + pick(-3, 3), (i / 6) * 21 + pick(-3, 3), 25,
                                       19);
            else
                obstacles.emplace_back(pick(-40, 170), pick(-40, 170), pick(-8, 70), pick(-8, 70));
        }
        const wxSize size(pick(-3, 60), pick(-3, 50));
        const wxPoint expected = ScanForFreeSpot(obstacles, area, size);
        ASSERT_EQ(FindFreeSpotAmong(obstacles, area, size), expected)
            << "round " << round << ": area " << area.x << "x" << area.y << ", size " << size.x
            << "x" << size.y << ", " << count << " obstacles";
        if (expected.x > 0 && expected.y > 0)
            ++found;
    }
    // The pages are not all trivially empty or full.
    EXPECT_GT(found, 300) << found;
}

// The area a search of rows going on below the page's covers: as deep as it
// may go, or just deep enough for the row below every obstacle, which is
// always free; and as wide as the rows, or as the place when it is wider.
wxSize AreaBelowToo(const std::vector<wxRect>& obstacles, int width, int depth, const wxSize& size)
{
    int bottom = 0;
    for (const wxRect& r : obstacles)
        if (r.width > 0 && r.height > 0)
            bottom = std::max(bottom, r.y + r.height);
    return wxSize(std::max(width, size.x), std::min(depth, bottom + size.y));
}

TEST(FreeSpot, WithoutRoomOnTheAreaTheRowsGoOnBelowIt)
{
    struct Case
    {
        const char* what;
        std::vector<wxRect> obstacles;
        wxSize size;
        wxPoint expected;
    };
    // Rows 100 wide, places down to row 1,000,000.
    const int depth = 1000000;
    const Case cases[] = {
        {"room on the area: the same place", {{0, 0, 40, 80}}, {30, 20}, {40, 0}},
        {"a full area: right below it", {{0, 0, 100, 80}}, {30, 20}, {0, 80}},
        {"below, the first gap in row order",
         {{0, 0, 100, 80}, {0, 80, 60, 500}, {60, 80, 40, 30}},
         {30, 20},
         {60, 110}},
        {"wider than the rows: from x = 0", {{50, 0, 50, 80}}, {150, 20}, {0, 80}},
        {"taller than the page", {}, {10, 5000}, {0, 0}},
        {"deeper than the rows may go", {}, {10, depth + 1}, {-1, -1}},
        {"no row left above the depth", {{-5, 0, 200, depth - 10}}, {30, 20}, {-1, -1}},
        {"the last row that fits", {{-5, 0, 200, depth - 20}}, {30, 20}, {0, depth - 20}},
        {"one huge obstacle", {{-5, -7, 200, 500000}, {0, 499993, 10, 2}}, {30, 20}, {10, 499993}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            ScanForFreeSpot(c.obstacles, AreaBelowToo(c.obstacles, 100, depth, c.size), c.size),
            c.expected)
            << "the plain scan";
        FreeSpotSearch search(c.obstacles, 100, depth);
        EXPECT_EQ(search.Find(c.size), c.expected);
    }
}

// A batch as the page runs one: every place found becomes an obstacle (moved a
// little, as added shapes are, or not), now and then an obstacle of its own
// comes, and sizes come in turn, some wider than the rows. At every step the
// batch finds what one search of the whole page (checked against the plain
// scan above) finds.
TEST(FreeSpot, ABatchFindsWhatTheWholeSearchFindsAtEachStep)
{
    std::mt19937 random(915);
    auto pick = [&random](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 150; ++round)
    {
        const int width = pick(20, 160);
        const int depth = round % 5 == 0 ? pick(50, 400) : 1 << 20;
        std::vector<wxRect> obstacles;
        for (int i = pick(0, 30); i > 0; --i)
            obstacles.emplace_back(pick(-40, 170), pick(-40, 300), pick(-8, 70), pick(-8, 120));
        FreeSpotSearch batch(obstacles, width, depth);
        std::vector<wxSize> sizes;
        for (int i = pick(1, 4); i > 0; --i)
            sizes.emplace_back(pick(1, 60), pick(1, 50));
        if (round % 3 == 0)
            sizes.emplace_back(width + pick(1, 20), pick(1, 30));
        for (int step = 0; step < 60; ++step)
        {
            const wxSize size = sizes[step % sizes.size()];
            const wxPoint expected =
                FindFreeSpotAmong(obstacles, AreaBelowToo(obstacles, width, depth, size), size);
            const wxPoint found = batch.Find(size);
            ASSERT_EQ(found, expected) << "round " << round << ", step " << step << ": width "
                                       << width << ", depth " << depth << ", size " << size.x << "x"
                                       << size.y << ", " << obstacles.size() << " obstacles";
            if (found.y < 0)
                continue;
            const wxRect placed(found + wxPoint(pick(0, 1) * pick(0, 10), pick(0, 1) * pick(0, 10)),
                                size);
            obstacles.push_back(placed);
            batch.Add(placed);
            if (step % 7 == 0)
            {
                const wxRect other(pick(-20, width), pick(0, 600), pick(1, 50), pick(1, 50));
                obstacles.push_back(other);
                batch.Add(other);
            }
        }
    }
}

class PageFreeSpotTest : public LoneCanvasTest
{
protected:
    Shape* AddRect(const wxRect& r)
    {
        auto* pShape = new Shape(wxPoint(0, 0), 0, m_canvas);
        pShape->m_rect = r;
        m_canvas->m_shapes.push_back(pShape);
        return pShape;
    }
};

TEST_F(PageFreeSpotTest, TheAreaIsThePageThenTheRowsBelowIt)
{
    ASSERT_EQ(m_canvas->GetVirtualSize(), wxSize(2000, 2000));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(500, 500, 180, 135), nullptr), wxPoint(0, 0))
        << "the given position is ignored";
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 2000, 2000), nullptr), wxPoint(0, 0));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 2001, 10), nullptr), wxPoint(0, 0));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 10, 2001), nullptr), wxPoint(0, 0));

    // A full page: below it, even for a place wider than the page. A row of
    // the page's width is searched, not one as wide as the model reaches.
    AddRect(wxRect(-10, -10, 2100, 2100));
    AddRect(wxRect(1900, 2090, 5000, 100));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 180, 135), nullptr), wxPoint(0, 2090));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 1900, 135), nullptr), wxPoint(0, 2090));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 1901, 135), nullptr), wxPoint(0, 2190));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 3000, 10), nullptr), wxPoint(0, 2190));

    // No place lies deeper than a model file keeps coordinates.
    AddRect(wxRect(-10, 2000, 2100, ModelNumbers::kMaxCoordinate - 2000 - 100));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 180, 100), nullptr),
              wxPoint(0, ModelNumbers::kMaxCoordinate - 100));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 180, 101), nullptr), wxPoint(-1, -1));
}

TEST_F(PageFreeSpotTest, FreeShapesAndClustersAreObstaclesButNotArrowsOrMembers)
{
    Shape* pLeft = AddRect(wxRect(0, 0, 100, 100));
    auto* pCluster = new Cluster(wxPoint(0, 0), 2, m_canvas);
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(100, 0, 100, 100);
    m_canvas->m_clusters.push_back(pCluster);
    // A member far outside its cluster's rectangle still blocks nothing.
    auto* pMember = new Shape(wxPoint(0, 0), 0, m_canvas);
    pCluster->AddMember(pMember);
    pMember->m_rect = wxRect(200, 0, 100, 100);
    Shape* pRight = AddRect(wxRect(400, 0, 100, 100));
    auto* pArrow = new Arrow(pLeft, pRight, 1);
    pArrow->m_canvas = m_canvas;
    m_canvas->m_arrows.push_back(pArrow);
    pArrow->m_rect = wxRect(200, 0, 200, 100);

    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 200, 50), nullptr), wxPoint(200, 0));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 201, 50), nullptr), wxPoint(500, 0));
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 50, 50), pLeft), wxPoint(0, 0))
        << "the object left out is no obstacle";
    EXPECT_EQ(m_canvas->FindFreeSpot(wxRect(0, 0, 300, 50), pCluster), wxPoint(100, 0));
}

TEST_F(PageFreeSpotTest, AgreesWithThePlainScanOnAPageOfShapes)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> where(-100, 1900);
    std::vector<wxRect> rects;
    for (int i = 0; i < 60; ++i)
    {
        Shape* pShape = i % 2 ? static_cast<Shape*>(new Hex(wxPoint(where(random), where(random)),
                                                            i % 4 == 1, m_canvas))
                              : new Shape(wxPoint(where(random), where(random)), 0, m_canvas);
        m_canvas->m_shapes.push_back(pShape);
        rects.push_back(pShape->m_rect);
    }
    int onThePage = 0;
    for (const wxSize size :
         {wxSize(180, 135), wxSize(173, 201), wxSize(600, 400), wxSize(5, 5), wxSize(1500, 300)})
    {
        const wxPoint found = m_canvas->FindFreeSpot(wxRect(wxPoint(0, 0), size), nullptr);
        // What the page's area holds is where it always was.
        const wxPoint onPage = ScanForFreeSpot(rects, wxSize(2000, 2000), size);
        if (onPage != wxPoint(-1, -1))
        {
            EXPECT_EQ(found, onPage);
            ++onThePage;
        }
        EXPECT_EQ(found, ScanForFreeSpot(rects, wxSize(2000, 2600), size)) << size.x;
    }
    EXPECT_GT(onThePage, 0);
    EXPECT_LT(onThePage, 5) << "some sizes only find room below the page's area";
}

} // namespace
