// One undo or redo step of a page: the whole page at one moment, free shapes,
// clusters (with their members) and arrows together, so that restoring a step
// never mixes two moments.
//
// Ownership: a snapshot holds deep copies of the page's free shapes and
// clusters (unselected, as a restored page starts with an empty selection);
// they still name the page as their canvas but nothing of the page points to
// them, and they have no attached arrows. A copy never changes once recorded,
// so a step recorded next to another shares the copies of the objects that
// did not change between them (shared_ptr; the last step that holds a copy
// destroys it): ten steps of a big page where little moves cost little more
// than one. Each arrow is kept as a copy of its own with its geometry, style
// and label but without ends, plus the positions of its two ends in the flat
// numbering of the page's objects (free shapes in list order, then each
// cluster followed by its members). Restoring puts fresh copies of the shapes
// and clusters into the page, moves the arrows there and hooks each to its
// ends again, as it was; the snapshot holds no arrows afterwards. Destroying
// a snapshot destroys what it alone holds.
#pragma once

#include <memory>
#include <vector>

class Arrow;
class Cluster;
class Shape;
class ShapeHost;

// The page's owned lists, as undo records and replaces them.
struct PageModel
{
    std::vector<Shape*>& shapes;
    std::vector<Cluster*>& clusters;
    std::vector<Arrow*>& arrows;
    ShapeHost* host;
};

class Snapshot
{
public:
    // An arrow copy that owns nothing and is attached to nothing, and where
    // its ends are in the flat numbering.
    struct ArrowRecord
    {
        int tail;
        int head;
        Arrow* arrow;
    };

    // Records the page as it is now, sharing with earlier (a step recorded
    // before, or null) the copies of objects that equal those there.
    explicit Snapshot(const PageModel& page, const Snapshot* earlier = nullptr);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Destroys every object of the page (arrows first, each detached from its
    // ends) and puts the recorded objects and arrows in their place.
    void RestoreInto(PageModel& page);

    // Whether the page is as recorded in everything it shows and saves: the
    // same objects of the same kinds in the same order, with the same places,
    // texts, colours, sizes, numbers, links, notes and states, and the same
    // arrows between the same ends. The selection, which is not recorded,
    // does not count.
    bool Matches(const PageModel& page) const;

    const std::vector<Shape*>& Shapes() const { return m_shapes; }
    const std::vector<Cluster*>& Clusters() const { return m_clusters; }
    const std::vector<ArrowRecord>& Arrows() const { return m_arrows; }

    // Fresh copies of the non-null entries, in order; the caller owns them.
    static std::vector<Shape*> CloneShapeList(const std::vector<Shape*>& shapes);
    static std::vector<Cluster*> CloneClusterList(const std::vector<Cluster*>& clusters);

    // Destroys every object of the page: arrows first, each detached from both
    // ends, then the free shapes, then the clusters with their members.
    static void DeleteModel(PageModel& page);

private:
    // The recorded copies, owned with the steps that share them; m_shapes and
    // m_clusters are the same copies as plain pointers, in order.
    std::vector<std::shared_ptr<Shape>> m_ownedShapes;
    std::vector<std::shared_ptr<Cluster>> m_ownedClusters;
    std::vector<Shape*> m_shapes;
    std::vector<Cluster*> m_clusters;
    std::vector<ArrowRecord> m_arrows;
};
