/*
 * A circle shape whose rectangle holds an ellipse that is drawn in it, hit-tested through a
 * 32-point polygon region, and met by segments at the last sampled point that still lies inside
 * that region. The constructor gives a new circle a 180 by 180 rectangle at its anchor before the
 * shared defaults are applied. SetSize, GetRegion, GetRadius and GetIntersection all read or write
 * m_rect. A clone starts with no attached arrows.
 */
#include "Circle.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

#include "Segment.h"

Circle::Circle(wxPoint pos, ShapeHost* canvas) : Shape(pos, 0, canvas)
{
    SetRect(m_anchor.x, m_anchor.y, 180, 180);
    Shape::InitDefaults();
    m_objName = "CIRCLE";
}

Circle::~Circle() = default;

Shape* Circle::Clone()
{
    Circle* pCopy = new Circle(*this);
    // The copy shares nothing with the original's arrow list, so arrows stay attached only to the
    // circle they were made for.
    pCopy->m_arrows.clear();
    return pCopy;
}

bool Circle::SetSize(int size)
{
    // The side is the requested size plus a fifth and truncated, so a size of 100 gives a 120 by
    // 120 rectangle.
    const int side = static_cast<int>(size * 1.2);
    SetRect(m_anchor.x, m_anchor.y, side, side);
    return true;
}

wxRegion Circle::GetRegion()
{
    wxRect rect = m_rect;
    NormalizeRect(rect);
    // The one-pixel inflate lets points on the drawn outline count as inside. A 180 by 180
    // rectangle becomes 182 wide, which gives rx = 91 and a centre 91 pixels in.
    rect.Inflate(1, 1);
    const int rx = rect.width / 2, ry = rect.height / 2;
    const int cx = rect.x + rx, cy = rect.y + ry;
    wxPoint points[32];
    for (int i = 0; i < 32; ++i)
    {
        // 32 equal steps of 11.25 degrees go round the ellipse, starting at its rightmost point.
        const double a = i * 2 * M_PI / 32;
        points[i] = wxPoint(cx + static_cast<int>(rx * std::cos(a)),
                            cy + static_cast<int>(ry * std::sin(a)));
    }
    return wxRegion(32, points, wxODDEVEN_RULE);
}

int Circle::GetRadius()
{
    // The smaller side rules, so a 180 by 120 rectangle gives 60.
    return std::min(m_rect.width, m_rect.height) / 2;
}

bool Circle::GetIntersection(const Segment& seg, wxPoint& out)
{
    const wxRegion region = GetRegion();
    const int x1 = static_cast<int>(seg.x1), y1 = static_cast<int>(seg.y1);
    const int dx = static_cast<int>(seg.x2) - x1, dy = static_cast<int>(seg.y2) - y1;
    wxPoint found(x1, y1);
    // This is a binary search over the 50 samples at t = k/50 for k from 0 to 49. It assumes the
    // segment starts inside the region and leaves it once. The end point itself is never sampled,
    // and when no sample is inside, the start point is returned. The result is always true.
    int lo = 0, hi = 50;
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        const double t = mid / 50.0;
        const wxPoint sample(static_cast<int>(x1 + dx * t), static_cast<int>(y1 + dy * t));
        if (region.Contains(sample) != wxOutRegion)
        {
            found = sample;
            lo = mid + 1;
        }
        else
        {
            hi = mid;
        }
    }
    out = found;
    return true;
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
    Shape::DrawLinkIcon(dc);
}
