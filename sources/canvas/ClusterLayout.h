// Where the shapes of a cluster go when they are packed edge to edge: a grid
// for rectangles and circles, a honeycomb for pointy hexagons, a flat
// honeycomb for flat hexagons. Each packing is a pure function of the first
// shape's rectangle and the number of shapes; the first shape stays where it
// is and the others take the places listed after it. The page moves its
// shapes to these places.
#pragma once

#include <wx/gdicmn.h>

#include <cstddef>
#include <vector>

class ClusterLayout
{
public:
    // The rectangles of count shapes in a grid, the first one's included:
    // every shape takes the first one's size. Up to four make a two-by-two
    // block; more leave the first alone in its column and fill rows of three
    // beside it.
    static std::vector<wxRect> Grid(const wxRect& first, size_t count);

    // The top-left corners of count pointy hexagons of the first one's size,
    // the first one's included: fixed honeycombs up to fourteen, rows of three
    // beyond.
    static std::vector<wxPoint> Honeycomb(const wxRect& first, size_t count);

    // The top-left corners of the first fourteen of count flat hexagons, the
    // first one's included; hexagons past the fourteenth have no place and
    // stay where they are.
    static std::vector<wxPoint> FlatHoneycomb(const wxRect& first, size_t count);

    // The smallest rectangle holding all the rectangles (its right edge is
    // the greatest x + width); the empty rectangle for none.
    static wxRect Bounds(const std::vector<wxRect>& rects);
};
