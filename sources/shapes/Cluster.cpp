#include "shapes/Cluster.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "platform/XmlElement.h"
#include "shapes/Arrow.h"
#include "shapes/ModelNumbers.h"
#include "shapes/PixelPolygon.h"
#include "shapes/ShapeFactory.h"
#include "shapes/ShapeHost.h"
#include "shapes/ShapeLists.h"

namespace
{

constexpr int kRoundedRadius = 40;
constexpr int kExpandStep = 100;

enum ClusterShape
{
    kRoundedRectangle = 2,
    kRectangle = 3,
    kEllipse = 4
};

// Takes the first entry of each of the shapes out of list, in one pass.
void EraseFirstOf(std::vector<Shape*>& list, std::unordered_set<const Shape*> shapes)
{
    size_t kept = 0;
    for (Shape* pShape : list)
        if (shapes.erase(pShape) == 0)
            list[kept++] = pShape;
    list.resize(kept);
}

} // namespace

Cluster::Cluster(wxPoint pos, int style, ShapeHost* canvas) : Shape(pos, style, canvas)
{
    m_objName = L"CLUSTER";
    m_text.clear();
    m_font = *wxSWISS_FONT;
    m_font.SetWeight(wxFONTWEIGHT_BOLD);
}

Cluster::Cluster(const Cluster& other) : Shape(other), m_expanded(other.m_expanded)
{
    m_arrows.clear();
    m_members.reserve(other.m_members.size());
    for (Shape* pMember : other.m_members)
    {
        Shape* pCopy = pMember ? pMember->Clone() : nullptr;
        if (!pCopy)
            continue;
        pCopy->m_cluster = this;
        m_members.push_back(pCopy);
    }
}

Cluster::~Cluster()
{
    // A dying member takes its arrows off the lists of their other ends, this
    // cluster's included although it is being deleted too; the arrows left on
    // the cluster go in the shape destructor.
    DeleteMember(nullptr);
}

Shape* Cluster::Clone()
{
    return new Cluster(*this);
}

void Cluster::InitDefaults()
{
    m_arrows.clear();
    if (m_canvas)
    {
        m_fillColour = m_canvas->GetDefaultClusterColour();
        m_textColour = m_canvas->GetDefaultTextColour();
        m_fontSize = m_canvas->GetClusterFontSize();
        m_numberFontSize = m_canvas->GetNumberFontSize();
    }
    else
    {
        m_fillColour = wxColour(147, 112, 219);
        m_textColour = *wxBLUE;
        m_fontSize = 16;
        m_numberFontSize = 12;
    }
}

void Cluster::AddMember(Shape* shape)
{
    if (!shape || shape == this || shape->m_objName == "CLUSTER" || shape->m_objName == "ARROW" ||
        Holds(m_members, shape))
        return;
    // A shape is in one member list at most: owned twice, it would be freed twice.
    if (shape->m_isClustered && shape->m_cluster && shape->m_cluster != this)
        shape->m_cluster->RemoveMember(shape);
    m_members.push_back(shape);
    shape->m_cluster = this;
    shape->m_isClustered = true;
    shape->SetSelected(false);
    // A shape put into a collapsed cluster is hidden with the other members.
    if (!m_expanded)
        shape->m_isVisible = false;
    if (m_canvas)
    {
        std::vector<Shape*>& freeShapes = m_canvas->GetFreeShapes();
        auto it = FindIn(freeShapes, shape);
        if (it != freeShapes.end())
            freeShapes.erase(it);
    }
}

void Cluster::AddMembers(const std::vector<Shape*>& shapes)
{
    std::unordered_set<const Shape*> listed(m_members.begin(), m_members.end());
    std::vector<Shape*> joining;
    std::unordered_map<Cluster*, std::unordered_set<const Shape*>> leaving;
    for (Shape* pShape : shapes)
    {
        if (!pShape || pShape == this || pShape->m_objName == "CLUSTER" ||
            pShape->m_objName == "ARROW" || !listed.insert(pShape).second)
            continue;
        joining.push_back(pShape);
        if (pShape->m_isClustered && pShape->m_cluster && pShape->m_cluster != this)
            leaving[pShape->m_cluster].insert(pShape);
    }
    // As RemoveMember takes each out of its old cluster; the flags it would
    // clear are set again below.
    for (auto& [pOld, members] : leaving)
        EraseFirstOf(pOld->m_members, std::move(members));
    for (Shape* pShape : joining)
    {
        m_members.push_back(pShape);
        pShape->m_cluster = this;
        pShape->m_isClustered = true;
        pShape->SetSelected(false);
        if (!m_expanded)
            pShape->m_isVisible = false;
    }
    if (m_canvas)
        EraseFirstOf(m_canvas->GetFreeShapes(),
                     std::unordered_set<const Shape*>(joining.begin(), joining.end()));
}

