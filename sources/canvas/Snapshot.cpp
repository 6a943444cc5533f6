#include "canvas/Snapshot.h"

#include <typeinfo>
#include <unordered_map>

#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"

namespace
{

// Clones carry no arrows: the snapshot records the arrows apart.
Shape* CopyOf(Shape* pShape)
{
    return pShape->Clone();
}

Cluster* CopyOf(Cluster* pCluster)
{
    return static_cast<Cluster*>(pCluster->Clone());
}

// Copies of the objects of a list, in order; null entries and objects that
// refuse to copy themselves are left out.
template <class Object> std::vector<Object*> CopiesOf(const std::vector<Object*>& objects)
{
    std::vector<Object*> copies;
    copies.reserve(objects.size());
    for (Object* pObject : objects)
    {
        if (!pObject)
            continue;
        if (Object* pCopy = CopyOf(pObject))
            copies.push_back(pCopy);
    }
    return copies;
}

// A restored page starts with an empty selection, so nothing may look selected.
void Unselect(Shape* pShape)
{
    if (pShape->m_selected)
        pShape->SetSelected(false);
}

void Destroy(Shape* pShape)
{
    if (!pShape || pShape->m_deleting)
        return;
    pShape->m_deleting = true;
    delete pShape;
}

// Whether a recorded copy and a page object look and save the same; the
// selection and what drawing derives (text boxes, fonts' sizes) do not count.
bool SameObject(const Shape& copy, const Shape& object)
{
    if (typeid(copy) != typeid(object))
        return false;
    if (copy.m_objName != object.m_objName || copy.m_style != object.m_style ||
        copy.m_rect != object.m_rect || copy.m_isVisible != object.m_isVisible ||
        copy.m_isClustered != object.m_isClustered || copy.m_showIcons != object.m_showIcons ||
        copy.m_fontSize != object.m_fontSize || copy.m_numberFontSize != object.m_numberFontSize ||
        copy.m_number != object.m_number || copy.m_fillColour != object.m_fillColour ||
        copy.m_penColour != object.m_penColour || copy.m_textColour != object.m_textColour ||
        copy.m_text != object.m_text || copy.m_note != object.m_note ||
        copy.m_fileName != object.m_fileName || copy.m_url != object.m_url)
        return false;
    if (auto* pHex = dynamic_cast<const Hex*>(&copy))
        return pHex->m_vertices == static_cast<const Hex&>(object).m_vertices;
    if (auto* pLine = dynamic_cast<const Line*>(&copy))
    {
        const auto& line = static_cast<const Line&>(object);
        return pLine->m_start == line.m_start && pLine->m_end == line.m_end &&
               pLine->m_lineWidth == line.m_lineWidth;
    }
    if (auto* pCluster = dynamic_cast<const Cluster*>(&copy))
    {
        const auto& cluster = static_cast<const Cluster&>(object);
        if (pCluster->m_expanded != cluster.m_expanded)
            return false;
        std::vector<const Shape*> members;
        for (const Shape* pMember : cluster.m_members)
            if (pMember)
                members.push_back(pMember);
        if (members.size() != pCluster->m_members.size())
            return false;
        for (size_t i = 0; i < members.size(); ++i)
            if (!SameObject(*pCluster->m_members[i], *members[i]))
                return false;
    }
    return true;
}

} // namespace

Snapshot::Snapshot(const PageModel& page, const Snapshot* earlier)
{
    // Only objects with arrows need a number; the rest are just counted.
    std::unordered_map<const Shape*, int> numbers;
    int next = 0;
    auto number = [&numbers, &next](const Shape* pShape)
    {
        if (!pShape->m_arrows.empty())
            numbers.emplace(pShape, next);
        ++next;
    };

    m_ownedShapes.reserve(page.shapes.size());
    m_shapes.reserve(page.shapes.size());
    for (Shape* pShape : page.shapes)
    {
        if (!pShape)
            continue;
        // The copy at the same place in the earlier step, where it equals
        // the object, serves this step too.
        const size_t at = m_shapes.size();
        std::shared_ptr<Shape> copy;
        if (earlier && at < earlier->m_ownedShapes.size() &&
            SameObject(*earlier->m_ownedShapes[at], *pShape))
            copy = earlier->m_ownedShapes[at];
        else if (Shape* pCopy = CopyOf(pShape))
        {
            Unselect(pCopy);
            copy.reset(pCopy, Destroy);
        }
        if (!copy)
            continue;
        m_shapes.push_back(copy.get());
        m_ownedShapes.push_back(std::move(copy));
        number(pShape);
    }

    m_ownedClusters.reserve(page.clusters.size());
    m_clusters.reserve(page.clusters.size());
    for (Cluster* pCluster : page.clusters)
    {
        if (!pCluster)
            continue;
        const size_t at = m_clusters.size();
        std::shared_ptr<Cluster> copy;
        if (earlier && at < earlier->m_ownedClusters.size() &&
            SameObject(*earlier->m_ownedClusters[at], *pCluster))
            copy = earlier->m_ownedClusters[at];
        else if (Cluster* pCopy = CopyOf(pCluster))
        {
            Unselect(pCopy);
            for (Shape* pMember : pCopy->m_members)
                Unselect(pMember);
            copy.reset(pCopy, Destroy);
        }
        if (!copy)
            continue;
        Cluster* pCopy = copy.get();
        m_clusters.push_back(pCopy);
        m_ownedClusters.push_back(std::move(copy));
        number(pCluster);
        // The copy holds the non-null members in order; should a kind ever
        // refuse to copy itself, its cluster's members keep no arrows.
        size_t members = 0;
        for (Shape* pMember : pCluster->m_members)
            members += pMember ? 1 : 0;
        if (members != pCopy->m_members.size())
        {
            next += static_cast<int>(pCopy->m_members.size());
            continue;
        }
        for (Shape* pMember : pCluster->m_members)
        {
            if (pMember)
                number(pMember);
        }
    }

    m_arrows.reserve(page.arrows.size());
    for (Arrow* pArrow : page.arrows)
    {
        if (!pArrow || pArrow->m_deleting)
            continue;
        auto tail = numbers.find(pArrow->m_tail);
        auto head = numbers.find(pArrow->m_head);
        if (tail == numbers.end() || head == numbers.end())
            continue;
        // The arrow as it is, geometry included: its ends come back where they
        // were, so routing it again would only cost time.
        auto* pCopy = new Arrow(*pArrow);
        pCopy->m_tail = nullptr;
        pCopy->m_head = nullptr;
        pCopy->m_arrows.clear();
        Unselect(pCopy);
        m_arrows.push_back({tail->second, head->second, pCopy});
    }
}

