// One undo or redo step of a page: the whole page at one moment, free shapes,
// clusters (with their members) and arrows together, so that restoring a step
// never mixes two moments.
//
// Ownership: a snapshot owns deep copies of the page's free shapes and
// clusters (unselected, as a restored page starts with an empty selection);
// they still name the page as their canvas but nothing of the page points to
// them, and they have no attached arrows. Each arrow is kept as a copy with
// its geometry, style and label but without ends, plus the positions of its
// two ends in the flat numbering of the page's objects (free shapes in list
// order, then each cluster followed by its members). Restoring moves the
// copies into the page and hooks each arrow to its ends again, as it was; the
// snapshot is empty afterwards. Destroying a snapshot destroys what it holds.
#pragma once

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

    // Records the page as it is now.
    explicit Snapshot(const PageModel& page);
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
    std::vector<Shape*> m_shapes;
    std::vector<Cluster*> m_clusters;
    std::vector<ArrowRecord> m_arrows;
};
