// The round idea shape ("CIRCLE"): the ellipse inscribed in its rectangle, a
// circle while width and height are equal. No data of its own.
#pragma once

#include "shapes/Shape.h"

class Circle : public Shape
{
public:
    Circle(wxPoint pos, ShapeHost* canvas);
    ~Circle() override;

    Shape* Clone() override;
    bool SetSize(int size) override;
    // A 32-point polygon one pixel outside the rectangle's ellipse.
    wxRegion GetRegion() override;
    int GetRadius() override;
    // Bisection along the segment, from inside (its start) outward, in 50 steps.
    bool GetIntersection(const Segment& seg, wxPoint& out) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void DrawPlain(wxDC& dc) override;
    void DrawLinkIcon(wxDC& dc) override;
    bool RegionContains(const wxPoint& pt) override;
};
