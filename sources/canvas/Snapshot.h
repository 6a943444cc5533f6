// One undo or redo step of a page: the whole page at one moment, free shapes,
// clusters (with their members) and arrows together, so that restoring a step
// never mixes two moments.
//
// Each recorded object is a copy of the object (unselected, as a restored
// page starts with an empty selection) and the offset by which the object
// stood moved from that copy: a copy never changes once recorded, so a step
// recorded next to another shares the copies of the objects that did not
// change between them or only moved (shared_ptr; the last step that holds a
// copy destroys it). Ten steps of a big page that each move every object
// cost little more than one. The copies still name the page as their canvas
// but nothing of the page points to them, and they have no attached arrows;
// a cluster's copy holds copies of its members. Each arrow is recorded the
// same way, with its geometry, style and label but without ends, plus the
// positions of its two ends in the flat numbering of the page's objects (free
// shapes in list order, then each cluster followed by its members).
//
// Each recorded free shape, cluster and arrow also remembers the page object
// it was recorded from, by address only: restoring keeps a page object that
// is still there and differs from the recorded one by a move at most (moved
// back in place, with its measured texts), and makes fresh copies of the
// others; page objects that no recorded one keeps are destroyed. An address
// is never read unless it is one of the page's objects at that moment, and
// what is kept is always compared with the record first.
#pragma once

#include <wx/gdicmn.h>

#include <memory>
#include <vector>

class Arrow;
class Cluster;
class Shape;
class ShapeHost;

// Where restoring a step changed the page: nowhere (an empty area), in a
// model area, or anywhere (too many objects to be worth listing).
struct PageChange
{
    bool anywhere = false;
    wxRect area;
};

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
    // What recording a page found out about the step it shares with: for
    // each record of that step, the page object equal to it but for a move
    // (null where none is), and that move. Restoring that step right after,
    // the page unchanged meanwhile, need not compare them again.
    struct Pairing
    {
        const void* object = nullptr;
        wxPoint offset;
    };
    struct Pairings
    {
        std::vector<Pairing> shapes;
        std::vector<Pairing> clusters;
        std::vector<Pairing> arrows;
    };

    // Records the page as it is now, sharing with earlier (a step recorded
    // before, or null) the copies of objects that equal those there or
    // differ from them by a move; found, when given, receives what was found
    // about earlier.
    explicit Snapshot(const PageModel& page, const Snapshot* earlier = nullptr,
                      Pairings* found = nullptr);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Makes the page what was recorded: keeps the page objects that are as
    // recorded or only moved (moving them back), puts fresh copies in place
    // of the others and destroys the objects no longer in it (arrows first,
    // each detached from its ends). Answers where the page looks different
    // now. found is what recording the page as it stands found about this
    // step, if it did.
    PageChange RestoreInto(PageModel& page, const Pairings* found = nullptr) const;

    // Whether the page is as recorded in everything it shows and saves: the
    // same objects of the same kinds in the same order, with the same places,
    // texts, colours, sizes, numbers, links, notes and states, and the same
    // arrows between the same ends. The selection, which is not recorded,
    // does not count.
    bool Matches(const PageModel& page) const;

    // What was recorded: how many free shapes, and a fresh copy of free
    // shape i at its recorded place (the caller owns it).
    size_t ShapeCount() const { return m_shapes.size(); }
    Shape* CopyOfShape(size_t i) const;

    // Fresh copies of the non-null entries, in order; the caller owns them.
    static std::vector<Shape*> CloneShapeList(const std::vector<Shape*>& shapes);
    static std::vector<Cluster*> CloneClusterList(const std::vector<Cluster*>& clusters);

    // Destroys every object of the page: arrows first, each detached from both
    // ends, then the free shapes, then the clusters with their members.
    static void DeleteModel(PageModel& page);

private:
    // One recorded object: copy moved by offset. source is the page object
    // it was recorded from, an address to look for and nothing more.
    template <class Object> struct Record
    {
        std::shared_ptr<Object> copy;
        wxPoint offset;
        const Object* source = nullptr;
    };
    struct ArrowRecord : Record<Arrow>
    {
        int tail = -1;
        int head = -1;
    };

    std::vector<Record<Shape>> m_shapes;
    std::vector<Record<Cluster>> m_clusters;
    std::vector<ArrowRecord> m_arrows;
};