void Cluster::RemoveMember(Shape* shape)
{
    if (!shape)
        return;
    auto it = FindIn(m_members, shape);
    if (it == m_members.end())
        return;
    m_members.erase(it);
    shape->m_isClustered = false;
    shape->m_cluster = nullptr;
}

void Cluster::DeleteMember(Shape* shape)
{
    if (!shape)
    {
        for (Shape* pMember : m_members)
        {
            if (!pMember || pMember->m_deleting)
                continue;
            pMember->m_deleting = true;
            delete pMember;
        }
        m_members.clear();
        return;
    }
    auto it = FindIn(m_members, shape);
    if (it == m_members.end())
        return;
    m_members.erase(it);
    shape->m_deleting = true;
    delete shape;
}

void Cluster::Ungroup(Shape* shape)
{
    if (shape)
    {
        RemoveMember(shape);
        return;
    }
    if (!m_canvas || m_members.empty())
        return;
    std::vector<Shape*>& freeShapes = m_canvas->GetFreeShapes();
    for (Shape* pMember : m_members)
    {
        // A member of a collapsed cluster is hidden: freed hidden, nobody could
        // see or reach it again. Its cluster is about to go: no pointer stays.
        pMember->m_isClustered = false;
        pMember->m_cluster = nullptr;
        pMember->m_isVisible = true;
        freeShapes.push_back(pMember);
    }
    m_members.clear();
}

Shape* Cluster::HitTestMember(const wxPoint& pt)
{
    if (!Contains(pt))
        return nullptr;
    for (Shape* pMember : m_members)
    {
        if (pMember && pMember->Contains(pt))
            return pMember;
    }
    return this;
}

void Cluster::Expand()
{
    if (m_expanded)
        return;
    for (Shape* pMember : m_members)
    {
        if (pMember)
            pMember->m_isVisible = true;
    }
    m_rect.Inflate(kExpandStep, kExpandStep);
    RecomputeArrows();
    m_expanded = true;
}

void Cluster::Collapse()
{
    if (!m_expanded)
        return;
    for (Shape* pMember : m_members)
    {
        if (pMember)
            pMember->m_isVisible = false;
    }
    // The toolkit's deflation: a side shorter than twice the step shrinks to
    // nothing around its middle.
    m_rect.Inflate(-kExpandStep, -kExpandStep);
    RecomputeArrows();
    m_expanded = false;
}

wxRegion Cluster::GetRegion()
{
    if (m_style != kEllipse)
        return Shape::GetRegion();
    return EllipseRegion(m_rect);
}

bool Cluster::RegionContains(const wxPoint& pt)
{
    if (m_style != kEllipse)
        return Shape::RegionContains(pt);
    wxPoint corners[PixelPolygon::kEllipseCorners];
    PixelPolygon::EllipseCorners(m_rect, corners);
    return PixelPolygon::Contains(corners, std::size(corners), pt);
}

void Cluster::CalcTextRect()
{
    // Measured at the title's own size: the page scales the whole drawing.
    const int th = MeasureText(m_text, m_fontSize).y;
    const int y = m_expanded ? m_rect.y + th / 2 : m_rect.y + m_rect.height / 2 - th / 2;
    m_textRect = wxRect(m_rect.x + 5, y, m_rect.width - 5, th + 5);
}

wxRect Cluster::GetPaintRect(PaintReach reach)
{
    if (!m_isVisible)
        return wxRect();
    wxRect box = m_rect;
    NormalizeRect(box);
    box.Inflate(3, 3);
    for (Shape* pMember : m_members)
        if (pMember && pMember->m_isClustered)
            box.Union(pMember->GetPaintRect(reach));
    if (!m_text.empty() && reach != PaintReach::Body)
    {
        CalcTextRect();
        const wxRect& t = m_textRect;
        box.Union(TextReach(m_text, wxPoint(t.x + t.width / 2, t.y + t.height / 2), t.width,
                            m_fontSize, reach));
    }
    return box;
}

void Cluster::DrawOutline(wxGraphicsContext* gc)
{
    const wxRect& r = m_rect;
    switch (m_style)
    {
    case kRectangle:
        gc->DrawRectangle(r.x, r.y, r.width, r.height);
        break;
    case kRoundedRectangle:
        gc->DrawRoundedRectangle(r.x, r.y, r.width, r.height, kRoundedRadius);
        break;
    case kEllipse:
        gc->DrawEllipse(r.x, r.y, r.width, r.height);
        break;
    default:
        // Shapes 0 and 1 only come from files: no outline.
        break;
    }
}

