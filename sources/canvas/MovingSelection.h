// A drag of a selection of many objects moves them all at each step: the
// selected objects, the members of the clusters among them, and the arrows
// that end on them. What moves and where it paints is found once for the
// drag (again when the page changed meanwhile); each step then moves the
// objects, moves each arrow between two of them along with them (where that
// is what routing it anew gives: else it is routed anew), routes each arrow
// that stretches from one of them to an object that stays once, and tells
// where the picture changed: where they were and where they are. On a
// big model seen whole, a step thus costs no measuring of every moved object
// twice, nor routing of every arrow once for each of its ends.
//
// Ownership: the page's MouseEditor owns it; it points into the page's model
// while a drag runs, and is told to forget (Forget) when the drag ends; the
// key it keeps (the recorded changes, the selection, the zoom) makes it take
// everything again after any change of the page's objects.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

class Arrow;
class HexlumeCanvas;
class Shape;

class MovingSelection
{
public:
    explicit MovingSelection(HexlumeCanvas& page) : m_page(page) {}
    MovingSelection(const MovingSelection&) = delete;
    MovingSelection& operator=(const MovingSelection&) = delete;

    // Moves each selected object by delta, as its own Move does, with the
    // arrows routed after; returns the model area whose picture the move
    // changed, or an area that holds shown once it is known to reach as far.
    wxRect Move(const wxPoint& delta, const wxRect& shown);
    // Forgets what it found: the next move finds it again.
    void Forget();

private:
    struct Key
    {
        std::uint64_t changes = 0;
        double zoom = 0.0;
        bool numbers = false;
        bool icons = false;
        std::vector<Shape*> selection;
        bool operator==(const Key& other) const;
    };
    Key CurrentKey() const;
    // Finds what moves and where it paints now.
    void Take();

    HexlumeCanvas& m_page;
    bool m_ready = false;
    Key m_key;
    // Each object of the selection, each member of a cluster among them, once;
    // false when one comes twice (a cluster with its own member): such a
    // selection moves as each object's Move alone moves it.
    bool m_regular = true;
    // The arrows with both ends among the moved objects, and those with one
    // (or with both, once they could not move along).
    std::vector<Arrow*> m_rigid;
    std::vector<Arrow*> m_stretching;
    // Where the moved objects and the arrows between them paint, with the
    // objects m_offset away from where they were when it was taken; and
    // where the clusters of moved members paint (they stay).
    wxRect m_movedArea;
    wxPoint m_offset;
    wxRect m_stayingArea;
};
