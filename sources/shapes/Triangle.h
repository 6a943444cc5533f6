// Three points in double precision; its orientation drives the segment
// crossing test.
#pragma once

#include <wx/gdicmn.h>

class Triangle
{
public:
    Triangle() = default;
    Triangle(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3)
        : x1(ax1), y1(ay1), x2(ax2), y2(ay2), x3(ax3), y3(ay3)
    {
    }

    // Twice the signed area: positive when the points run clockwise on screen
    // (y grows downward), negative counter-clockwise, zero when collinear.
    double SignedArea() const;
    double Area() const;
    // +1, -1 or 0 (also for NaN): the sign of SignedArea.
    int Orientation() const;
    // Strictly inside, or on the line of a degenerate triangle; a point on an
    // edge of a proper triangle is outside.
    bool Contains(const wxRealPoint& pt) const;

    bool operator==(const Triangle& other) const;
    bool operator!=(const Triangle& other) const { return !(*this == other); }

    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double x3 = 0.0;
    double y3 = 0.0;
};
