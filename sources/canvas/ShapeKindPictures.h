// The 32 x 32 picture of each shape kind (1 pointy hexagon, 2 flat hexagon,
// 3 rectangle, 4 rounded rectangle, 5 circle), as the dialogs that let the
// user choose a kind show them, in that order.
#pragma once

#include <wx/bitmap.h>

constexpr int kShapeKindCount = 5;

// The picture of kind 1 to 5; an invalid bitmap for any other number.
wxBitmap GetShapeKindPicture(int kind);
