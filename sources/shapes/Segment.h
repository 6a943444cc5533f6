// A straight segment between two points in double precision: the argument of
// every outline-crossing query, and the hit test of arrows.
#pragma once

#include <wx/gdicmn.h>

class Segment
{
public:
    Segment() = default;
    Segment(double ax1, double ay1, double ax2, double ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}

    // Proper crossing: the ends of each segment lie on different sides of the
    // other's line (an end exactly on the line counts; collinear never does).
    bool Intersects(const Segment& other) const;

    // Crossing point of the two supporting lines, written to out unless they
    // are parallel; true when it lies on both segments (ends included).
    bool IntersectionPoint(const Segment& other, wxRealPoint& out) const;
    // The same crossing with each coordinate truncated toward zero. Between
    // whole coordinates (every outline and route) it is truncated exactly,
    // so that segments moved by whole pixels cross where the crossing moved
    // to, not a pixel off where rounding happens to fall another way.
    bool IntersectionPixel(const Segment& other, wxPoint& out) const;

    // Distance from pt to the nearest point of the segment (ends included).
    double DistanceTo(const wxRealPoint& pt) const;

    // Within 3 pixels of the segment (ends included).
    bool IsPointNear(const wxPoint& pt) const;
    bool IsPointNear(const wxRealPoint& pt) const;

    bool operator==(const Segment& other) const;
    bool operator!=(const Segment& other) const { return !(*this == other); }

    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};
