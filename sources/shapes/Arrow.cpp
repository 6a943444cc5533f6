#include "shapes/Arrow.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "shapes/Geometry.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Segment.h"
#include "shapes/ShapeHost.h"
#include "shapes/TextLayout.h"

namespace
{

constexpr double kPi = M_PI;

wxPoint Centre(const wxRect& rect)
{
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// Where the segment from -> to crosses the outline of shape, or fallback.
wxPoint CrossingOr(Shape* shape, const wxPoint& from, const wxPoint& to, const wxPoint& fallback)
{
    wxPoint out;
    if (shape->GetIntersection(Segment(from.x, from.y, to.x, to.y), out))
        return out;
    return fallback;
}

// Where the outline of an arrow's end crosses the way from its centre to
// target, or failing that to second; its centre when neither crosses.
wxPoint OutlineToward(Shape* end, const wxPoint& target, const wxPoint& second)
{
    wxRect box = end->m_rect;
    Shape::NormalizeRect(box);
    const wxPoint centre = Centre(box);
    wxPoint out;
    if (end->GetIntersection(Segment(centre.x, centre.y, target.x, target.y), out))
        return out;
    if (end->GetIntersection(Segment(centre.x, centre.y, second.x, second.y), out))
        return out;
    return centre;
}

wxRect BoxOf(const wxPoint* points, int count)
{
    int minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i)
    {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

wxRealPoint ToReal(const wxPoint& pt)
{
    return wxRealPoint(pt.x, pt.y);
}

double Length(const wxRealPoint& v)
{
    return std::hypot(v.x, v.y);
}

// The curve sampled at count + 1 points with the arc length up to each.
void SampleCurve(const Arrow& arrow, int count, std::vector<wxRealPoint>& points,
                 std::vector<double>& lengths)
{
    points.resize(count + 1);
    lengths.resize(count + 1);
    points[0] = ToReal(arrow.m_tailPt);
    lengths[0] = 0.0;
    for (int i = 1; i <= count; ++i)
    {
        points[i] = arrow.CurvePoint(double(i) / count);
        lengths[i] = lengths[i - 1] + Length(points[i] - points[i - 1]);
    }
}

// Characters of a label read from left to right unless the chord points left.
bool ChordPointsLeft(const Arrow& arrow)
{
    const double chord =
        std::atan2(arrow.m_headPt.y - arrow.m_tailPt.y, arrow.m_headPt.x - arrow.m_tailPt.x);
    return chord > kPi / 2 || chord < -kPi / 2;
}

std::vector<size_t> GlyphOrder(size_t count, bool reversed)
{
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = reversed ? count - 1 - i : i;
    return order;
}

// The characters of a label, of the given widths, laid along the arrow's curve
// sampled at samples + 1 points: centred on the curve, in reading order, each
// centre on the sampled polyline. angle(points, k, flip) turns the character
// whose centre lies between samples k - 1 and k; the layout stops at the first
// character whose centre lies past sample `last`.
template <class Width, class Angle>
std::vector<Arrow::Glyph> LayOutAlongCurve(const Arrow& arrow, int samples, int last,
                                           const std::vector<Width>& widths, Angle angle)
{
    std::vector<Arrow::Glyph> glyphs;
    // A curve whose head lies on its tail has nothing to follow.
    if (arrow.m_tailPt == arrow.m_headPt)
        return glyphs;
    std::vector<wxRealPoint> points;
    std::vector<double> lengths;
    SampleCurve(arrow, samples, points, lengths);

    const bool flip = ChordPointsLeft(arrow);
    Width total = 0;
    for (Width w : widths)
        total += w;

    double s = (lengths[samples] - total) / 2;
    // Centres only move forward along the curve: each search goes on from
    // where the last one stopped.
    int k = 1;
    for (size_t j : GlyphOrder(widths.size(), flip))
    {
        const double c = s + widths[j] / 2;
        while (k <= samples && lengths[k] < c)
            ++k;
        if (k > last)
            break; // past the end of the curve
        const double step = lengths[k] - lengths[k - 1];
        const double r = step > 0.0 ? (c - lengths[k - 1]) / step : 0.0;
        const wxRealPoint& from = points[k - 1];
        const wxRealPoint& to = points[k];
        Arrow::Glyph glyph;
        glyph.index = j;
        glyph.position = wxRealPoint(from.x + r * (to.x - from.x), from.y + r * (to.y - from.y));
        glyph.angle = angle(points, k, flip);
        glyphs.push_back(glyph);
        s += widths[j];
    }
    return glyphs;
}

// Where the dot on the tail goes, for the styles that have one.
std::optional<wxPoint> TailDotCentre(const Arrow& arrow)
{
    if (arrow.m_arrowStyle == 1 || arrow.m_arrowStyle == 3 || arrow.m_arrowStyle == 4)
        return arrow.m_tailPt;
    if (arrow.m_arrowStyle == 2)
        return arrow.m_path[0];
    return std::nullopt;
}

wxPen ArrowPen(bool selected)
{
    return wxPen(selected ? *wxRED : *wxBLACK, 2, wxPENSTYLE_SOLID);
}

} // namespace

Arrow::Arrow(Shape* tail, Shape* head, int style) : Shape(wxPoint(0, 0), 0, nullptr)
{
    m_isVisible = true;
    m_direction = 0;
    m_arrowStyle = style;
    m_tail = tail;
    m_head = head;
    m_hidden = false;
    m_headLength = 10.0;
    m_headAngle = kPi / 6;
    m_objName = L"ARROW";
    m_font = *wxSWISS_FONT;
    m_font.SetPointSize(12);
    m_text.clear();

    if (tail && head)
        Route();
    else
        m_hidden = true;
}

Arrow::~Arrow() = default;

wxRect* Arrow::GetBoundingRect()
{
    if (m_hidden)
        return nullptr;
    if (m_arrowStyle == 1)
    {
        const wxPoint ends[2] = {m_tailPt, m_headPt};
        m_rect = BoxOf(ends, 2);
    }
    else if (m_arrowStyle >= 2 && m_arrowStyle <= 4)
    {
        m_rect = BoxOf(m_path, 4);
    }
    return &m_rect;
}

void Arrow::Recompute()
{
    if (!m_tail || !m_head)
    {
        m_hidden = true;
        return;
    }
    // Routing reads what the last routing left (the end points the hidden
    // rule starts from, the path kept when the centres are too close, the
    // box a hidden arrow falls back on): starting as a new arrow starts, the
    // route is the one a model file read back gives.
    m_tailPt = m_headPt = wxPoint(0, 0);
    for (wxPoint& point : m_path)
        point = wxPoint(0, 0);
    m_direction = 0;
    m_hidden = false;
    m_rect = PlacedBox(wxPoint(0, 0));
    Route();
}

void Arrow::Route()
{
    if (m_arrowStyle == 2)
        ComputeStairsPoints();
    else
        ComputeStraightPoints();
    CheckValidity();
}

void Arrow::Move(wxPoint) {}

bool Arrow::MoveWithEnds(const wxPoint& delta)
{
    if (!RoutesAlongWith(delta))
    {
        Recompute();
        return false;
    }
    m_tailPt += delta;
    m_headPt += delta;
    for (wxPoint& point : m_path)
        point += delta;
    m_rect.Offset(delta);
    return true;
}

bool Arrow::RoutesAlongWith(const wxPoint& delta) const
{
    // A hidden arrow and one of no known style keep what routing a new arrow
    // at the origin leaves.
    if (m_hidden || !m_tail || !m_head || m_arrowStyle < 1 || m_arrowStyle > 4)
        return false;
    // Crossings round the same way before and after on the page's side of
    // its edges only.
    auto onPage = [&](const Shape* pEnd)
    {
        wxRect box = pEnd->m_rect;
        NormalizeRect(box);
        return std::min(box.x, box.x - delta.x) >= 0 && std::min(box.y, box.y - delta.y) >= 0;
    };
    if (!onPage(m_tail) || !onPage(m_head))
        return false;
    // A new stairs arrow first applies the hidden rule to end points at the
    // origin: only ends too far apart for any outline point of one to lie in
    // the other (a circle's reaches a pixel beyond its box) pass it wherever
    // they are.
    if (m_arrowStyle == 2)
    {
        wxRect tail = m_tail->m_rect;
        wxRect head = m_head->m_rect;
        NormalizeRect(tail);
        NormalizeRect(head);
        if (tail.Inflate(1, 1).Intersects(head))
            return false;
    }
    return true;
}

void Arrow::Detach()
{
    if (m_head)
        m_head->RemoveArrow(this);
    if (m_tail)
        m_tail->RemoveArrow(this);
}

void Arrow::CheckValidity()
{
    m_hidden = IsHiddenByRule();
}

bool Arrow::IsHiddenByRule()
{
    if (!m_tail || m_tail->m_deleting)
        return true;
    if (m_tail->m_rect.Contains(FindHeadPt()))
        return true;
    if (!m_head || m_head->m_deleting)
        return true;
    if (m_head->m_rect.Contains(FindTailPt()))
        return true;
    return false;
}

void Arrow::ComputeStraightPoints()
{
    if (!m_tail || !m_head)
        return;
    m_head->AddArrow(this);
    m_tail->AddArrow(this);

    const wxPoint tailCentre = Centre(m_tail->m_rect);
    const wxPoint headCentre = Centre(m_head->m_rect);
    m_tailPt = tailCentre;
    m_headPt = headCentre;

    const wxPoint tailPt = CrossingOr(m_tail, tailCentre, headCentre, tailCentre);
    m_tailPt = tailPt;
    m_rect.width = tailPt.x - m_rect.x + 1;
    m_rect.height = tailPt.y - m_rect.y + 1;

    const wxPoint headPt = CrossingOr(m_head, headCentre, tailCentre, headCentre);
    m_rect.x = headPt.x;
    m_rect.y = headPt.y;
    m_headPt = headPt;
    m_path[3] = headPt;
    m_path[0] = tailPt;
    m_path[1] = m_path[2] = wxPoint((tailPt.x + headPt.x) / 2, (tailPt.y + headPt.y) / 2);

    GetBoundingRect();
}

int Arrow::GetDirectionCode(wxPoint headCentre, wxPoint tailCentre)
{
    const int dx = headCentre.x - tailCentre.x;
    const int dy = headCentre.y - tailCentre.y;
    m_direction = 0;
    if (std::abs(dx) < 20 && std::abs(dy) < 20)
    {
        m_hidden = true;
        return 0;
    }
    int code;
    if (std::abs(dx) < 20)
        code = tailCentre.y < headCentre.y ? 40 : 36;
    else if (std::abs(dy) < 20)
        code = headCentre.x > tailCentre.x ? 18 : 17;
    else
        code = 5 + (tailCentre.y < headCentre.y ? 4 : 0) + (headCentre.x > tailCentre.x ? 1 : 0);
    m_direction = code;
    return code;
}

void Arrow::ComputeStairsPoints()
{
    if (!m_tail || !m_head)
        return;
    m_head->AddArrow(this);
    m_tail->AddArrow(this);

    if (IsHiddenByRule())
    {
        m_hidden = true;
        return;
    }
    m_hidden = false;

    const wxRect& a = m_tail->m_rect;
    const wxRect& b = m_head->m_rect;
    const wxPoint ac = Centre(a);
    const wxPoint bc = Centre(b);
    // Centres too close for any elbow: keep the previous path.
    const int code = GetDirectionCode(bc, ac);
    if (code == 0)
        return;

    const int aRight = a.x + a.width - 1;
    const int aBottom = a.y + a.height - 1;
    const int bRight = b.x + b.width - 1;
    const int bBottom = b.y + b.height - 1;

    wxPoint p0, p1, p2, p3;
    wxRect r;
    switch (code)
    {
    case 18:
    case 17:
        p0 = CrossingOr(m_tail, ac, bc, ac);
        p3 = CrossingOr(m_head, bc, ac, bc);
        p1 = p2 = wxPoint((p0.x + p3.x) / 2, (p0.y + p3.y) / 2);
        if (code == 18)
            r = wxRect(aRight, ac.y - 2, b.x - aRight + 1, 5);
        else
            r = wxRect(bRight, bc.y - 2, a.x - bRight + 1, ac.y - bc.y + 5);
        break;
    case 40:
        p0 = CrossingOr(m_tail, ac, bc, ac);
        p3 = CrossingOr(m_head, bc, ac, bc);
        p1 = p2 = wxPoint((ac.x + bc.x) / 2, (aBottom + b.y) / 2);
        r = wxRect(ac.x - 2, aBottom, bc.x - ac.x + 5, b.y - aBottom + 1);
        break;
    case 36:
        p0 = CrossingOr(m_tail, ac, bc, ac);
        p3 = CrossingOr(m_head, bc, ac, bc);
        p1 = p2 = wxPoint((ac.x + bc.x) / 2, (a.y + bBottom) / 2);
        r = wxRect(ac.x - 2, bBottom, 5, a.y - bBottom + 1);
        break;
    default:
    {
        // 5 up-left, 6 up-right, 9 down-left, 10 down-right: elbows across the
        // gap between the facing edges, horizontal when the shapes overlap
        // vertically.
        const bool headAbove = code == 5 || code == 6;
        const bool horizontal = headAbove ? a.y < b.y + b.height : a.y + a.height > b.y;
        if (horizontal)
        {
            int ex = 0;
            switch (code)
            {
            case 5:
                ex = (a.x + bRight) / 2;
                r = wxRect(bRight, bc.y, a.x - bRight + 1, ac.y - bc.y + 1);
                break;
            case 6:
                ex = b.x - FloorHalf(b.x - aRight);
                r = wxRect(aRight, bc.y, b.x - aRight + 1, ac.y - bc.y + 1);
                break;
            case 9:
                ex = a.x - FloorHalf(a.x - bRight);
                r = wxRect(bRight, ac.y, a.x - bRight + 1, bc.y - ac.y + 1);
                break;
            default: // 10
                ex = b.x - FloorHalf(b.x - aRight);
                r = wxRect(aRight, ac.y, b.x - aRight + 1, bc.y - ac.y + 1);
                break;
            }
            p1 = wxPoint(ex, ac.y);
            p2 = wxPoint(ex, bc.y);
        }
        else
        {
            int ey = 0;
            switch (code)
            {
            case 5:
                ey = a.y - FloorHalf(a.y - bBottom);
                r = wxRect(bc.x, bBottom, ac.x - bc.x + 1, a.y - bBottom + 1);
                break;
            case 6:
                ey = a.y - FloorHalf(a.y - bBottom);
                r = wxRect(ac.x, bBottom, bc.x - ac.x + 1, a.y - bBottom + 1);
                break;
            case 9:
                ey = b.y - FloorHalf(b.y - aBottom);
                r = wxRect(bc.x, aBottom, ac.x - bc.x + 1, b.y - aBottom + 1);
                break;
            default: // 10
                ey = b.y - FloorHalf(b.y - aBottom);
                r = wxRect(ac.x, aBottom, bc.x - ac.x + 1, b.y - aBottom + 1);
                break;
            }
            p1 = wxPoint(ac.x, ey);
            p2 = wxPoint(bc.x, ey);
        }
        p0 = CrossingOr(m_tail, ac, p1, ac);
        p3 = CrossingOr(m_head, bc, p2, bc);
        break;
    }
    }

    m_path[0] = p0;
    m_path[1] = p1;
    m_path[2] = p2;
    m_path[3] = p3;
    m_tailPt = p0;
    m_headPt = p3;
    m_rect = r;
    NormalizeRect(m_rect);
}

wxPoint Arrow::FindHeadPt()
{
    if (m_head && !m_head->m_deleting)
        return OutlineToward(m_head, m_tailPt,
                             wxPoint(m_rect.x + m_rect.width - 1, m_rect.y + m_rect.height - 1));
    // 65535 marks a point that was never set.
    if (m_headPt.x == 65535 || m_headPt.y == 65535)
    {
        wxRect box = m_rect;
        NormalizeRect(box);
        return wxPoint(box.x + box.width - 1, box.y + box.height - 1);
    }
    return m_headPt;
}

wxPoint Arrow::FindTailPt()
{
    if (m_tail && !m_tail->m_deleting)
        return OutlineToward(m_tail, m_headPt, m_rect.GetTopLeft());
    if (m_tailPt.x == 65535 || m_tailPt.y == 65535)
    {
        wxRect box = m_rect;
        NormalizeRect(box);
        return box.GetTopLeft();
    }
    return m_tailPt;
}

wxRealPoint Arrow::GetCurveControlPoint2D(int x1, int y1, int x2, int y2, double distance)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const wxRealPoint mid((double(x1) + x2) / 2.0, (double(y1) + y2) / 2.0);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0)
        return mid;
    return wxRealPoint(mid.x + distance * dy / length, mid.y - distance * dx / length);
}

