#include "canvas/PageSelection.h"

#include <algorithm>
#include <unordered_set>

#include "canvas/HexlumeCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/ShapeLists.h"

void PageSelection::Select(Shape* obj, bool wholePage)
{
    const ScrollRange::Kept range(m_page);
    if (obj)
    {
        obj->SetSelected(true);
        if (!Holds(m_page.m_selection, obj))
        {
            m_page.m_selection.push_back(obj);
            m_page.m_shapesOnTop = true;
        }
        if (wholePage)
            m_page.Refresh();
        else
            m_page.RefreshModelArea(obj->GetPaintRect(Shape::PaintReach::Estimate));
        return;
    }
    // Every free shape, each once, without a search of the selection per shape.
    std::unordered_set<Shape*> selected(m_page.m_selection.begin(), m_page.m_selection.end());
    for (Shape* pShape : m_page.m_shapes)
    {
        if (!pShape)
            continue;
        pShape->SetSelected(true);
        if (selected.insert(pShape).second)
        {
            m_page.m_selection.push_back(pShape);
            m_page.m_shapesOnTop = true;
        }
    }
    m_page.Refresh();
}

wxRect PageSelection::Shown() const
{
    return m_page.WindowToModel(wxRect(m_page.GetClientSize()));
}

void PageSelection::Unselect(Shape* obj, bool wholePage)
{
    const ScrollRange::Kept range(m_page);
    // Where the selection was, until that holds all that is shown: the
    // selection of every object of a big model seen whole is not measured
    // object by object. Texts are estimated rather than measured: what the
    // area holds more is only drawn again.
    const wxRect shown = wholePage ? wxRect() : Shown();
    wxRect changed;
    bool holdsShown = false;
    auto unselect = [&](Shape* pObject)
    {
        // An object that is not selected stays as it is, with the pen width
        // a file may have given it: letting the selection go is no change of
        // the model, and no step to undo.
        if (!pObject || !pObject->m_selected)
            return;
        if (!wholePage && !holdsShown)
        {
            changed.Union(pObject->GetPaintRect(Shape::PaintReach::Estimate));
            holdsShown = changed.Contains(shown);
        }
        pObject->SetSelected(false);
    };
    if (obj)
    {
        unselect(obj);
        EraseAll(m_page.m_selection, obj);
    }
    else
    {
        for (Shape* pShape : m_page.m_shapes)
            unselect(pShape);
        for (Cluster* pCluster : m_page.m_clusters)
        {
            if (!pCluster)
                continue;
            unselect(pCluster);
            for (Shape* pMember : pCluster->m_members)
                unselect(pMember);
        }
        for (Arrow* pArrow : m_page.m_arrows)
            unselect(pArrow);
        m_page.m_selection.clear();
    }
    if (wholePage || holdsShown)
        m_page.Refresh();
    else
        m_page.RefreshModelArea(changed);
}

void PageSelection::UnselectEach(const std::vector<Shape*>& objects)
{
    if (objects.empty())
        return;
    const ScrollRange::Kept range(m_page);
    std::unordered_set<const Shape*> unselected;
    for (Shape* pObject : objects)
    {
        if (!pObject)
            continue;
        pObject->SetSelected(false);
        unselected.insert(pObject);
    }
    m_page.m_selection.erase(std::remove_if(m_page.m_selection.begin(), m_page.m_selection.end(),
                                            [&unselected](const Shape* pObject)
                                            { return unselected.count(pObject) != 0; }),
                             m_page.m_selection.end());
    m_page.Refresh();
}

void PageSelection::BringToFront(Shape* obj)
{
    const ScrollRange::Kept range(m_page);
    if (!obj || obj->m_isClustered)
        return;
    if (obj->m_objName == "CLUSTER")
    {
        auto it = FindIn(m_page.m_clusters, obj);
        if (it != m_page.m_clusters.end())
            std::rotate(it, it + 1, m_page.m_clusters.end());
        m_page.m_shapesOnTop = false;
        return;
    }
    m_page.m_shapesOnTop = true;
    auto it = FindIn(m_page.m_shapes, obj);
    if (it != m_page.m_shapes.end())
        std::rotate(it, it + 1, m_page.m_shapes.end());
}

void PageSelection::SelectInRect(const wxRect& rect)
{
    m_page.m_selection.clear();
    std::unordered_set<const Shape*> picked;
    for (Shape* pShape : m_page.m_shapes)
    {
        if (!pShape)
            continue;
        bool inside;
        if (pShape->m_objName == "LINE")
        {
            const Line* pLine = static_cast<const Line*>(pShape);
            inside = rect.Contains(pLine->m_start) && rect.Contains(pLine->m_end);
        }
        else
        {
            inside = rect.Contains(pShape->m_rect);
        }
        if (inside && picked.insert(pShape).second)
        {
            pShape->SetSelected(true);
            m_page.m_selection.push_back(pShape);
        }
    }
    const size_t shapeCount = m_page.m_selection.size();
    for (Cluster* pCluster : m_page.m_clusters)
    {
        if (pCluster && rect.Contains(pCluster->m_rect) && picked.insert(pCluster).second)
        {
            pCluster->SetSelected(true);
            m_page.m_selection.push_back(pCluster);
        }
    }
    // Brought to the front in selection order: the picked objects move, in
    // their order, behind the others of their list. The last one brought to
    // the front (a cluster when there is one) decides the painting order.
    const bool shapesOnTop = m_page.m_shapesOnTop;
    auto notPicked = [&picked](const Shape* pObject) { return picked.count(pObject) == 0; };
    if (shapeCount > 0)
    {
        std::stable_partition(m_page.m_shapes.begin(), m_page.m_shapes.end(), notPicked);
        m_page.m_shapesOnTop = true;
    }
    if (m_page.m_selection.size() > shapeCount)
    {
        std::stable_partition(m_page.m_clusters.begin(), m_page.m_clusters.end(), notPicked);
        m_page.m_shapesOnTop = false;
    }
    // The picture changed where the picked objects are (selected and on top
    // of the others), unless clusters and free shapes changed places.
    if (m_page.m_shapesOnTop != shapesOnTop)
    {
        m_page.Refresh();
        return;
    }
    const wxRect shown = Shown();
    wxRect changed;
    for (Shape* pObject : m_page.m_selection)
    {
        changed.Union(pObject->GetPaintRect(Shape::PaintReach::Estimate));
        if (changed.Contains(shown))
        {
            m_page.Refresh();
            return;
        }
    }
    m_page.RefreshModelArea(changed);
}
