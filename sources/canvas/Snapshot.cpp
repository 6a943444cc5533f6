#include "canvas/Snapshot.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <type_traits>
#include <typeinfo>

#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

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

// An arrow as it is, geometry included, without its ends.
Arrow* CopyOf(Arrow* pArrow)
{
    auto* pCopy = new Arrow(*pArrow);
    pCopy->m_tail = nullptr;
    pCopy->m_head = nullptr;
    pCopy->m_arrows.clear();
    return pCopy;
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

// A copy recorded for good: unselected, owned with the steps that share it.
template <class Object> std::shared_ptr<Object> Recorded(Object* pCopy)
{
    if (!pCopy)
        return nullptr;
    Unselect(pCopy);
    if (auto* pCluster = dynamic_cast<Cluster*>(pCopy))
        for (Shape* pMember : pCluster->m_members)
            Unselect(pMember);
    return std::shared_ptr<Object>(pCopy, Destroy);
}

// The kinds whose geometry a move shifts in their own way. The exact classes
// are told apart by their type alone, as comparisons run over whole pages.
enum class Kind
{
    Plain,
    Hex,
    Line,
    Arrow,
    Cluster
};

Kind KindOf(const Shape& object)
{
    // The program's own classes have one type record each: where the
    // address does not tell, the casts below do.
    const std::type_info* pType = &typeid(object);
    if (pType == &typeid(Hex))
        return Kind::Hex;
    if (pType == &typeid(Arrow))
        return Kind::Arrow;
    if (pType == &typeid(Cluster))
        return Kind::Cluster;
    if (pType == &typeid(Line))
        return Kind::Line;
    if (pType == &typeid(Shape) || pType == &typeid(Circle) || pType == &typeid(Title))
        return Kind::Plain;
    if (dynamic_cast<const Hex*>(&object))
        return Kind::Hex;
    if (dynamic_cast<const Arrow*>(&object))
        return Kind::Arrow;
    if (dynamic_cast<const Cluster*>(&object))
        return Kind::Cluster;
    if (dynamic_cast<const Line*>(&object))
        return Kind::Line;
    return Kind::Plain;
}

// Where an object stands: what a move shifts, read at one point.
wxPoint PlaceOf(const Shape& object, Kind kind)
{
    switch (kind)
    {
    case Kind::Line:
        return static_cast<const Line&>(object).m_start;
    case Kind::Arrow:
        return static_cast<const Arrow&>(object).m_path[0];
    default:
        return object.m_rect.GetPosition();
    }
}

wxPoint OffsetBetween(const Shape& copy, const Shape& object)
{
    return PlaceOf(object, KindOf(object)) - PlaceOf(copy, KindOf(copy));
}

// Moves object by delta as Move does, without routing arrows: the restore
// puts every arrow where it was recorded itself.
void Translate(Shape& object, const wxPoint& delta)
{
    if (delta == wxPoint())
        return;
    const Kind kind = KindOf(object);
    object.m_rect.Offset(delta);
    if (kind == Kind::Line)
    {
        auto& line = static_cast<Line&>(object);
        line.m_start += delta;
        line.m_end += delta;
        line.m_anchor += delta;
        return;
    }
    if (kind == Kind::Arrow)
    {
        auto& arrow = static_cast<Arrow&>(object);
        arrow.m_tailPt += delta;
        arrow.m_headPt += delta;
        for (wxPoint& point : arrow.m_path)
            point += delta;
    }
    else if (kind == Kind::Hex)
    {
        for (wxPoint& vertex : static_cast<Hex&>(object).m_vertices)
            vertex += delta;
    }
    else if (kind == Kind::Cluster)
    {
        for (Shape* pMember : static_cast<Cluster&>(object).m_members)
            if (pMember)
                Translate(*pMember, delta);
    }
}

// Whether two texts are the same, without a call for the usual answers.
bool SameText(const wxString& a, const wxString& b)
{
    const size_t length = a.length();
    if (length != b.length())
        return false;
    // Most texts compared are empty (notes, links) or short (kinds).
    if (length == 0)
        return true;
#if wxUSE_UNICODE_WCHAR
    const wchar_t* pA = a.wx_str();
    const wchar_t* pB = b.wx_str();
    return pA[0] == pB[0] && std::wmemcmp(pA, pB, length) == 0;
#else
    return a == b;
#endif
}

bool SameMovedRect(const wxRect& copy, const wxPoint& offset, const wxRect& object)
{
    return copy.x + offset.x == object.x && copy.y + offset.y == object.y &&
           copy.width == object.width && copy.height == object.height;
}

// The pen width an object saves once unselected, as every recorded copy is
// and every restored object becomes: selecting sets its own.
int UnselectedPenWidth(const Shape& object)
{
    return object.m_selected ? object.UnselectedPenWidth() : object.m_penWidth;
}

// Whether object is copy moved by offset in everything it shows and saves;
// the selection and what drawing derives (text boxes, fonts' sizes) do not
// count, nor what a hidden arrow's routing left behind. The places are
// compared first: they are what differs most often.
bool SameMoved(const Shape& copy, const wxPoint& offset, const Shape& object)
{
    if (typeid(copy) != typeid(object))
        return false;
    const Kind kind = KindOf(copy);
    switch (kind)
    {
    case Kind::Line:
    {
        const auto& a = static_cast<const Line&>(copy);
        const auto& b = static_cast<const Line&>(object);
        if (!SameMovedRect(copy.m_rect, offset, object.m_rect) || a.m_start + offset != b.m_start ||
            a.m_end + offset != b.m_end || a.m_lineWidth != b.m_lineWidth)
            return false;
        break;
    }
    case Kind::Arrow:
    {
        const auto& a = static_cast<const Arrow&>(copy);
        const auto& b = static_cast<const Arrow&>(object);
        if (a.m_arrowStyle != b.m_arrowStyle || a.m_hidden != b.m_hidden ||
            a.m_headLength != b.m_headLength || a.m_headAngle != b.m_headAngle)
            return false;
        if (!b.m_hidden)
        {
            if (a.m_direction != b.m_direction || a.m_tailPt + offset != b.m_tailPt ||
                a.m_headPt + offset != b.m_headPt || !SameMovedRect(a.m_rect, offset, b.m_rect))
                return false;
            for (int i = 0; i < 4; ++i)
                if (a.m_path[i] + offset != b.m_path[i])
                    return false;
        }
        break;
    }
    default:
        if (!SameMovedRect(copy.m_rect, offset, object.m_rect))
            return false;
        break;
    }
    if (copy.m_number != object.m_number || copy.m_style != object.m_style ||
        copy.m_isVisible != object.m_isVisible || copy.m_isClustered != object.m_isClustered ||
        copy.m_showIcons != object.m_showIcons || copy.m_fontSize != object.m_fontSize ||
        copy.m_numberFontSize != object.m_numberFontSize || !SameText(copy.m_text, object.m_text) ||
        !SameText(copy.m_objName, object.m_objName) || !SameText(copy.m_note, object.m_note) ||
        !SameText(copy.m_fileName, object.m_fileName) || !SameText(copy.m_url, object.m_url) ||
        copy.m_fillColour != object.m_fillColour || copy.m_penColour != object.m_penColour ||
        copy.m_textColour != object.m_textColour ||
        UnselectedPenWidth(copy) != UnselectedPenWidth(object))
        return false;
    if (kind == Kind::Hex)
    {
        const auto& a = static_cast<const Hex&>(copy).m_vertices;
        const auto& b = static_cast<const Hex&>(object).m_vertices;
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < b.size(); ++i)
            if (a[i] + offset != b[i])
                return false;
    }
    else if (kind == Kind::Cluster)
    {
        const auto& a = static_cast<const Cluster&>(copy);
        const auto& b = static_cast<const Cluster&>(object);
        if (a.m_expanded != b.m_expanded)
            return false;
        size_t member = 0;
        for (const Shape* pMember : b.m_members)
        {
            if (!pMember)
                continue;
            if (member >= a.m_members.size() || !SameMoved(*a.m_members[member], offset, *pMember))
                return false;
            ++member;
        }
        return member == a.m_members.size();
    }
    return true;
}