wxPoint Arrow::GetCurveControlPoint(int x1, int y1, int x2, int y2, double distance)
{
    const wxRealPoint pt = GetCurveControlPoint2D(x1, y1, x2, y2, distance);
    return wxPoint(int(pt.x), int(pt.y));
}

double Arrow::DistanceToSegment(const wxPoint& pt, const wxRealPoint& a, const wxRealPoint& b)
{
    return Segment(a.x, a.y, b.x, b.y).DistanceTo(wxRealPoint(pt.x, pt.y));
}

wxRealPoint Arrow::CurveControlPoint() const
{
    return GetCurveControlPoint2D(m_tailPt.x, m_tailPt.y, m_headPt.x, m_headPt.y, 100.0);
}

wxRealPoint Arrow::CurvePoint(double t) const
{
    const wxRealPoint c = CurveControlPoint();
    const double u = 1.0 - t;
    return wxRealPoint(u * u * m_tailPt.x + 2 * u * t * c.x + t * t * m_headPt.x,
                       u * u * m_tailPt.y + 2 * u * t * c.y + t * t * m_headPt.y);
}

double Arrow::LabelAngle(double x1, double y1, double x2, double y2)
{
    return UprightAngle(x1, y1, x2, y2);
}

// ---------------------------------------------------------------------------
// Hit test, label box and element

