// One undo or redo step of a page: the whole page at one moment, free shapes,
// clusters (with their members) and arrows together, so that restoring a step
// never mixes two moments.
//
// Ownership: a snapshot owns deep copies of the page's free shapes and
// clusters; they still name the page as their canvas but nothing of the page
// points to them, and they have no attached arrows. Arrows are not copied:
// each is kept as a record of its two ends, as positions in the flat numbering
// of the page's objects (free shapes in list order, then each cluster followed
// by its members), with its style and label. Restoring moves the copies into
// the page and builds the arrows again between them; the snapshot is empty
// afterwards. Destroying a snapshot destroys the copies it still holds.
#pragma once

#include <wx/string.h>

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
    struct ArrowRecord
    {
        int tail;
        int head;
        int style;
        wxString text;
    };

    // Records the page as it is now.
    explicit Snapshot(const PageModel& page);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Destroys every object of the page (arrows first, each detached from its
    // ends) and puts the recorded objects and arrows in their place.
    void RestoreInto(PageModel& page);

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