// A table from objects' addresses to numbers, open-addressed: a page's worth
// of objects goes in without an allocation each.
template <class Value> class AddressTable
{
public:
    void Reserve(size_t count)
    {
        size_t capacity = 16;
        while (capacity < count * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
    }
    // Keeps the first value given for an address.
    void Add(const void* key, Value value)
    {
        if (m_slots.empty())
            Reserve(8);
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        Slot& slot = m_slots[SlotOf(key)];
        if (!slot.key)
        {
            slot = {key, value};
            ++m_count;
        }
    }
    const Value* Find(const void* key) const
    {
        if (m_slots.empty() || !key)
            return nullptr;
        const Slot& slot = m_slots[SlotOf(key)];
        return slot.key ? &slot.value : nullptr;
    }

private:
    struct Slot
    {
        const void* key = nullptr;
        Value value{};
    };
    // The slot that holds key, or the empty one where it would go.
    size_t SlotOf(const void* key) const
    {
        size_t i = (reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 20;
        while (m_slots[i & m_mask].key && m_slots[i & m_mask].key != key)
            ++i;
        return i & m_mask;
    }
    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_count = 0;
        Reserve(old.size());
        for (const Slot& slot : old)
            if (slot.key)
                Add(slot.key, slot.value);
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
};

// Finds an object among several by its address: at the place it is expected
// first, through an index made on the first miss.
template <class Object> class AddressFinder
{
public:
    explicit AddressFinder(const std::vector<Object*>& objects) : m_objects(objects) {}

    // The position of pObject in the list (SIZE_MAX when it is not there).
    // An object brought to the front shifts the ones behind it by one: each
    // is looked for where the one before was found, shifted alike, before
    // the index is asked.
    size_t Find(const Object* pObject, size_t expected)
    {
        if (!pObject)
            return SIZE_MAX;
        if (expected < m_objects.size() && m_objects[expected] == pObject)
            return expected;
        const size_t shifted = expected + m_shift;
        if (m_shift != 0 && shifted < m_objects.size() && m_objects[shifted] == pObject)
            return shifted;
        const size_t found = Indexed(pObject);
        if (found != SIZE_MAX)
            m_shift = found - expected;
        return found;
    }

private:
    size_t Indexed(const Object* pObject)
    {
        if (!m_indexed)
        {
            m_index.Reserve(m_objects.size());
            for (size_t i = 0; i < m_objects.size(); ++i)
                if (m_objects[i])
                    m_index.Add(m_objects[i], i);
            m_indexed = true;
        }
        const size_t* pFound = m_index.Find(pObject);
        return pFound ? *pFound : SIZE_MAX;
    }

    const std::vector<Object*>& m_objects;
    // How far from where it was expected the last object was found; a shift
    // backwards wraps around, and adding it still gives the place.
    size_t m_shift = 0;
    bool m_indexed = false;
    AddressTable<size_t> m_index;
};

// The sources of a step's records, as a list to find addresses in.
template <class Record>
std::vector<decltype(Record::source)> SourcesOf(const std::vector<Record>& records)
{
    std::vector<decltype(Record::source)> sources;
    sources.reserve(records.size());
    for (const Record& record : records)
        sources.push_back(record.source);
    return sources;
}

// The record of an earlier step that object may share a copy with: the one
// recorded from the same object, or else the one at the same place.
template <class Record, class Object>
const Record* Candidate(const std::vector<Record>* earlier, AddressFinder<const Object>* sources,
                        const Object* pObject, size_t at)
{
    if (!earlier)
        return nullptr;
    const size_t found = sources->Find(pObject, at);
    if (found != SIZE_MAX)
        return &(*earlier)[found];
    return at < earlier->size() ? &(*earlier)[at] : nullptr;
}

// Fills made with what records pObject: the copy of an earlier record
// (pCandidate, or null, of the list earlier) where the object equals it or
// only moved from it, a new copy otherwise; found (when given) is told which
// earlier record matched. False when the object refuses to copy itself.
template <class Made, class Object>
bool Share(Made& made, Object* pObject, const Made* pCandidate, const std::vector<Made>* earlier,
           std::vector<Snapshot::Pairing>* found)
{
    if (pCandidate)
    {
        const wxPoint offset = OffsetBetween(*pCandidate->copy, *pObject);
        if (SameMoved(*pCandidate->copy, offset, *pObject))
        {
            made.copy = pCandidate->copy;
            made.offset = offset;
            if (found)
                (*found)[size_t(pCandidate - earlier->data())] = {pObject, offset};
        }
    }
    if (!made.copy)
        made.copy = Recorded(CopyOf(pObject));
    made.source = pObject;
    return made.copy != nullptr;
}

// Of the objects a restore keeps, those whose order against the others
// kept changed: from[i] is where the i-th object of the restored list stood
// in the page's list (SIZE_MAX for a new one). The objects of a longest run
// in their old order keep their order against each other; each pair that
// swapped order holds one of the others, which the painting must then draw
// again over the pair's overlap.
std::vector<size_t> OutOfOrder(const std::vector<size_t>& from)
{
    // The run's tails by length, and each object's predecessor in its run.
    std::vector<size_t> tails;
    std::vector<size_t> before(from.size(), SIZE_MAX);
    for (size_t i = 0; i < from.size(); ++i)
    {
        if (from[i] == SIZE_MAX)
            continue;
        auto it =
            std::lower_bound(tails.begin(), tails.end(), from[i],
                             [&from](size_t tail, size_t value) { return from[tail] < value; });
        if (it != tails.begin())
            before[i] = *(it - 1);
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> inRun(from.size(), false);
    for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i])
        inRun[i] = true;
    std::vector<size_t> moved;
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i] != SIZE_MAX && !inRun[i])
            moved.push_back(i);
    return moved;
}