EdgeIcons Arrow::IconPlaces() const
{
    const bool hasLink = !m_fileName.empty() || !m_url.empty();
    const bool hasNote = !m_note.empty();
    if (m_hidden || (!hasLink && !hasNote))
        return EdgeIcons();
    // Beside the segment the label is written along: the straight line, the
    // middle run of the stairs, the chord's direction at the curve's middle.
    wxRealPoint middle;
    double angle = 0.0;
    switch (m_arrowStyle)
    {
    case 1:
        middle = wxRealPoint((double(m_tailPt.x) + m_headPt.x) / 2,
                             (double(m_tailPt.y) + m_headPt.y) / 2);
        angle = LabelAngle(m_tailPt.x, m_tailPt.y, m_headPt.x, m_headPt.y);
        break;
    case 2:
        middle = wxRealPoint((double(m_path[1].x) + m_path[2].x) / 2,
                             (double(m_path[1].y) + m_path[2].y) / 2);
        angle = LabelAngle(m_path[1].x, m_path[1].y, m_path[2].x, m_path[2].y);
        break;
    case 3:
    case 4:
        middle = CurvePoint(0.5);
        angle = LabelAngle(m_tailPt.x, m_tailPt.y, m_headPt.x, m_headPt.y);
        break;
    default:
        return EdgeIcons();
    }
    // Clear of the 2-pixel stroke.
    return EdgeIcons::Place(middle, angle, 5.0, hasLink, hasNote);
}

