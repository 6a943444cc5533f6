#include "shapes/Hex.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

#include "platform/XmlElement.h"
#include "shapes/Arrow.h"
#include "shapes/ModelNumbers.h"
#include "shapes/PixelPolygon.h"
#include "shapes/Segment.h"

namespace
{
// Offsets of the vertices from the centre at construction (radius 100),
// clockwise on screen from the upper left (pointy) or the left corner (flat).
const wxPoint kPointy[6] = {{-86, -49}, {0, -100}, {86, -49}, {86, 49}, {0, 100}, {-86, 49}};
const wxPoint kFlat[6] = {{-100, 0}, {-50, -86}, {50, -86}, {100, 0}, {50, 86}, {-50, 86}};

const wxPoint* Offsets(int style)
{
    return style == 1 ? kFlat : kPointy;
}

// The box from the least to the greatest of the points (both included), each
// point taken as place gives it.
template <class Place> wxRect BoxOf(const std::vector<wxPoint>& points, Place place)
{
    const wxPoint first = place(points[0]);
    int minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const wxPoint& point : points)
    {
        const wxPoint placed = place(point);
        minX = std::min(minX, placed.x);
        maxX = std::max(maxX, placed.x);
        minY = std::min(minY, placed.y);
        maxY = std::max(maxY, placed.y);
    }
    return wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}
} // namespace

Hex::Hex(wxPoint centre, int style, ShapeHost* canvas) : Shape(centre, style, canvas)
{
    m_style = style;
    m_anchor = centre;
    m_vertices.resize(6);
    const wxPoint* offsets = Offsets(style);
    for (int i = 0; i < 6; ++i)
        m_vertices[i] = centre + offsets[i];
    GetBoundingRect();
    Hex::InitDefaults();
}

Hex::~Hex() = default;

Shape* Hex::Clone()
{
    Hex* pCopy = new Hex(*this);
    pCopy->m_arrows.clear();
    return pCopy;
}

wxRect* Hex::GetBoundingRect()
{
    if (m_vertices.size() < 6)
        return nullptr;
    m_rect = BoxOf(m_vertices, [](const wxPoint& vertex) { return vertex; });
    NormalizeRect(m_rect);
    return &m_rect;
}

bool Hex::SetSize(int size)
{
    const double r = size / 1.5;
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    const double c60 = std::cos(M_PI / 3), s60 = std::sin(M_PI / 3);
    const double pointy[6][2] = {{-r * c30, -r * s30}, {0, -r}, {r * c30, -r * s30},
                                 {r * c30, r * s30},   {0, r},  {-r * c30, r * s30}};
    const double flat[6][2] = {{-r, 0}, {-r * c60, -r * s60}, {r * c60, -r * s60},
                               {r, 0},  {r * c60, r * s60},   {-r * c60, r * s60}};
    const auto& offsets = m_style == 1 ? flat : pointy;
    m_vertices.resize(6);
    for (int i = 0; i < 6; ++i)
        m_vertices[i] =
            m_anchor + wxPoint(static_cast<int>(offsets[i][0]), static_cast<int>(offsets[i][1]));
    return true;
}

wxRegion Hex::GetRegion()
{
    return wxRegion(m_vertices.size(), m_vertices.data(), wxODDEVEN_RULE);
}

wxPoint Hex::GetCenter()
{
    if (m_vertices.empty())
        return wxPoint(0, 0);
    long long sx = 0, sy = 0;
    for (const wxPoint& v : m_vertices)
    {
        sx += v.x;
        sy += v.y;
    }
    const long long n = static_cast<long long>(m_vertices.size());
    return wxPoint(static_cast<int>(sx / n), static_cast<int>(sy / n));
}

int Hex::GetRadius()
{
    if (m_vertices.empty())
        return 0;
    const wxPoint c = GetCenter();
    return static_cast<int>(
        std::lround(std::hypot(double(m_vertices[0].x) - c.x, double(m_vertices[0].y) - c.y)));
}

void Hex::SaveToXml(wxXmlNode* node)
{
    Shape::SaveToXml(node);
    for (const wxPoint& v : m_vertices)
    {
        wxXmlNode* pPoint = new wxXmlNode(wxXML_ELEMENT_NODE, "Point");
        // Whole decimal digits: a general format keeps six significant
        // digits, and 1234567 would come back as 1234570.
        const wxPoint point = ModelNumbers::PointInRange(v);
        pPoint->AddAttribute(L"x", wxString::Format("%d", point.x));
        pPoint->AddAttribute(L"y", wxString::Format("%d", point.y));
        node->AddChild(pPoint);
    }
}