void Cluster::DrawOutline(wxDC& dc)
{
    switch (m_style)
    {
    case kRectangle:
        dc.DrawRectangle(m_rect);
        break;
    case kRoundedRectangle:
        dc.DrawRoundedRectangle(m_rect, kRoundedRadius);
        break;
    case kEllipse:
        dc.DrawEllipse(m_rect);
        break;
    default:
        break;
    }
}

void Cluster::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!m_isVisible)
        return;
    if (gc)
    {
        SetBodyBrushAndPen(gc);
        DrawOutline(gc);
        gc->SetPen(wxNullPen);
        gc->SetBrush(wxNullBrush);
    }
    for (Shape* pMember : m_members)
    {
        if (pMember && pMember->m_isClustered)
            pMember->Draw(dc, gc);
    }
    DrawText(dc);
}

void Cluster::DrawText(wxDC& dc)
{
    DrawTitle(dc, false);
}

void Cluster::DrawTitle(wxDC& dc, bool plain)
{
    PrepareText(dc);
    dc.SetPen(wxPen(TextForDrawing(), 1, wxPENSTYLE_SOLID));
    if (plain)
        DrawLabelPlainCached(dc, m_text, m_textRect, m_textRect.width);
    else
        DrawLabelCached(dc, m_text, m_textRect, m_textRect.width);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void Cluster::DrawPlain(wxDC& dc)
{
    if (!m_canvas)
        return;
    SetPlainBrushAndPen(dc);
    DrawOutline(dc);
    // The sheet shows what the page shows: the members of a collapsed
    // cluster stay hidden in its box.
    for (Shape* pMember : m_members)
    {
        if (pMember && pMember->m_isClustered && pMember->m_isVisible)
            pMember->DrawPlain(dc);
    }
    if (!m_text.empty())
        DrawTextPlain(dc);
}

void Cluster::DrawTextPlain(wxDC& dc)
{
    DrawTitle(dc, true);
}

void Cluster::Move(wxPoint delta)
{
    m_rect.Offset(delta);
    for (Shape* pMember : m_members)
    {
        if (pMember)
            pMember->Move(delta);
    }
    RecomputeArrows();
}

void Cluster::SaveToXml(wxXmlNode* node)
{
    Shape::SaveToXml(node);
    node->AddAttribute(L"IsExpanded", wxString::Format("%d", m_expanded ? 1 : 0));

    wxXmlNode* pLast = node->GetChildren();
    while (pLast && pLast->GetNext())
        pLast = pLast->GetNext();
    for (Shape* pMember : m_members)
    {
        if (!pMember)
            continue;
        auto* pChild = new wxXmlNode(wxXML_ELEMENT_NODE, "Shape");
        pMember->SaveToXml(pChild);
        // Appending after the last child we know keeps a big cluster linear.
        if (pLast)
            node->InsertChildAfter(pChild, pLast);
        else
            node->AddChild(pChild);
        pLast = pChild;
    }
}

void Cluster::LoadFromXml(const XmlElement& element)
{
    Shape::LoadFromXml(element);
    m_expanded = ModelNumbers::ReadInteger(element.Value("IsExpanded", "0"), INT_MIN, INT_MAX) != 0;
    if (!m_canvas)
        return;

    for (XmlElement child = element.FirstChild(); child; child = child.Next())
    {
        if (child.Name() != "Shape")
            continue;
        const std::string_view objName = child.Value("ObjName");
        // A cluster or an arrow is never a member: the page would take such a
        // plain shape for the real kind its name says.
        if (objName == "CLUSTER" || objName == "ARROW")
            continue;
        Shape* pMember = ShapeFactory::CreateFromElement(child, m_canvas);
        if (!pMember)
        {
            // Unknown type names stay plain shapes carrying their name.
            pMember = new Shape(wxPoint(0, 0), 0, nullptr);
            pMember->m_canvas = m_canvas;
            pMember->LoadFromXml(child);
        }
        // Whatever the element says, a member is clustered: the page treats a
        // shape without the flag as free and would delete it a second time.
        pMember->m_isClustered = true;
        // A line's element stores no visibility: it follows the cluster.
        if (!child.Has("IsVisible"))
            pMember->m_isVisible = m_expanded;
        pMember->m_cluster = this;
        m_members.push_back(pMember);
    }
}