bool Arrow::HitTestLinkIcon(const wxPoint& pt)
{
    return HitsIconAt(IconPlaces().link, pt);
}

bool Arrow::HitTestNoteIcon(const wxPoint& pt)
{
    return HitsIconAt(IconPlaces().note, pt);
}

void Arrow::DrawLinkIcon(wxDC& dc)
{
    DrawIconAt(dc, true, IconPlaces().link);
}

void Arrow::DrawNoteIcon(wxDC& dc)
{
    DrawIconAt(dc, false, IconPlaces().note);
}

bool Arrow::Contains(const wxPoint& pt)
{
    if (!m_isVisible)
        return false;
    // Its icons stand beside the path.
    if ((!m_note.empty() || !m_fileName.empty() || !m_url.empty()) &&
        (HitTestLinkIcon(pt) || HitTestNoteIcon(pt)))
        return true;
    // A point near the path lies near the box of the points that span it
    // (the curve stays within its tail, head and control point): a page of
    // thousands of arrows asks each of them at every mouse move.
    {
        wxRealPoint low(m_tailPt.x, m_tailPt.y), high = low;
        auto take = [&low, &high](double x, double y)
        {
            low.x = std::min(low.x, x);
            low.y = std::min(low.y, y);
            high.x = std::max(high.x, x);
            high.y = std::max(high.y, y);
        };
        take(m_headPt.x, m_headPt.y);
        if (m_arrowStyle == 2)
            for (const wxPoint& p : m_path)
                take(p.x, p.y);
        else if (m_arrowStyle == 4)
        {
            const wxRealPoint control = CurveControlPoint();
            take(control.x, control.y);
        }
        const double reach = 6.0; // beyond the widest nearness (5) of any style
        if (pt.x < low.x - reach || pt.x > high.x + reach || pt.y < low.y - reach ||
            pt.y > high.y + reach)
            return false;
    }
    if (m_arrowStyle == 2)
    {
        for (int i = 0; i < 3; ++i)
        {
            const Segment seg(m_path[i].x, m_path[i].y, m_path[i + 1].x, m_path[i + 1].y);
            if (seg.IsPointNear(pt))
                return true;
        }
        return false;
    }
    if (m_arrowStyle == 4)
    {
        wxRealPoint previous = ToReal(m_tailPt);
        for (int i = 1; i <= 30; ++i)
        {
            const wxRealPoint next = CurvePoint(i / 30.0);
            if (DistanceToSegment(pt, previous, next) <= 5.0)
                return true;
            previous = next;
        }
        return false;
    }
    return Segment(m_tailPt.x, m_tailPt.y, m_headPt.x, m_headPt.y).IsPointNear(pt);
}