// Where a restore changed the page; past a number of objects the whole page
// is repainted anyway, and measuring more would only cost time.
class ChangedArea
{
public:
    void Add(Shape* pObject)
    {
        if (m_change.anywhere || !pObject)
            return;
        if (++m_count > kListed)
        {
            m_change.anywhere = true;
            return;
        }
        const wxRect box = pObject->GetPaintRect(Shape::PaintReach::Estimate);
        if (!box.IsEmpty())
            m_change.area = m_change.area.IsEmpty() ? box : m_change.area.Union(box);
    }
    const PageChange& Change() const { return m_change; }

private:
    static constexpr int kListed = 1000;
    int m_count = 0;
    PageChange m_change;
};

} // namespace

Snapshot::Snapshot(const PageModel& page, const Snapshot* earlier, Pairings* found)
{
    if (found)
    {
        const size_t shapes = earlier ? earlier->m_shapes.size() : 0;
        const size_t clusters = earlier ? earlier->m_clusters.size() : 0;
        const size_t arrows = earlier ? earlier->m_arrows.size() : 0;
        found->shapes.assign(shapes, Pairing());
        found->clusters.assign(clusters, Pairing());
        found->arrows.assign(arrows, Pairing());
    }
    // Only objects with arrows need a number; the rest are just counted.
    AddressTable<int> numbers;
    numbers.Reserve(page.arrows.size() * 2);
    int next = 0;
    auto number = [&numbers, &next](const Shape* pShape)
    {
        if (!pShape->m_arrows.empty())
            numbers.Add(pShape, next);
        ++next;
    };

    std::vector<const Shape*> earlierShapes;
    std::vector<const Cluster*> earlierClusters;
    std::vector<const Arrow*> earlierArrows;
    if (earlier)
    {
        earlierShapes = SourcesOf(earlier->m_shapes);
        earlierClusters = SourcesOf(earlier->m_clusters);
        earlierArrows = SourcesOf(earlier->m_arrows);
    }
    AddressFinder<const Shape> shapeSources(earlierShapes);
    AddressFinder<const Cluster> clusterSources(earlierClusters);
    AddressFinder<const Arrow> arrowSources(earlierArrows);

    m_shapes.reserve(page.shapes.size());
    for (Shape* pShape : page.shapes)
    {
        if (!pShape)
            continue;
        const auto* pCandidate = Candidate(earlier ? &earlier->m_shapes : nullptr, &shapeSources,
                                           pShape, m_shapes.size());
        m_shapes.emplace_back();
        if (Share(m_shapes.back(), pShape, pCandidate, earlier ? &earlier->m_shapes : nullptr,
                  found ? &found->shapes : nullptr))
            number(pShape);
        else
            m_shapes.pop_back();
    }

    m_clusters.reserve(page.clusters.size());
    for (Cluster* pCluster : page.clusters)
    {
        if (!pCluster)
            continue;
        const auto* pCandidate = Candidate(earlier ? &earlier->m_clusters : nullptr,
                                           &clusterSources, pCluster, m_clusters.size());
        m_clusters.emplace_back();
        if (!Share(m_clusters.back(), pCluster, pCandidate,
                   earlier ? &earlier->m_clusters : nullptr, found ? &found->clusters : nullptr))
        {
            m_clusters.pop_back();
            continue;
        }
        number(pCluster);
        // The copy holds the non-null members in order; should a kind ever
        // refuse to copy itself, its cluster's members keep no arrows.
        const Cluster* pCopy = m_clusters.back().copy.get();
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
        const int* pTail = numbers.Find(pArrow->m_tail);
        const int* pHead = numbers.Find(pArrow->m_head);
        if (!pTail || !pHead)
            continue;
        const ArrowRecord* pCandidate = Candidate(earlier ? &earlier->m_arrows : nullptr,
                                                  &arrowSources, pArrow, m_arrows.size());
        if (pCandidate && (pCandidate->tail != *pTail || pCandidate->head != *pHead))
            pCandidate = nullptr;
        ArrowRecord arrow;
        if (!Share(arrow, pArrow, pCandidate, earlier ? &earlier->m_arrows : nullptr,
                   found ? &found->arrows : nullptr))
            continue;
        arrow.tail = *pTail;
        arrow.head = *pHead;
        m_arrows.push_back(std::move(arrow));
    }
}

