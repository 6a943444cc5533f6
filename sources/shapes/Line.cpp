#include "shapes/Line.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

#include "shapes/ColourText.h"
#include "shapes/Geometry.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Segment.h"
#include "shapes/ShapeHost.h"
#include "shapes/TextLayout.h"

namespace
{

constexpr double kPi = M_PI;

// A line read from a file may carry a colour that could not be read.
wxColour DrawingColour(const wxColour& colour)
{
    return colour.IsOk() ? colour : *wxBLACK;
}

} // namespace

Line::Line(wxPoint start, wxPoint end, ShapeHost* canvas) : Shape(start, 0, canvas)
{
    m_isVisible = true;
    m_start = start;
    m_end = end;
    m_objName = L"LINE";
    m_font = *wxSWISS_FONT;
    m_font.SetPointSize(12);
    m_text.clear();
    if (canvas)
    {
        m_lineWidth = canvas->GetLineWidth();
        m_fillColour = canvas->GetLineColour();
    }
    else
    {
        m_lineWidth = 2;
        m_fillColour = *wxBLACK;
    }
}

Line::Line(const Line& other)
    : Shape(other), m_start(other.m_start), m_end(other.m_end), m_lineWidth(other.m_lineWidth)
{
}

Line::~Line() = default;

Shape* Line::Clone()
{
    Line* pCopy = new Line(*this);
    pCopy->m_arrows.clear();
    return pCopy;
}

wxRect* Line::GetBoundingRect()
{
    return nullptr;
}

wxRegion Line::GetRegion()
{
    return wxRegion();
}

void Line::SaveToXml(wxXmlNode* node)
{
    node->AddAttribute(L"ObjName", m_objName);
    node->AddAttribute(L"style", wxString::Format("%d", m_style));
    // The ends as the reader takes them, so that they read back the same.
    const wxPoint start = ModelNumbers::PointInRange(m_start);
    const wxPoint end = ModelNumbers::PointInRange(m_end);
    node->AddAttribute(L"startX", wxString::Format("%d", start.x));
    node->AddAttribute(L"startY", wxString::Format("%d", start.y));
    node->AddAttribute(L"endX", wxString::Format("%d", end.x));
    node->AddAttribute(L"endY", wxString::Format("%d", end.y));
    node->AddAttribute(L"lineWidth", wxString::Format("%d", m_lineWidth));
    node->AddAttribute(L"fillColor", ColourToHtml(m_fillColour));
    node->AddAttribute(L"text", m_text);
    SaveNoteAndLink(node);
}

// The page's reader builds a line from its element itself.
void Line::LoadFromXml(const XmlElement&) {}

void Line::CalcTextRect()
{
    const double zoom = m_canvas ? m_canvas->GetZoom() : 1.0;
    const wxSize size = MeasureText(m_text, int(12 * zoom));
    const int mx = int((double(m_start.x) + m_end.x) * 0.5);
    const int my = int((double(m_start.y) + m_end.y) * 0.5);
    m_textRect = wxRect(mx - (size.x + 200) / 2, my - size.y, size.x + 200, size.y);
}

bool Line::Contains(const wxPoint& p)
{
    // A line without length cannot be hit but by its icons, nor a hidden one
    // (a member of a collapsed cluster, which only old files make).
    if (!m_isVisible)
        return false;
    if (m_start != m_end &&
        Segment(m_start.x, m_start.y, m_end.x, m_end.y).DistanceTo(wxRealPoint(p.x, p.y)) <= 5.0)
        return true;
    return HitTestLinkIcon(p) || HitTestNoteIcon(p);
}

wxRect Line::SavedRect() const
{
    return PlacedBox(ModelNumbers::PointInRange(m_start));
}

wxRect Line::HitArea() const
{
    // Contains takes points up to 5 pixels from the segment.
    wxRect area = wxRect(m_start, m_end).Inflate(6, 6);
    const wxRect icons = IconPlaces().Area();
    if (!icons.IsEmpty())
        area.Union(icons);
    return area;
}

EdgeIcons Line::IconPlaces() const
{
    const bool hasLink = !m_fileName.empty() || !m_url.empty();
    const bool hasNote = !m_note.empty();
    if (!hasLink && !hasNote)
        return EdgeIcons();
    // Clear of the stroke by half its width and a little more.
    return EdgeIcons::Place(
        wxRealPoint((double(m_start.x) + m_end.x) / 2, (double(m_start.y) + m_end.y) / 2),
        UprightAngle(m_start.x, m_start.y, m_end.x, m_end.y), std::max(1, m_lineWidth) / 2.0 + 4,
        hasLink, hasNote);
}

bool Line::HitTestLinkIcon(const wxPoint& pt)
{
    return HitsIconAt(IconPlaces().link, pt);
}

bool Line::HitTestNoteIcon(const wxPoint& pt)
{
    return HitsIconAt(IconPlaces().note, pt);
}

void Line::DrawLinkIcon(wxDC& dc)
{
    DrawIconAt(dc, true, IconPlaces().link);
}

void Line::DrawNoteIcon(wxDC& dc)
{
    DrawIconAt(dc, false, IconPlaces().note);
}

int Line::HandleSize() const
{
    return std::max(2 * m_lineWidth, 6);
}

bool Line::HitTestStartHandle(const wxPoint& p)
{
    const int b = HandleSize();
    return wxRect(m_start.x - b, m_start.y - b, 2 * b, 2 * b).Contains(p);
}

bool Line::HitTestEndHandle(const wxPoint& p)
{
    const int b = HandleSize();
    return wxRect(m_end.x - b, m_end.y - b, 2 * b, 2 * b).Contains(p);
}