void Arrow::CalcTextRect()
{
    const double zoom = m_canvas ? m_canvas->GetZoom() : 1.0;
    const wxSize size = MeasureText(m_text, int(12 * zoom));
    const int width = size.x + 200;
    const int half = width / 2;
    int ax, ay;
    switch (m_arrowStyle)
    {
    case 1:
        ax = int((double(m_tailPt.x) + m_headPt.x) * 0.5);
        ay = int((double(m_tailPt.y) + m_headPt.y) * 0.5);
        break;
    case 2:
        ax = (m_path[1].x + m_path[2].x) / 2;
        ay = (m_path[1].y + m_path[2].y) / 2;
        break;
    case 3:
    case 4:
    {
        const wxRealPoint mid = CurvePoint(0.5);
        ax = int(mid.x);
        ay = int(mid.y);
        break;
    }
    default:
        return;
    }
    m_textRect = wxRect(ax - half, ay - size.y, width, size.y);
}

void Arrow::SaveToXml(wxXmlNode* node)
{
    // The ends are stored as the centres of the shapes they join, as those
    // read back; an arrow that lost an end (which a page never keeps) stores
    // its own point instead.
    const wxPoint headCentre =
        m_head ? StoredEndPoint(*m_head) : ModelNumbers::PointInRange(m_headPt);
    const wxPoint tailCentre =
        m_tail ? StoredEndPoint(*m_tail) : ModelNumbers::PointInRange(m_tailPt);
    node->AddAttribute(L"ObjName", m_objName);
    node->AddAttribute(L"style", wxString::Format("%d", m_arrowStyle));
    node->AddAttribute(L"headX", wxString::Format("%d", headCentre.x));
    node->AddAttribute(L"headY", wxString::Format("%d", headCentre.y));
    node->AddAttribute(L"tailX", wxString::Format("%d", tailCentre.x));
    node->AddAttribute(L"tailY", wxString::Format("%d", tailCentre.y));
    node->AddAttribute(L"text", m_text);
    SaveNoteAndLink(node);
}

wxPoint Arrow::StoredEndPoint(const Shape& end)
{
    return ModelNumbers::PointInRange(Centre(end.SavedRect()));
}

// The page's reader finds the ends and builds the arrow itself.
void Arrow::LoadFromXml(const XmlElement&) {}

// ---------------------------------------------------------------------------
// Geometry of the heads and of a curved label

bool Arrow::GetHeadStrokes(wxRealPoint& v1, wxRealPoint& tip, wxRealPoint& v2) const
{
    wxRealPoint base;
    if (m_arrowStyle == 1)
    {
        tip = ToReal(m_headPt);
        base = ToReal(m_tailPt);
    }
    else if (m_arrowStyle == 2)
    {
        tip = ToReal(m_path[3]);
        base = ToReal(m_path[2]);
    }
    else
    {
        return false;
    }
    const wxRealPoint d = tip - base;
    const double length = Length(d);
    if (length == 0.0)
        return false;
    const double ux = d.x / length;
    const double uy = d.y / length;
    const double c = std::cos(m_headAngle);
    const double s = std::sin(m_headAngle);
    v1 = wxRealPoint(tip.x - m_headLength * (ux * c - uy * s),
                     tip.y - m_headLength * (uy * c + ux * s));
    v2 = wxRealPoint(tip.x - m_headLength * (ux * c + uy * s),
                     tip.y - m_headLength * (uy * c - ux * s));
    return true;
}

bool Arrow::GetCurveHeadStrokes(const wxRealPoint& tip, const wxRealPoint& direction,
                                wxRealPoint& end1, wxRealPoint& end2) const
{
    // A curve of zero length has no end tangent: no head rather than NaN.
    const double length = Length(direction);
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    const double theta = std::atan2(direction.y / length, direction.x / length) + kPi;
    end1 = wxRealPoint(tip.x + m_headLength * std::cos(theta - m_headAngle),
                       tip.y + m_headLength * std::sin(theta - m_headAngle));
    end2 = wxRealPoint(tip.x + m_headLength * std::cos(theta + m_headAngle),
                       tip.y + m_headLength * std::sin(theta + m_headAngle));
    return true;
}

