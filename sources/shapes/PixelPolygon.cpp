#include "shapes/PixelPolygon.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace
{

// Sub-pixel units of the toolkit's raster (cairo's fixed point).
constexpr long long kUnit = 256;
// Where a row is sampled, and the bias of rounding a crossing to a pixel.
constexpr long long kSample = 127;
constexpr long long kRound = 127;

long long FloorDiv(__int128 a, long long b)
{
    // b > 0 here.
    __int128 q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return static_cast<long long>(q);
}

long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

// The pixel boundary where the edge a-b crosses row y's sample line; the
// caller has checked that the edge spans that row.
long long Crossing(wxPoint a, wxPoint b, int y)
{
    if (a.y > b.y)
        std::swap(a, b);
    long long x = static_cast<long long>(a.x) * kUnit;
    if (a.x != b.x)
    {
        const long long rows = static_cast<long long>(y) - a.y;
        const long long dx = static_cast<long long>(b.x) - a.x;
        const long long dy = static_cast<long long>(b.y) - a.y;
        // Within these bounds the product fits 64 bits (as on any page);
        // beyond them it takes 128.
        if (rows < (1LL << 22) && dx > -(1LL << 30) && dx < (1LL << 30))
            x += FloorDiv((rows * kUnit + kSample) * dx, dy);
        else
            x += FloorDiv((static_cast<__int128>(rows) * kUnit + kSample) * dx, dy);
    }
    return FloorDiv(x + kRound, kUnit);
}

template <class Buffer>
bool ContainsIn(const wxPoint* points, size_t count, const wxPoint& pt, Buffer& crossings)
{
    size_t found = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const wxPoint& a = points[i];
        const wxPoint& b = points[i + 1 < count ? i + 1 : 0];
        const int top = std::min(a.y, b.y);
        const int bottom = std::max(a.y, b.y);
        if (pt.y < top || pt.y >= bottom)
            continue;
        crossings[found++] = Crossing(a, b, pt.y);
    }
    if (found < 2)
        return false;
    std::sort(crossings.begin(), crossings.begin() + found);
    // Spans between odd and even crossings; a span that the next begins at
    // most one pixel after goes on into it.
    long long start = LLONG_MIN;
    for (size_t i = 0; i < found; ++i)
    {
        const long long x = crossings[i];
        if (i % 2 == 0)
        {
            if (start == LLONG_MIN)
                start = x;
            continue;
        }
        if (i + 1 < found && crossings[i + 1] <= x + 1)
            continue;
        if (pt.x >= start && pt.x < x)
            return true;
        start = LLONG_MIN;
    }
    return false;
}

} // namespace

namespace PixelPolygon
{

bool Contains(const wxPoint* points, size_t count, const wxPoint& pt)
{
    if (count < 3)
        return false;
    if (count <= 64)
    {
        std::array<long long, 64> crossings;
        return ContainsIn(points, count, pt, crossings);
    }
    std::vector<long long> crossings(count);
    return ContainsIn(points, count, pt, crossings);
}

void EllipseCorners(const wxRect& rect, wxPoint corners[kEllipseCorners])
{
    wxRect box = rect;
    if (box.width <= 0)
    {
        box.x = box.x + box.width - 1;
        box.width = 2 - box.width;
    }
    if (box.height <= 0)
    {
        box.y = box.y + box.height - 1;
        box.height = 2 - box.height;
    }
    box.Inflate(1, 1);
    const int rx = box.width / 2, ry = box.height / 2;
    const int cx = box.x + rx, cy = box.y + ry;
    // The same angles, and so the same cosines and sines, every time.
    struct Directions
    {
        double cos[kEllipseCorners];
        double sin[kEllipseCorners];
        Directions()
        {
            for (size_t i = 0; i < kEllipseCorners; ++i)
            {
                const double a = static_cast<int>(i) * 2 * M_PI / 32;
                cos[i] = std::cos(a);
                sin[i] = std::sin(a);
            }
        }
    };
    static const Directions directions;
    for (size_t i = 0; i < kEllipseCorners; ++i)
        corners[i] = wxPoint(cx + static_cast<int>(rx * directions.cos[i]),
                             cy + static_cast<int>(ry * directions.sin[i]));
}

} // namespace PixelPolygon
