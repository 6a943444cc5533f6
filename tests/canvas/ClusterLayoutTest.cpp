// The packing tables of clusters as pure functions of rectangles: the grid
// of rectangles and circles, the honeycomb of pointy hexagons and the flat
// honeycomb, with the layouts written out as offsets from the first shape.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "PageBuilder.h"
#include "canvas/ClusterLayout.h"

namespace
{

// Evaluates a sum of terms such as "2w - 3hw" or "h + 4hh", each an optional
// whole number times an optional unit.
int Evaluate(const std::string& expression, const std::map<std::string, int>& units)
{
    int total = 0;
    int sign = 1;
    size_t i = 0;
    while (i < expression.size())
    {
        const char c = expression[i];
        if (c == ' ' || c == '+' || c == '-')
        {
            sign = c == '-' ? -sign : c == '+' ? sign : sign;
            ++i;
            continue;
        }
        int factor = 1;
        if (std::isdigit(static_cast<unsigned char>(c)))
        {
            factor = 0;
            while (i < expression.size() && std::isdigit(static_cast<unsigned char>(expression[i])))
                factor = factor * 10 + (expression[i++] - '0');
        }
        std::string unit;
        while (i < expression.size() && std::isalpha(static_cast<unsigned char>(expression[i])))
            unit += expression[i++];
        total += sign * factor * (unit.empty() ? 1 : units.at(unit));
        sign = 1;
    }
    return total;
}

// "(w, 0), (hw, -q)" as points.
std::vector<wxPoint> Offsets(const std::string& list, const std::map<std::string, int>& units)
{
    std::vector<wxPoint> points;
    size_t start = 0;
    while ((start = list.find('(', start)) != std::string::npos)
    {
        const size_t comma = list.find(',', start);
        const size_t end = list.find(')', comma);
        points.emplace_back(Evaluate(list.substr(start + 1, comma - start - 1), units),
                            Evaluate(list.substr(comma + 1, end - comma - 1), units));
        start = end;
    }
    return points;
}

wxPoint TopLeft(const wxPoint& pt)
{
    return pt;
}
wxPoint TopLeft(const wxRect& r)
{
    return r.GetTopLeft();
}

// Where each place but the first lies from the first.
template <class Place> std::vector<wxPoint> OffsetsFromFirst(const std::vector<Place>& places)
{
    std::vector<wxPoint> out;
    for (size_t i = 1; i < places.size(); ++i)
        out.push_back(TopLeft(places[i]) - TopLeft(places[0]));
    return out;
}

} // namespace

// The honeycombs, as the layouts are given: w and h of the first hexagon,
// hw = w / 2, q = 3h / 4.
TEST(ClusterLayoutTest, HoneycombsOfTwoToSixteenPointyHexagons)
{
    const wxRect first(700, 900, 173, 201);
    const std::map<std::string, int> units{{"w", 173}, {"hw", 86}, {"q", 150}};
    const std::map<int, std::string> layouts{
        {2, "(w, 0)"},
        {3, "(hw, -q), (2hw, 0)"},
        {4, "(hw, -q), (2hw, 0), (hw, q)"},
        {5, "(w, 0), (2w, 0), (w - hw, q), (2w - hw, q)"},
        {6, "(w, 0), (2w, 0), (w - hw, q), (2w - hw, q), (2w - 2hw, 2q)"},
        {7, "(w, 0), (-hw, q), (w - hw, q), (2w - hw, q), (w - 2hw, 2q), (2w - 2hw, 2q)"},
        {8, "(w, 0), (-hw, q), (w - hw, q), (2w - hw, q), (w - 2hw, 2q), (2w - 2hw, 2q), "
            "(2w - 3hw, 3q)"},
        {9, "(w, 0), (2w, 0), (3w, 0), (w - hw, q), (2w - hw, q), (3w - hw, q), (2w - 2hw, 2q), "
            "(3w - 2hw, 2q)"},
        {10, "(w, 0), (2w, 0), (3w, 0), (w - hw, q), (2w - hw, q), (3w - hw, q), "
             "(2w - 2hw, 2q), (3w - 2hw, 2q), (3w - 3hw, 3q)"},
        {11, "(w, 0), (2w, 0), (3w, 0), (w - hw, q), (2w - hw, q), (3w - hw, q), (w - 2hw, 2q), "
             "(2w - 2hw, 2q), (3w - 2hw, 2q), (4w - 2hw, 2q)"},
        {12, "(w, 0), (-hw, q), (w - hw, q), (2w - hw, q), (-2hw, 2q), (w - 2hw, 2q), "
             "(2w - 2hw, 2q), (3w - 2hw, 2q), (w - 3hw, 3q), (2w - 3hw, 3q), (3w - 3hw, 3q)"},
        {13, "(w, 0), (2w, 0), (-hw, q), (w - hw, q), (2w - hw, q), (3w - hw, q), "
             "(w - 2hw, 2q), (2w - 2hw, 2q), (3w - 2hw, 2q), (2w - 3hw, 3q), (3w - 3hw, 3q), "
             "(4w - 3hw, 3q)"},
        {14, "(w, 0), (-hw, q), (w - hw, q), (2w - hw, q), (-2hw, 2q), (w - 2hw, 2q), "
             "(2w - 2hw, 2q), (3w - 2hw, 2q), (w - 3hw, 3q), (2w - 3hw, 3q), (3w - 3hw, 3q), "
             "(2w - 4hw, 4q), (3w - 4hw, 4q)"},
        // From fifteen on: rows of three, each odd row between the even ones.
        {16, "(w, 0), (2w, 0), (w - hw, q), (2w - hw, q), (3w - hw, q), (w - 2hw, 2q), "
             "(2w - 2hw, 2q), (3w - 2hw, 2q), (2w - 3hw, 3q), (3w - 3hw, 3q), (4w - 3hw, 3q), "
             "(2w - 4hw, 4q), (3w - 4hw, 4q), (4w - 4hw, 4q), (3w - 5hw, 5q)"},
    };
    for (const auto& [count, layout] : layouts)
    {
        SCOPED_TRACE(count);
        const std::vector<wxPoint> places = ClusterLayout::Honeycomb(first, count);
        ASSERT_EQ(places.size(), size_t(count));
        EXPECT_EQ(places[0], first.GetTopLeft()) << "the first stays";
        EXPECT_EQ(OffsetsFromFirst(places), Offsets(layout, units));
    }
}