std::vector<Arrow::Glyph> Arrow::LayoutCurvedLabel(const std::vector<double>& widths) const
{
    // Each character turned along the piece of the curve under its centre.
    constexpr int kSamples = 200;
    return LayOutAlongCurve(*this, kSamples, kSamples - 1, widths,
                            [](const std::vector<wxRealPoint>& points, int k, bool flip)
                            {
                                const wxRealPoint& from = points[k - 1];
                                const wxRealPoint& to = points[k];
                                return std::atan2(to.y - from.y, to.x - from.x) +
                                       (flip ? kPi : 0.0);
                            });
}

// ---------------------------------------------------------------------------
// Screen drawing

void Arrow::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!m_isVisible || m_hidden || !gc)
        return;
    gc->SetPen(ArrowPen(m_selected));
    switch (m_arrowStyle)
    {
    case 1:
        gc->StrokeLine(m_tailPt.x, m_tailPt.y, m_headPt.x, m_headPt.y);
        DrawStraightLabel(gc);
        break;
    case 2:
    {
        wxPoint2DDouble points[4];
        for (int i = 0; i < 4; ++i)
            points[i] = wxPoint2DDouble(m_path[i].x, m_path[i].y);
        gc->StrokeLines(4, points);
        DrawStairsLabel(gc);
        break;
    }
    case 3:
    case 4:
    {
        const wxRealPoint c = CurveControlPoint();
        wxGraphicsPath path = gc->CreatePath();
        path.MoveToPoint(m_tailPt.x, m_tailPt.y);
        path.AddQuadCurveToPoint(c.x, c.y, m_headPt.x, m_headPt.y);
        gc->StrokePath(path);
        DrawCurveHead(gc, ToReal(m_headPt), ToReal(m_headPt) - c);
        DrawCurvedLabel(gc);
        break;
    }
    default:
        break;
    }
    DrawHead(gc);
    DrawTailDot(gc);
    DrawIcons(dc);
}

