#include "canvas/ShapeKindPictures.h"

#include "shape_circle.xpm"
#include "shape_flat_hexagon.xpm"
#include "shape_hexagon.xpm"
#include "shape_rectangle.xpm"
#include "shape_rounded_rectangle.xpm"

wxBitmap GetShapeKindPicture(int kind)
{
    static const char* const* const pictures[kShapeKindCount] = {
        shape_hexagon_xpm, shape_flat_hexagon_xpm, shape_rectangle_xpm,
        shape_rounded_rectangle_xpm, shape_circle_xpm};
    if (kind < 1 || kind > kShapeKindCount)
        return wxBitmap();
    return wxBitmap(pictures[kind - 1]);
}
