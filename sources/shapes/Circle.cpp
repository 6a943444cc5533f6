/*
 * Draws and hit-tests an ellipse that fills the shape's rectangle. The same corner polygon serves
 * for both containment and finding where an arrow meets the outline, and the shape is always sized
 * as a square.
 */
#include "shapes/Circle.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <iterator>

#include "shapes/PixelPolygon.h"
#include "shapes/Segment.h"

Circle::Circle(wxPoint pos, ShapeHost* canvas) : Shape(pos, 0, canvas)
{
    // A new circle starts as a 180 by 180 square at its anchor.
    SetRect(m_anchor.x, m_anchor.y, 180, 180);
    Shape::InitDefaults();
    m_objName = L"CIRCLE";
}

Circle::~Circle() = default;

Shape* Circle::Clone()
{
    Circle* pCopy = new Circle(*this);
    // The copy starts with no attached arrows.
    pCopy->m_arrows.clear();
    return pCopy;
}

bool Circle::SetSize(int size)
{
    // The product is truncated: size 75 gives a 90 by 90 square.
    const int side = static_cast<int>(size * 1.2);
    SetRect(m_anchor.x, m_anchor.y, side, side);
    return true;
}

wxRegion Circle::GetRegion()
{
    return EllipseRegion(m_rect);
}

int Circle::GetRadius()
{
    // Half the shorter side, rounded down: a 180 by 125 rectangle gives 62.
    return std::min(m_rect.width, m_rect.height) / 2;
}

bool Circle::GetIntersection(const Segment& seg, wxPoint& out)
{
    wxPoint corners[PixelPolygon::kEllipseCorners];
    PixelPolygon::EllipseCorners(m_rect, corners);
    out = FindOutlinePoint([&corners](const wxPoint& pt)
                           { return PixelPolygon::Contains(corners, std::size(corners), pt); },
                           wxPoint(static_cast<int>(seg.x1), static_cast<int>(seg.y1)),
                           wxPoint(static_cast<int>(seg.x2), static_cast<int>(seg.y2)), 50);
    // Reports success whatever point the search settled on.
    return true;
}

bool Circle::RegionContains(const wxPoint& pt)
{
    wxPoint corners[PixelPolygon::kEllipseCorners];
    PixelPolygon::EllipseCorners(m_rect, corners);
    return PixelPolygon::Contains(corners, std::size(corners), pt);
}

void Circle::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    DrawBody(dc, gc,
             [this](wxGraphicsContext& body)
             { body.DrawEllipse(m_rect.x, m_rect.y, m_rect.width, m_rect.height); });
}

void Circle::DrawPlain(wxDC& dc)
{
    SetPlainBrushAndPen(dc);
    dc.DrawEllipse(m_rect);
    if (!m_text.empty())
        DrawTextPlain(dc);
}

void Circle::DrawLinkIcon(wxDC& dc)
{
    // Draws only the base shape's link icon and adds nothing of its own.
    Shape::DrawLinkIcon(dc);
}