bool Line::HitTestStart(const wxPoint& p)
{
    return wxRect(m_start.x - 6, m_start.y - 6, 12, 12).Contains(p);
}

bool Line::HitTestEnd(const wxPoint& p)
{
    return wxRect(m_end.x - 6, m_end.y - 6, 12, 12).Contains(p);
}

void Line::Move(wxPoint delta)
{
    m_start += delta;
    m_end += delta;
    FollowStart();
}

void Line::MoveStartTo(const wxPoint& start)
{
    m_start = start;
    FollowStart();
}

void Line::FollowStart()
{
    m_rect = PlacedBox(m_start);
    m_anchor = m_rect.GetTopLeft();
    RecomputeArrows();
}

wxRect Line::GetPaintRect(PaintReach reach)
{
    if (!m_isVisible)
        return wxRect();
    // The stroke's round caps, and the handles of a selected line.
    int reachOut = std::max(1, m_lineWidth) / 2 + 2;
    if (m_selected)
        reachOut = std::max(reachOut, HandleSize() / 2 + 3);
    wxRect box(m_start, m_end);
    box.Inflate(reachOut, reachOut);
    if (ShowsIcons())
    {
        const wxRect icons = IconPlaces().Area();
        if (!icons.IsEmpty())
            box.Union(wxRect(icons).Inflate(1, 1));
    }
    if (m_text.empty() || reach == PaintReach::Body)
        return box;
    // The label turns about the midpoint, 20 pixels off the line: it stays
    // within the distance of its farthest corner.
    const wxPoint middle((m_start.x + m_end.x) / 2, (m_start.y + m_end.y) / 2);
    const wxRect label = TextReach(m_text, middle, -1, m_font.GetPointSize(), reach);
    const int radius = int(std::ceil(std::hypot(label.width / 2.0, label.height / 2.0 + 20))) + 1;
    return box.Union(wxRect(middle.x - radius, middle.y - radius, 2 * radius, 2 * radius));
}

void Line::SetLineWidth(int width)
{
    m_lineWidth = width;
}

void Line::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!m_isVisible || !gc)
        return;
    if (m_selected)
    {
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
        gc->SetPen(wxPen(*wxRED, m_lineWidth, wxPENSTYLE_SOLID));
    }
    else
    {
        gc->SetPen(wxPen(DrawingColour(m_fillColour), m_lineWidth, wxPENSTYLE_SOLID));
    }
    gc->StrokeLine(m_start.x, m_start.y, m_end.x, m_end.y);

    if (m_selected)
    {
        const int b = HandleSize();
        gc->SetBrush(*wxWHITE_BRUSH);
        gc->SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_SOLID));
        gc->DrawRectangle(m_start.x - b / 2, m_start.y - b / 2, b, b);
        gc->DrawRectangle(m_end.x - b / 2, m_end.y - b / 2, b, b);
    }
    DrawLabel(gc);
    DrawIcons(dc);
}

void Line::DrawLabel(wxGraphicsContext* gc)
{
    if (m_text.empty())
        return;
    gc->SetFont(m_font, DrawingColour(m_fillColour));
    const double angle = UprightAngle(m_start.x, m_start.y, m_end.x, m_end.y);
    // A long label is laid out once, and drawn only where it shows.
    const TextLayout* pLongLabel = TextLayout::IsLong(m_text) ? &LaidOutLongLabel() : nullptr;
    double w = 0, h = 0;
    if (pLongLabel)
    {
        w = pLongLabel->Width();
        h = pLongLabel->Height();
    }
    else
    {
        MeasureLabel(gc, &w, &h);
    }
    gc->PushState();
    gc->Translate((double(m_start.x) + m_end.x) / 2, (double(m_start.y) + m_end.y) / 2);
    gc->Rotate(angle);
    if (pLongLabel)
        pLongLabel->DrawFrom(*gc, -w / 2, -h / 2 - 20);
    else
        gc->DrawText(m_text, -w / 2, -h / 2 - 20);
    gc->PopState();
}

void Line::MeasureLabel(wxGraphicsContext* gc, double* width, double* height)
{
    // The extent can depend on the scale through hinting: it is part of the key.
    double a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
    gc->GetTransform().Get(&a, &b, &c, &d, &tx, &ty);
    LabelExtent& kept = m_labelExtent.Get();
    if (kept.scaleX != a || kept.scaleY != d || kept.text != m_text || !kept.font.IsOk() ||
        kept.font != m_font)
    {
        gc->GetTextExtent(m_text, &kept.width, &kept.height);
        kept.text = m_text;
        kept.font = m_font;
        kept.scaleX = a;
        kept.scaleY = d;
    }
    *width = kept.width;
    *height = kept.height;
}

void Line::DrawPlain(wxDC& dc)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(DrawingColour(m_fillColour), m_lineWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(m_start, m_end);
    DrawLabelPlain(dc);
}

void Line::DrawLabelPlain(wxDC& dc)
{
    if (m_text.empty())
        return;
    // Measured from the end toward the start: the same upright direction as on
    // the screen, except that an exactly vertical line reads the other way.
    const double a = UprightAngle(m_end.x, m_end.y, m_start.x, m_start.y);
    dc.SetFont(m_font);
    dc.SetTextForeground(DrawingColour(m_fillColour));
    const int mx = (m_start.x + m_end.x) / 2;
    const int my = (m_start.y + m_end.y) / 2;
    DrawTurnedLabelPlain(
        dc,
        [&](int w, int h) { return RaisedLabelCorner(mx, my, a, w, h); },
        -a * 180 / kPi);
}
