/*
 * Computes twice the signed area by the shoelace formula; area, orientation and the containment
 * test all rest on its sign. For example, (0,0), (1,0), (0,1) gives 0·(0−1) + 1·(1−0) + 0·(0−0) =
 * 1.
 */
#include "shapes/Triangle.h"

#include <cmath>

double Triangle::SignedArea() const
{
    return x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2);
}

double Triangle::Area() const
{
    return std::fabs(SignedArea());
}

int Triangle::Orientation() const
{
    const double s = SignedArea();
    if (s > 0.0)
        return 1;
    if (s < 0.0)
        return -1;
    return 0;
}

bool Triangle::Contains(const wxRealPoint& pt) const
{
    const double a = Triangle(x1, y1, x2, y2, pt.x, pt.y).SignedArea();
    const double b = Triangle(pt.x, pt.y, x2, y2, x3, y3).SignedArea();
    const double c = Triangle(x1, y1, pt.x, pt.y, x3, y3).SignedArea();
    // The three sub-areas sum to the triangle's own, so they can all be zero only when it is
    // degenerate.
    return (a > 0 && b > 0 && c > 0) || (a < 0 && b < 0 && c < 0) || (a == 0 && b == 0 && c == 0);
}

bool Triangle::operator==(const Triangle& other) const
{
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2 && x3 == other.x3 &&
           y3 == other.y3;
}
