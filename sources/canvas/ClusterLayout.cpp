#include "canvas/ClusterLayout.h"

#include <algorithm>
#include <iterator>

namespace
{

// A place of the honeycomb of pointy hexagons: a * w + b * (w / 2) across and
// c * (3h / 4) down from the first hexagon.
struct HoneyPlace
{
    int a;
    int b;
    int c;
};

// The fixed honeycombs of two to fourteen hexagons: the places of the second,
// third, ... hexagon.
// clang-format off
const std::vector<HoneyPlace> kHoneycombs[15] = {
    {},
    {},
    {{1, 0, 0}},
    {{0, 1, -1}, {0, 2, 0}},
    {{0, 1, -1}, {0, 2, 0}, {0, 1, 1}},
    {{1, 0, 0}, {2, 0, 0}, {1, -1, 1}, {2, -1, 1}},
    {{1, 0, 0}, {2, 0, 0}, {1, -1, 1}, {2, -1, 1}, {2, -2, 2}},
    {{1, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {1, -2, 2}, {2, -2, 2}},
    {{1, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {1, -2, 2}, {2, -2, 2}, {2, -3, 3}},
    {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}, {2, -2, 2}, {3, -2, 2}},
    {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}, {2, -2, 2}, {3, -2, 2},
     {3, -3, 3}},
    {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}, {1, -2, 2}, {2, -2, 2},
     {3, -2, 2}, {4, -2, 2}},
    {{1, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {0, -2, 2}, {1, -2, 2}, {2, -2, 2}, {3, -2, 2},
     {1, -3, 3}, {2, -3, 3}, {3, -3, 3}},
    {{1, 0, 0}, {2, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {3, -1, 1}, {1, -2, 2}, {2, -2, 2},
     {3, -2, 2}, {2, -3, 3}, {3, -3, 3}, {4, -3, 3}},
    {{1, 0, 0}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {0, -2, 2}, {1, -2, 2}, {2, -2, 2}, {3, -2, 2},
     {1, -3, 3}, {2, -3, 3}, {3, -3, 3}, {2, -4, 4}, {3, -4, 4}},
};
// clang-format on

// Beyond fourteen: rows of three, each shifted half a width against the one
// above (k counts from 0, the first hexagon).
HoneyPlace HoneycombRowPlace(int k)
{
    const int row = k / 3;
    const int place = k % 3;
    const int shift = (row + 1) / 2;
    return {shift + place, -row, row};
}

// A place of the flat honeycomb: t * (3w / 4) + a * w + b * (w / 2) across and
// c * (h / 2) + d * h down from the first hexagon.
struct FlatPlace
{
    int t;
    int a;
    int b;
    int c;
    int d;
};

// The places of the second to the fourteenth flat hexagon.
// clang-format off
const FlatPlace kFlatHoneycomb[] = {
    {1, 0, 0, -1, 0}, {2, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 0, 0, 2, 0}, {2, 0, 0, 2, 0},
    {1, 0, 0, 3, 0}, {0, 0, 0, 4, 0}, {1, 0, 0, 5, 0}, {2, 0, 0, 4, 0},
    {2, -1, -1, 4, 1}, {2, 0, 0, 4, 1}, {3, 0, 0, 3, 1}, {4, 0, 0, 2, 1},
};
// clang-format on

} // namespace

std::vector<wxRect> ClusterLayout::Grid(const wxRect& first, size_t count)
{
    std::vector<wxRect> places;
    if (count == 0)
        return places;
    places.reserve(count);
    places.push_back(first);
    for (size_t k = 1; k < count; ++k)
    {
        const int column = count <= 4 ? int(k % 2) : 1 + int(k - 1) % 3;
        const int row = count <= 4 ? int(k / 2) : int(k - 1) / 3;
        places.emplace_back(first.x + column * first.width, first.y + row * first.height,
                            first.width, first.height);
    }
    return places;
}

std::vector<wxPoint> ClusterLayout::Honeycomb(const wxRect& first, size_t count)
{
    std::vector<wxPoint> places;
    if (count == 0)
        return places;
    const int w = first.width;
    const int hw = w / 2;
    const int q = (3 * first.height) / 4;
    places.reserve(count);
    places.push_back(first.GetTopLeft());
    for (size_t k = 1; k < count; ++k)
    {
        const HoneyPlace place =
            count < std::size(kHoneycombs) ? kHoneycombs[count][k - 1] : HoneycombRowPlace(int(k));
        places.emplace_back(first.x + place.a * w + place.b * hw, first.y + place.c * q);
    }
    return places;
}

std::vector<wxPoint> ClusterLayout::FlatHoneycomb(const wxRect& first, size_t count)
{
    std::vector<wxPoint> places;
    count = std::min(count, std::size(kFlatHoneycomb) + 1);
    if (count == 0)
        return places;
    const int w = first.width;
    const int h = first.height;
    const int tw = (3 * w) / 4;
    const int hh = h / 2;
    const int hw = w / 2;
    places.reserve(count);
    places.push_back(first.GetTopLeft());
    for (size_t k = 1; k < count; ++k)
    {
        const FlatPlace& place = kFlatHoneycomb[k - 1];
        places.emplace_back(first.x + place.t * tw + place.a * w + place.b * hw,
                            first.y + place.c * hh + place.d * h);
    }
    return places;
}

wxRect ClusterLayout::Bounds(const std::vector<wxRect>& rects)
{
    if (rects.empty())
        return wxRect();
    int left = rects.front().x;
    int top = rects.front().y;
    int right = rects.front().x + rects.front().width;
    int bottom = rects.front().y + rects.front().height;
    for (const wxRect& r : rects)
    {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    return wxRect(left, top, right - left, bottom - top);
}