Snapshot::~Snapshot()
{
    for (const ArrowRecord& record : m_arrows)
        Destroy(record.arrow);
    // The copies go with the last step that holds them.
}

void Snapshot::DeleteModel(PageModel& page)
{
    for (Arrow* pArrow : page.arrows)
    {
        if (!pArrow || pArrow->m_deleting)
            continue;
        pArrow->Detach();
        pArrow->m_deleting = true;
        delete pArrow;
    }
    page.arrows.clear();
    for (Shape* pShape : page.shapes)
        Destroy(pShape);
    page.shapes.clear();
    for (Cluster* pCluster : page.clusters)
        Destroy(pCluster);
    page.clusters.clear();
}

void Snapshot::RestoreInto(PageModel& page)
{
    DeleteModel(page);
    // The page gets copies of its own: the recorded ones stay as they are
    // for the steps that share them. flat follows the recorded numbering,
    // null where a copy could not be made.
    std::vector<Shape*> flat;
    flat.reserve(m_shapes.size() + m_clusters.size());
    page.shapes.reserve(m_shapes.size());
    for (Shape* pRecorded : m_shapes)
    {
        Shape* pShape = CopyOf(pRecorded);
        flat.push_back(pShape);
        if (pShape)
            page.shapes.push_back(pShape);
    }
    page.clusters.reserve(m_clusters.size());
    for (Cluster* pRecorded : m_clusters)
    {
        Cluster* pCluster = CopyOf(pRecorded);
        flat.push_back(pCluster);
        if (!pCluster)
        {
            flat.insert(flat.end(), pRecorded->m_members.size(), nullptr);
            continue;
        }
        page.clusters.push_back(pCluster);
        flat.insert(flat.end(), pCluster->m_members.begin(), pCluster->m_members.end());
    }
    const int count = static_cast<int>(flat.size());
    page.arrows.reserve(page.arrows.size() + m_arrows.size());
    for (const ArrowRecord& record : m_arrows)
    {
        Arrow* pArrow = record.arrow;
        if (record.tail < 0 || record.tail >= count || record.head < 0 || record.head >= count ||
            !flat[record.tail] || !flat[record.head])
        {
            Destroy(pArrow);
            continue;
        }
        pArrow->m_tail = flat[record.tail];
        pArrow->m_head = flat[record.head];
        // Registered as the routings do: with the head, then with the tail.
        pArrow->m_head->AddArrow(pArrow);
        pArrow->m_tail->AddArrow(pArrow);
        pArrow->m_canvas = page.host;
        page.arrows.push_back(pArrow);
    }
    m_arrows.clear();
}

bool Snapshot::Matches(const PageModel& page) const
{
    // The objects, in the flat numbering the arrows are recorded in.
    std::unordered_map<const Shape*, int> numbers;
    int next = 0;
    size_t shape = 0;
    for (const Shape* pShape : page.shapes)
    {
        if (!pShape)
            continue;
        if (shape >= m_shapes.size() || !SameObject(*m_shapes[shape], *pShape))
            return false;
        ++shape;
        numbers.emplace(pShape, next++);
    }
    if (shape != m_shapes.size())
        return false;
    size_t cluster = 0;
    for (const Cluster* pCluster : page.clusters)
    {
        if (!pCluster)
            continue;
        if (cluster >= m_clusters.size() || !SameObject(*m_clusters[cluster], *pCluster))
            return false;
        ++cluster;
        numbers.emplace(pCluster, next++);
        for (const Shape* pMember : pCluster->m_members)
            if (pMember)
                numbers.emplace(pMember, next++);
    }
    if (cluster != m_clusters.size())
        return false;

    size_t arrow = 0;
    for (const Arrow* pArrow : page.arrows)
    {
        if (!pArrow || pArrow->m_deleting)
            continue;
        auto tail = numbers.find(pArrow->m_tail);
        auto head = numbers.find(pArrow->m_head);
        // The recording leaves out an arrow whose ends it does not hold.
        if (tail == numbers.end() || head == numbers.end())
            continue;
        if (arrow >= m_arrows.size())
            return false;
        const ArrowRecord& record = m_arrows[arrow++];
        if (record.tail != tail->second || record.head != head->second ||
            record.arrow->m_arrowStyle != pArrow->m_arrowStyle ||
            record.arrow->m_text != pArrow->m_text || record.arrow->m_note != pArrow->m_note ||
            record.arrow->m_fileName != pArrow->m_fileName || record.arrow->m_url != pArrow->m_url)
            return false;
    }
    return arrow == m_arrows.size();
}

std::vector<Shape*> Snapshot::CloneShapeList(const std::vector<Shape*>& shapes)
{
    return CopiesOf(shapes);
}

std::vector<Cluster*> Snapshot::CloneClusterList(const std::vector<Cluster*>& clusters)
{
    return CopiesOf(clusters);
}