void Hex::LoadFromXml(const XmlElement& element)
{
    Shape::LoadFromXml(element);
    m_vertices.clear();
    for (XmlElement child = element.FirstChild(); child; child = child.Next())
    {
        if (child.Name() != "Point")
            continue;
        // Decimal numbers: files written before whole digits were used hold
        // "1e+06" for a million.
        m_vertices.emplace_back(ModelNumbers::ReadPointTruncated(child.Value("x", "0")),
                                ModelNumbers::ReadPointTruncated(child.Value("y", "0")));
    }
    // Everything else reads exactly six vertices: a damaged element gets the
    // standard hexagon of its style in its rectangle instead.
    if (m_vertices.size() != 6)
        FitVerticesTo(m_rect);
    // The rectangle is where arrows end and what hit tests and the page look
    // at; the points are what is drawn. A damaged or hand-edited file can make
    // them disagree: the hexagon is where it is drawn.
    GetBoundingRect();
    // An arrow is stored at the centre of its end's rectangle and found there
    // again: six points that leave that centre outside (crossed edges) are
    // no hexagon, and become the standard one in their box.
    const wxRect box = m_rect;
    const wxPoint centre(box.x + box.width / 2, box.y + box.height / 2);
    if (box.width > 2 && box.height > 2 && !RegionContains(centre))
    {
        FitVerticesTo(box);
        GetBoundingRect();
    }
}

wxRect Hex::SavedRect() const
{
    // Read back, the rectangle is the box of the points as they are written.
    if (m_vertices.empty())
        return Shape::SavedRect();
    return BoxOf(m_vertices, ModelNumbers::PointInRange);
}

void Hex::FitVerticesTo(const wxRect& area)
{
    wxRect rect = area;
    NormalizeRect(rect);
    const wxPoint* offsets = Offsets(m_style);
    // The standard offsets span 172 x 200 (pointy) or 200 x 172 (flat).
    const int spanX = m_style == 1 ? 200 : 172, spanY = m_style == 1 ? 172 : 200;
    m_vertices.resize(6);
    for (int i = 0; i < 6; ++i)
    {
        const long long fx = static_cast<long long>(offsets[i].x + spanX / 2) * (rect.width - 1);
        const long long fy = static_cast<long long>(offsets[i].y + spanY / 2) * (rect.height - 1);
        m_vertices[i] =
            wxPoint(rect.x + static_cast<int>(fx / spanX), rect.y + static_cast<int>(fy / spanY));
    }
}

void Hex::CalcTextRect()
{
    const wxSize size = MeasureText(m_text, m_fontSize);
    m_textRect =
        wxRect(m_rect.x + 5, m_rect.y + m_rect.height / 2 - size.y / 2, m_rect.width - 5, size.y);
}

bool Hex::GetIntersection(const Segment& seg, wxPoint& out)
{
    if (m_vertices.size() < 6)
        return false;
    for (int i = 0; i < 6; ++i)
    {
        const wxPoint& a = m_vertices[i];
        const wxPoint& b = m_vertices[(i + 1) % 6];
        const Segment edge(a.x, a.y, b.x, b.y);
        if (seg.Intersects(edge) && seg.IntersectionPixel(edge, out))
            return true;
    }
    return false;
}

void Hex::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    DrawBody(dc, gc,
             [this](wxGraphicsContext& body)
             {
                 if (m_vertices.empty())
                     return;
                 wxGraphicsPath path = body.CreatePath();
                 path.MoveToPoint(m_vertices[0].x, m_vertices[0].y);
                 for (size_t i = 1; i < m_vertices.size(); ++i)
                     path.AddLineToPoint(m_vertices[i].x, m_vertices[i].y);
                 path.CloseSubpath();
                 body.DrawPath(path, wxODDEVEN_RULE);
             });
}

void Hex::DrawPlain(wxDC& dc)
{
    SetPlainBrushAndPen(dc);
    if (m_vertices.size() == 6)
        dc.DrawPolygon(6, m_vertices.data(), 0, 0, wxODDEVEN_RULE);
    if (!m_text.empty())
        DrawTextPlain(dc);
}

void Hex::DrawLinkIcon(wxDC& dc)
{
    Shape::DrawLinkIcon(dc);
}

void Hex::Move(wxPoint delta)
{
    m_rect.Offset(delta);
    for (wxPoint& v : m_vertices)
        v += delta;
    RecomputeArrows();
}

bool Hex::RegionContains(const wxPoint& pt)
{
    // Fewer than three vertices make a region without data.
    if (m_vertices.size() < 3)
        return true;
    return PixelPolygon::Contains(m_vertices.data(), m_vertices.size(), pt);
}

void Hex::InitDefaults()
{
    Shape::InitDefaults();
    m_selected = false;
    m_objName = m_style == 1 ? L"FLATHEX" : L"HEX";
}
