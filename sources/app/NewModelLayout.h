// Where the shapes of a new model filled with shapes go: kind by kind
// (hexagons, flat hexagons, rectangles, rounded rectangles, circles), in rows
// of at most ten, odd rows shifted right for the kinds that nest, each kind
// below the one before.
#pragma once

#include <wx/gdicmn.h>

#include <array>
#include <vector>

class HexlumeCanvas;

class NewModelLayout
{
public:
    // How many shapes of each kind, in shape-kind order (index 0: kind 1).
    using Counts = std::array<int, 5>;

    struct Placement
    {
        int kind; // 1 to 5
        // The centre of a hexagon; for the other kinds the point whose
        // offset by (-90, -67) is the top-left corner of the bounding box.
        wxPoint pt;
    };

    // Every shape in placement order, which is the order of their numbers. A
    // count of 0 or less adds nothing and moves nothing.
    static std::vector<Placement> Place(const Counts& counts);

    // Creates the shapes of Place on a page, numbered in that order. Records
    // no undo step; the page counts as modified once it holds a shape.
    static void Fill(HexlumeCanvas& page, const Counts& counts);
};
