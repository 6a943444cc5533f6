#include "canvas/MovingSelection.h"

#include "canvas/HexlumeCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace
{
wxRect MovedBy(const wxRect& area, const wxPoint& offset)
{
    wxRect moved(area);
    moved.Offset(offset);
    return moved;
}
} // namespace

bool MovingSelection::Key::operator==(const Key& other) const
{
    return changes == other.changes && zoom == other.zoom && numbers == other.numbers &&
           icons == other.icons && selection == other.selection;
}

MovingSelection::Key MovingSelection::CurrentKey() const
{
    Key key;
    key.changes = m_page.m_recordedChanges;
    key.zoom = m_page.m_zoom;
    key.numbers = m_page.m_showNumbers;
    key.icons = m_page.m_showIcons;
    key.selection = m_page.m_selection;
    return key;
}

void MovingSelection::Forget()
{
    m_ready = false;
    m_key = Key();
    // A drag over a big model leaves no memory behind it.
    std::vector<Arrow*>().swap(m_rigid);
    std::vector<Arrow*>().swap(m_stretching);
}

void MovingSelection::Take()
{
    m_key = CurrentKey();
    m_ready = true;
    m_regular = true;
    m_rigid.clear();
    m_stretching.clear();
    m_movedArea = wxRect();
    m_stayingArea = wxRect();
    m_offset = wxPoint();

    // What each Move carries along: the object, and a cluster's members.
    std::unordered_set<Shape*> carried;
    carried.reserve(m_page.m_selection.size());
    auto carry = [&](Shape* pShape)
    {
        if (!carried.insert(pShape).second)
            m_regular = false;
    };
    for (Shape* pShape : m_page.m_selection)
    {
        if (!pShape)
            continue;
        carry(pShape);
        if (pShape->m_objName == "CLUSTER")
            for (Shape* pMember : static_cast<Cluster*>(pShape)->m_members)
                carry(pMember);
    }
    if (!m_regular)
        return;

    // Where they paint, their texts estimated rather than measured: what
    // the area holds more is only drawn again.
    std::unordered_set<Arrow*> arrows;
    arrows.reserve(carried.size());
    for (Shape* pShape : carried)
    {
        m_movedArea.Union(pShape->GetPaintRect(Shape::PaintReach::Estimate));
        if (pShape->m_isClustered && pShape->m_cluster && !carried.count(pShape->m_cluster))
            m_stayingArea.Union(pShape->m_cluster->GetPaintRect(Shape::PaintReach::Estimate));
        for (Arrow* pArrow : pShape->m_arrows)
            if (pArrow && arrows.insert(pArrow).second)
            {
                if (carried.count(pArrow->m_tail) && carried.count(pArrow->m_head))
                {
                    m_rigid.push_back(pArrow);
                    m_movedArea.Union(pArrow->GetPaintRect(Shape::PaintReach::Estimate));
                }
                else
                {
                    m_stretching.push_back(pArrow);
                }
            }
    }
}

wxRect MovingSelection::Move(const wxPoint& delta, const wxRect& shown)
{
    if (!m_ready || !(m_key == CurrentKey()))
        Take();
    if (!m_regular)
    {
        // Each object moves as its own Move moves it, its arrows routed at
        // once; the whole picture may have changed.
        for (Shape* pShape : m_page.m_selection)
            if (pShape)
                pShape->Move(delta);
        return shown;
    }

    wxRect changed = m_stayingArea;
    changed.Union(MovedBy(m_movedArea, m_offset));
    m_offset += delta;
    changed.Union(MovedBy(m_movedArea, m_offset));
    const bool holdsShown = changed.Contains(shown);
    if (!holdsShown)
        for (Arrow* pArrow : m_stretching)
            changed.Union(pArrow->GetPaintRect(Shape::PaintReach::Estimate));
    {
        const Shape::ArrowsHeld held;
        for (Shape* pShape : m_page.m_selection)
            if (pShape)
                pShape->Move(delta);
    }
    // An arrow that cannot move along is routed anew, here and at every
    // step after: its route no longer stays where the moved area says.
    std::vector<Arrow*> rerouted;
    for (size_t i = 0; i < m_rigid.size();)
    {
        Arrow* pArrow = m_rigid[i];
        if (pArrow->MoveWithEnds(delta))
        {
            ++i;
            continue;
        }
        if (!holdsShown)
            changed.Union(pArrow->GetPaintRect(Shape::PaintReach::Estimate));
        rerouted.push_back(pArrow);
        m_rigid[i] = m_rigid.back();
        m_rigid.pop_back();
    }
    for (Arrow* pArrow : m_stretching)
    {
        pArrow->Recompute();
        if (!holdsShown)
            changed.Union(pArrow->GetPaintRect(Shape::PaintReach::Estimate));
    }
    m_stretching.insert(m_stretching.end(), rerouted.begin(), rerouted.end());
    return holdsShown ? shown : changed;
}