Snapshot::~Snapshot() = default;

void Snapshot::DeleteModel(PageModel& page)
{
    std::vector<Arrow*> arrows;
    for (Arrow* pArrow : page.arrows)
        if (pArrow && !pArrow->m_deleting)
            arrows.push_back(pArrow);
    Shape::DetachArrows(arrows);
    for (Arrow* pArrow : arrows)
    {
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

PageChange Snapshot::RestoreInto(PageModel& page, const Pairings* found) const
{
    ChangedArea changed;
    // The page object that record i keeps, moved back to where it was
    // recorded, or null: the record then needs a fresh copy. The object is
    // the one recording the page found equal, or else the one the record was
    // made from; kept marks the page objects already kept. An arrow's tail and
    // head are the objects its ends are restored as.
    // from receives where a kept object stood in its list.
    auto keep = [&changed](auto& record, size_t i, const std::vector<Pairing>* pFound,
                           auto& objects, auto& finder, std::vector<bool>& kept, size_t expected,
                           std::vector<size_t>& from, const Shape* tail = nullptr,
                           const Shape* head =
                               nullptr) -> std::remove_reference_t<decltype(objects[0])>
    {
        using Object = std::remove_pointer_t<std::remove_reference_t<decltype(objects[0])>>;
        const Pairing* pPairing =
            pFound && i < pFound->size() && (*pFound)[i].object ? &(*pFound)[i] : nullptr;
        const size_t at = finder.Find(
            pPairing ? static_cast<const Object*>(pPairing->object) : record.source, expected);
        if (at == SIZE_MAX || kept[at])
            return nullptr;
        Object* pObject = objects[at];
        if (pObject->m_deleting)
            return nullptr;
        if constexpr (std::is_same_v<Object, Arrow>)
        {
            // An arrow is kept only between the objects it joined.
            if (pObject->m_tail != tail || pObject->m_head != head)
                return nullptr;
        }
        wxPoint offset;
        if (pPairing)
            offset = pPairing->offset;
        else
        {
            offset = OffsetBetween(*record.copy, *pObject);
            if (!SameMoved(*record.copy, offset, *pObject))
                return nullptr;
        }
        kept[at] = true;
        from.push_back(at);
        if (offset != record.offset)
        {
            changed.Add(pObject);
            Translate(*pObject, record.offset - offset);
            changed.Add(pObject);
        }
        return pObject;
    };

    // The free shapes and clusters, in the recorded order. The page gets
    // copies of its own: the recorded ones stay as they are for the steps
    // that share them.
    std::vector<bool> keptShapes(page.shapes.size());
    std::vector<bool> keptClusters(page.clusters.size());
    AddressFinder<Shape> shapeAt(page.shapes);
    AddressFinder<Cluster> clusterAt(page.clusters);
    std::vector<Shape*> shapes;
    shapes.reserve(m_shapes.size());
    // Where each object of the restored lists stood in the page's.
    std::vector<size_t> shapesFrom;
    shapesFrom.reserve(m_shapes.size());
    // flat follows the recorded numbering, null where a copy could not be made.
    std::vector<Shape*> flat;
    flat.reserve(m_shapes.size() + m_clusters.size());
    for (size_t i = 0; i < m_shapes.size(); ++i)
    {
        const Record<Shape>& record = m_shapes[i];
        Shape* pShape = keep(record, i, found ? &found->shapes : nullptr, page.shapes, shapeAt,
                             keptShapes, shapes.size(), shapesFrom);
        if (!pShape && (pShape = CopyOf(record.copy.get())))
        {
            Translate(*pShape, record.offset);
            changed.Add(pShape);
            shapesFrom.push_back(SIZE_MAX);
        }
        flat.push_back(pShape);
        if (pShape)
            shapes.push_back(pShape);
    }
    std::vector<Cluster*> clusters;
    clusters.reserve(m_clusters.size());
    std::vector<size_t> clustersFrom;
    clustersFrom.reserve(m_clusters.size());
    for (size_t i = 0; i < m_clusters.size(); ++i)
    {
        const Record<Cluster>& record = m_clusters[i];
        Cluster* pCluster = keep(record, i, found ? &found->clusters : nullptr, page.clusters,
                                 clusterAt, keptClusters, clusters.size(), clustersFrom);
        if (!pCluster && (pCluster = CopyOf(record.copy.get())))
        {
            Translate(*pCluster, record.offset);
            changed.Add(pCluster);
            clustersFrom.push_back(SIZE_MAX);
        }
        flat.push_back(pCluster);
        if (!pCluster)
        {
            flat.insert(flat.end(), record.copy->m_members.size(), nullptr);
            continue;
        }
        clusters.push_back(pCluster);
        for (Shape* pMember : pCluster->m_members)
            if (pMember)
                flat.push_back(pMember);
    }

    // The arrows: a page arrow is kept when it joins the same two objects
    // as recorded; the others are made once the objects that go are gone.
    const int count = static_cast<int>(flat.size());
    std::vector<bool> keptArrows(page.arrows.size());
    AddressFinder<Arrow> arrowAt(page.arrows);
    std::vector<Arrow*> arrows;
    arrows.reserve(m_arrows.size());
    std::vector<size_t> arrowsFrom;
    arrowsFrom.reserve(m_arrows.size());
    std::vector<const ArrowRecord*> made;
    for (size_t i = 0; i < m_arrows.size(); ++i)
    {
        const ArrowRecord& record = m_arrows[i];
        if (record.tail < 0 || record.tail >= count || record.head < 0 || record.head >= count ||
            !flat[record.tail] || !flat[record.head])
            continue;
        Arrow* pArrow =
            keep(record, i, found ? &found->arrows : nullptr, page.arrows, arrowAt, keptArrows,
                 arrows.size(), arrowsFrom, flat[record.tail], flat[record.head]);
        if (!pArrow)
        {
            made.push_back(&record);
            arrowsFrom.push_back(SIZE_MAX);
        }
        arrows.push_back(pArrow);
    }

    // Objects kept that change their order against others are painted
    // differently where they overlap them, though nothing else changed.
    for (size_t i : OutOfOrder(shapesFrom))
        changed.Add(shapes[i]);
    for (size_t i : OutOfOrder(clustersFrom))
        changed.Add(clusters[i]);
    for (size_t i : OutOfOrder(arrowsFrom))
        changed.Add(arrows[i]);

    // What the step does not keep goes: the arrows first, each detached from
    // its ends, so that no object that goes has any left.
    std::vector<Arrow*> oldArrows;
    oldArrows.swap(page.arrows);
    std::vector<Arrow*> goneArrows;
    for (size_t i = 0; i < oldArrows.size(); ++i)
    {
        Arrow* pArrow = oldArrows[i];
        if (keptArrows[i] || !pArrow || pArrow->m_deleting)
            continue;
        changed.Add(pArrow);
        goneArrows.push_back(pArrow);
    }
    Shape::DetachArrows(goneArrows);
    for (Arrow* pArrow : goneArrows)
    {
        pArrow->m_deleting = true;
        delete pArrow;
    }
    for (size_t i = 0; i < page.shapes.size(); ++i)
    {
        if (keptShapes[i] || !page.shapes[i])
            continue;
        changed.Add(page.shapes[i]);
        Destroy(page.shapes[i]);
    }
    for (size_t i = 0; i < page.clusters.size(); ++i)
    {
        if (keptClusters[i] || !page.clusters[i])
            continue;
        changed.Add(page.clusters[i]);
        Destroy(page.clusters[i]);
    }
    page.shapes.swap(shapes);
    page.clusters.swap(clusters);

    // The arrows the page did not keep, hooked to their ends as they were.
    auto next = made.begin();
    for (Arrow*& pArrow : arrows)
    {
        if (pArrow)
            continue;
        const ArrowRecord& record = **next++;
        pArrow = CopyOf(record.copy.get());
        Translate(*pArrow, record.offset);
        pArrow->m_tail = flat[record.tail];
        pArrow->m_head = flat[record.head];
        // Registered as the routings do: with the head, then with the tail.
        pArrow->m_head->AddArrow(pArrow);
        pArrow->m_tail->AddArrow(pArrow);
        pArrow->m_canvas = page.host;
        changed.Add(pArrow);
    }
    page.arrows.swap(arrows);

    // Nothing looks selected on a restored page.
    auto unselect = [&changed](Shape* pObject)
    {
        if (pObject && pObject->m_selected)
        {
            changed.Add(pObject);
            pObject->SetSelected(false);
        }
    };
    for (Shape* pObject : flat)
        unselect(pObject);
    for (Arrow* pArrow : page.arrows)
        unselect(pArrow);
    return changed.Change();
}

bool Snapshot::Matches(const PageModel& page) const
{
    // The objects, in the flat numbering the arrows are recorded in.
    AddressTable<int> numbers;
    numbers.Reserve(page.arrows.size() * 2);
    int next = 0;
    size_t shape = 0;
    for (const Shape* pShape : page.shapes)
    {
        if (!pShape)
            continue;
        if (shape >= m_shapes.size() ||
            !SameMoved(*m_shapes[shape].copy, m_shapes[shape].offset, *pShape))
            return false;
        ++shape;
        if (!pShape->m_arrows.empty())
            numbers.Add(pShape, next);
        ++next;
    }
    if (shape != m_shapes.size())
        return false;
    size_t cluster = 0;
    for (const Cluster* pCluster : page.clusters)
    {
        if (!pCluster)
            continue;
        if (cluster >= m_clusters.size() ||
            !SameMoved(*m_clusters[cluster].copy, m_clusters[cluster].offset, *pCluster))
            return false;
        ++cluster;
        if (!pCluster->m_arrows.empty())
            numbers.Add(pCluster, next);
        ++next;
        for (const Shape* pMember : pCluster->m_members)
        {
            if (!pMember)
                continue;
            if (!pMember->m_arrows.empty())
                numbers.Add(pMember, next);
            ++next;
        }
    }
    if (cluster != m_clusters.size())
        return false;

    size_t arrow = 0;
    for (const Arrow* pArrow : page.arrows)
    {
        if (!pArrow || pArrow->m_deleting)
            continue;
        const int* pTail = numbers.Find(pArrow->m_tail);
        const int* pHead = numbers.Find(pArrow->m_head);
        // The recording leaves out an arrow whose ends it does not hold.
        if (!pTail || !pHead)
            continue;
        if (arrow >= m_arrows.size())
            return false;
        const ArrowRecord& record = m_arrows[arrow++];
        if (record.tail != *pTail || record.head != *pHead ||
            !SameMoved(*record.copy, record.offset, *pArrow))
            return false;
    }
    return arrow == m_arrows.size();
}

Shape* Snapshot::CopyOfShape(size_t i) const
{
    if (i >= m_shapes.size())
        return nullptr;
    Shape* pCopy = CopyOf(m_shapes[i].copy.get());
    if (pCopy)
        Translate(*pCopy, m_shapes[i].offset);
    return pCopy;
}

std::vector<Shape*> Snapshot::CloneShapeList(const std::vector<Shape*>& shapes)
{
    return CopiesOf(shapes);
}

std::vector<Cluster*> Snapshot::CloneClusterList(const std::vector<Cluster*>& clusters)
{
    return CopiesOf(clusters);
}
