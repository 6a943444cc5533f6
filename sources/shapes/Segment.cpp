/*
 * Segment crossings and distances in double precision, with an exact integer path for whole
 * coordinates. Intersects decides whether two segments cross from the orientations of their ends.
 * IntersectionPoint finds where the lines meet as parameters t and s along each segment.
 * IntersectionPixel repeats that sum in 128-bit integers so the truncated pixel moves exactly with
 * whole-pixel shifts. IsPointNear and DistanceTo project the point onto the segment.
 */
#include "shapes/Segment.h"

#include <algorithm>
#include <cmath>

#include "shapes/Triangle.h"

bool Segment::Intersects(const Segment& other) const
{
    const int a = Triangle(x1, y1, x2, y2, other.x1, other.y1).Orientation();
    const int b = Triangle(x1, y1, x2, y2, other.x2, other.y2).Orientation();
    // Equal orientations of both ends, including both ends on the line, rule out a crossing before
    // the second pair is computed.
    if (a == b)
        return false;
    const int c = Triangle(other.x1, other.y1, other.x2, other.y2, x1, y1).Orientation();
    const int d = Triangle(other.x1, other.y1, other.x2, other.y2, x2, y2).Orientation();
    return c != d;
}

bool Segment::IntersectionPoint(const Segment& other, wxRealPoint& out) const
{
    const double X1 = other.x1, Y1 = other.y1, X2 = other.x2, Y2 = other.y2;
    // m is the cross product of the two directions: zero for parallel, collinear or zero-length
    // segments, and then out is left untouched.
    const double m = (Y1 - Y2) * x2 + (Y2 - Y1) * x1 + (y2 - y1) * X2 + (y1 - y2) * X1;
    if (m == 0.0)
        return false;
    const double t = ((y1 - Y2) * X1 + (Y2 - Y1) * x1 + (Y1 - y1) * X2) / m;
    const double s = -((y2 - y1) * X1 + (Y1 - y2) * x1 + (y1 - Y1) * x2) / m;
    // out is written even when the crossing lies beyond either segment; only the return value
    // tells whether it lies on both.
    out = wxRealPoint(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    return t >= 0.0 && t <= 1.0 && s >= 0.0 && s <= 1.0;
}

bool Segment::IntersectionPixel(const Segment& other, wxPoint& out) const
{
    wxRealPoint p;
    if (!IntersectionPoint(other, p))
        return false;
    // 2^31: beyond every model coordinate, and the products below stay
    // within 128 bits.
    auto whole = [](double v) { return std::trunc(v) == v && std::fabs(v) < 2147483648.0; };
    // Fractional or huge coordinates keep the double point, truncated.
    if (!whole(x1) || !whole(y1) || !whole(x2) || !whole(y2) || !whole(other.x1) ||
        !whole(other.y1) || !whole(other.x2) || !whole(other.y2))
    {
        out = wxPoint(static_cast<int>(p.x), static_cast<int>(p.y));
        return true;
    }
    using Wide = __int128;
    const Wide ax = Wide(x1), ay = Wide(y1), bx = Wide(x2), by = Wide(y2);
    const Wide X1 = Wide(other.x1), Y1 = Wide(other.y1), X2 = Wide(other.x2), Y2 = Wide(other.y2);
    // The crossing lies at t = n / m along this segment, as above.
    const Wide m = (Y1 - Y2) * bx + (Y2 - Y1) * ax + (by - ay) * X2 + (ay - by) * X1;
    const Wide n = (ay - Y2) * X1 + (Y2 - Y1) * ax + (Y1 - ay) * X2;
    if (m == 0)
    {
        // Parallel after all: only rounding of huge coordinates made them cross.
        out = wxPoint(static_cast<int>(p.x), static_cast<int>(p.y));
        return true;
    }
    // Division truncates toward zero, as the conversion of p does.
    out = wxPoint(static_cast<int>((ax * m + (bx - ax) * n) / m),
                  static_cast<int>((ay * m + (by - ay) * n) / m));
    return true;
}

bool Segment::IsPointNear(const wxPoint& pt) const
{
    return IsPointNear(wxRealPoint(pt.x, pt.y));
}

bool Segment::IsPointNear(const wxRealPoint& pt) const
{
    return DistanceTo(pt) <= 3.0;
}

double Segment::DistanceTo(const wxRealPoint& pt) const
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double len2 = dx * dx + dy * dy;
    double cx = x1, cy = y1;
    if (len2 != 0.0)
    {
        // The projection is clamped to [0, 1], so a point beyond an end measures to that end; a
        // zero-length segment measures to (x1, y1).
        const double t = std::clamp(((pt.x - x1) * dx + (pt.y - y1) * dy) / len2, 0.0, 1.0);
        cx = x1 + t * dx;
        cy = y1 + t * dy;
    }
    return std::hypot(pt.x - cx, pt.y - cy);
}

bool Segment::operator==(const Segment& other) const
{
    // Exact comparison: the same ends in reverse order make a different segment.
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
}