// Two and three hexagons, with the rectangle around them.
TEST(ClusterLayoutTest, SmallHoneycombsAndTheirBounds)
{
    const wxRect first(700, 900, 173, 201);
    std::vector<wxRect> rects;
    for (const wxPoint& pt : ClusterLayout::Honeycomb(first, 2))
        rects.emplace_back(pt, first.GetSize());
    EXPECT_EQ(ClusterLayout::Bounds(rects), wxRect(700, 900, 346, 201));

    rects.clear();
    for (const wxPoint& pt : ClusterLayout::Honeycomb(first, 3))
        rects.emplace_back(pt, first.GetSize());
    EXPECT_EQ(ClusterLayout::Bounds(rects), wxRect(700, 750, 345, 351));
}

// The flat honeycomb: tw = 3w / 4, hh = h / 2, hw = w / 2; hexagons past the
// fourteenth get no place. Every count takes the first entries of one list.
TEST(ClusterLayoutTest, FlatHoneycombPlacesUpToFourteenHexagons)
{
    const wxRect first(700, 900, 201, 173);
    const std::map<std::string, int> units{
        {"w", 201}, {"h", 173}, {"tw", 150}, {"hh", 86}, {"hw", 100}};
    const std::vector<wxPoint> expected =
        Offsets("(tw, -hh), (2tw, 0), (tw, hh), (0, 2hh), (2tw, 2hh), (tw, 3hh), (0, 4hh), "
                "(tw, 5hh), (2tw, 4hh), (2tw - w - hw, h + 4hh), (2tw, h + 4hh), (3tw, h + 3hh), "
                "(4tw, h + 2hh)",
                units);
    for (const size_t count : {2, 5, 14, 16})
    {
        SCOPED_TRACE(count);
        const std::vector<wxPoint> places = ClusterLayout::FlatHoneycomb(first, count);
        ASSERT_EQ(places.size(), std::min<size_t>(count, 14));
        EXPECT_EQ(places[0], first.GetTopLeft());
        EXPECT_EQ(OffsetsFromFirst(places),
                  std::vector<wxPoint>(expected.begin(), expected.begin() + places.size() - 1));
    }
}

// Up to four: a two-by-two block; from five: the first alone in its column,
// rows of three beside it. Every shape takes the first one's size.
TEST(ClusterLayoutTest, GridsOfRectanglesAndCircles)
{
    const wxRect first(300, 700, 100, 80);
    const std::map<int, std::vector<wxPoint>> layouts{
        {2, {{1, 0}}},
        {3, {{1, 0}, {0, 1}}},
        {4, {{1, 0}, {0, 1}, {1, 1}}},
        {5, {{1, 0}, {2, 0}, {3, 0}, {1, 1}}},
        {8, {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}}},
    };
    for (const auto& [count, cells] : layouts)
    {
        SCOPED_TRACE(count);
        const std::vector<wxRect> places = ClusterLayout::Grid(first, count);
        ASSERT_EQ(places.size(), size_t(count));
        std::vector<wxPoint> expected;
        for (const wxPoint& cell : cells)
            expected.emplace_back(cell.x * first.width, cell.y * first.height);
        EXPECT_EQ(OffsetsFromFirst(places), expected);
        for (const wxRect& place : places)
            EXPECT_EQ(place.GetSize(), first.GetSize());
        const int columns = count <= 4 ? 2 : 4;
        const int rows = count <= 2 ? 1 : count <= 4 ? 2 : (count + 1) / 3;
        EXPECT_EQ(ClusterLayout::Bounds(places),
                  wxRect(first.x, first.y, columns * first.width, rows * first.height));
    }
}

// No shape has no place; a single shape keeps its own.
TEST(ClusterLayoutTest, NoneAndOneShape)
{
    const wxRect first(-40, 25, 120, 90);
    EXPECT_TRUE(ClusterLayout::Grid(first, 0).empty());
    EXPECT_TRUE(ClusterLayout::Honeycomb(first, 0).empty());
    EXPECT_TRUE(ClusterLayout::FlatHoneycomb(first, 0).empty());
    EXPECT_EQ(ClusterLayout::Grid(first, 1), std::vector<wxRect>{first});
    EXPECT_EQ(ClusterLayout::Honeycomb(first, 1), std::vector<wxPoint>{first.GetTopLeft()});
    EXPECT_EQ(ClusterLayout::FlatHoneycomb(first, 1), std::vector<wxPoint>{first.GetTopLeft()});
    EXPECT_EQ(ClusterLayout::Bounds({}), wxRect());
    EXPECT_EQ(ClusterLayout::Bounds({first}), first);
    EXPECT_EQ(ClusterLayout::Bounds({wxRect(10, 10, 5, 5), wxRect(-20, 30, 10, 10)}),
              wxRect(-20, 10, 35, 30));
}
