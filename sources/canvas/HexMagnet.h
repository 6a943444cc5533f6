// The hexagon magnet: a hexagon dragged alone snaps edge to edge onto a free
// hexagon of its own kind close by. The drag step's movement chooses the edge
// of the dragged hexagon (the side it moves away from), and the facing edge of
// the nearest neighbour, when it lies close enough, pulls it back against that
// neighbour. Pure geometry on the vertex lists: no window is needed.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class Hex;
class Shape;

class HexMagnet
{
public:
    // The edge (0 to 5) of a pointy hexagon, or of a flat one, that a drag
    // movement chooses: 60-degree sectors of the movement's direction, from
    // 0 (rightward) for pointy hexagons, centred on 0 for flat ones. No
    // movement counts as rightward.
    static int GetHexEdgeIndex(const wxPoint& delta);
    static int GetFlatHexEdgeIndex(const wxPoint& delta);

    // Moves hex so that its edge lies on the facing edge (edge + 3) of the
    // free hexagon whose facing edge is nearest, more than 1 and less than
    // maxDistance away; true when it moved. kind is the type name that may
    // snap ("HEX" or "FLATHEX"): a free hexagon of the other kind anywhere
    // among freeShapes turns the magnet off. Among equal distances the first
    // in list order wins.
    static bool Snap(const std::vector<Shape*>& freeShapes, Hex* hex, int edge, double maxDistance,
                     const wxString& kind);
};
