// While shapes are dragged, every step repaints the view and asks every
// object of the page where it may paint, yet only the dragged objects (and
// what hangs on them: members, their cluster, their arrows) change from one
// step to the next. The answers of the others are kept here, in one block of
// memory per list, from the first painted step to the end of the drag, so
// that a step on a big model does not walk every object again.
//
// The kept answers hold only while the page stays as it was when they were
// taken: the key (recorded changes, the lists in their order, zoom, what the
// page shows, the selection) is compared at every paint and the answers taken
// again on any difference. An object is named by its place in its list.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

class Arrow;
class Cluster;
class Shape;

class StillObjects
{
public:
    struct Key
    {
        std::uint64_t changes = 0;
        double zoom = 0.0;
        bool numbers = false;
        bool icons = false;
        Shape* dragged = nullptr;

        bool operator==(const Key& other) const;
    };

    // What a drag moves: the selection and the dragged object, the members
    // of a cluster among them and the cluster of a member among them (it is
    // drawn around its members). The arrows that end on any of these move
    // with them.
    static std::unordered_set<Shape*> MovedBy(const std::vector<Shape*>& selection, Shape* dragged);

    // Takes the answers for the page's lists, unless those kept were taken
    // under the same key, for the same lists in the same order and the same
    // selection.
    void Prepare(const Key& key, const std::vector<Shape*>& shapes,
                 const std::vector<Cluster*>& clusters, const std::vector<Arrow*>& arrows,
                 const std::vector<Shape*>& selection);
    void Drop();

    // What the object at index of its list answers: whether a free shape is
    // drawn in area (a cluster member is drawn by its cluster), whether a
    // cluster or an arrow may paint in it.
    bool DrawsFreeShape(std::size_t index, Shape* pShape, const wxRect& area) const;
    bool MayPaintCluster(std::size_t index, Cluster* pCluster, const wxRect& area) const;
    bool MayPaintArrow(std::size_t index, Arrow* pArrow, const wxRect& area) const;

private:
    struct Entry
    {
        // Only compared with the list's pointer at that place, never followed.
        const Shape* object = nullptr;
        wxRect body;
        wxRect estimate;
        bool moving = false;
        bool clustered = false;
    };
    static Entry Take(Shape* pObject, bool moving);
    template <class T>
    static bool SameObjects(const std::vector<Entry>& entries, const std::vector<T*>& list);
    static bool MayPaintIn(const Entry& entry, Shape* pObject, const wxRect& area);

    bool m_ready = false;
    Key m_key;
    std::vector<Shape*> m_selection;
    std::vector<Entry> m_shapes;
    std::vector<Entry> m_clusters;
    std::vector<Entry> m_arrows;
};
