/*
 * Keeps, for each object of the page's shape, cluster and arrow lists, the paint rectangles it had
 * when the drag's answers were taken, so that paint queries during a drag need not ask still
 * objects again. Prepare compares the key, the selection and the lists by pointer and order, and
 * takes fresh entries on any difference: MovedBy finds what the drag moves and Take records
 * rectangles only for the rest. DrawsFreeShape, MayPaintCluster and MayPaintArrow then answer from
 * an entry, or ask a moving object directly. Drop forgets everything and frees the memory.
 */
#include "canvas/StillObjects.h"

#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

bool StillObjects::Key::operator==(const Key& other) const
{
    // An exact comparison: any new recorded change, any zoom change, a toggled display option or
    // another dragged object makes every kept answer stale.
    return changes == other.changes && zoom == other.zoom && numbers == other.numbers &&
           icons == other.icons && dragged == other.dragged;
}

template <class T>
bool StillObjects::SameObjects(const std::vector<Entry>& entries, const std::vector<T*>& list)
{
    // Same objects means the same pointers in the same places, since the query methods find
    // entries by index; the same objects reordered count as different.
    if (entries.size() != list.size())
        return false;
    for (size_t i = 0; i < list.size(); ++i)
        if (entries[i].object != list[i])
            return false;
    return true;
}

StillObjects::Entry StillObjects::Take(Shape* pObject, bool moving)
{
    Entry entry;
    entry.object = pObject;
    entry.moving = moving;
    // A moving entry keeps no rectangles: the query methods ask the object itself at each paint.
    if (moving)
        return entry;
    // Kept because whether a still shape is drawn on its own depends on it.
    entry.clustered = pObject->m_isClustered;
    entry.body = pObject->GetPaintRect(Shape::PaintReach::Body);
    entry.estimate = pObject->GetPaintRect(Shape::PaintReach::Estimate);
    return entry;
}

std::unordered_set<Shape*> StillObjects::MovedBy(const std::vector<Shape*>& selection,
                                                 Shape* dragged)
{
    std::unordered_set<Shape*> moving;
    std::vector<Shape*> pending(selection);
    if (dragged)
        pending.push_back(dragged);
    while (!pending.empty())
    {
        Shape* pShape = pending.back();
        pending.pop_back();
        // Null pointers are skipped, and a failed insert means the object was already walked, so
        // duplicates and members reached twice are walked once.
        if (!pShape || !moving.insert(pShape).second)
            continue;
        // Members are pushed, not just inserted, so a cluster's members are walked in turn.
        if (pShape->m_objName == "CLUSTER")
            for (Shape* pMember : static_cast<Cluster*>(pShape)->m_members)
                pending.push_back(pMember);
        // The member's cluster is only inserted, never pushed: dragging member A of cluster C
        // moves A and C but not C's other members.
        if (pShape->m_isClustered && pShape->m_cluster)
            moving.insert(pShape->m_cluster);
    }
    return moving;
}

void StillObjects::Prepare(const Key& key, const std::vector<Shape*>& shapes,
                           const std::vector<Cluster*>& clusters, const std::vector<Arrow*>& arrows,
                           const std::vector<Shape*>& selection)
{
    if (m_ready && key == m_key && selection == m_selection && SameObjects(m_shapes, shapes) &&
        SameObjects(m_clusters, clusters) && SameObjects(m_arrows, arrows))
        return;
    // Computed only when the entries are taken again, not at every paint.
    const std::unordered_set<Shape*> moving = MovedBy(selection, key.dragged);
    auto isMoving = [&](Shape* pObject) { return moving.count(pObject) > 0; };

    m_shapes.clear();
    m_shapes.reserve(shapes.size());
    for (Shape* pShape : shapes)
        m_shapes.push_back(Take(pShape, isMoving(pShape)));
    m_clusters.clear();
    m_clusters.reserve(clusters.size());
    for (Cluster* pCluster : clusters)
        m_clusters.push_back(Take(pCluster, isMoving(pCluster)));
    m_arrows.clear();
    m_arrows.reserve(arrows.size());
    // An arrow moves when it is moved itself or when its tail or its head moves, since either end
    // drags it along.
    for (Arrow* pArrow : arrows)
        m_arrows.push_back(
            Take(pArrow, isMoving(pArrow) || isMoving(pArrow->m_tail) || isMoving(pArrow->m_head)));
    // These become what the next Prepare compares against.
    m_key = key;
    m_selection = selection;
    m_ready = true;
}

void StillObjects::Drop()
{
    if (!m_ready)
        return;
    m_ready = false;
    m_key = Key();
    std::vector<Shape*>().swap(m_selection);
    // A drag over a big model leaves no memory behind it.
    std::vector<Entry>().swap(m_shapes);
    std::vector<Entry>().swap(m_clusters);
    std::vector<Entry>().swap(m_arrows);
}

bool StillObjects::MayPaintIn(const Entry& entry, Shape* pObject, const wxRect& area)
{
    // The steps of Shape::MayPaintIn, with the answers kept.
    if (entry.body.Intersects(area))
        return true;
    // Only an area between the body and the estimate costs a fresh measurement.
    if (!entry.estimate.Intersects(area))
        return false;
    return pObject->GetPaintRect(Shape::PaintReach::Measure).Intersects(area);
}

bool StillObjects::DrawsFreeShape(std::size_t index, Shape* pShape, const wxRect& area) const
{
    // index must be the shape's place in the list given to the last Prepare.
    const Entry& entry = m_shapes[index];
    // A moving shape is asked at paint time, its clustered flag included.
    if (entry.moving)
        return !pShape->m_isClustered && pShape->MayPaintIn(area);
    return !entry.clustered && MayPaintIn(entry, pShape, area);
}

bool StillObjects::MayPaintCluster(std::size_t index, Cluster* pCluster, const wxRect& area) const
{
    const Entry& entry = m_clusters[index];
    return entry.moving ? pCluster->MayPaintIn(area) : MayPaintIn(entry, pCluster, area);
}

bool StillObjects::MayPaintArrow(std::size_t index, Arrow* pArrow, const wxRect& area) const
{
    const Entry& entry = m_arrows[index];
    return entry.moving ? pArrow->MayPaintIn(area) : MayPaintIn(entry, pArrow, area);
}