wxRect Arrow::GetPaintRect(PaintReach reach)
{
    if (!m_isVisible || m_hidden)
        return wxRect();
    // The path's points; a curve lies within the triangle of its ends and
    // its control point. Every repaint asks this of every arrow: no list is
    // made for it.
    double left = 0, right = 0, top = 0, bottom = 0;
    bool any = false;
    auto take = [&](double x, double y)
    {
        if (!any)
        {
            left = right = x;
            top = bottom = y;
            any = true;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    switch (m_arrowStyle)
    {
    case 1:
        take(m_tailPt.x, m_tailPt.y);
        take(m_headPt.x, m_headPt.y);
        break;
    case 2:
        for (const wxPoint& pt : m_path)
            take(pt.x, pt.y);
        break;
    case 3:
    case 4:
    {
        take(m_tailPt.x, m_tailPt.y);
        take(m_headPt.x, m_headPt.y);
        const wxRealPoint control = CurveControlPoint();
        take(control.x, control.y);
        break;
    }
    default:
        // Other styles, which only files bring, draw nothing.
        return wxRect();
    }
    if (!any)
        return wxRect();
    // The head's strokes and the tail's dot, with the pen.
    const int reachOut = int(std::ceil(m_headLength)) + 4;
    wxRect box(int(std::floor(left)) - reachOut, int(std::floor(top)) - reachOut,
               int(std::ceil(right) - std::floor(left)) + 2 * reachOut + 1,
               int(std::ceil(bottom) - std::floor(top)) + 2 * reachOut + 1);
    if (ShowsIcons())
    {
        const wxRect icons = IconPlaces().Area();
        if (!icons.IsEmpty())
            box.Union(wxRect(icons).Inflate(1, 1));
    }
    if (m_text.empty() || reach == PaintReach::Body)
        return box;

    if (m_arrowStyle == 3 || m_arrowStyle == 4)
    {
        // One character at a time along the curve, 20 pixels off it, the
        // first ones before its start when the label is longer than it.
        const wxRect label = TextReach(m_text, wxPoint(), -1, m_font.GetPointSize(), reach);
        const int out = label.width / 2 + label.height + 20;
        return box.Inflate(out, out);
    }
    // Turned about the middle of its segment and raised off it.
    const bool stairs = m_arrowStyle == 2;
    const wxPoint& from = stairs ? m_path[1] : m_tailPt;
    const wxPoint& to = stairs ? m_path[2] : m_headPt;
    const wxPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    const wxRect label = TextReach(m_text, middle, -1, m_font.GetPointSize(), reach);
    const int radius =
        int(std::ceil(std::hypot(label.width / 2.0, label.height / 2.0 + (stairs ? 12 : 20)))) + 1;
    return box.Union(wxRect(middle.x - radius, middle.y - radius, 2 * radius, 2 * radius));
}

void Arrow::DrawHead(wxGraphicsContext* gc)
{
    wxRealPoint v1, tip, v2;
    if (!GetHeadStrokes(v1, tip, v2))
        return;
    gc->SetBrush(*wxWHITE_BRUSH);
    const wxPoint2DDouble points[3] = {{v1.x, v1.y}, {tip.x, tip.y}, {v2.x, v2.y}};
    gc->StrokeLines(3, points);
}

void Arrow::DrawCurveHead(wxGraphicsContext* gc, const wxRealPoint& tip,
                          const wxRealPoint& direction)
{
    wxRealPoint end1, end2;
    if (!GetCurveHeadStrokes(tip, direction, end1, end2))
        return;
    gc->StrokeLine(tip.x, tip.y, end1.x, end1.y);
    gc->StrokeLine(tip.x, tip.y, end2.x, end2.y);
}

void Arrow::DrawTailDot(wxGraphicsContext* gc)
{
    const std::optional<wxPoint> centre = TailDotCentre(*this);
    if (!centre)
        return;
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->DrawEllipse(centre->x - 5, centre->y - 5, 10, 10);
}

void Arrow::MeasureLabel(wxGraphicsContext* gc, bool perCharacter, LabelMeasures& m) const
{
    double a = 1, b = 0;
    gc->GetTransform().Get(&a, &b);
    const double scale = std::hypot(a, b);
    if (m.valid && (!perCharacter || m.perCharacter) && m.text == m_text &&
        m.pointSize == m_font.GetPointSize() && m.weight == m_font.GetNumericWeight() &&
        m.fontStyle == m_font.GetStyle() && m.scale == scale)
        return;
    m.valid = true;
    m.perCharacter = perCharacter;
    m.text = m_text;
    m.pointSize = m_font.GetPointSize();
    m.weight = m_font.GetNumericWeight();
    m.fontStyle = m_font.GetStyle();
    m.scale = scale;
    m.glyphsValid = false;
    // A curved label needs only its characters' widths; measured whole, a
    // long one would cost seconds.
    const bool whole = !perCharacter || !TextLayout::IsLong(m_text);
    m.width = m.height = 0.0;
    if (whole)
        gc->GetTextExtent(m_text, &m.width, &m.height);
    m.charWidths.clear();
    if (perCharacter)
    {
        double tallest = 0.0;
        m.charWidths = TextLayout::CharacterWidths(*gc, m_text, &tallest);
        if (!whole)
            m.height = tallest;
    }
}

const std::vector<Arrow::Glyph>& Arrow::CurvedGlyphs(LabelMeasures& measures) const
{
    if (!measures.glyphsValid || measures.glyphsTail != m_tailPt || measures.glyphsHead != m_headPt)
    {
        measures.glyphs = LayoutCurvedLabel(measures.charWidths);
        measures.glyphsValid = true;
        measures.glyphsTail = m_tailPt;
        measures.glyphsHead = m_headPt;
    }
    return measures.glyphs;
}

void Arrow::DrawSegmentLabel(wxGraphicsContext* gc, const wxPoint& from, const wxPoint& to,
                             double rise)
{
    if (m_text.empty())
        return;
    gc->SetFont(m_font, *wxBLACK);
    if (TextLayout::IsLong(m_text))
    {
        // Laid out once, and drawn only where it shows.
        const TextLayout& layout = LaidOutLongLabel();
        gc->PushState();
        gc->Translate((double(from.x) + to.x) / 2, (double(from.y) + to.y) / 2);
        gc->Rotate(LabelAngle(from.x, from.y, to.x, to.y));
        layout.DrawFrom(*gc, -layout.Width() / 2.0, -layout.Height() / 2.0 - rise);
        gc->PopState();
        return;
    }
    LabelMeasures& size = m_labelMeasures.Get();
    MeasureLabel(gc, false, size);
    gc->PushState();
    gc->Translate((double(from.x) + to.x) / 2, (double(from.y) + to.y) / 2);
    gc->Rotate(LabelAngle(from.x, from.y, to.x, to.y));
    gc->DrawText(m_text, -size.width / 2, -size.height / 2 - rise);
    gc->PopState();
}

void Arrow::DrawStraightLabel(wxGraphicsContext* gc)
{
    DrawSegmentLabel(gc, m_tailPt, m_headPt, 20);
}

void Arrow::DrawStairsLabel(wxGraphicsContext* gc)
{
    DrawSegmentLabel(gc, m_path[1], m_path[2], 12);
}

void Arrow::DrawCurvedLabel(wxGraphicsContext* gc)
{
    if (m_text.empty())
        return;
    gc->SetFont(m_font, *wxBLACK);
    LabelMeasures& measures = m_labelMeasures.Get();
    MeasureLabel(gc, true, measures);
    const std::vector<double>& widths = measures.charWidths;
    // Characters that cannot reach the visible area are not drawn: a long
    // label runs far beyond both ends of its curve.
    wxDouble clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    gc->GetClipBox(&clipX, &clipY, &clipW, &clipH);
    const bool clipped = clipW > 0 && clipH > 0;
    for (const Glyph& glyph : CurvedGlyphs(measures))
    {
        const double reach = 20 + measures.height + widths[glyph.index];
        if (clipped &&
            (glyph.position.x + reach < clipX || glyph.position.x - reach > clipX + clipW ||
             glyph.position.y + reach < clipY || glyph.position.y - reach > clipY + clipH))
            continue;
        gc->PushState();
        gc->Translate(glyph.position.x, glyph.position.y);
        gc->Rotate(glyph.angle);
        gc->DrawText(wxString(m_text[glyph.index]), -widths[glyph.index] / 2, -20);
        gc->PopState();
    }
}

// ---------------------------------------------------------------------------
// Print drawing

void Arrow::DrawPlain(wxDC& dc)
{
    if (m_hidden)
        return;
    dc.SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
    dc.SetPen(ArrowPen(false));
    switch (m_arrowStyle)
    {
    case 1:
        dc.DrawLine(m_tailPt, m_headPt);
        DrawStraightLabelPlain(dc);
        break;
    case 2:
        dc.DrawLine(m_path[0], m_path[1]);
        dc.DrawLine(m_path[1], m_path[2]);
        dc.DrawLine(m_path[2], m_path[3]);
        DrawStairsLabelPlain(dc);
        break;
    case 3:
    case 4:
    {
        wxPoint previous = m_tailPt;
        for (int i = 1; i <= 50; ++i)
        {
            const wxRealPoint pt = CurvePoint(i / 50.0);
            const wxPoint next(int(pt.x), int(pt.y));
            dc.DrawLine(previous, next);
            previous = next;
        }
        DrawCurveHeadPlain(dc, ToReal(m_headPt), ToReal(m_headPt) - CurveControlPoint());
        DrawCurvedLabelPlain(dc);
        break;
    }
    default:
        break;
    }
    DrawTailDotPlain(dc);
    DrawHeadPlain(dc);
}

void Arrow::DrawHeadPlain(wxDC& dc)
{
    wxRealPoint v1, tip, v2;
    if (!GetHeadStrokes(v1, tip, v2))
        return;
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawLine(int(v1.x), int(v1.y), int(tip.x), int(tip.y));
    dc.DrawLine(int(tip.x), int(tip.y), int(v2.x), int(v2.y));
}

void Arrow::DrawCurveHeadPlain(wxDC& dc, const wxRealPoint& tip, const wxRealPoint& direction)
{
    wxRealPoint end1, end2;
    if (!GetCurveHeadStrokes(tip, direction, end1, end2))
        return;
    dc.DrawLine(int(tip.x), int(tip.y), int(end1.x), int(end1.y));
    dc.DrawLine(int(tip.x), int(tip.y), int(end2.x), int(end2.y));
}

void Arrow::DrawTailDotPlain(wxDC& dc)
{
    const std::optional<wxPoint> centre = TailDotCentre(*this);
    if (!centre)
        return;
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawEllipse(centre->x - 5, centre->y - 5, 10, 10);
}

void Arrow::DrawStraightLabelPlain(wxDC& dc)
{
    if (m_text.empty())
        return;
    dc.SetFont(m_font);
    dc.SetTextForeground(*wxBLACK);
    const int mx = (m_tailPt.x + m_headPt.x) / 2;
    const int my = (m_tailPt.y + m_headPt.y) / 2;
    const double a = LabelAngle(m_tailPt.x, m_tailPt.y, m_headPt.x, m_headPt.y);
    DrawTurnedLabelPlain(
        dc,
        [&](int w, int h) { return RaisedLabelCorner(mx, my, a, w, h); },
        -a * 180 / kPi);
}

void Arrow::DrawStairsLabelPlain(wxDC& dc)
{
    if (m_text.empty())
        return;
    dc.SetFont(m_font);
    dc.SetTextForeground(*wxBLACK);
    const wxPoint& p1 = m_path[1];
    const wxPoint& p2 = m_path[2];
    const int mx = (p1.x + p2.x) / 2;
    const int my = (p1.y + p2.y) / 2;
    DrawTurnedLabelPlain(
        dc, [&](int w, int h) { return wxPoint(mx - w / 2, my - h / 2 - 20); },
        LabelAngle(p1.x, p1.y, p2.x, p2.y) * 180 / kPi);
}

void Arrow::DrawCurvedLabelPlain(wxDC& dc)
{
    if (m_text.empty())
        return;
    dc.SetFont(m_font);
    dc.SetTextForeground(*wxBLACK);
    // The characters go where the page puts them at zoom 1: measured at the
    // model's scale, so that the same part of a label longer than its curve
    // shows on paper as on the page.
    std::unique_ptr<wxGraphicsContext> pMeasure(
        wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
    if (!pMeasure)
        return;
    pMeasure->SetFont(m_font, *wxBLACK);
    LabelMeasures& measures = m_printedMeasures.Get();
    MeasureLabel(pMeasure.get(), true, measures);
    const std::vector<double>& widths = measures.charWidths;
    // Characters that cannot reach the sheet are not drawn.
    wxCoord clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    dc.GetClippingBox(&clipX, &clipY, &clipW, &clipH);
    const bool clipped = clipW > 0 && clipH > 0;
    for (const Glyph& glyph : CurvedGlyphs(measures))
    {
        const double w = widths[glyph.index];
        const double reach = 20 + measures.height + w;
        if (clipped &&
            (glyph.position.x + reach < clipX || glyph.position.x - reach > clipX + clipW ||
             glyph.position.y + reach < clipY || glyph.position.y - reach > clipY + clipH))
            continue;
        // The character's top-left corner sits where the page puts it, half
        // its width before its centre and 20 px off the curve in its upright
        // frame; the device turns text counter-clockwise with y growing
        // downward, hence the negated angle.
        const double phi = glyph.angle;
        const int x = int(glyph.position.x - (w / 2) * std::cos(phi) + 20 * std::sin(phi));
        const int y = int(glyph.position.y - (w / 2) * std::sin(phi) - 20 * std::cos(phi));
        dc.DrawRotatedText(wxString(m_text[glyph.index]), x, y, -phi * 180 / kPi);
    }
}
